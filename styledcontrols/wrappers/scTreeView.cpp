/*
 * Paints the rows of the system tree view and keeps its check boxes in step with the nodes. The
 * advanced custom-draw event leads to DrawTreeNode, which works from the background through lines,
 * button, check box and image to the text; the line step sets FButtonSize, which then places the
 * image. Mouse and space-key messages pass through WndProc, which compares a node's check state
 * before and after the base has handled them and reports a difference. FCheckSetting marks state
 * changes made by the code itself, so that they are not offered for a veto. Once Survives reports
 * that a handler freed the tree, no member is touched again.
 */
#include "scTreeView.h"

#include "Math.h"
#include "Themes.h"

namespace {

// The state image index sits in bits 12 to 15 of an item's state. Image 1 (0x1000) is the empty
// box and image 2 (2 << 12 = 0x2000) the ticked one, the same numbers that StateIndex uses below.
constexpr UINT CheckedState = 0x2000;
constexpr UINT CheckStateMask = 0xF000;

} // namespace

TAVIN_PUBLISHED(TscCustomTreeView)
{
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
}

TAVIN_PUBLISHED(TscTreeView)
{
    // The defaults of the check box and button properties equal the field initialisers in the
    // class, so both have to change together.
    TAVIN_PROPERTY(bool, CheckBoxes).Default(false);
    TAVIN_PROPERTY(bool, CheckHierarchy).Default(true);
    TAVIN_PROPERTY(TCustomImageList*, ButtonImages);
    TAVIN_PROPERTY(int, ButtonCollapseImageIndex).Default(0);
    TAVIN_PROPERTY(int, ButtonExpandImageIndex).Default(1);
    TAVIN_PROPERTY(TscSelectionStyle, SelectionStyle).Default(scstStyled);
    TAVIN_PROPERTY(TColor, SelectionColor).Default(clNone);
    TAVIN_PROPERTY(TColor, SelectionTextColor).Default(clHighlightText);
    TAVIN_PROPERTY(TColor, ButtonColor).Default(clNone);
    TAVIN_PROPERTY(TColor, ButtonGlyphColor).Default(clBtnFace);
    TAVIN_PROPERTY(bool, ShowFocusRect).Default(true);
    TAVIN_PROPERTY(bool, DefaultDraw).Default(false);
    TAVIN_PROPERTY(TscExpandButtonStyle, ButtonStyle).Default(scebsArrow);
    TAVIN_TREE_VIEW_PROPERTIES
    TAVIN_PROPERTY(TscTreeViewCheckChangedEvent, OnNodeCheckedChanged);
    TAVIN_PROPERTY(TscTreeViewCheckChangingEvent, OnNodeCheckedChanging);
    TAVIN_PROPERTY(TscTreeViewCustomDrawItemTextEvent, OnCustomDrawItemText);
}

TscCustomTreeView::TscCustomTreeView(TComponent* owner) : TscCustomDrawnViewOf(owner)
{
    SetOnAdvancedCustomDrawItem(MakeHandler<&TscCustomTreeView::DrawTreeNode>(this));
}

void TscCustomTreeView::Notification(TComponent* component, TOperation operation)
{
    TCustomTreeView::Notification(component, operation);
    // The image list is referenced, not owned. Dropping the reference sends the painter back to
    // its own buttons instead of a freed list.
    if (operation == opRemove && component == FButtonImages)
        FButtonImages = nullptr;
}

void TscCustomTreeView::SetButtonImages(TCustomImageList* value)
{
    if (ReplaceComponentReference(this, FButtonImages, value))
        Invalidate();
}

void TscCustomTreeView::SetCheckBoxes(bool value)
{
    if (FCheckBoxes == value)
        return;
    FCheckBoxes = value;
    // The box style reaches the window in CreateParams, so the change needs a new window to take
    // effect.
    RecreateWnd();
}

bool TscCustomTreeView::IsFluentUIOpaqueActive() const { return IsFluentUIOpaqueActiveFor(this, FFluentUIOpaque); }

void TscCustomTreeView::SetFluentUIOpaque(bool value)
{
    ChangeFluentUIOpaque(this, FFluentUIOpaque, value);
}

void TscCustomTreeView::InstallPainter(bool kitPaints)
{
    if (kitPaints)
        SetOnAdvancedCustomDrawItem(MakeHandler<&TscCustomTreeView::DrawTreeNode>(this));
    else
        SetOnAdvancedCustomDrawItem(nullptr);
}

