#pragma once
// A set of files written beside their final names and put in place together. Until Commit the
// folder keeps exactly the files it had; Commit puts every new file in place or, when a rename
// fails, gives the folder back its earlier files byte for byte. When even that cannot be done (a
// file that was put in place can no longer be moved), it completes the new set instead. Never a
// mixed set under the final names.
#include <functional>
#include <optional>
#include <vector>

#include "System.h"

class TFileSetReplacement {
public:
    // One rename, as MoveFileExW with or without MOVEFILE_REPLACE_EXISTING; tests put another in
    // place to make chosen renames fail.
    using TMove = std::function<bool(const String& from, const String& to, bool replace)>;

    explicit TFileSetReplacement(std::vector<String> targets, TMove move = {});
    // Removes the temporary files; files set aside that could not be put back stay for the user.
    ~TFileSetReplacement();
    TFileSetReplacement(const TFileSetReplacement&) = delete;
    TFileSetReplacement& operator=(const TFileSetReplacement&) = delete;

    // Reserves a temporary name in the same folder for each target, "<target>.<n>.tmp", created
    // empty so that no other file takes it. Answers the target for which that failed.
    std::optional<String> Prepare();
    // Where the new content of target i is to be written (after Prepare).
    const String& TemporaryName(std::size_t i) const { return FFiles[i].Temporary; }

    // Sets the earlier files aside, moves the new ones in, then deletes the earlier ones. Answers
    // the target that could not be set aside or replaced when the earlier set is back in place (or
    // neither set could be completed); nothing when the new set is in place.
    std::optional<String> Commit();

private:
    enum class TState { Untouched, SetAside, Placed };
    struct TFile {
        String Target;
        String Temporary;
        String Aside; // where the earlier file went; empty when there was none
        TState State = TState::Untouched;
    };

    bool SetAside(TFile& file);
    bool Place(TFile& file);
    bool SetAsideAll();
    bool PlaceAll();
    bool PutNewSetInPlace();
    bool RestoreEarlierSet();
    void DeleteEarlierFiles();

    std::vector<TFile> FFiles;
    TMove FMove;
    std::optional<String> FFailed; // the first target whose rename failed
};
