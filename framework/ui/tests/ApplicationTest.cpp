// The application's run loop, Halt and its end. Each ends the application for good, so each runs in
// a child process of this program, and the program passes in any order and repeated.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Forms.h"
#include "StdCtrls.h"
#include "WideText.h"
#include "support/GuiTestSupport.h"

namespace {

class TRunForm : public TForm {
    TAVIN_CLASS(TRunForm, TForm)
public:
    using TForm::TForm;
};

// A main form whose OnDestroy uses what its OnCreate made; it leaves a mark saying which it found.
class TMemberMainForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TMemberMainForm, TForm)
public:
    using TForm::TForm;
    void FormCreate(TObject*) { FMember = std::make_unique<TStringList>(); }
    void FormDestroy(TObject*);

private:
    std::unique_ptr<TStringList> FMember;
};

TAVIN_PUBLISHED(TMemberMainForm)
{
    TAVIN_METHOD(FormCreate);
    TAVIN_METHOD(FormDestroy);
}

// Each child test runs only in a child process of this program, started by its parent test with
// this variable naming the file it leaves its marks in.
const char* const ChildMarksVariable = "TAVIN_APPLICATION_CHILD_FILE";

void AppendLine(const char* file, const char* line)
{
    std::ofstream(file, std::ios::app) << line << "\n";
}

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The marks file of a child test, or null outside a child process.
const char* ChildMarksFile()
{
    return std::getenv(ChildMarksVariable);
}

void TMemberMainForm::FormDestroy(TObject*)
{
    AppendLine(ChildMarksFile(), FMember ? "destroyed, the member alive" : "destroyed, the member gone");
}

struct TChildRun {
    DWORD ExitCode = 0;
    std::string Marks;
};

// Runs the named tests of this program in a child process and collects the marks they leave.
TChildRun RunChild(const wchar_t* filter)
{
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    std::string file = std::string(path) + "tavin_application_marks.txt";
    std::remove(file.c_str());
    SetEnvironmentVariableA(ChildMarksVariable, file.c_str());
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + filter;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(ChildMarksVariable, nullptr);
    TChildRun run;
    if (!started) {
        ADD_FAILURE() << "could not start the child process";
        return run;
    }
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &run.ExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.Marks = ReadAll(file);
    std::remove(file.c_str());
    return run;
}

// In the child: a unit whose finalisation leaves a mark, a main form whose close events leave
// marks, and a button that halts with code 7.
TEST(HaltChild, HaltsFromAClickHandler)
{
    const char* file = ChildMarksFile();
    if (!file)
        GTEST_SKIP() << "runs only as the child of Application.HaltRunsFinalisationsButNoCloseEvents";
    static const char* markFile = file;
    static const TUnitStep steps[] = {{"Marker", nullptr, [] { AppendLine(markFile, "finalized"); }}};
    static TUnitStartup units(steps);
    units.Initialize();
    SetHaltUnits(&units);
    SetFormTexts({{u"TRunForm", "object F: TRunForm\nend\n"}});
    TRunForm* form = nullptr;
    Application->CreateForm(form);
    form->SetOnClose([](TObject*, TCloseAction&) { AppendLine(markFile, "closed"); });
    form->SetOnCloseQuery([](TObject*, bool&) { AppendLine(markFile, "closequery"); });
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetOnClick([](TObject*) { Halt(7); });
    form->Show();
    ClickAt(button);
    ADD_FAILURE() << "Halt returned";
}

TEST(Application, HaltRunsFinalisationsButNoCloseEvents)
{
    TChildRun run = RunChild(L"HaltChild.*");
    EXPECT_EQ(run.ExitCode, 7u);
    EXPECT_EQ(run.Marks, "finalized\n");
}

// In the child: the application ends with its main form, and stays ended (nothing may run it
// again), so this runs once per process.
TEST(RunChild, RunShowsTheMainFormAndEndsWhenItCloses)
{
    const char* file = ChildMarksFile();
    if (!file)
        GTEST_SKIP() << "runs only as the child of Application.RunShowsTheMainFormAndEndsWhenItCloses";
    SetFormTexts({{u"TRunForm", "object F: TRunForm\n Caption = 'main'\nend\n"}});
    Application->SetMainFormOnTaskBar(true);
    TRunForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    bool shown = false, closed = false;
    form->SetOnShow([&](TObject*) {
        shown = true;
        PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    });
    form->SetOnClose([&](TObject*, TCloseAction& action) {
        closed = true;
        EXPECT_EQ(action, caFree);
    });
    Application->Run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    AppendLine(file, "ran");
}

TEST(Application, RunShowsTheMainFormAndEndsWhenItCloses)
{
    TChildRun run = RunChild(L"RunChild.*");
    EXPECT_EQ(run.ExitCode, 0u) << "the child's expectations failed";
    EXPECT_EQ(run.Marks, "ran\n");
}

// In the child: the main form stays until the application ends with the program (the units'
// finalisation after the last test), which frees it.
TEST(EndChild, TheMainFormLivesUntilTheApplicationEnds)
{
    if (!ChildMarksFile())
        GTEST_SKIP() << "runs only as the child of Application.EndingFreesTheMainFormWhileItsMembersLive";
    SetFormTexts({{u"TMemberMainForm", "object F: TMemberMainForm\n OnCreate = FormCreate\n OnDestroy = FormDestroy\nend\n"}});
    TMemberMainForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
}

TEST(Application, EndingFreesTheMainFormWhileItsMembersLive)
{
    TChildRun run = RunChild(L"EndChild.*");
    EXPECT_EQ(run.ExitCode, 0u);
    EXPECT_EQ(run.Marks, "destroyed, the member alive\n");
}

} // namespace
