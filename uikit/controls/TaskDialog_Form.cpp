// The dialog form: made from the dialog's description (every child control, the buttons and their
// sizes, the form's width), and measured again when a text or the DPI changes.
#include "TaskDialog_Form.h"

#include <algorithm>

#include "Math.h"
#include "Monitors.h"
#include "PlatformFacts.h"
#include "RurStyleIF.h"

// ---- Shared helpers ---------------------------------------------------------------------------------

TMeasuringScope::TMeasuringScope(TCustomForm& form, bool mirrored) : FCanvas(*form.Canvas()), FForm(form.LifeMark())
{
    // A canvas that already has a handle is used as it is. The destructor then finds no FDC and
    // has nothing to undo.
    if (FCanvas.HandleAllocated())
        return;
    // A memory DC allows text to be measured before the form has a window, and without creating
    // one.
    FDC = CreateCompatibleDC(nullptr);
    if (mirrored)
        SetLayout(FDC, LAYOUT_RTL);
    FCanvas.SetHandle(FDC);
}

TMeasuringScope::~TMeasuringScope()
{
    if (!FDC)
        return;
    // The form may be freed while the scope is open, and its canvas goes with it. The DC belongs
    // to this scope, so it is deleted in either case.
    if (!FForm.Gone())
        FCanvas.SetHandle(nullptr);
    DeleteDC(FDC);
}

THTMLDrawOptions DialogHTMLOptions(bool measuring, bool measureOnly, TBiDiMode biDiMode)
{
    // The measuring flag also turns on hit testing, selection and visible blinking text, while
    // measureOnly is passed on separately: the footer is measured with it off, the expanded text
    // with it on.
    THTMLDrawOptions options;
    options.ShadowOffset = 1;
    options.HitTest = measuring;
    options.MeasureOnly = measureOnly;
    options.Selected = measuring;
    options.BlinkVisible = measuring;
    options.WordWrap = true;
    options.ScaleFontSizes = true;
    options.PrintScale = 1.0;
    options.URLColor = 0xFF0000;
    options.HoverBackground = clNone;
    options.HoverFontColor = clNone;
    options.ShadowColor = 0x808080;
    options.BiDiMode = biDiMode;
    options.HighlightBackground = clHighlight;
    options.HighlightText = clHighlightText;
    options.Scale = -1;
    return options;
}

namespace {

// Replaces every "\\n" pair, in either case, by the text given.
String ReplaceEscapedNewLines(const String& text, const String& by)
{
    String result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end of the text has no next character to test and is kept. For
        // a, backslash, n, b with a return as replacement the result is a, return, b; the extra
        // step of i skips the letter.
        if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'n' || text[i + 1] == u'N')) {
            result += by;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Used for the instruction when the dialog sets no colour for it, and for the note lines of the
// command links.
constexpr TColor InstructionColor = 0xC45300;

// The screen the dialog lays itself out for: the monitor it opens on, its owner's when it opens over
// it, else the main form's.
TMonitorArea ScreenOf(const TRurMessageForm& form)
{
    const TCustomRurTaskDialog* dialog = form.TaskDialog();
    // The owner's window counts only when the dialog is to be centred over it. For other
    // positions, or with no owner window, the form's working monitor is taken.
    const HWND over = dialog && dialog->DialogPosition() == dpOwnerFormCenter ? dialog->OwnerWindow() : nullptr;
    if (over)
        return MonitorAreaOf(over);
    TMonitor* monitor = form.WorkingMonitor();
    return {monitor->BoundsRect(), monitor->WorkareaRect()};
}

} // namespace

// Before the form has a window it is measured for the monitor it will open on.
float TRurMessageForm::DialogDPIScale()
{
    // Once there is a window, or when the form does not scale, the control's own scale holds.
    if (HandleAllocated() || !Scaled())
        return GetControlDPIScale(this, Canvas());
    const RECT screen = ToWinRect(ScreenOf(*this).Bounds);
    // The scale is relative to 96 dots per inch: a monitor at 144 gives 1.5.
    return float(PlatformMonitorDpi(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST))) / 96.0f;
}

String DialogHTMLText(const String& text)
{
    String result;
    // Escaped pairs are turned into breaks first, then real line feeds, so both ways of writing a
    // new line give the same break.
    for (Char c : ReplaceEscapedNewLines(text, u"<br>")) {
        if (c == u'\n')
            result += u"<br>";
        else
            result += c;
    }
    return result;
}

String EscapedNewLinesAsReturns(const String& text) { return ReplaceEscapedNewLines(text, u"\r"); }

void LoadDialogBitmap(TBitmap& bitmap, const String& name)
{
    // The bitmap comes from the executable's own resources, so the named resource has to be linked
    // into the program. Its fuchsia pixels are the ones left undrawn.
    bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), name);
    bitmap.SetTransparentColor(clFuchsia);
    bitmap.SetTransparent(true);
}

// ---- Construction -------------------------------------------------------------------------------------

TRurMessageForm::TRurMessageForm(TComponent* owner) : TForm(owner)
{
    TakeMessageFont();
    FWhiteWindowHeight = Height();
}

void TRurMessageForm::TakeMessageFont()
{
    NONCLIENTMETRICSW metrics{};
    // 504 bytes is the full wide structure: eleven integers of 4 bytes and five font records of
    // 92. The system refuses a size it does not know, and the form then keeps the font it has.
    metrics.cbSize = 504;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        Font()->SetHandle(CreateFontIndirectW(&metrics.lfMessageFont));
}

