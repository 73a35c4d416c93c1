// The group box's properties, caption layout, caption check box, check actions, mouse and auto
// size. Painting is in RurGroupBox_Paint.cpp.
#include "RurGroupBox.h"

#include <algorithm>
#include <vector>

#include <vssym32.h>

#include "AOBXPVS.h"
#include "ChildWalk.h"
#include "DesignFont.h"
#include "EndOnRaise.h"
#include "LifeWatch.h"
#include "Messages.h"
#include "RurVersion.h"
#include "WideText.h"

using namespace RurGroupBox;

namespace {

// Space between the caption block and the left or right edge of the box. Centred captions don't
// use it.
constexpr int CaptionMargin = 8;
// Side of the check square in pixels. It also serves a themed check box whenever the theme can't
// supply a size.
constexpr int UnthemedCheckSize = 14;
// The window class whose check boxes the "check all" action also sets.
constexpr const char16_t* CheckAllWindowClass = u"VADAVIZUDURUDIRIZO";

// Relies on the order of TCaptionPosition: every value up to and including cpTopCenter counts as
// top, so a new bottom position must come after it.
bool IsTopPosition(TCaptionPosition APosition) { return APosition <= cpTopCenter; }

// Upper case makes the comparison with CheckAllWindowClass independent of case. The buffer starts
// zeroed, so a failed lookup gives an empty string, which matches no class.
String UpperWindowClass(HWND AWnd)
{
    wchar_t name[256] = {};
    GetClassNameW(AWnd, name, 256);
    CharUpperW(name);
    return FromWidePtr(name);
}

} // namespace

TAVIN_PUBLISHED(TGroupBoxCheck)
{
    using TCheckBoxAction = RurGroupBox::TCheckBoxAction;
    TAVIN_PROPERTY(bool, Checked).Default(false);
    TAVIN_PROPERTY(TCheckBoxPos, Position).Default(cpLeft);
    TAVIN_PROPERTY(TCheckBoxAction, Action).Default(RurGroupBox::caDisable);
    TAVIN_PROPERTY(String, Hint);
    TAVIN_PROPERTY(bool, AllowGrayed).Default(false);
    TAVIN_PROPERTY(TCheckBoxState, State).Default(cbUnchecked);
    TAVIN_PROPERTY(bool, Themed).Default(true);
    TAVIN_PROPERTY(bool, Visible).Default(false);
}

TAVIN_PUBLISHED(TRurGroupBox)
{
    using TBorderStyle = RurGroupBox::TBorderStyle;
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TGroupBoxAutoSize, AutoSize).Default(gasNone);
    TAVIN_PROPERTY(TColor, BorderColor).Default(clSilver);
    TAVIN_PROPERTY(bool, Ctl3D).Default(false).Stored(&ThisClass::IsCtl3DStored);
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(RurGroupBox::bsSingle);
    TAVIN_PROPERTY(TFont*, CaptionFont);
    TAVIN_PROPERTY(TCaptionPosition, CaptionPosition).Default(cpTopLeft);
    TAVIN_PROPERTY(TGroupBoxCheck*, CheckBox);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(bool, Transparent).Default(true);
    TAVIN_PROPERTY(bool, RoundEdges).Default(false);
    TAVIN_PROPERTY(TColor, DisabledFontColor).Default(clGray);
    TAVIN_PROPERTY(bool, UseCaptionFont).Default(false);
    // SetComponentStyle overwrites the font colour and BorderColor, so a style applied after those
    // properties would wipe out custom colours stored in the form.
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom).ReadFirst();
    TAVIN_PROPERTY(String, Version);
    TAVIN_PROPERTY(TNotifyEvent, OnCheckBoxClick);
}

// ---- The caption's check box --------------------------------------------------------------------

TGroupBoxCheck::TGroupBoxCheck(TRurCustomGroupBox* AGroupBox) : FGroupBox(AGroupBox) {}

