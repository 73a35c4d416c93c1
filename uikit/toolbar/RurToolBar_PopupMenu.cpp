// The option drop-down's small owner-drawn menu: items, windows and the panel that lists them.
#include "RurToolBar_PopupMenu.h"

#include <algorithm>

#include "ActnList.h"
#include "Math.h"
#include "Monitors.h"
#include "RurGlowButton.h"
#include "RurMenus_Styler.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_ToolBar.h"

namespace {

// Builds a mouse-driven menu out of nested pop-up windows. A window's CreateItems makes the item
// tree, its panel's ArrangeItems gives each row a rectangle, and painting and hit testing both
// read those rectangles. Hovering a row with sub-rows opens a further window whose panel borrows
// that row as its root, so the parent's tree must outlive what the sub-window shows. While the
// sub-window is open its parent does not hide on losing activation; the sub-window's hide and
// deactivate events run back to the parent's panel, which restores that setting or hides the
// parent too.
int Scaled(int pixels) { return int(Round(pixels * double(DPIScale))); }

// What a listed control shows as its image: an entry of an image list, else a picture of its own.
struct TObjectImage {
    TCustomImageList* Images = nullptr;
    int Index = -1;
    TGraphic* Picture = nullptr;
    // An index of -1 rules the list out even when a list is set, and the picture then decides.
    bool Shown() const { return (Images && Index >= 0) || (Picture && !Picture->Empty()); }
};

// A toolbar button's and a glow button's image: the toolbar's list at the button's index, both
// replaced by the action's where its action list has images; without one the button's glyph or
// picture.
TObjectImage ImageOf(TObject* object, TRurCustomToolBar* toolBar)
{
    TObjectImage image;
    if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(object)) {
        const auto source = button->ImageSource(false);
        image = {source.Images, source.Index, button->Glyph()};
    } else if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(object)) {
        image = {toolBar ? toolBar->Images() : nullptr, glow->ImageIndex(), glow->Picture()};
        auto* action = dynamic_cast<TCustomAction*>(glow->Action());
        auto* list = action ? dynamic_cast<TCustomActionList*>(action->ActionList()) : nullptr;
        // List and index change together, since an index means nothing in another list.
        if (list && list->Images()) {
            image.Images = list->Images();
            image.Index = action->ImageIndex();
        }
        glow->Picture()->GetImageSizes();
    }
    return image;
}

// The picture is drawn centred when it fits the cell, else shrunk into it.
void DrawFitted(TCanvas* canvas, TGraphic* graphic, const TRect& cell)
{
    // The flag is set on the graphic passed in, which may be the control's own glyph or picture,
    // and it stays set after the drawing.
    graphic->SetTransparent(true);
    if (graphic->Width() <= cell.Width() && graphic->Height() <= cell.Height()) {
        TRect r = cell;
        CenterRect(r, graphic->Width(), graphic->Height());
        canvas->Draw(r.Left, r.Top, graphic);
    } else {
        // Width and height are fitted separately: a 40 x 10 picture in a 20 x 24 cell is drawn 20
        // x 24.
        canvas->StretchDraw(cell, graphic);
    }
}

// A column from color to colorTo, left to right in 40 steps; solid in color when either is unset.
void FillColumn(TCanvas* canvas, const TRect& column, TColor color, TColor colorTo)
{
    // With color unset nothing is painted, whatever colorTo holds.
    if (color != clNone && colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, 40, column, true);
    } else if (color != clNone) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(column);
    }
}

} // namespace

TPoint PlaceInWorkArea(TPoint at, int leftEdge, int width, int height)
{
    // With a work area ending at 1920 x 1040, a 200 x 200 menu asked for at (1800, 900) with
    // leftEdge 1600 moves to (1400, 838): 900 + 200 + 2 passes 1040, and 1800 + 200 passes 1920.
    const TRect work = MonitorAreaAt(at).Work;
    if (at.Y + height + 2 > work.Bottom)
        at.Y = work.Bottom - height - 2;
    if (at.X + width > work.Right)
        at.X = leftEdge - width;
    return at;
}

// ---- TATBMenuItem -------------------------------------------------------------------------------

