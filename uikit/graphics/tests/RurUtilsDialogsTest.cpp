// The toolbox's file dialogs and message box on the platform's dialogs, answered by posting
// commands to the dialog's window, and its DPI scale of a form.
#include <gtest/gtest.h>

#include <memory>

#include "PlatformFacts.h"
#include "RurUtils.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "support/ServicesSupport.h"

namespace {

class TScaledForm : public TForm {
    TAVIN_CLASS(TScaledForm, TForm)
public:
    using TForm::TForm;
};

// Types the name into the file dialog (the old style's edit, the Explorer style's combo box)
// and confirms it.
void TypeAndConfirm(HWND dialog, const wchar_t* name)
{
    SetDlgItemTextW(dialog, 0x480, name);
    SetDlgItemTextW(dialog, 0x47C, name);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

class RurUtilsDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartServiceUnits(); }
};

} // namespace

TEST_F(RurUtilsDialogs, SelectFileAnswersThePathAndTellsTheCallback)
{
    const String folder = TRurUtils::GetTempPath();
    const String existing = folder + u"rur-select-test.txt";
    CloseHandle(CreateFileW(WidePtr(existing), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    String fileName = u"before";
    String told;
    bool toldResult = false;
    {
        TDialogResponder responder([](HWND dialog) { TypeAndConfirm(dialog, L"rur-select-test.txt"); });
        EXPECT_TRUE(TRurUtils::SelectFile(fileName, folder, u"Text|*.txt", [&](const String& name, bool result) {
            told = name;
            toldResult = result;
        }));
    }
    EXPECT_TRUE(SameText(fileName, existing)) << ToUtf8(fileName);
    EXPECT_EQ(told, fileName);
    EXPECT_TRUE(toldResult);

    {
        TDialogResponder responder([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
        EXPECT_FALSE(TRurUtils::SelectFile(fileName, folder, u"", [&](const String&, bool result) { toldResult = result; }));
    }
    EXPECT_FALSE(toldResult);
    EXPECT_TRUE(SameText(fileName, existing));
    DeleteFileW(WidePtr(existing));
}

TEST_F(RurUtilsDialogs, SaveFileKeepsTheExtensionOfTheProposedName)
{
    String fileName = TRurUtils::GetTempPath() + u"rur-report.json";
    {
        TDialogResponder responder([](HWND dialog) { TypeAndConfirm(dialog, L"rur-renamed"); });
        EXPECT_TRUE(TRurUtils::SaveFile(fileName, u"JSON|*.json"));
    }
    EXPECT_TRUE(SameText(fileName, TRurUtils::GetTempPath() + u"rur-renamed.json")) << ToUtf8(fileName);
}

TEST_F(RurUtilsDialogs, MessageIsAnInformationBoxWithOK)
{
    String title;
    TDialogResponder responder([&](HWND dialog) {
        title = WindowText(dialog);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(TRurUtils::Message(u"Saved"), mrOk);
    EXPECT_EQ(title, u"Information");
}

TEST_F(RurUtilsDialogs, TheDPIScaleIsTheFormsMonitorOverTheBaseDPI)
{
    TInjectedPlatformFacts facts({.Dpi = 144});
    auto form = std::make_unique<TForm>(nullptr);
    auto* control = new TWinControl(nullptr); // found through its parent, not its owner
    control->SetParent(form.get());
    auto* owned = new TComponent(form.get()); // found through its owner
    const struct {
        const char* Name;
        TComponent* Owner;
        int DefaultDPI;
        float Scale;
    } cases[] = {
        {"the form", form.get(), 96, 1.5f},
        {"a control on it", control, 96, 1.5f},
        {"a component it owns", owned, 72, 2.0f},
        {"no owner and no main form", nullptr, 96, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRurUtils::GetDPIScale(c.Owner, c.DefaultDPI), c.Scale) << c.Name;
    EXPECT_TRUE(TRurUtils::IsHighDPIScale(control, 96));
    form->SetScaled(false);
    EXPECT_EQ(TRurUtils::GetDPIScale(control, 96), 1.0f);
    control->SetParent(nullptr);
    delete control;
}

// A form is sized for its monitor once: one read at 144 DPI from a 96-DPI resource is already
// there, and one laid out at 96 in code grows by the monitor's factor, its fonts with it.
TEST_F(RurUtilsDialogs, ScaleForCurrentDPICountsTheScaleOnce)
{
    RegisterClass(TLabel::StaticClass());
    SetFormResourceProvider([](const String& className, TBytes& data) {
        static const std::string text = R"(object ScaledForm: TScaledForm
  ClientWidth = 400
  ClientHeight = 200
  object Caption1: TLabel
    AutoSize = False
    Left = 8
    Top = 8
    Width = 100
    Height = 20
    Font.Height = -12
    ParentFont = False
  end
end
)";
        if (className != u"TScaledForm")
            return false;
        data.assign(text.begin(), text.end());
        return true;
    });
    TInjectedPlatformFacts facts({.Dpi = 144});
    std::unique_ptr<TScaledForm> fromResource(CreateForm<TScaledForm>(nullptr));
    auto inCode = std::make_unique<TForm>(nullptr);
    // Made in code at the screen's resolution, brought to 96 before it is laid out at 96.
    inCode->ScaleForPPI(96);
    inCode->SetClientWidth(400);
    inCode->SetClientHeight(200);
    auto* label = new TLabel(inCode.get());
    label->SetParent(inCode.get());
    label->SetAutoSize(false);
    label->SetBounds(8, 8, 100, 20);
    label->Font()->SetHeight(-12);
    label->SetName(u"Caption1");
    const struct {
        const char* Name;
        TForm* Form;
    } cases[] = {{"read from a 96-DPI resource", fromResource.get()}, {"laid out at 96 in code", inCode.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRurUtils::ScaleForCurrentDPI(c.Form);
        auto* caption = dynamic_cast<TLabel*>(c.Form->FindComponent(u"Caption1"));
        ASSERT_TRUE(caption);
        EXPECT_EQ(c.Form->ClientWidth(), 600);
        EXPECT_EQ(c.Form->ClientHeight(), 300);
        EXPECT_EQ(caption->Width(), 150);
        EXPECT_EQ(caption->Font()->Height(), -18);
    }
    SetFormResourceProvider(nullptr);
}
