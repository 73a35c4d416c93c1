// With no library beside the program: every forwarder raises, and every call tries both ways again.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "Csr.h"
#include "CsrService_Unit.h"
#include "FileAccess.h"
#include "LoaderSpy.h"
#include "PrivateKey.h"
#include "PublicKey.h"
#include "RecordingShellLauncher.h"
#include "Rsa.h"
#include "WideText.h"
#include "ckDllLoader.h"

namespace {

const String NotFound = u"Library not found: ckd32.dll";

// A derived exception type would be caught here too but fail the typeid check, so callers see
// exactly a plain Exception.
void ExpectLibraryNotFound(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(typeid(e), typeid(Exception));
        EXPECT_EQ(e.Message(), NotFound);
    }
}

} // namespace

TEST(NoLibrary, EveryForwarderRaisesAndEveryCallTriesToLoadAgain)
{
    // Null handles and made-up arguments are enough, because the forwarder raises before any of
    // them could reach a library.
    const std::function<void()> forwarders[] = {
        [] { CkRsa_Create(); },
        [] { CkRsa_Dispose(nullptr); },
        [] { CkRsa_GenerateKey(nullptr, 2048); },
        [] { CkRsa_ExportPrivateKeyObj(nullptr); },
        [] { CkRsa_exportPublicKey(nullptr); },
        [] { CkCsr_Create(); },
        [] { CkCsr_Dispose(nullptr); },
        [] { CkCsr_SetSubjectField(nullptr, L"2.5.4.6", L"IR", L"UTF8String"); },
        [] { CkCsr_genCsrPem(nullptr, nullptr); },
        [] { CkPrivateKey_SavePemFile(nullptr, L"C:\\x"); },
        [] { CkPublicKey_Create(); },
        [] { CkPublicKey_LoadFromString(nullptr, L"key"); },
        [] { CkPublicKey_SavePemFile(nullptr, 0, L"C:\\x"); },
        [] { CkFileAccess_Create(); },
        [] { CkFileAccess_Dispose(nullptr); },
        [] { CkFileAccess_WriteEntireTextFile(nullptr, L"C:\\x", L"text", L"utf-8", 0); },
    };
    // First a look for a module already loaded, then the program's own path, then a load by full
    // path. ProgramFolder() must end with a separator, as the file name is appended directly.
    const std::vector<String> attempts = {
        u"GetModuleHandle(ckd32.dll)", u"GetModuleFileName(262)",
        u"LoadLibraryEx(" + ProgramFolder() + u"ckd32.dll|null|8)"};
    TLoaderSpy spy;
    // The second round shows that no forwarder remembers the failure of the first: each call must
    // repeat all three attempts in the same order.
    for (int round = 0; round < 2; ++round) {
        for (const auto& forwarder : forwarders) {
            spy.Calls.clear();
            ExpectLibraryNotFound(forwarder);
            EXPECT_EQ(spy.Calls, attempts);
        }
    }
}

TEST(NoLibrary, GenerateCsrPassesTheErrorOnAndOpensNoFolder)
{
    TRecordingShellLauncher shell;
    TCsrModel model;
    model.SetSerialNumber(u"0123456789");
    model.SetPersonType(1);
    // The binding's error must arrive unchanged, neither wrapped nor replaced by the service.
    ExpectLibraryNotFound([&] { TCSRService().GenerateCsr(model, u"C:\\unused"); });
    EXPECT_TRUE(shell.Requests.empty());
}

// The program runs elevated and hands the library its private key: a library of the same name in
// the current folder or in a folder on PATH (here the stand-in of the sibling folder) stays unloaded.
TEST(NoLibrary, ALibraryOfTheSameNameInTheCurrentFolderOrOnThePathIsNotLoaded)
{
    const String elsewhere = ProgramFolder() + u"..\\recording";
    // Without a library in that folder the test would pass for the wrong reason. This fatal check
    // stands before the process's settings are changed, so leaving here needs no restoring.
    ASSERT_NE(GetFileAttributesW(WidePtr(elsewhere + u"\\ckd32.dll")), INVALID_FILE_ATTRIBUTES);
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    wchar_t path[32767];
    GetEnvironmentVariableW(L"PATH", path, 32767);
    // The current folder and PATH belong to the whole process, so both were saved above and are
    // put back below for the tests that follow.
    SetCurrentDirectoryW(WidePtr(elsewhere));
    SetEnvironmentVariableW(L"PATH", WidePtr(elsewhere + u";" + FromWidePtr(path)));

    // These checks are not fatal, so that a failure still reaches the restoring lines.
    EXPECT_EQ(LoadDll(), nullptr);
    // Asks Windows as well, since a null result from LoadDll alone would not show that nothing was
    // loaded.
    EXPECT_EQ(GetModuleHandleW(L"ckd32.dll"), nullptr);

    SetEnvironmentVariableW(L"PATH", path);
    SetCurrentDirectoryW(folder);
    UnloadDll();
}