TATBMenuItem* TATBMenuItem::Add()
{
    // Each row is allocated on its own, so the returned pointer stays good while more rows are
    // appended; it ends with Clear or with the parent row.
    auto item = std::make_unique<TATBMenuItem>();
    item->FParentItem = this;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

// ---- TATBPopupWindow ----------------------------------------------------------------------------

TATBPopupWindow::TATBPopupWindow(TComponent* owner) : TRurPopupForm(owner), FPopupPanel(new TATBPopupPanel(this))
{
    // The constructor made the window the panel's owner, which is how PopupWindow finds it later;
    // the parent set here is what the panel is shown in.
    FPopupPanel->SetParent(this);
}

TATBPopupWindow::~TATBPopupWindow() = default;

TAVIN_PUBLISHED(TATBPopupWindow)
{
    TAVIN_PROPERTY(TRurCustomToolBar*, RurToolBar);
    TAVIN_PROPERTY(TATBPopupPanel*, PopupPanel);
    TAVIN_PROPERTY(TNotifyEvent, OnDeActivateHide);
}

void TATBPopupWindow::SetRurToolBar(TRurCustomToolBar* value) { ReplaceComponentReference(this, FRurToolBar, value); }

void TATBPopupWindow::Notification(TComponent* component, TOperation operation)
{
    TRurPopupForm::Notification(component, operation);
    // WindowToolBar and the activation handling read this pointer, so it must not outlast the
    // toolbar.
    if (operation == opRemove && component == FRurToolBar)
        FRurToolBar = nullptr;
}

TATBMenuItem* TATBPopupWindow::CreateItems()
{
    // The assignment frees the previous tree while the panel still points into it, so SetItems has
    // to follow at once. The new root is still empty: rows added to it have no rectangles until
    // the panel's ArrangeItems runs again.
    FItems = std::make_unique<TATBMenuItem>();
    FPopupPanel->SetItems(FItems.get());
    return FItems.get();
}

void TATBPopupWindow::SetWindowSize()
{
    // Takes its size from the panel, so the rows must be arranged before this is called.
    SetBounds(Left(), Top(), FPopupPanel->Width(), FPopupPanel->GetPanelHeight());
    FPopupPanel->SetBounds(0, 0, FPopupPanel->Width(), FPopupPanel->Height());
}

void TATBPopupWindow::DoHide()
{
    FPopupPanel->ResetHot();
    TRurPopupForm::DoHide();
}

// The test for survival stands first because FOnDeActivateHide is a member and cannot be read once
// the window is gone.
void TATBPopupWindow::HideTimerTick()
{
    // Hiding runs OnHide, which may free the window.
    if (Survives([this] { TRurPopupForm::HideTimerTick(); }) && FOnDeActivateHide)
        FOnDeActivateHide(this);
}

void TATBPopupWindow::WndProc(TMessage& message)
{
    TRurPopupForm::WndProc(message);
    // Only the low word holds the activation state; the high word tells whether the window is
    // minimised.
    if (message.Msg != WM_ACTIVATE || LOWORD(message.WParam) == WA_INACTIVE)
        return;
    // Not while the window hides: its open sub-window, hidden first, hands the activation back.
    if (Visible() && FPopupPanel->HandleAllocated() && IsWindowVisible(FPopupPanel->HandleIfAllocated()))
        FPopupPanel->SetFocus();
    // The main window keeps its active caption while the menu has the focus.
    if (FRurToolBar && FRurToolBar->HandleAllocated())
        KeepCaptionActive(FRurToolBar->HandleIfAllocated());
    else if (auto* owner = dynamic_cast<TWinControl*>(FOwner); owner && owner->HandleAllocated())
        KeepCaptionActive(owner->HandleIfAllocated());
}

// ---- TATBPopupPanel -----------------------------------------------------------------------------

TATBCustomPopupPanel::TATBCustomPopupPanel(TComponent* owner) : TOptionSelectorPanel(owner)
{
    // FMarginX is the space at the left and right of the rows; FMarginY is the space above, below
    // and between them.
    FMarginX = 2;
    FMarginY = 2;
}

// Sizes given at 96 DPI scale as the row height does: the images and the caption's font come at
// the screen's resolution.
TATBPopupPanel::TATBPopupPanel(TComponent* owner)
    : TATBCustomPopupPanel(owner), FItemHeight(Scaled(24)), FImageBarSize(Scaled(20))
{
}

// Null when the panel belongs to something other than a pop-up window, so callers test the result.
TATBPopupWindow* TATBPopupPanel::PopupWindow() const { return dynamic_cast<TATBPopupWindow*>(Owner()); }

void TATBPopupPanel::SetItems(TATBMenuItem* value)
{
    // With null the panel lists and hits nothing but keeps its old size, as ArrangeItems then
    // returns early.
    FItems = value;
    ArrangeItems();
}

void TATBPopupPanel::SetRurMenuStyler(TCustomRurMenuStyler* value)
{
    if (value == FRurMenuStyler)
        return;
    // The old styler is released before the new one is registered, so only the current styler
    // notifies this panel when it is freed.
    if (FRurMenuStyler)
        FRurMenuStyler->RemoveFreeNotification(this);
    FRurMenuStyler = value;
    if (value)
        value->FreeNotification(this);
}

void TATBPopupPanel::Notification(TComponent* component, TOperation operation)
{
    TATBCustomPopupPanel::Notification(component, operation);
    if (operation == opRemove && component == FRurMenuStyler)
        FRurMenuStyler = nullptr;
}

void TATBPopupPanel::ArrangeItems()
{
    if (!FItems)
        return;
    // Measured on a bitmap: the panel may have no window yet.
    TBitmap measure;
    TCanvas* canvas = measure.Canvas();
    canvas->Font()->Assign(Font());
    int a = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
        TATBMenuItem* item = FItems->Items(i);
        a = std::max(a, canvas->TextWidth(item->Caption()) + Scaled(7));
        if (item->HasChildren())
            a += Scaled(30);
        // The search ends at the first image found, and nothing in this method turns the column
        // off again.
        if (FShowImageBar)
            continue;
        // A row whose control shows an image switches the image column on.
        FShowImageBar = ImageOf(item->Objects(), WindowToolBar()).Shown();
    }
    a += IconBarWidth();
    if (FShowImageBar)
        a += FImageBarSize;
    a = std::max(a, Scaled(70));
    int y = FMarginY;
    for (int i = 0; i < FItems->Count(); ++i) {
        // At scale 1 with 2-pixel margins and 24-pixel rows, two rows lie at 2 to 26 and 28 to 52,
        // and y ends at 54. That already includes the bottom margin, so a row width of 70 gives a
        // panel of 74 x 54.
        FItems->Items(i)->SetBoundRect(Rect(FMarginX, y, FMarginX + a, y + FItemHeight));
        y += FItemHeight + FMarginY;
    }
    SetBounds(Left(), Top(), a + 2 * FMarginX, y);
}

