// Caption buttons and tabs: the collection items, their non-client objects (layout width,
// painting, mouse) and the caption painter's part that lays them out.
#include <algorithm>
#include <utility>

#include "DesignFont.h"
#include "EndOnRaise.h"
#include "Math.h"
#include "scStyledForm.h"

// Implements the buttons and tabs that a styled form shows in its caption. The collection items
// hold the settings, and each item owns a non-client object that measures, paints and takes the
// mouse for it. Setters signal when a value really changed, and the collections' Update passes a
// change on to the styled form's UpDateFormNC. PaintCaptionObjects gathers the items, has
// scLayoutCaption place them, stores the results in ObjectRect and draws; the drop-down and mouse
// code then works from those rectangles. Event handlers may destroy the item that called them, so
// calls with work still to follow are wrapped in a survival check.
TAVIN_PUBLISHED(TscNCButtonItem)
{
    TAVIN_PROPERTY(bool, AllowAllUp);
    // An index of -1 stands for no image: the width calculation reserves no room for it, and Draw
    // falls back to ImageIndex when the hot or pressed index is -1.
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(int, HotImageIndex).Default(-1);
    TAVIN_PROPERTY(int, PressedImageIndex).Default(-1);
    TAVIN_PROPERTY(bool, Down);
    TAVIN_PROPERTY(bool, Enabled);
    TAVIN_PROPERTY(int, GroupIndex);
    TAVIN_PROPERTY(bool, Visible);
    TAVIN_PROPERTY(TPopupMenu*, PopupMenu);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, SplitButton);
    TAVIN_PROPERTY(TscNCButtonStyle, Style);
    TAVIN_PROPERTY(int, Width);
    TAVIN_PROPERTY(int, Height);
    TAVIN_PROPERTY(int, MarginLeft);
    TAVIN_PROPERTY(int, MarginRight);
    TAVIN_PROPERTY(int, MarginTop);
    TAVIN_PROPERTY(int, MarginBottom);
    TAVIN_PROPERTY(TscNCButtonPosition, Position);
    TAVIN_PROPERTY(int, Spacing);
    TAVIN_PROPERTY(int, Margin);
    TAVIN_PROPERTY(int, ContentMargin);
    TAVIN_PROPERTY(bool, CustomDropDown);
    TAVIN_PROPERTY(String, Hint);
    TAVIN_PROPERTY(TscPaintNCButtonEvent, OnPaint);
    TAVIN_PROPERTY(TscPaintParamsNCButtonEvent, OnGetPaintParams);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TscNCMouseXYEvent, OnMouseUp);
    TAVIN_PROPERTY(TscNCMouseXYEvent, OnMouseDown);
    TAVIN_PROPERTY(TscNCMouseXYEvent, OnMouseMove);
    TAVIN_PROPERTY(TscNCMouseEvent, OnMouseEnter);
    TAVIN_PROPERTY(TscNCMouseEvent, OnMouseLeave);
    TAVIN_PROPERTY(TscNCButtonCloseUpEvent, OnCloseUp);
    TAVIN_PROPERTY(TscNCButtonDropDownEvent, OnDropDown);
}

TAVIN_PUBLISHED(TscNCTabItem)
{
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, Enabled);
    TAVIN_PROPERTY(bool, Visible);
    TAVIN_PROPERTY(int, Width);
    TAVIN_PROPERTY(int, Height);
    TAVIN_PROPERTY(int, MarginTop);
    TAVIN_PROPERTY(int, ContentMargin);
    TAVIN_PROPERTY(int, Spacing);
    TAVIN_PROPERTY(String, Hint);
    TAVIN_PROPERTY(TscPaintNCTabEvent, OnPaint);
    TAVIN_PROPERTY(TscPaintParamsNCTabEvent, OnGetPaintParams);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TscNCMouseXYEvent, OnMouseUp);
    TAVIN_PROPERTY(TscNCMouseXYEvent, OnMouseDown);
    TAVIN_PROPERTY(TscNCMouseXYEvent, OnMouseMove);
    TAVIN_PROPERTY(TscNCMouseEvent, OnMouseEnter);
    TAVIN_PROPERTY(TscNCMouseEvent, OnMouseLeave);
}

