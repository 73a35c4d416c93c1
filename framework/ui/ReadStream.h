#pragma once
// Reading what is left of a stream, for graphics that take whole files.
#include <cstring>
#include <vector>

#include "Streams.h"

// The bytes from the stream's position to its end.
std::vector<Byte> ReadRestOfStream(TStream& stream);

// A value stored little-endian (the byte order of the platform) at p, which need not be aligned.
template <class T>
T ReadLittle(const Byte* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}
