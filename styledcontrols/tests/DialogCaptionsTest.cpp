#include <gtest/gtest.h>

#include "WideText.h"
#include "scColorDialog.h"
#include "scDlgStrs.h"

namespace {

// The project's string module, beside the test program.
String TestStringsModule()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const String program = FromWidePtr(path);
    // The + 1 keeps the separator: for C:\t\a.exe the last one is at 4, so the first 5 characters,
    // C:\t\, stay. With no separator npos + 1 wraps to 0 and the bare DLL name is left.
    return program.substr(0, program.find_last_of(u"\\/") + 1) + u"styledcontrols_test_strings.dll";
}

std::vector<String> ButtonCaptions()
{
    // The expected lists below are compared by position, so they must follow this order, which is
    // not that of the string ids.
    return {scDlgOkCaption,  scDlgCancelCaption, scDlgYesCaption,  scDlgNoCaption,   scDlgRetryCaption,
            scDlgIgnoreCaption, scDlgAbortCaption, scDlgHelpCaption, scDlgCloseCaption};
}

} // namespace

TEST(DialogCaptionsTest, TakenFromTheStringTableWhereItHasThem)
{
    // The kit takes a library only from the process's modules or the system folder: the stand-in is
    // mapped first.
    const HMODULE strings = LoadLibraryW(WidePtr(TestStringsModule()));
    ASSERT_NE(strings, nullptr);
    LoadDialogButtonCaptions(TestStringsModule());
    // The table has no Help string (904): that caption stays English.
    const std::vector<String> expected = {u"\u062a\u0627\u06cc\u06cc\u062f", u"Cancel-t", u"Yes-t", u"No-t",
                                          u"Retry-t", u"Ignore-t", u"Abort-t", u"Help", u"Close-t"};
    EXPECT_EQ(ButtonCaptions(), expected);
    LoadColorDialogCaptions(TestStringsModule());
    EXPECT_EQ(scColorDialogCaption, u"Colour-t");
    EXPECT_EQ(scColorDialogAddCaption, u"Add");
    FreeLibrary(strings);
}

TEST(DialogCaptionsTest, EnglishWithoutTheLibraryAndClearedAtShutDown)
{
    LoadDialogButtonCaptions(TestStringsModule());
    // Whatever the call before left in the captions, a library that cannot be found must bring the
    // English ones back.
    LoadDialogButtonCaptions(u"no-such-library.dll");
    const std::vector<String> english = {u"Ok", u"Cancel", u"Yes", u"No", u"Retry", u"Ignore", u"Abort", u"Help",
                                         u"Close"};
    EXPECT_EQ(ButtonCaptions(), english);
    LoadColorDialogCaptions(u"no-such-library.dll");
    EXPECT_EQ(scColorDialogCaption, u"Color");
    EXPECT_EQ(LoadDialogCaption(GetModuleHandleW(nullptr), 12345, u"kept"), u"kept");

    scDlgStrsFinalize();
    scColorDialogFinalize();
    EXPECT_EQ(ButtonCaptions(), std::vector<String>(9));
    EXPECT_TRUE(scColorDialogCaption.empty() && scColorDialogAddCaption.empty());
}

TEST(DialogCaptionsTest, StartUpReadsTheSystemsOwn)
{
    // The system's own string, read apart from the kit's loader; empty where it has none (Wine's
    // user32 has none of them, so there the captions stay English).
    const auto systemString = [](const wchar_t* library, UINT id) {
        const HMODULE module = LoadLibraryW(library);
        wchar_t text[256] = {};
        const int length = module ? LoadStringW(module, id, text, 256) : 0;
        if (module)
            FreeLibrary(module);
        // LoadStringW returns the length without the terminator, and 0 when there is no such
        // string, which gives an empty String. The text was copied into the local buffer, so it
        // outlives FreeLibrary.
        return String(reinterpret_cast<const char16_t*>(text), size_t(length > 0 ? length : 0));
    };
    const struct {
        // A pointer, because the table is built before scDlgStrsInitialize runs: a copy would hold
        // the caption from before start-up.
        const String* Caption;
        const char16_t* English;
        UINT Id;
    } captions[] = {{&scDlgOkCaption, u"Ok", 800},     {&scDlgCancelCaption, u"Cancel", 801},
                    {&scDlgAbortCaption, u"Abort", 802}, {&scDlgRetryCaption, u"Retry", 803},
                    {&scDlgIgnoreCaption, u"Ignore", 804}, {&scDlgYesCaption, u"Yes", 805},
                    {&scDlgNoCaption, u"No", 806},       {&scDlgHelpCaption, u"Help", 904},
                    {&scDlgCloseCaption, u"Close", 905}};
    scDlgStrsInitialize();
    for (const auto& c : captions) {
        const String own = systemString(L"user32.dll", c.Id);
        EXPECT_EQ(*c.Caption, own.empty() ? String(c.English) : own) << c.Id;
    }
    scColorDialogInitialize();
    const String colour = systemString(L"compstui.dll", 64744);
    EXPECT_EQ(scColorDialogCaption, colour.empty() ? String(u"Color") : colour);
    scDlgStrsFinalize();
    scColorDialogFinalize();
}
