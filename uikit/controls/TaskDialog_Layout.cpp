// The dialog form's layout pass: from the top, instruction, content, input control, progress bar,
// radio buttons, expanded text and command links in the white area; then the row of expander,
// verification box and push buttons, and the footer.
#include <algorithm>

#include "Math.h"
#include "PlatformFacts.h"
#include "RurStyleIF.h"
#include "TaskDialog_Form.h"

TRect TRurMessageForm::ContentRect() const
{
    const int left = FIcon ? FIcon->Left() + FIcon->Width() + FHorzSpacing : FHorzMargin;
    const int top = FMessage && FMessage->Visible() ? FMessage->Top() + FMessage->Height() + FVertSpacing : FVertMargin;
    return Rect(left, top, ClientWidth() - FHorzMargin, top + FContentYSize);
}

TRect TRurMessageForm::ExpandedTextRect() const
{
    const TRect content = ContentRect();
    return Rect(content.Left, FExpTextTop, content.Right, FExpTextTop + FExpTextYSize);
}

TRect TRurMessageForm::FooterRect() const
{
    return Rect(FHorzMargin, ClientHeight() - FFooterYSize - 10, ClientWidth() - FHorzMargin, ClientHeight());
}

TRect TRurMessageForm::FooterTextRect() const
{
    TRect text = FooterRect();
    if (FFooterIconID != 0)
        text.Left += S(FooterIconGap) + S(FooterIconSize);
    return text;
}

// The room an input control takes below the content; a line's room grows with the form's scale,
// as the line's own height does.
int TRurMessageForm::InputAllowance() const
{
    switch (FInputType) {
    case itEdit:
    case itPassword:
    case itComboEdit:
    case itComboList:
    case itDate:
    case itTime:
        return S(36);
    case itMemo:
        return FInputMemo ? FInputMemo->Height() + 10 : S(36);
    case itCustom:
        return FLentInput ? FLentInput->Height() + 16 : S(36);
    case itNone:
        break;
    }
    return 0;
}

void TRurMessageForm::SetPositions()
{
    TMeasuringScope measuring(*this);
    FDPIScale = DialogDPIScale();
    Canvas()->Font()->SetHeight(-13);
    ScaleMargins(false);
    const int gap = S(MulDiv(4, GetAveCharSize().cx, 4));
    UseTextFont();
    int y = FVertMargin;
    PlaceInstruction(y);
    PlaceContent(y);
    y += InputAllowance();
    PlaceProgressBar(y);
    PlaceRadioButtons(y);
    PlaceExpandedText(y);
    AlignInstruction();
    PlaceCommandLinks(y, gap);
    int h = PlaceButtonRow(y, gap);
    h += PlaceFooter(y);
    h += FVertMargin;
    if (!IsVistaOrLater() && FVerificationCheck)
        h += S(4);
    SetClientHeight(h);

    const TTaskDialogOptions options = FTaskDialog->Options();
    if (FcmBtnList.empty() && (FCommandLinks || FcsBtnList.empty()))
        FWhiteWindowHeight = Height();
    if (options.Contains(doExpandedFooter) && FExpanded && !FTaskDialog->ExpandedText().empty())
        FWhiteWindowHeight = FExpTextTop;
}

void TRurMessageForm::PlaceInstruction(int& y)
{
    if (!FMessage)
        return;
    FMessage->SetTransparent(true);
    FMessage->Font()->SetHeight(S(-15));
    // An instruction emptied while shown may be given a text again.
    FMessage->SetVisible(!FMessage->Caption().empty());
    if (FMessage->Visible())
        y += FMessage->Height() + FVertSpacing;
}

// Read right to left, the label ends at the text column's right edge, taken once the content has
// widened the form; a mirrored form flips the column and the label with it, so they keep its left.
void TRurMessageForm::AlignInstruction()
{
    if (!FMessage)
        return;
    int left = FHorzMargin + IconAllowance();
    if (FMessage->UseRightToLeftAlignment() && !FTaskDialog->RightToLeftLayout())
        left = ClientWidth() - FHorzMargin - FMessage->Width();
    FMessage->SetLeft(left);
}

void TRurMessageForm::MeasureBodyText(const String& text, const TRect& rect, int& width, int& height)
{
    if (FTaskDialog->Options().Contains(doHyperlinks)) {
        MeasureHTML(text, Rect(rect.Left, rect.Top, rect.Right, rect.Top + 4096), true, width, height);
        return;
    }
    const TTextSize size = MeasureText(HasEscapedNewLine(text) ? EscapedNewLinesAsReturns(text) : text, rect.Width());
    width = size.Width;
    height = size.Height;
}

void TRurMessageForm::PlaceContent(int& y)
{
    const String& content = FTaskDialog->Content();
    if (content.empty()) {
        FContentXSize = FContentYSize = 0;
        if (FRadioList.empty() && !FCommandLinks)
            y += FVertSpacing;
        if ((!FMessage || !FMessage->Visible()) && FIcon)
            y += FVertSpacing + FVertMargin;
        return;
    }
    TRect rect = ContentRect();
    rect.Top = y;
    MeasureBodyText(content, rect, FContentXSize, FContentYSize);
    // A word wider than the widest form is cut by the drawing rather than widen the form.
    if (rect.Width() < FContentXSize)
        SetClientWidth(std::min(ClientWidth() + FContentXSize - rect.Width(), std::max(ClientWidth(), WidestClient())));
    int height = FContentYSize;
    if ((!FMessage || !FMessage->Visible()) && FIcon)
        height = std::max(height, FIcon->Height());
    y += height + FVertSpacing;
    if (TWinControl* input = InputKindControl())
        input->SetTop(y - 10);
}