namespace {

// Returns true when the value differed and was stored, which is the setters' cue to signal, so
// setting the same value again costs no repaint. Setters with a lower limit test it before this
// call in the same condition, so a rejected value is neither stored nor signalled.
template <class T>
bool StoreChanged(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Collections.

TscNCButtonItems::TscNCButtonItems(TscStyledForm* styledForm)
    : TCollection(TscNCButtonItem::StaticClass()), FStyledForm(styledForm)
{
}

TPersistent* TscNCButtonItems::GetOwner() const { return FStyledForm; }

void TscNCButtonItems::Update(TCollectionItem*)
{
    // While the form is being loaded or designed, item changes do not reach UpDateFormNC, so
    // reading many properties from a stream does not cause a refresh for each.
    const TComponentState state = FStyledForm->ComponentState();
    if (!state.Contains(csDesigning) && !state.Contains(csLoading))
        FStyledForm->UpDateFormNC();
}

TscNCTabItems::TscNCTabItems(TscStyledForm* styledForm)
    : TCollection(TscNCTabItem::StaticClass()), FStyledForm(styledForm)
{
}

TPersistent* TscNCTabItems::GetOwner() const { return FStyledForm; }

void TscNCTabItems::Update(TCollectionItem*)
{
    const TComponentState state = FStyledForm->ComponentState();
    if (!state.Contains(csDesigning) && !state.Contains(csLoading))
        FStyledForm->UpDateFormNC();
}

// ---------------------------------------------------------------------------------------------
// Items.

// Joining the collection repaints the caption, which walks the items: the item joins once it is
// complete.
TscNCButtonItem::TscNCButtonItem(TCollection* collection)
    : TCollectionItem(nullptr), FNCObject(std::make_unique<TscNCButtonObject>(this))
{
    SetCollection(collection);
}

TscNCButtonItem::~TscNCButtonItem()
{
    // The styled form is found through the collection, which still answers here because the base
    // class destructor runs after this body. An item outside such a collection has nobody to tell
    // and leaves at once.
    TscStyledForm* styled = StyledForm();
    if (!styled)
        return;
    // FNCObject is destroyed after this body ends, so the pointer handed over is still valid
    // during the call. The styled form must let go of it now, before it dangles.
    styled->NCObjectGone(FNCObject.get());
    TPopupMenu* menu = FPopupMenu;
    // The field is cleared before the styled form is told, the same order as in SetPopupMenu, so
    // code reached from that call already sees the new value.
    FPopupMenu = nullptr;
    styled->ReferenceReplaced(menu, nullptr);
}

TscStyledForm* TscNCButtonItem::StyledForm() const
{
    // The cast gives null both for an item without a collection and for one in a collection of
    // another class, so callers have to be ready for null.
    auto* items = dynamic_cast<TscNCButtonItems*>(Collection());
    return items ? items->StyledForm() : nullptr;
}

void TscNCButtonItem::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TscNCButtonItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // Fields are written directly, so their changes share the one Signal at the end. The menu
    // alone goes through its setter, because the styled form must hear which reference was
    // replaced.
    FImageIndex = other->FImageIndex;
    FHotImageIndex = other->FHotImageIndex;
    FPressedImageIndex = other->FPressedImageIndex;
    FEnabled = other->FEnabled;
    SetPopupMenu(other->FPopupMenu);
    FVisible = other->FVisible;
    FSplitButton = other->FSplitButton;
    FCaption = other->FCaption;
    FStyle = other->FStyle;
    FHeight = other->FHeight;
    FWidth = other->FWidth;
    FMarginLeft = other->FMarginLeft;
    FMarginRight = other->FMarginRight;
    FMarginTop = other->FMarginTop;
    FMarginBottom = other->FMarginBottom;
    FPosition = other->FPosition;
    FSpacing = other->FSpacing;
    FMargin = other->FMargin;
    FHint = other->FHint;
    FCustomDropDown = other->FCustomDropDown;
    Signal();
}

void TscNCButtonItem::SetImageIndex(int value)
{
    if (StoreChanged(FImageIndex, value))
        Signal();
}

void TscNCButtonItem::SetDown(bool value)
{
    if (!StoreChanged(FDown, value))
        return;
    if (Collection())
        for (int i = 0; i < Collection()->Count(); ++i) {
            // The other members of the group are changed through the field, not through SetDown,
            // which would start this loop again for each of them. With three buttons in group 1,
            // pressing the second raises the first and third under the single Signal below. The
            // static_cast relies on the collection holding button items and nothing else.
            auto* other = static_cast<TscNCButtonItem*>(Collection()->Items(i));
            if (other != this && other->FGroupIndex == FGroupIndex)
                other->FDown = false;
        }
    Signal();
}

void TscNCButtonItem::SetEnabled(bool value)
{
    if (StoreChanged(FEnabled, value))
        Signal();
}

void TscNCButtonItem::SetVisible(bool value)
{
    if (StoreChanged(FVisible, value))
        Signal();
}

void TscNCButtonItem::SetPopupMenu(TPopupMenu* value)
{
    if (FPopupMenu == value)
        return;
    // The old menu is kept so that the styled form gets both ends of the change; either may be
    // null, when a menu is first set or is taken away.
    TPopupMenu* old = FPopupMenu;
    FPopupMenu = value;
    if (TscStyledForm* styled = StyledForm())
        styled->ReferenceReplaced(old, value);
    Signal();
}

void TscNCButtonItem::SetCaption(const String& value)
{
    if (StoreChanged(FCaption, value))
        Signal();
}

void TscNCButtonItem::SetSplitButton(bool value)
{
    if (StoreChanged(FSplitButton, value))
        Signal();
}

void TscNCButtonItem::SetStyle(TscNCButtonStyle value)
{
    if (StoreChanged(FStyle, value))
        Signal();
}

void TscNCButtonItem::SetWidth(int value)
{
    // A negative width is ignored without an error and the old one stays; 0 is accepted.
    if (value >= 0 && StoreChanged(FWidth, value))
        Signal();
}

void TscNCButtonItem::SetHeight(int value)
{
    if (value >= 0 && StoreChanged(FHeight, value))
        Signal();
}

void TscNCButtonItem::SetMarginLeft(int value)
{
    if (StoreChanged(FMarginLeft, value))
        Signal();
}

void TscNCButtonItem::SetMarginRight(int value)
{
    if (StoreChanged(FMarginRight, value))
        Signal();
}

void TscNCButtonItem::SetMarginTop(int value)
{
    if (StoreChanged(FMarginTop, value))
        Signal();
}

void TscNCButtonItem::SetMarginBottom(int value)
{
    if (StoreChanged(FMarginBottom, value))
        Signal();
}

void TscNCButtonItem::SetPosition(TscNCButtonPosition value)
{
    if (StoreChanged(FPosition, value))
        Signal();
}

void TscNCButtonItem::SetSpacing(int value)
{
    if (value >= 0 && StoreChanged(FSpacing, value))
        Signal();
}

void TscNCButtonItem::SetMargin(int value)
{
    // The lowest accepted value is -1, not 0. It is also the margin that a tab passes to
    // DrawCaptionImageAndText, so it must stay distinct from a real margin of 0.
    if (value >= -1 && StoreChanged(FMargin, value))
        Signal();
}

void TscNCButtonItem::SetContentMargin(int value)
{
    if (value >= 0 && StoreChanged(FContentMargin, value))
        Signal();
}

TscNCTabItem::TscNCTabItem(TCollection* collection)
    : TCollectionItem(nullptr), FNCObject(std::make_unique<TscNCTabObject>(this))
{
    // As with the buttons, the base class gets nullptr and the tab joins here, once FNCObject
    // exists, because painting asks the items in the collection for that object.
    SetCollection(collection);
}

TscNCTabItem::~TscNCTabItem()
{
    // The tab's object is still alive here, so the styled form can drop its pointer before the
    // member is destroyed.
    if (TscStyledForm* styled = StyledForm())
        styled->NCObjectGone(FNCObject.get());
}

TscStyledForm* TscNCTabItem::StyledForm() const
{
    auto* items = dynamic_cast<TscNCTabItems*>(Collection());
    return items ? items->StyledForm() : nullptr;
}

void TscNCTabItem::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TscNCTabItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // Direct writes again, so copying a whole tab signals once and not once per property.
    FImageIndex = other->FImageIndex;
    FCaption = other->FCaption;
    FVisible = other->FVisible;
    FEnabled = other->FEnabled;
    FHeight = other->FHeight;
    FWidth = other->FWidth;
    FMarginTop = other->FMarginTop;
    FSpacing = other->FSpacing;
    FHint = other->FHint;
    Signal();
}

