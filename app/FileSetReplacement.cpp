#include "FileSetReplacement.h"

#include <windows.h>

#include <string>

#include "SysUtils.h"
#include "WideText.h"

namespace {

bool Exists(const String& file)
{
    return GetFileAttributesW(WidePtr(file)) != INVALID_FILE_ATTRIBUTES;
}

// "<target>.<n><suffix>", created empty with the first n that names no file yet; empty when the
// folder refuses a new file.
String ReserveName(const String& target, const char16_t* suffix)
{
    for (int n = 1;; ++n) {
        const String name = target + u"." + FromUtf8(std::to_string(n)) + suffix;
        HANDLE file = CreateFileW(WidePtr(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return name;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return String();
    }
}

bool SystemMove(const String& from, const String& to, bool replace)
{
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(WidePtr(from), WidePtr(to), flags) != FALSE;
}

} // namespace

TFileSetReplacement::TFileSetReplacement(std::vector<String> targets, TMove move)
    : FMove(move ? std::move(move) : TMove(SystemMove))
{
    for (String& target : targets)
        FFiles.push_back({std::move(target), {}, {}, TState::Untouched});
}

std::optional<String> TFileSetReplacement::Prepare()
{
    for (TFile& file : FFiles) {
        file.Temporary = ReserveName(file.Target, u".tmp");
        if (file.Temporary.empty())
            return file.Target;
    }
    return std::nullopt;
}

TFileSetReplacement::~TFileSetReplacement()
{
    for (const TFile& file : FFiles)
        if (file.State != TState::Placed && !file.Temporary.empty())
            DeleteFileW(WidePtr(file.Temporary));
}

bool TFileSetReplacement::SetAside(TFile& file)
{
    if (file.State != TState::Untouched || !Exists(file.Target))
        return true;
    const String aside = ReserveName(file.Target, u".old");
    if (!aside.empty() && FMove(file.Target, aside, true)) {
        file.Aside = aside;
        file.State = TState::SetAside;
        return true;
    }
    if (!aside.empty())
        DeleteFileW(WidePtr(aside));
    FFailed = FFailed.value_or(file.Target);
    return false;
}

bool TFileSetReplacement::Place(TFile& file)
{
    if (file.State == TState::Placed)
        return true;
    if (!FMove(file.Temporary, file.Target, false)) {
        FFailed = FFailed.value_or(file.Target);
        return false;
    }
    file.State = TState::Placed;
    return true;
}

bool TFileSetReplacement::SetAsideAll()
{
    for (TFile& file : FFiles)
        if (!SetAside(file))
            return false;
    return true;
}

bool TFileSetReplacement::PlaceAll()
{
    for (TFile& file : FFiles)
        if (!Place(file))
            return false;
    return true;
}

// Every new file leaves its final name before any earlier file returns to it, so that a new file
// that cannot be moved back stops the restoring while no earlier file stands beside it.
bool TFileSetReplacement::RestoreEarlierSet()
{
    for (TFile& file : FFiles) {
        if (file.State != TState::Placed)
            continue;
        if (!FMove(file.Target, file.Temporary, true))
            return false;
        file.State = file.Aside.empty() ? TState::Untouched : TState::SetAside;
    }
    for (TFile& file : FFiles) {
        if (file.State != TState::SetAside)
            continue;
        if (!FMove(file.Aside, file.Target, true))
            return false;
        file.Aside.clear();
        file.State = TState::Untouched;
    }
    return true;
}

void TFileSetReplacement::DeleteEarlierFiles()
{
    for (TFile& file : FFiles) {
        if (!file.Aside.empty())
            DeleteFileW(WidePtr(file.Aside));
        file.Aside.clear();
    }
}

bool TFileSetReplacement::PutNewSetInPlace()
{
    if (!SetAsideAll() || !PlaceAll())
        return false;
    DeleteEarlierFiles();
    return true;
}

std::optional<String> TFileSetReplacement::Commit()
{
    FFailed.reset();
    if (PutNewSetInPlace())
        return std::nullopt;
    if (RestoreEarlierSet())
        return FFailed;
    // A new file is stuck under its final name: the new set is the only whole one left to make.
    if (PutNewSetInPlace())
        return std::nullopt;
    return FFailed; // only new files, or only earlier ones, stand under the final names
}
