// The toolbar styler's base: its data, the registered controls, the update bracket, the change
// codes, the style link to the ribbon pagers and copying between stylers.
#include "RurToolBar_Styler.h"

#include "RurToolBar_DockPanel.h"

#include <algorithm>

#include "DesignFont.h"
#include "RurMenus_Appearances.h"
#include "RurMenus_Components.h"
#include "RurMenus_Styler.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ToolBar.h"

// Holds the look shared by toolbars, dock panels and ribbon pagers, and tells the registered
// controls when it changes. Setters and the change handlers of the appearance objects end in
// Changed with a numeric code, which ControlChanged hands to each control's StylerChanged. Codes
// raised while the styler loads, is being destroyed or stands in an update bracket are dropped,
// not queued. Controls enter and leave through AddControl and RemoveControl, with free
// notifications as the safety net for those that die first. Drop-down menus follow an external
// menu styler when one is linked, else the internal one.
void StyleDropDownMenu(TPopupMenu* menu, const TCustomRurToolBarStyler* styler)
{
    if (auto* rur = dynamic_cast<TRurPopupMenu*>(menu); rur && styler)
        rur->SetMenuStyler(styler->CurrentRurMenuStyler());
}

void DrawStylerBackGround(TCanvas* canvas, const TCustomRurToolBarStyler* styler, int width, int height)
{
    TBitmap* picture = styler->BackGround();
    // Also keeps the tiling loops finite: a picture of zero width or height would never advance
    // them.
    if (picture->Empty())
        return;
    const int w = picture->Width(), h = picture->Height();
    switch (styler->BackGroundDisplay()) {
    case bdTile:
        // Tiles start one pixel in, and the last one may run past the edge, as nothing clips it
        // here. With width 100 and a 40-pixel picture they stand at 1, 41 and 81, the last
        // reaching 121.
        for (int y = 1; y < height - 2; y += h)
            for (int x = 1; x < width - 2; x += w)
                canvas->Draw(x, y, picture);
        break;
    case bdCenter:
        // A picture larger than the area gets a negative offset, so it overhangs equally on both
        // sides.
        canvas->Draw((width - w) / 2, (height - h) / 2, picture);
        break;
    case bdStretch:
        canvas->StretchDraw(TRect{2, 2, width - 2, height - 2}, picture);
        break;
    }
}

namespace {

String CaptionFontName() { return IsVistaOrLater() ? u"Segoe UI" : u"Tahoma"; }

} // namespace

TCustomRurToolBarStyler::TCustomRurToolBarStyler(TComponent* owner)
    : TComponent(owner), FAppColor(std::make_unique<TAppColor>()), FControlList(std::make_unique<TDbgList>()),
      FBackGround(std::make_unique<TBitmap>()), FFont(std::make_unique<TFont>()),
      FDragGripImage(std::make_unique<TBitmap>()), FRightHandleImage(std::make_unique<TBitmap>()),
      FCaptionAppearance(std::make_unique<TCaptionAppearance>()),
      FColor(std::make_unique<TVistaGradientBackground>()), FDockColor(std::make_unique<TGradientBackground>()),
      FButtonAppearance(std::make_unique<TButtonAppearance>()),
      FInternalRurMenuStyler(std::make_unique<TRurMenuStyler>(this)),
      FColorHot(std::make_unique<TVistaGradientBackground>()), FCaptionFont(NewDesignFont(-11)),
      FContainerAppearance(std::make_unique<TContainerAppearance>()),
      FGlowButtonAppearance(std::make_unique<TGlowButtonAppearance>()),
      FCompactGlowButtonAppearance(std::make_unique<TGlowButtonAppearance>()),
      FPagerCaption(std::make_unique<TVistaTextBackground>()), FTabAppearance(std::make_unique<TTabAppearance>()),
      FPageAppearance(std::make_unique<TVistaPageBackground>()),
      FGroupAppearance(std::make_unique<TGroupAppearance>()), FQATAppearance(std::make_unique<TQATAppearance>())
{
    FFont->SetHeight(-11);
    // The handlers turn an edit inside an appearance object into a change code, so a caller may
    // alter a single colour without going through a setter of the styler.
    FCaptionAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::CaptionAppearanceChanged>(this));
    FColor->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::ColorChanged>(this));
    FDockColor->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::ColorChanged>(this));
    FInternalRurMenuStyler->SetName(u"InternalMenuStyler");
    // Until an external menu styler is linked, the internal one serves, so there is a current one
    // from the start.
    FCurrentRurMenuStyler = FInternalRurMenuStyler.get();
    FColorHot->SetColor(clNone);
    FColorHot->SetColorTo(clNone);
    FContainerAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::ContainerAppearanceChanged>(this));
    FGlowButtonAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::GlowButtonAppearanceChanged>(this));
    FCompactGlowButtonAppearance->SetOwnerOnChange(
        MakeHandler<&TCustomRurToolBarStyler::GlowButtonAppearanceChanged>(this));
    FPagerCaption->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::PagerCaptionChanged>(this));
    FTabAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::TabAppearanceChanged>(this));
    FPageAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::PageAppearanceChanged>(this));
    FGroupAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::GroupAppearanceChanged>(this));
    FQATAppearance->SetOwnerOnChange(MakeHandler<&TCustomRurToolBarStyler::QATAppearanceChanged>(this));
    SetUIFont(FFont.get(), IsVistaOrLater());
    FCaptionFont->SetName(CaptionFontName());
}

