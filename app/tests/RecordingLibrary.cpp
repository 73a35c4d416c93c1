/*
 * Drives the recording library from tests: each function looks up one exported control by name,
 * calls it at once, and the log text comes back as a list of calls.
 */
#include "RecordingLibrary.h"

#include <windows.h>

#include <stdexcept>

#include "WideText.h"

namespace {

template <class Fn>
Fn Control(const char* name)
{
    // Each signature Fn has its own static handle; none is freed, so the library stays mapped.
    static HMODULE library = LoadLibraryW(L"ckd32.dll");
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    if (!address)
        throw std::runtime_error(std::string("recording library control missing: ") + name);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address));
}

} // namespace

namespace RecordingLibrary {

void Reset()
{
    Control<void(WINAPI*)()>("RecordingReset")();
}

std::vector<String> Log()
{
    String text = FromWidePtr(Control<const wchar_t*(WINAPI*)()>("RecordingLog")());
    std::vector<String> calls;
    // Each entry ends in a newline: "A()\nB()\n" gives "A()" and "B()", and an empty log gives an
    // empty list.
    for (std::size_t start = 0, end; (end = text.find(u'\n', start)) != String::npos; start = end + 1)
        calls.push_back(text.substr(start, end - start));
    return calls;
}

void Fail(const String& entry)
{
    Control<void(WINAPI*)(const wchar_t*)>("RecordingFail")(WidePtr(entry));
}

void Hold(const String& entry, void* entered, void* release)
{
    Control<void(WINAPI*)(const wchar_t*, HANDLE, HANDLE)>("RecordingHold")(WidePtr(entry), entered, release);
}

} // namespace RecordingLibrary
