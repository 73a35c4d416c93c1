// The smooth panel's settings, looks and tones, theme file, mouse handling, moving and resizing.
// Painting is in RurSmoothPanel_Paint.cpp.
#include "RurSmoothPanel.h"

#include "DesignFont.h"
#include "Forms.h"
#include "IniFiles.h"
#include "Messages.h"
#include "RurVersion.h"
#include "Streaming.h"

using namespace RurGDIP;

// ---- TRurSmoothPanelCaption ------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurSmoothPanelCaption)
{
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(TRurSmoothPanelLocation, Location).Default(plTopLeft);
    TAVIN_PROPERTY(int, Left).Default(0);
    TAVIN_PROPERTY(int, Top).Default(0);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TColor, ColorStart).Default(0xB0721C);
    TAVIN_PROPERTY(TColor, ColorEnd).Default(0x9F661A);
    TAVIN_PROPERTY(Byte, OpacityStart).Default(255);
    TAVIN_PROPERTY(Byte, OpacityEnd).Default(255);
    TAVIN_PROPERTY(TRurGradientType, GradientType).Default(gtVertical);
    TAVIN_PROPERTY(RurGDIP::HatchStyle, HatchStyle).Default(HatchStyleHorizontal);
    TAVIN_PROPERTY(TRurGDIPPicture*, Picture);
    TAVIN_PROPERTY(TAlignment, TextAlignment).Default(taLeftJustify);
    TAVIN_PROPERTY(bool, TextWordWrapping).Default(true);
    TAVIN_PROPERTY(TRurSmoothPanelTextRenderingHint, TextRendering).Default(tAntiAliasGridFit);
    TAVIN_PROPERTY(TColor, BackgroundColor).Default(clNone);
    TAVIN_PROPERTY(TColor, BackgroundColorTo).Default(clNone);
    TAVIN_PROPERTY(bool, Line).Default(true);
    TAVIN_PROPERTY(TColor, LineColor).Default(0xB0721C);
    TAVIN_PROPERTY(String, HTMLText);
    TAVIN_PROPERTY(TFont*, HTMLFont);
    TAVIN_PROPERTY(TRurSmoothPanelLocation, HTMLLocation).Default(plCenterCenter);
    TAVIN_PROPERTY(int, HTMLLeft).Default(0);
    TAVIN_PROPERTY(int, HTMLTop).Default(0);
    TAVIN_PROPERTY(TColor, HTMLURLColor).Default(0xFF0000);
    TAVIN_PROPERTY(TColor, HTMLShadowColor).Default(0x808080);
    TAVIN_PROPERTY(int, HTMLShadowOffset).Default(5);
    TAVIN_PROPERTY(bool, HTMLWordWrapping).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

// FOwner is only a pointer back to the panel that holds this caption. The change handlers are
// attached last, so setting the first font names and heights does not already refresh a panel that
// is still being built.
TRurSmoothPanelCaption::TRurSmoothPanelCaption(TRurSmoothPanel* AOwner)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()), FPicture(std::make_unique<TRurGDIPPicture>()),
      FHTMLFont(NewDesignFont(-11))
{
    FFont->SetName(u"Tahoma");
    FFont->SetHeight(-16);
    // Held in the design's pixels: the caption engine scales it to the screen.
    FHTMLFont->SetName(u"Tahoma");
    const TNotifyEvent changed = MakeHandler<&TRurSmoothPanelCaption::Changed>(this);
    FFont->SetOnChange(changed);
    FHTMLFont->SetOnChange(changed);
    FPicture->SetOnChange(changed);
}

TRurSmoothPanelCaption::~TRurSmoothPanelCaption() = default;

TPersistent* TRurSmoothPanelCaption::GetOwner() const { return FOwner; }

// Both fonts and the picture report here, so editing one of them in place redraws the panel just
// as a property of the caption does.
void TRurSmoothPanelCaption::Changed(TObject*)
{
    if (FOwner)
        FOwner->RefreshPanel();
}