void TscNCTabItem::SetImageIndex(int value)
{
    if (StoreChanged(FImageIndex, value))
        Signal();
}

void TscNCTabItem::SetCaption(const String& value)
{
    if (StoreChanged(FCaption, value))
        Signal();
}

void TscNCTabItem::SetEnabled(bool value)
{
    if (StoreChanged(FEnabled, value))
        Signal();
}

void TscNCTabItem::SetVisible(bool value)
{
    if (StoreChanged(FVisible, value))
        Signal();
}

void TscNCTabItem::SetWidth(int value)
{
    if (StoreChanged(FWidth, value))
        Signal();
}

void TscNCTabItem::SetHeight(int value)
{
    if (StoreChanged(FHeight, value))
        Signal();
}

void TscNCTabItem::SetMarginTop(int value)
{
    if (StoreChanged(FMarginTop, value))
        Signal();
}

void TscNCTabItem::SetContentMargin(int value)
{
    if (StoreChanged(FContentMargin, value))
        Signal();
}

void TscNCTabItem::SetSpacing(int value)
{
    if (value >= 0 && StoreChanged(FSpacing, value))
        Signal();
}

// ---------------------------------------------------------------------------------------------
// Objects.

void TscNCObject::Invalidate()
{
    // The object does not repaint itself: it signals through its item, so a change in mouse state
    // takes the same route as a changed property. A parent of any other class is ignored.
    if (auto* button = dynamic_cast<TscNCButtonItem*>(Parent))
        button->Signal();
    else if (auto* tab = dynamic_cast<TscNCTabItem*>(Parent))
        tab->Signal();
}

namespace {

// Rounds after scaling, so at a scale of 1.25 a size of 17 gives 21.25 and becomes 21, and 13
// gives 16.25 and becomes 16.
int ScaleBy(double scale, int value) { return static_cast<int>(Round(scale * value)); }

TscsCtrlState StateOf(bool pressed, bool hot, bool enabled)
{
    // The order of the tests sets the precedence: pressed wins over hot, and the enabled flag
    // counts only when neither is set.
    if (pressed)
        return scsPressed;
    if (hot)
        return scsHot;
    return enabled ? scsNormal : scsDisabled;
}

} // namespace

TscNCButtonObject::TscNCButtonObject(TscNCButtonItem* item) : TscNCObject(item), ButtonItem(item) {}

TscStyledForm* TscNCButtonObject::GetStyledForm() const { return ButtonItem->StyledForm(); }

// Either source is enough. A split button with neither a menu nor a custom drop-down is measured
// and painted without an arrow.
bool TscNCButtonObject::HasDropDown() const { return ButtonItem->PopupMenu() || ButtonItem->CustomDropDown(); }

