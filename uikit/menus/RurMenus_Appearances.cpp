// The menu appearance classes: defaults, comparing and refreshing writes, and Assign.
#include "RurMenus_Appearances.h"

#include "DesignFont.h"
#include "Forms.h"
#include "RurMenuUtil.h"
#include "RurMenus_Components.h"
#include "RurMenus_Engine.h"
#include "RurStyleIF.h"

namespace {

// The screen's menu font held in design pixels (the framework's default font before the screen
// exists): the items scale the look's fonts.
std::unique_ptr<TFont> ScreenMenuFont()
{
    // This font is the result only while no Screen exists; otherwise the assignment below replaces
    // its attributes.
    auto font = NewDesignFont(-11);
    if (Screen)
        font->Assign(Screen->MenuFont());
    return font;
}

} // namespace

// Face, style and colour come from the screen's menu font; the height is set after the assignment,
// which would otherwise overwrite it.
std::unique_ptr<TFont> NewMenuFont(int height)
{
    auto font = ScreenMenuFont();
    font->SetHeight(height);
    return font;
}

// Derives the notes font from the same screen font, two points smaller, so it follows the user's
// face and style and differs only in size and colour.
std::unique_ptr<TFont> NewNotesFont(TColor color)
{
    auto font = ScreenMenuFont();
    font->SetSize(font->Size() - 2);
    font->SetColor(color);
    return font;
}

// Writes into a font the caller owns. With a Screen, the assignment first restores the unscaled
// height, so repeated calls do not multiply the scale; without one, the target's present height is
// what gets scaled.
void AssignScreenMenuFont(TFont& target, float scale)
{
    if (Screen)
        target.Assign(Screen->MenuFont());
    target.SetHeight(ScreenFontScaled(target.Height(), scale));
}

// ---- TGradientBar ------------------------------------------------------------------------------

TAVIN_PUBLISHED(TGradientBar)
{
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(TColor, ColorTo);
    TAVIN_PROPERTY(RurMenus::TGradientDirection, GradientDirection);
}

TGradientBar::TGradientBar(TMenu* AMenu) : FMenu(AMenu) {}

// The cast also accepts derived classes. The derived Assign methods fall back on this one when the
// source is a different kind of bar, so that two unlike bars still exchange their two colours and
// direction. FMenu is not copied: each bar stays with its own menu.
void TGradientBar::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TGradientBar*>(source)) {
        FColor = other->FColor;
        FColorTo = other->FColorTo;
        FGradientDirection = other->FGradientDirection;
        return;
    }
    TPersistent::Assign(source);
}

// Index 0 is the start colour and 1 the end colour. The raise does not return, so no value is
// needed after it.
TColor TGradientBar::GetColorIndexed(int index) const
{
    if (index == 0)
        return FColor;
    if (index == 1)
        return FColorTo;
    RurMenuUtil::RaiseInvalidPropertyIndex(index);
}

// Uses the same index mapping as the getter. It only stores the colour, while the indexed setters
// of TRootItem also ask for a remeasure.
void TGradientBar::SetColorIndexed(int index, TColor value)
{
    if (index == 0)
        FColor = value;
    else if (index == 1)
        FColorTo = value;
    else
        RurMenuUtil::RaiseInvalidPropertyIndex(index);
}

// ---- TIconBar ----------------------------------------------------------------------------------

#define RUR_PUBLISH_MARKS                                                                                          \
    TAVIN_PROPERTY(TColor, CheckColor);                                                                            \
    TAVIN_PROPERTY(TColor, CheckColorTo);                                                                          \
    TAVIN_PROPERTY(TColor, CheckBorder);                                                                           \
    TAVIN_PROPERTY(RurMenus::TGradientDirection, CheckGradientDirection);                                          \
    TAVIN_PROPERTY(TColor, RadioColor);                                                                            \
    TAVIN_PROPERTY(TColor, RadioColorTo);                                                                          \
    TAVIN_PROPERTY(TColor, RadioBorder);                                                                           \
    TAVIN_PROPERTY(RurMenus::TGradientDirection, RadioGradientDirection)

TAVIN_PUBLISHED(TIconBar)
{
    // The check and radio properties are published through one macro, here and in TSelectedItem,
    // so both classes stream the same names.
    RUR_PUBLISH_MARKS;
    TAVIN_PROPERTY(TColor, SeparatorColor);
    TAVIN_PROPERTY(int, Size).Default(24);
}