void TRurMessageForm::FollowMessageFont()
{
    TakeMessageFont();
    // The instruction and the push buttons hold heights of their own: they take the new face, and
    // measuring again gives them their heights.
    std::vector<TControl*> ownHeights(FcmBtnList.begin(), FcmBtnList.end());
    // Command links are left out because SizeCommandLinks assigns them whole fonts derived from
    // the form's, so they pick up the new face when measured again.
    if (!FCommandLinks)
        ownHeights.insert(ownHeights.end(), FcsBtnList.begin(), FcsBtnList.end());
    if (FMessage)
        ownHeights.push_back(FMessage);
    for (TControl* control : ownHeights)
        control->Font()->SetName(Font()->Name());
    // UpdateDialog uses the dialog without testing it, so a form that has none, or whose dialog is
    // gone, stops here.
    if (FTaskDialog)
        UpdateDialog();
}

// A form freed before it closed (its build ended early, or its owner went) still gives a lent
// input control back.
TRurMessageForm::~TRurMessageForm() { ReturnInputControl(); }

void TRurMessageForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    if (!FTaskDialog)
        return;
    // The modal parent replaces the window parent chosen by the base class. Without one, that
    // choice stands.
    if (FTaskDialog->ModalParent())
        params.WndParent = FTaskDialog->ModalParent();
    // Mirrored: the children are placed from the right but keep their own faces unmirrored.
    if (FTaskDialog->RightToLeftLayout())
        params.ExStyle |= WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;
}

// Turns a size meant for 96 dots per inch into device pixels, so S(32) is 40 at a scale of 1.25.
// FDPIScale must be set first, and a value that is already scaled must not go through here again.
int TRurMessageForm::S(int value) const { return static_cast<int>(Round(value * static_cast<double>(FDPIScale))); }

TSize TRurMessageForm::GetAveCharSize()
{
    TSize size = Canvas()->TextExtent(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Only the width is averaged, over the 52 letters: an extent of 364 gives 7. The height is
    // already that of one line.
    size.cx /= 52;
    return size;
}

UINT TRurMessageForm::ReadingFlags() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

// The content, expanded text, footer and expander caption are drawn in the message font's face at
// the form's scale: measured in it too.
void TRurMessageForm::UseTextFont()
{
    Canvas()->Font()->Assign(Font());
    // A negative height asks for the size of the characters without the leading above them, so the
    // sign has to survive the scaling.
    Canvas()->Font()->SetHeight(S(-13));
}

TRurMessageForm::TTextSize TRurMessageForm::MeasureTextIn(const TFont& font, const String& text, int width)
{
    // The canvas font is put back afterwards, since the build and the layout go on measuring in
    // the font set by UseTextFont.
    TFont saved;
    saved.Assign(Canvas()->Font());
    Canvas()->Font()->Assign(&font);
    const TTextSize size = MeasureText(text, width);
    Canvas()->Font()->Assign(&saved);
    return size;
}

int TRurMessageForm::WidestClient() const
{
    // The widest client area whose frame still fits the work area. With a work area 1920 wide,
    // edges of 2 and a frame taking 16, that is 1920 - 4 - 16 = 1900.
    return ScreenOf(*this).Work.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - (Width() - ClientWidth());
}

TRurMessageForm::TTextSize TRurMessageForm::MeasureText(const String& text, int width)
{
    if (text.empty())
        return {};
    // A width of 0 or less means a limit of 1000. DrawText shrinks the rectangle to the text,
    // extends its height beyond 100 as needed, and widens it for a single word that does not fit.
    RECT r{0, 0, width > 0 ? width : 1000, 100};
    DrawTextW(Canvas()->Handle(), WidePtr(text), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | ReadingFlags());
    return {r.right, r.bottom};
}

void TRurMessageForm::MeasureHTML(const String& text, const TRect& rect, bool measureOnly, int& width, int& height)
{
    THTMLDrawResult result;
    // The text goes through DialogHTMLText first, so its line breaks count in the measured height.
    HTMLDraw(*Canvas(), DialogHTMLText(text), rect, DialogHTMLOptions(true, measureOnly, BiDiMode()), result);
    width = result.XSize;
    height = result.YSize;
}

int TRurMessageForm::IconAllowance() const
{
    // With FHorzSpacing at 14 and a scale of 1 this is 32 + 14 = 46. An icon type without an id
    // reserves nothing.
    return TaskDialogFormIconId(FTaskDialog->Icon()) != 0 ? S(32) + FHorzSpacing : 0;
}

void TRurMessageForm::MeasureInstruction(int& width, int& height)
{
    width = height = 0;
    const String& text = FTaskDialog->Instruction();
    if (!text.empty()) {
        TFont saved;
        saved.Assign(Canvas()->Font());
        // The same height and bold style that BuildInstruction and UpdateDialog give the label;
        // with another font the measured box would not fit the text drawn in it.
        Canvas()->Font()->SetHeight(S(-15));
        Canvas()->Font()->SetStyle({fsBold});
        // A long instruction wraps at half the screen's width, which keeps it from stretching the
        // form across the monitor.
        RECT r{0, 0, ScreenOf(*this).Bounds.Width() / 2, 0};
        DrawTextW(Canvas()->Handle(), WidePtr(text), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | ReadingFlags());
        Canvas()->Font()->Assign(&saved);
        width = r.right;
        height = r.bottom;
    }
    // The width includes the icon even when the instruction is empty, so the form makes room for
    // it. Whoever sizes the label takes the allowance off again.
    width += IconAllowance();
}

// The margins from the average character size; in the layout passes scaled by the DPI.
void TRurMessageForm::ScaleMargins(bool horizontalSpacing)
{
    // The canvas font must be at its unscaled height here, because S applies the scale to the
    // result. An average width of 7 gives a margin of 14, and 21 at a scale of 1.5; measured in a
    // scaled font it would grow twice.
    const TSize ave = GetAveCharSize();
    FHorzMargin = S(MulDiv(8, ave.cx, 4));
    FVertMargin = S(MulDiv(8, ave.cy, 8));
    if (horizontalSpacing)
        FHorzSpacing = S(MulDiv(8, ave.cx, 4));
    FVertSpacing = S(MulDiv(8, ave.cy, 8));
}

void TRurMessageForm::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    // Notifications arrive for other components too, so only the removal of this form's own dialog
    // goes further.
    if (operation != opRemove || !component || component != FTaskDialog)
        return;
    FTaskDialog = nullptr;
    if (FTimer)
        FTimer->SetEnabled(false);
    // A form still waiting for an answer is cancelled, as its dialog no longer exists. A result
    // already chosen is kept.
    if (ModalResult() == mrNone)
        SetModalResult(mrCancel);
}

