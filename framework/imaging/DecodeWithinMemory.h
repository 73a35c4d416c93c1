#pragma once
// Decoding within the memory the program can get.
#include <new>
#include <string_view>

#include "GraphicErrors.h"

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
