/*
 * Implements the change-reporting fill, stroke and font of the graphics layer, plus a save state
 * that owns one of each. A typical fill or stroke setter compares, stores and then calls Changed,
 * which tells the hooks only while the update count is 0. A fill also listens to the parts it
 * owns: gradient items report through their collection, the texture through its change handler,
 * and both end in the fill's Changed. BeginUpdate and EndUpdate must be paired; changes made
 * between them are not queued, but the outermost EndUpdate sends one notification.
 */
#include "RurGraphicsTypes.h"

namespace {

// The colour setters' rule: clNone and clDefault are stored as the values the back ends read.
TColor StoredColor(TColor value)
{
    // The fill's StoreColor and the stroke's SetColor pass through here; a value other than the
    // two special ones is kept as it is. The constructors and Assign write their fields without
    // this step.
    return value == clNone ? gcNoColor : value == clDefault ? gcDefaultColor : value;
}

} // namespace

// ---- Gradient items ------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurGraphicsFillGradientItem)
{
    TAVIN_PROPERTY(float, Opacity).Stored(&TRurGraphicsFillGradientItem::IsOpacityStored);
    TAVIN_PROPERTY(TColor, Color).Default(0xFFFFFF);
    TAVIN_PROPERTY(float, Position).Stored(&TRurGraphicsFillGradientItem::IsPositionStored);
}

TRurGraphicsFillGradientItem::TRurGraphicsFillGradientItem(TCollection* collection) : TCollectionItem(collection) {}

// Writes the three fields directly instead of through the setters, so this copy makes no Changed
// call of its own. A source that is not a gradient item, null included, goes to the inherited
// method.
void TRurGraphicsFillGradientItem::Assign(const TPersistent* source)
{
    auto item = dynamic_cast<const TRurGraphicsFillGradientItem*>(source);
    if (!item) {
        inherited::Assign(source);
        return;
    }
    FColor = item->FColor;
    FOpacity = item->FOpacity;
    FPosition = item->FPosition;
}

void TRurGraphicsFillGradientItem::SetOpacity(float value)
{
    FOpacity = value;
    // Passes through the collection's Update to the owning fill. There is no test for an equal
    // value, so setting the same opacity again reports again.
    Changed(false);
}

void TRurGraphicsFillGradientItem::SetColor(TColor value)
{
    FColor = value;
    Changed(false);
}

void TRurGraphicsFillGradientItem::SetPosition(float value)
{
    FPosition = value;
    Changed(false);
}

// The item class handed to the base decides what Add and Insert create; the static casts in those
// methods hold only while it is TRurGraphicsFillGradientItem or a class derived from it.
TRurGraphicsFillGradientItems::TRurGraphicsFillGradientItems(TRurCustomGraphicsFill* owner)
    : TRurOwnedCollection(owner, GetGradientItemClass()), FOwner(owner)
{
}

TRurGraphicsFillGradientItem* TRurGraphicsFillGradientItems::Add()
{
    return static_cast<TRurGraphicsFillGradientItem*>(TRurOwnedCollection::Add());
}

TRurGraphicsFillGradientItem* TRurGraphicsFillGradientItems::Insert(int index)
{
    return static_cast<TRurGraphicsFillGradientItem*>(TRurOwnedCollection::Insert(index));
}

TRurGraphicsFillGradientItem* TRurGraphicsFillGradientItems::GetItemEx(int index) const
{
    return GetItem(index);
}

void TRurGraphicsFillGradientItems::SetItemEx(int index, const TRurGraphicsFillGradientItem* value)
{
    GetItemEx(index)->Assign(value);
}

void TRurGraphicsFillGradientItems::Update(TCollectionItem* item)
{
    TRurOwnedCollection::Update(item);
    // The link from the items to the fill: the fill's own update count then decides whether the
    // hooks hear of it.
    if (FOwner)
        FOwner->Changed();
}