int TscNCButtonObject::ArrowWidth() const
{
    // The result has two uses that must agree: it widens the button when measuring, and MouseDown
    // takes it as the width of a split button's arrow part. Without a styled form the scale is 1.
    TscStyledForm* styled = GetStyledForm();
    const double scale = styled ? styled->BorderScaleFactor() : 1.0;
    return ScaleBy(scale, ButtonItem->SplitButton() ? 17 : 13);
}

// The caption is measured with the canvas's current font, so the caller must select the button
// font first. At scale 1, an image 16 wide, a text of 40, a spacing of 4 and the fixed 6 make 66;
// a content margin of 2 adds 4 and a plain menu arrow 13, giving 83. A proposed width of 60 is
// raised to 83, while 100 stays 100.
int TscNCButtonObject::GetContentWidth(int proposed, TCanvas* canvas)
{
    TscStyledForm* styled = GetStyledForm();
    const double scale = styled ? styled->BorderScaleFactor() : 1.0;
    TCustomImageList* images = styled ? styled->ButtonImages() : nullptr;
    // A width of 0 also marks the absence of an image for the branches below, which then leave out
    // the spacing between image and text.
    int w = images && ButtonItem->ImageIndex() != -1 ? images->Width() : 0;
    if (!ButtonItem->Caption().empty())
        w = w ? w + canvas->TextWidth(ButtonItem->Caption()) + ButtonItem->Spacing() + 6
              : canvas->TextWidth(ButtonItem->Caption()) + 6;
    else if (w && HasDropDown())
        w += 6;
    if (ButtonItem->ContentMargin() > 0)
        w += ScaleBy(scale, ButtonItem->ContentMargin() * 2);
    if (HasDropDown())
        w += ArrowWidth();
    return std::max(proposed, w);
}

void TscNCButtonObject::Draw(TCanvas* canvas)
{
    TscStyledForm* styled = GetStyledForm();
    // ObjectRect comes from the last layout; with an empty one nothing is painted and no paint
    // handler is called.
    if (!styled || ObjectRect.IsEmpty())
        return;
    TscNCButtonItem* item = ButtonItem;
    const int index = item->Index();
    HDC dc = canvas->Handle();
    // A paint handler replaces the whole drawing. The device context is saved around it so that
    // its changes do not leak into the rest of the caption, and Refresh makes the canvas select
    // its own objects again after the restore.
    if (item->OnPaint()) {
        const int saved = SaveDC(dc);
        item->OnPaint()(index, canvas, ObjectRect, FMouseIn, FDown, FDroppedDown);
        RestoreDC(dc, saved);
        canvas->Refresh();
        return;
    }
    TCustomForm* form = styled->Form();
    const double scale = styled->BorderScaleFactor();
    // An open drop-down and a button that is down both look pressed, even after the mouse button
    // has been released.
    const bool pressed = FDown || FDroppedDown || item->Down();
    const TscsCtrlState state = StateOf(pressed, FMouseIn, item->Enabled());
    // The special images are optional. With ImageIndex 3, HotImageIndex 5 and PressedImageIndex
    // -1, a pressed button under the mouse shows 3, not 5, because the hot image is considered
    // only when the button is not pressed.
    int image = item->ImageIndex();
    if (pressed && item->PressedImageIndex() != -1)
        image = item->PressedImageIndex();
    else if (!pressed && FMouseIn && item->HotImageIndex() != -1)
        image = item->HotImageIndex();

    const bool split = item->SplitButton() && HasDropDown();
    const int splitWidth = ScaleBy(scale, 17);
    TColor textColor = GetStyleSystemColor(clBtnText, form), arrowColor = textColor;
    // The two transparent button styles get a frame only while hot or pressed. The remaining
    // styles without a frame take the caption's text colour below, since their text lies directly
    // on the caption.
    const bool framed = item->Style() == scncPushButton || item->Style() == scncToolButton ||
                        ((item->Style() == scncPushButtonTransparent || item->Style() == scncToolButtonTransparent) &&
                         (state == scsHot || state == scsPressed));
    const bool push = item->Style() == scncPushButton || item->Style() == scncPushButtonTransparent;
    if (framed) {
        if (push) {
            if (split)
                DrawSplitPushButton(canvas, ObjectRect, state, form, splitWidth, FDroppedDown);
            else
                DrawPushButton(canvas, ObjectRect, state, form, scale, false);
            textColor = arrowColor = GetButtonTextColor(state, form);
        } else {
            if (split)
                DrawSplitToolButton(canvas, ObjectRect, state, form, splitWidth, FDroppedDown);
            else
                DrawToolButton(canvas, ObjectRect, state, form);
            textColor = arrowColor = GetToolButtonTextColor(state, form);
        }
        // An opaque push button keeps its pressed colours while a custom drop-down (not a menu) is open.
        if (FDroppedDown && split && (item->PopupMenu() || item->Style() != scncPushButton)) {
            // While the drop-down of a split button is open, its arrow part is what is held down,
            // so the text takes the hot colour and the arrow the pressed one.
            textColor = push ? GetButtonTextColor(scsHot, form) : GetToolButtonTextColor(scsHot, form);
            arrowColor = push ? GetButtonTextColor(scsPressed, form) : GetToolButtonTextColor(scsPressed, form);
        }
    } else {
        textColor = GetCaptionTextColor(state, form);
        if (item->Style() != scncPushButtonTransparent)
            arrowColor = textColor;
    }

    TRect content = ObjectRect;
    // The arrow's room is taken off the right before image and text are placed, so that they are
    // positioned in what is left.
    if (HasDropDown())
        content.Right -= ArrowWidth();
    // The text colour, background mode and whatever the parameter handler changes on the device
    // context are undone by the RestoreDC that follows the text.
    const int saved = SaveDC(dc);
    canvas->Font()->SetColor(textColor);
    if (item->Style() == scncLink && FMouseIn) {
        TFontStyles style = canvas->Font()->Style();
        style.Include(fsUnderline);
        canvas->Font()->SetStyle(style);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, COLORREF(ColorToRGB(textColor)));
    bool handled = false;
    // The handler may adjust the canvas and leave the drawing to the default, or draw the content
    // itself and set handled. In the second case only the image and text are skipped; the frame is
    // already there and the arrow still follows.
    item->OnGetPaintParams()(index, canvas, ObjectRect, FMouseIn, FDown, FDroppedDown, handled);
    if (!handled)
        DrawCaptionImageAndText(canvas, content, item->Margin(), true, form->UseRightToLeftReading(),
                                item->Enabled(), styled->ButtonImages(), image, item->Caption(), item->Spacing());
    RestoreDC(dc, saved);
    canvas->Refresh();
    if (!HasDropDown())
        return;
    const TRect arrow = Rect(ObjectRect.Right - ScaleBy(scale, 17), ObjectRect.Top, ObjectRect.Right, ObjectRect.Bottom);
    if (ThinDropDownArrows)
        DrawDownChevronDC(canvas, arrow, arrowColor, scale);
    else
        DrawDownTriangleDC(canvas, arrow, arrowColor, scale);
    // These two styles have no split frame to show where the arrow part begins, so a line marks
    // it. It is 2 wide and stops 2 short of each end: for an arrow from 0 to 24 it runs from 2 to
    // 22.
    if (split && (item->Style() == scncTransparent || item->Style() == scncLink))
        DrawVertSeparator(canvas, Rect(arrow.Left, arrow.Top + 2, arrow.Left + 2, arrow.Bottom - 2), false, form);
}