// The state goes through SetState, so a changed state redraws the check box and can act on the
// children of this box. The other fields are copied directly, without a change notice.
void TGroupBoxCheck::Assign(const TPersistent* Source)
{
    auto* source = dynamic_cast<const TGroupBoxCheck*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FHint = source->FHint;
    SetState(source->FState);
    FThemed = source->FThemed;
    FAllowGrayed = source->FAllowGrayed;
    FAction = source->FAction;
    SetChecked(source->Checked());
    FPosition = source->FPosition;
}

// Shared by the boolean setters. The hooks are notified only on a real change; the group box
// attaches its Changed handler to them in its constructor.
void TGroupBoxCheck::SetFlag(bool& AField, bool AValue)
{
    if (AField == AValue)
        return;
    AField = AValue;
    FChangeHooks.Notify(this);
}

// Goes through SetState, so setting this from the program has the same effects as a user's click:
// redraw, check action and click event.
void TGroupBoxCheck::SetChecked(bool value)
{
    if (value != Checked())
        SetState(value ? cbChecked : cbUnchecked);
}

void TGroupBoxCheck::SetPosition(TCheckBoxPos value)
{
    if (FPosition == value)
        return;
    FPosition = value;
    FChangeHooks.Notify(this);
}

void TGroupBoxCheck::SetHint(const String& value)
{
    if (FHint == value)
        return;
    FHint = value;
    FChangeHooks.Notify(this);
}

void TGroupBoxCheck::SetAllowGrayed(bool value) { SetFlag(FAllowGrayed, value); }
void TGroupBoxCheck::SetThemed(bool value) { SetFlag(FThemed, value); }
void TGroupBoxCheck::SetVisible(bool value) { SetFlag(FVisible, value); }

// Every change of state after construction passes through here. The field is set first because
// drawing and the check action both read it; the click event comes last, when the children already
// follow the new state.
void TGroupBoxCheck::SetState(TCheckBoxState value)
{
    if (FState == value)
        return;
    FState = value;
    FGroupBox->DrawCheckBox();
    // Checking the children clicks them: a child's handler may free the box, and this with it.
    TRurCustomGroupBox* box = FGroupBox;
    // The watch and the local box pointer live on the stack, so they can still be read after this
    // object is gone. FGroupBox could not.
    TLifeWatch watch(box->LifeMark());
    box->ApplyCheckAction();
    if (!watch.Gone())
        box->DoCheckBoxClick();
}

// ---- The box ------------------------------------------------------------------------------------

TRurCustomGroupBox::TRurCustomGroupBox(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FCheckBox(std::make_unique<TGroupBoxCheck>(this)),
      FCaptionFont(NewDesignFont(-11)) // 8 points
{
    // An opaque control promises to fill its whole client area. This one leaves parts to the
    // background, so the flag must go.
    SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    FCheckBox->SetOwnerOnChange(MakeHandler<&TRurCustomGroupBox::Changed>(this));
    FCaptionFont->SetOnChange(MakeHandler<&TRurCustomGroupBox::Changed>(this));
    // Remembered until the first CreateWnd, which uses it up.
    FDesignTime = IsDroppedInDesigner(this);
    SetCtl3D(false);
}

TRurCustomGroupBox::~TRurCustomGroupBox() = default;

String TRurCustomGroupBox::Version() const { return KitVersionText(GetVersionNr()); }

// For changes that move the frame or the caption. Realign leads to AlignControls, which computes
// the child area again and then runs the auto size. Setters that only change colours call
// Invalidate alone.
void TRurCustomGroupBox::Relayout()
{
    Invalidate();
    Realign();
}

void TRurCustomGroupBox::SetAutoSize(TGroupBoxAutoSize value)
{
    if (FAutoSize == value)
        return;
    FAutoSize = value;
    DoAutoSize();
}

void TRurCustomGroupBox::SetBorderColor(TColor value)
{
    if (FBorderColor == value)
        return;
    FBorderColor = value;
    Invalidate();
}

void TRurCustomGroupBox::SetBorderStyle(RurGroupBox::TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    Relayout();
}

// Copies the font's settings into the box's own font object; the caller keeps ownership of the one
// passed in.
void TRurCustomGroupBox::SetCaptionFont(TFont* value)
{
    FCaptionFont->Assign(value);
    Invalidate();
}

void TRurCustomGroupBox::SetCaptionPosition(TCaptionPosition value)
{
    if (FCaptionPosition == value)
        return;
    FCaptionPosition = value;
    Relayout();
}

// The list is not owned. FreeNotification makes its destruction reach Notification, which calls
// back here with null so that no dangling pointer stays. Removing the list also resets the image
// index to -1.
void TRurCustomGroupBox::SetImages(TCustomImageList* value)
{
    if (FImages == value)
        return;
    FImages = value;
    if (value)
        value->FreeNotification(this);
    else
        FImageIndex = -1;
    Relayout();
}

void TRurCustomGroupBox::SetImageIndex(int value)
{
    if (FImageIndex == value)
        return;
    FImageIndex = value;
    Relayout();
}

void TRurCustomGroupBox::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    Invalidate();
}

