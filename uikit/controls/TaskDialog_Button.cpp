// The dialog form's command link and expander: pictures per state, a heading line with note lines
// below it, and a thin rounded border that follows hover, press and focus.
#include "TaskDialog_Form.h"

// Keeps two flags, pressed and hovered, and draws the control from them together with the enabled
// and focused states. WndProc sets the hover flag and drops a press that lost its capture,
// MouseDown and MouseUp set and clear the press, and a change of either asks for a repaint.
// Handlers of the application run in between and may free the button, so the mouse, key and focus
// code checks that the object survived before it touches a member again. Click hands the modal
// result to the parent form before the click event is raised.
TAVIN_PUBLISHED(TTaskDialogButton)
{
    TAVIN_PROPERTY(TAnchors, Anchors);
    TAVIN_PROPERTY(TColor, BackColor);
    TAVIN_PROPERTY(TColor, BorderColor);
    TAVIN_PROPERTY(TColor, BorderColorHot);
    TAVIN_PROPERTY(TColor, BorderColorDown);
    TAVIN_PROPERTY(TSizeConstraints*, Constraints);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(TFont*, HeadingFont);
    TAVIN_PROPERTY(int, ModalResult).Default(0);
    TAVIN_PROPERTY(bool, MultiLine).Default(true);
    TAVIN_PROPERTY(TBitmap*, Picture);
    TAVIN_PROPERTY(TBitmap*, PictureHot);
    TAVIN_PROPERTY(TBitmap*, PictureDown);
    TAVIN_PROPERTY(TBitmap*, PictureDisabled);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnDblClick);
    TAVIN_PROPERTY(TMouseEvent, OnMouseDown);
    TAVIN_PROPERTY(TMouseMoveEvent, OnMouseMove);
    TAVIN_PROPERTY(TMouseEvent, OnMouseUp);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseLeave);
}

TTaskDialogButton::TTaskDialogButton(TComponent* owner)
    : TCustomControl(owner), FPicture(std::make_unique<TBitmap>()), FPictureDisabled(std::make_unique<TBitmap>()),
      FPictureDown(std::make_unique<TBitmap>()), FPictureHot(std::make_unique<TBitmap>()),
      FHeadingFont(std::make_unique<TFont>())
{
    // Only the normal and disabled pictures ask for a repaint when they change. LoadPictures,
    // which fills the hot and pressed ones as well, ends with an Invalidate of its own.
    FPicture->SetOnChange(MakeHandler<&TTaskDialogButton::PictureChanged>(this));
    FPictureDisabled->SetOnChange(MakeHandler<&TTaskDialogButton::PictureChanged>(this));
    SetBounds(0, 0, 22, 23);
    SetShowHint(false);
}

TTaskDialogButton::~TTaskDialogButton() = default;

void TTaskDialogButton::PictureChanged(TObject*) { Invalidate(); }

void TTaskDialogButton::SetPicture(TBitmap* value) { FPicture->Assign(value); }

void TTaskDialogButton::SetPictureDisabled(TBitmap* value) { FPictureDisabled->Assign(value); }

void TTaskDialogButton::SetBackColor(TColor value)
{
    FBackColor = value;
    Invalidate();
}

void TTaskDialogButton::SetMultiLine(bool value)
{
    FMultiLine = value;
    Invalidate();
}

void TTaskDialogButton::LoadPictures(const String& normal, const String& hot, const String& down,
                                     const String& disabled)
{
    const std::pair<TBitmap*, const String*> pictures[] = {
        {FPicture.get(), &normal}, {FPictureHot.get(), &hot}, {FPictureDown.get(), &down},
        {FPictureDisabled.get(), &disabled}};
    for (auto [bitmap, name] : pictures) {
        // An empty name leaves a bitmap of no size, which the Empty tests in Paint pass over. The
        // expander gives no disabled picture, so a disabled expander keeps the picture chosen
        // before that test.
        if (name->empty())
            bitmap->SetSize(0, 0);
        else
            LoadDialogBitmap(*bitmap, *name);
    }
    Invalidate();
}

void TTaskDialogButton::WndProc(TMessage& message)
{
    // A press whose capture went before the release shows up again.
    if (FPressCapture.Lost(*this, message) && FMouseDown) {
        FMouseDown = false;
        Invalidate();
    }
    // The flags change before the inherited WndProc runs, so whatever that call raises already
    // finds the new hover state.
    switch (message.Msg) {
    case CM_MOUSEENTER:
        FMouseInControl = true;
        // The focus runs the exit and enter handlers, which may free the button.
        if (FAutoFocus && CanFocus() && !Survives([this] { SetFocus(); }))
            return;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        FMouseInControl = false;
        Invalidate();
        break;
    case CM_ENTER:
    case CM_EXIT:
        // Focus has a border of its own in Paint, so gaining or losing it needs a repaint.
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(message);
}

void TTaskDialogButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The handler may free the button, or end the press (a window it brings up).
    if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(button, shift, x, y); }))
        return;
    // The press is recorded only after the handler has run and the press still holds. Set earlier,
    // the flag could stay on after a window opened by the handler took the release.
    if (button == mbLeft) {
        FMouseDown = true;
        Invalidate();
    }
}

void TTaskDialogButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Survives([&] { TCustomControl::MouseUp(button, shift, x, y); }))
        return;
    FMouseDown = false;
    Invalidate();
}

void TTaskDialogButton::KeyPress(Char& key)
{
    if (!Survives([&] { TCustomControl::KeyPress(key); }))
        return;
    // The key is read after the handler, which gets it by reference: a handler that sets it to 0
    // keeps Space or Enter from clicking.
    if (key == u' ' || key == u'\r')
        Click();
}

void TTaskDialogButton::Click()
{
    // The form's result is set first, so a click handler can still read or change it. A result of
    // 0 leaves the form's own result alone, which lets the expander be clicked without closing the
    // dialog.
    if (TCustomForm* form = GetParentForm(); form && FModalResult != 0)
        form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

void TTaskDialogButton::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect r = ClientRect();
    if (FBackColor != clNone) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FBackColor);
        // The pen takes the fill's colour, so the background rectangle shows no outline.
        canvas.Pen()->SetColor(FBackColor);
        canvas.Rectangle(r);
    }
    // Later tests win: a press beats hover, a disabled button loses its border, and focus sets the
    // pressed colour whatever came before. With neither press, hover nor focus the border stays
    // clNone and is not drawn.
    TColor border = clNone;
    if (FMouseDown)
        border = FBorderColorDown;
    else if (FMouseInControl)
        border = FBorderColorHot;
    if (!Enabled())
        border = clNone;
    if (Focused())
        border = FBorderColorDown;

    // The normal picture is the fallback: a pressed button without a pressed picture shows the hot
    // one if the pointer is over it, else the normal one.
    TBitmap* picture = FPicture.get();
    if (FMouseDown && !FPictureDown->Empty())
        picture = FPictureDown.get();
    else if (FMouseInControl && !FPictureHot->Empty())
        picture = FPictureHot.get();
    if (!Enabled() && !FPictureDisabled->Empty())
        picture = FPictureDisabled.get();
    const String caption = Caption();
    int textLeft;
    if (picture->Empty()) {
        textLeft = 2;
    } else {
        // Without a caption the picture is centred, otherwise it starts at 4. A picture 16 wide
        // beside a caption therefore puts the text at 16 + 4 + 3 = 23.
        const int x = caption.empty() ? (r.Width() - picture->Width()) / 2 : 4;
        canvas.Draw(x, (r.Height() - picture->Height()) / 2, picture);
        textLeft = picture->Width() + x + 3;
    }

    if (!caption.empty()) {
        canvas.Brush()->SetStyle(bsClear);
        const UINT reading = UseRightToLeftReading() ? DT_RTLREADING : 0;
        auto drawLine = [&](const String& text, TFont* font, int top) {
            canvas.Font()->Assign(font);
            RECT line{textLeft, top, r.Right, r.Bottom};
            DrawShapedText(canvas.Handle(), text, line, DT_SINGLELINE | reading);
        };
        if (FMultiLine && (caption.find(u'\r') != String::npos || HasEscapedNewLine(caption))) {
            TStringList lines;
            SplitLines(caption, &lines);
            int height, width;
            MeasureCommandLinkText(canvas, caption, FHeadingFont.get(), true, true, height, width, reading, Font());
            int top = (r.Height() - height) / 2 + 2;
            for (int i = 0; i < lines.Count(); ++i) {
                TFont* font = i == 0 ? FHeadingFont.get() : Font();
                drawLine(lines.Strings(i), font, top);
                canvas.Font()->Assign(font);
                // The font assigned just above gives the line height, taken from letters that
                // reach above and below the line. With a heading 20 high and notes 16 high, the
                // lines start at top, top + 24 and top + 42.
                top += canvas.TextHeight(u"gh") + (i == 0 ? 4 : 2);
            }
        } else {
            canvas.Font()->Assign(FHeadingFont.get());
            RECT line{textLeft, r.Top, r.Right, r.Bottom};
            DrawShapedText(canvas.Handle(), caption, line, DT_SINGLELINE | DT_VCENTER | reading);
        }
    }

    if (border != clNone) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.Pen()->SetColor(border);
        canvas.RoundRect(r, 2, 2);
    }
}
