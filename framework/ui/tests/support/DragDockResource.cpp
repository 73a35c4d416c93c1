#include "DragDockResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "WrittenFormText.h"
#include "Streaming.h"
#include "SysUtils.h"

namespace {

class TDragDockForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TDragDockForm, TForm)
public:
    using TForm::TForm;
    void DragStarted(TObject*, TDragObject*&) {}
    void DockStarted(TObject*, TDragDockObject*&) {}
    void DragEnded(TObject*, TObject*, int, int) {}
    void DockEnded(TObject*, TObject*, int, int) {}
};

TAVIN_PUBLISHED(TDragDockForm)
{
    TAVIN_METHOD(DragStarted);
    TAVIN_METHOD(DockStarted);
    TAVIN_METHOD(DragEnded);
    TAVIN_METHOD(DockEnded);
}

const char* const MemberNames[] = {"DragCursor", "DragKind", "OnStartDrag", "OnEndDrag", "OnStartDock", "OnEndDock"};

std::string FormText(const std::vector<TDragDockCase>& cases)
{
    std::string text = "object DragDockForm: TDragDockForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
    int index = 0;
    for (const TDragDockCase& c : cases)
        text += "  object Control" + std::to_string(++index) + ": " + c.ClassName +
                "\n    DragCursor = crHandPoint\n    DragKind = dkDock\n    OnStartDrag = DragStarted\n"
                "    OnEndDrag = DragEnded\n    OnStartDock = DockStarted\n    OnEndDock = DockEnded\n" +
                (c.DockSite ? "    DockSite = True\n" : "") + "  end\n";
    return text + "end\n";
}

} // namespace

void ExpectDragDockMembersReadAndWrittenBack(const std::vector<TDragDockCase>& cases)
{
    SetFormTexts({{u"TDragDockForm", FormText(cases)}});
    std::unique_ptr<TDragDockForm> form(CreateForm<TDragDockForm>(nullptr));
    int index = 0;
    for (const TDragDockCase& c : cases) {
        SCOPED_TRACE(c.ClassName);
        auto* control = dynamic_cast<TControl*>(form->FindComponent(u"Control" + IntToStr(++index)));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->DragCursor(), crHandPoint);
        EXPECT_EQ(control->DragKind(), dkDock);
        EXPECT_TRUE(control->OnStartDrag() == MakeHandler<&TDragDockForm::DragStarted>(form.get()));
        EXPECT_TRUE(control->OnEndDrag() == MakeHandler<&TDragDockForm::DragEnded>(form.get()));
        EXPECT_TRUE(control->OnStartDock() == MakeHandler<&TDragDockForm::DockStarted>(form.get()));
        EXPECT_TRUE(control->OnEndDock() == MakeHandler<&TDragDockForm::DockEnded>(form.get()));
        if (c.DockSite) {
            EXPECT_TRUE(dynamic_cast<TWinControl*>(control)->DockSite());
        }
    }

    // Every member is written, and a form read from what was written writes the same.
    const std::string written = WrittenFormText(form.get());
    for (const char* name : MemberNames)
        EXPECT_NE(written.find(name), std::string::npos) << name;
    const bool anyDockSite = std::any_of(cases.begin(), cases.end(), [](const TDragDockCase& c) { return c.DockSite; });
    EXPECT_EQ(written.find("DockSite") != std::string::npos, anyDockSite);
    TMemoryStream stream;
    stream.Write(written.data(), static_cast<Int64>(written.size()));
    stream.SetPosition(0);
    std::unique_ptr<TDragDockForm> back(new TDragDockForm(nullptr));
    ReadComponentFromStream(stream, back.get());
    EXPECT_EQ(WrittenFormText(back.get()), written);
}