void TRurMessageForm::BuildTaskDialog(TCustomRurTaskDialog* dialog)
{
    FTaskDialog = dialog;
    // Asks for the notice that clears FTaskDialog when the dialog is freed, on which the checks
    // during the build depend.
    dialog->FreeNotification(this);
    FCommandLinks = dialog->Options().Contains(doCommandLinks);
    FFooterColor = dialog->FooterColor();
    FFooterTextColor = dialog->FooterTextColor();
    FInstructionTextColor = dialog->InstructionTextColor();
    FFooterLineColor = dialog->FooterLineColor();
    FMinFormWidth = dialog->NonNativeMinFormWidth();
    TMeasuringScope measuring(*this);
    FDPIScale = DialogDPIScale();
    // Scaled as the layout pass scales them, so that what is placed here lines up with what the
    // layout places, at any resolution.
    Canvas()->Font()->SetHeight(-13);
    ScaleMargins(true);
    UseTextFont();
    // Handlers raised while building (a button made, the verification box checked, the input's text
    // set) may free the dialog: the build ends there and the caller frees the form. Freeing the
    // dialog's owner form frees this form too: the build then touches nothing of it.
    TLifeWatch self(LifeMark());
    // The form is tested first: once it is freed, even reading FTaskDialog would touch released
    // memory.
    const auto stopped = [&] { return self.Gone() || !FTaskDialog; };
    FBuilding = true;
    struct TBuilt {
        const TLifeWatch& Self;
        bool& Building;
        // Clears the flag on every way out, early returns included, unless the form itself is gone
        // and the reference with it.
        ~TBuilt()
        {
            if (!Self.Gone())
                Building = false;
        }
    } built{self, FBuilding};

    SetCaption(DialogCaption(*dialog));
    // FCalcWidth holds the widest need found so far. It starts with the caption, and the steps
    // below only raise it.
    FCalcWidth = CaptionWidth();
    // BuildInstruction moves this margin to the right of the icon, and the radio buttons are
    // placed from it, so they have to be built after the instruction.
    FHorzParaMargin = FHorzMargin;
    int y = FVertMargin;
    BuildButtons();
    if (stopped())
        return;
    SizeButtons();
    int textWidth, textHeight;
    // Measured even without an instruction, because the width also carries the icon's allowance.
    MeasureInstruction(textWidth, textHeight);
    BuildIcon(*dialog);
    if (!dialog->Instruction().empty())
        BuildInstruction(*dialog, textWidth, textHeight, y);
    BuildTimerAndProgressBar(*dialog, y);
    BuildRadioButtons(*dialog);
    if (!dialog->ExpandedText().empty())
        BuildExpander(*dialog, y);
    const int verificationWidth = dialog->VerificationText().empty() ? 0 : BuildVerification(*dialog);
    if (stopped())
        return;
    if (!dialog->Footer().empty())
        MeasureFooter(y, S(26));
    // The expander must exist by now, since its width and labels count in the row.
    const int rowWidth = ButtonRowWidth() + verificationWidth;
    if (dialog->Content().empty())
        y -= S(20);
    BuildInputControl(FHorzMargin + IconAllowance(), y);
    if (stopped())
        return;

    // The screen's limit is applied last and so wins over the least form width and over the texts.
    FCalcWidth = std::min(WidthForTexts(rowWidth, textWidth), WidestClient());
    const TRect screen = ScreenOf(*this).Bounds;
    // The client width comes before the input control, the progress bar and the positions, which
    // are all fitted to it.
    SetClientWidth(FCalcWidth);
    StretchInputControl();
    if (FProgressBar)
        FProgressBar->SetWidth(ClientWidth() - 2 * FHorzMargin);

    SetPositions();
    if (FExpandButton) {
        // The flag is first set to the opposite of the state wanted, so that SetExpanded meets a
        // real change. With doExpandedDefault it goes from false to true.
        FExpanded = !dialog->Options().Contains(doExpandedDefault);
        SetExpanded(dialog->Options().Contains(doExpandedDefault));
    }
    // Centred on the monitor's bounds, its offset included: a form 400 wide on a screen from 1920
    // to 3840 gets 1920 + 960 - 200 = 2680 as its left edge.
    SetBounds(screen.Left + screen.Width() / 2 - Width() / 2, screen.Top + screen.Height() / 2 - Height() / 2, Width(),
              Height());
}

