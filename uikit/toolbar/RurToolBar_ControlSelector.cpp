// The option drop-down's control list, its two entries and the menus they open.
#include "RurToolBar_ControlSelector.h"

#include <algorithm>

#include "CustomizerU.h"
#include "DesignFont.h"
#include "EndOnRaise.h"
#include "Math.h"
#include "Monitors.h"
#include "RurGlowButton.h"
#include "PressCapture.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_CustomizeOption.h"
#include "RurToolBar_MenuPoint.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_PopupMenu.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_ToolBar.h"

namespace {

// The caption a check-list row shows for a toolbar control.
String RowCaption(TControl* control)
{
    // Buttons and containers are listed by what the user reads on them. Other kinds of control
    // fall through to the component name, so an edit box without a caption still gets a row text.
    if (dynamic_cast<TRurCustomToolBarButton*>(control) || dynamic_cast<TRurCustomGlowButton*>(control))
        return control->Caption();
    if (auto* container = dynamic_cast<TRurToolBarContainer*>(control))
        return container->Caption();
    return control->Name();
}

} // namespace

// The height is fixed at construction from the scale of that moment: 20 at a scale of 1, 30 at
// 1.5. Widths are set separately by the panel.
TSelectorItem::TSelectorItem() : FHeight(RoundToInt(20 * double(DPIScale))) {}

// The timer has no component owner; the unique_ptr alone frees it. It starts disabled, is switched
// on by ShowOptionsPopup and is switched off again by TimerTick or OptionsMenuClosed.
TControlSelectorPanel::TControlSelectorPanel(TComponent* owner)
    : TOptionSelectorPanel(owner), FAddAndRemoveBtn(std::make_unique<TSelectorItem>()),
      FOptionsBtn(std::make_unique<TSelectorItem>()), FTimer(std::make_unique<TTimer>(nullptr))
{
    FAddAndRemoveBtn->SetCaption(u"Add or Remove Buttons");
    FAddAndRemoveBtn->SetWidth(130);
    FOptionsBtn->SetCaption(u"Options");
    FOptionsBtn->SetWidth(130);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(1);
    FTimer->SetOnTimer(MakeHandler<&TControlSelectorPanel::TimerTick>(this));
}

// The copies are deleted in the body, while the lists and entries still exist: a child leaving the
// panel can come back through WndProc, which uses them.
TControlSelectorPanel::~TControlSelectorPanel() { FreeSeparatorCopies(); }

void TControlSelectorPanel::SetCustomizer(TRurToolBarCustomizer* value)
{
    ReplaceComponentReference(this, FCustomizer, value);
}

// Drops the pointers to components that are being freed. Once FOptionsMenu is null,
// ShowOptionsPopup takes its other path and opens the Customize window instead of a menu.
void TControlSelectorPanel::Notification(TComponent* component, TOperation operation)
{
    TOptionSelectorPanel::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FCustomizer)
        FCustomizer = nullptr;
    if (component == FOptionsMenu)
        FOptionsMenu = nullptr;
}

TRurPopupForm* TControlSelectorPanel::Window() const { return dynamic_cast<TRurPopupForm*>(Parent()); }

// The toolbar of the hosting drop-down window wins over the panel's own. The result may be null,
// so both callers test it before using it.
TRurCustomToolBar* TControlSelectorPanel::WindowToolBar() const
{
    if (auto* window = dynamic_cast<TOptionSelectorWindow*>(Parent()))
        return window->RurToolBar();
    return RurToolBar();
}

// Moves the control onto this panel and returns its position in the list, or -1 for null. A
// control that is already listed keeps its place instead of being added twice. Nothing is laid out
// here; that waits for ArrangeControls.
int TControlSelectorPanel::AddControl(TControl* control)
{
    if (!control)
        return -1;
    control->SetParent(this);
    const int index = FControlList.IndexOf(control);
    return index >= 0 ? index : FControlList.Add(control);
}

// The panel shows a copy, so the original separator stays where it is. The copy goes into both
// lists: FControlList for the layout and FSeparatorList so that FreeSeparatorCopies knows which
// controls are the panel's to delete.
TRurToolBarSeparator* TControlSelectorPanel::AddSeparatorCopy(TRurToolBarSeparator* separator)
{
    auto* copy = new TRurToolBarSeparator(this);
    copy->Assign(separator);
    FSeparatorList.Add(copy);
    AddControl(copy);
    return copy;
}

