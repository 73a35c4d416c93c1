#pragma once
// Panels, images and the colour pickers (a combo box and a list box of named colours).
#include <optional>
#include <vector>

#include "Controls.h"
#include "StdCtrls.h"
#include "Timers.h"

class TPanel : public TCustomControl {
    TAVIN_PUBLISHED_CLASS(TPanel, TCustomControl)
public:
    explicit TPanel(TComponent* owner);
    // The panel's own bevels, drawn inside its client area (BevelKind's frame lies outside it).
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value) { FBevelOuter = value; Invalidate(); }
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value) { FBevelInner = value; Invalidate(); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; Invalidate(); }

protected:
    void Paint() override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    TAlignment FAlignment = taCenter;
};

class TImage : public TGraphicControl {
    TAVIN_PUBLISHED_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    bool Center() const { return FCenter; }
    void SetCenter(bool value) { FCenter = value; Invalidate(); }
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value) { FProportional = value; Invalidate(); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value) { FStretch = value; Invalidate(); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Where the picture is drawn inside the control.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject*);
    std::unique_ptr<TPicture> FPicture;
    bool FCenter = false, FProportional = false, FStretch = false, FTransparent = false;
};

TAVIN_ENUM(TColorBoxStyles, cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault,
           cbCustomColor, cbPrettyNames, cbCustomColors)
using TColorBoxStyle = TSet<TColorBoxStyles>;

struct TNamedColor {
    String Name;
    TColor Color;
};

// The colours a colour picker of the style lists, in order: "Custom..." (its colour is the last
// one picked), "Default", "None", the standard, extended and system colours, and the program's
// own (cbCustomColors).
std::vector<TNamedColor> ColorBoxColors(TColorBoxStyle style, TColor customColor, TColor defaultColor,
                                        TColor noneColor, const std::vector<TNamedColor>& ownColors);

// The named colours of a picker, the items that show them and which of them is selected.
class TColorPickerItems {
public:
    // Lists the colours as the control's items, keeping the selected colour where it is listed.
    void Populate(TCustomListControl* control, const std::vector<TNamedColor>& colors);
    // Selects the colour's first item; while the control is read from a stream, once it is listed.
    void Select(TCustomListControl* control, TColor color);
    // clBlack when nothing is selected.
    TColor Selected(const TCustomListControl* control) const;
    int Count() const { return static_cast<int>(FColors.size()); }
    // Out of range reads clBlack.
    TColor Color(int index) const;
    // The first item of the colour, -1 when none.
    int IndexOf(TColor color) const;
    // The colour of "Custom...": the user's last custom pick, kept when the colours are listed again.
    TColor CustomColor() const { return FCustomColor; }
    // Gives the listed "Custom..." entry (the first) the colour.
    void SetCustomColor(TCustomListControl* control, TColor color);
    // The selection the program or the user last settled on: a custom pick the user cancels goes
    // back to it.
    int Settled() const { return FSettled; }
    void Settle(const TCustomListControl* control) { FSettled = control->ItemIndex(); }

private:
    std::vector<TColor> FColors;
    std::optional<TColor> FSelectedOnceListed;
    TColor FCustomColor = clBlack;
    int FSettled = -1;
};

class TCustomColorBox;
class TCustomColorListBox;
// The program adds its own colours to the list (cbCustomColors).
using TGetColorsEvent = TEvent<TCustomColorBox*, std::vector<TNamedColor>&>;
using TLBGetColorsEvent = TEvent<TCustomColorListBox*, std::vector<TNamedColor>&>;

// A combo box of named colours. Its Style says which colours it lists; the combo box's own style
// stays owner drawn.
class TCustomColorBox : public TCustomComboBox {
    TAVIN_CLASS(TCustomColorBox, TCustomComboBox)
public:
    explicit TCustomColorBox(TComponent* owner);
    void WndProc(TMessage& message) override;
    TColorBoxStyle Style() const { return FStyle; }
    void SetStyle(TColorBoxStyle value);
    // The colour of the selected item (clBlack when none is selected).
    TColor Selected() const { return FColors.Selected(this); }
    void SetSelected(TColor value) { FColors.Select(this, value); }
    int ColorCount() const { return FColors.Count(); }
    TColor Colors(int index) const { return FColors.Color(index); }
    String ColorNames(int index) const { return Items()->Strings(index); }
    TColor DefaultColorColor() const { return FDefaultColorColor; }
    void SetDefaultColorColor(TColor value);
    TColor NoneColorColor() const { return FNoneColorColor; }
    void SetNoneColorColor(TColor value);
    TGetColorsEvent OnGetColors() const { return FOnGetColors; }
    // Lists the colours anew when the program's own are listed.
    void SetOnGetColors(TGetColorsEvent value);

protected:
    void Loaded() override;
    // Lists the colours of the style (not while the control is read: Loaded lists them).
    void PopulateList();

private:
    // The user's pick of "Custom..." in the open list: picked there by click or Enter (asked for once
    // the list has closed), or asked for as the list closed (the list's own notice that may follow
    // tells nothing new).
    enum class TCustomPickStep { None, PickedInList, AskedOnCloseUp };
    using TCustomComboBox::SetStyle;
    void ListColors();
    bool DropDownPickDone(TMessage& message);
    void AskCustomPickOnCloseUp(TMessage& closeUp);
    TColorPickerItems FColors;
    TCustomPickStep FCustomPick = TCustomPickStep::None;
    TColorBoxStyle FStyle{cbStandardColors, cbExtendedColors, cbSystemColors};
    TColor FDefaultColorColor = clBlack;
    TColor FNoneColorColor = clBlack;
    TGetColorsEvent FOnGetColors;
};

class TColorBox : public TCustomColorBox {
    TAVIN_PUBLISHED_CLASS(TColorBox, TCustomColorBox)
public:
    using TCustomColorBox::TCustomColorBox;
};

// A list box of named colours, listed as the colour box lists them.
class TCustomColorListBox : public TCustomListBox {
    TAVIN_CLASS(TCustomColorListBox, TCustomListBox)
public:
    explicit TCustomColorListBox(TComponent* owner);
    void WndProc(TMessage& message) override;
    TColorBoxStyle Style() const { return FStyle; }
    void SetStyle(TColorBoxStyle value);
    TColor Selected() const { return FColors.Selected(this); }
    void SetSelected(TColor value) { FColors.Select(this, value); }
    int ColorCount() const { return FColors.Count(); }
    TColor Colors(int index) const { return FColors.Color(index); }
    String ColorNames(int index) const { return Items()->Strings(index); }
    TLBGetColorsEvent OnGetColors() const { return FOnGetColors; }
    void SetOnGetColors(TLBGetColorsEvent value);

protected:
    void Loaded() override;
    void PopulateList();

private:
    using TCustomListBox::SetStyle;
    void ListColors();
    TColorPickerItems FColors;
    TColorBoxStyle FStyle{cbStandardColors, cbExtendedColors, cbSystemColors};
    TLBGetColorsEvent FOnGetColors;
};

class TColorListBox : public TCustomColorListBox {
    TAVIN_PUBLISHED_CLASS(TColorListBox, TCustomColorListBox)
public:
    using TCustomColorListBox::TCustomColorListBox;
};

void ExtCtrlsUnitInitialize();
inline constexpr TUnitStep ExtCtrlsUnit{"ExtCtrls", &ExtCtrlsUnitInitialize, nullptr};
