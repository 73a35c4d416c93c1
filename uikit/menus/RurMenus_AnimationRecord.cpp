// The record of the running copies that share the desktop's menu-animation setting.
#include "RurMenus_AnimationRecord.h"

#include <utility>

namespace {

DWORD LockWait = 10000;

// Runs `use` on the record under the copies' lock, opening the record on first use. Without the
// lock within the wait, or without a record, the record is not touched.
template <class Use>
void WithRecord(HANDLE& record, Use use)
{
    HANDLE lock = CreateMutexW(nullptr, FALSE, MenuAnimationLockName);
    if (!lock)
        return;
    const DWORD waited = WaitForSingleObject(lock, LockWait);
    // An abandoned lock is ours all the same: its owner ended inside it, and a place it may have
    // left half written names no running process.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        if (!record)
            record = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(TMenuAnimationRecordData), MenuAnimationRecordName);
        if (void* view = record ? MapViewOfFile(record, FILE_MAP_WRITE, 0, 0, 0) : nullptr) {
            use(*static_cast<TMenuAnimationRecordData*>(view));
            UnmapViewOfFile(view);
        }
        ReleaseMutex(lock);
    }
    CloseHandle(lock);
}

FILETIME StartOf(HANDLE process)
{
    FILETIME created{}, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return created;
}

TMenuAnimationCopy ThisCopy()
{
    return {GetCurrentProcessId(), StartOf(GetCurrentProcess())};
}

// The process is still the one listed: not ended, and not a later process given the same id.
bool StillRunning(const TMenuAnimationCopy& copy)
{
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, copy.ProcessId);
    if (!process)
        return false;
    const FILETIME started = StartOf(process);
    const bool running =
        WaitForSingleObject(process, 0) == WAIT_TIMEOUT && CompareFileTime(&started, &copy.Started) == 0;
    CloseHandle(process);
    return running;
}

bool SameCopy(const TMenuAnimationCopy& a, const TMenuAnimationCopy& b)
{
    return a.ProcessId == b.ProcessId && CompareFileTime(&a.Started, &b.Started) == 0;
}

// Frees the places of copies whose process has ended; whether any other copy still runs.
bool OthersRunning(TMenuAnimationRecordData& data, const TMenuAnimationCopy& self)
{
    bool others = false;
    for (TMenuAnimationCopy& copy : data.Copies) {
        if (!copy.ProcessId || SameCopy(copy, self))
            continue;
        if (StillRunning(copy))
            others = true;
        else
            copy = {};
    }
    return others;
}

TMenuAnimationCopy* FreePlace(TMenuAnimationRecordData& data)
{
    for (TMenuAnimationCopy& copy : data.Copies)
        if (!copy.ProcessId)
            return &copy;
    return nullptr;
}

} // namespace

TMenuAnimationSetting TMenuAnimationRecord::Join(TMenuAnimationSetting (*read)())
{
    TMenuAnimationSetting found;
    WithRecord(FRecord, [&](TMenuAnimationRecordData& data) {
        const TMenuAnimationCopy self = ThisCopy();
        if (!OthersRunning(data, self)) {
            const TMenuAnimationSetting now = read();
            data.Readable = now.Readable;
            data.Value = now.Value;
        }
        if (TMenuAnimationCopy* place = FreePlace(data)) {
            *place = self;
            FJoined = true;
            found = {data.Readable != FALSE, data.Value};
        }
    });
    return found;
}

bool TMenuAnimationRecord::Leave()
{
    bool last = false;
    if (FJoined)
        WithRecord(FRecord, [&](TMenuAnimationRecordData& data) {
            const TMenuAnimationCopy self = ThisCopy();
            for (TMenuAnimationCopy& copy : data.Copies)
                if (SameCopy(copy, self))
                    copy = {};
            last = !OthersRunning(data, self);
        });
    FJoined = false;
    return last;
}

void TMenuAnimationRecord::Forget()
{
    if (FRecord)
        CloseHandle(FRecord);
    FRecord = nullptr;
    FJoined = false;
}

DWORD SetMenuAnimationLockWait(DWORD milliseconds)
{
    return std::exchange(LockWait, milliseconds);
}