TCustomRurToolBarStyler::~TCustomRurToolBarStyler()
{
    // Marked first: what the controls do while they let go sends no change codes back here.
    Destroying();
    // Needs the list still in place, since it walks the registrations; hence the list is dropped
    // only afterwards.
    DetachControls();
    // Controls that unregister from here on find no list.
    FControlList.reset();
    // The external menu styler must not call back into a half-destroyed styler.
    if (FRurMenuStyler)
        FRurMenuStyler->RemoveFreeNotification(this);
}

// Serves both the toolbar and the dock colours. The handlers here only choose the code; what a
// code leads to is decided in the StylerChanged of the control that receives it. An edit to the
// tab appearance, for one, arrives there as 10.
void TCustomRurToolBarStyler::ColorChanged(TObject*) { Changed(2); }
void TCustomRurToolBarStyler::CaptionAppearanceChanged(TObject*) { Changed(2); }
void TCustomRurToolBarStyler::ContainerAppearanceChanged(TObject*) { Changed(4); }
void TCustomRurToolBarStyler::GlowButtonAppearanceChanged(TObject*) { Changed(7); }
void TCustomRurToolBarStyler::TabAppearanceChanged(TObject*) { Changed(10); }
void TCustomRurToolBarStyler::PageAppearanceChanged(TObject*) { Changed(10); }
void TCustomRurToolBarStyler::GroupAppearanceChanged(TObject*) { Changed(10); }
void TCustomRurToolBarStyler::PagerCaptionChanged(TObject*) { Changed(11); }
void TCustomRurToolBarStyler::QATAppearanceChanged(TObject*) { Changed(12); }

void TCustomRurToolBarStyler::SetBackGround(TBitmap* value)
{
    // Assigned into the styler's own bitmap, so the caller keeps its object. The constructor hooks
    // no handler to this bitmap, so the code is sent by hand.
    FBackGround->Assign(value);
    Changed(1);
}

void TCustomRurToolBarStyler::SetFont(TFont* value)
{
    FFont->Assign(value);
    Changed(1);
}

void TCustomRurToolBarStyler::SetCaptionFont(TFont* value)
{
    FCaptionFont->Assign(value);
    Changed(2);
}

void TCustomRurToolBarStyler::SetRightHandleImage(TBitmap* value)
{
    FRightHandleImage->Assign(value);
    Changed(2);
}

void TCustomRurToolBarStyler::SetRoundEdges(bool value)
{
    FRoundEdges = value;
    Changed(2);
}

void TCustomRurToolBarStyler::SetSystemFont(bool value)
{
    // Without this exit, setting true a second time would overwrite fonts changed since the first.
    // Switching to false leaves the fonts as they stand.
    if (FSystemFont == value)
        return;
    FSystemFont = value;
    if (value) {
        SetUIFont(FFont.get(), IsVistaOrLater());
        FCaptionFont->SetName(CaptionFontName());
    }
}

void TCustomRurToolBarStyler::SetRurMenuStyler(TCustomRurMenuStyler* value)
{
    // The old styler is released before the pointer moves on; otherwise it would go on notifying
    // this one after the link is gone.
    if (FRurMenuStyler && FRurMenuStyler != value)
        FRurMenuStyler->RemoveFreeNotification(this);
    FRurMenuStyler = value;
    if (value) {
        // Asks to be told when the external styler is freed, upon which Notification falls back to
        // the internal one instead of keeping a dangling pointer.
        value->FreeNotification(this);
        FCurrentRurMenuStyler = value;
        if (value->RootItem()->UseSystemFont())
            value->RootItem()->UpdateFont();
    } else {
        FCurrentRurMenuStyler = FInternalRurMenuStyler.get();
    }
    Changed(6);
}