void TRurSmoothPanelCaption::Assign(const TPersistent* Source)
{
    // A source of another type, null or the caption itself is ignored without an error.
    const auto* s = dynamic_cast<const TRurSmoothPanelCaption*>(Source);
    if (!s || s == this)
        return;
    FText = s->FText;
    FLocation = s->FLocation;
    FLeft = s->FLeft;
    FTop = s->FTop;
    FColorStart = s->FColorStart;
    FColorEnd = s->FColorEnd;
    FGradientType = s->FGradientType;
    FHatchStyle = s->FHatchStyle;
    FOpacityStart = s->FOpacityStart;
    FOpacityEnd = s->FOpacityEnd;
    // The picture and the fonts are copied into the objects this caption already holds, so their
    // change handlers stay attached.
    FPicture->Assign(s->FPicture.get());
    FHTMLText = s->FHTMLText;
    FHTMLLocation = s->FHTMLLocation;
    FHTMLLeft = s->FHTMLLeft;
    FHTMLTop = s->FHTMLTop;
    FHTMLURLColor = s->FHTMLURLColor;
    FHTMLShadowColor = s->FHTMLShadowColor;
    FHTMLShadowOffset = s->FHTMLShadowOffset;
    FFont->Assign(s->FFont.get());
    FHTMLFont->Assign(s->FHTMLFont.get());
    FLine = s->FLine;
    FTextWordWrapping = s->FTextWordWrapping;
    FHTMLWordWrapping = s->FHTMLWordWrapping;
    FTextAlignment = s->FTextAlignment;
    // The plain fields above are written without their setters, so this one call reports them all.
    Changed(this);
}

// ---- TRurSmoothPanel ---------------------------------------------------------------------------------

