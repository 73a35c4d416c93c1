#pragma once
// A source that says it holds more than it gives, as a file cut short while it is read does:
// reading it whole fails after the bytes it has.
#include <string>

#include "Streams.h"

class TCutShortStream : public TStream {
public:
    explicit TCutShortStream(const TBytes& ABytes) { FData.WriteBuffer(ABytes.data(), Int64(ABytes.size())); }
    explicit TCutShortStream(const std::string& AText) : TCutShortStream(TBytes(AText.begin(), AText.end())) {}

    Int64 Read(void* buffer, Int64 count) override { return FData.Read(buffer, count); }
    Int64 Write(const void*, Int64) override { return 0; }
    Int64 Seek(Int64 offset, TSeekOrigin origin) override
    {
        return origin == soEnd ? FData.Size() + 10 : FData.Seek(offset, origin);
    }

private:
    TMemoryStream FData;
};
