// The fill's settings, its copy, its INI section and its clipboard format. Painting is in
// GDIPFill_Paint.cpp.
#include "GDIPFill.h"

#include "Clipbrd.h"
#include "IniFiles.h"
#include "Streaming.h"
#include "SysUtils.h"

#include <algorithm>
#include <type_traits>

using namespace RurGDIP;

namespace {

// Stays 0 until InitializeGDIPFillUnit has run; LoadFromClipBoard takes 0 to mean that there is
// nothing to paste.
Word GDIPFillFormat = 0;

// What the clipboard carries: a component whose one published property is the fill, so that
// the component writer puts the fill's settings under "SaveObject.".
class TSaver : public TComponent {
    TAVIN_PUBLISHED_CLASS(TSaver, TComponent)
public:
    // The saver does not own the object it is given. Copying and pasting build it on the stack
    // without an owner, around a fill that outlives it.
    TSaver(TComponent* AOwner, TPersistent* AObject) : TComponent(AOwner), FSaveObject(AObject) {}
    explicit TSaver(TComponent* AOwner) : TComponent(AOwner) {}
    TPersistent* SaveObject() const { return FSaveObject; }
    void SetSaveObject(TPersistent* value) { FSaveObject = value; }

private:
    TPersistent* FSaveObject = nullptr;
};

TAVIN_PUBLISHED(TSaver) { TAVIN_PROPERTY(TPersistent*, SaveObject); }

// Joins two hex digits, the high one first: '3' and 'F' give 3 * 16 + 15 = 63. Lower case is
// accepted. Any other character throws, which ends the loading of the picture.
Byte HexToByte(Char AHigh, Char ALow)
{
    auto digit = [](Char c) {
        c = c >= u'a' && c <= u'z' ? Char(c - u'a' + u'A') : c;
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        throw EConvertError(u"No Hex-Number");
    };
    return Byte(digit(AHigh) * 16 + digit(ALow));
}

String StreamToHex(TStream& AStream)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // Saving leaves the stream at its end, so reading has to start over from the beginning.
    AStream.SetPosition(0);
    String result;
    result.reserve(size_t(AStream.Size()) * 2);
    Byte b = 0;
    while (AStream.Read(&b, 1) == 1) {
        // Each byte becomes two digits, high half first, in the order HexToByte expects: 0xC5
        // becomes "C5".
        result += digits[b >> 4];
        result += digits[b & 0xF];
    }
    return result;
}

// Pair by pair; an odd trailing digit is ignored.
void HexToStream(const String& AText, TMemoryStream& AStream)
{
    AStream.Clear();
    for (size_t i = 0; i + 1 < AText.size(); i += 2) {
        const Byte b = HexToByte(AText[i], AText[i + 1]);
        AStream.Write(&b, 1);
    }
    // Rewinds so that the picture is read from the first byte.
    AStream.SetPosition(0);
}

// Stores a picture as hex text together with the length of that text in characters, so 100 bytes
// give a length of 200. A picture without data writes empty text and 0, which replaces whatever an
// earlier save left under these keys.
void SavePicture(TCustomIniFile& AIni, const String& ASection, TRurGDIPPicture& APicture, const String& AKey,
                 const String& ALengthKey)
{
    String text;
    if (APicture.HasData()) {
        TMemoryStream data;
        APicture.SaveToStream(data);
        text = StreamToHex(data);
    }
    AIni.WriteString(ASection, AKey, text);
    AIni.WriteInteger(ASection, ALengthKey, int(text.size()));
}

void LoadPicture(TCustomIniFile& AIni, const String& ASection, TRurGDIPPicture& APicture, const String& AKey,
                 int ALength)
{
    // A length of zero or less means that no picture was stored, and the present one is left
    // alone.
    if (ALength <= 0)
        return;
    TMemoryStream data;
    // Cuts the text to the stored length; shorter text is taken whole, and a missing key gives
    // empty text.
    HexToStream(AIni.ReadString(ASection, AKey, String()).substr(0, size_t(ALength)), data);
    APicture.LoadFromStream(data);
}