TIconBar::TIconBar(TMenu* AMenu) : TGradientBar(AMenu)
{
    // Colours are written blue, green, red from the high byte down: 0xFFF9F9 is red 249, green
    // 249, blue 255, a very light blue.
    FColor = 0xFFF9F9;
    FColorTo = 0xBBA0A1;
    FGradientDirection = RurMenus::gdHorizontal;
}

void TIconBar::Assign(const TPersistent* source)
{
    // A null result means that the source is not an icon bar; the base then copies what any
    // gradient bar has in common.
    auto* other = dynamic_cast<const TIconBar*>(source);
    if (!other) {
        TGradientBar::Assign(source);
        return;
    }
    // The column's own gradient stays: a preset's column look is copied, not its colours.
    FMarks = other->FMarks;
    // The size goes through its setter so that copying a look also asks for a remeasure.
    SetSize(other->FSize);
    FSeparatorColor = other->FSeparatorColor;
}

// The new size is stored before the remeasure, which would otherwise work with the old width.
void TIconBar::SetSize(int value)
{
    StoreSize(value);
    Remeasure();
}

// ---- TSelectedItem -----------------------------------------------------------------------------

TAVIN_PUBLISHED(TSelectedItem)
{
    RUR_PUBLISH_MARKS;
    TAVIN_PROPERTY(TColor, BorderColor);
    TAVIN_PROPERTY(TColor, ColorMirror);
    TAVIN_PROPERTY(TColor, ColorMirrorTo);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TFont*, NotesFont);
    TAVIN_PROPERTY(bool, UseSystemFont).Default(true);
}

// Both fonts are created here and owned by the object for its whole life; later writes copy into
// them and never replace the pointers. The negative height asks for a character height of 12
// pixels, without the internal leading.
TSelectedItem::TSelectedItem(TMenu* AMenu)
    : TGradientBar(AMenu), FFont(NewMenuFont(-12)), FNotesFont(NewNotesFont(clWindowText))
{
    FColor = 0xC2EEFF;
    // Set explicitly because the font made by NewMenuFont carries the colour of the screen's menu
    // font.
    FFont->SetColor(clWindowText);
}

void TSelectedItem::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TSelectedItem*>(source);
    if (!other) {
        TGradientBar::Assign(source);
        return;
    }
    // As the platform's look copies it: the highlight's own gradient and the check border stay.
    FColorMirror = other->FColorMirror;
    FColorMirrorTo = other->FColorMirrorTo;
    FBorderColor = other->FBorderColor;
    // Copies the font's contents, so source and target keep separate fonts.
    FFont->Assign(other->FFont.get());
    SetUseSystemFont(other->FUseSystemFont);
    // The marks are copied one by one, not as a whole as in TIconBar::Assign, because copying the
    // structure would also overwrite the check border.
    FMarks.CheckColor = other->FMarks.CheckColor;
    FMarks.CheckColorTo = other->FMarks.CheckColorTo;
    FMarks.CheckGradientDirection = other->FMarks.CheckGradientDirection;
    FMarks.RadioColor = other->FMarks.RadioColor;
    FMarks.RadioColorTo = other->FMarks.RadioColorTo;
    FMarks.RadioBorder = other->FMarks.RadioBorder;
    FMarks.RadioGradientDirection = other->FMarks.RadioGradientDirection;
}

// The value is copied, so the caller keeps ownership of the font passed in. A different face or
// height changes the text's extent, hence the remeasure.
void TSelectedItem::SetFont(TFont* value)
{
    FFont->Assign(value);
    Remeasure();
}

void TSelectedItem::SetNotesFont(TFont* value)
{
    FNotesFont->Assign(value);
    Remeasure();
}

// Changes the flag alone: FFont keeps its contents, and the remeasure is asked for even when the
// value is the same.
void TSelectedItem::SetUseSystemFont(bool value)
{
    FUseSystemFont = value;
    Remeasure();
}

