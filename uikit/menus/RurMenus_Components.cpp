// The kit's main and pop-up menus: their styler, the engine's handlers on every item, the update
// bracket, the component style, pop-up placement, and the refresh the appearance objects ask for.
#include "RurMenus_Components.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Math.h"
#include "Monitors.h"
#include "RurMenuStylers.h"
#include "RurMenus_Engine.h"
#include "RurMenus_Startup.h"

// ---- Lookup and refresh ------------------------------------------------------------------------

IRurMenu* GetRurMenuIntf(TMenu* menu)
{
    if (auto* popup = dynamic_cast<TRurPopupMenu*>(menu))
        return popup->RurMenuIntf();
    if (auto* main = dynamic_cast<TRurMainMenu*>(menu))
        return main->RurMenuIntf();
    return nullptr;
}

TMenu* GetItemMenu(const TMenuItem* item)
{
    if (TMenu* menu = item->GetParentMenu())
        return menu;
    return dynamic_cast<TMenu*>(item->Owner());
}

IRurMenu* GetItemRurMenuIntf(const TMenuItem* item)
{
    return item ? GetRurMenuIntf(GetItemMenu(item)) : nullptr;
}

void RefreshStyledMenu(TMenu* menu, bool rebuild)
{
    RefreshMenu(GetRurMenuIntf(menu), rebuild, false);
}

void RefreshMenu(IRurMenu* intf, bool A, bool B)
{
    TMenu* menu = intf ? intf->GetMenu() : nullptr;
    if (!menu || menu->ComponentState().Contains(csDestroying))
        return;
    if (A || B)
        intf->UpdateItems();
    auto* main = dynamic_cast<TRurMainMenu*>(menu);
    if (main && !IsVclStyled(StyleServices(), menu->ComponentState().Contains(csDesigning)))
        if (HWND client = MdiClientWindow(intf))
            HookMdiClient(main, client);
}

void RegisterRurMenuClasses()
{
    RegisterClasses({TRurMainMenu::StaticClass(), TRurPopupMenu::StaticClass(), TRurMenuStyler::StaticClass(),
                     TRurMenuOfficeStyler::StaticClass()});
}

String MenuVersionText()
{
    return u"2.7.1.9";
}

// ---- Deferred rebuilds -------------------------------------------------------------------------

namespace {

constexpr UINT RebuildMessage = WM_APP + 0x128;
std::vector<TMenu*> PendingRebuilds;
HWND RebuildWindow = nullptr;

LRESULT CALLBACK RebuildWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != RebuildMessage)
        return DefWindowProcW(wnd, msg, wParam, lParam);
    std::vector<TMenu*> menus;
    menus.swap(PendingRebuilds);
    for (TMenu* menu : menus)
        RefreshMenu(GetRurMenuIntf(menu), true, false);
    return 0;
}

HWND RebuildTarget()
{
    if (!RebuildWindow) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RebuildWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavinRurMenuRebuild";
        RegisterClassW(&wc);
        RebuildWindow = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                        nullptr);
    }
    return RebuildWindow;
}

} // namespace

void DeferMenuRebuild(TMenu* menu)
{
    if (!menu || std::find(PendingRebuilds.begin(), PendingRebuilds.end(), menu) != PendingRebuilds.end())
        return;
    PendingRebuilds.push_back(menu);
    PostMessageW(RebuildTarget(), RebuildMessage, 0, 0);
}

void CancelMenuRebuild(TMenu* menu)
{
    std::erase(PendingRebuilds, menu);
}

void ReleaseMenuRebuildWindow()
{
    PendingRebuilds.clear();
    if (RebuildWindow)
        DestroyWindow(RebuildWindow);
    RebuildWindow = nullptr;
}

// ---- Hooking the handlers ----------------------------------------------------------------------