int TATBPopupPanel::IndexOfItemAt(int x, int y) const
{
    // Without items the loop does not run and the answer is -1. The gap between rows belongs to
    // none of them: with rows at 2 to 26 and 28 to 52, a mouse at 27 clears the hot row.
    for (int i = 0; FItems && i < FItems->Count(); ++i)
        if (FItems->Items(i)->BoundRect().Contains(TPoint{x, y}))
            return i;
    return -1;
}

void TATBPopupPanel::InvalidateItem(int index)
{
    // The handle test matters because InvalidateRect with a null window repaints every window on
    // the screen.
    if (!FItems || index < 0 || index >= FItems->Count() || !HandleAllocated())
        return;
    const RECT r = ToWinRect(FItems->Items(index)->BoundRect());
    InvalidateRect(HandleIfAllocated(), &r, FALSE);
}

void TATBPopupPanel::SetHotItem(int value)
{
    // Moving within the same row stops here, which keeps its sub-window open.
    if (value == FHotItem)
        return;
    if (FHotItem >= 0) {
        CloseSubWindow();
        InvalidateItem(FHotItem);
    }
    FHotItem = value;
    if (FHotItem >= 0)
        InvalidateItem(FHotItem);
}

// Writes the fields directly instead of through SetHotItem, so no row is invalidated; DoHide calls
// it just before the window goes.
void TATBPopupPanel::ResetHot()
{
    CloseSubWindow();
    FHotItem = -1;
    FPopupItem = -1;
}

