// The canvas: selecting the drawing objects into the DC on demand and the drawing calls.
#include <algorithm>
#include <optional>
#include <vector>

#include "Graphics.h"

#include "SysUtils.h"
#include "WideText.h"

namespace {

// Wraps a GDI device context (DC) and selects the canvas's font, pen and brush into it only when a
// call needs them. A drawing call announces itself with Changing, asks RequiredState for the
// objects it uses, calls GDI and ends with Changed. FState records which objects are valid in the
// DC, and FSelections keeps for each kind the canvas's object and the one the DC held before. When
// an object changes, ObjectChanged either selects it again at once or clears its bit.
// DeselectHandles must put the original objects back before the canvas lets go of a DC. The free
// functions measure and place text and handle mirrored DCs.
std::vector<POINT> ToWinPoints(std::span<const TPoint> points)
{
    std::vector<POINT> result;
    result.reserve(points.size());
    for (const TPoint& p : points)
        result.push_back(POINT{p.X, p.Y});
    return result;
}

} // namespace

UINT DrawTextFlags(TTextFormat format)
{
    // Indexed by the ordinal of TTextFormats: element 2 gives DT_CENTER. The assertion below
    // catches a missing entry but not two entries in the wrong order.
    static constexpr UINT Flags[] = {
        DT_BOTTOM,       DT_CALCRECT,   DT_CENTER,    DT_EDITCONTROL,       DT_END_ELLIPSIS, DT_PATH_ELLIPSIS,
        DT_EXPANDTABS,   DT_EXTERNALLEADING, DT_LEFT, DT_MODIFYSTRING,      DT_NOCLIP,       DT_NOPREFIX,
        DT_RIGHT,        DT_RTLREADING, DT_SINGLELINE, DT_TOP,              DT_VCENTER,      DT_WORDBREAK,
        DT_HIDEPREFIX,   DT_NOFULLWIDTHCHARBREAK, DT_PREFIXONLY, DT_TABSTOP, DT_WORD_ELLIPSIS,
        0, // tfComposited: glass drawing is not offered; the text is drawn as usual
    };
    static_assert(std::size(Flags) == TavinEnumCount(static_cast<TTextFormats*>(nullptr)));
    UINT result = 0;
    for (size_t i = 0; i < std::size(Flags); ++i)
        if (format.Contains(static_cast<TTextFormats>(i)))
            result |= Flags[i];
    return result;
}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>())
{
    InitializeCriticalSection(&FLock);
    FFont->SetOnChange(MakeHandler<&TCanvas::FontChanged>(this));
    FPen->SetOnChange(MakeHandler<&TCanvas::PenChanged>(this));
    FBrush->SetOnChange(MakeHandler<&TCanvas::BrushChanged>(this));
}

TCanvas::~TCanvas()
{
    // Runs while the font, pen and brush members still exist, so the DC has its original objects
    // back before they are destroyed.
    SetHandle(nullptr);
    DeleteCriticalSection(&FLock);
}

HDC TCanvas::Handle()
{
    RequiredState(csHandleValid | csFontValid | csPenValid | csBrushValid);
    return FHandle;
}

// Setting the same DC again keeps the selections. A new DC starts with only the handle bit, so the
// objects are selected when first needed. The old DC is not released here, only given its objects
// back.
void TCanvas::SetHandle(HDC value)
{
    if (value == FHandle)
        return;
    if (FHandle)
        DeselectHandles();
    FHandle = value;
    FState = value ? csHandleValid : 0;
}

void TCanvas::CreateHandle()
{
    throw EInvalidOperation(u"Canvas does not allow drawing");
}

void TCanvas::RequiredState(int state)
{
    if (!FHandle) {
        CreateHandle();
        if (!FHandle)
            throw EInvalidOperation(u"Canvas does not allow drawing");
        // A fresh DC holds none of the canvas's objects, so the object bits must start cleared.
        FState = csHandleValid;
    }
    // Only what is asked for and not yet valid gets selected: with the pen valid and pen and brush
    // asked for, the loop selects the brush alone.
    const int missing = state & ~FState;
    for (int kind = okFont; kind < okCount; ++kind)
        if (missing & StateItem(TObjectKind(kind)))
            Select(TObjectKind(kind));
}