namespace {

// A look's colours: the caption text brush, its line, the fill's four colours and border, and how
// the fill changes besides.
struct TPanelLook {
    // SetComponentStyle finds a row by this value, so the order of the rows has no meaning.
    TRujStyle Style;
    // Colours are written as blue, green, red: 0xB0721C is red 1C, green 72 and blue B0. A mirror
    // colour of None means the look has no second gradient.
    TColor Start, End, Line, Color, ColorTo, Mirror, MirrorTo, Border;
    // MirrorGradient makes the mirror part a vertical gradient, Radial adds a radial glow, and
    // Flat sets the rounding and the shadow offset to 0.
    bool MirrorGradient, Radial, Flat;
};

constexpr TColor None = clNone;

// A style without a row here still gets the settings SetComponentStyle makes for every look, but
// keeps the colours that were there before.
constexpr TPanelLook PanelLooks[] = {
    {tsOffice2003Blue, 0, 0, 0, 0xFDEADA, 0xE4AE88, None, None, 0xDFD2C5, false, false, false},
    {tsOffice2003Silver, 0, 0, 0, 0xF7F3F3, 0xE6D8D8, None, None, 0x927476, false, false, false},
    {tsOffice2003Olive, 0, 0, 0, 0xCFF0EA, 0x8CC0B1, None, None, 0x6B7760, false, false, false},
    {tsOffice2003Classic, 0, 0, 0, 0xFFFFFF, 0xC9D1D5, None, None, 0x808080, false, false, false},
    {tsOffice2007Luna, 0xB0721C, 0x9F661A, 0xB0721C, 0xFAF1E9, 0xEDD8C7, 0xEDD8C7, 0xFFF2E7, 0xE3B28D, true, false,
     false},
    {tsOffice2007Obsidian, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xCFC6C1, 0xC5BBB4, 0xC5BBB4, 0xECECE5, 0x000000, true, false,
     false},
    {tsWindowsXP, 0, 0, 0, clBtnFace, clBtnFace, None, None, 0x000000, false, false, false},
    {tsWhidbey, 0, 0, 0, 0xFFFFFF, 0xD9E9EC, None, None, 0x828F92, false, false, false},
    {tsOffice2007Silver, 0xB0721C, 0x9F661A, 0xB0721C, 0xF6F1EE, 0xE7DCD5, 0xE7DCD5, 0xF4F4EE, 0x74706F, true, false,
     false},
    {tsWindowsVista, 0, 0, 0xFDDE99, 0xFDF8F1, 0xFCEFD5, None, None, 0xFDDE99, false, false, false},
    {tsWindows7, 0, 0, 0xCEA27D, 0xFCEBDC, 0xFCDBC1, None, None, 0xCEA27D, false, false, false},
    {tsTerminal, 0, 0, 0, clBtnFace, clBtnFace, None, None, 0x000000, false, false, false},
    {tsOffice2010Blue, 0x5B391E, 0x5B391E, 0x5B391E, 0xFDF6EF, 0xF0DAC7, None, None, 0xC7B29F, false, true, false},
    {tsOffice2010Silver, 0x5B391E, 0x5B391E, 0x5B391E, 0xFFFFFF, 0xEDE5E0, None, None, 0xD2CDC8, false, true, false},
    {tsOffice2010Black, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xBFBFBF, 0x919191, None, None, 0x6D6D6D, false, true, false},
    {tsWindows8, 0, 0, 0xE4E3E2, 0xFFFFFF, 0xFFFFFF, None, None, 0xE4E3E2, false, true, true},
    {tsWindows10, 0, 0, 0xE4E3E2, 0xFFFFFF, 0xFFFFFF, None, None, 0xE4E3E2, false, true, true},
    {tsOffice2013White, 0, 0, 0xD4D4D4, 0xFFFFFF, 0xFFFFFF, None, None, 0xD4D4D4, false, true, true},
    {tsOffice2013LightGray, 0, 0, 0xC6C6C6, 0xFFFFFF, 0xFFFFFF, None, None, 0xC6C6C6, false, true, true},
    {tsOffice2013Gray, 0, 0, 0xABABAB, 0xFFFFFF, 0xFFFFFF, None, None, 0xABABAB, false, true, true},
    {tsOffice2016White, 0x505050, 0x505050, 0xD4D4D4, 0xFFFFFF, 0xFFFFFF, None, None, 0xD4D4D4, false, true, true},
    {tsOffice2016Gray, 0x424242, 0x424242, 0x444444, 0xB2B2B2, 0xB2B2B2, None, None, 0x444444, false, false, true},
    {tsOffice2016Black, 0xA6A6A6, 0xA6A6A6, 0x444444, 0x363636, 0x363636, None, None, 0x444444, false, false, true},
    {tsOffice2019White, 0x444648, 0x444648, 0xC4C6C8, 0xFFFFFF, 0xFFFFFF, None, None, 0xC4C6C8, false, false, true},
    {tsOffice2019Gray, 0x232425, 0x232425, 0x666666, 0xB8BBBE, 0xB8BBBE, None, None, 0x666666, false, false, true},
    {tsOffice2019Black, 0xFFFFFF, 0xFFFFFF, 0xADB0B3, 0x303132, 0x303132, None, None, 0xADB0B3, false, false, true},
};

} // namespace

TAVIN_PUBLISHED(TRurSmoothPanel)
{
    TAVIN_PROPERTY(bool, AnchorHint).Default(false);
    TAVIN_PROPERTY(bool, CanMove).Default(false);
    TAVIN_PROPERTY(bool, Resizable).Default(false);
    TAVIN_PROPERTY(bool, ResizeHandle).Default(true);
    TAVIN_PROPERTY(TColor, ResizeHandleColor).Default(0);
    TAVIN_PROPERTY(Byte, ResizeHandleOpacity).Default(255);
    TAVIN_PROPERTY(int, ResizeHandleSize).Default(17);
    TAVIN_PROPERTY(bool, Transparent).Default(true);
    TAVIN_PROPERTY(TRurSmoothPanelCaption*, Caption);
    TAVIN_PROPERTY(TGDIPFill*, Fill);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(TGDIPPictureContainer*, PictureContainer);
    TAVIN_PROPERTY(String, Version);
    // Applying a look overwrites colours in Caption and Fill, so it has to be read before them;
    // otherwise it would wipe out the values stored for those two.
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom).ReadFirst();
    TAVIN_PROPERTY(TRurSmoothPanelAnchorClickEvent, OnAnchorClick);
    TAVIN_PROPERTY(TRurSmoothPanelAnchorHintEvent, OnAnchorHint);
    TAVIN_PROPERTY(TRurSmoothPanelDrawEvent, OnDraw);
    TAVIN_PROPERTY(TNotifyEvent, OnEndMoveSize);
}