// Popups are closed and separator copies deleted first, while they can still be found. Clearing
// the list then merely forgets the remaining controls; they are neither freed nor given another
// parent.
void TControlSelectorPanel::ClearControls()
{
    WindowHidden();
    FControlList.Clear();
}

bool TControlSelectorPanel::IsEmpty() const
{
    return FControlList.Count() == 0 && !FShowAddAndRemoveBtn && !ShowOptionsBtn();
}

void TControlSelectorPanel::WindowHidden()
{
    // Neither the Customize entry nor the check list outlives the drop-down it was opened from.
    if (FCustomizeOptionWindow && FCustomizeOptionWindow->Visible())
        HideCustomizeWindowInternally();
    if (FAddAndRemovePopup && FAddAndRemovePopup->Visible())
        FAddAndRemovePopup->Hide();
    FreeSeparatorCopies();
}

// Runs from the end because deleting a copy can make WndProc take it out of this same list. With
// three copies the order is 2, 1, 0, so a removal does not shift the ones still to come.
void TControlSelectorPanel::FreeSeparatorCopies()
{
    for (int i = FSeparatorList.Count() - 1; i >= 0; --i)
        delete FSeparatorList.Item<TRurToolBarSeparator>(i);
    FSeparatorList.Clear();
}

// The base class handles the message first, so the lists and hot states below are updated after
// its own work on the children is done.
void TControlSelectorPanel::WndProc(TMessage& message)
{
    EndChildPressOnCaptureLoss(*this, message);
    TOptionSelectorPanel::WndProc(message);
    if (message.Msg == CM_CONTROLCHANGE) {
        // A listed control was given a new parent.
        const TCMControlChange change(message);
        TControl* control = change.Control;
        // Insertions are skipped because AddControl does the listing itself. A control that leaves
        // must go from both lists at once, or the layout and FreeSeparatorCopies would still use
        // its pointer; rearranging then closes the gap.
        if (!change.Inserting && FControlList.IndexOf(control) >= 0) {
            FControlList.Remove(control);
            FSeparatorList.Remove(control);
            ArrangeControls();
        }
    } else if (message.Msg == CM_MOUSELEAVE) {
        FAddAndRemoveBtnHot = false;
        // The entry stays pressed while its check list is open, since the pointer normally leaves
        // the panel to reach that list. AddAndRemoveHidden releases it later.
        FAddAndRemoveBtnDown = FAddAndRemovePopup && FAddAndRemovePopup->Visible();
        FOptionsBtnHot = false;
        FOptionsBtnDown = false;
        Invalidate();
    }
}

// Horizontal screen resolution relative to 96 pixels per inch, so 144 gives 1.5. The screen DC is
// released before returning.
double TControlSelectorPanel::CanvasScale()
{
    HDC dc = GetDC(nullptr);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return ppi / 96.0;
}

void TControlSelectorPanel::SetItemTextHeight(TCanvas* canvas) const
{
    // As the toolbar's buttons draw the font the size comes from: whole points through the screen's
    // scale would lose up to a point (9 points are 4.5 at 192 DPI).
    const int designHeight = -MulDiv(FItemTextFontSize, DesignPixelsPerInch, 72);
    // The height is negative, which makes it a character height rather than a line height. With 96
    // design pixels per inch, 9 points give -12, and a scale of 1.5 turns that into -18.
    canvas->Font()->SetHeight(static_cast<int>(Round(designHeight * double(DPIScale))));
}

// Changes the entry's text and both entry widths. The rectangles used for drawing and hit tests
// keep their old size until ArrangeControls runs again.
void TControlSelectorPanel::SetTextAutoOptionMenu(const String& value)
{
    FAddAndRemoveBtn->SetCaption(value);
    MeasureEntries();
}

void TControlSelectorPanel::SetTextOptionMenu(const String& value)
{
    if (value == FOptionsBtn->Caption())
        return;
    FOptionsBtn->SetCaption(value);
    MeasureEntries();
}