// A value outside the enumeration takes the field's default; an opacity is clamped to a byte.
template <class T>
void ReadOrdinal(TCustomIniFile& AIni, const String& ASection, const String& AKey, T& AField, T ADefault)
{
    // The field's current value stands in for a missing key, so a section that holds a few keys
    // changes just those settings. A Byte is clamped, so 300 becomes 255 and -5 becomes 0. The
    // default argument is used for enumerations alone, since a number outside their range has no
    // nearest meaning.
    const int value = AIni.ReadInteger(ASection, AKey, int(AField));
    if constexpr (std::is_same_v<T, Byte>)
        AField = Byte(std::clamp(value, 0, 255));
    else if constexpr (std::is_enum_v<T>)
        AField = value >= 0 && value < EnumInfoOf<T>().Count() ? T(value) : ADefault;
    else
        AField = T(value);
}

} // namespace

Word CF_GDIPFILL() { return GDIPFillFormat; }

void InitializeGDIPFillUnit() { GDIPFillFormat = TClipboard::RegisterFormat(u"GDI+ Fill"); }

TAVIN_PUBLISHED(TGDIPFill)
{
    // The clipboard copy travels through these published properties, while Assign and the INI
    // methods list their fields by hand. A new setting therefore has to be added in each place
    // where it should be carried along.
    TAVIN_PROPERTY(TColor, Color).Default(0xC0C0C0);
    TAVIN_PROPERTY(TColor, ColorTo).Default(0x808080);
    TAVIN_PROPERTY(TColor, ColorMirror).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorMirrorTo).Default(clNone);
    TAVIN_PROPERTY(TRurGradientType, GradientType).Default(gtVertical);
    TAVIN_PROPERTY(TRurGradientType, GradientMirrorType).Default(gtSolid);
    TAVIN_PROPERTY(RurGDIP::HatchStyle, HatchStyle).Default(HatchStyleHorizontal);
    TAVIN_PROPERTY(RurGDIP::HatchStyle, HatchStyleMirror).Default(HatchStyleHorizontal);
    TAVIN_PROPERTY(bool, BackGroundPictureAspectRatio).Default(false);
    TAVIN_PROPERTY(TFillPictureMode, BackGroundPictureMode).Default(pmOutsideFill);
    TAVIN_PROPERTY(TRurGDIPPicture*, BackGroundPicture);
    TAVIN_PROPERTY(TFillPicturePosition, BackGroundPicturePosition).Default(ppTopLeft);
    TAVIN_PROPERTY(int, BackGroundPictureLeft).Default(0);
    TAVIN_PROPERTY(int, BackGroundPictureTop).Default(0);
    TAVIN_PROPERTY(TPictureMode, BackGroundPictureAspectMode).Default(pmStretch);
    TAVIN_PROPERTY(TRurGDIPPicture*, Picture);
    TAVIN_PROPERTY(TFillPicturePosition, PicturePosition).Default(ppTopLeft);
    TAVIN_PROPERTY(int, PictureLeft).Default(0);
    TAVIN_PROPERTY(int, PictureTop).Default(0);
    TAVIN_PROPERTY(TFillPictureSize, PictureSize).Default(psOriginal);
    TAVIN_PROPERTY(int, PictureWidth).Default(50);
    TAVIN_PROPERTY(int, PictureHeight).Default(50);
    TAVIN_PROPERTY(bool, PictureAspectRatio).Default(false);
    TAVIN_PROPERTY(TPictureMode, PictureAspectMode).Default(pmStretch);
    TAVIN_PROPERTY(Byte, Opacity).Default(255);
    TAVIN_PROPERTY(Byte, OpacityTo).Default(255);
    TAVIN_PROPERTY(Byte, OpacityMirror).Default(255);
    TAVIN_PROPERTY(Byte, OpacityMirrorTo).Default(255);
    TAVIN_PROPERTY(TColor, BorderColor).Default(clNone);
    TAVIN_PROPERTY(Byte, BorderOpacity).Default(255);
    TAVIN_PROPERTY(int, BorderWidth).Default(1);
    TAVIN_PROPERTY(int, Rounding).Default(0);
    TAVIN_PROPERTY(TFillRoundingType, RoundingType).Default(rtBoth);
    TAVIN_PROPERTY(TColor, ShadowColor).Default(0x808080);
    TAVIN_PROPERTY(int, ShadowOffset).Default(0);
    TAVIN_PROPERTY(TShadowType, ShadowType).Default(stRightBottom);
    TAVIN_PROPERTY(int, Angle).Default(0);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TGlowMode, Glow).Default(gmNone);
    TAVIN_PROPERTY(TColor, GlowGradientColor).Default(0xFFFFFF);
    TAVIN_PROPERTY(TColor, GlowRadialColor).Default(0xFFFFFF);
}