TRurSmoothPanel::TRurSmoothPanel(TComponent* AOwner)
    : TCustomControl(AOwner), FFill(std::make_unique<TGDIPFill>()), FOfficeHint(std::make_unique<TRurHintInfo>())
{
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    // The owner's hook is used, which leaves the fill's OnChange free for the program.
    FFill->SetOwnerOnChange(MakeHandler<&TRurSmoothPanel::FillChanged>(this));
    SetDoubleBuffered(true);
    SetBounds(Left(), Top(), 256, 128);
    // The caption must exist before SetComponentStyle below, which writes its colours.
    FCaption = std::make_unique<TRurSmoothPanelCaption>(this);
    FDroppedInDesigner = IsDroppedInDesigner(this);
    if (FDroppedInDesigner)
        SetComponentStyle(DroppedControlLook(AOwner));
    // The look given to a dropped panel stays in the colours of the fill and the caption, but the
    // style itself goes back to custom.
    FRujStyle = tsCustom;
}

TRurSmoothPanel::~TRurSmoothPanel() = default;

void TRurSmoothPanel::CreateWnd()
{
    TCustomControl::CreateWnd();
    // The designer has named the panel by its first window.
    if (FDroppedInDesigner) {
        // Cleared at the first window, so a window created again later does not overwrite a
        // caption text edited in the meantime.
        FDroppedInDesigner = false;
        FCaption->SetText(Name());
    }
}

void TRurSmoothPanel::CreateParams(TCreateParams& AParams)
{
    TCustomControl::CreateParams(AParams);
    // The window gets no system border, whatever style the base class asked for.
    AParams.Style &= ~DWORD(WS_BORDER);
}

String TRurSmoothPanel::Version() const { return KitVersionText(GetVersionNr()); }

// Every change of the panel's look has to end here. Invalidate alone would paint the kept picture
// again; the flag marks that picture as out of date.
void TRurSmoothPanel::RefreshPanel()
{
    FCacheStale = true;
    Invalidate();
}

// This setter and those after it do not compare with the old value, so setting the same value
// again also refreshes the panel.
void TRurSmoothPanel::SetResizable(bool value)
{
    FResizable = value;
    RefreshPanel();
}

void TRurSmoothPanel::SetResizeHandle(bool value)
{
    FResizeHandle = value;
    RefreshPanel();
}

void TRurSmoothPanel::SetResizeHandleColor(TColor value)
{
    FResizeHandleColor = value;
    RefreshPanel();
}

void TRurSmoothPanel::SetResizeHandleOpacity(Byte value)
{
    FResizeHandleOpacity = value;
    RefreshPanel();
}

void TRurSmoothPanel::SetResizeHandleSize(int value)
{
    FResizeHandleSize = value;
    RefreshPanel();
}

void TRurSmoothPanel::SetTransparent(bool value)
{
    FTransparent = value;
    RefreshPanel();
}

void TRurSmoothPanel::SetFill(TGDIPFill* value)
{
    // Assigning the panel's own fill to itself would change nothing, so it is left out. Another
    // fill is copied into the existing object, and the caller keeps the one passed in.
    if (value == FFill.get())
        return;
    FFill->Assign(value);
    // The control's own Color follows the fill's first colour, here as in SetComponentStyle.
    SetColor(FFill->Color());
    RefreshPanel();
}

