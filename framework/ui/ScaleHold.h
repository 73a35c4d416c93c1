// Lengths scaled back and forth (a window moved between screens) are derived from the values they
// were made with, so that a round trip gives back the very same pixels: rounding each step on the
// last result would drift a pixel at a time.
#pragma once

#include <array>
#include <cstddef>
#include <numeric>

#include "WinApiNames.h"

template <std::size_t N> class TScaleHold {
public:
    using TLengths = std::array<int, N>;

    // The lengths `now` scaled by m/d: from the held values while `now` is what the last scaling
    // made of them, else from `now`, which is held from here on.
    TLengths Scaled(const TLengths& now, int m, int d)
    {
        if (!FHeld || now != FProduced || FNum > Limit || FDen > Limit) {
            FLengths = now;
            FNum = FDen = 1;
            FHeld = true;
        }
        FNum *= m;
        FDen *= d;
        const long long common = std::gcd(FNum, FDen);
        FNum /= common;
        FDen /= common;
        for (std::size_t i = 0; i < N; ++i)
            FProduced[i] = MulDiv(FLengths[i], static_cast<int>(FNum), static_cast<int>(FDen));
        return FProduced;
    }

private:
    // Past it the ratio is no longer one of a few resolutions: start again from the values now.
    static constexpr long long Limit = 1 << 20;

    TLengths FLengths{}, FProduced{};
    long long FNum = 1, FDen = 1;
    bool FHeld = false;
};