void TRurMessageForm::PlaceProgressBar(int& y)
{
    if (!FProgressBar)
        return;
    if (FIcon)
        y = std::max(y, FIcon->Top() + FIcon->Height() + 3);
    FProgressBar->SetTop(y);
    y += FProgressBar->Height() + FVertSpacing;
}

void TRurMessageForm::PlaceRadioButtons(int& y)
{
    if (FRadioList.empty())
        return;
    for (TWinControl* radio : FRadioList) {
        const int width = ClientWidth() - radio->Left() - FHorzMargin;
        // An empty caption still takes a line: the radio's mark is as tall.
        const String& text = radio->Caption();
        const TTextSize caption = MeasureTextIn(*radio->Font(), text.empty() ? String(u" ") : text,
                                                width - S(RadioMarkRoom));
        radio->SetBounds(radio->Left(), y, width, caption.Height + S(4));
        y += radio->Height() + 4;
    }
    y += FVertSpacing - 4;
}

void TRurMessageForm::PlaceExpandedText(int& y)
{
    if (FTaskDialog->ExpandedText().empty() || !FExpanded)
        return;
    const TRect content = ContentRect();
    MeasureBodyText(FTaskDialog->ExpandedText(), Rect(content.Left, y, content.Right, y), FExpTextXSize,
                    FExpTextYSize);
    FExpTextTop = y;
    y += FExpTextYSize + FVertSpacing;
}

// Command links stack in the white area; push buttons only count their group's width here.
void TRurMessageForm::PlaceCommandLinks(int& y, int gap)
{
    const auto groupWidth = [gap](const std::vector<TWinControl*>& buttons) {
        int width = 0;
        for (TWinControl* button : buttons)
            width += button->Width();
        return buttons.empty() ? 0 : width + static_cast<int>(buttons.size() - 1) * gap;
    };
    FcsBtnGroupWidth = 0;
    if (FCommandLinks) {
        for (TWinControl* link : FcsBtnList) {
            const int left = FIcon ? FHorzParaMargin : link->Left();
            link->SetBounds(left, y, ClientWidth() - left - FHorzMargin, link->Height());
            y += link->Height() + 2;
        }
        FWhiteWindowHeight = y;
        y += FVertSpacing;
    } else {
        FcsBtnGroupWidth = groupWidth(FcsBtnList);
    }
    FcmBtnGroupWidth = groupWidth(FcmBtnList);
}

int TRurMessageForm::PlaceButtonRow(int& y, int gap)
{
    const bool expandedText = !FTaskDialog->ExpandedText().empty();
    int x = ClientWidth() - FcsBtnGroupWidth - FcmBtnGroupWidth - FHorzSpacing;
    if (expandedText)
        x -= 4;
    int h = y;
    int rowHeight = 0;
    if (FExpandButton) {
        FExpandButton->SetBounds(FVertMargin, y + 4, FExpandButton->Width(), FExpandButton->Height());
        rowHeight = std::max(rowHeight, FExpandButton->Height());
    }
    if (FVerificationCheck) {
        // Room for the box and its whole caption.
        const int width = MeasureTextIn(*FVerificationCheck->Font(), FTaskDialog->VerificationText(), OneLineWidth).Width + S(24);
        FVerificationCheck->SetBounds(S(3) + FVertMargin, S(12) + y + rowHeight, width, FVerificationCheck->Height());
    }
    std::vector<TWinControl*> row;
    if (!FCommandLinks)
        row = FcsBtnList;
    row.insert(row.end(), FcmBtnList.begin(), FcmBtnList.end());
    for (TWinControl* button : row) {
        button->SetBounds(x, y + 8, button->Width(), button->Height());
        x += button->Width() + gap;
        rowHeight = std::max(rowHeight, button->Height());
    }
    if (!row.empty())
        FWhiteWindowHeight = row.front()->Top();

    if (FVerificationCheck) {
        if (FcmBtnList.empty() && FcsBtnList.empty())
            h += FVerificationCheck->Height();
        else
            h += FCommandLinks ? FVerificationCheck->Height() : rowHeight;
        if (expandedText)
            h += FVertSpacing;
        y += FVertSpacing + std::max(FVerificationCheck->Height(), rowHeight);
    } else {
        h += rowHeight;
        if (rowHeight > 0)
            y += rowHeight + FVertSpacing;
    }
    return h;
}

int TRurMessageForm::PlaceFooter(int y)
{
    if (FTaskDialog->Footer().empty()) {
        FFooterXSize = FFooterYSize = 0;
        return 0;
    }
    // Measured as wide as it is drawn: a wider measure leaves the footer's last line no room.
    const TRect text = FooterTextRect();
    MeasureHTML(FTaskDialog->Footer(), Rect(text.Left, y, text.Right, y + 4096), true, FFooterXSize, FFooterYSize);
    if (FFooterIcon)
        FFooterIcon->SetTop(y);
    return std::max(FFooterYSize, FFooterIcon ? S(20) : 0) + FVertSpacing;
}

void TRurMessageForm::SetExpanded(bool value)
{
    if (!FExpandButton)
        return;
    if (value != FExpanded) {
        if (value)
            FExpandButton->LoadPictures(u"TD_COLP", u"TD_COLPHOT", u"TD_COLPDOWN", u"");
        else
            FExpandButton->LoadPictures(u"TD_EXP", u"TD_EXPHOT", u"TD_EXPDOWN", u"");
        FExpanded = value;
    }
    SetPositions();
    Invalidate();
}