void TRurSmoothPanel::SetImages(TCustomImageList* value)
{
    // The list is not owned. FreeNotification makes it tell the panel when it is freed, and
    // Notification then clears the pointer; null is accepted and detaches the list.
    FImages = value;
    if (value)
        value->FreeNotification(this);
    RefreshPanel();
}

void TRurSmoothPanel::SetPictureContainer(TGDIPPictureContainer* value)
{
    FPictureContainer = value;
    if (value)
        value->FreeNotification(this);
    RefreshPanel();
}

void TRurSmoothPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Only removals matter here, and once the panel itself is being destroyed the pointers need no
    // clearing.
    if (Operation != opRemove || ComponentState().Contains(csDestroying))
        return;
    // Both pointers are compared, since without this the next painting could reach a component
    // that is already freed.
    if (AComponent == FImages)
        FImages = nullptr;
    if (AComponent == FPictureContainer)
        FPictureContainer = nullptr;
}

void TRurSmoothPanel::Assign(const TPersistent* Source)
{
    const auto* panel = dynamic_cast<const TRurSmoothPanel*>(Source);
    if (!panel) {
        TCustomControl::Assign(Source);
        return;
    }
    // From another panel only the caption, the fill and the transparency are taken; images,
    // resizing settings and event handlers stay as they are.
    FCaption->Assign(panel->FCaption.get());
    FFill->Assign(panel->FFill.get());
    FTransparent = panel->FTransparent;
    RefreshPanel();
}

void TRurSmoothPanel::DefineProperties(TFiler& Filer)
{
    TCustomControl::DefineProperties(Filer);
    // Written as 0 whatever the look, read and ignored: the look is applied, not stored.
    Filer.DefineProperty(
        u"RujStyle", [](TReader& reader) { reader.ReadInteger(); }, [](TWriter& writer) { writer.WriteInteger(0); },
        true);
}

// ---- Looks and tones ----------------------------------------------------------------------------

void TRurSmoothPanel::SetComponentStyle(TRujStyle AStyle)
{
    // Custom is only recorded and changes no colour, so the present look stays as the starting
    // point for the user's own settings.
    FRujStyle = AStyle;
    if (AStyle == tsCustom)
        return;
    FFill->BeginUpdate();
    // These settings are common to all looks and come before the table, because a row may replace
    // them: a radial look sets the glow again, and a flat one turns the rounding of 10 into 0.
    FFill->SetGradientType(gtVertical);
    FFill->SetGlow(gmNone);
    FFill->SetRounding(10);
    FFill->SetShadowColor(0x808080);
    FCaption->SetBackgroundColor(clNone);
    FCaption->SetBackgroundColorTo(clNone);
    for (const TPanelLook& look : PanelLooks) {
        if (look.Style != AStyle)
            continue;
        FCaption->SetColorStart(look.Start);
        FCaption->SetColorEnd(look.End);
        FCaption->SetLineColor(look.Line);
        FFill->SetColor(look.Color);
        FFill->SetColorTo(look.ColorTo);
        FFill->SetColorMirror(look.Mirror);
        FFill->SetColorMirrorTo(look.MirrorTo);
        FFill->SetBorderColor(look.Border);
        if (look.MirrorGradient)
            FFill->SetGradientMirrorType(gtVertical);
        if (look.Radial)
            FFill->SetGlow(gmRadial);
        if (look.Flat) {
            FFill->SetRounding(0);
            FFill->SetShadowOffset(0);
        }
    }
    // The fill's changes are bracketed by BeginUpdate and EndUpdate, and only then is its colour
    // handed on and the panel refreshed.
    FFill->EndUpdate();
    SetColor(FFill->Color());
    RefreshPanel();
}