void TCustomRurToolBarStyler::AddControl(TControl* control)
{
    // The list is already gone late in destruction, and a registration arriving then is ignored.
    if (!control || !FControlList)
        return;
    // Duplicates are let in: a control added twice is told twice of each change and needs two
    // RemoveControl calls to leave.
    FControlList->Add(control);
    control->FreeNotification(this);
}

void TCustomRurToolBarStyler::RemoveControl(TControl* control)
{
    if (!FControlList)
        return;
    FControlList->Remove(control);
    // Only one registration was taken out above, so the free notification is withdrawn only once
    // none is left. A control registered twice keeps it after the first call and loses it after
    // the second. The styler's owner keeps it in either case.
    if (FControlList->IndexOf(control) < 0 && control != Owner())
        control->RemoveFreeNotification(this);
}

void TCustomRurToolBarStyler::Changed(int code)
{
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading) || FUpdateCount > 0 ||
        !FControlList)
        return;
    // Every registered control hears it, named or not: a toolbar made in code has no name.
    const int count = FControlList->Count();
    // The count taken beforehand keeps controls added during the pass from prolonging it, and the
    // live count guards the index when a control leaves the list meanwhile.
    for (int i = 0; i < count && i < FControlList->Count(); ++i) {
        try {
            ControlChanged(FControlList->Item<TControl>(i), code);
        } catch (...) {
            // One control's failure must not keep the others from their new colours.
        }
    }
}

void TCustomRurToolBarStyler::ControlChanged(TControl* control, int code)
{
    // Toolbars, dock panels and ribbon pagers hear it here.
    if (auto* toolBar = dynamic_cast<TRurCustomToolBar*>(control))
        toolBar->StylerChanged(code);
    else if (auto* panel = dynamic_cast<TRurDockPanel*>(control))
        panel->StylerChanged(code);
    else if (auto* client = dynamic_cast<IToolBarStylerClient*>(control))
        client->StylerChanged(code);
}

void TCustomRurToolBarStyler::EndUpdate()
{
    // The floor at zero keeps an unmatched call from driving the count negative, which would let
    // changes through in a later bracket. Ending the bracket replays nothing: codes dropped inside
    // it are lost, so whoever needs the controls restyled calls Changed afterwards.
    if (FUpdateCount > 0)
        --FUpdateCount;
}

IToolBarStylerPager* TCustomRurToolBarStyler::GetFirstPager() const
{
    // List order decides: the pager registered earliest among those still listed wins, and null
    // means there is none.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* pager = dynamic_cast<IToolBarStylerPager*>(Controls(i)))
            return pager;
    return nullptr;
}

void TCustomRurToolBarStyler::SetNewComponentStyle(TRujStyle value)
{
    // Stored even while loading or being destroyed; only the passing on to the pagers is skipped
    // then.
    FNewRujStyle = value;
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading))
        return;
    const bool glass = value == tsOffice2010Blue || value == tsOffice2010Silver || value == tsOffice2010Black;
    // Glass implies scenic, but not the reverse: tsOffice2010Blue gives true and true, tsWindows7
    // false and true, and a style named in neither line false and false.
    const bool scenic = glass || value == tsWindows7 || value == tsWindows8;
    // Each pager once, however often it is registered, and even when switching it changes the
    // list: the scan starts over after every pager it handles.
    std::vector<IToolBarStylerPager*> handled;
    // With pagers A, B, A in the list, the first scan handles A, the second passes over it and
    // handles B, and the third finds nothing new and ends the loop.
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < ControlCount() && !found; ++i) {
            auto* pager = dynamic_cast<IToolBarStylerPager*>(Controls(i));
            if (pager && std::find(handled.begin(), handled.end(), pager) == handled.end()) {
                // Recorded before the call, so a pager that registers again while switching is not
                // taken for a new one. The stored pointers are only compared, not followed.
                handled.push_back(pager);
                pager->SetStyleLink(glass, scenic);
                found = true;
            }
        }
    }
}