String TRurMessageForm::DialogCaption(const TCustomRurTaskDialog& dialog)
{
    if (!dialog.Title().empty())
        return dialog.Title();
    // The program's file name without its folder and extension.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    String caption = FromWidePtr(path);
    // With no separator the search gives npos, and adding 1 wraps to 0, so the whole name is kept.
    // Cutting at the last dot turns my.tool.exe into my.tool, and a name without a dot stays
    // whole.
    caption = caption.substr(caption.find_last_of(u"\\/") + 1);
    return caption.substr(0, caption.rfind(u'.'));
}

int TRurMessageForm::CaptionWidth()
{
    // An empty caption asks for no width. A caption 200 wide at a scale of 1.5 asks for 200 + 75 =
    // 275.
    return Caption().empty() ? 0 : MeasureText(Caption(), 1000).Width + S(50);
}

void TRurMessageForm::BuildIcon(TCustomRurTaskDialog& dialog)
{
    const int iconId = TaskDialogFormIconId(dialog.Icon());
    if (iconId == 0 && dialog.CustomIcon()->Empty())
        return;
    FIcon = new TImage(this);
    FIcon->SetName(u"Image");
    FIcon->SetParent(this);
    FIcon->SetStretch(true);
    // A custom icon goes before the stock one, whichever type the dialog names.
    if (!dialog.CustomIcon()->Empty()) {
        FIcon->Picture()->Assign(dialog.CustomIcon());
    } else if (dialog.Icon() == tiBlank) {
        // The image is made but hidden. This branch is reached only when the type has an id, so
        // IconAllowance still keeps the space free.
        FIcon->SetVisible(false);
    } else if (dialog.Icon() == tiShield) {
        TBitmap shield;
        LoadDialogBitmap(shield, u"TD_SHIELD");
        FIcon->Picture()->Assign(&shield);
        FIcon->SetTransparent(true);
    } else {
        TIcon icon;
        // LoadIcon returns a shared system icon that must not be destroyed. The copy gives the
        // TIcon a handle that it may own.
        icon.SetHandle(CopyIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(iconId))));
        FIcon->Picture()->Assign(&icon);
    }
    FIcon->SetBounds(FHorzMargin, FVertMargin - 5, S(32), S(32));
}

void TRurMessageForm::BuildInstruction(TCustomRurTaskDialog& dialog, int textWidth, int textHeight, int& y)
{
    FMessage = new TLabel(this);
    FMessage->SetName(u"Instr");
    FMessage->SetParent(this);
    // The label keeps the size measured beforehand; sizing itself would upset the lines placed
    // below it.
    FMessage->SetAutoSize(false);
    FMessage->SetWordWrap(true);
    FMessage->SetTransparent(true);
    FMessage->Font()->SetHeight(S(-15));
    FMessage->Font()->SetStyle({fsBold});
    FMessage->Font()->SetColor(FInstructionTextColor == clNone ? InstructionColor : FInstructionTextColor);
    FMessage->SetBiDiMode(BiDiMode());
    FMessage->SetCaption(dialog.Instruction());
    // The text column starts right of the icon; the layout pass moves a right-to-left label to the
    // column's other edge once the form's width is known.
    const int left = FHorzMargin + IconAllowance();
    FMessage->SetBounds(left, y, textWidth - IconAllowance(), textHeight);
    // y is passed by reference, so the controls built next start below the instruction.
    y += textHeight + FVertSpacing;
    FHorzParaMargin = left;
}

void TRurMessageForm::BuildTimerAndProgressBar(TCustomRurTaskDialog& dialog, int y)
{
    const TTaskDialogOptions options = dialog.Options();
    if (options.Contains(doTimer) || dialog.AutoClose() || options.Contains(doProgressBarMarquee) ||
        options.Contains(doProgressBar)) {
        // The timer has no owner component: the unique_ptr alone frees it.
        FTimer = std::make_unique<TTimer>(nullptr);
        FTimer->SetInterval(100);
        FTimer->SetOnTimer(MakeHandler<&TRurMessageForm::TimerTick>(this));
    }
    // The marquee option alone gives a timer but no bar; it only changes the style of a bar asked
    // for with doProgressBar.
    if (!options.Contains(doProgressBar))
        return;
    FProgressBar = new TProgressBar(this);
    FProgressBar->SetName(u"ProgressBar");
    FProgressBar->SetParent(this);
    FProgressBar->SetBounds(FHorzMargin, y, FProgressBar->Width(), S(12));
    FProgressBar->SetMin(dialog.ProgressBarMin());
    FProgressBar->SetMax(dialog.ProgressBarMax());
    FProgressBar->SetPosition(0);
    if (options.Contains(doProgressBarMarquee)) {
        FProgressBar->SetStyle(pbstMarquee);
        FProgressBar->SetMarqueeInterval(10);
    }
}

void TRurMessageForm::PlaceRadioButton(TWinControl* radio, const String& text)
{
    const int left = FHorzParaMargin + FHorzMargin;
    // Widened for the caption on one line; the layout wraps it within the width the form then has.
    const TTextSize caption = MeasureTextIn(*radio->Font(), text, OneLineWidth);
    radio->SetBounds(left, radio->Top(), Width() - left - 4, radio->Height());
    // The width needed runs from the form's left edge: a button at 28 with a caption of 200 and a
    // margin of 14 needs 242, plus the room for the mark.
    FCalcWidth = std::max(FCalcWidth, left + caption.Width + FHorzMargin + S(RadioMarkRoom));
}

