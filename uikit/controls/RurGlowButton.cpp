// The glow button's model: construction, window creation, loading, assignment and the property
// setters. Painting, behaviour and looks have files of their own.
#include "RurGlowButton.h"

#include "Forms.h"
#include "Math.h"
#include "SharedComponentReference.h"

using namespace RurGDIP;
using namespace RurGlowButton;

// The properties shared by every descendant of the base button; those for grouping, layout,
// appearance and the drop-down part are published only by TRurGlowButton below. As in Delphi, a
// Default does not set anything: it names the value that a saved form may leave out, so it has to
// equal what a new button starts with. TabStop, for example, has the default false and the
// constructor sets it to false. Change both together.
TAVIN_PUBLISHED(TRurCustomGlowButton)
{
    TAVIN_PROPERTY(TAlign, Align);
    TAVIN_PROPERTY(TAnchors, Anchors);
    TAVIN_PROPERTY(TAntiAlias, AntiAlias).Default(aaClearType);
    TAVIN_PROPERTY(bool, AutoSize).Default(false);
    TAVIN_PROPERTY(TAutoSizeDirection, AutoSizeDirection).Default(asVertical);
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(bsSingle);
    TAVIN_PROPERTY(bool, Cancel).Default(false);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TSizeConstraints*, Constraints);
    TAVIN_PROPERTY(bool, Default).Default(false);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TFocusType, FocusType).Default(ftBorder);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(TCustomImageList*, DisabledImages);
    TAVIN_PROPERTY(TCustomImageList*, HotImages);
    TAVIN_PROPERTY(TImageListType, ImageListType).Default(ipActionList);
    TAVIN_PROPERTY(int, MarginVert).Default(1);
    TAVIN_PROPERTY(int, MarginHorz).Default(1);
    TAVIN_PROPERTY(int, ModalResult).Default(0);
    TAVIN_PROPERTY(TStrings*, Notes);
    TAVIN_PROPERTY(TFont*, NotesFont);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(TGDIPPicture*, Picture);
    TAVIN_PROPERTY(TGDIPPicture*, HotPicture);
    TAVIN_PROPERTY(TGDIPPicture*, DownPicture);
    TAVIN_PROPERTY(TGDIPPicture*, DisabledPicture);
    TAVIN_PROPERTY(int, PictureWidth).Default(-1);
    TAVIN_PROPERTY(int, PictureHeight).Default(-1);
    TAVIN_PROPERTY(bool, ParentFont).Default(true);
    TAVIN_PROPERTY(TButtonPosition, Position).Default(bpStandalone);
    TAVIN_PROPERTY(int, InitRepeatPause).Default(400);
    TAVIN_PROPERTY(int, RepeatPause).Default(100);
    TAVIN_PROPERTY(bool, RepeatClick).Default(false);
    TAVIN_PROPERTY(bool, Rounded);
    TAVIN_PROPERTY(String, ShortCutHint);
    TAVIN_PROPERTY(TShortCutHintPos, ShortCutHintPos).Default(shpTop);
    TAVIN_PROPERTY(bool, ShowCaption).Default(true);
    TAVIN_PROPERTY(bool, ShowDisabled).Default(true);
    TAVIN_PROPERTY(bool, ShowHint);
    TAVIN_PROPERTY(int, Spacing).Default(2);
    TAVIN_PROPERTY(int, TabOrder);
    TAVIN_PROPERTY(bool, TabStop).Default(false);
    TAVIN_PROPERTY(bool, Transparent).Default(false);
    TAVIN_PROPERTY(StringTrimming, Trimming).Default(StringTrimmingNone);
    TAVIN_PROPERTY(bool, UseAppearance).Default(false);
    // Not stored, because the text is computed from GetVersionNr.
    TAVIN_PROPERTY(String, Version).Stored(false);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(bool, WordWrap).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TGlowButtonDrawEvent, OnDrawButton);
    TAVIN_PROPERTY(TNotifyEvent, OnEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnExit);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseLeave);
    TAVIN_PROPERTY(TMouseEvent, OnMouseDown);
    TAVIN_PROPERTY(TMouseEvent, OnMouseUp);
    TAVIN_PROPERTY(TMouseMoveEvent, OnMouseMove);
    TAVIN_PROPERTY(TKeyEvent, OnKeyDown);
    TAVIN_PROPERTY(TKeyEvent, OnKeyUp);
    TAVIN_PROPERTY(TKeyPressEvent, OnKeyPress);
}

