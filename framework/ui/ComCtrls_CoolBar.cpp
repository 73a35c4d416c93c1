// The cool bar over the system's rebar: the bands are handed to the window anew whenever one
// changes; the rebar places the bands' controls itself.
#include "ComCtrls.h"

TAVIN_PUBLISHED(TCoolBand)
{
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(TWinControl*, Control);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(int, Width).Default(100);
    TAVIN_PROPERTY(int, MinHeight).Default(25);
}

TAVIN_PUBLISHED(TCoolBar)
{
    TAVIN_PROPERTY(TCoolBands*, Bands);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(bool, Vertical).Default(false);
    TAVIN_PROPERTY(TBorderStyle, BandBorderStyle).Default(bsSingle);
    TAVIN_PROPERTY(TEdgeBorders, EdgeBorders).Default(TEdgeBorders{ebLeft, ebTop, ebRight, ebBottom});
    TAVIN_PROPERTY(TEdgeStyle, EdgeInner).Default(esRaised);
    TAVIN_PROPERTY(TEdgeStyle, EdgeOuter).Default(esLowered);
}

void TCoolBand::SetText(const String& value)
{
    FText = value;
    Changed(false);
}

// The control is first taken from the band that held it, then stored, then given the bar as
// parent, and only then are the bands rebuilt. UpdateBands hands over a control only if its parent
// is the bar, so the parent must be set before Changed.
void TCoolBand::SetControl(TWinControl* value)
{
    if (FControl == value)
        return;
    // A control shows in one band only.
    if (auto* bands = static_cast<TCoolBands*>(Collection()); bands && value)
        if (TCoolBand* other = bands->FindBand(value))
            other->FControl = nullptr;
    // Null for a band outside a collection or in one not owned by a cool bar; the control is then
    // just stored.
    auto* bar = Collection() ? dynamic_cast<TCoolBar*>(Collection()->Owner()) : nullptr;
    // The reference goes through the bar because it is the bar's Notification that clears FControl
    // when the control is destroyed.
    if (bar)
        ReplaceComponentReference<TWinControl>(bar, FControl, value);
    else
        FControl = value;
    if (bar && value)
        value->SetParent(bar);
    Changed(true);
}

void TCoolBand::SetImageIndex(int value)
{
    FImageIndex = value;
    Changed(false);
}

void TCoolBand::SetWidth(int value)
{
    FWidth = value;
    Changed(true);
}

void TCoolBand::SetMinHeight(int value)
{
    FMinHeight = value;
    Changed(true);
}

// Control is left out, since one control cannot show in two bands. The fields are written directly
// so that the bands are rebuilt once.
void TCoolBand::Assign(const TPersistent* source)
{
    if (auto* band = dynamic_cast<const TCoolBand*>(source)) {
        FText = band->FText;
        FImageIndex = band->FImageIndex;
        FWidth = band->FWidth;
        FMinHeight = band->FMinHeight;
        Changed(true);
        return;
    }
    TCollectionItem::Assign(source);
}

TCoolBands::TCoolBands(TCoolBar* owner) : TOwnedCollection(owner, TCoolBand::StaticClass()) {}

// Compares addresses and calls nothing on the control. A null argument finds nothing; without that
// test it would match the first band that has no control.
TCoolBand* TCoolBands::FindBand(const TComponent* control) const
{
    for (int i = 0; i < Count(); ++i)
        if (control && static_cast<const TComponent*>(Items(i)->Control()) == control)
            return Items(i);
    return nullptr;
}

// The argument is ignored, so Changed(false) and Changed(true) on a band lead to the same full
// rebuild.
void TCoolBands::Update(TCollectionItem*) { static_cast<TCoolBar*>(Owner())->UpdateBands(); }

TCoolBar::TCoolBar(TComponent* owner) : TToolWindow(owner), FBands(std::make_unique<TCoolBands>(this))
{
    SetBounds(0, 0, 150, 75);
    SetAlign(alTop);
    SetEdgeBorders({ebLeft, ebTop, ebRight, ebBottom});
    FControlStyle.Include(csAcceptsControls);
}

// Destroying marks the state that UpdateBands tests, so changes to the bands from here on send
// nothing to the window.
TCoolBar::~TCoolBar()
{
    // The bands go before the window: it must not be told of each.
    Destroying();
    DestroyHandle();
}

