#pragma once
// The error every picture reader raises for data it cannot take.
#include <new>
#include <string_view>

#include "SysUtils.h"

// Corrupt, truncated, oversized or unsupported picture data.
TAVIN_EXCEPTION(EInvalidGraphic, Exception);

// Raises EInvalidGraphic with the message "<format>: <problem>".
[[noreturn]] void RaiseInvalidGraphic(std::string_view format, std::string_view problem);

// Runs a decoder so that memory it cannot get reports the picture as one that cannot be loaded, the
// same error as any other picture the program cannot take.
template <class Decode>
auto DecodeWithinMemory(std::string_view format, Decode decode) -> decltype(decode())
{
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        RaiseInvalidGraphic(format, "not enough memory for the picture");
    }
}