TAVIN_PUBLISHED(TRurGlowButton)
{
    TAVIN_PROPERTY(bool, AllowAllUp).Default(false);
    TAVIN_PROPERTY(bool, AlwaysShowAccel).Default(false);
    TAVIN_PROPERTY(TGlowButtonAppearance*, Appearance);
    TAVIN_PROPERTY(bool, Down).Default(false);
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom).ReadFirst();
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(int, GroupIndex).Default(0);
    TAVIN_PROPERTY(TButtonLayout, Layout).Default(blGlyphLeft);
    TAVIN_PROPERTY(TRurButtonStyle, Style).Default(bsButton);
    TAVIN_PROPERTY(TButtonSizeState, MaxButtonSizeState).Default(bsLarge);
    TAVIN_PROPERTY(TButtonSizeState, MinButtonSizeState).Default(bsGlyph);
    TAVIN_PROPERTY(bool, DropDownButton).Default(false);
    TAVIN_PROPERTY(TDropDownPosition, DropDownPosition).Default(dpRight);
    TAVIN_PROPERTY(TDropDownDirection, DropDownDirection).Default(ddDown);
    TAVIN_PROPERTY(bool, DropDownSplit).Default(true);
    TAVIN_PROPERTY(int, DropDownWidth).Default(14);
    TAVIN_PROPERTY(TPopupMenu*, DropDownMenu);
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown);
}

namespace {
// Every split drop-down button draws its split line also when not hot once any button asked for it.
bool DrawSplitLineAlwaysGlobal = false;
} // namespace

bool GlowButtonsDrawSplitLineAlways() { return DrawSplitLineAlwaysGlobal; }

// Creates the objects the button owns, then hooks their change events to the button, so that
// editing a picture, the notes, the appearance or an image list in place reaches it without a
// setter being called. Each of the three image lists has a change link of its own, which lets one
// slot be unhooked without touching the others.
TRurCustomGlowButton::TRurCustomGlowButton(TComponent* owner)
    : TCustomControl(owner), FAppearance(std::make_unique<TGlowButtonAppearance>()),
      FNotes(std::make_unique<TStringList>()), FNotesFont(std::make_unique<TFont>()),
      FImageChangeLink(std::make_unique<TChangeLink>()), FDisabledImageChangeLink(std::make_unique<TChangeLink>()),
      FHotImageChangeLink(std::make_unique<TChangeLink>()), FOfficeHint(std::make_unique<TRurHintInfo>()),
      FIPicture(std::make_unique<TGDIPPicture>()), FIDisabledPicture(std::make_unique<TGDIPPicture>()),
      FIHotPicture(std::make_unique<TGDIPPicture>()), FIDownPicture(std::make_unique<TGDIPPicture>())
{
    FIPicture->SetOnChange(MakeHandler<&TRurCustomGlowButton::PictureChanged>(this));
    FIDisabledPicture->SetOnChange(MakeHandler<&TRurCustomGlowButton::PictureChanged>(this));
    // Without this style a quick second press arrives as an ordinary press instead of a
    // double-click, so fast clicking counts every click.
    SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
    Font()->SetHeight(-11);
    SetDoubleBuffered(true);
    // Has to follow the height set above, because changing a control's font turns ParentFont off.
    SetParentFont(true);
    FAppearance->SetOwnerOnChange(MakeHandler<&TRurCustomGlowButton::AppearanceChanged>(this));
    SetBounds(Left(), Top(), 100, 41);
    FNotes->SetOnChange(MakeHandler<&TRurCustomGlowButton::NotesChanged>(this));
    FNotesFont->SetName(u"Tahoma");
    // 8 points in the design's pixels, as the caption's font: a form read on the screen scales both
    // once.
    FNotesFont->SetHeight(-11);
    FImageChangeLink->SetOnChange(MakeHandler<&TRurCustomGlowButton::ImagesChanged>(this));
    FDisabledImageChangeLink->SetOnChange(MakeHandler<&TRurCustomGlowButton::ImagesChanged>(this));
    FHotImageChangeLink->SetOnChange(MakeHandler<&TRurCustomGlowButton::ImagesChanged>(this));
    SetTabStop(false);
    // Only remembered here; CreateWnd acts on it once, when the window is made.
    FDesignTime = IsDroppedInDesigner(this);
}