namespace {

// A caption button's menu open on its styled form: the styled form hears of the menu's end,
// however it ends, unless the menu's item freed it.
class TscMenuTrackingScope {
public:
    // The styled form must not be null, since its life mark is read at once. The watch is set up
    // before tracking begins, so it covers the whole time the menu is open.
    explicit TscMenuTrackingScope(TscStyledForm* styled) : FStyled(styled), FWatch(styled->LifeMark())
    {
        styled->BeginMenuTracking();
    }
    ~TscMenuTrackingScope()
    {
        if (!FWatch.Gone())
            FStyled->EndMenuTracking();
    }
    // A copy would end the same tracking a second time.
    TscMenuTrackingScope(const TscMenuTrackingScope&) = delete;
    TscMenuTrackingScope& operator=(const TscMenuTrackingScope&) = delete;

private:
    TscStyledForm* FStyled;
    // Tells the destructor whether FStyled still points to a living object; the pointer alone
    // cannot show that.
    TLifeWatch FWatch;
};

} // namespace

// ObjectRect counts from the window's top left corner, not from the client area, so adding the
// window's position gives screen coordinates. With the window at (100, 50) and a button whose left
// is 30 and bottom 28, the point is (130, 78). The button needs a styled form here.
TPoint TscNCButtonObject::DropDownPoint() const
{
    TscStyledForm* styled = GetStyledForm();
    TCustomForm* form = styled->Form();
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    return {window.left + ObjectRect.Left, window.top + ObjectRect.Bottom};
}

template <class F>
bool TscNCButtonObject::DropDownSurvives(F&& callOut)
{
    // A false result means that the call destroyed this object, and the caller must then return
    // without touching a member. The watch is a local variable, so it can still be asked after the
    // object has gone.
    TLifeWatch watch(FLifeMark);
    // A handler that raised opened nothing that will close: the button stands up again.
    CallEndingOnRaise(watch, callOut, [this] {
        FDown = FDroppedDown = false;
        Invalidate();
    });
    return !watch.Gone();
}

bool TscNCButtonObject::ShowCustomDropDown()
{
    const TPoint p = DropDownPoint();
    // Set before the handlers run, so the button is shown as open while they work. After a normal
    // return it stays set until DropDownClosed is called, because the custom drop-down may stay
    // open longer than its handler runs.
    FDroppedDown = true;
    Invalidate();
    // A button that is not split has one area for both actions, so its click fires with the press,
    // before the drop-down. The flag keeps ClickOnce from firing it again for the same press.
    FClickedOnPress = !ButtonItem->SplitButton();
    if (FClickedOnPress && !DropDownSurvives([this] { ButtonItem->OnClick()(this); }))
        return false;
    return DropDownSurvives([&] { ButtonItem->OnDropDown()(ButtonItem->Index(), p.X, p.Y); });
}