// ---- TRootItem ---------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRootItem)
{
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(bool, UseSystemFont).Default(true);
    TAVIN_PROPERTY(TColor, HoverColor);
    TAVIN_PROPERTY(TColor, HoverColorTo);
    TAVIN_PROPERTY(TColor, HoverColorMirror);
    TAVIN_PROPERTY(TColor, HoverColorMirrorTo);
    TAVIN_PROPERTY(RurMenus::TGradientDirection, HoverGradientDirection);
    TAVIN_PROPERTY(TColor, HoverBorderColor);
    TAVIN_PROPERTY(TColor, HoverTextColor);
    TAVIN_PROPERTY(TColor, SelectedColor);
    TAVIN_PROPERTY(TColor, SelectedColorTo);
    TAVIN_PROPERTY(TColor, SelectedColorMirror);
    TAVIN_PROPERTY(TColor, SelectedColorMirrorTo);
    TAVIN_PROPERTY(RurMenus::TGradientDirection, SelectedGradientDirection);
    TAVIN_PROPERTY(TColor, SelectedBorderColor);
    TAVIN_PROPERTY(TColor, SelectedTextColor);
}

TRootItem::TRootItem(TMenu* AMenu) : TGradientBar(AMenu), FFont(NewMenuFont(-12))
{
    // In blue, green, red order 0xE5D7D7 is red 215, green 215, blue 229. The bar runs
    // horizontally from this to the lighter 0xF7F2F2.
    FColor = 0xE5D7D7;
    FColorTo = 0xF7F2F2;
    FGradientDirection = RurMenus::gdHorizontal;
}

void TRootItem::Assign(const TPersistent* source)
{
    // Any other gradient bar gives only its colours and direction through the base, which are the
    // very values a root item source leaves alone.
    auto* other = dynamic_cast<const TRootItem*>(source);
    if (!other) {
        TGradientBar::Assign(source);
        return;
    }
    // The bar's own gradient and the hover mirror colours stay, as the platform's look copies them.
    FFont->Assign(other->FFont.get());
    SetUseSystemFont(other->FUseSystemFont);
    SetSelectedColor(other->SelectedColor());
    SetSelectedColorTo(other->SelectedColorTo());
    FSelectedGradientDirection = other->FSelectedGradientDirection;
    FSelectedBorderColor = other->FSelectedBorderColor;
    FSelectedTextColor = other->FSelectedTextColor;
    SetHoverColor(other->HoverColor());
    SetHoverColorTo(other->HoverColorTo());
    FHoverGradientDirection = other->FHoverGradientDirection;
    FHoverBorderColor = other->FHoverBorderColor;
    FHoverTextColor = other->FHoverTextColor;
    SetSelectedColorMirror(other->SelectedColorMirror());
    SetSelectedColorMirrorTo(other->SelectedColorMirrorTo());
}

void TRootItem::SetFont(TFont* value)
{
    FFont->Assign(value);
    Remeasure();
}

void TRootItem::SetUseSystemFont(bool value)
{
    FUseSystemFont = value;
    Remeasure();
}

// Takes the screen's current menu font again. The whole font is overwritten, height and colour
// included, so a font set by hand survives this call only while UseSystemFont is false.
void TRootItem::UpdateFont()
{
    if (FUseSystemFont && Screen)
        FFont->Assign(Screen->MenuFont());
}

TColor TRootItem::GetHoverColorIndexed(int index) const
{
    // The four hover colours share one array, so the range is checked before it is indexed: 0 to 3
    // are valid, and -1 or 4 raises.
    if (index < 0 || index > 3)
        RurMenuUtil::RaiseInvalidPropertyIndex(index);
    return FHover[index];
}

// A bad index raises before anything is written, so the colours stay as they were. A valid write
// asks for a remeasure even if the colour is unchanged.
void TRootItem::SetHoverColorIndexed(int index, TColor value)
{
    if (index < 0 || index > 3)
        RurMenuUtil::RaiseInvalidPropertyIndex(index);
    FHover[index] = value;
    Remeasure();
}

// The selected colours are kept like the hover colours, in their own array with the same range of
// 0 to 3.
TColor TRootItem::GetSelectedColorIndexed(int index) const
{
    if (index < 0 || index > 3)
        RurMenuUtil::RaiseInvalidPropertyIndex(index);
    return FSelected[index];
}

// Follows the rules of SetHoverColorIndexed: check, store, then remeasure.
void TRootItem::SetSelectedColorIndexed(int index, TColor value)
{
    if (index < 0 || index > 3)
        RurMenuUtil::RaiseInvalidPropertyIndex(index);
    FSelected[index] = value;
    Remeasure();
}

// ---- TBackground -------------------------------------------------------------------------------