void TRurMessageForm::BuildRadioButtons(TCustomRurTaskDialog& dialog)
{
    if (dialog.RadioButtons()->Count() == 0)
        return;
    const TTaskDialogOptions options = dialog.Options();
    // The result is set before a button is clicked, so a dialog closed untouched already reports
    // its default, or 0 when none is wanted.
    dialog.SetRadioButtonResult(options.Contains(doNoDefaultRadioButton) ? 0 : dialog.DefaultRadioButton());
    for (int i = 0; i < dialog.RadioButtons()->Count(); ++i) {
        TWinControl* radio = dialog.CreateRadioButton(this);
        FRadioList.push_back(radio);
        dialog.InitRadioButton(this, radio, MakeHandler<&TRurMessageForm::RadioClick>(this), i);
        const String& text = dialog.RadioButtons()->Strings(i);
        // The text is handed over because the button has no caption until the next statement.
        // UpdateDialog passes the button's own caption instead.
        PlaceRadioButton(radio, text);
        dialog.SetRadioButtonCaption(radio, text);
        // A default below 1 means the first button. Otherwise it is an id counted from
        // TaskDialogFirstRadioButton, so that constant plus 2 checks the third button; an id
        // beyond the list checks none.
        bool checked;
        if (options.Contains(doNoDefaultRadioButton))
            checked = false;
        else if (dialog.DefaultRadioButton() < 1)
            checked = i == 0;
        else
            checked = i == dialog.DefaultRadioButton() - TaskDialogFirstRadioButton;
        dialog.SetRadioButtonChecked(radio, checked);
    }
}

// The form is made wide enough for the expanded text's lines, which are drawn in the text column.
void TRurMessageForm::MeasureExpandedText(int y)
{
    const String& text = FTaskDialog->ExpandedText();
    // Text with links is drawn as HTML and has to be measured as such, or its tags would count as
    // visible characters.
    if (FTaskDialog->Options().Contains(doHyperlinks)) {
        MeasureHTML(text, Rect(FHorzMargin, y, 300, y + 4096), true, FExpTextXSize, FExpTextYSize);
    } else {
        const TTextSize size = MeasureText(EscapedNewLinesAsReturns(text), 0);
        FExpTextXSize = size.Width;
        FExpTextYSize = size.Height;
    }
}

int TRurMessageForm::WidthForTexts(int rowWidth, int textWidth)
{
    // The expanded text starts to the right of the icon, so its width takes the allowance on top
    // of both margins: 400 wide with margins of 14 and an allowance of 46 needs 474. No expanded
    // text asks for nothing.
    const int expanded = FExpTextXSize > 0 ? FExpTextXSize + 2 * FHorzMargin + IconAllowance() : 0;
    // The row, the instruction and the footer are bare widths and get the margins added here.
    // FCalcWidth and the least width are already widths of the whole client area.
    return std::max({std::max({rowWidth, textWidth, FFooterXSize}) + 2 * FHorzMargin, expanded, FCalcWidth,
                     S(FMinFormWidth)});
}

void TRurMessageForm::BuildExpander(TCustomRurTaskDialog& dialog, int y)
{
    MeasureExpandedText(y);
    FExpandButton = new TTaskDialogButton(this);
    FExpandButton->SetName(u"ExpandButton");
    FExpandButton->SetParent(this);
    FExpandButton->SetCaption(u"");
    FExpandButton->SetModalResult(0);
    FExpandButton->SetBounds(0, 0, 19, 19);
    FExpandButton->SetOnClick(MakeHandler<&TRurMessageForm::ExpandClick>(this));
    FExpandButton->LoadPictures(u"TD_COLP", u"TD_COLPHOT", u"TD_COLPDOWN", u"");
    // The expander lies in the grey band whenever push buttons make one.
    const bool greyBand = !dialog.CommonButtons().Empty() ||
                          (!FCommandLinks && dialog.CustomButtons()->Count() > 0);
    if (greyBand)
        FExpandButton->SetBackColor(FFooterColor);
}

int TRurMessageForm::BuildVerification(TCustomRurTaskDialog& dialog)
{
    const TTaskDialogOptions options = dialog.Options();
    FVerificationCheck = new TCheckBox(this);
    FVerificationCheck->SetName(u"Verification");
    FVerificationCheck->SetParent(this);
    FVerificationCheck->SetBiDiMode(BiDiMode());
    FVerificationCheck->SetCaption(dialog.VerificationText());
    FVerificationCheck->SetColor(FCommandLinks ? clWindow : FFooterColor);
    FVerificationCheck->SetOnClick(MakeHandler<&TRurMessageForm::VerificationClick>(this));
    // Setting the check may raise the click handler, which may free the dialog or the form.
    // Nothing of either is touched after a failure, and the caller's own test ends the build.
    if (!DialogSurvives([&] { FVerificationCheck->SetChecked(options.Contains(doVerifyChecked)); }))
        return 0;
    // The starting state is stored at once, so the result is right even if the user never clicks
    // the box.
    dialog.SetVerifyResult(FVerificationCheck->Checked());
    const int textWidth = MeasureTextIn(*FVerificationCheck->Font(), dialog.VerificationText(), OneLineWidth).Width;
    // With a vertical spacing of 16 and a text 100 wide the box gets 32 + 100 + 16 = 148.
    const int verificationWidth = 2 * FVertSpacing + textWidth + 16;
    FCalcWidth = std::max(FCalcWidth, FHorzMargin + textWidth);
    FVerificationCheck->SetBounds(FHorzMargin, 0, verificationWidth, S(16));
    return verificationWidth;
}