void TATBPopupPanel::ToggleCheck(int index)
{
    if (!FItems || index < 0 || index >= FItems->Count())
        return;
    TATBMenuItem* item = FItems->Items(index);
    // The cast also gives null for a row without a control, or one whose control was freed, and
    // the click then does nothing.
    auto* control = dynamic_cast<TControl*>(item->Objects());
    if (!control)
        return;
    control->SetVisible(!control->Visible());
    // The check is read back from the control rather than flipped, so it shows the state the
    // control really took. The toolbar's event comes last and sees both already changed.
    item->SetChecked(control->Visible());
    InvalidateItem(index);
    if (TRurCustomToolBar* toolBar = WindowToolBar())
        if (toolBar->OnControlVisibleChange())
            toolBar->OnControlVisibleChange()(toolBar, control);
}

void TATBPopupPanel::CloseSubWindow()
{
    // Hide leads to SubWindowHidden, which lets the parent window hide on deactivation again. The
    // window object is kept for the next row.
    if (FItemPopup && FItemPopup->Visible())
        FItemPopup->Hide();
    // Needed on its own as well, since no hide event comes when the sub-window was not visible.
    FPopupItem = -1;
}

void TATBPopupPanel::SubWindowHidden(TObject*)
{
    // Undoes what OpenSubWindow switched off when it showed the sub-window.
    if (TATBPopupWindow* window = PopupWindow())
        window->SetHideOnDeActivate(true);
    FPopupItem = -1;
}

// Passes the loss of activation up one level. If the parent is itself a sub-window, its
// OnDeActivateHide is this same method on the next panel up, so the whole chain closes.
void TATBPopupPanel::SubWindowDeactivated(TObject*)
{
    TATBPopupWindow* window = PopupWindow();
    // Hiding runs the window's OnHide, which may free it (and this panel with it).
    if (window && window->Survives([window] { window->Hide(); }) && window->OnDeActivateHide())
        window->OnDeActivateHide()(window);
}

void TATBPopupPanel::OpenSubWindow()
{
    // The caller must have checked that there are items and that FHotItem is a valid row;
    // MouseMove does both.
    TATBMenuItem* row = FItems->Items(FHotItem);
    TATBPopupWindow* window = PopupWindow();
    // The sub-window is made on first use and then reused. This panel owns it, and its toolbar and
    // handlers are set only here.
    if (!FItemPopup) {
        FItemPopup = new TATBPopupWindow(this);
        FItemPopup->SetBorderIcons({});
        FItemPopup->SetBorderStyle(bsNone);
        FItemPopup->SetFormStyle(fsStayOnTop);
        FItemPopup->SetBounds(0, 0, 10, 10);
        FItemPopup->SetRurToolBar(window ? window->RurToolBar() : nullptr);
        FItemPopup->SetOnHide(MakeHandler<&TATBPopupPanel::SubWindowHidden>(this));
        FItemPopup->SetOnDeActivateHide(MakeHandler<&TATBPopupPanel::SubWindowDeactivated>(this));
    }
    // The icon bar and the styler go in before SetItems, because arranging the rows adds the icon
    // column's width, which depends on both. SetWindowSize in turn needs the arranged panel.
    FItemPopup->PopupPanel()->SetShowIconBar(true);
    FItemPopup->PopupPanel()->SetRurMenuStyler(FRurMenuStyler);
    FItemPopup->PopupPanel()->SetItems(row);
    FPopupItem = FHotItem;
    FItemPopup->SetWindowSize();
    // Must come before the sub-window is shown: otherwise the parent could hide as soon as the
    // activation passes to it.
    if (window)
        window->SetHideOnDeActivate(false);

    // Beside the row, kept inside the work area: moved up at the bottom, to the left at the right.
    const TRect bounds = row->BoundRect();
    const TPoint at = PlaceInWorkArea(ClientToScreen(TPoint{bounds.Right + 2, bounds.Top}),
                                      ClientToScreen(TPoint{bounds.Left, 0}).X, FItemPopup->Width(),
                                      FItemPopup->Height());
    FItemPopup->SetBounds(at.X, at.Y, FItemPopup->Width(), FItemPopup->Height());
    // Shown above the other windows without taking the activation from the parent.
    SetWindowPos(FItemPopup->Handle(), HWND_TOPMOST, at.X, at.Y, FItemPopup->Width(), FItemPopup->Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // CloseSubWindow and the mouse-leave handling ask Visible(), so the component's own state has
    // to follow the window's.
    FItemPopup->SetVisible(true);
}

void TATBPopupPanel::MouseMove(TShiftState shift, int x, int y)
{
    TATBCustomPopupPanel::MouseMove(shift, x, y);
    if (shift.Contains(ssLeft) || !FItems)
        return;
    SetHotItem(IndexOfItemAt(x, y));
    // Equal when the row's sub-window is already open, or when there is neither a hot nor an open
    // row. Going from open row 0 to a plain row 1, SetHotItem closes the sub-window and sets
    // FPopupItem to -1; 1 differs from -1, the second close finds nothing to hide, and nothing
    // opens.
    if (FHotItem == FPopupItem)
        return;
    CloseSubWindow();
    if (FHotItem >= 0 && FItems->Items(FHotItem)->HasChildren())
        OpenSubWindow();
}

void TATBPopupPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TATBCustomPopupPanel::MouseUp(button, shift, x, y);
    const int index = IndexOfItemAt(x, y);
    // A valid index also proves that FItems is set, since IndexOfItemAt gives -1 without items.
    if (index >= 0 && FItems->Items(index)->AutoCheck())
        ToggleCheck(index);
}