void TRurCustomGroupBox::SetRoundEdges(bool value)
{
    if (FRoundEdges == value)
        return;
    FRoundEdges = value;
    Invalidate();
}

void TRurCustomGroupBox::SetDisabledFontColor(TColor value)
{
    if (FDisabledFontColor == value)
        return;
    FDisabledFontColor = value;
    Invalidate();
    DisabledFontColorChanged();
}

void TRurCustomGroupBox::SetUseCaptionFont(bool value)
{
    FUseCaptionFont = value;
    Invalidate();
}

// Colours are in TColor order, blue-green-red: 0xC4C6C8 means red C8, green C6, blue C4. A font
// colour of clNone tells SetComponentStyle to leave the present colours alone.
TGroupBoxLook GroupBoxLookOf(TRujStyle AStyle)
{
    switch (AStyle) {
    case tsCustom: return {clNone, clNone};
    case tsOffice2013White:
    case tsOffice2013LightGray: return {clWindowText, 0xD4D4D4};
    case tsOffice2013Gray: return {clWindowText, 0xABABAB};
    case tsWindows10: return {0x000000, 0xE4E3E2};
    case tsOffice2016White: return {0x000000, 0xABABAB};
    case tsOffice2016Gray:
    case tsOffice2019Gray:
    case tsOffice2019Black: return {0xFFFFFF, 0x999999};
    case tsOffice2016Black: return {0xDADADA, 0x999999};
    case tsOffice2019White: return {0x3B3B3B, 0xC4C6C8};
    default: return {clWindowText, clSilver};
    }
}

void TRurCustomGroupBox::SetComponentStyle(TRujStyle AStyle)
{
    FRujStyle = AStyle;
    const TGroupBoxLook look = GroupBoxLookOf(AStyle);
    // The custom style is still recorded above, but the user's own colours stay.
    if (look.FontColor == clNone)
        return;
    Font()->SetColor(look.FontColor);
    SetBorderColor(look.BorderColor);
}

void TRurCustomGroupBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomGroupBox::Notification(AComponent, Operation);
    // While the box itself is being destroyed there is no point in a new layout, so the pointer is
    // left as it is.
    if (Operation == opRemove && AComponent == FImages && !ComponentState().Contains(csDestroying))
        SetImages(nullptr);
}

// ---- Caption layout -----------------------------------------------------------------------------

void TRurCustomGroupBox::SelectCaptionFont(TCanvas& ACanvas)
{
    if (!FUseCaptionFont) {
        ACanvas.Font()->Assign(Font());
        return;
    }
    // FCaptionFont holds its size before scaling, so the DPI scale is applied to the canvas copy
    // at each use and never accumulates in the field.
    AssignScaledFont(*ACanvas.Font(), *FCaptionFont, GetControlDPIScale(this, &ACanvas));
}

bool TRurCustomGroupBox::ThemedCheck() const { return IsVistaOrLater() && FCheckBox->Themed(); }