TGDIPFill::TGDIPFill()
    : FBackGroundPicture(std::make_unique<TRurGDIPPicture>()), FPicture(std::make_unique<TRurGDIPPicture>())
{
    // Both pictures live as long as the fill and report to it, so an edit made directly on a
    // picture reaches the fill as well.
    FBackGroundPicture->SetOnChange(MakeHandler<&TGDIPFill::PictureChanged>(this));
    FPicture->SetOnChange(MakeHandler<&TGDIPFill::PictureChanged>(this));
}

TGDIPFill::~TGDIPFill() = default;

void TGDIPFill::Changed()
{
    // While the count is above zero the notification is dropped, not saved for later. Code that
    // raises the count has to call Changed itself once it is done.
    if (FUpdateCount == 0)
        FChangeHooks.Notify(this);
}

void TGDIPFill::EndUpdate()
{
    // Lowers the count without notifying; a surplus call leaves it at zero.
    if (FUpdateCount > 0)
        --FUpdateCount;
}

void TGDIPFill::SetBackGroundPicture(TRurGDIPPicture* value)
{
    // The fill keeps its own picture object and takes over the contents, so the caller's object
    // stays with the caller. Assigning the fill's own picture to itself does nothing.
    if (value != FBackGroundPicture.get())
        FBackGroundPicture->Assign(value);
}

void TGDIPFill::SetPicture(TRurGDIPPicture* value)
{
    if (value != FPicture.get())
        FPicture->Assign(value);
}

void TGDIPFill::Assign(const TPersistent* Source)
{
    // A null source, one of another type or the fill itself leaves everything unchanged and raises
    // no notification.
    const auto* s = dynamic_cast<const TGDIPFill*>(Source);
    if (!s || s == this)
        return;
    // The pictures' own notifications wait for the one at the end.
    ++FUpdateCount;
    FPictureAspectRatio = s->FPictureAspectRatio;
    FPictureAspectMode = s->FPictureAspectMode;
    FBackGroundPictureAspectRatio = s->FBackGroundPictureAspectRatio;
    FBackGroundPictureAspectMode = s->FBackGroundPictureAspectMode;
    FColor = s->FColor;
    FColorTo = s->FColorTo;
    FColorMirror = s->FColorMirror;
    FColorMirrorTo = s->FColorMirrorTo;
    FGradientType = s->FGradientType;
    FGradientMirrorType = s->FGradientMirrorType;
    FHatchStyle = s->FHatchStyle;
    FHatchStyleMirror = s->FHatchStyleMirror;
    // Copies the contents into this fill's own picture, so the two fills share no picture object
    // afterwards.
    FBackGroundPicture->Assign(s->FBackGroundPicture.get());
    FBackGroundPicturePosition = s->FBackGroundPicturePosition;
    FBackGroundPictureLeft = s->FBackGroundPictureLeft;
    FBackGroundPictureTop = s->FBackGroundPictureTop;
    FPicture->Assign(s->FPicture.get());
    FPicturePosition = s->FPicturePosition;
    FPictureLeft = s->FPictureLeft;
    FPictureTop = s->FPictureTop;
    FPictureSize = s->FPictureSize;
    FPictureWidth = s->FPictureWidth;
    FPictureHeight = s->FPictureHeight;
    FOpacity = s->FOpacity;
    FOpacityTo = s->FOpacityTo;
    FOpacityMirror = s->FOpacityMirror;
    FOpacityMirrorTo = s->FOpacityMirrorTo;
    FBorderColor = s->FBorderColor;
    FBorderWidth = s->FBorderWidth;
    FRounding = s->FRounding;
    FRoundingType = s->FRoundingType;
    FShadowColor = s->FShadowColor;
    FShadowOffset = s->FShadowOffset;
    FShadowType = s->FShadowType;
    FAngle = s->FAngle;
    FBorderOpacity = s->FBorderOpacity;
    FBackGroundPictureMode = s->FBackGroundPictureMode;
    FGlowGradientColor = s->FGlowGradientColor;
    FGlowRadialColor = s->FGlowRadialColor;
    FGlow = s->FGlow;
    // Lowered before Changed, which would otherwise stay silent. If the caller holds the count up
    // as well, the notification is still suppressed.
    --FUpdateCount;
    Changed();
}

// ---- INI section ---------------------------------------------------------------------------------

namespace {

// The foreground picture's text length has a key of its own; files of older versions held it
// under "PictureSize", where the size mode belongs.
const String PictureLengthKey = u"PictureTextLength";

} // namespace

