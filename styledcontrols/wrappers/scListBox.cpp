// The styled list box and the styled scroll bar.
#include "scListControls.h"

#include "SystemFunction.h"

TAVIN_PUBLISHED(TscCustomListBox)
{
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
}

TAVIN_PUBLISHED(TscListBox)
{
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(bool, MultiSelect).Default(false);
    TAVIN_PROPERTY(int, Columns).Default(0);
    TSC_LINED_ITEM_LIST_PROPERTIES
    TAVIN_PROPERTY(bool, Sorted).Default(false);
    TAVIN_LIST_BOX_PROPERTIES
    TAVIN_PROPERTY(TscDrawItemEvent, OnDrawItem);
    TAVIN_PROPERTY(TscGetDrawItemParamsEvent, OnGetDrawItemParams);
}

// Owner drawing with one fixed row height makes the system ask for each item through CN_DRAWITEM,
// which WndProc answers. In another style that message would not come and the kit's painter would
// not run.
TscCustomListBox::TscCustomListBox(TComponent* owner) : TscLinedItemListOf(owner) { SetStyle(lbOwnerDrawFixed); }

bool TscCustomListBox::IsFluentUIOpaqueActive() const { return IsFluentUIOpaqueActiveFor(this, FFluentUIOpaque); }

void TscCustomListBox::SetFluentUIOpaque(bool value)
{
    ChangeFluentUIOpaque(this, FFluentUIOpaque, value);
}

// The layered bit goes in before the window exists, and CreateWnd completes it. Both ask
// IsFluentUIOpaqueActive, so the bit and the later setup follow the same condition.
void TscCustomListBox::CreateParams(TCreateParams& params)
{
    TCustomListBox::CreateParams(params);
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscCustomListBox::CreateWnd()
{
    // The handle must exist first. A layered window stays invisible until its attributes are set,
    // so this step has to follow each creation, including a later re-creation.
    TCustomListBox::CreateWnd();
    ApplyFluentUIOpaque(this, IsFluentUIOpaqueActive());
}

// The leading :: picks the free function; without it the name would find this method.
void TscCustomListBox::AddMRUItem(const String& value) { ::AddMRUItem(Items(), value); }

void TscCustomListBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState state)
{
    PaintItemContent(canvas, rect, index, state, ItemContentOf(this, index, FTabWidths.get(), TscItemFlavour::ListBox));
}

void TscCustomListBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_DRAWITEM: {
        // Width 0 and the null painter mean no check strip. An OnDrawItem handler replaces only
        // the content: PaintListBoxItem still does the fill, separator line, selection and focus
        // rectangle.
        TscListItemPaint paint{this, FLook, FShowLines, FLineColor, 0, nullptr,
                               [this](TCanvas* canvas, TRect r, int index, TOwnerDrawState state) {
                                   if (!DrawItemByEvent(index, state, canvas, r))
                                       DrawItemContent(canvas, r, index, state);
                               }};
        PaintListBoxItem(*TWMDrawItem(message).DrawItemStruct, paint);
        message.Result = 1;
        return;
    }
    case WM_ERASEBKGND:
        // When this returns false, as for a list with several columns, the message goes on to the
        // inherited erase.
        if (EraseBelowListItems(this, TWMEraseBkgnd(message).DC, true)) {
            message.Result = 1;
            return;
        }
        break;
    case WM_SIZE:
        // The inherited handler runs first so that the repaint sees the new size.
        TCustomListBox::WndProc(message);
        Repaint();
        return;
    case CM_ENABLEDCHANGED:
        TCustomListBox::WndProc(message);
        Invalidate();
        return;
    default:
        break;
    }
    TCustomListBox::WndProc(message);
    HandleFluentUIOpaqueTimer(this, message);
}

// ---------------------------------------------------------------------------------------------

// Made flat, away from its parent's look: following it is what a text must say.
TAVIN_PUBLISHED(TscScrollBar)
{
    TAVIN_PROPERTY(bool, ParentCtl3D).Default(false);
}

TscScrollBar::TscScrollBar(TComponent* owner) : TScrollBar(owner)
{
    FControlStyle.Exclude(csFramed);
    SetTabStop(false);
    SetCtl3D(false);
}

void TscScrollBar::WndProc(TMessage& message)
{
    if (message.Msg == WM_GESTURENOTIFY) {
        // Every gesture blocked: a drag over the bar moves the thumb, never pans the form. Bound by
        // name: gestures came with Windows 7, and the program also starts on Vista.
        using TSetGestureConfig = BOOL(WINAPI*)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
        // Looked up once, at the first notification, and kept. Where the function is missing the
        // pointer is null and the call is skipped, but the message is still answered with 1.
        static const auto setConfig = SystemFunction<TSetGestureConfig>(L"user32.dll", "SetGestureConfig");
        // ID 0 with block value 1 (GC_ALLGESTURES) addresses all gestures together, so one entry
        // is enough.
        GESTURECONFIG config{0, 0, 1};
        if (setConfig)
            setConfig(Handle(), 0, 1, &config, sizeof(config));
        message.Result = 1;
        return;
    }
    TScrollBar::WndProc(message);
}
