// The menu-bar item: its construction, published set and face.
#include "RurToolBar_MenuButton.h"

#include "RurMenus_Styler.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

// Publishes the menu-bar item's properties and paints its face. DrawButtonFace splits the client
// area into a main and a drop-down part, refreshes the button's own appearance from the toolbar's
// styler, and picks one look for the current state. Where the button follows its styler and the
// toolbar has a menu, the root item from MenuBarRootItem replaces the normal, hover and down
// looks. The face is painted first, then the open-menu frame, the arrow, and the glyph with its
// caption.
TAVIN_PUBLISHED(TRurToolBarMenuButton)
{
    TAVIN_PROPERTY(TButtonAppearance*, Appearance);
    TAVIN_PROPERTY(bool, CanRotate).Default(true);
    TAVIN_PROPERTY(TGlyphPosition, GlyphPosition).Default(gpLeft);
    TAVIN_PROPERTY(bool, DropDownButton).Default(false);
    TAVIN_PROPERTY(TPopupMenu*, DropDownMenu);
    TAVIN_PROPERTY(bool, DropDownSplit).Default(true);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TBitmap*, Glyph);
    TAVIN_PROPERTY(TBitmap*, GlyphHot);
    TAVIN_PROPERTY(TBitmap*, GlyphDown);
    TAVIN_PROPERTY(TBitmap*, GlyphDisabled);
    TAVIN_PROPERTY(TBitmap*, GlyphChecked);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(TPicture*, Picture);
    TAVIN_PROPERTY(bool, ParentStyler).Default(true);
    TAVIN_PROPERTY(TDockAlign, Position);
    TAVIN_PROPERTY(bool, Shaded).Default(true);
    TAVIN_PROPERTY(bool, ShowCaption).Default(false);
    TAVIN_PROPERTY(bool, ShowHint);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(String, Version).Stored(false);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseLeave);
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown);
}

// Keeps a new button in line with the default of true published for ParentStyler.
TRurToolBarMenuButton::TRurToolBarMenuButton(TComponent* owner) : TRurCustomToolBarButton(owner)
{
    SetParentStyler(true);
}

void TRurToolBarMenuButton::DrawButtonFace(TCanvas* canvas)
{
    // The drop-down part is FDropDownSectWidth pixels without scaling, at the right edge on a
    // horizontal toolbar and at the bottom otherwise, whether or not the button turns.
    const TRect c = ClientRect();
    // With a section width of 12, a horizontal 60 by 22 button has its drop-down part at x 48 to
    // 60, and the main part ends at 48. Without a drop-down button the main part keeps the whole
    // client area.
    const TRect drop = IsVertical() ? Rect(c.Left, c.Bottom - FDropDownSectWidth, c.Right, c.Bottom)
                                    : Rect(c.Right - FDropDownSectWidth, c.Top, c.Right, c.Bottom);
    TRect m = c;
    if (FDropDownButton) {
        if (IsVertical())
            m.Bottom = drop.Top;
        else
            m.Right = drop.Left;
    }
    // The copy comes before any look is built, so the colours read below are the styler's current
    // ones. On a toolbar, colours set directly on Appearance last until the next paint.
    if (FRurToolBar)
        FAppearance->Assign(FRurToolBar->CurrentToolBarStyler()->ButtonAppearance());

    const TButtonAppearance* own = FAppearance.get();
    const TButtonAppearance* states = CurrentAppearance();
    // In a menu bar the item looks like the menu styler's root item.
    const TRootItem* root = MenuBarRootItem();
    // The menu styler has its own direction type; whatever is not horizontal there becomes
    // vertical here.
    auto direction = [](RurMenus::TGradientDirection d) {
        return d == RurMenus::gdHorizontal ? gdHorizontal : gdVertical;
    };
    const bool followsStyler = FParentStyler && FRurToolBar;
    TFaceLook look;
    // The order of the tests decides: disabled beats a held mouse button, and an absExclusive
    // button under the pointer gets the down look, reaching the checked look once the pointer is
    // gone. The checked look takes nothing from the root item.
    if (FState == absDisabled || !Enabled()) {
        look = DisabledLook();
    } else if (FState == absDown || FState == absDropDown || (FPropHot && FState == absExclusive) || FMouseDownInControl) {
        look = DownLook(states);
        // The whole look is replaced, glyph included, so nothing of DownLook remains. The values
        // are positional and must follow the field order of TFaceLook.
        if (followsStyler && root)
            look = {root->SelectedColor(), root->SelectedColorTo(), root->SelectedTextColor(),
                    root->SelectedBorderColor(), root->HoverColor(), root->HoverColorTo(),
                    direction(root->SelectedGradientDirection()), FGlyphDown.get()};
    } else if (FState == absExclusive) {
        look = CheckedLook(own);
    } else if (FPropHot) {
        look = HotLook(states);
        if (followsStyler && root)
            look = {root->HoverColor(), root->HoverColorTo(), root->HoverTextColor(), root->HoverBorderColor(),
                    root->HoverColor(), root->HoverColorTo(), direction(root->HoverGradientDirection()),
                    FGlyphHot.get()};
    } else if (followsStyler && root) {
        // A transparent button takes just the text colour from the root item; otherwise the root's
        // fill is used too, while the border still comes from the button's own appearance.
        look = NormalLook(root->Font()->Color());
        if (!FTransparent)
            look = {root->Color(), root->ColorTo(), root->Font()->Color(), own->BorderColor(), root->Color(),
                    root->ColorTo(), direction(root->GradientDirection()), FGlyph.get()};
    } else {
        look = NormalLook(own->CaptionTextColor());
    }
    // A state without a picture of its own falls back to the normal glyph.
    if (look.Glyph->Empty())
        look.Glyph = FGlyph.get();

    PaintFace(canvas, look, c, m);
    const bool white = WhiteOnGlass();
    if (white)
        look.Caption = clWhite;
    if (FMenuSel && FDropDownSplit)
        DrawOpenMenuFrame(canvas, m, drop);
    if (FDropDownButton)
        DrawArrow(canvas, drop, white ? clWhite : clBlack);
    DrawGlyphAndCaption(canvas, m, look.Glyph, look.Caption);
}

