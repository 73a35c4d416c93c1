/*
 * Loads and checks pictures, keeps bitmaps for different display scales, and does arithmetic on
 * float rectangles. A scaled bitmap item reports edits, its own and those made inside its bitmap,
 * through Changed; the collection's Update then raises its change event. Lookup by scale prefers
 * an exact match and falls back to the largest picture. The rectangle functions keep no state and
 * differ mainly in how they round.
 */
#include "RurTypes.h"

#include <cmath>

#include "Math.h"
#include "RurUtils.h"

bool IsBitmapEmpty(const TPicture* picture)
{
    return !picture || !picture->Graphic() || picture->Graphic()->Empty();
}

// An SVG is asked whether it holds data, not whether it is empty, so a document that is kept but
// did not load still counts. Null gives false.
bool GraphicHasData(const TGraphic* graphic)
{
    if (const auto* svg = dynamic_cast<const TRurSVGBitmap*>(graphic))
        return svg->HasData();
    return graphic && !graphic->Empty();
}

TGraphic* GetPictureGraphic(const TPicture* picture) { return picture ? picture->Graphic() : nullptr; }

void LoadBitmapFromResource(TPicture& ABitmap, const String& AName, NativeUInt AInstance)
{
    // A null stream means there is nothing to load, and the bitmap then keeps what it had.
    if (std::unique_ptr<TResourceStream> stream = TRurUtils::GetResourceStream(AName, AInstance))
        ABitmap.LoadFromStream(*stream);
}

void LoadGraphicFromResourceName(TGraphic& AGraphic, NativeUInt AInstance, const String& AName)
{
    if (std::unique_ptr<TResourceStream> stream = TRurUtils::GetResourceStream(AName, AInstance))
        AGraphic.LoadFromStream(*stream);
}

void LoadGraphicFromResourceID(TGraphic& AGraphic, NativeUInt AInstance, int AID)
{
    // RT_RCDATA is a small number in the shape of a pointer, not a text, so it is only cast to the
    // framework's character type and must not be read as a string.
    TResourceStream stream(AInstance, AID, reinterpret_cast<const Char*>(RT_RCDATA));
    AGraphic.LoadFromStream(stream);
}

TRurPictureSource PictureSourceOf(const String& AURL, String& ARest)
{
    const String upper = UpperCase(AURL);
    for (const auto& [prefix, source] : {std::pair{String(u"RES://"), psResource}, {String(u"FILE://"), psFile}})
        if (upper.starts_with(prefix)) {
            ARest = AURL.substr(prefix.size());
            return source;
        }
    ARest.clear();
    return psOther;
}

// The result is never null; when the resource is not found it is a fresh bitmap with nothing
// loaded. The caller owns it.
std::unique_ptr<TRurBitmap> BitmapFromResource(const String& AName, NativeUInt AInstance)
{
    auto bitmap = std::make_unique<TRurBitmap>();
    LoadBitmapFromResource(*bitmap, AName, AInstance);
    return bitmap;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurScaledBitmap)
{
    TAVIN_PROPERTY(TRurBitmap*, Bitmap);
    TAVIN_PROPERTY(String, BitmapName);
    TAVIN_PROPERTY(float, Scale).Stored(&TRurScaledBitmap::IsScaleStored);
}

TRurScaledBitmap::TRurScaledBitmap(TCollection* collection)
    : TCollectionItem(collection), FBitmap(std::make_unique<TRurBitmap>())
{
    // Callers edit the bitmap directly through Bitmap(), and this handler is how the collection
    // learns of it.
    FBitmap->SetOnChange(MakeHandler<&TRurScaledBitmap::BitmapChanged>(this));
}

void TRurScaledBitmap::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TRurScaledBitmap*>(source);
    if (!other)
        return;
    // The handler is taken off so that copying the picture does not raise Changed while name and
    // scale still hold their old values. It is put back afterwards, or later edits would go
    // unnoticed.
    const TNotifyEvent onChange = FBitmap->OnChange();
    FBitmap->SetOnChange({});
    FBitmap->Assign(other->Bitmap());
    FBitmap->SetOnChange(onChange);
    FBitmapName = other->FBitmapName;
    FScale = other->FScale;
}

// False tells the collection that just this item changed, not the whole list.
void TRurScaledBitmap::BitmapChanged(TObject*) { Changed(false); }

// The item keeps its own bitmap object and assigns the value into it, so the caller still owns
// what it passed. Passing the item's own bitmap does nothing.
void TRurScaledBitmap::SetBitmap(TRurBitmap* value)
{
    if (value == FBitmap.get())
        return;
    FBitmap->Assign(value);
    Changed(false);
}