void TRurSmoothPanel::SetColorTones(const TColorTones& ATones)
{
    // The caption takes the selected tones while the body takes the background ones. Start and end
    // get the same colour in each pair, so nothing is left of a gradient.
    FCaption->SetBackgroundColor(ATones.Selected.BrushColor);
    FCaption->SetBackgroundColorTo(ATones.Selected.BrushColor);
    FCaption->SetColorStart(ATones.Selected.TextColor);
    FCaption->SetColorEnd(ATones.Selected.TextColor);
    FCaption->SetLineColor(ATones.Background.BorderColor);
    // The HTML text stands on the body, not on the caption's band, so it takes the body's text
    // colour.
    FCaption->HTMLFont()->SetColor(ATones.Background.TextColor);
    FCaption->Font()->SetName(GetDefaultFontName());
    Font()->SetName(GetDefaultFontName());
    Font()->SetColor(ATones.Background.TextColor);
    FFill->BeginUpdate();
    FFill->SetColor(ATones.Background.BrushColor);
    FFill->SetColorTo(ATones.Background.BrushColor);
    FFill->SetColorMirror(ATones.Background.BrushColor);
    FFill->SetColorMirrorTo(ATones.Background.BrushColor);
    FFill->SetBorderColor(ATones.Background.BorderColor);
    FFill->SetRounding(0);
    // Without a shadow colour a plain move no longer repaints the panel; see WM_WINDOWPOSCHANGED
    // in WndProc.
    FFill->SetShadowColor(clNone);
    FFill->EndUpdate();
    RefreshPanel();
}

// Runs after loading and at each style change. In the designer, without an active style, or when
// the client area is excluded from styling, the colours stay as they are.
void TRurSmoothPanel::ApplyVclStyleTones()
{
    if (ComponentState().Contains(csDesigning) || !IsVclStyled(StyleServices(this), false)
        || !StyleElements().Contains(seClient))
        return;
    TColorTones tones;
    GetVclStyleTones(tones, StyleServices(this));
    // A style that offers no tones (only the first colour is touched then) leaves the panel as it is.
    if (tones.Background.BrushColor != clNone)
        SetColorTones(tones);
}

void TRurSmoothPanel::Loaded()
{
    TCustomControl::Loaded();
    // Comes after the properties are read, so a style's tones win over the colours stored in the
    // form.
    ApplyVclStyleTones();
    RefreshPanel();
}

// ---- Theme file --------------------------------------------------------------------------------------

void TRurSmoothPanel::SaveToTheme(const String& AFileName)
{
    TIniFile ini(AFileName);
    // The theme id with a suffix names the section, one for the fill and one for the caption.
    // LoadFromTheme must build the same names, or it will not find what was saved here.
    FFill->SaveToFile(ini, GetThemeId() + u".Fill");
    FCaption->SaveToFile(ini, GetThemeId() + u".Caption");
}

void TRurSmoothPanel::LoadFromTheme(const String& AFileName)
{
    TIniFile ini(AFileName);
    FFill->LoadFromFile(ini, GetThemeId() + u".Fill");
    FCaption->LoadFromfile(ini, GetThemeId() + u".Caption");
}

// ---- Size, scale and mouse ------------------------------------------------------------------------

void TRurSmoothPanel::Resize()
{
    // OnResize may free the panel.
    if (Survives([this] { TCustomControl::Resize(); }))
        RefreshPanel();
}

void TRurSmoothPanel::ChangeScale(int M, int D, bool AIsDpiChange)
{
    TCustomControl::ChangeScale(M, D, AIsDpiChange);
    // MulDiv rounds to the nearest whole number: from 96 to 120 a rounding of 10 becomes 13
    // (12.5), and a font height of -16 becomes -20. The HTML font is left out, because its scaling
    // is done when the text is drawn.
    FFill->SetRounding(MulDiv(FFill->Rounding(), M, D));
    FCaption->Font()->SetHeight(MulDiv(FCaption->Font()->Height(), M, D));
}

TRect TRurSmoothPanel::GetResizeHandleRect() const
{
    const int rounding = FFill->Rounding();
    // Rounded corners push the grip inwards by a third of the rounding, square ones by a fixed 3
    // pixels. For a panel of 256 x 128 without shadow offset, with a grip of 17 and a rounding of
    // 10, the grip starts at 236,108.
    const int extra = rounding == 0 ? 3 : 0;
    const int x = Width() - FFill->ShadowOffset() - FResizeHandleSize - rounding / 3 - extra;
    const int y = Height() - FFill->ShadowOffset() - FResizeHandleSize - rounding / 3 - extra;
    return Bounds(x, y, FResizeHandleSize, FResizeHandleSize);
}