// True means the control was told to let go, not that its list entry has gone, which
// DetachControls checks for itself. False covers null, a control already being destroyed, one of
// another kind and one linked to a different styler, whose link must stay.
bool TCustomRurToolBarStyler::DetachControl(TControl* control)
{
    if (!control || control->ComponentState().Contains(csDestroying))
        return false;
    // Toolbars are let go here too, not left to the removal notice: by then the styler is half
    // gone, and a toolbar that lets go calls back into it.
    if (auto* toolBar = dynamic_cast<TRurCustomToolBar*>(control)) {
        if (toolBar->ToolBarStyler() != this)
            return false;
        toolBar->SetToolBarStyler(nullptr);
    } else if (auto* panel = dynamic_cast<TRurDockPanel*>(control)) {
        if (panel->ToolBarStyler() != this)
            return false;
        panel->SetToolBarStyler(nullptr);
    } else if (auto* pager = dynamic_cast<IToolBarStylerPager*>(control)) {
        if (pager->ToolBarStyler() != this)
            return false;
        pager->SetToolBarStyler(nullptr);
    } else {
        return false;
    }
    return true;
}

void TCustomRurToolBarStyler::DetachControls()
{
    // A styler destroyed at design time leaves the links of its controls as they are.
    if (!FControlList || (ComponentState().Contains(csDesigning) && ComponentState().Contains(csDestroying)))
        return;
    // A control that lets go leaves the list, so the next one moves up to the same index. At most
    // one step per registration, whatever the controls do to the list meanwhile.
    const int steps = FControlList->Count();
    int index = 0;
    for (int step = 0; step < steps && index < FControlList->Count(); ++step) {
        TControl* control = FControlList->Item<TControl>(index);
        // The index moves on only past an entry that stayed. With A, B, C where B follows another
        // styler: A leaves and B moves to index 0, B is refused so the index becomes 1, and there
        // C is let go on the third and last step.
        if (!DetachControl(control) || (index < FControlList->Count() && FControlList->Item<TControl>(index) == control))
            ++index;
    }
}

void TCustomRurToolBarStyler::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TCustomRurToolBarStyler*>(source);
    // A source that is no toolbar styler is left to the base class.
    if (!other)
        return TComponent::Assign(source);
    // Copies the settings of the source's external menu styler into the one in use here, be it
    // external or internal; the link itself is not taken over. A source on its internal menu
    // styler leaves the menu look here unchanged.
    if (FCurrentRurMenuStyler && other->FRurMenuStyler)
        FCurrentRurMenuStyler->Assign(other->FRurMenuStyler);
    FColor->Assign(other->FColor.get());
    FDockColor->Assign(other->FDockColor.get());
    // Goes straight to the bitmap rather than through SetBackGround, so this step does not send
    // that setter's change code.
    FBackGround->Assign(other->FBackGround.get());
    SetBackGroundTransparent(other->FBackGroundTransparent);
    SetBackGroundDisplay(other->FBackGroundDisplay);
    FFont->Assign(other->FFont.get());
    SetDragGripStyle(other->FDragGripStyle);
    FDragGripImage->Assign(other->FDragGripImage.get());
    FRightHandleImage->Assign(other->FRightHandleImage.get());
    SetFloatingWindowBorderColor(other->FFloatingWindowBorderColor);
    SetFloatingWindowBorderWidth(other->FFloatingWindowBorderWidth);
    FCaptionAppearance->Assign(other->FCaptionAppearance.get());
    SetFormBorderColor(other->FFormBorderColor);
    SetButtonAppearance(other->FButtonAppearance.get());
    SetShowShadow(other->FShowShadow);
    SetShow3D(other->FShow3D);
}

void TCustomRurToolBarStyler::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (ComponentState().Contains(csDestroying)) {
        // Forgotten without restyling: the destructor still lets go of the styler it has.
        if (component == FRurMenuStyler) {
            // Clearing the pointer keeps the destructor from calling RemoveFreeNotification on a
            // menu styler that no longer exists.
            FRurMenuStyler = nullptr;
            FCurrentRurMenuStyler = FInternalRurMenuStyler.get();
        }
        return;
    }
    // Going through the setter brings back the internal menu styler and sends code 6, so the
    // controls stop using the one being freed.
    if (component == FRurMenuStyler)
        SetRurMenuStyler(nullptr);
    else if (FControlList)
        // Every registration of the control goes with it: one left behind would be told of the
        // next change after the control is gone.
        while (FControlList->Remove(component) >= 0) {
        }
}