TAVIN_PUBLISHED(TBackground)
{
    TAVIN_PROPERTY(TPicture*, Image);
    TAVIN_PROPERTY(TBackgroundPosition, Position).Default(bpCenter);
    TAVIN_PROPERTY(int, OffsetX).Default(0);
    TAVIN_PROPERTY(int, OffsetY).Default(0);
    TAVIN_PROPERTY(int, MarginX).Default(0);
    TAVIN_PROPERTY(int, MarginY).Default(0);
}

TBackground::TBackground(TMenu* AMenu) : TGradientBar(AMenu)
{
    // Red 253, green 250, blue 255: nearly white.
    FColor = 0xFFFAFD;
}

// Defaulted here, where TPicture and TBitmap are complete types, as unique_ptr needs in order to
// delete them.
TBackground::~TBackground() = default;

void TBackground::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TBackground*>(source);
    if (!other) {
        TGradientBar::Assign(source);
        return;
    }
    // Reads the source's field directly, since Image() would create an empty picture there. A
    // source without a picture passes null, which drops the picture here too.
    SetImage(other->FImage.get());
    FOffsetX = other->FOffsetX;
    FOffsetY = other->FOffsetY;
    FPosition = other->FPosition;
    FColor = other->FColor;
    FColorTo = other->FColorTo;
}

// Creates the picture on first use, even through a const object, so a background that never shows
// one costs nothing. The pointer stays owned by the background and ends when SetImage receives
// null.
TPicture* TBackground::Image() const
{
    if (!FImage) {
        FImage = std::make_unique<TPicture>();
        // Each change to the picture raises the counter, which CompositionAt includes, so a
        // composition made before the change no longer equals one made after it.
        FImage->SetOnChange(TNotifyEvent([this](TObject*) { ++FPictureChanges; }));
    }
    // Repeated on each call because the graphic may have been replaced since the last one. With
    // tmAuto the bitmap itself supplies the transparent colour.
    if (auto* bitmap = dynamic_cast<TBitmap*>(FImage->Graphic())) {
        bitmap->SetTransparent(true);
        bitmap->SetTransparentMode(tmAuto);
    }
    return FImage.get();
}

// Null removes the picture; any other value is copied into the background's own one, created if
// needed.
void TBackground::SetImage(TPicture* value)
{
    if (!value) {
        FImage.reset();
        // Counted by hand, since after the reset no picture is left to report the change.
        ++FPictureChanges;
    } else
        Image()->Assign(value);
    Redraw();
}

// Tests the field and not Image(), so asking creates nothing. A picture object without a graphic,
// or with an empty one, counts as none.
bool TBackground::HasPicture() const
{
    return FImage && FImage->Graphic() && !FImage->Graphic()->Empty();
}

// Returns the top left corner at which the picture is drawn. Horizontal and vertical placement are
// worked out by separate switches. Without a picture, or for a position that neither switch lists,
// the result is the rectangle's own corner and the offsets are not applied.
void TBackground::CalcPicturePosition(const TRect& rect, int& x, int& y) const
{
    x = rect.Left;
    y = rect.Top;
    if (!HasPicture())
        return;
    const int width = FImage->Width(), height = FImage->Height();
    switch (FPosition) {
    case bpTopLeft:
    case bpBottomLeft:
        x += FOffsetX;
        break;
    case bpTopRight:
    case bpBottomRight:
        // With Left 10, a rectangle 200 wide, a picture 50 wide and offset 5, x is 10 + 200 + 5 -
        // 50 = 165. A positive offset moves right even from the right edge, so a gap there needs a
        // negative one.
        x += rect.Width() + FOffsetX - width;
        break;
    case bpTopCenter:
    case bpBottomCenter:
    case bpCenter:
        // The same numbers centred give 10 + 75 + 5 = 90. A picture wider than the rectangle makes
        // the difference negative and starts left of it.
        x += (rect.Width() - width) / 2 + FOffsetX;
        break;
    default:
        break;
    }
    switch (FPosition) {
    case bpTopLeft:
    case bpTopRight:
    case bpTopCenter:
        y += FOffsetY;
        break;
    case bpBottomLeft:
    case bpBottomRight:
    case bpBottomCenter:
        // With Top 0, height 100, a picture 20 high and offset -4, y is 0 + 100 - 4 - 20 = 76.
        y += rect.Height() + FOffsetY - height;
        break;
    case bpCenter:
        y += (rect.Height() - height) / 2 + FOffsetY;
        break;
    default:
        break;
    }
}