bool TscNCButtonObject::ShowPopupMenu()
{
    const TPoint p = DropDownPoint();
    FDroppedDown = true;
    Invalidate();
    FClickedOnPress = !ButtonItem->SplitButton();
    if (FClickedOnPress && !DropDownSurvives([this] { ButtonItem->OnClick()(this); }))
        return false;
    // Read only after the click handler has run, since that handler may have replaced the menu.
    TPopupMenu* menu = ButtonItem->PopupMenu();
    if (!menu)
        return true; // the click took the menu away
    // Below the button: from its right edge a menu that lies left of the point, from its middle
    // a centred one.
    int x = p.X;
    // For a point at x 130 and a button 40 wide, a centred menu is opened at 150 and one that
    // opens leftward at 170; any other stays at 130.
    if (menu->Alignment() == paCenter)
        x += ObjectRect.Width() / 2;
    else if (MenuOpensLeftward(menu))
        x += ObjectRect.Width();
    // The chosen item may free this button, its styled form or the whole form, or raise: the
    // tracking ends however the menu does.
    const TscMenuTrackingScope tracking(GetStyledForm());
    const bool alive = DropDownSurvives([&] { menu->Popup(x, p.Y); });
    // Popup returns when the menu is over, so the pressed look ends here. The flags are members
    // and may be written only if the button outlived the chosen command.
    if (alive)
        FDown = FDroppedDown = FMouseIn = false;
    return alive;
}

void TscNCButtonObject::ClickOnce()
{
    // The exchange reads and clears the flag in one step: a click already given on the press is
    // swallowed once, and the next one goes through.
    if (!std::exchange(FClickedOnPress, false))
        ButtonItem->OnClick()(this);
}

void TscNCButtonObject::MouseDown(int x, int y)
{
    FDown = true;
    FClickedOnPress = false;
    TscStyledForm* styled = GetStyledForm();
    // A press that arrives while a menu is still tracked is the one that closes it. Opening the
    // menu again would make it impossible to close by clicking its button, so the press is dropped
    // and remembered, for MouseUp to drop the release as well.
    FPressClosedMenu = styled && styled->MenuTracking();
    if (FPressClosedMenu) {
        FDown = FDroppedDown = false;
        FMouseIn = true;
        return;
    }
    // A split button opens its menu only from its arrow part.
    const bool inArrow = !ButtonItem->SplitButton() || x >= ObjectRect.Right - ArrowWidth();
    // A custom drop-down takes precedence over a menu when both are set. For a split button with
    // its right edge at 200 and an arrow width of 17, the arrow part starts at x 183. A false
    // result means the button is gone, hence the immediate return.
    if (ButtonItem->CustomDropDown() && inArrow) {
        if (!ShowCustomDropDown())
            return;
    } else if (ButtonItem->PopupMenu() && inArrow) {
        if (!ShowPopupMenu())
            return;
    }
    const int index = ButtonItem->Index();
    // A button without a group, or one that is already down, does not change its Down state on the
    // press; what remains to be done waits for MouseUp.
    if (ButtonItem->GroupIndex() <= 0 || ButtonItem->Down()) {
        // Notes for the release that this press may raise the button again, which needs a group, a
        // button already down and AllowAllUp.
        FAllowAllUpCheck = ButtonItem->GroupIndex() > 0 && ButtonItem->Down() && ButtonItem->AllowAllUp();
        if (!FDroppedDown)
            Invalidate();
        ButtonItem->OnMouseDown()(index, x, y);
        return;
    }
    // An up button in a group goes down with the press and raises its neighbours, and its click
    // follows at once without waiting for the release.
    ButtonItem->SetDown(true);
    if (Survives([&] { ButtonItem->OnMouseDown()(index, x, y); }))
        ClickOnce();
}

void TscNCButtonObject::MouseUp(int x, int y)
{
    FDown = false;
    TscStyledForm* styled = GetStyledForm();
    // The release of the press that closed a menu comes after the tracking ended.
    if (std::exchange(FPressClosedMenu, false) || (styled && styled->MenuTracking()))
        return;
    // For a button without a group the click belongs to the release and comes after OnMouseUp,
    // provided that handler left the button alive. ClickOnce skips it if the press has already
    // clicked.
    if (ButtonItem->GroupIndex() <= 0) {
        if (!FDroppedDown)
            Invalidate();
        if (Survives([&] { ButtonItem->OnMouseUp()(ButtonItem->Index(), x, y); }))
            ClickOnce();
    } else if (FAllowAllUpCheck) {
        FAllowAllUpCheck = false;
        // This is the item's lasting Down state, not the object's own FDown, which follows the
        // mouse button and was cleared above. Writing the field leaves the other group members
        // alone.
        ButtonItem->FDown = false;
        Invalidate();
        ClickOnce();
    }
}

void TscNCButtonObject::MouseMove(int x, int y)
{
    // Set on moves too, because closing a menu clears the flag and the pointer may still be over
    // the button, with no new entry to set it again.
    FMouseIn = true;
    ButtonItem->OnMouseMove()(ButtonItem->Index(), x, y);
}

void TscNCButtonObject::MouseEnter()
{
    FMouseIn = true;
    TscStyledForm* styled = GetStyledForm();
    if (styled && !ButtonItem->Hint().empty() && styled->HintComponent() && styled->ShowHints())
        styled->HintComponent()->ActivateHint(ButtonItem->Hint());
    // An open drop-down already gives the pressed state whatever the mouse does, so no repaint is
    // asked for.
    if (!FDroppedDown)
        Invalidate();
    // The handler is called last, so nothing here touches the object after a handler that may have
    // destroyed it.
    ButtonItem->OnMouseEnter()(ButtonItem->Index());
}