void TCanvas::Select(TObjectKind kind)
{
    // Indexed by the pen mode's ordinal, so the order must follow that enumeration; ordinal 4 is
    // R2_COPYPEN.
    static constexpr int Rops[] = {R2_BLACK,       R2_WHITE,       R2_NOP,         R2_NOT,
                                   R2_COPYPEN,     R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                                   R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,    R2_NOTMERGEPEN,
                                   R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,      R2_NOTXORPEN};
    HGDIOBJ object = nullptr;
    switch (kind) {
    case okFont:
        object = FFont->Handle();
        // Set on every pass, even when the font selection below is skipped, because a change of
        // colour alone leaves the font handle as it was.
        SetTextColor(FHandle, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
        break;
    case okPen:
        object = FPen->Handle();
        SetROP2(FHandle, Rops[FPen->Mode()]);
        break;
    default:
        object = FBrush->Handle();
        UnrealizeObject(object);
        // Text and hatches are drawn on the brush colour when the brush is solid, on nothing otherwise.
        if (FBrush->Style() == bsSolid) {
            SetBkColor(FHandle, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
            SetBkMode(FHandle, OPAQUE);
        } else {
            // The inversion also sets the top byte, which the mask clears to leave a plain RGB
            // value: 0x0000FF becomes 0xFFFF00.
            SetBkColor(FHandle, ~static_cast<COLORREF>(ColorToRGB(FBrush->Color())) & 0xFFFFFF);
            SetBkMode(FHandle, TRANSPARENT);
        }
        break;
    }
    TSelection& selection = FSelections[kind];
    // A font whose colour alone changed keeps its handle: selecting it again would cost as much as
    // a new font (the platform looks the font up again), for nothing.
    if (kind != okFont || !selection.Original || GetCurrentObject(FHandle, OBJ_FONT) != object) {
        HGDIOBJ previous = SelectObject(FHandle, object);
        // Recorded at the first selection only. Later on the previous object is usually the
        // canvas's own, and overwriting the original with it would leave DeselectHandles nothing
        // right to restore.
        if (!selection.Original)
            selection.Original = previous;
    }
    selection.Selected = object;
    FState |= StateItem(kind);
}

// GDI objects should not be deleted while a DC holds them, so the originals go back in first.
// Clearing each record makes the next Select note the original anew. The handle bit stays set.
void TCanvas::DeselectHandles()
{
    for (TSelection& selection : FSelections) {
        if (selection.Original)
            SelectObject(FHandle, selection.Original);
        selection = {};
    }
    FState &= ~(csFontValid | csPenValid | csBrushValid);
}

// Called while the object's old handle still exists: the DC takes the new one before the old is
// freed. An object that other code selected in place of the canvas's stays; the canvas selects
// its new one when it next needs it.
void TCanvas::ObjectChanged(TObjectKind kind)
{
    static constexpr UINT Types[] = {OBJ_FONT, OBJ_PEN, OBJ_BRUSH};
    // An object whose bit is clear needs nothing now: the next RequiredState that asks for it
    // selects its current handle.
    if (!(FState & StateItem(kind)))
        return;
    if (GetCurrentObject(FHandle, Types[kind]) == FSelections[kind].Selected) {
        Select(kind);
    } else {
        // The original is kept, so DeselectHandles can still restore it although the canvas's
        // object is no longer selected.
        FSelections[kind].Selected = nullptr;
        FState &= ~StateItem(kind);
    }
}

// Keeps the DC but forgets the selections, so the next drawing call selects its objects afresh.
void TCanvas::Refresh()
{
    if (FHandle)
        DeselectHandles();
}

void TCanvas::Changing()
{
    FOnChanging(this);
}

void TCanvas::Changed()
{
    FOnChange(this);
}

TPoint TCanvas::PenPos()
{
    RequiredState(csHandleValid);
    POINT p{};
    GetCurrentPositionEx(FHandle, &p);
    return TPoint{p.x, p.y};
}

// Moving the position draws nothing, so no change is announced and no drawing object is required.
void TCanvas::MoveTo(int x, int y)
{
    RequiredState(csHandleValid);
    MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y)
{
    // Announced before RequiredState, so that whatever a handler does to the pen, the brush or the
    // DC is taken up before the line is drawn. The other drawing calls keep this order.
    Changing();
    // The brush is needed for a line too: selecting it sets the background colour and mode, which
    // decide how the gaps of a styled pen look.
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::LineTo(FHandle, x, y);
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    const auto winPoints = ToWinPoints(points);
    ::Polyline(FHandle, winPoints.data(), static_cast<int>(winPoints.size()));
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    const auto winPoints = ToWinPoints(points);
    ::Polygon(FHandle, winPoints.data(), static_cast<int>(winPoints.size()));
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Rectangle(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::RoundRect(FHandle, x1, y1, x2, y2, cornerWidth, cornerHeight);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Ellipse(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Arc(FHandle, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Chord(FHandle, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::FillRect(const TRect& r)
{
    Changing();
    // The brush is passed to GDI directly, but its selection also sets the background colour that
    // shows between hatch lines. The right and bottom edges are left out: 0 to 10 fills 0 to 9.
    RequiredState(csHandleValid | csBrushValid);
    const RECT rect = ToWinRect(r);
    ::FillRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& r)
{
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    const RECT rect = ToWinRect(r);
    ::FrameRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    // GDI draws this frame by XOR, so a second call with the same rectangle removes it.
    const RECT rect = ToWinRect(r);
    ::DrawFocusRect(FHandle, &rect);
    Changed();
}

TColor TCanvas::Pixels(int x, int y)
{
    RequiredState(csHandleValid);
    return static_cast<TColor>(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    Changing();
    RequiredState(csHandleValid | csPenValid);
    SetPixel(FHandle, x, y, static_cast<COLORREF>(ColorToRGB(color)));
    Changed();
}

void TCanvas::CopyRect(const TRect& destRect, TCanvas& source, const TRect& sourceRect)
{
    Changing();
    // GDI turns monochrome pixels into colours with the destination's text and background colours,
    // which the font and brush selections set. In the other direction it compares with the
    // source's background colour, hence the source's brush.
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    source.RequiredState(csHandleValid | csBrushValid);
    StretchBlt(FHandle, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), source.FHandle,
               sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height(),
               static_cast<DWORD>(FCopyMode));
    Changed();
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    ExtTextOutW(FHandle, x, y, 0, nullptr, WidePtr(text), static_cast<UINT>(text.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(TRect& r, String& text, TTextFormat format)
{
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    RECT rect = ToWinRect(r);
    const UINT flags = DrawTextFlags(format);
    if (format.Contains(tfModifyString)) {
        // DrawText may write an ellipsis of up to four characters beyond the text: give it the room.
        std::wstring buffer(WidePtr(text), text.size());
        // The buffer is longer than the text, but the call is still given the text's own length:
        // 10 characters go into a buffer of 15. The zeros behind them end the result that is read
        // back.
        buffer.resize(text.size() + 4 + 1, L'\0');
        DrawTextExW(FHandle, buffer.data(), static_cast<int>(text.size()), &rect, flags, nullptr);
        text = FromWidePtr(buffer.c_str());
    } else {
        std::wstring buffer(WidePtr(text), text.size());
        DrawTextExW(FHandle, buffer.data(), static_cast<int>(buffer.size()), &rect, flags, nullptr);
    }
    // Without tfCalcRect the caller's rectangle stays as it was.
    if (format.Contains(tfCalcRect))
        r = FromWinRect(rect);
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text)
{
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    const RECT rect = ToWinRect(r);
    UINT options = ETO_CLIPPED;
    // With any brush style but clear, the whole rectangle is filled with the background colour,
    // not just the cells behind the text.
    if (FBrush->Style() != bsClear)
        options |= ETO_OPAQUE;
    ExtTextOutW(FHandle, x, y, options, &rect, WidePtr(text), static_cast<UINT>(text.size()), nullptr);
    Changed();
}

TSize TCanvas::TextExtent(const String& text)
{
    RequiredState(csHandleValid | csFontValid);
    return ShapedTextExtent(FHandle, text);
}

namespace {

// The height DrawTextW gives one line measured from the rectangle's top in the DC's font: the
// font's cells (the extent's height). None for a line placed within the rectangle, with the
// external leading, or measured in the system font.
std::optional<int> OneLineHeight(UINT flags, int cellHeight)
{
    if ((flags & (DT_INTERNAL | DT_EXTERNALLEADING)) || ((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM))))
        return std::nullopt;
    return cellHeight;
}

} // namespace

int DrawShapedText(HDC dc, const String& text, RECT& rect, UINT flags)
{
    const int length = static_cast<int>(text.size());
    // The measured width is used only where the text is one run drawn as it stands: no wrapping,
    // no line break or tab, and no ampersand that would be taken as a prefix. Other text, and
    // empty text, goes to DrawTextW unchanged.
    const bool plainLine = !(flags & DT_WORDBREAK) && text.find_first_of(u"\r\n\t") == String::npos &&
                           ((flags & DT_NOPREFIX) || text.find(u'&') == String::npos);
    if (!plainLine || length == 0)
        return DrawTextW(dc, WidePtr(text), length, &rect, flags);
    const TSize extent = ShapedTextExtent(dc, text);
    const int width = extent.cx;
    if (flags & DT_CALCRECT) {
        // The font gives the line's height without measuring the text once more.
        const std::optional<int> known = OneLineHeight(flags, extent.cy);
        // When the height is not known, DrawTextW measures and sets the bottom itself; the right
        // edge is then replaced by the shaped width in both cases.
        const int height = known ? *known : DrawTextW(dc, WidePtr(text), length, &rect, flags);
        if (known)
            rect.bottom = rect.top + height;
        rect.right = rect.left + width;
        return height;
    }
    RECT r = rect;
    if ((flags & (DT_RIGHT | DT_CENTER)) && width <= r.right - r.left) {
        // In a rectangle from 0 to 100, a text 30 wide starts at 70 when right-aligned and at 35
        // when centred. The alignment flags are dropped so that DrawTextW does not align again,
        // and DT_NOCLIP keeps a small difference in its own measuring from cutting the end. Text
        // too wide for the rectangle keeps its flags.
        r.left = flags & DT_RIGHT ? r.right - width : r.left + (r.right - r.left - width) / 2;
        flags = (flags & ~static_cast<UINT>(DT_RIGHT | DT_CENTER)) | DT_NOCLIP;
    }
    return DrawTextW(dc, WidePtr(text), length, &r, flags);
}

bool IsMirroredDC(HDC dc)
{
    const DWORD layout = GetLayout(dc);
    // GDI_ERROR has every bit set, so without the first test a failed call would pass for a
    // mirrored DC.
    return layout != GDI_ERROR && (layout & LAYOUT_RTL);
}

TBitmapOrientationKept::TBitmapOrientationKept(HDC dc) : FDC(dc), FLayout(GetLayout(dc))
{
    // Keeps bitmaps from being flipped in a mirrored DC for as long as this object lives. The
    // destructor puts the saved layout back, so the DC must outlive it; an unmirrored DC is left
    // alone.
    if (IsMirroredDC(dc))
        SetLayout(dc, FLayout | LAYOUT_BITMAPORIENTATIONPRESERVED);
}

TBitmapOrientationKept::~TBitmapOrientationKept()
{
    if (IsMirroredDC(FDC))
        SetLayout(FDC, FLayout);
}

TRect TCanvas::ClipRect()
{
    RequiredState(csHandleValid);
    RECT rect{};
    GetClipBox(FHandle, &rect);
    return FromWinRect(rect);
}

// The same thread may lock again, and each successful Lock or TryLock needs its own Unlock. The
// count changes only while the section is held, which is why Unlock lowers it before leaving.
void TCanvas::Lock()
{
    EnterCriticalSection(&FLock);
    ++FLockCount;
}

bool TCanvas::TryLock()
{
    if (!TryEnterCriticalSection(&FLock))
        return false;
    ++FLockCount;
    return true;
}

void TCanvas::Unlock()
{
    --FLockCount;
    LeaveCriticalSection(&FLock);
}

// Draws at the graphic's own size; a null or empty graphic is passed over without any change being
// announced.
void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (graphic && !graphic->Empty())
        StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic)
{
    if (!graphic)
        return;
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    graphic->Draw(*this, r);
    Changed();
}