void TRurScaledBitmap::SetBitmapName(const String& value)
{
    if (FBitmapName == value)
        return;
    FBitmapName = value;
    Changed(false);
}

void TRurScaledBitmap::SetScale(float value)
{
    if (FScale == value)
        return;
    FScale = value;
    Changed(false);
}

TRurScaledBitmaps::TRurScaledBitmaps(TPersistent* AOwner)
    : TRurOwnedCollection<TRurScaledBitmap>(AOwner, TRurScaledBitmap::StaticClass())
{
}

// Listeners get the collection as sender, not the item that changed.
void TRurScaledBitmaps::Update(TCollectionItem* item)
{
    TRurOwnedCollection<TRurScaledBitmap>::Update(item);
    if (FOnChange)
        FOnChange(this);
}

TRurScaledBitmap* TRurScaledBitmaps::Add(float Scale)
{
    // The cast holds because the constructor gave the collection TRurScaledBitmap as its item
    // class. The item joins with its default scale, so SetScale notifies again only if the wanted
    // scale differs.
    auto* item = static_cast<TRurScaledBitmap*>(TCollection::Add());
    item->SetScale(Scale);
    return item;
}

TRurScaledBitmap* TRurScaledBitmaps::Insert(int Index, float Scale)
{
    auto* item = static_cast<TRurScaledBitmap*>(TCollection::Insert(Index));
    item->SetScale(Scale);
    return item;
}

TRurScaledBitmap* TRurScaledBitmaps::AddBitmap(const TRurBitmap* Bitmap, float Scale)
{
    TRurScaledBitmap* item = Add(Scale);
    item->Bitmap()->Assign(Bitmap);
    return item;
}

TRurScaledBitmap* TRurScaledBitmaps::AddDrawBitmap(TGraphic* Bitmap, float Scale)
{
    TRurScaledBitmap* item = Add(Scale);
    item->Bitmap()->Assign(Bitmap);
    return item;
}

TRurScaledBitmap* TRurScaledBitmaps::AddBitmapFromFile(const String& FileName, float Scale)
{
    // A file that does not load adds no item: an empty one would stand for its scale and hide the
    // pictures kept for the others.
    TRurBitmap bitmap;
    bitmap.LoadFromFile(FileName);
    return AddBitmap(&bitmap, Scale);
}

TRurScaledBitmap* TRurScaledBitmaps::AddBitmapFromResource(const String& ResourceName, float Scale)
{
    return AddBitmapFromResource(ResourceName, 0, Scale);
}

TRurScaledBitmap* TRurScaledBitmaps::AddBitmapFromResource(const String& ResourceName, NativeUInt AInstance,
                                                           float Scale)
{
    TRurScaledBitmap* item = Add(Scale);
    LoadBitmapFromResource(*item->Bitmap(), ResourceName, AInstance);
    return item;
}

TRurScaledBitmap* TRurScaledBitmaps::AddBitmapName(const String& BitmapName, float Scale)
{
    TRurScaledBitmap* item = Add(Scale);
    // Only the name is stored; no picture is looked up here and the item's own bitmap stays empty.
    item->SetBitmapName(BitmapName);
    return item;
}

// Scales are compared exactly. With items at 1, 1.5 and 2, asking for 1.5 finds that item, while
// 1.25 and 3 both give the one at 2. Among equal scales the first wins, and an empty collection
// gives null.
TRurScaledBitmap* TRurScaledBitmaps::GetItemByScale(float Scale) const
{
    TRurScaledBitmap* largest = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TRurScaledBitmap* item = GetItem(i);
        if (item->Scale() == Scale)
            return item;
        if (!largest || item->Scale() > largest->Scale())
            largest = item;
    }
    return largest;
}

TRurBitmap* TRurScaledBitmaps::GetBitmapByScale(float Scale) const
{
    TRurScaledBitmap* item = GetItemByScale(Scale);
    return item ? item->Bitmap() : nullptr;
}

void TRurScaledBitmaps::SetBitmap(float Scale, const TRurBitmap* Value)
{
    TRurScaledBitmap* item = GetItemByScale(Scale);
    if (!item)
        item = Add(Scale);
    item->Bitmap()->Assign(Value);
}

// ---------------------------------------------------------------------------------------------

bool RectFIntersects(TRectF a, TRectF b)
{
    // The comparisons are strict, so rectangles that merely share an edge, such as 0 to 10 and 10
    // to 20, do not intersect.
    return b.Right > a.Left && b.Left < a.Right && b.Bottom > a.Top && b.Top < a.Bottom;
}