void TCoolBar::CreateParams(TCreateParams& params)
{
    TToolWindow::CreateParams(params);
    // The empty u"" literal joined to the class name makes the whole name a UTF-16 literal.
    params.SystemClassName = String(u"" REBARCLASSNAMEA);
    // The CCS styles keep the rebar from sizing itself and moving to its parent's edge, which
    // leaves its place to the control's own alignment.
    params.Style |= RBS_VARHEIGHT | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | WS_CLIPCHILDREN;
    if (FBandBorderStyle == bsSingle)
        params.Style |= RBS_BANDBORDERS;
    if (FVertical)
        params.Style |= CCS_VERT;
}

// The image list is set before the bands, whose image indexes refer to it.
void TCoolBar::CreateHandleState()
{
    SendColor();
    SendImages();
    UpdateBands();
}

void TCoolBar::SendColor()
{
    if (FHandle)
        SendMessageW(FHandle, RB_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
}

// The rebar holds a resolved colour, so a system colour such as clBtnFace has to be resolved and
// sent again when the system's colours change.
void TCoolBar::WndProc(TMessage& message)
{
    if (message.Msg == CM_COLORCHANGED || message.Msg == CM_SYSCOLORCHANGE)
        SendColor();
    TToolWindow::WndProc(message);
}

void TCoolBar::SendImages()
{
    if (!FHandle)
        return;
    REBARINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = RBIM_IMAGELIST;
    info.himl = FImages ? FImages->Handle() : nullptr;
    SendMessageW(FHandle, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
}

// Empties the rebar and inserts the bands in collection order. It returns without a window, and
// CreateHandleState calls it again when there is one.
void TCoolBar::UpdateBands()
{
    if (!FHandle || ComponentState().Contains(csDestroying))
        return;
    while (SendMessageW(FHandle, RB_GETBANDCOUNT, 0, 0) > 0)
        SendMessageW(FHandle, RB_DELETEBAND, 0, 0);
    for (int i = 0; i < FBands->Count(); ++i) {
        TCoolBand* band = FBands->Items(i);
        REBARBANDINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_IMAGE | RBBIM_SIZE | RBBIM_CHILDSIZE | RBBIM_ID;
        info.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
        info.lpText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(band->Text().c_str()));
        info.iImage = band->ImageIndex();
        info.cx = band->Width();
        info.cyMinChild = band->MinHeight();
        // The band's ID is its index in the collection. It stays right because a change to the
        // collection rebuilds the bands.
        info.wID = static_cast<UINT>(i);
        // A control whose parent is not this bar is left out, and its band is inserted with no
        // child window.
        if (TWinControl* control = band->Control(); control && control->Parent() == this) {
            info.fMask |= RBBIM_CHILD;
            info.hwndChild = control->Handle();
            // With a minimum width of 0 the user can shrink the band until its control is hidden.
            info.cxMinChild = 0;
        }
        // An index of -1 appends the band, which keeps the collection's order.
        SendMessageW(FHandle, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info));
    }
}

void TCoolBar::SetImages(TCustomImageList* value)
{
    if (ReplaceComponentReference(this, FImages, value))
        SendImages();
}

// CCS_VERT is given in CreateParams, so turning the bar makes a new window, and CreateHandleState
// fills that one with colour, images and bands.
void TCoolBar::SetVertical(bool value)
{
    if (FVertical == value)
        return;
    FVertical = value;
    RecreateWnd();
}

void TCoolBar::SetBandBorderStyle(TBorderStyle value)
{
    if (FBandBorderStyle == value)
        return;
    FBandBorderStyle = value;
    RecreateWnd();
}

// Left empty so that the framework's alignment does not move the controls the rebar has placed.
void TCoolBar::AlignControls(TControl*, TRect&) {}

bool TCoolBar::EraseBackground(HDC dc)
{
    // The rebar erases only the bands' rectangles and leaves the rest of the bar unpainted.
    RECT client;
    GetClientRect(FHandle, &client);
    FillRect(dc, &client, Brush()->Handle());
    return false;
}

// FControl is cleared directly and not through SetControl, which would rebuild the bands while the
// control is being destroyed.
void TCoolBar::Notification(TComponent* component, TOperation operation)
{
    TToolWindow::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FImages)
        SetImages(nullptr);
    // The control may be half destroyed: found by its address alone.
    if (TCoolBand* band = FBands->FindBand(component))
        band->FControl = nullptr;
}
