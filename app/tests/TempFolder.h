/*
 * Gives a test its own folder on disk and moves whole files in and out as byte strings. The
 * destructor deletes what Files lists before removing the folder, since Windows removes only an
 * empty directory. ReadBytes and WriteBytes take a full path, so the caller joins a file name to
 * Path.
 */
#pragma once
// A fresh folder under the temporary folder, removed with its files; whole-file reads and writes.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SysUtils.h"
#include "WideText.h"

class TTempFolder {
public:
    TTempFolder()
    {
        // Tells apart the folders made by one process, while the process id tells apart test
        // programs running at once.
        static int serial = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        FPath = FromWidePtr(temp) + u"tavin-csr-" + FromUtf8(std::to_string(GetCurrentProcessId())) + u"-" +
                FromUtf8(std::to_string(++serial));
        CreateDirectoryW(WidePtr(FPath), nullptr);
    }
    ~TTempFolder()
    {
        for (const String& name : Files())
            DeleteFileW(WidePtr(FPath + u"\\" + name));
        RemoveDirectoryW(WidePtr(FPath));
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const String& Path() const { return FPath; }

    // The names of the files in the folder, sorted.
    std::vector<String> Files() const
    {
        std::vector<String> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(WidePtr(FPath + u"\\*"), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            // Skips the . and .. entries as well as subfolders.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(FromWidePtr(found.cFileName));
        } while (FindNextFileW(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    String FPath;
};

// A file that cannot be opened gives the marker text, while an empty file gives an empty string.
inline std::string ReadBytes(const String& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(WidePtr(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[4096];
    DWORD read = 0;
    // End of file is a successful read of 0 bytes: a file of 5000 arrives as 4096, then 904, then
    // 0.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

inline void WriteBytes(const String& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(WidePtr(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}