// Detaches the button from everything that may outlive it: the fade timer, the image lists and the
// drop-down menu. The owned objects are freed afterwards by their smart pointers.
TRurCustomGlowButton::~TRurCustomGlowButton()
{
    // HandleAllocated is asked first so that no window is created merely to be told of the leave.
    // Perform hands the message straight to the button's own handling, while its members still
    // exist.
    if (!ComponentState().Contains(csDestroying) && HandleAllocated())
        Perform(WM_MOUSELEAVE, 0, 0);
    StopFadeTimer();
    for (TCustomImageList* list : {FImages, FDisabledImages, FHotImages})
        if (list)
            list->RemoveFreeNotification(this);
    // The change links die with the button, so each list has to drop its link before that or it
    // would later call into a freed object.
    if (FImages)
        FImages->UnRegisterChanges(FImageChangeLink.get());
    if (FDisabledImages)
        FDisabledImages->UnRegisterChanges(FDisabledImageChangeLink.get());
    if (FHotImages)
        FHotImages->UnRegisterChanges(FHotImageChangeLink.get());
    if (FDropDownMenu)
        FDropDownMenu->RemoveFreeNotification(this);
}

String TRurCustomGlowButton::Version() const
{
    const int v = GetVersionNr();
    return IntToStr((v >> 24) & 0xFF) + u"." + IntToStr((v >> 16) & 0xFF) + u"." + IntToStr((v >> 8) & 0xFF) +
           u"." + IntToStr(v & 0xFF);
}

// Runs again whenever the window is recreated, so everything that belongs to the former window
// (hover, glow, dragging, mouse capture, fade timer) starts over here. Lasting properties are left
// alone.
void TRurCustomGlowButton::CreateWnd()
{
    TCustomControl::CreateWnd();
    FActive = FDefault;
    FParentForm = GetParentForm();
    FGlowState = gsNone;
    FMouseInControl = FHasMouse = FMouseEnter = FHot = false;
    // While a Down value read from the form still waits for Loaded, the pressed state is left as
    // it is; otherwise the button starts up and not pressed.
    if (!FHasInitialDown) {
        FState = absUp;
        FDown = false;
    }
    FDragging = false;
    FFirstPaint = true;
    FStepHover = 0;
    if (GetCapture() == Handle())
        ReleaseCapture();
    StopFadeTimer();
    // Just dropped in a designer: the form's look, rounded, and no look of its own recorded.
    if (FDesignTime) {
        // Cleared first, so that a later recreation of the window does not put the form's look
        // over changes made since the drop.
        FDesignTime = false;
        SetComponentStyle(DroppedControlLook(Owner()));
        SetRounded(true);
        FRujStyle = tsCustom;
    }
    FUsingStyles = IsVclStyled(StyleServices(), ComponentState().Contains(csDesigning));
}

// Finishes what could not be done while the properties were still arriving in the order of the
// form. The inherited call comes first because it ends the loading state, and UpdateAutoSize would
// only invalidate while that state lasts.
void TRurCustomGlowButton::Loaded()
{
    TCustomControl::Loaded();
    FLoaded = true;
    // The saved Down value is applied only now, when the other properties it may depend on have
    // been read, and only if it differs from the current one. The pending mark is dropped
    // afterwards.
    if (FHasInitialDown && FInitialDown != FDownChecked)
        SetDown(FInitialDown);
    FHasInitialDown = false;
    if (FAutoSize)
        UpdateAutoSize();
    // Only at run time, and only when a VCL style is active and the button lets it colour the
    // client area.
    if (!ComponentState().Contains(csDesigning) && IsVclStyled(StyleServices(), false) &&
        StyleElements().Contains(seClient))
        StyleChanged();
}

