// The extended combo box: items kept by the control and written to the window while it exists.
#include <algorithm>

#include "ComCtrls.h"
#include "ImgList.h"
#include "StdCtrls.h"
#include "WideText.h"

// A value of -1 stands for "not given" in the image and indent properties: UpdateItems then shows
// the plain image where no selected one is set, and sends an indent of 0.
TAVIN_PUBLISHED(TComboExItem)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(int, SelectedImageIndex).Default(-1);
    TAVIN_PROPERTY(int, OverlayImageIndex).Default(-1);
    TAVIN_PROPERTY(int, Indent).Default(-1);
}

// The fields are copied directly and Changed runs once at the end, so the window's list is rebuilt
// once and not per field. FData is copied as a bare pointer, so both items then refer to the same
// data.
void TComboExItem::Assign(const TPersistent* source)
{
    if (auto* item = dynamic_cast<const TComboExItem*>(source)) {
        FCaption = item->FCaption;
        FImageIndex = item->FImageIndex;
        FSelectedImageIndex = item->FSelectedImageIndex;
        FOverlayImageIndex = item->FOverlayImageIndex;
        FIndent = item->FIndent;
        FData = item->FData;
        Changed(false);
    } else {
        TCollectionItem::Assign(source);
    }
}

TComboExItems::TComboExItems(TCustomComboBoxEx* owner) : TOwnedCollection(owner, TComboExItem::StaticClass()) {}

// The setters run inside one update bracket, so filling the new item ends in one rebuild of the
// window's list instead of one for each value.
TComboExItem* TComboExItems::AddItem(const String& caption, int imageIndex, int selectedImageIndex,
                                     int overlayImageIndex, int indent, void* data)
{
    BeginUpdate();
    TComboExItem* item = Add();
    item->SetCaption(caption);
    item->SetImageIndex(imageIndex);
    item->SetSelectedImageIndex(selectedImageIndex);
    item->SetOverlayImageIndex(overlayImageIndex);
    item->SetIndent(indent);
    item->SetData(data);
    EndUpdate();
    return item;
}

// The whole list is written again whichever item changed, so the argument is not used. The cast
// relies on the constructor, which takes nothing but a TCustomComboBoxEx as owner.
void TComboExItems::Update(TCollectionItem*) { static_cast<TCustomComboBoxEx*>(Owner())->UpdateItems(); }

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TComboBoxEx)
{
    TAVIN_COMBO_BOX_EX_PROPERTIES
}

TCustomComboBoxEx::TCustomComboBoxEx(TComponent* owner)
    : TWinControl(owner), FItemsEx(std::make_unique<TComboExItems>(this))
{
    SetBounds(0, 0, 145, 23);
    SetTabStop(true);
    SetFocusBeforeClick(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomComboBoxEx::~TCustomComboBoxEx()
{
    // The items go before the window: it must not be told of each.
    Destroying();
    DestroyHandle();
}

void TCustomComboBoxEx::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.SystemClassName = u"ComboBoxEx32";
    // Indexed by FStyle, so the order here must follow the order of the TComboBoxExStyle values.
    static constexpr DWORD Styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST};
    params.Style |= Styles[FStyle] | WS_VSCROLL | CBS_AUTOHSCROLL;
}

// A row is as high as the larger of the set item height and the font's line, so a big font still
// gets its room in the dropped list.
int TCustomComboBoxEx::WindowHeight() const
{
    return ComboWindowHeight(FHeight, FDropDownCount, std::max(FItemHeight, FontLineHeight(*Font())));
}

void TCustomComboBoxEx::BoundsChanged()
{
    // The outer window takes the inner combo box's height, which keeps the one it was made with
    // unless sized itself.
    if (const HWND combo = ComboHandle()) {
        RECT r;
        GetWindowRect(combo, &r);
        // The width is passed back as it was read; the height alone changes, and SWP_NOMOVE makes
        // the zero position meaningless.
        SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, WindowHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TWinControl::BoundsChanged();
}

// The count has no message of its own here: it takes effect through WindowHeight, which
// BoundsChanged applies to the inner combo box.
void TCustomComboBoxEx::SetDropDownCount(int value)
{
    FDropDownCount = value;
    BoundsChanged();
}

// The order matters. The items must be in the window before an index can be selected, and the
// edit's text is restored last because selecting an item writes that item's text into the edit.
void TCustomComboBoxEx::CreateHandleState()
{
    if (FImages)
        SendMessageW(FHandle, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages->Handle()));
    SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, FItemHeight);
    UpdateEditOptions();
    UpdateItems();
    SetItemIndex(FSavedIndex);
    if (const HWND edit = EditHandle())
        FSavedEditState.Restore(FHandle, edit, TControl::GetText());
}

// The index is read from the window while it still exists. The edit's state is saved only for a
// style that has an edit; CreateHandleState puts both back into the next window.
void TCustomComboBoxEx::SaveHandleState()
{
    FSavedIndex = ItemIndex();
    if (const HWND edit = EditHandle()) {
        KeepWindowText();
        FSavedEditState.Save(edit, Text(), FSavedIndex);
    }
}