void TATBPopupPanel::WndProc(TMessage& message)
{
    TATBCustomPopupPanel::WndProc(message);
    // The mouse also leaves when it moves over to the open sub-window; clearing the hot row then
    // would close the very window it is heading for.
    if (message.Msg == CM_MOUSELEAVE && !(FItemPopup && FItemPopup->Visible()))
        SetHotItem(-1);
}

TRurCustomToolBar* TATBPopupPanel::WindowToolBar() const { return PopupWindow() ? PopupWindow()->RurToolBar() : nullptr; }

void TATBPopupPanel::DrawObjectImage(TCanvas* canvas, TObject* object, const TRect& cell)
{
    const TObjectImage image = ImageOf(object, WindowToolBar());
    // The list entry wins over the control's own picture when both exist.
    if (image.Images && image.Index >= 0) {
        if (image.Images->Width() <= cell.Width() && image.Images->Height() <= cell.Height()) {
            TRect r = cell;
            CenterRect(r, image.Images->Width(), image.Images->Height());
            image.Images->Draw(canvas, r.Left, r.Top, image.Index, true);
        } else {
            // An image too large for the cell is first drawn at full size on a bitmap, because
            // only a graphic can go through DrawFitted, which then shrinks it.
            TBitmap bitmap;
            bitmap.SetPixelFormat(pf32bit);
            bitmap.SetSize(image.Images->Width(), image.Images->Height());
            image.Images->Draw(bitmap.Canvas(), 0, 0, image.Index, true);
            DrawFitted(canvas, &bitmap, cell);
        }
    } else if (image.Picture && !image.Picture->Empty()) {
        DrawFitted(canvas, image.Picture, cell);
    }
}

int TATBPopupPanel::IconBarWidth() const
{
    // A width above 0 implies a styler, and Paint relies on this when it draws check marks.
    return FRurMenuStyler && FShowIconBar ? Scaled(FRurMenuStyler->IconBar()->Size()) : 0;
}

void TATBPopupPanel::DrawCheckMark(TCanvas* canvas, const TRect& cell, bool hot)
{
    // Reads the styler without a test, so it may be called only while IconBarWidth is above 0.
    const TSelectedItem* selected = FRurMenuStyler->SelectedItem();
    const TIconBar* bar = FRurMenuStyler->IconBar();
    const TColor color = hot ? selected->CheckColor() : bar->CheckColor();
    const TColor colorTo = hot ? selected->CheckColorTo() : bar->CheckColorTo();
    const TColor border = hot ? selected->BorderColor() : bar->CheckBorder();
    if (colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, 16, cell, true);
    } else if (color != clNone) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(cell);
    }
    if (border != clNone) {
        // The clear brush makes Rectangle draw just the frame and leave the fill beneath it.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(border);
        canvas->Rectangle(cell);
    }
    DrawMenuGlyph(canvas, FRurMenuStyler->Glyphs()->Check(), cell);
}