bool TRurSmoothPanel::PtInCaption(TPoint APoint) const
{
    // The strip for dragging is the top 20 pixels, whatever the caption's font or position. The
    // column at X = 0 is not part of it, but the row at Y = 0 is.
    return APoint.X > 0 && APoint.X < Width() && APoint.Y >= 0 && APoint.Y < 20;
}

void TRurSmoothPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    // The move and resize handlers may free the panel.
    if (!Survives([&] { TCustomControl::MouseMove(Shift, X, Y); }))
        return;
    if (FResizing) {
        // The panel grows by the way the mouse went since the last move: with a width of 256, from
        // X 240 to 250 gives 266. The old position is stored only if the panel survived, since it
        // is one of its fields.
        if (Survives([&] { SetBounds(Left(), Top(), X + Width() - FOldPos.X, Y + Height() - FOldPos.Y); }))
            FOldPos = TPoint{X, Y};
        return;
    }
    const String anchor = GetAnchorAt(X, Y);
    // MouseDown reads this flag, so a link counts as clicked only if a move over it came first.
    FMouseOnAnchor = !anchor.empty();
    // A hint on screen belongs to the old link. It is taken down when the mouse goes to another
    // link or off the links.
    if (FAnchorHint && anchor != FOldAnchor && Application)
        Application->CancelHint();
    FOldAnchor = anchor;
    const TRect grip = GetResizeHandleRect();
    const bool onGrip = FResizable && X >= grip.Left && X <= grip.Right && Y >= grip.Top && Y <= grip.Bottom;
    // A link wins over the grip where the two overlap; elsewhere the user's own cursor comes back.
    ShowCursor(FMouseOnAnchor ? crHandPoint : onGrip ? crSizeNWSE : FUserCursor);
}

// The mouse handling changes the cursor only through here, which keeps FShownCursor in step. If
// the program sets another cursor while the hand is shown, the next call notices the difference
// and keeps that one as the user's.
void TRurSmoothPanel::ShowCursor(TCursor ACursor)
{
    // A cursor other than the one the panel showed last was set by the user meanwhile.
    if (Cursor() != FShownCursor)
        FUserCursor = Cursor();
    FShownCursor = ACursor;
    SetCursor(ACursor);
}

void TRurSmoothPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handlers may free the panel (a link that closes it), or end the press (a window they
    // bring up).
    if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(Button, Shift, X, Y); }))
        return;
    if (FMouseOnAnchor) {
        // The link is looked up again at the point of the press, as the flag only tells that the
        // last move was over one.
        const String anchor = GetAnchorAt(X, Y);
        if (!anchor.empty() && FOnAnchorClick && !PressGoesOn(*this, [&] { FOnAnchorClick(this, anchor); }))
            return;
    }
    const TRect grip = GetResizeHandleRect();
    if (FResizable && X >= grip.Left && X <= grip.Right && Y >= grip.Top && Y <= grip.Bottom) {
        FResizing = true;
        // With the capture the panel goes on getting mouse moves outside its window, which it
        // needs when it is made larger.
        SetCapture(Handle());
        FOldPos = TPoint{X, Y};
    }
}

void TRurSmoothPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Survives([&] { TCustomControl::MouseUp(Button, Shift, X, Y); }))
        return;
    // Runs for every release, also when no resize was going on; then it only puts the cursor
    // right.
    EndResize();
}

void TRurSmoothPanel::EndResize()
{
    if (FResizing) {
        // Cleared before the capture is released, because ReleaseCapture sends a message back into
        // WndProc, which may call EndResize again; the second call then finds nothing to end.
        FResizing = false;
        if (GetCapture() == Handle())
            ReleaseCapture();
    }
    // If the cursor is still the one the panel showed, the user's comes back. If not, the program
    // has set a new one, and ShowCursor keeps it as the user's.
    ShowCursor(Cursor() == FShownCursor ? FUserCursor : Cursor());
}

