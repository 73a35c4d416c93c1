#pragma once
// The record that copies of the program running at once in the session share, so that the
// desktop's menu-animation setting the first of them found is put back by the last one to end: a
// later copy would read the first one's "off". Each copy is listed by its process and the time
// that process started; a listed copy whose process has ended, killed or crashed without its
// shut-down, no longer counts.
#include <windows.h>

// The menu-animation setting as a copy found it; unreadable when the query failed.
struct TMenuAnimationSetting {
    bool Readable = false;
    BOOL Value = FALSE;
};

// The names and the layout every copy must agree on.
inline constexpr const wchar_t* MenuAnimationRecordName = L"Local\\TavinMenuAnimationCopies";
inline constexpr const wchar_t* MenuAnimationLockName = L"Local\\TavinMenuAnimationCopiesLock";
struct TMenuAnimationCopy {
    DWORD ProcessId; // 0: a free place
    FILETIME Started;
};
struct TMenuAnimationRecordData {
    BOOL Readable;
    BOOL Value;
    TMenuAnimationCopy Copies[64];
};

// This copy's place in the record. Its hold on the record lasts until Forget or the process's end
// (it lives as long as one copy holds it), so it needs no destructor and outlives the unit's
// shut-down in any order.
class TMenuAnimationRecord {
public:

    // Lists this copy; the setting the first running copy found, read through `read` when no
    // other listed copy runs. Unreadable, and not listed, when the record cannot be had: no lock
    // within the wait, no record, no free place.
    TMenuAnimationSetting Join(TMenuAnimationSetting (*read)());
    bool Joined() const { return FJoined; }
    // Takes this copy off; true when no other listed copy still runs. False without the lock:
    // the place this copy keeps is freed by the next copy that finds its process ended.
    bool Leave();
    // Lets go of the record without leaving it.
    void Forget();

private:
    HANDLE FRecord = nullptr;
    bool FJoined = false;
};

// How long a copy waits for the record's lock, in milliseconds (returns the wait before).
DWORD SetMenuAnimationLockWait(DWORD milliseconds);