void TGDIPFill::SaveToFile(TCustomIniFile& AIni, const String& ASection)
{
    // Enumerations are written as their ordinal numbers, so reordering one would change the
    // meaning of files already saved.
    auto write = [&](const String& key, int value) { AIni.WriteInteger(ASection, key, value); };
    write(u"Color", int(FColor));
    write(u"ColorTo", int(FColorTo));
    write(u"ColorMirror", int(FColorMirror));
    write(u"ColorMirrorTo", int(FColorMirrorTo));
    write(u"GradientType", FGradientType);
    write(u"GradientMirrorType", FGradientMirrorType);
    write(u"HatchStyle", FHatchStyle);
    write(u"HatchStyleMirror", FHatchStyleMirror);
    write(u"BackGroundPictureMode", FBackGroundPictureMode);
    write(u"BackGroundPicturePosition", FBackGroundPicturePosition);
    write(u"BackGroundPictureLeft", FBackGroundPictureLeft);
    write(u"BackGroundPictureTop", FBackGroundPictureTop);
    write(u"PicturePosition", FPicturePosition);
    write(u"PictureLeft", FPictureLeft);
    write(u"PictureTop", FPictureTop);
    write(u"PictureSize", FPictureSize);
    write(u"PictureWidth", FPictureWidth);
    write(u"PictureHeight", FPictureHeight);
    write(u"Opacity", FOpacity);
    write(u"OpacityTo", FOpacityTo);
    write(u"OpacityMirror", FOpacityMirror);
    write(u"OpacityMirrorTo", FOpacityMirrorTo);
    write(u"BorderColor", int(FBorderColor));
    write(u"BorderOpacity", FBorderOpacity);
    write(u"BorderWidth", FBorderWidth);
    write(u"Rounding", FRounding);
    write(u"RoundingType", FRoundingType);
    write(u"ShadowOffset", FShadowOffset);
    write(u"ShadowColor", int(FShadowColor));
    write(u"Angle", FAngle);
    write(u"Glow", FGlow);
    write(u"GlowGradientColor", int(FGlowGradientColor));
    write(u"GlowRadialColor", int(FGlowRadialColor));
    SavePicture(AIni, ASection, *FPicture, u"Picture", PictureLengthKey);
    // These two keys spell Background with a small g, unlike the mode and position keys;
    // LoadFromFile reads them in the same spelling.
    SavePicture(AIni, ASection, *FBackGroundPicture, u"BackgroundPicture", u"BackgroundPictureSize");
}