void TRurSmoothPanel::WndProc(TMessage& AMessage)
{
    // A resize whose capture went before the release ends there: later moves resize nothing.
    if (FPressCapture.Lost(*this, AMessage))
        EndResize();
    switch (AMessage.Msg) {
    case CM_HINTSHOW:
        if (THintInfo* hint = TCMHintShow(AMessage).HintInfo; FAnchorHint && hint) {
            THintInfo& info = *hint;
            String anchor = GetAnchorAt(info.CursorPos.X, info.CursorPos.Y);
            if (!anchor.empty()) {
                // If the handler frees the panel, nothing of it may be touched any more, not even
                // by the inherited handling below.
                if (FOnAnchorHint && !Survives([&] { FOnAnchorHint(this, anchor); }))
                    return;
                info.HintStr = anchor;
                const TPoint screen = ClientToScreen(info.CursorPos);
                // The hint appears 10 pixels to the right of the cursor and 10 above it, in screen
                // coordinates.
                info.HintPos = TPoint{screen.X + 10, screen.Y - 10};
            }
        }
        TCustomControl::WndProc(AMessage);
        // Set after the inherited handling so that its answer does not count; a result of 0 lets
        // the hint be shown.
        AMessage.Result = 0;
        return;
    case WM_NCHITTEST: {
        TCustomControl::WndProc(AMessage);
        // Only hits in the client area are changed, and none in the designer or without CanMove.
        if (ComponentState().Contains(csDesigning) || !FCanMove || AMessage.Result != HTCLIENT)
            return;
        // The message holds screen coordinates as signed 16-bit halves. Without the cast to short,
        // a point at -10 on a monitor left of the main one would be read as 65526.
        const TPoint point =
            ScreenToClient(TPoint{short(LOWORD(AMessage.LParam)), short(HIWORD(AMessage.LParam))});
        // Where a child control lies under the point the answer stays as it was, so the child
        // still gets its clicks.
        if (PtInCaption(point) && !ControlAtPos(point, true, true)) {
            // Over a title bar Windows sends no client mouse moves, so the link and cursor state
            // is updated by hand. If a handler frees the panel here, only the message is written
            // afterwards.
            MouseMove(TShiftState{}, point.X, point.Y);
            // Windows now treats the strip as a title bar and moves the panel itself;
            // WM_EXITSIZEMOVE tells when that ends.
            AMessage.Result = HTCAPTION;
        }
        return;
    }
    case WM_EXITSIZEMOVE:
        TCustomControl::WndProc(AMessage);
        // The event comes last, so nothing of the panel is used after its handler.
        if (FOnEndMoveSize)
            FOnEndMoveSize(this);
        return;
    case WM_SIZE:
        // The resize handlers may free the panel.
        if (Survives([&] { TCustomControl::WndProc(AMessage); }))
            Invalidate();
        return;
    case WM_WINDOWPOSCHANGED:
        // A change of position repaints only in the designer or when a shadow is drawn, which
        // takes an offset above 0 and a colour other than clNone. Flat looks and style tones each
        // rule that out. The panel's state is read only after it is known to have survived.
        if (Survives([&] { TCustomControl::WndProc(AMessage); }) && !ComponentState().Contains(csDestroying)
            && (ComponentState().Contains(csDesigning) || (FFill->ShadowOffset() > 0 && FFill->ShadowColor() != clNone)))
            Invalidate();
        return;
    case CM_STYLECHANGED:
        TCustomControl::WndProc(AMessage);
        ApplyVclStyleTones();
        return;
    case CM_SYSCOLORCHANGE:
        // The kept picture may hold system colours of before.
        FCacheStale = true;
        TCustomControl::WndProc(AMessage);
        return;
    default:
        TCustomControl::WndProc(AMessage);
        return;
    }
}
