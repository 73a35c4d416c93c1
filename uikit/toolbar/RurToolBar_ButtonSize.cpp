// The toolbar button measuring itself: glyph, caption, spacing and margins, the drop-down part,
// and the height its toolbar gives it.
#include <algorithm>

#include "DesignFont.h"
#include "Math.h"
#include "RurMenus_Appearances.h"
#include "RurMenus_Styler.h"
#include "RurStyleIF.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_ToolBar.h"

namespace {

int Scaled(int size, double factor) { return int(Round(size * factor)); }

// A canvas to measure text on while the button has no device context of its own.
struct TMeasureCanvas {
    TMeasureCanvas() : Bitmap(1, 1) {}
    TCanvas* Get() { return Bitmap.Canvas(); }
    TBitmap Bitmap;
};

} // namespace

TCustomImageList* TRurCustomToolBarButton::OwnerImages() const
{
    if (FRurToolBar)
        return FRurToolBar->Images();
    return FRurQuickAccessToolBar ? FRurQuickAccessToolBar->Images() : nullptr;
}

TCustomImageList* TRurCustomToolBarButton::OwnerDisabledImages() const
{
    if (FRurToolBar)
        return FRurToolBar->DisabledImages();
    return FRurQuickAccessToolBar ? FRurQuickAccessToolBar->DisabledImages() : nullptr;
}

bool TRurCustomToolBarButton::OnGlass() const
{
    const IQuickAccessToolBarHost* bar = QuickAccessOwner();
    return bar && bar->IsAeroVista();
}

TRurCustomToolBarButton::TImageSource TRurCustomToolBarButton::ImageSource(bool forPainting) const
{
    TImageSource source;
    if (FRurToolBar || FRurQuickAccessToolBar) {
        source.Images = OwnerImages();
        source.Index = FImageIndex;
    }
    auto* action = dynamic_cast<TCustomAction*>(Action());
    auto* list = action ? dynamic_cast<TCustomActionList*>(action->ActionList()) : nullptr;
    if (list && list->Images()) {
        source.Images = list->Images();
        source.Index = action->ImageIndex();
    }
    if (forPainting && FForceImageIndex && FImageIndex >= 0 && (FRurToolBar || FRurQuickAccessToolBar)) {
        source.Images = OwnerImages();
        source.Index = FImageIndex;
    }
    return source;
}

const TFont* TRurCustomToolBarButton::StylerCaptionFont() const
{
    const TCustomRurToolBarStyler* styler = FParentStyler ? OwnerStyler() : nullptr;
    if (!styler)
        return nullptr;
    if (IsMenuButton() && styler->CurrentRurMenuStyler())
        return styler->CurrentRurMenuStyler()->RootItem()->Font();
    return styler->ButtonAppearance()->CaptionFont();
}

bool TRurCustomToolBarButton::CaptionInScreenMenuFont() const
{
    const TCustomRurToolBarStyler* styler = FParentStyler ? OwnerStyler() : nullptr;
    return styler && IsMenuButton() && styler->RurMenuStyler() && styler->RurMenuStyler()->RootItem()->UseSystemFont();
}

void TRurCustomToolBarButton::AssignCaptionFont(TFont* font, double f) const
{
    // The stylers' fonts, the menu bar's too, are held in design pixels. The button's own font was
    // read at the form's resolution and is drawn as it is; the system's menu font, which an
    // assigned menu styler's root item stands for, is at the screen's and is drawn as the menu's
    // own items are.
    if (CaptionInScreenMenuFont())
        AssignScreenMenuFont(*font, static_cast<float>(f));
    else if (const TFont* held = StylerCaptionFont())
        AssignScaledFont(*font, *held, f);
    else
        font->Assign(Font());
}