void TGDIPFill::LoadFromFile(TCustomIniFile& AIni, const String& ASection)
{
    // A newly built fill supplies the value for any enumeration that is out of range in the file.
    const TGDIPFill defaults;
    // Takes a pointer to a member, so one helper serves colours, numbers, bytes and enumerations,
    // and the member's type picks the rule in ReadOrdinal.
    auto read = [&](const String& key, auto member) { ReadOrdinal(AIni, ASection, key, this->*member, defaults.*member); };
    read(u"Color", &TGDIPFill::FColor);
    read(u"ColorTo", &TGDIPFill::FColorTo);
    read(u"ColorMirror", &TGDIPFill::FColorMirror);
    read(u"ColorMirrorTo", &TGDIPFill::FColorMirrorTo);
    read(u"GradientType", &TGDIPFill::FGradientType);
    read(u"GradientMirrorType", &TGDIPFill::FGradientMirrorType);
    read(u"HatchStyle", &TGDIPFill::FHatchStyle);
    read(u"HatchStyleMirror", &TGDIPFill::FHatchStyleMirror);
    read(u"BackGroundPictureMode", &TGDIPFill::FBackGroundPictureMode);
    read(u"BackGroundPicturePosition", &TGDIPFill::FBackGroundPicturePosition);
    read(u"BackGroundPictureLeft", &TGDIPFill::FBackGroundPictureLeft);
    read(u"BackGroundPictureTop", &TGDIPFill::FBackGroundPictureTop);
    read(u"PicturePosition", &TGDIPFill::FPicturePosition);
    read(u"PictureLeft", &TGDIPFill::FPictureLeft);
    read(u"PictureTop", &TGDIPFill::FPictureTop);
    // A file without the length key is of the older layout: "PictureSize" holds the length.
    int pictureLength = AIni.ReadInteger(ASection, PictureLengthKey, -1);
    // Saving writes a length of 0 or more, even without a picture, so -1 can only mean that the
    // key is missing or holds a negative number. A file with just "PictureSize" = 4800 is taken to
    // hold 4800 hex digits, and the size mode keeps its current value.
    if (pictureLength < 0)
        pictureLength = AIni.ReadInteger(ASection, u"PictureSize", 0);
    else
        read(u"PictureSize", &TGDIPFill::FPictureSize);
    read(u"PictureWidth", &TGDIPFill::FPictureWidth);
    read(u"PictureHeight", &TGDIPFill::FPictureHeight);
    read(u"Opacity", &TGDIPFill::FOpacity);
    read(u"OpacityTo", &TGDIPFill::FOpacityTo);
    read(u"OpacityMirror", &TGDIPFill::FOpacityMirror);
    read(u"OpacityMirrorTo", &TGDIPFill::FOpacityMirrorTo);
    read(u"BorderColor", &TGDIPFill::FBorderColor);
    read(u"BorderOpacity", &TGDIPFill::FBorderOpacity);
    read(u"BorderWidth", &TGDIPFill::FBorderWidth);
    read(u"Rounding", &TGDIPFill::FRounding);
    read(u"RoundingType", &TGDIPFill::FRoundingType);
    read(u"ShadowOffset", &TGDIPFill::FShadowOffset);
    read(u"ShadowColor", &TGDIPFill::FShadowColor);
    read(u"Angle", &TGDIPFill::FAngle);
    read(u"Glow", &TGDIPFill::FGlow);
    read(u"GlowGradientColor", &TGDIPFill::FGlowGradientColor);
    read(u"GlowRadialColor", &TGDIPFill::FGlowRadialColor);
    // The settings above were stored straight into the fields and notified nobody. The pictures do
    // notify when they load, so they are held back until the single call at the end.
    ++FUpdateCount;
    try {
        LoadPicture(AIni, ASection, *FPicture, u"Picture", pictureLength);
        LoadPicture(AIni, ASection, *FBackGroundPicture, u"BackgroundPicture",
                    AIni.ReadInteger(ASection, u"BackgroundPictureSize", 0));
    } catch (...) {
        // A bad hex digit throws from here. Without lowering the count the fill would send no more
        // notifications. Settings read before the failure stay in place, and Changed is not called
        // for them.
        --FUpdateCount;
        throw;
    }
    --FUpdateCount;
    Changed();
}

void TGDIPFill::SaveToFile(const String& AFileName, const String& ASection)
{
    TIniFile ini(AFileName);
    SaveToFile(ini, ASection);
}

void TGDIPFill::LoadFromFile(const String& AFileName, const String& ASection)
{
    TIniFile ini(AFileName);
    LoadFromFile(ini, ASection);
}

// ---- Clipboard -------------------------------------------------------------------------------------

void TGDIPFill::SaveToClipBoard()
{
    TMemoryStream data;
    {
        // The saver is gone before the clipboard is touched; from there on only the bytes in the
        // stream matter.
        TSaver saver(nullptr, this);
        WriteComponentToStream(data, &saver);
    }
    Clipboard()->SetBuffer(CF_GDIPFILL(), data.Memory(), size_t(data.Size()));
}

void TGDIPFill::LoadFromClipBoard()
{
    TClipboard* clipboard = Clipboard();
    // Without a registered format, or with other content on the clipboard, the fill stays as it
    // is.
    if (CF_GDIPFILL() == 0 || !clipboard->HasFormat(CF_GDIPFILL()))
        return;
    TMemoryStream data;
    // The memory block belongs to the clipboard and can be relied on only while the clipboard is
    // open, so its bytes are copied out before Close and the block is not freed here.
    clipboard->Open();
    try {
        if (HGLOBAL block = clipboard->GetAsHandle(CF_GDIPFILL())) {
            if (const void* bytes = GlobalLock(block)) {
                // GlobalSize may be larger than the size first asked for, so the stream can end in
                // extra bytes after the component.
                data.Write(bytes, Int64(GlobalSize(block)));
                GlobalUnlock(block);
            }
        }
    } catch (...) {
        // A clipboard left open would keep other programs from using it.
        clipboard->Close();
        throw;
    }
    clipboard->Close();
    data.SetPosition(0);
    // The saver points at this fill, so reading the component back sets this fill's properties in
    // place and no second fill is created here.
    TSaver saver(nullptr, this);
    ReadComponentFromStream(data, &saver);
}