// Null when there is no toolbar, no main menu or no menu styler; the caller then keeps the toolbar
// button colours.
const TRootItem* TRurToolBarMenuButton::MenuBarRootItem() const
{
    if (!FRurToolBar || !FRurToolBar->Menu())
        return nullptr;
    const TCustomRurMenuStyler* menuStyler = FRurToolBar->CurrentToolBarStyler()->CurrentRurMenuStyler();
    return menuStyler ? menuStyler->RootItem() : nullptr;
}

void TRurToolBarMenuButton::DrawOpenMenuFrame(TCanvas* canvas, const TRect& main, const TRect& drop)
{
    // A button that does not follow its parent's styler gets the fixed colour below, as does one
    // without a menu styler.
    const TCustomRurToolBarStyler* styler = FParentStyler ? OwnerStyler() : nullptr;
    const TCustomRurMenuStyler* menuStyler = styler ? styler->CurrentRurMenuStyler() : nullptr;
    canvas->Pen()->SetColor(menuStyler ? menuStyler->MenuBorderColor() : TColor(0x800000));
    // Three sides are drawn from the bottom left: up, across and down. With the main part at x 0
    // to 48 and the drop-down part at 48 to 60, height 22, the path is 0,22 to 0,0 to 59,0 to
    // 59,22. On a vertical toolbar the top is main.Top, because drop.Top lies in the middle of the
    // button.
    canvas->MoveTo(main.Left, drop.Bottom);
    canvas->LineTo(main.Left, IsVertical() ? main.Top : drop.Top);
    canvas->LineTo(drop.Right - 1, IsVertical() ? main.Top : drop.Top);
    canvas->LineTo(drop.Right - 1, drop.Bottom);
}

void TRurToolBarMenuButton::DrawArrow(TCanvas* canvas, const TRect& drop, TColor color)
{
    if (OnGlass()) {
        // The same start points as in the line branches below; a change to one must be made in
        // both.
        const TPoint p = IsVertical() ? TPoint{drop.Left + (drop.Width() - 3) / 2 + 1, drop.Top + (drop.Height() - 5) / 2}
                                      : TPoint{drop.Left + (drop.Width() - 5) / 2, drop.Top + (drop.Height() - 3) / 2 + 1};
        DrawArrowGDIP(nullptr, canvas, color, p);
        return;
    }
    canvas->Pen()->SetColor(color);
    if (!IsVertical()) {
        // Rows of 5, 3 and 1 pixels form a triangle pointing down. A 12 by 22 part at 48,0 gives x
        // = 51 and y = 10: pixels 51 to 55, then 52 to 54, then 53.
        const int x = drop.Left + (drop.Width() - 5) / 2, y = drop.Top + (drop.Height() - 3) / 2 + 1;
        canvas->MoveTo(x, y);
        canvas->LineTo(x + 5, y);
        canvas->MoveTo(x + 1, y + 1);
        canvas->LineTo(x + 4, y + 1);
        canvas->SetPixels(x + 2, y + 2, color);
    } else {
        // The same triangle turned to point left: columns of 5, 3 and 1 pixels at x, x - 1 and x -
        // 2.
        const int x = drop.Left + (drop.Width() - 3) / 2 + 1, y = drop.Top + (drop.Height() - 5) / 2;
        canvas->MoveTo(x, y);
        canvas->LineTo(x, y + 5);
        canvas->MoveTo(x - 1, y + 1);
        canvas->LineTo(x - 1, y + 4);
        canvas->SetPixels(x - 2, y + 2, color);
    }
}