// Measures check, image and text, then places them as one block. With a 14 pixel check, a 16x16
// image and text of 60x13, W is 14+3+16+3+60 = 96 and H is 16+2 = 18. In a box 200 wide the block
// starts at 8 on the left, 52 centred and 96 on the right. The Text rectangle still includes the
// image.
TGroupBoxCaptionRects TRurCustomGroupBox::CalcCaptionRects()
{
    int tw = 0, th = 0;
    const String text = Caption();
    if (!text.empty()) {
        // Measuring on a small memory bitmap needs no window of the box's own.
        TBitmap scratch;
        scratch.SetSize(1, 1);
        TCanvas& canvas = *scratch.Canvas();
        SelectCaptionFont(canvas);
        // DT_CALCRECT draws nothing and writes the needed size back into this rectangle.
        RECT r{0, 0, 1000, 100};
        DrawShapedText(canvas.Handle(), text, r, DT_CALCRECT | DT_SINGLELINE);
        tw = r.right - r.left;
        th = r.bottom - r.top;
    }
    int iw = 0, ih = 0;
    if (FImages && FImageIndex >= 0) {
        iw = FImages->Width();
        ih = FImages->Height();
    }
    // A gap exists only between two parts that are both there, so a lone image or text gets no
    // stray space.
    const int imageGap = tw > 0 && iw > 0 ? 3 : 0;
    int cs = 0;
    if (FCheckBox->Visible()) {
        cs = UnthemedCheckSize;
        const auto& theme = AOBXPVS::Theme();
        // These functions are looked up at run time and may be null; the fallback size then stays
        // in force.
        auto open = theme.Get<TThemeEntry::OpenThemeData>();
        auto partSize = theme.Get<TThemeEntry::GetThemePartSize>();
        if (ThemedCheck() && open && partSize) {
            // Each handle opened here has to be closed, whether or not the size query succeeds.
            // Before the box has a window, the theme is opened without one.
            if (HTHEME data = open(HandleAllocated() ? Handle() : nullptr, L"button")) {
                SIZE size{};
                if (SUCCEEDED(partSize(data, nullptr, BP_CHECKBOX, CBS_CHECKEDNORMAL, nullptr, TS_DRAW, &size)))
                    cs = size.cx;
                theme.Get<TThemeEntry::CloseThemeData>()(data);
            }
        }
    }
    const int checkGap = FCheckBox->Visible() && (tw > 0 || iw > 0) ? 3 : 0;
    const int W = cs + checkGap + iw + imageGap + tw;
    // Leaves one pixel above and below the tallest part. With nothing to show, the height is still
    // 2.
    const int H = std::max({ih, th, cs}) + 2;

    int left = CaptionMargin;
    switch (FCaptionPosition) {
    case cpTopRight:
    case cpBottomRight: left = Width() - CaptionMargin - W; break;
    case cpTopCenter:
    case cpBottomCenter: left = (Width() - W) / 2; break;
    default: break;
    }
    const int top = IsTopPosition(FCaptionPosition) ? 0 : Height() - H;
    TGroupBoxCaptionRects result;
    result.Caption = Rect(left, top, left + W, top + H);
    result.Text = result.Caption;
    // An empty rectangle outside the client area, so hit tests such as the one for the hint fail
    // while there is no check box.
    result.Check = Rect(-1, -1, -1, -1);
    if (FCheckBox->Visible()) {
        const int checkTop = top + (H - cs) / 2;
        // The check takes one end of the block and the text loses that end plus the gap. In the
        // example above, a left check covers 8 to 22 and the text starts at 25.
        if (FCheckBox->Position() == cpLeft) {
            result.Check = Rect(left, checkTop, left + cs, checkTop + cs);
            result.Text.Left = result.Check.Right + checkGap;
        } else {
            result.Check = Rect(left + W - cs, checkTop, left + W, checkTop + cs);
            result.Text.Right = result.Check.Left - checkGap;
        }
    }
    return result;
}

// Space taken on each side, doubled by Ctl3D because each line is then drawn as two. Styles other
// than single and double still reserve one pixel.
int TRurCustomGroupBox::FrameWidth() const
{
    switch (FBorderStyle) {
    case RurGroupBox::bsSingle: return Ctl3D() ? 2 : 1;
    case RurGroupBox::bsDouble: return Ctl3D() ? 4 : 2;
    default: return 1;
    }
}