// Both entries get one common width: the widest shown caption plus 15 scaled pixels, and at least
// 130. At a scale of 1, captions of 120 and 60 pixels give 135 and 75, so both become 135.
void TControlSelectorPanel::MeasureEntries()
{
    const double s = CanvasScale();
    // Measured on a bitmap: the panel may have no window yet.
    TBitmap measure;
    TCanvas* canvas = measure.Canvas();
    canvas->Font()->SetName(u"Tahoma");
    SetItemTextHeight(canvas);
    int w = 130;
    if (FShowAddAndRemoveBtn)
        w = std::max(130, canvas->TextWidth(FAddAndRemoveBtn->Caption()) + RoundToInt(15 * s));
    if (ShowOptionsBtn())
        w = std::max(w, canvas->TextWidth(FOptionsBtn->Caption()) + RoundToInt(15 * s));
    FAddAndRemoveBtn->SetWidth(w);
    FOptionsBtn->SetWidth(w);
}

// Places the listed controls in rows from the top, sizes the panel around them, then stacks the
// shown entries from the bottom up. Call it after the list, the captions or the entries'
// visibility change, since painting and mouse handling rely on the rectangles set here.
void TControlSelectorPanel::ArrangeControls()
{
    // Children that are not listed (copies from an earlier opening) go out of sight.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        // The new top puts the whole child above the client area: a height of 22 gives a top of
        // -24 and a bottom of -2. Its parent and size stay unchanged.
        if (FControlList.IndexOf(child) < 0)
            child->SetBounds(child->Left(), -child->Height() - 2, child->Width(), child->Height());
    }
    // The row width is the entry width or the widest listed control, whichever is larger, so a
    // control alone in its row fits.
    int a = FShowAddAndRemoveBtn ? FAddAndRemoveBtn->Width() : FOptionsBtn->Width();
    for (int i = 0; i < FControlList.Count(); ++i)
        a = std::max(a, FControlList.Item<TControl>(i)->Width());
    int x = FMarginX, y = FMarginY, rowHeight = 0;
    for (int i = 0; i < FControlList.Count(); ++i) {
        auto* control = FControlList.Item<TControl>(i);
        // Starts a new row when the control is wider than what is left. With a row width of 130
        // and a margin of 2, a 60-pixel control moves x to 62 and leaves 68, so a following
        // 70-pixel control wraps. The first control is exempt, which avoids an empty first row.
        if (i > 0 && control->Width() > a - x) {
            x = FMarginX;
            y += rowHeight;
            rowHeight = 0;
        }
        control->SetBounds(x, y, control->Width(), control->Height());
        // A row is as high as its tallest control, so the next row cannot overlap it.
        rowHeight = std::max(rowHeight, control->Height());
        x += control->Width();
    }
    int bottom = y + rowHeight;
    if (FShowAddAndRemoveBtn)
        bottom += FAddAndRemoveBtn->Height();
    if (ShowOptionsBtn())
        bottom += FOptionsBtn->Height();
    // The gap for the dividing line is added when there is something on both sides of it: controls
    // above and at least one entry below.
    if (FControlList.Count() > 0 && (FShowAddAndRemoveBtn || ShowOptionsBtn()))
        bottom += FSeparatorSize;
    const int width = a + 2 * FMarginX, height = bottom + FMarginY;
    SetBounds(Left(), Top(), width, height);

    // An entry that is not shown keeps an empty rectangle, which contains no point. TimerTick
    // depends on this, as it tests the first entry's rectangle without asking whether the entry is
    // shown.
    FAddAndRemoveBtn->SetBRect({});
    FOptionsBtn->SetBRect({});
    int entryBottom = height - FMarginY;
    // The first entry takes the bottom place and Options sits above it. With a height of 66, a
    // margin of 2 and entries of 20, they span 44 to 64 and 24 to 44.
    if (FShowAddAndRemoveBtn) {
        FAddAndRemoveBtn->SetBRect(
            Rect(FMarginX, entryBottom - FAddAndRemoveBtn->Height(), width - FMarginX, entryBottom));
        entryBottom -= FAddAndRemoveBtn->Height();
    }
    if (ShowOptionsBtn())
        FOptionsBtn->SetBRect(Rect(FMarginX, entryBottom - FOptionsBtn->Height(), width - FMarginX, entryBottom));
}

