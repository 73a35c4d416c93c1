// The form's road for each person type through the real crypto library: three files per request in
// one folder, and for the host's check (VerifyRequests.sh) a list of the values each subject must show.
#include <fstream>

#include "MainFormFixture.h"
#include "RecordingShellLauncher.h"

namespace {

String OutputFolder()
{
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    return FromWidePtr(current) + u"\\e2e-out";
}

class EndToEnd : public MainFormFixture {};

// The ASCII digits written from another zero, as a keyboard layout of that script types them.
String DigitsFrom(Char zero, const String& ascii)
{
    String typed = ascii;
    for (Char& c : typed)
        c = static_cast<Char>(zero + (c - u'0'));
    return typed;
}

TEST_F(EndToEnd, EachPersonTypeWritesItsThreeFiles)
{
    TRecordingShellLauncher shell;
    const String folder = OutputFolder();
    CreateDirectoryW(WidePtr(folder), nullptr);
    PickedFolder = folder;
    std::ofstream expected(ToUtf8(folder + u"\\expected.tsv"), std::ios::binary);
    for (int type = 1; type <= PersonTypeCount; ++type) {
        SCOPED_TRACE(type);
        FillValid(type);
        Edit(TInputField::CommonName)->SetText(u"Tavin" + FromUtf8(std::to_string(type)));
        const String serial = String(type <= 3 ? 9 : 10, u'0') + FromUtf8(std::to_string(type));
        // Typed on a Persian keyboard (type 1) or an Arabic one (type 4): the files and the request
        // carry the ASCII digits all the same.
        const Char zero = type == 1 ? u'\u06F0' : type == 4 ? u'\u0660' : u'0';
        Edit(TInputField::SerialNumber)->SetText(DigitsFrom(zero, serial));
        Edit(TInputField::LastName)->SetText(u"احمدی");
        Edit(TInputField::FirstName)->SetText(u"علی");
        RemoveOutputFiles(folder, serial);

        ClickAt(Find<TButton>(u"btn_generate"));
        ASSERT_TRUE(PumpUntil([&] { return shell.Requests.size() == static_cast<size_t>(type); }, 60000));
        EXPECT_TRUE(Prompts.Calls.empty());
        EXPECT_EQ(TCSRService::ExistingOutputFiles(folder, serial).size(), 3u);

        // A serial number is a printable string, whatever the tool asks the library for.
        expected << ToUtf8(serial) << "\tSN:PRINTABLESTRING=" << ToUtf8(serial);
        for (const auto& [field, name] : {std::pair{TInputField::CommonName, "CN"},
                                          {TInputField::Email, "E"}, {TInputField::SubjectRole, "T"},
                                          {TInputField::OrgUnit, "OU"}, {TInputField::LastName, "SUR"},
                                          {TInputField::FirstName, "GN"}, {TInputField::Province, "ST"},
                                          {TInputField::City, "L"}})
            // Type 6 asks for the role, but its subject carries no title.
            if (Edit(field)->Enabled() && !(type == 6 && field == TInputField::SubjectRole))
                expected << '\t' << name << '=' << ToUtf8(Edit(field)->Text());
        expected << "\tO=" << ToUtf8(Find<TEdit>(u"edt_org")->Text()) << '\n';
    }
}

} // namespace