// Forgets a component that is being freed. The pointers are just set to null: the component is on
// its way out and must not be called to unhook anything.
void TRurCustomGlowButton::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Separate tests rather than an else chain, because one image list may fill two or all three
    // slots and each of them has to be emptied.
    if (component == FImages)
        FImages = nullptr;
    if (component == FDisabledImages)
        FDisabledImages = nullptr;
    if (component == FHotImages)
        FHotImages = nullptr;
    if (component == FDropDownMenu)
        FDropDownMenu = nullptr;
    if (component == FShortCutHint)
        FShortCutHint = nullptr;
}

// Copies through the setters, so that repainting, resizing and the hooks on image lists happen as
// for any other change. Image lists and the popup menu end up shared by both buttons, while
// pictures and the notes font are assigned into the objects this button owns. The appearance, the
// group index, the layout and the drop-down settings are not among the values taken here. A source
// that is not a glow button is ignored without an error.
void TRurCustomGlowButton::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TRurCustomGlowButton*>(source);
    if (!other)
        return;
    SetAlign(other->Align());
    SetAction(other->Action());
    SetAnchors(other->Anchors());
    SetAntiAlias(other->FAntiAlias);
    SetAutoSize(other->FAutoSize);
    SetBorderStyle(other->FBorderStyle);
    SetCancel(other->FCancel);
    SetCaption(other->Caption());
    Constraints()->Assign(other->Constraints());
    SetDefault(other->FDefault);
    Font()->Assign(other->Font());
    SetImageIndex(other->FImageIndex);
    SetImages(other->FImages);
    SetDisabledImages(other->FDisabledImages);
    SetDisabledPicture(other->FIDisabledPicture.get());
    SetDragMode(other->DragMode());
    SetDragKind(other->DragKind());
    SetFocusType(other->FFocusType);
    SetHotImages(other->FHotImages);
    SetHotPicture(other->FIHotPicture.get());
    SetDownPicture(other->FIDownPicture.get());
    SetMarginVert(other->FMarginVert);
    SetMarginHorz(other->FMarginHorz);
    SetModalResult(other->FModalResult);
    SetNotes(other->FNotes.get());
    SetNotesFont(other->FNotesFont.get());
    SetOfficeHint(other->FOfficeHint.get());
    // Comes after the font's own assignment, which would turn ParentFont off again.
    SetParentFont(other->ParentFont());
    SetPicture(other->FIPicture.get());
    SetPopupMenu(other->PopupMenu());
    SetPosition(other->FButtonPosition);
    SetInitRepeatPause(other->FInitRepeatPause);
    SetRepeatPause(other->FRepeatPause);
    SetRepeatClick(other->FRepeatClick);
    SetRounded(other->FRounded);
    SetShortCutHint(other->FShortCutHintText);
    SetShortCutHintPos(other->FShortCutHintPos);
    SetShowCaption(other->FShowCaption);
    SetShowDisabled(other->FShowDisabled);
    SetSpacing(other->FSpacing);
    SetTransparent(other->FTransparent);
    SetTrimming(other->FTrimming);
    SetWordWrap(other->FWordWrap);
    SetShowHint(other->ShowHint());
    SetParentShowHint(other->ParentShowHint());
    SetTabOrder(other->TabOrder());
    SetTabStop(other->TabStop());
    SetVisible(other->Visible());
    SetDown(other->Down());
}

// The inherited call knows nothing of the notes font, so it is scaled here by the same ratio.
// MulDiv rounds to the nearest: from 96 to 120 a height of -11 becomes -14.
void TRurCustomGlowButton::ChangeScale(int m, int d, bool isDpiChange)
{
    TCustomControl::ChangeScale(m, d, isDpiChange);
    FNotesFont->SetHeight(MulDiv(FNotesFont->Height(), m, d));
}

// ---- Setters ----------------------------------------------------------------------------------------------

void TRurCustomGlowButton::UpdateAutoSize()
{
    if (!FAutoSize) {
        Invalidate();
        return;
    }
    // Nothing is measured here. The flag is a request to the painting code, which is brought on at
    // once when the button has a parent and a window and is not loading; otherwise the flag stays
    // up for a later paint.
    FDoAutoSize = true;
    if (Parent() && HandleAllocated() && !ComponentState().Contains(csLoading))
        Repaint();
    else
        Invalidate();
}

