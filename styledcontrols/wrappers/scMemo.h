/*
 * Declares the memo's properties, its paint entry points and the flags that steer a redraw. Most
 * setters go through ChangeAndInvalidate or a method in the source file, while two of them only
 * store their value. RedrawBuffered and PaintBuffered both end in the private RenderInto and
 * differ in who supplies the device context and whether the caret is hidden.
 */
#pragma once
// The kit's styled memo: the system edit draws the text, the memo has it draw into an offscreen
// bitmap over its own background (the parent's when transparent, pictures from image
// collections, a prompt while empty) and copies the result, so nothing flickers.
#include "StdCtrls.h"
#include "scImageCollection.h"
#include "scListControls.h"

class TscMemo : public TMemo {
    TAVIN_PUBLISHED_CLASS(TscMemo, TMemo)
public:
    explicit TscMemo(TComponent* owner);
    ~TscMemo() override;
    void WndProc(TMessage& message) override;

    bool FluentUIOpaque() const { return FFluentUIOpaque; }
    void SetFluentUIOpaque(bool value);
    const String& PromptText() const { return FPromptText; }
    void SetPromptText(const String& value) { ChangeAndInvalidate(this, FPromptText, value); }
    TColor PromptTextColor() const { return FPromptTextColor; }
    void SetPromptTextColor(TColor value) { ChangeAndInvalidate(this, FPromptTextColor, value); }
    bool HidePromptTextIfFocused() const { return FHidePromptTextIfFocused; }
    // Only stores the value; DrawPromptText reads it at the next paint.
    void SetHidePromptTextIfFocused(bool value) { FHidePromptTextIfFocused = value; }
    TscCustomImageCollection* Wallpapers() const { return FWallpapers; }
    void SetWallpapers(TscCustomImageCollection* value);
    int WallpaperIndex() const { return FWallpaperIndex; }
    void SetWallpaperIndex(int value) { ChangeAndInvalidate(this, FWallpaperIndex, value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TscCustomImageCollection* CustomImages() const { return FCustomImages; }
    void SetCustomImages(TscCustomImageCollection* value);
    int CustomBackgroundImageNormalIndex() const { return FCustomBackgroundImageNormalIndex; }
    void SetCustomBackgroundImageNormalIndex(int value) { ChangeAndInvalidate(this, FCustomBackgroundImageNormalIndex, value); }
    int CustomBackgroundImageHotIndex() const { return FCustomBackgroundImageHotIndex; }
    void SetCustomBackgroundImageHotIndex(int value) { ChangeAndInvalidate(this, FCustomBackgroundImageHotIndex, value); }
    int CustomBackgroundImageDisabledIndex() const { return FCustomBackgroundImageDisabledIndex; }
    void SetCustomBackgroundImageDisabledIndex(int value) { ChangeAndInvalidate(this, FCustomBackgroundImageDisabledIndex, value); }
    bool UseFontColorToStyleColor() const { return FUseFontColorToStyleColor; }
    // Only stores the value; EditColors reads it when the edit next asks for its colours.
    void SetUseFontColorToStyleColor(bool value) { FUseFontColorToStyleColor = value; }

    bool IsFluentUIOpaqueActive() const;
    // Renders background and text through an offscreen bitmap into the window.
    void RedrawBuffered();
    // The same into a device context the caller keeps.
    void PaintBuffered(HDC dc);
    // The captured parent background (null while not transparent).
    TBitmap* ParentBackground() const { return ParentBGBuffer.get(); }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Change() override;
    // Calls do not nest: one call with true undoes any number with false.
    void SetMemoRedraw(bool enable);
    void CaptureParentBackground();
    void DrawMemoBackground(TCanvas* canvas);
    void DrawPromptText(TCanvas* canvas);


private:
    // Pass true for hideCaret when drawing outside a paint cycle; BeginPaint hides the caret
    // itself.
    void RenderInto(HDC target, bool hideCaret);
    void PaintDisabledText(HDC dc);
    LRESULT EditColors(HDC dc);
    void RedrawKeepingBackground();

    // Not owned; Notification clears it when the collection is freed. The same holds for
    // FCustomImages.
    TscCustomImageCollection* FWallpapers = nullptr;
    int FWallpaperIndex = -1;
    bool FTransparent = false;
    // Owned, in client coordinates, and kept between redraws so that typing need not capture the
    // parent again.
    std::unique_ptr<TBitmap> ParentBGBuffer;
    TscCustomImageCollection* FCustomImages = nullptr;
    int FCustomBackgroundImageNormalIndex = -1;
    int FCustomBackgroundImageHotIndex = -1;
    int FCustomBackgroundImageDisabledIndex = -1;
    // The selection at the last repaint during a drag, together with FSelPos; both return to 0
    // when the left button is released.
    int FSelLen = 0;
    int FSelPos = 0;
    bool FUseFontColorToStyleColor = false;
    String FPromptText;
    TColor FPromptTextColor = clNone;
    bool FHidePromptTextIfFocused = false;
    // True only while RenderInto runs; it tells WndProc that a paint message is the memo's own.
    bool FStopDraw = false;
    bool FStopGetParentBG = false;
    // True while WM_SETREDRAW is off for the window.
    bool FStopRedraw = false;
    // True while the base handles WM_SIZE; SetMemoRedraw does nothing meanwhile.
    bool FSizeChanging = false;
    bool FFluentUIOpaque = false;
};