void TRurCustomToolBarButton::AdjustSize()
{
    if (!Parent() || !FAutoSize)
        return;
    const double f = GetControlDPIScale(this, nullptr);
    const int o = Scaled(FOffSet, f), s = Scaled(FSpacing, f);

    // The glyph: the image list's size, else the largest state bitmap, else the picture.
    int gw = 0, gh = 0;
    const TImageSource images = ImageSource(false);
    if (images.Images && images.Index >= 0) {
        gw = images.Images->Width();
        gh = images.Images->Height();
        if (images.Images != FMeasuredImages) {
            FMeasuredImages = images.Images;
            FMeasuredImages->FreeNotification(this);
        }
    } else {
        for (TBitmap* glyph : {FGlyph.get(), FGlyphHot.get(), FGlyphDown.get(), FGlyphChecked.get(), FGlyphDisabled.get()})
            if (!glyph->Empty()) {
                gw = std::max(gw, glyph->Width());
                gh = std::max(gh, glyph->Height());
            }
        const bool noStateGlyph = FGlyph->Empty() && FGlyphHot->Empty() && FGlyphDown->Empty() && FGlyphChecked->Empty();
        if (noStateGlyph && FPicture->Graphic() && !FPicture->Graphic()->Empty()) {
            gw = FPicture->Width();
            gh = FPicture->Height();
        }
    }

    TMeasureCanvas measure;
    TCanvas* canvas = measure.Get();
    AssignCaptionFont(canvas->Font(), f);
    const String caption = Caption();
    int tw = 0;
    if (FShowCaption && !caption.empty()) {
        if (OnGlass()) {
            tw = GetGDIPTextWidth(canvas, caption, String(), RurGDIP::aaClearType, canvas->Font());
        } else {
            RECT box{0, 0, 0, 0};
            DrawShapedText(canvas->Handle(), caption, box, DT_CALCRECT | DT_SINGLELINE);
            tw = box.right - box.left;
        }
    }
    const bool sideBySide = FGlyphPosition == gpLeft || FGlyphPosition == gpRight;
    const int dropDown = FDropDownButton ? DropDownWidth() : 0;

    if (!IsRotated()) {
        canvas->Font()->Assign(Font());
        const int th = canvas->TextHeight(u"gh");
        int width, height;
        if (sideBySide) {
            width = gw >= 1 && tw >= 1 ? gw + s + tw : gw >= 1 ? gw : std::max(tw, 0);
            height = std::max(th, gh) + 2 * o;
        } else {
            width = std::max(tw, gw);
            height = th + gh + s + 2 * o;
        }
        // The quick-access toolbar gives a glyph beside its caption a double margin across.
        IQuickAccessToolBarHost* bar = QuickAccessOwner();
        width += (bar && sideBySide ? 4 : 2) * o;
        width = std::max(width, Scaled(15, f)) + dropDown;
        if (bar) {
            height = std::max(height, bar->GetControlsRect().Height() - 1);
        } else if (FRurToolBar) {
            if (FRurToolBar->ToolBarState() == tsFloating && FCanRotate) {
                height = std::max(height, FRurToolBar->SizeAtDock() - 4);
            } else if (FCanRotate || !IsVertical()) {
                // The toolbar's caption band is no room for any button: a button reaching into it
                // would make the toolbar grow by the band on every arrangement.
                const int band = FRurToolBar->ShowCaption() ? FRurToolBar->CaptionHeight() : 0;
                height = std::max(height, FRurToolBar->Height() - band - 4);
            }
        }
        const bool setHeight = bar || (FRurToolBar && (FRurToolBar->AutoPositionControls() ||
                                                       FRurToolBar->ToolBarState() == tsFloating));
        SetBounds(Left(), Top(), width, setHeight ? height : Height());
        return;
    }

    const int th = canvas->TextHeight(u"gh");
    int length, thickness;
    if (sideBySide) {
        length = (gh > 0 && tw > 0 ? gh + FSpacing + tw : gh > 0 ? gh : tw) + 2 * o;
        thickness = std::max(th, gw) + 2 * o;
    } else {
        length = std::max(tw, gh) + 2 * o;
        thickness = gw + th + s + 2 * o;
    }
    length = std::max(length, int(Round(15 * double(DPIScale)))) + dropDown;
    const bool setWidth =
        !FRurToolBar || FRurToolBar->AutoPositionControls() || FRurToolBar->ToolBarState() == tsFloating;
    SetBounds(Left(), Top(), setWidth ? thickness : Width(), length);
}