void TscNCButtonObject::MouseLeave()
{
    FMouseIn = false;
    TscStyledForm* styled = GetStyledForm();
    if (styled && !ButtonItem->Hint().empty() && styled->HintComponent() && styled->ShowHints())
        styled->HintComponent()->HideHint();
    // Leaving ends the held look, while an open drop-down keeps the button pressed through
    // FDroppedDown.
    FDown = false;
    if (!FDroppedDown)
        Invalidate();
    ButtonItem->OnMouseLeave()(ButtonItem->Index());
}

void TscNCButtonObject::DropDownClosed(bool acceptChanges)
{
    // Counterpart of ShowCustomDropDown: the owner of the custom drop-down reports its end here,
    // and acceptChanges is passed on unchanged to OnCloseUp.
    FDown = FDroppedDown = false;
    TscStyledForm* styled = GetStyledForm();
    POINT c;
    // Mouse state may be out of date after the drop-down, so it is worked out afresh. The button
    // counts as not under the mouse unless the form has a window and the cursor can be read.
    FMouseIn = false;
    if (styled && styled->Form()->HandleAllocated() && GetCursorPos(&c)) {
        RECT window;
        GetWindowRect(styled->Form()->Handle(), &window);
        // The cursor is turned into window coordinates to match ObjectRect: with the window at
        // (100, 50), a cursor at (140, 60) is tested as (40, 10).
        FMouseIn = ObjectRect.Contains({c.x - window.left, c.y - window.top});
    }
    Invalidate();
    ButtonItem->OnCloseUp()(ButtonItem->Index(), acceptChanges);
}

TscNCTabObject::TscNCTabObject(TscNCTabItem* item) : TscNCObject(item), TabItem(item) {}

TscStyledForm* TscNCTabObject::GetStyledForm() const { return TabItem->StyledForm(); }

// Needs the tab font on the canvas, as the text is measured with it. At scale 1, a text of 40 with
// a content margin of 5 takes 40 + 10 + 14 = 64; an image 16 wide and a spacing of 4 raise that to
// 84. The result is never below the proposed width.
int TscNCTabObject::GetContentWidth(int proposed, TCanvas* canvas)
{
    TscStyledForm* styled = GetStyledForm();
    const double scale = styled ? styled->BorderScaleFactor() : 1.0;
    TCustomImageList* images = styled ? styled->TabImages() : nullptr;
    const int imageWidth = images && TabItem->ImageIndex() != -1 ? images->Width() : 0;
    int w = imageWidth;
    if (!TabItem->Caption().empty()) {
        const int text = canvas->TextWidth(TabItem->Caption());
        w = imageWidth ? imageWidth + text + TabItem->Spacing() + TabItem->ContentMargin() * 2 + 14
                       : text + ScaleBy(scale, TabItem->ContentMargin() * 2) + 14;
    }
    return std::max(proposed, w);
}

void TscNCTabObject::Draw(TCanvas* canvas)
{
    TscStyledForm* styled = GetStyledForm();
    if (!styled || ObjectRect.IsEmpty())
        return;
    const int index = TabItem->Index();
    // A tab is active by its position in the collection, so reordering the tabs without changing
    // TabIndex makes another one active.
    const bool active = index == styled->TabIndex();
    if (TabItem->OnPaint()) {
        TabItem->OnPaint()(index, canvas, ObjectRect, FMouseIn, active);
        return;
    }
    TCustomForm* form = styled->Form();
    // The active tab is drawn as pressed whether or not it is enabled or under the mouse.
    const TscsCtrlState state = active ? scsPressed : StateOf(false, FMouseIn, TabItem->Enabled());
    // An inactive tab away from the mouse has no background unless ShowInactiveTab is set. Its
    // text then lies on the caption itself and takes the caption's text colour.
    const bool drawn = active || FMouseIn || styled->ShowInactiveTab();
    if (drawn)
        DrawTabButton(canvas, ObjectRect, state, form);
    const TColor color = drawn ? GetTabTextColor(state, form) : GetCaptionTextColor(state, form);
    canvas->Font()->SetColor(color);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    bool handled = false;
    TabItem->OnGetPaintParams()(index, canvas, ObjectRect, FMouseIn, active, handled);
    if (!handled) {
        const TRect text = Rect(ObjectRect.Left, ObjectRect.Top, ObjectRect.Right, ObjectRect.Bottom + 1);
        DrawCaptionImageAndText(canvas, text, -1, true, form->UseRightToLeftReading(), TabItem->Enabled(),
                                styled->TabImages(), TabItem->ImageIndex(), TabItem->Caption(), TabItem->Spacing());
    }
}

void TscNCTabObject::MouseDown(int x, int y)
{
    FDown = true;
    TscStyledForm* styled = GetStyledForm();
    const int index = TabItem->Index();
    // Tabs switch on the press, not on the release. The index is set before the handlers run, so
    // OnClick and OnTabChanged already see the new tab; a press on the active tab skips both.
    if (styled && styled->TabIndex() != index) {
        styled->SetTabIndex(index);
        // Each handler may destroy the tab. The checks run in order, so OnTabChanged is not called
        // when OnClick has already done so, and OnMouseDown follows only if the tab outlived both.
        if (!Survives([this] { TabItem->OnClick()(this); }) ||
            !Survives([&] { styled->OnTabChanged()(TabItem); }))
            return;
    }
    TabItem->OnMouseDown()(index, x, y);
}