bool OffsetRectF(TRectF* rect, float dx, float dy)
{
    if (!rect)
        return false;
    *rect = {rect->Left + dx, rect->Top + dy, rect->Right + dx, rect->Bottom + dy};
    return true;
}

// Each side moves, so a dx of 2 turns a width of 10 into 14. Negative values shrink the rectangle.
void InflateRectF(TRectF& rect, float dx, float dy) { rect = {rect.Left - dx, rect.Top - dy, rect.Right + dx, rect.Bottom + dy}; }

float RectFWidth(TRectF rect) { return rect.Right - rect.Left; }
float RectFHeight(TRectF rect) { return rect.Bottom - rect.Top; }

bool IsRectFEmpty(TRectF rect)
{
    // SameValue allows a small tolerance, so a sliver left by float rounding counts as empty.
    return rect.Right < rect.Left || SameValue(rect.Right, rect.Left) || rect.Bottom < rect.Top ||
           SameValue(rect.Bottom, rect.Top);
}

TRectF IntersectRectF(TRectF a, TRectF b)
{
    const TRectF r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                   std::min(a.Bottom, b.Bottom)};
    // Without overlap the computed edges can be inverted; callers get an all-zero rectangle
    // instead.
    return IsRectFEmpty(r) ? TRectF{} : r;
}

// Only the size of rect matters, not its position. The offset is rounded but the size is not: a
// width of 4 in bounds starting at 10 and 10.6 wide gives an offset of 3.3, rounded to 3, so it
// runs from 13 to 17.
TRectF CenterRectF(TRectF rect, TRectF bounds)
{
    const float dx = static_cast<float>(Round((RectFWidth(bounds) - RectFWidth(rect)) / 2.0)) + bounds.Left;
    const float dy = static_cast<float>(Round((RectFHeight(bounds) - RectFHeight(rect)) / 2.0)) + bounds.Top;
    return {dx, dy, dx + RectFWidth(rect), dy + RectFHeight(rect)};
}

TRectF FitRectF(TRectF rect, TRectF bounds, float* ratio)
{
    float r = 1;
    TRectF result = rect;
    if (RectFWidth(bounds) > 0 && RectFHeight(bounds) > 0) {
        // The larger ratio makes both sides fit and keeps the proportions. A 200 by 100 rectangle
        // in 100 by 100 has ratios 2 and 1, so it becomes 100 by 50; a smaller one is enlarged.
        // Bounds without a size leave rect unchanged with a ratio of 1.
        r = std::max(RectFHeight(rect) / RectFHeight(bounds), RectFWidth(rect) / RectFWidth(bounds));
        result = CenterRectF({0, 0, RectFWidth(rect) / r, RectFHeight(rect) / r}, bounds);
    }
    if (ratio)
        *ratio = r;
    return result;
}

TRectF SnapRectF(TRectF rect, bool halfPixel, float scale)
{
    if (scale <= 0)
        scale = 1;
    TRectF r;
    // The corner is cut down to a device pixel and the size is rounded separately, so the width
    // does not depend on the position. At scale 2, 1.3 to 4.6 starts at 1 and its width of 3.3
    // becomes 3.5, ending at 4.5.
    r.Left = static_cast<float>(std::trunc(rect.Left * scale)) / scale;
    r.Top = static_cast<float>(std::trunc(rect.Top * scale)) / scale;
    r.Right = r.Left + static_cast<float>(Round(RectFWidth(rect) * scale)) / scale;
    r.Bottom = r.Top + static_cast<float>(Round(RectFHeight(rect) * scale)) / scale;
    // Half a device pixel, 0.25 at scale 2, moves the edges from pixel borders to pixel centres.
    if (halfPixel)
        OffsetRectF(&r, 1 / (2 * scale), 1 / (2 * scale));
    return r;
}

float PointFLength(TPointF p) { return std::sqrt(p.X * p.X + p.Y * p.Y); }

TRect CopyRect(const TRect& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }

TRect RectFToRect(TRectF rect)
{
    return {static_cast<int>(Round(rect.Left)), static_cast<int>(Round(rect.Top)), static_cast<int>(Round(rect.Right)),
            static_cast<int>(Round(rect.Bottom))};
}

TRectF RectToRectF(const TRect& rect)
{
    return {static_cast<float>(rect.Left), static_cast<float>(rect.Top), static_cast<float>(rect.Right),
            static_cast<float>(rect.Bottom)};
}

TPointF PointToPointF(TPoint p) { return {static_cast<float>(p.X), static_cast<float>(p.Y)}; }

TSize SizeFToSize(TSizeF size) { return {static_cast<int>(Round(size.cx)), static_cast<int>(Round(size.cy))}; }