int TRurCustomGroupBox::CaptionHeight() { return std::max(CalcCaptionRects().Caption.Height(), FrameWidth()); }

bool TRurCustomGroupBox::HasCaptionArea() const
{
    return !Caption().empty() || FCheckBox->Visible() || (FImages && FImageIndex >= 0);
}

// The frame runs through the middle of the caption. With a caption 18 high in a box 100 high, it
// spans 9 to 100 for a top caption and 0 to 91 for a bottom one, or 92 with a double border.
TRect TRurCustomGroupBox::BorderRect()
{
    TRect r = ClientRect();
    if (!HasCaptionArea())
        return r;
    const int half = CaptionHeight() / 2;
    if (IsTopPosition(FCaptionPosition))
        r.Top += half;
    else {
        r.Bottom -= half;
        if (FBorderStyle == RurGroupBox::bsDouble)
            r.Bottom += 1;
    }
    return r;
}

// The client area less the frame, the caption and one more pixel on every side. For a 200x100 box
// with a frame of 1 and a top caption of 18, that is (2, 19, 198, 98).
TRect TRurCustomGroupBox::ChildArea()
{
    const TRect client = ClientRect();
    const int b = FrameWidth();
    const int c = std::max(CaptionHeight(), b);
    TRect r = IsTopPosition(FCaptionPosition)
                  ? Rect(client.Left + b, client.Top + c, client.Right - b, client.Bottom - b)
                  : Rect(client.Left + b, client.Top + b, client.Right - b, client.Bottom - c);
    r.Left += 1;
    r.Top += 1;
    r.Right -= 1;
    r.Bottom -= 1;
    return r;
}

// Replaces the rectangle passed in and calls TCustomControl directly, skipping the group box's own
// version, so ChildArea alone decides where aligned children go.
void TRurCustomGroupBox::AlignControls(TControl* AControl, TRect& ARect)
{
    ARect = ChildArea();
    TCustomControl::AlignControls(AControl, ARect);
    DoAutoSize();
}

// ---- Check box, actions and enabling ------------------------------------------------------------

std::vector<TControl*> TRurCustomGroupBox::Children() const
{
    // A copy, because handlers run during a walk may add, remove or free children and so shift the
    // live list.
    std::vector<TControl*> children;
    for (int i = 0; i < ControlCount(); ++i)
        children.push_back(Controls(i));
    return children;
}

bool TRurCustomGroupBox::CheckBoxActive() const { return !Designing() && Enabled() && FCheckBox->Visible(); }

// Pushes the check state onto the children. A grayed check leaves them as they are, and nothing
// happens at design time, in a disabled box or with the check box hidden.
void TRurCustomGroupBox::ApplyCheckAction()
{
    if (!CheckBoxActive() || FCheckBox->State() == cbGrayed || FCheckBox->Action() == RurGroupBox::caNone)
        return;
    // State and action are read once, so all children get the same treatment even if a child's
    // handler changes the check box during the walk.
    const TCheckBoxState state = FCheckBox->State();
    const bool checked = state == cbChecked;
    const TCheckBoxAction action = FCheckBox->Action();
    WalkChildrenWatched(*this, Children(), [&](TControl* child) {
        switch (action) {
        // Both actions do the same here. They differ when the box itself is enabled or disabled:
        // only caDisable then carries over to the children.
        case caDisable:
        case caControlsDisable: child->SetEnabled(checked); break;
        case caCheckAll:
            // Check boxes of the library are set through their property, others by window message.
            // The handle is tested first so that asking for the class never creates a window.
            // Grayed was ruled out above, so the message carries only checked or unchecked.
            if (auto* check = dynamic_cast<TCheckBox*>(child))
                check->SetChecked(checked);
            else if (auto* windowed = dynamic_cast<TWinControl*>(child);
                     windowed && windowed->HandleAllocated() &&
                     UpperWindowClass(windowed->Handle()) == CheckAllWindowClass)
                SendMessageW(windowed->Handle(), BM_SETCHECK, WPARAM(state), 0);
            break;
        default: break;
        }
    });
}