void TscNCTabObject::MouseUp(int x, int y)
{
    FDown = false;
    TabItem->OnMouseUp()(TabItem->Index(), x, y);
}

void TscNCTabObject::MouseMove(int x, int y)
{
    FMouseIn = true;
    TabItem->OnMouseMove()(TabItem->Index(), x, y);
}

void TscNCTabObject::MouseEnter()
{
    FMouseIn = true;
    TscStyledForm* styled = GetStyledForm();
    if (styled && !TabItem->Hint().empty() && styled->HintComponent() && styled->ShowHints())
        styled->HintComponent()->ActivateHint(TabItem->Hint());
    // Unlike a button, a tab has no drop-down that fixes its look, so entering and leaving both
    // ask for a repaint.
    Invalidate();
    TabItem->OnMouseEnter()(TabItem->Index());
}

void TscNCTabObject::MouseLeave()
{
    FMouseIn = false;
    TscStyledForm* styled = GetStyledForm();
    if (styled && !TabItem->Hint().empty() && styled->HintComponent() && styled->ShowHints())
        styled->HintComponent()->HideHint();
    Invalidate();
    TabItem->OnMouseLeave()(TabItem->Index());
}

// ---------------------------------------------------------------------------------------------
// The caption painter's part: layout and drawing of the buttons and tabs.

void TscFormStyleHook::PaintCaptionObjects(TCanvas* canvas, int left, int& right, int top, int height, double scale,
                                           int& textLeft)
{
    // The right edge goes in as the limit and comes out as the end of the free room, while
    // textLeft is only written. A minimised window returns with both untouched, so the caller must
    // have given textLeft a value beforehand.
    TscStyledForm* styled = StyledForm();
    if (IsMinimized())
        return;
    TscNCButtonItems* buttonItems = styled->Buttons();
    TscNCTabItems* tabItems = styled->Tabs();
    // Hidden items get an entry too, marked as not visible. Position i in a list must equal index
    // i in its collection, because the width callbacks and the drawing loops below find the items
    // by it.
    std::vector<TscCaptionItem> buttons, tabs;
    if (styled->ShowButtons())
        for (int i = 0; i < buttonItems->Count(); ++i) {
            TscNCButtonItem* item = buttonItems->Items(i);
            // A button hidden under the pointer may get no leave event; clearing the flag keeps it
            // from coming back with a hot look.
            if (!item->Visible())
                item->NCObject()->FMouseIn = false;
            buttons.push_back({item->Visible(), item->Position() == scbpRight, item->Width(), item->Height(),
                               item->MarginLeft(), item->MarginRight(), item->MarginTop(), item->MarginBottom(), {}});
        }
    if (styled->ShowTabs())
        for (int i = 0; i < tabItems->Count(); ++i) {
            TscNCTabItem* item = tabItems->Items(i);
            // All tabs share the side set by TabsPosition and have no left, right or bottom margin
            // of their own, hence the zeros.
            tabs.push_back({item->Visible(), styled->TabsPosition() == sctpRight, item->Width(), item->Height(), 0, 0,
                            item->MarginTop(), 0, {}});
        }
    auto withFont = [&](TFont* font) { AssignScaledFont(*canvas->Font(), *font, scale); };
    // The layout calls this to learn how wide an item has to be. The button font is selected
    // first, because buttons and tabs share one canvas and the last measurement may have used the
    // other font.
    auto buttonWidth = [&](int i, int proposed) {
        withFont(styled->ButtonFont());
        return buttonItems->Items(i)->NCObject()->GetContentWidth(proposed, canvas);
    };
    auto tabWidth = [&](int i, int proposed) {
        withFont(styled->TabFont());
        return tabItems->Items(i)->NCObject()->GetContentWidth(proposed, canvas);
    };
    // The caption painter's height already leaves out a maximised window's offset.
    const TscCaptionLayout free = scLayoutCaption(buttons, buttonWidth, tabs, tabWidth,
                                                  styled->TabsPosition() == sctpRight, left, right, top, height, scale);
    for (size_t i = 0; i < buttons.size(); ++i) {
        TscNCButtonObject* object = buttonItems->Items(static_cast<int>(i))->NCObject();
        // Stored before drawing, since Draw works from it, and kept afterwards for the arrow test
        // and the drop-down position until the next layout.
        object->ObjectRect = buttons[i].Rect;
        // Assigned anew for each button, because Draw changes the canvas font's colour and, for a
        // link under the mouse, its underline.
        withFont(styled->ButtonFont());
        object->Draw(canvas);
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        TscNCTabObject* object = tabItems->Items(static_cast<int>(i))->NCObject();
        object->ObjectRect = tabs[i].Rect;
        withFont(styled->TabFont());
        object->Draw(canvas);
    }
    // What the layout left free between the buttons and tabs goes back to the caller as the room
    // for the caption text.
    textLeft = free.Left;
    right = free.Right;
}