// The bitmap is created empty on first request and the same object is returned afterwards. The
// background owns it, so callers must not delete it.
TBitmap* TBackground::CacheBitmap()
{
    if (!FBitmap)
        FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

// Gathers the size, the picture counter, the placement and the colours into one value. Two results
// differ as soon as one of these does, so a new field that alters the drawing must be added here,
// or its change would go unnoticed.
TBackground::TComposition TBackground::CompositionAt(int width, int height) const
{
    return {width,    height,   FPictureChanges, FPosition, FOffsetX,          FOffsetY,
            FMarginX, FMarginY, FColor,          FColorTo,  FGradientDirection};
}

// ---- TSeparator --------------------------------------------------------------------------------

TAVIN_PUBLISHED(TSeparator)
{
    TAVIN_PROPERTY(int, Width).Default(1);
    TAVIN_PROPERTY(TGradientType, GradientType).Default(gtBoth);
    TAVIN_PROPERTY(int, GradientWidth).Default(0);
    TAVIN_PROPERTY(int, Margin).Default(2);
}

TSeparator::TSeparator(TMenu* AMenu) : TGradientBar(AMenu)
{
    FColor = 0x8F6D6E;
    FGradientDirection = RurMenus::gdHorizontal;
}

// Unlike the other bars, this one calls the base in either case: a separator also hands over its
// colours and direction, and another gradient bar hands over just those.
void TSeparator::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TSeparator*>(source)) {
        FWidth = other->FWidth;
        FGradientType = other->FGradientType;
        FGradientWidth = other->FGradientWidth;
        FMargin = other->FMargin;
    }
    TGradientBar::Assign(source);
}

// ---- TBarCaption -------------------------------------------------------------------------------

TAVIN_PUBLISHED(TBarCaption)
{
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TColor, ShadowColor);
    TAVIN_PROPERTY(int, Depth).Default(1);
    TAVIN_PROPERTY(TDirection, Direction).Default(dDownToUp);
}

// The caption's font is held in the design's pixels, as the band's width is.
TBarCaption::TBarCaption() : FFont(NewDesignFont(-19))
{
    FFont->SetName(u"Tahoma");
    // Size is in points: at 96 pixels per inch 14 points are 14 * 96 / 72, about 19 pixels, which
    // matches the height the font was created with.
    FFont->SetSize(14);
    FFont->SetColor(0xFFFFFF);
    FFont->SetStyle({fsBold, fsItalic});
}

// Copies the caption's look and text but not FMenu, so the target stays tied to its own menu. No
// refresh is asked for here.
void TBarCaption::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TBarCaption*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FOffsetY = other->FOffsetY;
    FAlignment = other->FAlignment;
    FCaption = other->FCaption;
    FFont->Assign(other->FFont.get());
    FShadowColor = other->FShadowColor;
    FHighlightColor = other->FHighlightColor;
    FDepth = other->FDepth;
    FDirection = other->FDirection;
}

void TBarCaption::SetFont(TFont* value)
{
    FFont->Assign(value);
    // The base refreshes through FMenu, whereas the setters of TSideBar go through FSideBarMenu.
    RefreshStyledMenu(FMenu, true);
}

// ---- TSideBar ----------------------------------------------------------------------------------

TAVIN_PUBLISHED(TSideBar)
{
    TAVIN_PROPERTY(bool, Visible).Default(false);
    TAVIN_PROPERTY(TSideBarVisibleIn, VisibleIn).Default(viFirstVisible);
    TAVIN_PROPERTY(TBackground*, Image);
    TAVIN_PROPERTY(TBackground*, Background);
    TAVIN_PROPERTY(int, Size).Default(24);
    TAVIN_PROPERTY(TColor, SplitterColor);
    TAVIN_PROPERTY(TColor, SplitterColorTo);
    TAVIN_PROPERTY(int, SplitterWidth).Default(1);
    TAVIN_PROPERTY(int, SplitterMargin).Default(0);
    TAVIN_PROPERTY(int, SplitterGradientWidth).Default(0);
    TAVIN_PROPERTY(TGradientType, SplitterGradientType).Default(gtBoth);
    TAVIN_PROPERTY(TColor, BorderColor);
}

// The two backgrounds exist before the side bar knows its menu: they refresh nothing themselves.
TSideBar::TSideBar() : FBackground(std::make_unique<TBackground>(nullptr)), FImage(std::make_unique<TBackground>(nullptr))
{
}