// Unlike ApplyCheckAction, this treats a grayed check as on, and a hidden check box doesn't hold
// the children back.
void TRurCustomGroupBox::EnableChildren()
{
    // The check box keeps the user's choice while the box is off; the children follow both.
    const bool on = Enabled() && (!FCheckBox->Visible() || FCheckBox->State() != cbUnchecked);
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetEnabled(on);
}

// During loading, the state can be set before the visibility, the action or the children are
// there, so the action is applied once everything has been read.
void TRurCustomGroupBox::Loaded()
{
    TCustomGroupBox::Loaded();
    if (FCheckBox->Visible() && FCheckBox->Action() != RurGroupBox::caNone)
        ApplyCheckAction();
}

void TRurCustomGroupBox::CreateWnd()
{
    TCustomGroupBox::CreateWnd();
    if (FDesignTime) {
        // Cleared before the call, so the look is taken over once only; a window can be created
        // again later.
        FDesignTime = false;
        TakeDroppedLook(*this, *this);
    }
    if (FCheckBox->Visible() && FCheckBox->Action() != RurGroupBox::caNone)
        ApplyCheckAction();
}

void TRurCustomGroupBox::WndProc(TMessage& AMessage)
{
    // A press on the caption whose capture went before the release ends there: the check shows up
    // again, and no later release toggles it.
    if (FPressCapture.Lost(*this, AMessage) && FCheckBox->FDown) {
        FCheckBox->FDown = false;
        DrawCheckBox();
    }
    switch (AMessage.Msg) {
    case CM_CTL3DCHANGED: // a sunken frame of two lines
        TCustomGroupBox::WndProc(AMessage);
        Relayout();
        return;
    case CM_ENABLEDCHANGED:
        TCustomGroupBox::WndProc(AMessage);
        Invalidate();
        // The base class has already handled the message, so Enabled() is up to date when the
        // children are set.
        if (FCheckBox->Action() == caDisable)
            EnableChildren();
        return;
    case CM_MOUSELEAVE:
        if (Enabled() && FCheckBox->Visible() && (FCheckBox->FHot || FCheckBox->FDown)) {
            FCheckBox->FHot = false;
            FCheckBox->FDown = false;
            DrawCheckBox();
        }
        break;
    // The check box's hint replaces the box's own only over the check square, not over the whole
    // caption. It is set before the base class handles the message.
    case CM_HINTSHOW: {
        THintInfo* info = TCMHintShow(AMessage).HintInfo;
        if (info && !FCheckBox->Hint().empty() && CalcCaptionRects().Check.Contains(info->CursorPos))
            info->HintStr = FCheckBox->Hint();
        break;
    }
    default: break;
    }
    TCustomGroupBox::WndProc(AMessage);
}

// ---- Mouse ---------------------------------------------------------------------------------------

bool TRurCustomGroupBox::CaptionPressed() const
{
    // Both the library's record and Windows' own capture must name this box, since another window
    // can take the capture away.
    return CaptureControl() == this && GetCapture() == HandleIfAllocated();
}

// The program's mouse handlers may free the box, or end the press (a window they bring up).
void TRurCustomGroupBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The order matters: CheckBoxActive reads members and may run only once the press is known to
    // go on, which includes the box still being alive.
    if (!PressGoesOn(*this, [&] { TCustomGroupBox::MouseDown(Button, Shift, X, Y); }) || !CheckBoxActive())
        return;
    // The whole caption reacts to the press, text and image included, not just the square.
    FCheckBox->FDown = CalcCaptionRects().Caption.Contains(Point(X, Y));
    if (FCheckBox->FDown) {
        // With the capture, moves and the release still arrive when the pointer has left the box.
        SetCaptureControl(this);
        DrawCheckBox();
    }
}

void TRurCustomGroupBox::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Survives([&] { TCustomGroupBox::MouseMove(Shift, X, Y); }) || !CheckBoxActive())
        return;
    const bool hot = CalcCaptionRects().Caption.Contains(Point(X, Y));
    // During a press the check follows the pointer: it shows up when dragged off the caption and
    // down again when dragged back.
    const bool down = CaptionPressed() ? hot : FCheckBox->FDown;
    if (hot == FCheckBox->FHot && down == FCheckBox->FDown)
        return;
    FCheckBox->FHot = hot;
    FCheckBox->FDown = down;
    DrawCheckBox();
}

void TRurCustomGroupBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Survives([&] { TCustomGroupBox::MouseUp(Button, Shift, X, Y); }) || !CheckBoxActive() || !FCheckBox->FDown)
        return;
    if (CaptureControl() == this)
        SetCaptureControl(nullptr);
    // Reset before the state changes, because SetState runs the program's handlers, which may free
    // the box. Nothing touches the box after that call.
    FCheckBox->FDown = false;
    // Releasing outside the caption cancels the click.
    if (!CalcCaptionRects().Caption.Contains(Point(X, Y))) {
        DrawCheckBox();
        return;
    }
    if (!FCheckBox->AllowGrayed())
        FCheckBox->SetChecked(!FCheckBox->Checked());
    else {
        // The cycle is unchecked, grayed, checked, unchecked. The index relies on the
        // enumeration's order: unchecked, checked, grayed.
        static constexpr TCheckBoxState Next[] = {cbGrayed, cbUnchecked, cbChecked}; // by the current state
        FCheckBox->SetState(Next[int(FCheckBox->State())]);
    }
}

// ---- Auto size -----------------------------------------------------------------------------------

void TRurCustomGroupBox::DoAutoSize()
{
    if (FAutoSize == gasNone || ControlCount() == 0 || FIsSizing)
        return;
    // Moving the children and sizing the box reach the program's handlers, which may raise or free
    // the box: while it lives, its guard comes down either way.
    TLifeWatch box(LifeMark());
    BeforeAutoSize();
    if (box.Gone())
        return;
    // Sizing realigns the children, which calls DoAutoSize again through AlignControls; this flag
    // ends that recursion.
    FIsSizing = true;
    CallEndingOnRaise(box, [this] { SizeAroundChildren(); }, [this] { FIsSizing = false; });
    if (!box.Gone())
        FIsSizing = false;
}

// First moves children out from under the frame and caption, then fits the box to the furthest
// right and bottom edges.
void TRurCustomGroupBox::SizeAroundChildren()
{
    const int b = FrameWidth();
    const int c = CaptionHeight();
    const bool top = IsTopPosition(FCaptionPosition);
    const bool moved = WalkChildrenWatched(*this, Children(), [&](TControl* child) {
        // Children only move right or down. With a frame of 1 and a top caption of 18, a child at
        // (0, 5) goes to (1, 18), while one at (30, 40) stays.
        child->SetBounds(std::max(child->Left(), b), top ? std::max(child->Top(), c) : child->Top(), child->Width(),
                         child->Height());
    });
    // The walk did not run to its end, so the box may no longer exist and its members must not be
    // read.
    if (!moved)
        return;
    int right = 0, bottom = 0;
    // Reads the live list after the moves, since handlers may have changed positions or the
    // children themselves.
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        int childRight = child->Left() + child->Width();
        int childBottom = child->Top() + child->Height();
        if (child->AlignWithMargins()) {
            childRight += child->Margins()->Right();
            childBottom += child->Margins()->Bottom();
        }
        // A bottom caption needs its height below the lowest child; a top caption is already
        // covered by the children's own positions.
        if (!top)
            childBottom += c;
        right = std::max(right, childRight);
        bottom = std::max(bottom, childBottom);
    }
    TLifeWatch box(LifeMark());
    // A child at left 10 and 100 wide gives a width of 112 when the right padding is 0. The extra
    // 2 pixels apply whatever the frame width.
    if (FAutoSize == gasHorizontal || FAutoSize == gasBoth)
        SetWidth(right + Padding()->Right() + 2);
    // Setting the width can run handlers that free the box, so it is checked again before the
    // height is touched.
    if (!box.Gone() && (FAutoSize == gasVertical || FAutoSize == gasBoth))
        SetHeight(bottom + Padding()->Bottom() + 2);
}