// Fills the button's own appearance object instead of taking over the pointer, so value stays the
// caller's and the change hook set in the constructor remains in place.
void TRurCustomGlowButton::SetAppearance(TGlowButtonAppearance* value)
{
    FAppearance->Assign(value);
    RecolourShortCutHint();
}

void TRurCustomGlowButton::AppearanceChanged(TObject*)
{
    Invalidate();
    RecolourShortCutHint();
}

// Serves all three change links. Without a window there is nothing on the screen to renew.
void TRurCustomGlowButton::ImagesChanged(TObject*)
{
    if (HandleAllocated())
        Invalidate();
}

void TRurCustomGlowButton::NotesChanged(TObject*)
{
    if (FAutoSize)
        UpdateAutoSize();
    Invalidate();
}

void TRurCustomGlowButton::SetPicture(TGDIPPicture* value)
{
    FIPicture->Assign(value);
    Invalidate();
}

void TRurCustomGlowButton::SetDisabledPicture(TGDIPPicture* value)
{
    FIDisabledPicture->Assign(value);
    Invalidate();
}

// Null removes the icon. The icon object is created only when a first one is given and is reused
// after that.
void TRurCustomGlowButton::SetIcon(TIcon* value)
{
    if (!value) {
        FIcon.reset();
    } else {
        if (!FIcon)
            FIcon = std::make_unique<TIcon>();
        FIcon->Assign(value);
    }
    Invalidate();
}

// Does not return early on an equal value, so setting true once more asks for a fresh fit.
void TRurCustomGlowButton::SetAutoSize(bool value)
{
    FAutoSize = value;
    UpdateAutoSize();
}

void TRurCustomGlowButton::SetAutoSizeDirection(TAutoSizeDirection value)
{
    if (FAutoSizeDirection == value)
        return;
    FAutoSizeDirection = value;
    UpdateAutoSize();
}

void TRurCustomGlowButton::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    Invalidate();
}

// The active mark follows the property here and again in CreateWnd, which takes it from FDefault.
void TRurCustomGlowButton::SetDefault(bool value)
{
    FDefault = value;
    FActive = value;
}

void TRurCustomGlowButton::SetImageIndex(int value)
{
    FImageIndex = value;
    UpdateAutoSize();
}

// Puts value into one of the three image slots, which field refers to, with link being the change
// link of that same slot. The old list has to lose the link before the slot is overwritten, since
// afterwards its pointer is gone. Setting the same list again removes the link and adds it once
// more, so it is never registered twice. Null empties the slot.
void TRurCustomGlowButton::SetImageList(TCustomImageList*& field, TCustomImageList* value, TChangeLink* link)
{
    if (field)
        field->UnRegisterChanges(link);
    // All three slots are passed along because they may share a list: if Images and HotImages hold
    // the same one and HotImages is cleared, the button must still hear when that list is freed.
    ReplaceSharedComponentReference<TCustomImageList>(this, field, value, {&FImages, &FDisabledImages, &FHotImages});
    if (field)
        field->RegisterChanges(link);
    Invalidate();
}

// Of the three list setters only this one also asks for a new size; the disabled and hot lists
// just repaint.
void TRurCustomGlowButton::SetImages(TCustomImageList* value)
{
    SetImageList(FImages, value, FImageChangeLink.get());
    UpdateAutoSize();
}

void TRurCustomGlowButton::SetImageListType(TImageListType value)
{
    if (FImageListType == value)
        return;
    FImageListType = value;
    UpdateAutoSize();
    Invalidate();
}

void TRurCustomGlowButton::SetDisabledImages(TCustomImageList* value)
{
    SetImageList(FDisabledImages, value, FDisabledImageChangeLink.get());
}

void TRurCustomGlowButton::SetHotImages(TCustomImageList* value)
{
    SetImageList(FHotImages, value, FHotImageChangeLink.get());
}

void TRurCustomGlowButton::SetMarginVert(int value)
{
    if (FMarginVert == value)
        return;
    FMarginVert = value;
    UpdateAutoSize();
}

void TRurCustomGlowButton::SetMarginHorz(int value)
{
    if (FMarginHorz == value)
        return;
    FMarginHorz = value;
    UpdateAutoSize();
}

void TRurCustomGlowButton::SetNotesFont(TFont* value)
{
    FNotesFont->Assign(value);
    Invalidate();
}