// Pressed takes precedence over hot; with neither, both fill colours stay clNone. The chosen text
// colour is left in the canvas font on purpose for callers: Paint reads it back to draw each
// entry's triangle in the same colour.
void TControlSelectorPanel::PaintEntry(TCanvas* canvas, const TSelectorItem& entry, bool hot, bool down)
{
    const TRect r = entry.BRect();
    TColor color = clNone, colorTo = clNone, text = FItemTextColor;
    if (down) {
        color = FItemColorDown;
        colorTo = FItemColorDownTo;
        text = FItemTextColorDown;
    } else if (hot) {
        color = FItemColorHot;
        colorTo = FItemColorHotTo;
        text = FItemTextColorHot;
    }
    canvas->Pen()->SetColor(clBlack);
    FillEntry(canvas, r, color, colorTo);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(text);
    // Eight pixels on the right are kept out of the caption's area, so the centred text shifts
    // left to make room for the triangle.
    RECT t = ToWinRect(Rect(r.Left, r.Top, r.Right - 8, r.Bottom));
    DrawShapedText(canvas->Handle(), entry.Caption(), t, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void TControlSelectorPanel::Paint()
{
    TOptionSelectorPanel::Paint();
    const double s = CanvasScale();
    TCanvas* canvas = Canvas();
    if (!FShowAddAndRemoveBtn && !ShowOptionsBtn())
        return;
    // The line runs four pixels above the topmost shown entry. That is Options whenever it is
    // shown, because ArrangeControls stacks it over the other one: a top of 24 puts the line at
    // 20.
    const int lineY = (ShowOptionsBtn() ? FOptionsBtn->BRect().Top : FAddAndRemoveBtn->BRect().Top) - 4;
    canvas->Pen()->SetColor(clGray);
    canvas->MoveTo(0, lineY);
    canvas->LineTo(Width(), lineY);
    canvas->Font()->Assign(Font());
    SetItemTextHeight(canvas);
    if (FShowAddAndRemoveBtn) {
        // Both captions use "Tahoma" when this entry is shown.
        canvas->Font()->SetName(u"Tahoma");
        PaintEntry(canvas, *FAddAndRemoveBtn, FAddAndRemoveBtnHot, FAddAndRemoveBtnDown);
        // A small downward triangle at the entry's bottom-right corner.
        const TRect r = FAddAndRemoveBtn->BRect();
        const int R = r.Right, B = r.Bottom;
        canvas->Pen()->SetColor(canvas->Font()->Color());
        // LineTo leaves out its end point, so this extra row is 7 pixels wide. It makes the
        // triangle one step larger on screens above 96 pixels per inch.
        if (s > 1) {
            canvas->MoveTo(R - 10, B - 11);
            canvas->LineTo(R - 3, B - 11);
        }
        // The rows shrink to 5, 3 and 1 pixels, all centred on R - 7; the last one is a single
        // pixel because a line of that length needs no LineTo.
        canvas->MoveTo(R - 9, B - 10);
        canvas->LineTo(R - 4, B - 10);
        canvas->MoveTo(R - 8, B - 9);
        canvas->LineTo(R - 5, B - 9);
        canvas->SetPixels(R - 7, B - 8, canvas->Font()->Color());
    }
    if (ShowOptionsBtn()) {
        PaintEntry(canvas, *FOptionsBtn, FOptionsBtnHot, FOptionsBtnDown);
        // A small filled triangle pointing right.
        const TRect r = FOptionsBtn->BRect();
        const int u = RoundToInt(6 * double(DPIScale));
        // At a scale of 1 the unit is 6, giving corners 4 pixels left of the right edge at 6 and
        // 12 below the top, and the tip on the edge at 9.
        const TPoint points[] = {{r.Right - u + 2, r.Top + u}, {r.Right, r.Top + u + u / 2},
                                 {r.Right - u + 2, r.Top + 2 * u}};
        canvas->Pen()->SetColor(canvas->Font()->Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(canvas->Font()->Color());
        canvas->Polygon(points);
    }
}

// Hovering is enough to open the popups. Each opens on the change from not hot to hot, so further
// moves inside the same entry do not open it again. Nothing changes while the left button is held.
void TControlSelectorPanel::MouseMove(TShiftState shift, int x, int y)
{
    TOptionSelectorPanel::MouseMove(shift, x, y);
    if (shift.Contains(ssLeft))
        return;
    const TPoint p{x, y};
    const bool onAddAndRemove = FShowAddAndRemoveBtn && FAddAndRemoveBtn->BRect().Contains(p);
    if (onAddAndRemove && !FAddAndRemoveBtnHot) {
        FAddAndRemoveBtnHot = FAddAndRemoveBtnDown = true;
        Invalidate();
        // The Customize window makes way for the check list, but through the internal hide, so
        // that the drop-down itself stays open.
        if (FCustomizeOptionWindow)
            HideCustomizeWindowInternally();
        ShowAddAndRemovePopup();
    } else if (!onAddAndRemove && FAddAndRemoveBtnHot) {
        FAddAndRemoveBtnHot = FAddAndRemoveBtnDown = false;
        Invalidate();
    }
    // Leaving Options does not by itself close the Customize window, as the pointer may be on its
    // way there. With the entry's top at 24, the window goes once y is below 20.
    const bool onOptions = ShowOptionsBtn() && FOptionsBtn->BRect().Contains(p);
    if (onOptions && !FOptionsBtnHot) {
        FOptionsBtnHot = FOptionsBtnDown = true;
        Invalidate();
        ShowOptionsPopup();
    } else if (!onOptions && FOptionsBtnHot) {
        FOptionsBtnHot = FOptionsBtnDown = false;
        Invalidate();
        // Gone up, back to the listed controls: the Customize entry goes.
        if (FCustomizeOptionWindow && y < FOptionsBtn->BRect().Top - 4)
            HideCustomizeWindowInternally();
    }
}

// The flag is set while Hide runs, so that CustomizeWindowHidden does not close the drop-down as
// well. The window must already have been created; the callers test for that.
void TControlSelectorPanel::HideCustomizeWindowInternally()
{
    const TScopedFlag hiding(FInternalHiding);
    FCustomizeOptionWindow->Hide();
}

// Reached without the flag, the Customize window was closed by something other than this panel,
// and the whole drop-down closes with it.
void TControlSelectorPanel::CustomizeWindowHidden(TObject*)
{
    if (FInternalHiding)
        return;
    if (TRurPopupForm* window = Window())
        window->Hide();
}

// Gives the drop-down back its habit of hiding on deactivation, which ShowAddAndRemovePopup
// switched off while the check list was open.
void TControlSelectorPanel::AddAndRemoveHidden(TObject*)
{
    FAddAndRemoveBtnDown = false;
    if (TRurPopupForm* window = Window())
        window->SetHideOnDeActivate(true);
    Invalidate();
}

// When the check list loses activation the drop-down goes too, because its own hiding on
// deactivation is switched off at that time.
void TControlSelectorPanel::AddAndRemoveDeactivated(TObject*)
{
    if (TRurPopupForm* window = Window())
        window->Hide();
    FAddAndRemoveBtnHot = FAddAndRemoveBtnDown = false;
}

// The popup window is created once and reused, while its rows are rebuilt at each opening to match
// the toolbar's present controls and their visibility. Without a toolbar it opens with no rows.
void TControlSelectorPanel::ShowAddAndRemovePopup()
{
    if (!FShowAddAndRemoveBtn || (FAddAndRemovePopup && FAddAndRemovePopup->Visible()))
        return;
    TRurCustomToolBar* toolBar = WindowToolBar();
    if (!FAddAndRemovePopup) {
        FAddAndRemovePopup = new TATBPopupWindow(this);
        FAddAndRemovePopup->SetBorderIcons({});
        FAddAndRemovePopup->SetBorderStyle(bsNone);
        FAddAndRemovePopup->SetFormStyle(fsStayOnTop);
        FAddAndRemovePopup->SetBounds(0, 0, 10, 10);
        FAddAndRemovePopup->SetOnHide(MakeHandler<&TControlSelectorPanel::AddAndRemoveHidden>(this));
        FAddAndRemovePopup->SetOnDeActivateHide(MakeHandler<&TControlSelectorPanel::AddAndRemoveDeactivated>(this));
        FAddAndRemovePopup->CreateItems();
    }
    FAddAndRemovePopup->SetRurToolBar(toolBar);

    // One row named after the toolbar; under it a check row per control, separators left out.
    TATBPopupPanel* panel = FAddAndRemovePopup->PopupPanel();
    TATBMenuItem* root = panel->Items();
    root->Clear();
    panel->SetShowIconBar(true);
    if (toolBar) {
        panel->SetRurMenuStyler(toolBar->CurrentToolBarStyler()->CurrentRurMenuStyler());
        TATBMenuItem* bar = root->Add();
        bar->SetCaption(toolBar->Caption());
        for (int i = 0; i < toolBar->ToolBarControlCount(); ++i) {
            TControl* control = toolBar->ToolBarControls(i);
            if (dynamic_cast<TRurToolBarSeparator*>(control))
                continue;
            TATBMenuItem* row = bar->Add();
            row->SetAutoCheck(true);
            // The check mark starts from the control's present visibility, and the control is
            // stored with its row so that the two can be matched later.
            row->SetChecked(control->Visible());
            row->SetObjects(control);
            row->SetCaption(RowCaption(control));
        }
    }
    // The order matters: rows are arranged, then the window takes its size, then that size is used
    // for placing it. The drop-down must stop hiding on deactivation before Show and SetFocus, or
    // opening the list would close its own host.
    panel->ArrangeItems();
    FAddAndRemovePopup->SetWindowSize();
    if (TRurPopupForm* window = Window())
        window->SetHideOnDeActivate(false);

    const TRect entry = FAddAndRemoveBtn->BRect();
    const TPoint at = PlaceInWorkArea(ClientToScreen(TPoint{entry.Right, entry.Top}),
                                      ClientToScreen(TPoint{entry.Left, 0}).X, FAddAndRemovePopup->Width(),
                                      FAddAndRemovePopup->Height());
    FAddAndRemovePopup->SetBounds(at.X, at.Y, FAddAndRemovePopup->Width(), FAddAndRemovePopup->Height());
    FAddAndRemovePopup->Show();
    FAddAndRemovePopup->SetFocus();
}

// Finds the item with the longest caption in the panel's font and measures that one as a menu
// item. Starting at -1 lets an item with an empty caption, 0 pixels wide, count too; on a tie the
// first item stays.
int TControlSelectorPanel::OptionMenuWidth()
{
    // The item with the widest caption, as the menu's own drawing measures it (0 without items).
    TBitmap measure;
    measure.Canvas()->Font()->Assign(Font());
    TMenuItem* widest = nullptr;
    int widestText = -1;
    for (int i = 0; i < FOptionsMenu->Items()->Count(); ++i) {
        TMenuItem* item = FOptionsMenu->Items()->Items(i);
        if (const int text = measure.Canvas()->TextWidth(item->Caption()); text > widestText) {
            widestText = text;
            widest = item;
        }
    }
    return widest ? MeasuredMenuItem(widest).cx : 0;
}

// Creates the window on first use, then refreshes its toolbar, text and size at each call. The
// panel is sized before the window, and the returned width lets the caller choose a side before
// anything is shown. Both toolBar and FCustomizer must be set.
int TControlSelectorPanel::PrepareCustomizeWindow(TRurCustomToolBar* toolBar)
{
    if (!FCustomizeOptionWindow) {
        FCustomizeOptionWindow = new TOptionSelectorWindow(this);
        FCustomizeOptionWindow->SetBorderStyle(bsNone);
        FCustomizeOptionWindow->SetFormStyle(fsStayOnTop);
        FCustomizeOptionWindow->SetBounds(0, 0, 100, 40);
        FCustomizeOptionWindow->SetOnHide(MakeHandler<&TControlSelectorPanel::CustomizeWindowHidden>(this));
        FCustomizeOptionPanel = new TCustomizeOption(FCustomizeOptionWindow);
        FCustomizeOptionPanel->SetParent(FCustomizeOptionWindow);
        FCustomizeOptionWindow->SetOptionsPanel(FCustomizeOptionPanel);
    }
    FCustomizeOptionPanel->SetRurToolBar(toolBar);
    FCustomizeOptionPanel->SetCustomizeText(FCustomizer->DialogSettings()->Customize() + u" " + toolBar->Caption());
    FCustomizeOptionPanel->UpdateSize();
    FCustomizeOptionWindow->SetWindowSize();
    return FCustomizeOptionWindow->Width();
}

// Opens the option menu if one is assigned, otherwise the Customize window, beside the Options
// entry. It does nothing without a toolbar or when the entry is not shown.
void TControlSelectorPanel::ShowOptionsPopup()
{
    TRurCustomToolBar* toolBar = WindowToolBar();
    if (!toolBar || !ShowOptionsBtn())
        return;
    if (FShowAddAndRemoveBtn) {
        if (FAddAndRemovePopup && FAddAndRemovePopup->Visible())
            FAddAndRemovePopup->Hide();
        // An open menu takes the mouse input, so the panel would not see the pointer move to the
        // first entry; the timer watches for that instead.
        FTimer->SetEnabled(true);
    }
    // Beside the entry, or on its left where the monitor ends.
    const TRect entry = FOptionsBtn->BRect();
    TPoint at = ClientToScreen(TPoint{entry.Right + 3, entry.Top});
    const int right = MonitorAreaAt(at).Bounds.Right;
    const int width = FOptionsMenu ? OptionMenuWidth() : PrepareCustomizeWindow(toolBar);
    // If the entry spans 1770 to 1900 on a monitor ending at 1920, a popup 150 wide would run from
    // 1903 to 2053, so it goes to 1620, ending at the entry's left edge.
    if (at.X + width > right)
        at.X = ClientToScreen(TPoint{entry.Left, 0}).X - width;
    TRurPopupForm* window = Window();
    if (window)
        window->SetHideOnDeActivate(false);
    if (FOptionsMenu) {
        // Nothing may follow this call except the return: a menu command can free the panel, and
        // its members with it.
        PopupOptionsMenu(at, width);
        return;
    }
    FCustomizeOptionWindow->SetBounds(at.X, at.Y, FCustomizeOptionWindow->Width(), FCustomizeOptionWindow->Height());
    FCustomizeOptionWindow->Show();
    // Hiding on deactivation was off just long enough for the Customize window to be shown without
    // closing the drop-down.
    if (window)
        window->SetHideOnDeActivate(true);
    Invalidate();
}

void TControlSelectorPanel::PopupOptionsMenu(TPoint at, int width)
{
    // A command may free the drop-down, this panel with it, or raise (Abort() included): left
    // behind, the timer would click the first entry whenever the pointer passed it, and the
    // drop-down would no longer hide when another window is activated.
    TLifeWatch watch(FLifeMark);
    const TPoint p = MenuPointOver(*FOptionsMenu, at.X, at.X + width, at.Y);
    // The cleanup is passed in for the case of a raise; after a normal return it is called below,
    // provided the watch says the panel still exists.
    CallEndingOnRaise(watch, [&] { FOptionsMenu->Popup(p.X, p.Y); }, [this] { OptionsMenuClosed(); });
    if (!watch.Gone())
        OptionsMenuClosed();
}

// Clearing the hot flag lets the next move over Options open the menu again. The drop-down closes
// too, unless the cursor is on the first entry, where the user is about to open the check list.
void TControlSelectorPanel::OptionsMenuClosed()
{
    FOptionsBtnHot = FOptionsBtnDown = false;
    FTimer->SetEnabled(false);
    if (TRurPopupForm* window = Window()) {
        POINT cursor;
        GetCursorPos(&cursor);
        // Entry rectangles are in panel coordinates, so the screen position is converted before
        // the test.
        const TPoint inPanel = ScreenToClient(TPoint{cursor.x, cursor.y});
        if (!(FShowAddAndRemoveBtn && FAddAndRemoveBtn->BRect().Contains(inPanel)))
            window->Hide();
        window->SetHideOnDeActivate(true);
    }
    Invalidate();
}

void TControlSelectorPanel::TimerTick(TObject*)
{
    // The cursor reached the first entry while the option menu is open: a click there closes the
    // menu, and the next mouse move opens the check list.
    POINT cursor;
    GetCursorPos(&cursor);
    const TPoint p = ScreenToClient(TPoint{cursor.x, cursor.y});
    if (!FAddAndRemoveBtn->BRect().Contains(p))
        return;
    // Stopped before posting, so that one arrival on the entry produces a single click rather than
    // one for each tick.
    FTimer->SetEnabled(false);
    // Packs the panel coordinates as mouse messages carry them, x in the low word and y in the
    // high word: (40, 50) becomes 0x00320028. The messages are posted, so they wait in the queue
    // where the menu's loop picks them up.
    const LPARAM at = MAKELPARAM(p.X, p.Y);
    PostMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(Handle(), WM_LBUTTONUP, 0, at);
}
