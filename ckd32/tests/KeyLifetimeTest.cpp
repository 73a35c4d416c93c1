// The objects the library holds after the tool's generations: nothing of a request's key stays once
// the tool has disposed of what it can dispose of.
#include "Ckd32.h"
#include "HandleTable.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One generation as the tool's service runs it: every object it creates, then its three disposals.
void GenerateAsTheToolDoes(const std::wstring& prefix)
{
    void* rsa = CkRsa_Create();
    ASSERT_NE(CkRsa_GenerateKey(rsa, 1024) & 0xFFFF, 0);
    void* key = CkRsa_ExportPrivateKeyObj(rsa);
    void* csr = CkCsr_Create();
    ASSERT_TRUE(CkCsr_SetSubjectField(csr, L"2.5.4.3", L"Ali", L"UTF8String"));
    const std::wstring pem = CkCsr__genCsrPem(csr, key);
    ASSERT_TRUE(CkPrivateKey_SavePemFile(key, (prefix + L"_private_key.txt").c_str()));
    void* files = CkFileAccess_Create();
    ASSERT_TRUE(CkFileAccess_WriteEntireTextFile(files, (prefix + L"_csr_key.txt").c_str(), pem.c_str(), L"utf-8", 0));
    void* pair = CkPublicKey_Create();
    ASSERT_TRUE(CkPublicKey_LoadFromString(pair, CkRsa__exportPublicKey(rsa)));
    ASSERT_TRUE(CkPublicKey_SavePemFile(pair, 0, (prefix + L"_publick_key.txt").c_str()));
    CkRsa_Dispose(rsa);
    CkCsr_Dispose(csr);
    CkFileAccess_Dispose(files);
    EXPECT_FALSE(CkPrivateKey_SavePemFile(key, (prefix + L"_again.txt").c_str())) << "the key went with its RSA object";
}

} // namespace

TEST(KeyLifetime, NoKeyObjectOutlivesTheGenerationsOfTheTool)
{
    const std::wstring folder = ScratchFolder(L"key-lifetime");
    HandleTable& table = HandleTable::Instance();
    for (const wchar_t* serial : {L"\\first", L"\\second"})
        GenerateAsTheToolDoes(folder + serial);
    EXPECT_EQ(table.Count<PrivateKeyObject>(), 0u);
    EXPECT_EQ(table.Count<RsaObject>(), 0u);
    EXPECT_EQ(table.Count<CsrObject>(), 0u);
    EXPECT_EQ(table.Count<FileAccessObject>(), 0u);
    // The library has no dispose for a public-key object; it holds nothing secret.
    EXPECT_EQ(table.Count<LibraryObject>(), table.Count<PublicKeyObject>());
}

TEST(KeyLifetime, KeysExportedTwiceGoWithTheirOwnRsaObjectOnly)
{
    void* first = CkRsa_Create();
    void* second = CkRsa_Create();
    ASSERT_NE(CkRsa_GenerateKey(first, 1024) & 0xFFFF, 0);
    ASSERT_NE(CkRsa_GenerateKey(second, 1024) & 0xFFFF, 0);
    const std::size_t before = HandleTable::Instance().Count<PrivateKeyObject>();
    void* firstKeys[] = {CkRsa_ExportPrivateKeyObj(first), CkRsa_ExportPrivateKeyObj(first)};
    void* secondKey = CkRsa_ExportPrivateKeyObj(second);
    CkRsa_Dispose(first);
    EXPECT_EQ(HandleTable::Instance().Count<PrivateKeyObject>(), before + 1);
    EXPECT_FALSE(HandleTable::Instance().Find<PrivateKeyObject>(firstKeys[0]));
    EXPECT_FALSE(HandleTable::Instance().Find<PrivateKeyObject>(firstKeys[1]));
    EXPECT_TRUE(HandleTable::Instance().Find<PrivateKeyObject>(secondKey));
    // Disposing a key's handle as if it were an RSA object does nothing.
    CkRsa_Dispose(secondKey);
    EXPECT_TRUE(HandleTable::Instance().Find<PrivateKeyObject>(secondKey));
    CkRsa_Dispose(second);
    EXPECT_EQ(HandleTable::Instance().Count<PrivateKeyObject>(), before);
}
