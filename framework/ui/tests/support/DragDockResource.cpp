/*
 * Builds a form's text from the caller's cases, creates the form from it and checks that each
 * control took the values and handlers the text names. The form is then written out, the text is
 * searched for the member names, and a second form read from it must write identical text. The
 * form text, the handler names and the lookups by component name have to agree with one another.
 */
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

// The form that the text names as its class. Its methods are empty because the test never fires
// the events: it only compares which method each event is bound to.
class TDragDockForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TDragDockForm, TForm)
public:
    using TForm::TForm;
    void DragStarted(TObject*, TDragObject*&) {}
    void DockStarted(TObject*, TDragDockObject*&) {}
    void DragEnded(TObject*, TObject*, int, int) {}
    void DockEnded(TObject*, TObject*, int, int) {}
    void ResizeAsked(TObject*, int&, int&, bool&) {}
    void SiteInfoAsked(TObject*, TControl*, TRect&, TPoint, bool&) {}
    void DockedOver(TObject*, TDragDockObject*, int, int, TDragState, bool&) {}
    void DockDropped(TObject*, TDragDockObject*, int, int) {}
    void UnDocked(TObject*, TControl*, TWinControl*, bool&) {}
};

// Publishes the methods under their names, so that a line such as OnEndDrag = DragEnded can be
// resolved. A handler added to the form text needs an entry here too.
TAVIN_PUBLISHED(TDragDockForm)
{
    TAVIN_METHOD(DragStarted);
    TAVIN_METHOD(DockStarted);
    TAVIN_METHOD(DragEnded);
    TAVIN_METHOD(DockEnded);
    TAVIN_METHOD(ResizeAsked);
    TAVIN_METHOD(SiteInfoAsked);
    TAVIN_METHOD(DockedOver);
    TAVIN_METHOD(DockDropped);
    TAVIN_METHOD(UnDocked);
}

const char* const MemberNames[] = {"DragCursor",  "DragKind",  "OnStartDrag", "OnEndDrag",
                                   "OnStartDock", "OnEndDock", "OnCanResize"};
// What a dock site is asked and told by a dock drag.
const char* const SiteMemberNames[] = {"OnGetSiteInfo", "OnDockOver", "OnDockDrop", "OnUnDock"};

// Numbers the controls from 1 in the order of the cases: a first case of class TPanel with
// DockSite set gives "object Control1: TPanel" with the site's five extra lines, and the next case
// becomes Control2.
std::string FormText(const std::vector<TDragDockCase>& cases)
{
    std::string text = "object DragDockForm: TDragDockForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
    int index = 0;
    for (const TDragDockCase& c : cases)
        text += "  object Control" + std::to_string(++index) + ": " + c.ClassName +
                "\n    DragCursor = crHandPoint\n    DragKind = dkDock\n    OnStartDrag = DragStarted\n"
                "    OnEndDrag = DragEnded\n    OnStartDock = DockStarted\n    OnEndDock = DockEnded\n"
                "    OnCanResize = ResizeAsked\n" +
                (c.DockSite ? "    DockSite = True\n    OnGetSiteInfo = SiteInfoAsked\n    OnDockOver = DockedOver\n"
                              "    OnDockDrop = DockDropped\n    OnUnDock = UnDocked\n"
                            : "") +
                "  end\n";
    return text + "end\n";
}

} // namespace

void ExpectDragDockMembersReadAndWrittenBack(const std::vector<TDragDockCase>& cases)
{
    // The text has to be in place before CreateForm, which looks it up by the class name.
    SetFormTexts({{u"TDragDockForm", FormText(cases)}});
    std::unique_ptr<TDragDockForm> form(CreateForm<TDragDockForm>(nullptr));
    int index = 0;
    for (const TDragDockCase& c : cases) {
        SCOPED_TRACE(c.ClassName);
        // Counts as FormText does, so each case meets the control made from it.
        auto* control = dynamic_cast<TControl*>(form->FindComponent(u"Control" + IntToStr(++index)));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->DragCursor(), crHandPoint);
        EXPECT_EQ(control->DragKind(), dkDock);
        // The handler must match in both method and object, so it has to be bound to this very
        // form.
        EXPECT_TRUE(control->OnStartDrag() == MakeHandler<&TDragDockForm::DragStarted>(form.get()));
        EXPECT_TRUE(control->OnEndDrag() == MakeHandler<&TDragDockForm::DragEnded>(form.get()));
        EXPECT_TRUE(control->OnStartDock() == MakeHandler<&TDragDockForm::DockStarted>(form.get()));
        EXPECT_TRUE(control->OnEndDock() == MakeHandler<&TDragDockForm::DockEnded>(form.get()));
        EXPECT_TRUE(control->OnCanResize() == MakeHandler<&TDragDockForm::ResizeAsked>(form.get()));
        if (c.DockSite) {
            // A case with DockSite set must name a TWinControl class, as the site members are
            // reached through this cast.
            auto* site = dynamic_cast<TWinControl*>(control);
            EXPECT_TRUE(site->DockSite());
            EXPECT_TRUE(site->OnGetSiteInfo() == MakeHandler<&TDragDockForm::SiteInfoAsked>(form.get()));
            EXPECT_TRUE(site->OnDockOver() == MakeHandler<&TDragDockForm::DockedOver>(form.get()));
            EXPECT_TRUE(site->OnDockDrop() == MakeHandler<&TDragDockForm::DockDropped>(form.get()));
            EXPECT_TRUE(site->OnUnDock() == MakeHandler<&TDragDockForm::UnDocked>(form.get()));
        }
    }

    // Every member is written, and a form read from what was written writes the same.
    const std::string written = WrittenFormText(form.get());
    for (const char* name : MemberNames)
        EXPECT_NE(written.find(name), std::string::npos) << name;
    const bool anyDockSite = std::any_of(cases.begin(), cases.end(), [](const TDragDockCase& c) { return c.DockSite; });
    // Checked both ways: without a dock site among the cases, the site members must be absent from
    // the text.
    EXPECT_EQ(written.find("DockSite") != std::string::npos, anyDockSite);
    for (const char* name : SiteMemberNames)
        EXPECT_EQ(written.find(name) != std::string::npos, anyDockSite) << name;
    TMemoryStream stream;
    stream.Write(written.data(), static_cast<Int64>(written.size()));
    // Writing left the position at the end, and the reader starts from the current position.
    stream.SetPosition(0);
    std::unique_ptr<TDragDockForm> back(new TDragDockForm(nullptr));
    ReadComponentFromStream(stream, back.get());
    // Comparing whole texts also covers written properties that are not checked one by one above.
    EXPECT_EQ(WrittenFormText(back.get()), written);
}
