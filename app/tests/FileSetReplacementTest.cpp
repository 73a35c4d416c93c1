// Replacing an earlier set of three files when a rename fails part-way: the user finds the earlier
// set or the new one under the final names, never a mix.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>

#include "FileSetReplacement.h"
#include "TempFolder.h"

namespace {

const char* const Names[] = {"key", "request", "public"};

class FileSet : public ::testing::Test {
protected:
    void SetUp() override { WriteEarlierSet(); }
    // An empty folder but for the earlier three files.
    void WriteEarlierSet()
    {
        for (const String& name : Folder.Files())
            DeleteFileW(WidePtr(Folder.Path() + u"\\" + name));
        Targets.clear();
        for (const char* name : Names) {
            Targets.push_back(Folder.Path() + u"\\" + FromUtf8(name) + u".txt");
            WriteBytes(Targets.back(), std::string("earlier ") + name);
        }
    }
    // Prepares the replacement and writes the new content of each file.
    void Write(TFileSetReplacement& set)
    {
        ASSERT_FALSE(set.Prepare());
        for (size_t i = 0; i < Targets.size(); ++i)
            WriteBytes(set.TemporaryName(i), std::string("new ") + Names[i]);
    }
    // What the final names hold, in order ("(missing)" where nothing is).
    std::vector<std::string> Contents() const
    {
        std::vector<std::string> contents;
        for (const String& target : Targets)
            contents.push_back(ReadBytes(target));
        return contents;
    }
    std::vector<std::string> Set(const char* which) const
    {
        std::vector<std::string> set;
        for (const char* name : Names)
            set.push_back(std::string(which) + " " + name);
        return set;
    }

    TTempFolder Folder;
    std::vector<String> Targets;
};

// Renames as the system does them, except those the test refuses: a rename from one file to
// another as often as given (-1: always), and every rename from or over a file held open. A file
// is held open from the moment it is renamed to a name in HeldOnceThere.
struct TRefusingMove {
    std::map<std::pair<String, String>, int> Refusals;
    std::set<String> HeldOnceThere;
    std::set<String> Held;
    bool Refuses(const String& from, const String& to, bool replace)
    {
        if (Held.count(from) || (replace && Held.count(to)))
            return true;
        auto it = Refusals.find({from, to});
        if (it == Refusals.end() || it->second == 0)
            return false;
        if (it->second > 0)
            --it->second;
        return true;
    }
    TFileSetReplacement::TMove Mover()
    {
        return [this](const String& from, const String& to, bool replace) {
            if (Refuses(from, to, replace) ||
                !MoveFileExW(WidePtr(from), WidePtr(to), replace ? MOVEFILE_REPLACE_EXISTING : 0))
                return false;
            if (HeldOnceThere.count(to))
                Held.insert(to);
            return true;
        };
    }
};

} // namespace

// A new file held open without share-delete (a scanner reading it) cannot be renamed: the second
// phase fails after the earlier files were set aside, and they all come back.
TEST_F(FileSet, ANewFileThatCannotBeRenamedBringsTheEarlierSetBack)
{
    std::optional<String> refused;
    {
        TFileSetReplacement set(Targets);
        Write(set);
        HANDLE held = CreateFileW(WidePtr(set.TemporaryName(1)), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        refused = set.Commit();
        CloseHandle(held);
    }
    EXPECT_EQ(refused, Targets[1]);
    EXPECT_EQ(Contents(), Set("earlier"));
    EXPECT_EQ(Folder.Files().size(), 3u) << "no temporary or earlier copy is left behind";
}

// The second phase fails on the request while the private key already in place is held open (a
// viewer the shell opened): it can neither move back nor be replaced by the earlier key. The new
// set is completed when the request can still go in, and nothing earlier stands beside a new file
// when it cannot.
TEST_F(FileSet, ANewFileStuckInPlaceNeverStandsBesideAnEarlierOne)
{
    struct {
        int RequestRefusals;
        std::optional<size_t> Refused;
        std::vector<std::string> Expected;
        size_t FilesInFolder;
    } cases[] = {
        {1, std::nullopt, Set("new"), 3},
        {-1, 1, {"new key", "(missing)", "(missing)"}, 4}, // and the three earlier files set aside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RequestRefusals);
        WriteEarlierSet();
        std::optional<String> refused;
        {
            TRefusingMove move;
            TFileSetReplacement set(Targets, move.Mover());
            Write(set);
            move.Refusals[{set.TemporaryName(1), Targets[1]}] = c.RequestRefusals;
            move.HeldOnceThere.insert(Targets[0]);
            refused = set.Commit();
        }
        EXPECT_EQ(refused, c.Refused ? std::optional<String>(Targets[*c.Refused]) : std::nullopt);
        EXPECT_EQ(Contents(), c.Expected);
        EXPECT_EQ(Folder.Files().size(), c.FilesInFolder);
    }
}

// An earlier file set aside cannot come back after a failed placing: the new set goes in.
TEST_F(FileSet, AnEarlierFileThatCannotComeBackLetsTheNewSetIn)
{
    std::optional<String> refused;
    {
        TRefusingMove move;
        TFileSetReplacement set(Targets, move.Mover());
        Write(set);
        move.Refusals[{set.TemporaryName(2), Targets[2]}] = 1;
        move.Refusals[{Targets[1] + u".1.old", Targets[1]}] = 1;
        refused = set.Commit();
    }
    EXPECT_EQ(refused, std::nullopt);
    EXPECT_EQ(Contents(), Set("new"));
    EXPECT_EQ(Folder.Files().size(), 3u);
}