// ---- Fill ----------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurGraphicsFill)
{
    TAVIN_PROPERTY(TNotifyEvent, OnChanged);
    TAVIN_PROPERTY(TRurGraphicsFillKind, Kind).Default(gfkSolid);
    TAVIN_PROPERTY(TRurGraphicsFillOrientation, Orientation).Default(gfoVertical);
    TAVIN_PROPERTY(TColor, Color).Default(0xFFFFFF);
    TAVIN_PROPERTY(TColor, ColorTo).Default(0x808080);
    TAVIN_PROPERTY(TColor, ColorMirror).Default(gcNoColor);
    TAVIN_PROPERTY(TColor, ColorMirrorTo).Default(gcNoColor);
    TAVIN_PROPERTY(TRurGraphicsTextureMode, TextureMode).Default(gtmStretch);
    TAVIN_PROPERTY(TRurBitmap*, Texture);
}

TRurCustomGraphicsFill::TRurCustomGraphicsFill(TRurGraphicsFillKind kind, TColor color)
    : FKind(kind),
      FColor(color),
      FTexture(std::make_unique<TRurBitmap>()),
      FGradientItems(std::make_unique<TRurGraphicsFillGradientItems>(this))
{
    // The texture object lives as long as the fill and is never swapped for another, so this one
    // registration also catches edits made directly on the bitmap.
    FTexture->SetOnChange(MakeHandler<&TRurCustomGraphicsFill::TextureChanged>(this));
}

void TRurCustomGraphicsFill::Changed()
{
    // A call made while the count is not 0 is dropped, not remembered; EndUpdate makes up for it
    // by calling Changed itself.
    if (FUpdateCount == 0)
        FChangeHooks.Notify(this);
}

void TRurCustomGraphicsFill::TextureChanged(TObject*) { Changed(); }

void TRurCustomGraphicsFill::StoreColor(TColor& field, TColor value)
{
    // Shared by the four colour setters, with the field passed by reference. Setting clNone, for
    // example, stores gcNoColor and then notifies.
    if (field == value)
        return;
    field = StoredColor(value);
    Changed();
}

void TRurCustomGraphicsFill::Assign(const TPersistent* source)
{
    // Notifies once whatever the source was, even when CopyFrom recognised neither a fill nor a
    // stroke and left the fields alone.
    CopyFrom(source);
    Changed();
}

void TRurCustomGraphicsFill::CopyFrom(const TPersistent* source)
{
    // The texture and the items report their own changes: held back for Assign's one notification.
    struct THoldBack {
        int& Count;
        // The pre-increment yields the counter itself, so Count refers to FUpdateCount. Lowering
        // it in the destructor restores the count even when an Assign below throws.
        ~THoldBack() { --Count; }
    } holdBack{++FUpdateCount};
    if (auto fill = dynamic_cast<const TRurCustomGraphicsFill*>(source)) {
        FColor = fill->FColor;
        FColorTo = fill->FColorTo;
        FColorMirror = fill->FColorMirror;
        FColorMirrorTo = fill->FColorMirrorTo;
        FKind = fill->FKind;
        FOrientation = fill->FOrientation;
        FOpacity = fill->FOpacity;
        // Assigns into the existing bitmap rather than taking the pointer, so each fill keeps its
        // own texture object and its change handler stays attached.
        FTexture->Assign(fill->FTexture.get());
        FTextureMode = fill->FTextureMode;
        FGradientMode = fill->FGradientMode;
        FGradientAngle = fill->FGradientAngle;
        FGradientCenterPoint = fill->FGradientCenterPoint;
        FGradientItems->Assign(fill->FGradientItems.get());
        FGradientType = fill->FGradientType;
        FGradientCenterColor = fill->FGradientCenterColor;
    } else if (auto stroke = dynamic_cast<const TRurCustomGraphicsStroke*>(source)) {
        // From a stroke only the colour is taken; its opacity and width are not. The fill becomes
        // plain solid and opaque, while the texture and gradient settings keep their values.
        FColor = stroke->Color();
        FColorTo = FColorMirror = FColorMirrorTo = gcNoColor;
        FKind = gfkSolid;
        FOrientation = gfoVertical;
        FOpacity = 1;
    }
}