namespace {

// Empty, or the engine's handler bound to a kit menu: an item moved from another kit menu carries
// that menu's, which may be freed while the item lives on here.
template <auto PopupMember, auto MainMember, class TEventType>
bool FreeForTheEngine(const TEventType& handler)
{
    const TMethodCode code = handler.Method().Code;
    return !handler || code == TMemberTraits<PopupMember>::Code() || code == TMemberTraits<MainMember>::Code();
}

template <class TKitMenu>
void HookMenuItem(TKitMenu* menu, TMenuItem* item)
{
    const TAdvancedMenuDrawItemEvent draw = MakeHandler<&TKitMenu::AdvancedDrawItem>(menu);
    if (item->OnAdvancedDrawItem() == draw)
        return;
    // Each write reports a change that hooks the item again: a handler already in place is not
    // written twice.
    const TMenuMeasureItemEvent measure = MakeHandler<&TKitMenu::ExpandItemWidth>(menu);
    if (item->OnMeasureItem() != measure &&
        FreeForTheEngine<&TRurPopupMenu::ExpandItemWidth, &TRurMainMenu::ExpandItemWidth>(item->OnMeasureItem()))
        item->SetOnMeasureItem(measure);
    if (FreeForTheEngine<&TRurPopupMenu::AdvancedDrawItem, &TRurMainMenu::AdvancedDrawItem>(
            item->OnAdvancedDrawItem()) &&
        !item->OnDrawItem())
        item->SetOnAdvancedDrawItem(draw);
}

template <class TKitMenu>
void HookTree(TKitMenu* menu, TMenuItem* item)
{
    HookMenuItem(menu, item);
    for (int i = 0; i < item->Count(); ++i)
        HookTree(menu, item->Items(i));
}

template <class TKitMenu>
void HookItems(TKitMenu* menu, TMenuItem* item)
{
    if (item) {
        HookTree(menu, item);
        return;
    }
    for (int i = 0; i < menu->Items()->Count(); ++i)
        HookTree(menu, menu->Items()->Items(i));
}

} // namespace

void HookMenuItems(TMenu* menu, TMenuItem* item, bool fromLoaded)
{
    if (!menu || (menu->ComponentState().Contains(csLoading) && !fromLoaded))
        return;
    if (auto* popup = dynamic_cast<TRurPopupMenu*>(menu))
        HookItems(popup, item);
    else if (auto* main = dynamic_cast<TRurMainMenu*>(menu))
        HookItems(main, item);
}

// ---- TRurMenuCore ------------------------------------------------------------------------------

TRurMenuCore::TRurMenuCore(TMenu* menu, bool mainMenu) : FMenu(menu), FMainMenu(mainMenu) {}

TRurMenuCore::~TRurMenuCore()
{
    CancelMenuRebuild(FMenu);
}

void TRurMenuCore::UnhookStylerFont(TCustomRurMenuStyler* styler)
{
    if (!FMainMenu)
        return;
    auto* main = static_cast<TRurMainMenu*>(FMenu);
    if (styler->Font()->OnChange() == MakeHandler<&TRurMainMenu::StylerFontChanged>(main))
        styler->Font()->SetOnChange({});
}

void TRurMenuCore::CreateInternalStyler()
{
    FMenuStyler = nullptr;
    auto* styler = FMainMenu ? new TRurMenuStyler(FMenu) : new TCustomRurMenuStyler(FMenu);
    styler->SetName(u"InternalMenuStyler");
    FInternalMenuStyler = styler;
    FCurrentMenuStyler = styler;
}

void TRurMenuCore::FreeInternalStyler()
{
    TCustomRurMenuStyler* styler = FInternalMenuStyler;
    FInternalMenuStyler = nullptr;
    if (FCurrentMenuStyler == styler)
        FCurrentMenuStyler = nullptr;
    delete styler;
}

void TRurMenuCore::BindCurrentStyler()
{
    if (!FCurrentMenuStyler)
        return;
    if (auto* main = dynamic_cast<TRurMainMenu*>(FMenu))
        FCurrentMenuStyler->Font()->SetOnChange(MakeHandler<&TRurMainMenu::StylerFontChanged>(main));
    FCurrentMenuStyler->SetMenu(FMenu);
}