void TscCustomTreeView::SendBackgroundColor(TColor color)
{
    // A TColor may name a system colour, while the message needs a plain RGB value.
    SendMessageW(FHandle, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color)));
}

void TscCustomTreeView::CreateParams(TCreateParams& params)
{
    TCustomTreeView::CreateParams(params);
    if (FCheckBoxes)
        params.Style |= TVS_CHECKBOXES;
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscCustomTreeView::CreateWnd()
{
    // The steps below work on the window, so the base has to create it first; they run again for
    // each new window.
    TCustomTreeView::CreateWnd();
    if (StyleElements().Contains(seClient))
        UpdateBrush();
    UpdatePainter();
    ApplyFluentUIOpaque(this, IsFluentUIOpaqueActive());
}

void TscCustomTreeView::FullRedraw() { FullRedrawWindow(this); }

// ---------------------------------------------------------------------------------------------
// Check boxes.

bool TscCustomTreeView::GetChecked(TTreeNode* node) { return ReadChecked(node, true); }

// Asks the system control, not the node, and answers unchecked for a null node, a missing window,
// a node without an item or a failed read. Without repair the state is reported as found, which is
// needed straight after a click, while StateIndex still holds the old value.
bool TscCustomTreeView::ReadChecked(TTreeNode* node, bool repair)
{
    if (!node || !HandleAllocated() || !node->ItemId())
        return false;
    TVITEMW item{};
    item.mask = TVIF_STATE;
    item.hItem = node->ItemId();
    // The repair below reuses this mask, so it rewrites the box bits and leaves selection and
    // expansion alone.
    item.stateMask = CheckStateMask;
    const bool read = SendMessageW(FHandle, TVM_GETITEMW, 0, LParamOf(&item)) != 0;
    const bool checked = read && (item.state & CheckedState);
    if (repair && node->StateIndex() == 2 && !checked) {
        item.mask = TVIF_STATE;
        item.state = CheckedState;
        // Setting the state makes the control send TVN_ITEMCHANGING, which WndProc would otherwise
        // offer to the veto handler.
        FCheckSetting = true;
        SendMessageW(FHandle, TVM_SETITEMW, 0, LParamOf(&item));
        FCheckSetting = false;
        // The repaired state is the answer, so the subtree follows the node.
        return true;
    }
    return checked;
}

// Changes a box from code: no veto is asked and OnNodeCheckedChanged is not raised, but the
// descendants follow. If the node already has the value, nothing happens, and its descendants keep
// their states.
void TscCustomTreeView::SetChecked(TTreeNode* node, bool value)
{
    if (!node || value == GetChecked(node))
        return;
    FCheckSetting = true;
    node->SetStateIndex(value ? 2 : 1);
    FCheckSetting = false;
    UpdateChildChecks(node);
}

// Walks depth first and goes on below a child that already has the value. With a checked child and
// an unchecked grandchild, SetChecked returns early for the child, yet the grandchild is still
// set.
void TscCustomTreeView::SetDescendantChecks(TTreeNode* node, bool value)
{
    for (int i = 0; i < node->Count(); ++i) {
        SetChecked(node->Item(i), value);
        SetDescendantChecks(node->Item(i), value);
    }
}

void TscCustomTreeView::UpdateChildChecks(TTreeNode* node)
{
    // SetChecked calls back into this method for each descendant. The guard makes those calls
    // return at once, since the walk already started covers the whole subtree.
    if (FCheckingTree)
        return;
    FCheckingTree = true;
    const bool checked = GetChecked(node);
    if (FCheckHierarchy)
        SetDescendantChecks(node, checked);
    FCheckingTree = false;
}

void TscCustomTreeView::NodeCheckedChanged(TTreeNode* node, bool checked)
{
    // The control has changed its box already and StateIndex has to catch up before
    // UpdateChildChecks reads the state. When the user clears a box, StateIndex is still 2, and
    // the repair in GetChecked would tick it again. The event comes last, so its handler sees the
    // finished subtree.
    FCheckSetting = true;
    node->SetStateIndex(checked ? 2 : 1);
    FCheckSetting = false;
    UpdateChildChecks(node);
    FOnNodeCheckedChanged(this, node, checked);
}

void TscCustomTreeView::NodeCheckedChanging(TTreeNode* node, bool newState, bool& allowChanges)
{
    FOnNodeCheckedChanging(this, node, newState, allowChanges);
}

bool TscCustomTreeView::PassOnKeeping(TTreeNode* node, TMessage& message)
{
    // The item handle is taken beforehand because the node may be freed while the message runs.
    // Looking the handle up and comparing pointers then answers without touching the node. A null
    // node still gets the message passed on, but the answer is false.
    const HTREEITEM item = node ? node->ItemId() : nullptr;
    return Survives([&] { TCustomTreeView::WndProc(message); }) && node && Items()->GetNode(item) == node;
}

void TscCustomTreeView::TrackCheckChange(TTreeNode* node, TMessage& message)
{
    const bool before = GetChecked(node);
    // The second reading must not repair. Clicking a ticked box leaves 0x1000 in the control and 2
    // in StateIndex; UserChecked answers false and the change is reported, where GetChecked would
    // restore the tick. A vetoed change, or a click beside the box, leaves both readings equal.
    if (PassOnKeeping(node, message) && UserChecked(node) != before)
        NodeCheckedChanged(node, !before);
}

// ---------------------------------------------------------------------------------------------

void TscCustomTreeView::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_KEYDOWN:
        if (FCheckBoxes && message.WParam == VK_SPACE) {
            TTreeNode* node = Selected();
            const bool before = GetChecked(node);
            // The change is reported only if the same node is still selected. The base has had the
            // message by now, so falling through to the common call would toggle the box twice.
            if (PassOnKeeping(node, message) && Selected() == node && UserChecked(node) != before)
                NodeCheckedChanged(node, !before);
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (FCheckBoxes) {
            // The coordinates are signed: a low word of 0xFFFF means -1, not 65535.
            TrackCheckChange(GetNodeAt(static_cast<short>(LOWORD(message.LParam)),
                                       static_cast<short>(HIWORD(message.LParam))),
                             message);
            return;
        }
        break;
    case WM_RBUTTONDOWN:
        if (RightClickSelect())
            if (TTreeNode* node = GetNodeAt(static_cast<short>(LOWORD(message.LParam)),
                                            static_cast<short>(HIWORD(message.LParam))))
                // The selection's change handler may free the tree: nothing is left to press.
                if (!Survives([&] { SetSelected(node); }))
                    return;
        break;
    case CN_NOTIFY: {
        const TWMNotify notify(message);
        if (FCheckBoxes && notify.NMHdr->code == TVN_ITEMCHANGINGW) {
            auto* change = notify.Notification<NMTVITEMCHANGE>();
            // Lets through just those changes that flip the tick bit. Going from 0x1000 to 0x2000
            // gives 0x3000, which contains it; giving a new item its empty box (0 to 0x1000) does
            // not, nor does a change of selection.
            if ((change->uChanged & TVIF_STATE) && !FCheckSetting &&
                ((change->uStateNew ^ change->uStateOld) & CheckedState)) {
                bool allow = true;
                TTreeNode* node = Items()->GetNode(change->hItem);
                // A handler that frees the tree refuses the change: nothing is left to take it.
                if (node && !Survives([&] { NodeCheckedChanging(node, (change->uStateNew & CheckedState) != 0, allow); }))
                    allow = false;
                if (!allow) {
                    // A nonzero result makes the control refuse the change.
                    message.Result = 1;
                    return;
                }
            }
        }
        break;
    }
    default:
        break;
    }
    TCustomTreeView::WndProc(message);
    // These reactions wait until the base has handled the message, because it may overwrite the
    // colours they set. Messages that returned above do not get here.
    switch (message.Msg) {
    case CM_COLORCHANGED:
    case CM_SYSCOLORCHANGE: // the base sent the control's own colour again
        if (StyleElements().Contains(seClient)) {
            UpdateBrush();
            Invalidate();
        }
        break;
    case CM_STYLECHANGED:
        if (StyleElements().Contains(seClient))
            UpdateBrush();
        // A custom style needs the kit's painter whatever DefaultDraw says.
        UpdatePainter();
        if (HandleAllocated())
            UpdateWindow(FHandle);
        break;
    default:
        HandleFluentUIOpaqueTimer(this, message);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting.

int TscCustomTreeView::GetNodeImageIndex(TTreeNode* node) const
{
    // Later choices win: an expanded, selected node shows its expanded image. An index outside the
    // list, such as -1, leaves the previous choice standing. Without Images there is no count to
    // test against, so DrawNodeImage checks the index against the control's own list.
    int index = node->ImageIndex();
    if (!Images())
        return index;
    const int count = Images()->Count();
    if (node->Selected() && node->SelectedIndex() >= 0 && node->SelectedIndex() < count)
        index = node->SelectedIndex();
    if (node->Expanded() && node->ExpandedImageIndex() >= 0 && node->ExpandedImageIndex() < count)
        index = node->ExpandedImageIndex();
    return index;
}

// The rectangle is the row moved right to the node's level. In it, x is the centre of the node's
// indent column, y the middle of the row and s half the button's side.
void TscCustomTreeView::DrawNodeLinesAndButton(TCanvas* canvas, TTreeNode* node, const TRect& rect, TColor lineColor)
{
    const double scale = ScaleFactor();
    // A 16 by 16 image gives 8; without images, a scale of 2 gives 10. DrawTreeNode and
    // DrawNodeImage use the stored value afterwards.
    const int s = FButtonImages ? std::max(FButtonImages->Width(), FButtonImages->Height()) / 2 : RoundToInt(5 * scale);
    FButtonSize = s;
    const int indent = Indent();
    int x = rect.Left + indent / 2;
    const int y = rect.Top + (rect.Bottom - rect.Top) / 2;
    // Decides on which pixel the dotted lines begin. A row from 0 to 20 has y = 10 and 20 - 10 + 2
    // = 12, which is even; a row from 0 to 18 has y = 9 and gives 11, which is odd.
    const bool even = (rect.Bottom - y + 2) % 2 == 0;
    if (ShowLines()) {
        if (node->HasChildren() && ShowRoot())
            DrawDottedLine(canvas, x + s - 1, y, rect.Left + indent + s - 5, y, lineColor);
        else
            DrawDottedLine(canvas, even ? x - 1 : x, y, rect.Left + indent, y, lineColor);
        // The upper half joins the node to the row above, which the first node of the tree lacks.
        if (node != Items()->GetFirstNode())
            DrawDottedLine(canvas, x - 1, rect.Top, x - 1, y - 1, lineColor);
        const TTreeNode* next = node->GetNextVisible();
        // A following sibling may be far below, past expanded children, so the next visible row
        // alone does not settle whether the line goes on.
        if ((next && next->Level() == node->Level()) || node->GetNextSibling()) {
            if (even)
                DrawDottedLine(canvas, x - 1, y, x - 1, rect.Bottom + 1, lineColor);
            else
                DrawDottedLine(canvas, x - 1, y + 1, x - 1, rect.Bottom, lineColor);
        }
    }
    if (node->HasChildren() && ShowButtons()) {
        const bool expanded = node->Expanded();
        if (!FButtonImages) {
            TRect button(x - s, y - s, x + s, y + s);
            if (FButtonStyle == scebsButton) {
                button.Right -= 1;
                button.Bottom -= 1;
            }
            // Clears the dotted lines behind the button, using the row colour that DrawTreeNode
            // put into the brush.
            canvas->FillRect(button);
            if (FButtonStyle == scebsButton) {
                if (FButtonColor == clNone)
                    DrawExpandButton(canvas, button, expanded ? 1 : 0, this, scale, lineColor);
                else
                    DrawExpandButtonColored(canvas, button, expanded ? 1 : 0, scale, FButtonGlyphColor, FButtonColor);
            } else {
                const bool modern = FButtonStyle == scebsModernArrow || IsWindowsStyle(this);
                TColor glyph = FButtonColor;
                // With clNone the glyph is derived from the line colour and the style's colours; a
                // colour that was set is used unchanged for both glyph and shadow.
                if (FButtonColor == clNone) {
                    if (expanded) {
                        glyph = IsWindows10OrLater() ? MixColors(lineColor, GetStyleSystemColor(clWindowText, this))
                                                     : lineColor;
                    } else {
                        glyph = MixColors(lineColor, GetStyleSystemColor(clWindow, this));
                        if (IsWindows10OrLater())
                            glyph = MixColors(glyph, lineColor);
                    }
                }
                TColor shadow = glyph;
                if (FButtonColor == clNone && !(IsDarkStyle(this) && !IsDarkWindowStyle(this))) {
                    const TColor text = GetStyleSystemColor(clBtnText, this);
                    shadow = MixColors(text, MixColors(text, GetStyleSystemColor(clBtnFace, this)));
                }
                DrawExpandArrow(canvas, button, glyph, modern, scale, expanded ? 2 : 1, shadow);
            }
        } else {
            // The names describe the node's state, not what a click would do: an expanded node
            // shows the expand image, by default 1.
            const int index = expanded ? FButtonExpandImageIndex : FButtonCollapseImageIndex;
            if (IsImageIndexValid(FButtonImages, index))
                FButtonImages->Draw(canvas, x - s, y - s, index, true);
        }
    }
    if (ShowLines())
        for (TTreeNode* p = node->Parent(); p; p = p->Parent()) {
            // Moves one column left per ancestor. An ancestor with a later sibling has its
            // vertical line running through this row.
            x -= indent;
            if (p->GetNextSibling())
                DrawDottedLine(canvas, x - 1, rect.Top, x - 1, rect.Bottom - 1, lineColor);
        }
}

void TscCustomTreeView::DrawNodeImage(TCanvas* canvas, const TRect& content, int imageIndex, TTreeNode* node)
{
    const int centre = content.Top + content.Height() / 2;
    // Takes back the offset that is part of content.Left when there are no check boxes.
    int x = content.Left - FButtonSize;
    if (Images()) {
        // Centres the image between x and the text. With x = 60, the text at 84 and a width of 16,
        // it moves (84 - 60 - 16) / 2 = 4 pixels.
        if (FCheckBoxes)
            x += (node->DisplayRect(true).Left - x - Images()->Width()) / 2;
        if (IsImageIndexValid(Images(), imageIndex))
            Images()->Draw(canvas, x, centre - Images()->Height() / 2, imageIndex, true);
        return;
    }
    // An image list may have been given to the control directly by message. It is asked for at
    // each paint and is not freed here.
    FThirdImages = reinterpret_cast<HIMAGELIST>(SendMessageW(FHandle, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    if (!FThirdImages)
        return;
    ImageList_GetIconSize(FThirdImages, &FThirdImageWidth, &FThirdImageHeight);
    FThirdImagesCount = ImageList_GetImageCount(FThirdImages);
    if (imageIndex >= 0 && imageIndex < FThirdImagesCount)
        ImageList_DrawEx(FThirdImages, imageIndex, canvas->Handle(), x, centre - FThirdImageHeight / 2,
                         FThirdImageWidth, FThirdImageHeight, CLR_NONE, CLR_NONE, ILD_NORMAL);
}

void TscCustomTreeView::DrawNodeText(TCanvas* canvas, TTreeNode* node, TRect rect)
{
    rect.Left += 1;
    DrawSingleLineText(canvas, node->Text(), rect, true, BiDiMode() == bdRightToLeft);
}

// Plain text goes straight onto the row. Selected or custom-drawn text is built in a bitmap and
// copied over at the end, so a custom-draw handler gets coordinates that start at 0, 0 rather than
// those of the control.
void TscCustomTreeView::PaintNodeText(TTreeNode* node, TCustomDrawState state, const TRect& textRect, TColor rowColor)
{
    TCanvas* target = Canvas();
    const bool selected = state.Contains(cdsSelected);
    if (!selected && !FOnCustomDrawItemText) {
        SetBkMode(target->Handle(), TRANSPARENT);
        DrawNodeText(target, node, textRect);
        return;
    }
    auto bitmap = MakeBitmap32(textRect.Width(), textRect.Height());
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->Assign(Font());
    const TRect r(0, 0, textRect.Width(), textRect.Height());
    if (!selected) {
        // The control's font was just assigned, but DrawTreeNode may have chosen another colour
        // for a style or the disabled state.
        canvas->Font()->SetColor(target->Font()->Color());
        canvas->Brush()->SetColor(rowColor);
        canvas->FillRect(r);
    } else {
        PaintRowSelection(canvas, r, this, FLook, rowColor, state.Contains(cdsFocused) && Focused(), false);
    }
    canvas->Brush()->SetStyle(bsClear);
    if (selected && Focused() && state.Contains(cdsFocused) && FLook.ShowFocusRect)
        DrawScaledFocusRect(canvas, r, ScaleFactor());
    bool defaultDraw = true;
    // A handler that frees the tree, or the node, leaves nothing to draw the text on.
    if (FOnCustomDrawItemText) {
        const HTREEITEM item = node->ItemId();
        if (!Survives([&] { FOnCustomDrawItemText(this, canvas, r, node, state, defaultDraw); }) ||
            Items()->GetNode(item) != node)
            return;
    }
    // A handler that drew the text itself clears the flag; the bitmap is copied either way.
    if (defaultDraw)
        DrawNodeText(canvas, node, r);
    BitBlt(target->Handle(), textRect.Left, textRect.Top, r.Width(), r.Height(), canvas->Handle(), 0, 0, SRCCOPY);
}

void TscCustomTreeView::DrawTreeNode(TCustomTreeView*, TTreeNode* node, TCustomDrawState state, TCustomDrawStage,
                                     bool&, bool& defaultDraw)
{
    const bool custom = UsesCustomStyle(this);
    // A custom style overrides FDefaultDraw, since the system would draw the row in its own
    // colours.
    if (FDefaultDraw && !custom) {
        defaultDraw = true;
        return;
    }
    defaultDraw = false;
    TRect row = node->DisplayRect(false);
    if (row.IsEmpty())
        return;
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_ALL;
    // Moves the row with the horizontal scroll position, because the columns are counted from its
    // left edge. At position 30 a left edge of 0 becomes -30.
    if (GetScrollInfo(FHandle, SB_HORZ, &scroll)) {
        row.Left -= scroll.nPos;
        row.Right -= scroll.nPos;
    }
    const double scale = ScaleFactor();
    const int side = RoundToInt(13 * scale);
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    TColor text = StyleElements().Contains(seFont) && custom ? GetEditFontColor(scsNormal, this) : Font()->Color();
    const TColor rowColor = StyleElements().Contains(seClient) && custom ? GetStyleSystemColor(Color(), this) : Color();
    if (!Enabled())
        text = custom ? GetEditFontColor(scsDisabled, this) : clGrayText;
    canvas->Font()->SetColor(text);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(rowColor);
    // Mixed after the disabled colour is chosen and before the selection colour is set, so the
    // lines fade with a disabled control but ignore selection.
    const TColor lineColor = MixColors(text, rowColor);
    canvas->FillRect(row);
    if (state.Contains(cdsSelected))
        canvas->Font()->SetColor(FLook.Style == scstStyled ? GetSelectionTextColor(this)
                                                           : GetStyleSystemColor(clHighlightText, this));
    // The system indents top-level nodes only when they have lines or buttons to show.
    const bool rootIndented = ShowRoot() && (ShowLines() || ShowButtons());
    // Without root indentation a top-level node gets level -1. Its column then lies one indent
    // left of the row, and its content starts at the row's edge.
    const int level = rootIndented ? node->Level() : node->Level() - 1;
    TRect lines = row;
    lines.Left += level * Indent();
    // Has to run before content.Left is computed, as it sets FButtonSize.
    DrawNodeLinesAndButton(canvas, node, lines, lineColor);
    TRect content = row;
    content.Left = lines.Left + Indent() + FButtonSize;
    if (FCheckBoxes) {
        // At scale 1, with lines.Left 0 and an indent of 19, left is 24 and shift -2. The box
        // spans 22 to 35 and the content starts at 24 + 13 + 5 = 42.
        const int left = lines.Left + Indent() + RoundToInt(5 * scale);
        const int shift = -RoundToInt(5 * scale) + 3;
        const TRect box(left + shift, row.Top, left + side + shift, row.Bottom);
        // GetChecked repairs as it reads, so painting a row also restores a lost tick.
        DrawCheckBoxInBounds(canvas, box, scsNormal, this, scale, GetChecked(node) ? 1 : 0);
        content.Left = left + side + 5;
    }
    DrawNodeImage(canvas, content, GetNodeImageIndex(node), node);
    TRect textRect = node->DisplayRect(true);
    // The width is measured with the canvas font. The 2 extra pixels make room for the one-pixel
    // inset in DrawNodeText.
    textRect.Right = textRect.Left + canvas->TextWidth(node->Text()) + 2;
    if (textRect.Width() < 1)
        return;
    textRect.Top += 1;
    textRect.Bottom -= 1;
    PaintNodeText(node, state, textRect, rowColor);
}