void TRurCustomGlowButton::SetPosition(TButtonPosition value)
{
    FButtonPosition = value;
    Invalidate();
}

void TRurCustomGlowButton::SetShowCaption(bool value)
{
    FShowCaption = value;
    UpdateAutoSize();
    Invalidate();
}

void TRurCustomGlowButton::SetShowDisabled(bool value)
{
    FShowDisabled = value;
    Invalidate();
}

void TRurCustomGlowButton::SetDoubleClicks(bool value)
{
    FDoubleClicks = value;
    if (value)
        SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
    else
        SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
}

void TRurCustomGlowButton::SetWideCaption(const String& value)
{
    if (FWideCaption == value)
        return;
    FWideCaption = value;
    if (!FAutoSize) {
        Invalidate();
        return;
    }
    // Unlike in UpdateAutoSize, the request lasts only for this call. Repaint paints before it
    // returns and so sees the flag; a paint brought on by Invalidate comes after the flag has been
    // dropped. In a designer the immediate paint is left out.
    FDoAutoSize = true;
    if (Parent() && HandleAllocated() && !ComponentState().Contains(csLoading) &&
        !ComponentState().Contains(csDesigning))
        Repaint();
    else
        Invalidate();
    FDoAutoSize = false;
}

// The field belongs to this button, but the second value is shared by all glow buttons and holds
// whatever was set last on any of them.
void TRurCustomGlowButton::SetDrawSplitLineAlways(bool value)
{
    FDrawSplitLineAlways = value;
    DrawSplitLineAlwaysGlobal = value;
}

void TRurCustomGlowButton::SetAllowAllUp(bool value)
{
    if (FAllowAllUp == value)
        return;
    FAllowAllUp = value;
    UpdateExclusive();
}

// An unchanged value ends at the test, so UpdateExclusive runs only when the group really changes.
void TRurCustomGlowButton::SetGroupIndex(int value)
{
    if (FGroupIndex == value)
        return;
    FGroupIndex = value;
    UpdateExclusive();
}

void TRurCustomGlowButton::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

// A new maximum becomes the current size state straight away, whatever the state was before.
void TRurCustomGlowButton::SetMaxButtonSizeState(TButtonSizeState value)
{
    if (FMaxButtonSizeState == value)
        return;
    FMaxButtonSizeState = value;
    SetButtonSizeState(value);
}

void TRurCustomGlowButton::SetMinButtonSizeState(TButtonSizeState value)
{
    if (FMinButtonSizeState == value)
        return;
    FMinButtonSizeState = value;
    // A raised minimum lifts a current state that is below it and leaves a larger one alone. The
    // comparison relies on the enum being declared from the smallest state to the largest.
    if (FButtonSizeState < value)
        SetButtonSizeState(value);
}

void TRurCustomGlowButton::SetDropDownButton(bool value)
{
    if (FDropDownButton == value)
        return;
    FDropDownButton = value;
    UpdateAutoSize();
}

void TRurCustomGlowButton::SetDropDownPosition(TDropDownPosition value)
{
    if (FDropDownPosition == value)
        return;
    FDropDownPosition = value;
    // The position can affect the size only while the drop-down part is there; without it a
    // repaint is enough.
    if (FDropDownButton)
        UpdateAutoSize();
    else
        Invalidate();
}

// The menu is referred to, not owned. Free notification is what lets Notification clear the
// pointer when the menu is freed first. Removing before adding also keeps the same menu registered
// when it is set again; the other way round it would end up unregistered.
void TRurCustomGlowButton::SetDropDownMenu(TPopupMenu* value)
{
    if (FDropDownMenu)
        FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = value;
    if (FDropDownMenu)
        FDropDownMenu->FreeNotification(this);
}

// Needs the focus as well as one of the two focus types that have a border; with any other type
// the answer is false even while focused.
bool TRurCustomGlowButton::IsFocusBorderVisible() const
{
    return FHasFocus && (FFocusType == ftBorder || FFocusType == ftHotBorder);
}

int TRurCustomGlowButton::GetScaledDropDownWidth()
{
    // At the scale the part is painted at, so the hit test and the size answer for what is drawn.
    return RoundToInt(FDropDownWidth * GetControlDPIScale(this, Canvas()));
}