void TRurCustomGraphicsFill::BeginUpdate() { ++FUpdateCount; }

void TRurCustomGraphicsFill::EndUpdate()
{
    // With two nested BeginUpdate calls the first EndUpdate leaves the count at 1 and stays
    // silent; the second reaches 0 and notifies, whether or not anything changed. An unmatched
    // call would give -1, which silences Changed as well.
    --FUpdateCount;
    Changed();
}

void TRurCustomGraphicsFill::ClearGradientItems() { FGradientItems->Clear(); }

TRurGraphicsFillGradientItem* TRurCustomGraphicsFill::AddGradientItem(TColor color, float position, float opacity)
{
    // The collection owns the returned item. Each setter reports separately, so put a series of
    // additions between BeginUpdate and EndUpdate to get a single notification.
    TRurGraphicsFillGradientItem* item = FGradientItems->Add();
    item->SetColor(color);
    item->SetPosition(position);
    item->SetOpacity(opacity);
    return item;
}

void TRurCustomGraphicsFill::SetKind(TRurGraphicsFillKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    Changed();
}

void TRurCustomGraphicsFill::SetOrientation(TRurGraphicsFillOrientation value)
{
    if (FOrientation == value)
        return;
    FOrientation = value;
    Changed();
}

void TRurCustomGraphicsFill::SetColor(TColor value) { StoreColor(FColor, value); }

void TRurCustomGraphicsFill::SetColorTo(TColor value) { StoreColor(FColorTo, value); }

void TRurCustomGraphicsFill::SetColorMirror(TColor value) { StoreColor(FColorMirror, value); }

void TRurCustomGraphicsFill::SetColorMirrorTo(TColor value) { StoreColor(FColorMirrorTo, value); }

void TRurCustomGraphicsFill::SetOpacity(float value)
{
    if (FOpacity == value)
        return;
    FOpacity = value;
    Changed();
}

void TRurCustomGraphicsFill::SetTexture(TRurBitmap* value)
{
    if (value == FTexture.get())
        return;
    // The caller's pointer is not kept. The assignment may already report through TextureChanged;
    // the call after it makes sure that a notification is sent.
    FTexture->Assign(value);
    Changed();
}

void TRurCustomGraphicsFill::SetTextureMode(TRurGraphicsTextureMode value)
{
    if (FTextureMode == value)
        return;
    FTextureMode = value;
    Changed();
}

void TRurCustomGraphicsFill::SetGradientMode(TRurGraphicsFillGradientMode value)
{
    if (FGradientMode == value)
        return;
    FGradientMode = value;
    Changed();
}

// Makes no Changed call here: the report comes from the collection's Update.
void TRurCustomGraphicsFill::SetGradientItems(TRurGraphicsFillGradientItems* value) { FGradientItems->Assign(value); }

void TRurCustomGraphicsFill::SetGradientType(TRurGraphicsFillGradientType value)
{
    if (FGradientType == value)
        return;
    FGradientType = value;
    Changed();
}

void TRurCustomGraphicsFill::SetGradientAngle(float value)
{
    if (FGradientAngle == value)
        return;
    FGradientAngle = value;
    Changed();
}

void TRurCustomGraphicsFill::SetGradientCenterPoint(TPointF value)
{
    // Stored without comparing, so each call notifies, even for the same point.
    FGradientCenterPoint = value;
    Changed();
}

void TRurCustomGraphicsFill::SetGradientCenterColor(TColor value)
{
    if (FGradientCenterColor == value)
        return;
    FGradientCenterColor = value;
    Changed();
}