void TRurMenuCore::SetMenuStyler(TCustomRurMenuStyler* value)
{
    if (value == FMenuStyler)
        return;
    if (TCustomRurMenuStyler* previous = std::exchange(FMenuStyler, nullptr)) {
        UnhookStylerFont(previous);
        // The styler no longer styles this menu: bound to it, it lets go (a later change of the
        // styler would refresh a freed menu); the free notice goes either way.
        if (previous->Menu() == FMenu)
            previous->SetMenu(nullptr);
        else
            previous->RemoveFreeNotification(FMenu);
    }
    if (value) {
        if (FInternalMenuStyler && !FInternalMenuStyler->ComponentState().Contains(csLoading))
            FreeInternalStyler();
        FMenuStyler = value;
        FCurrentMenuStyler = value;
        value->FreeNotification(FMenu);
    } else {
        CreateInternalStyler();
    }
    BindCurrentStyler();
}

void TRurMenuCore::SetDisabledImages(TCustomImageList* value)
{
    ReplaceComponentReference(FMenu, FDisabledImages, value);
}

void TRurMenuCore::SetUIStyle(TRujStyle value)
{
    FRujStyle = value;
    SetComponentStyle(value);
}

void TRurMenuCore::SetComponentStyle(TRujStyle style)
{
    if (FMenuStyler)
        return;
    FRujStyle = style;
    if (style == tsCustom)
        return;
    if (FMainMenu)
        BeginUpdate();
    // One Office styler at a time: the one an earlier style made is freed, not left behind.
    auto* office = new TRurMenuOfficeStyler(FMenu);
    office->SetComponentStyle(style);
    TCustomRurMenuStyler* previous = FOfficeMenuStyler;
    FOfficeMenuStyler = office;
    FCurrentMenuStyler = office;
    BindCurrentStyler();
    delete previous;
    if (FMainMenu)
        EndUpdate();
}

// The kit's bracket is the framework menu's too: the system menu is built once, at its end.
void TRurMenuCore::BeginUpdate()
{
    FMenuUpdating = true;
    ++FUpdateRef;
    FMenu->BeginUpdate();
}

void TRurMenuCore::EndUpdate()
{
    const bool opened = FUpdateRef > 0;
    if (opened)
        --FUpdateRef;
    if (FUpdateRef != 0) {
        FMenu->EndUpdate();
        return;
    }
    // Hooked while the framework still holds the rebuilds, so each new handler rebuilds nothing.
    HookMenuItems(FMenu, nullptr);
    if (FMainMenu && FMenu->WindowHandle())
        DrawMenuBar(FMenu->WindowHandle());
    FMenuUpdating = false;
    if (opened)
        FMenu->EndUpdate();
}

void TRurMenuCore::Loaded()
{
    FMenu->SetOwnerDraw(true);
    HookMenuItems(FMenu, nullptr, true);
    if (FInternalMenuStyler && FCurrentMenuStyler != FInternalMenuStyler)
        FreeInternalStyler();
}

void TRurMenuCore::Notification(TComponent* component, TOperation operation)
{
    if (operation != opRemove)
        return;
    if (component == FMenuStyler)
        FMenuStyler = nullptr;
    if (component == FOfficeMenuStyler)
        FOfficeMenuStyler = nullptr;
    if (component == FInternalMenuStyler)
        FInternalMenuStyler = nullptr;
    // Whichever styler was in use went, external, Office or internal, owned or not: the menu
    // paints with an internal one again.
    if (component == FCurrentMenuStyler) {
        FCurrentMenuStyler = nullptr;
        if (!FMenu->ComponentState().Contains(csDestroying)) {
            // Out of the menu's components at once, so that a new internal styler may take the
            // name of the one that goes.
            if (component->Owner() == FMenu)
                FMenu->RemoveComponent(component);
            if (FInternalMenuStyler)
                FCurrentMenuStyler = FInternalMenuStyler;
            else
                CreateInternalStyler();
            BindCurrentStyler();
        }
    }
    if (component == FMenu->Images())
        FMenu->SetImages(nullptr);
    if (component == FDisabledImages)
        FDisabledImages = nullptr;
}