// Rebuilds the window's list from FItemsEx. It does nothing without a window, as CreateHandleState
// calls it once there is one, and nothing during destruction.
void TCustomComboBoxEx::UpdateItems()
{
    if (!FHandle || ComponentState().Contains(csDestroying))
        return;
    // Read before the deletion below, which loses the selection.
    const int selected = ItemIndex();
    SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
    // Item 0 is deleted until the count is 0; the items behind it move up each time.
    while (SendMessageW(FHandle, CB_GETCOUNT, 0, 0) > 0)
        SendMessageW(FHandle, CBEM_DELETEITEM, 0, 0);
    for (int i = 0; i < FItemsEx->Count(); ++i) {
        TComboExItem* source = FItemsEx->Items(i);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_OVERLAY | CBEIF_INDENT | CBEIF_LPARAM;
        item.iItem = i;
        item.pszText = const_cast<LPWSTR>(WidePtr(source->Caption()));
        item.iImage = source->ImageIndex();
        // An item with ImageIndex 3 and SelectedImageIndex -1 shows image 3 when selected too;
        // with SelectedImageIndex 5 it shows 5.
        item.iSelectedImage = source->SelectedImageIndex() >= 0 ? source->SelectedImageIndex() : source->ImageIndex();
        item.iOverlay = source->OverlayImageIndex();
        item.iIndent = std::max(0, source->Indent());
        item.lParam = reinterpret_cast<LPARAM>(source->Data());
        SendMessageW(FHandle, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The selection is by position, not by item. With index 4 selected and three items left,
    // nothing is selected afterwards.
    if (selected >= 0 && selected < FItemsEx->Count())
        SetItemIndex(selected);
    SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    // Turning the drawing on again does not paint what changed meanwhile, so a repaint is asked
    // for.
    Invalidate();
}

void TCustomComboBoxEx::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FImages)
        SetImages(nullptr);
}

void TCustomComboBoxEx::SetImages(TCustomImageList* value)
{
    if (ReplaceComponentReference(this, FImages, value) && FHandle)
        SendMessageW(FHandle, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
}

// The combo style is given to the window in CreateParams, so a new style needs a new window; the
// index and the edit's state pass through SaveHandleState and CreateHandleState.
void TCustomComboBoxEx::SetStyle(TComboBoxExStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    RecreateWnd();
}

// While a window exists it is the authority, since the user can change the selection there;
// CB_GETCURSEL gives -1 when nothing is selected. FSavedIndex answers at other times.
int TCustomComboBoxEx::ItemIndex() const
{
    return FHandle ? static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0)) : FSavedIndex;
}

// A value of -1 clears the selection. CB_SETCURSEL sends no selection notification, so setting the
// index in code does not raise OnSelect by itself.
void TCustomComboBoxEx::SetItemIndex(int value)
{
    FSavedIndex = value;
    if (FHandle)
        SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

int TCustomComboBoxEx::ItemHeight() const
{
    return FHandle ? static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0)) : FItemHeight;
}

// Zero and negative heights are ignored and the old one stays.
void TCustomComboBoxEx::SetItemHeight(int value)
{
    if (value <= 0)
        return;
    FItemHeight = value;
    if (FHandle)
        SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, value);
}

bool TCustomComboBoxEx::DroppedDown() const { return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void TCustomComboBoxEx::SetDroppedDown(bool value)
{
    if (FHandle)
        SendMessageW(FHandle, CB_SHOWDROPDOWN, value, 0);
}

HWND TCustomComboBoxEx::ComboHandle() const
{
    return FHandle ? reinterpret_cast<HWND>(SendMessageW(FHandle, CBEM_GETCOMBOCONTROL, 0, 0)) : nullptr;
}

// Null without a window, and also for the drop-down list style, which has no edit; callers must
// test the result.
HWND TCustomComboBoxEx::EditHandle() const
{
    return FHandle ? reinterpret_cast<HWND>(SendMessageW(FHandle, CBEM_GETEDITCONTROL, 0, 0)) : nullptr;
}

void TCustomComboBoxEx::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == CBN_EDITCHANGE) {
            // The completed text's own change reaches OnChange, whose handler may free the box.
            TLifeWatch watch(FLifeMark);
            // Completion runs before OnChange is fired. When "Be" is completed to "Berlin", the
            // new text comes back here as a nested change; EditChanged has by then set FEditLength
            // to 6, so the nested call sees no growth and does not complete again.
            EditChanged();
            if (watch.Gone())
                return;
        }
        FireComboNotification(this, HIWORD(message.WParam), FOnChange, FOnSelect, FOnDropDown, FOnCloseUp);
        return;
    case CN_NOTIFY: {
        const UINT code = TWMNotify(message).NMHdr->code;
        // A result of 0 lets the control accept the end of an edit and show the chosen item.
        message.Result = 0;
        if (code == CBEN_BEGINEDIT)
            FOnBeginEdit(this);
        else if (code == CBEN_ENDEDITW)
            FOnEndEdit(this);
        return;
    }
    case CM_WANTSPECIALKEY:
        // The keys reach the inner combo box, which takes the arrows: they are not the form's to
        // move the focus with.
        if (message.WParam == VK_LEFT || message.WParam == VK_RIGHT || message.WParam == VK_UP ||
            message.WParam == VK_DOWN || OpenListTakesKey(FHandle, message.WParam)) {
            message.Result = 1;
            return;
        }
        break;
    case WM_WINDOWPOSCHANGED:
        // The window includes the dropped list; the control's height is the edit part's.
        DefaultHandler(message);
        return;
    case CM_FONTCHANGED:
        // The list's rows are lines of the font: the room below the edit follows it.
        TWinControl::WndProc(message);
        BoundsChanged();
        return;
    default:
        break;
    }
    TWinControl::WndProc(message);
}