// ---- Stroke --------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurGraphicsStroke)
{
    TAVIN_PROPERTY(TNotifyEvent, OnChanged);
    TAVIN_PROPERTY(TRurGraphicsStrokeKind, Kind).Default(gskSolid);
    TAVIN_PROPERTY(TColor, Color).Default(0xC0C0C0);
    TAVIN_PROPERTY(float, Width).Stored(&TRurGraphicsStroke::IsWidthStored);
}

TRurCustomGraphicsStroke::TRurCustomGraphicsStroke(TRurGraphicsStrokeKind kind, TColor color) : FKind(kind), FColor(color)
{
}

void TRurCustomGraphicsStroke::Changed()
{
    if (FUpdateCount == 0)
        FChangeHooks.Notify(this);
}

void TRurCustomGraphicsStroke::Assign(const TPersistent* source)
{
    // Writes plain fields with no parts that report for themselves, so unlike the fill's CopyFrom
    // it needs no hold on notifications.
    if (auto stroke = dynamic_cast<const TRurCustomGraphicsStroke*>(source)) {
        FColor = stroke->FColor;
        FKind = stroke->FKind;
        FOpacity = stroke->FOpacity;
        FWidth = stroke->FWidth;
    } else if (auto fill = dynamic_cast<const TRurCustomGraphicsFill*>(source)) {
        // The reverse of assigning a stroke to a fill: only the fill's main colour carries over,
        // and the stroke becomes solid with opacity and width 1.
        FColor = fill->Color();
        FKind = gskSolid;
        FOpacity = FWidth = 1;
    }
    Changed();
}

void TRurCustomGraphicsStroke::BeginUpdate() { ++FUpdateCount; }

void TRurCustomGraphicsStroke::EndUpdate()
{
    --FUpdateCount;
    Changed();
}

void TRurCustomGraphicsStroke::SetKind(TRurGraphicsStrokeKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    Changed();
}

void TRurCustomGraphicsStroke::SetColor(TColor value)
{
    if (FColor == value)
        return;
    // The same rule as the fill's StoreColor: clNone is kept as gcNoColor, clDefault as
    // gcDefaultColor.
    FColor = StoredColor(value);
    Changed();
}

void TRurCustomGraphicsStroke::SetWidth(float value)
{
    if (FWidth == value)
        return;
    FWidth = value;
    Changed();
}

void TRurCustomGraphicsStroke::SetOpacity(float value)
{
    if (FOpacity == value)
        return;
    FOpacity = value;
    Changed();
}

// ---- Font and save state -------------------------------------------------------------------------

TRurGraphicsFont::TRurGraphicsFont() { SetHeight(-11); }

void TRurGraphicsFont::Notify()
{
    // Kept apart from Changed so that Assign and EndUpdate can tell the hooks without running
    // TFont::Changed again.
    if (FUpdateCount == 0)
        FChangeHooks.Notify(this);
}

void TRurGraphicsFont::Changed()
{
    // Runs whatever the update count is: BeginUpdate holds back only the hooks, not the base
    // font's own change handling.
    TFont::Changed();
    Notify();
}

void TRurGraphicsFont::Assign(const TPersistent* source)
{
    TFont::Assign(source);
    // Makes sure the hooks hear of an assignment even if the base reported no change; when it did,
    // they can be told twice unless an update is open.
    Notify();
}

void TRurGraphicsFont::BeginUpdate() { ++FUpdateCount; }

void TRurGraphicsFont::EndUpdate()
{
    --FUpdateCount;
    Notify();
}

// The stroke and fill start with the same kind and colour that their published properties name as
// defaults.
TRurGraphicsSaveState::TRurGraphicsSaveState()
    : FFont(std::make_unique<TRurGraphicsFont>()),
      FStroke(std::make_unique<TRurGraphicsStroke>(gskSolid, 0xC0C0C0)),
      FFill(std::make_unique<TRurGraphicsFill>(gfkSolid, 0xFFFFFF))
{
}