// Copies the side bar's own fields, then leaves the caption part to the base. A plain TBarCaption
// as source therefore changes only the caption.
void TSideBar::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TSideBar*>(source)) {
        SetVisible(other->FVisible);
        // The contents are copied into the existing backgrounds, so each side bar keeps its own
        // pair.
        FImage->Assign(other->FImage.get());
        FBackground->Assign(other->FBackground.get());
        FPosition = other->FPosition;
        FSize = other->FSize;
        FSplitterWidth = other->FSplitterWidth;
        FSplitterMargin = other->FSplitterMargin;
        FSplitterGradientWidth = other->FSplitterGradientWidth;
        FSplitterGradientType = other->FSplitterGradientType;
        FBorderColor = other->FBorderColor;
    }
    TBarCaption::Assign(source);
}

// Refreshes at once only for a main menu that already has a window. The cast gives null for no
// menu or for another kind, and then the value is just stored.
void TSideBar::SetVisible(bool value)
{
    FVisible = value;
    if (auto* menu = dynamic_cast<TMainMenu*>(FSideBarMenu); menu && menu->WindowHandle())
        RefreshStyledMenu(menu, true);
}

// The background was built without a menu, so the refresh has to be asked for here, through the
// side bar's menu.
void TSideBar::SetImage(TBackground* value)
{
    FImage->Assign(value);
    RefreshStyledMenu(FSideBarMenu, true);
}

void TSideBar::SetBackground(TBackground* value)
{
    FBackground->Assign(value);
    // Image() creates the picture if there is none, so the chain is valid without one: the graphic
    // is then no bitmap and the cast gives null. For a bitmap the cache is made transparent as
    // well, to match the picture.
    if (dynamic_cast<TBitmap*>(FBackground->Image()->Graphic()))
        FBackground->CacheBitmap()->SetTransparent(true);
    RefreshStyledMenu(FSideBarMenu, true);
}

// ---- RurMenus::TButtonAppearance ---------------------------------------------------------------

namespace RurMenus {

TAVIN_PUBLISHED(TButtonAppearance)
{
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(TColor, ColorTo);
    TAVIN_PROPERTY(TColor, HoverColor);
    TAVIN_PROPERTY(TColor, HoverColorTo);
    TAVIN_PROPERTY(TColor, DownColor);
    TAVIN_PROPERTY(TColor, DownColorTo);
    TAVIN_PROPERTY(TGradientDirection, GradientDirection);
    TAVIN_PROPERTY(TColor, BorderColor);
    TAVIN_PROPERTY(TColor, HoverBorderColor);
    TAVIN_PROPERTY(TColor, DownBorderColor);
    TAVIN_PROPERTY(TFont*, CaptionFont);
    TAVIN_PROPERTY(bool, UseSystemFont).Default(true);
}

namespace {

// Segoe UI came with Vista; earlier systems get Tahoma.
String InterfaceFontName()
{
    return IsVistaOrLater() ? u"Segoe UI" : u"Tahoma";
}

} // namespace

TButtonAppearance::TButtonAppearance() : FCaptionFont(std::make_unique<TFont>())
{
    FCaptionFont->SetName(InterfaceFontName());
}

void TButtonAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TButtonAppearance*>(source);
    // A source of another kind is ignored here and not passed on to the base, so the call then has
    // no effect.
    if (!other)
        return;
    FColor = other->FColor;
    FColorTo = other->FColorTo;
    FHoverColor = other->FHoverColor;
    FHoverColorTo = other->FHoverColorTo;
    FDownColor = other->FDownColor;
    FDownColorTo = other->FDownColorTo;
    FGradientDirection = other->FGradientDirection;
    FBorderColor = other->FBorderColor;
    FHoverBorderColor = other->FHoverBorderColor;
    FDownBorderColor = other->FDownBorderColor;
}

// Copies the font, then reports the change, so that the handler already sees the new values.
void TButtonAppearance::SetCaptionFont(TFont* value)
{
    FCaptionFont->Assign(value);
    Changed();
}

void TButtonAppearance::SetUseSystemFont(bool value)
{
    // An equal value ends here, so setting true again does not reset a face name changed in the
    // meantime.
    if (FUseSystemFont == value)
        return;
    FUseSystemFont = value;
    // Turning the flag on replaces the face name only; size, style and colour stay. Turning it off
    // leaves the present face in place.
    if (value)
        FCaptionFont->SetName(InterfaceFontName());
}

// The handler is optional; when one is set it receives this object as the sender.
void TButtonAppearance::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

} // namespace RurMenus