int TRurMessageForm::ButtonRowWidth()
{
    int width = FcmBtnGroupWidth + FcsBtnGroupWidth;
    if (FExpandButton)
        width += std::max(MeasureText(FTaskDialog->CollapsControlText(), 0).Width,
                          MeasureText(FTaskDialog->ExpandControlText(), 0).Width) +
                 FExpandButton->Width() + 2 * FHorzSpacing;
    return width;
}

void TRurMessageForm::MeasureFooter(int top, int height)
{
    const TTaskDialogFooterIcon footerIcon = FTaskDialog->FooterIcon();
    MeasureHTML(FTaskDialog->Footer(), Rect(FHorzMargin, top, 300, top + height), false, FFooterXSize,
                FFooterYSize);
    FFooterIconID = TaskDialogFormFooterIconId(footerIcon);
    // Both the build and UpdateDialog come through here, so an image is made only when there is
    // none yet and removed when the icon type no longer has one.
    if (FFooterIconID != 0 && !FFooterIcon) {
        FFooterIcon = new TImage(this);
        FFooterIcon->SetName(u"FooterImage");
        FFooterIcon->SetParent(this);
        FFooterIcon->SetVisible(false);
        FFooterIcon->SetBounds(0, 0, S(FooterIconSize), S(FooterIconSize));
    } else if (FFooterIconID == 0 && FFooterIcon) {
        delete FFooterIcon;
        FFooterIcon = nullptr;
    }
}

// ---- Buttons ------------------------------------------------------------------------------------------

void TRurMessageForm::BuildButtons()
{
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    Canvas()->Font()->SetHeight(S(-13));
    const TCommonButtons common = dialog.CommonButtons();
    const int defaultId = dialog.DefaultButton();
    const TTaskDialogOptions options = dialog.Options();
    auto has = [&](TCommonButton b) { return common.Contains(b); };
    TCommonButton defaultButton;
    // Each id falls back to one other button when its own is missing: IDCANCEL in a dialog with
    // Yes and No gives cbNo. An id outside this list, such as a custom button's, ends at cbOK.
    switch (defaultId) {
    case 0: defaultButton = has(cbOK) ? cbOK : has(cbYes) ? cbYes : cbRetry; break;
    case IDOK: defaultButton = has(cbOK) ? cbOK : cbYes; break;
    case IDCANCEL: defaultButton = has(cbCancel) ? cbCancel : cbNo; break;
    case IDYES: defaultButton = has(cbYes) ? cbYes : cbOK; break;
    case IDNO: defaultButton = has(cbNo) ? cbNo : cbOK; break;
    case IDCLOSE: defaultButton = has(cbClose) ? cbClose : cbOK; break;
    default: defaultButton = cbOK; break;
    }
    // Chooses the button that Esc presses. With no default asked for it is Cancel, then No, then
    // OK, so a dialog with only an OK button can still be cancelled by key; with a default set
    // only Cancel qualifies.
    TCommonButton cancelCandidate = cbCancel;
    if (defaultId == 0)
        cancelCandidate = has(cbCancel) ? cbCancel : has(cbNo) ? cbNo : cbOK;

    // Answers false when the build ends; a button its handler freed is left out.
    auto makeCommon = [&](TCommonButton b, bool clickHandler) {
        TWinControl* button = nullptr;
        if (!NewButton(button))
            return false;
        if (!button)
            return true;
        FcmBtnList.push_back(button);
        button->SetName(TaskDialogButtonName(b));
        button->SetParent(this);
        dialog.SetButtonCaption(button, TaskDialogButtonCaption(b));
        dialog.SetButtonModalResult(button, TaskDialogButtonModalResult(b));
        // The tag marks the resolved default even when defaultId is -1 and the button is not made
        // the form's default.
        button->SetTag(b == defaultButton ? 1 : 0);
        if (options.Contains(doAllowDialogCancel) &&
            (TaskDialogButtonModalResult(b) == mrCancel || b == cancelCandidate))
            dialog.SetButtonCancel(button, true);
        if (defaultId != -1 && b == defaultButton) {
            dialog.SetButtonDefault(button, true);
            button->SetTabOrder(0);
        }
        if (clickHandler)
            button->SetOnClick(MakeHandler<&TRurMessageForm::ButtonClick>(this));
        // A default of -1 means that no button is chosen beforehand, so the buttons also leave the
        // tab order.
        if (defaultId == -1)
            button->SetTabStop(false);
        return true;
    };
    // Buttons are made in the order of the enumeration, which is also their order in FcmBtnList.
    for (int b = cbOK; b <= cbClose; ++b)
        if (has(static_cast<TCommonButton>(b)) && !makeCommon(static_cast<TCommonButton>(b), true))
            return;

    TStrings* lines = dialog.CustomButtons();
    const bool inputDialog = dynamic_cast<TRurInputTaskDialog*>(&dialog) != nullptr;
    if (FCommandLinks) {
        for (int i = 0; i < lines->Count(); ++i) {
            auto* link = new TTaskDialogButton(this);
            FcsBtnList.push_back(link);
            // The ids run parallel to FcsBtnList: CustomButtonId and CustomButton look up an entry
            // in one and read the other at the same index, so both must be extended together.
            FcsBtnIds.push_back(TaskDialogFirstCustomButton + i);
            link->SetName(u"Button" + IntToStr(i));
            link->SetParent(this);
            link->SetCaption(lines->Strings(i));
            link->SetMultiLine(dialog.MultiLineButtons());
            // Moving the pointer over a link gives it the focus, except in an input dialog, where
            // that would take it from the field being typed in.
            link->SetAutoFocus(defaultId != -1 && !inputDialog);
            link->SetModalResult(TaskDialogFirstCustomButton + i);
            if (!options.Contains(doCommandLinksNoIcon))
                link->LoadPictures(u"TD_ARW", u"TD_ARWHOT", u"TD_ARWDOWN", u"TD_ARWDIS");
            link->SetTabStop(defaultId != -1);
            link->SetOnClick(MakeHandler<&TRurMessageForm::ButtonClick>(this));
        }
    } else {
        // With no common buttons and no positive default the first custom button becomes the
        // default; otherwise the id asked for is compared as it is.
        const int defaultCustom = common.Empty() && defaultId <= 0 ? TaskDialogFirstCustomButton : defaultId;
        for (int i = 0; i < lines->Count(); ++i) {
            TWinControl* button = nullptr;
            if (!NewButton(button))
                return;
            // A skipped button still uses up its id, so later ids do not shift: if the second of
            // three is left out, the list holds the first id and the first plus 2.
            if (!button)
                continue;
            FcsBtnList.push_back(button);
            FcsBtnIds.push_back(TaskDialogFirstCustomButton + i);
            button->SetName(u"CSButton" + IntToStr(i));
            button->SetParent(this);
            dialog.SetButtonModalResult(button, TaskDialogFirstCustomButton + i);
            if (TaskDialogFirstCustomButton + i == defaultCustom)
                dialog.SetButtonDefault(button, true);
            dialog.SetButtonCaption(button, lines->Strings(i));
            button->SetOnClick(MakeHandler<&TRurMessageForm::ButtonClick>(this));
            if (defaultCustom == -1)
                button->SetTabStop(false);
        }
    }

    if (FcmBtnList.empty() && FcsBtnList.empty()) {
        // The dialog always gets a button. This one has no click handler of the form and relies on
        // its modal result.
        if (!makeCommon(cbOK, false) || FcmBtnList.empty())
            return;
        TWinControl* ok = FcmBtnList.back();
        // Marked here because makeCommon saw an empty set, in which a default of 0 resolves to
        // cbRetry and the OK button goes unmarked.
        ok->SetTag(1);
        dialog.SetButtonDefault(ok, true);
        // The only button is the one Esc presses, whichever default was asked for.
        if (options.Contains(doAllowDialogCancel))
            dialog.SetButtonCancel(ok, true);
    }
}

