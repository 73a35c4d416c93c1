// The crypto library writes each file beside the name it is given and renames it onto that name.
// Where that name is held open without share-delete (another program reading the fresh file), the
// library's rename is refused: the replacement of an earlier set must then leave that set as it was.
#include <gtest/gtest.h>

#include "FileSetReplacement.h"
#include "PrivateKey.h"
#include "Rsa.h"
#include "TempFolder.h"

TEST(LibraryRename, ARefusedRenameLeavesTheEarlierSetAndNothingElse)
{
    TTempFolder folder;
    std::vector<String> targets;
    for (const char16_t* name : {u"\\key.txt", u"\\request.txt", u"\\public.txt"}) {
        targets.push_back(folder.Path() + name);
        WriteBytes(targets.back(), "earlier " + ToUtf8(name));
    }
    const std::vector<String> earlierFiles = folder.Files();
    void* rsa = CkRsa_Create();
    ASSERT_NE(CkRsa_GenerateKey(rsa, 2048), 0);
    {
        TFileSetReplacement set(targets);
        ASSERT_FALSE(set.Prepare());
        const String& keyFile = set.TemporaryName(0);
        HANDLE held = CreateFileW(WidePtr(keyFile), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(CkPrivateKey_SavePemFile(CkRsa_ExportPrivateKeyObj(rsa), WidePtr(keyFile)));
        EXPECT_EQ(ReadBytes(keyFile), "") << "nothing of the key reached the held file";
        CloseHandle(held);
        // The service stops here, before Commit.
    }
    CkRsa_Dispose(rsa);
    EXPECT_EQ(folder.Files(), earlierFiles) << "neither the library's file nor the reserved names stay";
    for (const String& target : targets)
        EXPECT_TRUE(ReadBytes(target).starts_with("earlier ")) << ToUtf8(target);
}