void TRurMenuCore::MenuChanged(TMenuItem* source)
{
    // The framework reports an item's new sub-items with the item itself as the source: hooking
    // the source's whole branch reaches them.
    if (FDirectUpdate) {
        HookMenuItems(FMenu, source);
        if (!FMenuUpdating)
            RefreshMenu(this, false, false);
        return;
    }
    // Without direct updates a pop-up menu hooks new items at once and only repaints inside an
    // update bracket; a main menu the other way round (its bar is rebuilt at EndUpdate).
    const bool repaintOnly = FMainMenu ? !FMenuUpdating : FMenuUpdating;
    if (repaintOnly)
        RefreshMenu(this, false, false);
    else
        HookMenuItems(FMenu, source);
}

// ---- TRurPopupMenu -----------------------------------------------------------------------------

#define RUR_PUBLISH_MENU_PROPERTIES                                                                                \
    TAVIN_PROPERTY(TActionImage, ActionImages).Default(aiNormal);                                                  \
    TAVIN_PROPERTY(TCustomImageList*, DisabledImages);                                                             \
    TAVIN_PROPERTY(TCustomRurMenuStyler*, MenuStyler);                                                             \
    TAVIN_PROPERTY(bool, OwnerDraw).Default(true);                                                                 \
    TAVIN_PROPERTY(bool, IntlKeybShortCuts).Default(false);                                                        \
    TAVIN_PROPERTY(bool, ShowNotes).Default(true);                                                                 \
    TAVIN_PROPERTY(String, Version);                                                                               \
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom)

TAVIN_PUBLISHED(TRurPopupMenu)
{
    RUR_PUBLISH_MENU_PROPERTIES;
}

namespace {

bool CreatedInDesigner(TComponent* component)
{
    TComponent* owner = component->Owner();
    return component->ComponentState().Contains(csDesigning) &&
           !(owner && (owner->ComponentState().Contains(csReading) || owner->ComponentState().Contains(csLoading)));
}

} // namespace

TRurPopupMenu::TRurPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner), FCore(this, false)
{
    SetOwnerDraw(true);
    FCore.CreateInternalStyler();
    if (CreatedInDesigner(this))
        SetUIStyle(GetFormStylerStyle(AOwner, tsOffice2019White));
}

TRurPopupMenu::~TRurPopupMenu()
{
    Destroying();
}

void TRurPopupMenu::EndUpdate()
{
    FCore.EndUpdate();
}

void TRurPopupMenu::ExpandItemWidth(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)
{
    if (auto* item = dynamic_cast<TMenuItem*>(Sender))
        MeasureMenuItem(item, ACanvas, Width, SideBarShownFor(item), Height);
}

void TRurPopupMenu::AdvancedDrawItem(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    ARect.Right -= MenuExtraWidth;
    DrawMenuItem(item, ACanvas, ARect, SideBarShownFor(item), State);
}

void TRurPopupMenu::Loaded()
{
    TPopupMenu::Loaded();
    FCore.Loaded();
}

void TRurPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TPopupMenu::Notification(component, operation);
    FCore.Notification(component, operation);
}

void TRurPopupMenu::MenuChanged(TObject* sender, TMenuItem* source, bool rebuild)
{
    FCore.MenuChanged(source);
    TPopupMenu::MenuChanged(sender, source, rebuild);
}

namespace {

// How far the point moves so that the visible menu keeps the place the alignment gives it: the
// window's region hides the extra width at the window's right (X read left to right).
int ExtraWidthShift(TPopupAlignment alignment, int X, int width, const TRect& area)
{
    if (alignment == paRight && X - MenuExtraWidth - width >= area.Left)
        return MenuExtraWidth;
    if (alignment == paLeft && area.Right <= width + X + 2 * MenuExtraWidth)
        return MenuExtraWidth;
    return alignment == paCenter ? MenuExtraWidth / 2 : 0;
}

} // namespace

int RurMenuPopupX(const TRect& area, int X, int width, TPopupAlignment alignment, bool rightToLeft)
{
    // Right to left the system mirrors both the alignment and the region, so the same rule holds
    // on the area mirrored about its middle.
    const int mirror = area.Left + area.Right;
    int x = rightToLeft ? mirror - X : X;
    x = std::min(x + ExtraWidthShift(alignment, x, width, area), area.Right - 1);
    return rightToLeft ? mirror - x : x;
}