void TATBPopupPanel::DrawMenuGlyph(TCanvas* canvas, TBitmap* glyph, TRect place)
{
    if (!glyph || glyph->Empty())
        return;
    // place is a copy, so centring it does not move the caller's rectangle.
    CenterRect(place, glyph->Width(), glyph->Height());
    // One-bit glyphs take the text colour.
    SetTextColor(canvas->Handle(), static_cast<COLORREF>(ColorToRGB(clBtnText)));
    canvas->Draw(place.Left, place.Top, glyph);
}

void TATBPopupPanel::Paint()
{
    TATBCustomPopupPanel::Paint();
    if (!FItems)
        return;
    TCanvas* canvas = Canvas();
    const TRect content = Rect(FMarginX, FMarginY, Width() - FMarginX, Height() - FMarginY);
    const int iconBar = IconBarWidth();
    if (FRurMenuStyler) {
        // Comes before the rows, which take their check and sub-menu glyphs from this same object.
        FRurMenuStyler->Glyphs()->UpdateResources(DPIScale);
        const TIconBar* bar = FRurMenuStyler->IconBar();
        if (iconBar > 0) {
            // With both columns shown one fill spans them, so the gradient runs across the two
            // without a seam. The branch below paints the image column alone, in the same colours.
            FillColumn(canvas, Rect(content.Left, content.Top, content.Left + iconBar + (FShowImageBar ? FImageBarSize : 0),
                                    content.Bottom),
                       bar->Color(), bar->ColorTo());
        } else if (FShowImageBar) {
            FImageBarColor = bar->Color();
            FImageBarColorTo = bar->ColorTo();
            FillColumn(canvas, Rect(content.Left, content.Top, content.Left + FImageBarSize, content.Bottom),
                       FImageBarColor, FImageBarColorTo);
        }
    }
    canvas->Font()->Assign(Font());
    for (int i = 0; i < FItems->Count(); ++i) {
        TATBMenuItem* item = FItems->Items(i);
        const TRect r = item->BoundRect();
        // Without a styler there are no highlight colours, so the hot row looks like the others.
        const bool hot = i == FHotItem && FRurMenuStyler;
        if (hot) {
            const TSelectedItem* selected = FRurMenuStyler->SelectedItem();
            if (selected->Color() != clNone && selected->ColorTo() != clNone)
                DrawGradient(canvas, selected->Color(), selected->ColorTo(), 40, r,
                             selected->GradientDirection() == RurMenus::gdHorizontal);
            else if (selected->Color() != clNone) {
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(selected->Color());
                canvas->FillRect(r);
            }
            if (selected->BorderColor() != clNone) {
                canvas->Brush()->SetStyle(bsClear);
                canvas->Pen()->SetColor(selected->BorderColor());
                canvas->Rectangle(r);
            }
        }
        // The caption's left edge moves right past each column. At scale 1, with a row starting at
        // 2, an icon bar of 24 and an image column of 20, it goes to 26 and then 46, and the text
        // starts at 50.
        TRect text = r;
        if (iconBar > 0) {
            const TRect cell = Rect(r.Left, r.Top, r.Left + iconBar, r.Bottom);
            text.Left = cell.Right;
            if (item->AutoCheck()) {
                if (item->Checked() && item->Enabled())
                    DrawCheckMark(canvas, Rect(cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 1), hot);
            } else if (!FShowImageBar) {
                DrawObjectImage(canvas, item->Objects(), cell);
            }
        }
        if (FShowImageBar) {
            DrawObjectImage(canvas, item->Objects(), Rect(text.Left, r.Top, text.Left + FImageBarSize, r.Bottom));
            text.Left += FImageBarSize;
        }
        // Keeps the caption from painting a background box over the highlight or the columns.
        canvas->Brush()->SetStyle(bsClear);
        RECT t = ToWinRect(Rect(text.Left + Scaled(4), text.Top, text.Right, text.Bottom));
        DrawShapedText(canvas->Handle(), item->Caption(), t, DT_SINGLELINE | DT_VCENTER);
        if (item->HasChildren() && FRurMenuStyler) {
            // For a row from 2 to 26 this is (28 - 5) / 2 = 11, so the arrow is centred in a small
            // box from 11 to 17 near the row's right edge.
            const int m = (r.Top + r.Bottom - 5) / 2;
            DrawMenuGlyph(canvas, FRurMenuStyler->Glyphs()->SubMenu(), Rect(r.Right - 8, m, r.Right - 5, m + 6));
        }
    }
}
