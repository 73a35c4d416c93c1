#pragma once
// The library's wiped byte buffers as plain vectors, which the assertions compare and print.
#include <cstdint>
#include <vector>

#include "Bytes.h"

using V = std::vector<std::uint8_t>;

inline V Plain(const Bytes& b) { return V(b.begin(), b.end()); }