void TRurPopupMenu::Popup(int X, int Y)
{
    if (Items()->Count() > 0) {
        const int width = MeasuredMenuItem(Items()->Items(0)).cx + MenuExtraWidth;
        X = RurMenuPopupX(MonitorAreaAt(Point(X, Y)).Work, X, width, Alignment(), IsRightToLeft());
        DisableMenuAnimation();
    }
    TPopupMenu::Popup(X, Y);
}

void TRurPopupMenu::PopupAtControl(TControl* AControl, TPopupControlPosition Position, int OffsetX, int OffsetY)
{
    TPoint p = AControl->ClientToScreen(Point(0, 0));
    switch (Position) {
    case pcpBottomLeft:
        p.Y += AControl->Height();
        break;
    case pcpBottomRight:
        p.X += AControl->Width();
        p.Y += AControl->Height();
        break;
    case pcbTopLeft:
        break;
    case pcpTopRight:
        p.X += AControl->Width();
        break;
    case pcpCenter:
        p.X += AControl->Width() / 2;
        p.Y += AControl->Height() / 2;
        break;
    }
    Popup(p.X + OffsetX, p.Y + OffsetY);
}

void TRurPopupMenu::PopupAtCursor()
{
    POINT p{};
    GetCursorPos(&p);
    Popup(p.x, p.y);
}

// ---- TRurMainMenu ------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurMainMenu)
{
    RUR_PUBLISH_MENU_PROPERTIES;
}

TRurMainMenu::TRurMainMenu(TComponent* AOwner) : TMainMenu(AOwner), FCore(this, true)
{
    SetOwnerDraw(true);
    FCore.CreateInternalStyler();
    FCore.GetCurrentMenuStyler()->Font()->SetOnChange(MakeHandler<&TRurMainMenu::StylerFontChanged>(this));
    if (CreatedInDesigner(this)) {
        FDesignTime = true;
        SetUIStyle(GetFormStylerStyle(AOwner, tsOffice2019White));
    }
}

TRurMainMenu::~TRurMainMenu()
{
    Destroying();
    UnhookMdiClient(this);
    if (TCustomRurMenuStyler* styler = FCore.GetMenuStyler())
        FCore.UnhookStylerFont(styler);
}

void TRurMainMenu::EndUpdate()
{
    FCore.EndUpdate();
}

void TRurMainMenu::Refresh()
{
    RefreshMenu(&FCore, true, true);
}

void TRurMainMenu::StylerFontChanged(TObject*)
{
    RefreshMenu(&FCore, false, false);
}

void TRurMainMenu::ExpandItemWidth(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)
{
    if (auto* item = dynamic_cast<TMenuItem*>(Sender))
        MeasureMenuItem(item, ACanvas, Width, SideBarShownFor(item), Height);
}

void TRurMainMenu::AdvancedDrawItem(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || FCore.GetUpdateRef() > 0)
        return;
    if (!IsMainMenuRootItem(item))
        ARect.Right -= MenuExtraWidth;
    else if (item->MenuIndex() == 0)
        DisableMenuAnimation();
    DrawMdiChildIcon(this, item, ARect);
    DrawMenuItem(item, ACanvas, ARect, SideBarShownFor(item), State);
}

void TRurMainMenu::Loaded()
{
    TMainMenu::Loaded();
    FCore.Loaded();
    if (Items()->Count() > 0) {
        // The bar is built again with the handlers in place; a first item the form hides stays
        // hidden.
        TMenuItem* first = Items()->Items(0);
        const bool visible = first->Visible();
        first->SetVisible(!visible);
        first->SetVisible(visible);
    }
    RefreshMenu(&FCore, false, false);
}

void TRurMainMenu::WindowTookMenu()
{
    RefreshMenu(&FCore, false, false);
}

void TRurMainMenu::Notification(TComponent* component, TOperation operation)
{
    TMainMenu::Notification(component, operation);
    FCore.Notification(component, operation);
}

void TRurMainMenu::MenuChanged(TObject* sender, TMenuItem* source, bool)
{
    FCore.MenuChanged(source);
    TMainMenu::MenuChanged(sender, source, true);
}