bool TRurMessageForm::NewButton(TWinControl*& button)
{
    return DialogSurvives([&] { button = FTaskDialog->CreateButton(this); });
}

void TRurMessageForm::SizeButtons()
{
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    // As for the margins, the average size is taken in the unscaled font because S scales the
    // results.
    Canvas()->Font()->SetHeight(-13);
    const TSize ave = GetAveCharSize();
    // A line height of 16 gives 28 - 3 = 25 on Windows 6 and later, and 50 at a scale of 2. A
    // height set by the application replaces this.
    int buttonHeight = S(MulDiv(14, ave.cy, 8) - (PlatformWindowsVersion().Major >= 6 ? 3 : 1));
    if (dialog.DefaultButtonHeight() > 0)
        buttonHeight = S(dialog.DefaultButtonHeight());
    // Push buttons fit their captions; a default width set by the application is their least one.
    const int leastWidth = dialog.DefaultButtonWidth() > 0 ? S(dialog.DefaultButtonWidth()) : S(70);
    const int gap = S(MulDiv(4, ave.cx, 4));
    UseTextFont();
    // UpdateDialog sizes the buttons again, so the sums must start from 0 or the row would grow
    // with each pass.
    FcmBtnGroupWidth = FcsBtnGroupWidth = 0;

    auto sizePush = [&](TWinControl* button, int& groupWidth) {
        button->Font()->SetHeight(S(-13));
        TFont saved;
        saved.Assign(Canvas()->Font());
        // The caption is measured in the font the dialog reports for that button, which may differ
        // from the canvas font; that one is restored below.
        dialog.GetButtonCaptionFont(button, Canvas()->Font());
        const String caption = button->Caption();
        RECT r{0, 0, 0, 0};
        DrawShapedText(Canvas()->Handle(), caption, r, DT_CALCRECT | DT_SINGLELINE | ReadingFlags());
        Canvas()->Font()->Assign(&saved);
        // A caption of 40 needs 56 at a scale of 1 and is raised to the least width of 70; one of
        // 90 gets 106.
        const int width = std::max(S(16) + static_cast<int>(r.right), leastWidth);
        button->SetBounds(button->Left(), button->Top(), width, buttonHeight);
        groupWidth += width + gap;
    };
    for (TWinControl* button : FcmBtnList)
        sizePush(button, FcmBtnGroupWidth);
    if (FCommandLinks) {
        // The links add nothing to the custom group's width, which stays 0. They raise FCalcWidth
        // directly instead.
        SizeCommandLinks(buttonHeight);
        return;
    }
    for (TWinControl* button : FcsBtnList)
        sizePush(button, FcsBtnGroupWidth);
}

void TRurMessageForm::SizeCommandLinks(int buttonHeight)
{
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    TFont heading, body;
    body.Assign(Canvas()->Font());
    body.SetHeight(S(-13) - 2);
    heading.Assign(&body);
    heading.SetHeight(S(-15));
    heading.SetStyle({fsBold});
    Canvas()->Font()->Assign(&body);
    const int lineHeight = Canvas()->TextHeight(u"gh") + S(20);
    UseTextFont();
    const bool noIcon = dialog.Options().Contains(doCommandLinksNoIcon);
    int widest = 0;
    for (TWinControl* control : FcsBtnList) {
        // The cast holds because BuildButtons puts only TTaskDialogButton objects in this list
        // while FCommandLinks is set.
        auto* link = static_cast<TTaskDialogButton*>(control);
        int height, width;
        MeasureCommandLinkText(*Canvas(), link->Caption(), &heading, true, dialog.MultiLineButtons(), height,
                               width, ReadingFlags(), &body);
        // The maximum only grows through the loop, so FCalcWidth ends up wide enough for all the
        // links.
        widest = std::max(widest, width + S(26));
        FCalcWidth = std::max(FCalcWidth, noIcon ? widest + FHorzMargin
                                                 : widest + 2 * FHorzMargin + FHorzSpacing + 32);
        link->Font()->Assign(&body);
        link->Font()->SetColor(InstructionColor);
        link->HeadingFont()->Assign(&heading);
        link->HeadingFont()->SetColor(dialog.CommandLinksTextColor());
        link->SetBorderColor(dialog.CommandLinksBorderColor());
        link->SetBorderColorHot(dialog.CommandLinksBorderColorHot());
        link->SetBounds(link->Left(), link->Top(), std::max(widest, S(60)),
                        std::max({lineHeight, buttonHeight, height}));
    }
}

TWinControl* TRurMessageForm::FindButton(int buttonId) const
{
    // Common buttons are searched first, so a custom button with the same id is not reached. An id
    // that nobody has gives null.
    for (TWinControl* button : FcmBtnList)
        if (FTaskDialog->GetButtonModalResult(button) == buttonId)
            return button;
    return CustomButton(buttonId);
}

int TRurMessageForm::CustomButtonId(const TWinControl* control) const
{
    const auto custom = std::find(FcsBtnList.begin(), FcsBtnList.end(), control);
    // -1 tells the caller that the control is not one of the custom buttons.
    return custom == FcsBtnList.end() ? -1 : FcsBtnIds[static_cast<size_t>(custom - FcsBtnList.begin())];
}

TWinControl* TRurMessageForm::CustomButton(int buttonId) const
{
    const auto id = std::find(FcsBtnIds.begin(), FcsBtnIds.end(), buttonId);
    return id == FcsBtnIds.end() ? nullptr : FcsBtnList[static_cast<size_t>(id - FcsBtnIds.begin())];
}

// ---- Measuring again --------------------------------------------------------------------------------

void TRurMessageForm::UpdateDialog()
{
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    TMeasuringScope measuring(*this);
    FDPIScale = DialogDPIScale();
    // Margins and least width as the build took them, so that measuring again keeps the form's width.
    Canvas()->Font()->SetHeight(-13);
    ScaleMargins(true);
    UseTextFont();
    SetCaption(DialogCaption(dialog));
    // Starting afresh from the caption lets shorter texts narrow the form. It has to come before
    // SizeButtons, which raises the value for command links.
    FCalcWidth = CaptionWidth();
    SizeButtons();

    int textWidth, textHeight;
    MeasureInstruction(textWidth, textHeight);
    if (FMessage) {
        FMessage->SetCaption(dialog.Instruction());
        FMessage->Font()->SetHeight(S(-15));
        // Only the size is measured again; the label keeps its corner until SetPositions runs.
        FMessage->SetBounds(FMessage->Left(), FMessage->Top(), textWidth - IconAllowance(), textHeight);
    }
    // The radio buttons keep what they show and the choice the user made; the dialog's lines may
    // have changed (Clear) since they were made.
    for (TWinControl* radio : FRadioList)
        PlaceRadioButton(radio, radio->Caption());
    if (FVerificationCheck) {
        FVerificationCheck->SetCaption(dialog.VerificationText());
        FVerificationCheck->SetLeft(FHorzMargin);
        // This textWidth belongs to the check box and hides the instruction's, which is the one
        // WidthForTexts takes below.
        const int textWidth = MeasureTextIn(*FVerificationCheck->Font(), dialog.VerificationText(), OneLineWidth).Width;
        FCalcWidth = std::max(FCalcWidth, FHorzMargin + textWidth);
    }
    FFooterXSize = FFooterYSize = 0;
    // An emptied footer still goes through while its icon exists, so that MeasureFooter can bring
    // the image in line with the icon type.
    if (!dialog.Footer().empty() || FFooterIcon)
        MeasureFooter(0, 26);
    // Cleared first, so that an expanded text since removed no longer counts in WidthForTexts.
    FExpTextXSize = 0;
    if (FExpandButton && !dialog.ExpandedText().empty())
        MeasureExpandedText(0);
    SetClientWidth(std::min(WidthForTexts(ButtonRowWidth(), textWidth), WidestClient()));
    if (FProgressBar)
        FProgressBar->SetWidth(ClientWidth() - 2 * FHorzMargin);
    // The positions depend on the new button sizes and client width, so they are worked out last,
    // before the repaint.
    SetPositions();
    Invalidate();
}
