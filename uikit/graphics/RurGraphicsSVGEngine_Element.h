#pragma once
// The SVG engine's element tree: one element per drawable or referable node of a document, its
// geometry already reduced to paths, its presentation kept as the texts written plus the values
// read from them. Portable: no windows.h.
#include <memory>

#include "RurGraphicsSVGEngine_Attributes.h"
#include "RurObjectJSON.h"
#include "RurGraphicsSVGEngine_Values.h"

class TRurGraphicsSVGElement;
// Points at elements the tree (TRurGraphicsSVGTree) owns.
using TRurGraphicsSVGElementList = TObjectList<TRurGraphicsSVGElement>;
// Points into the owning lists.
using TRurGraphicsSVGElementClassList = TList<TRurGraphicsSVGElement*>;

TAVIN_ENUM(TRurGraphicsSVGElementPreserveAspectRatio, parNone, parOther)
// The styles of an element's font, those of the framework's fonts (which portable code lacks).
TAVIN_ENUM(TRurGraphicsSVGFontStyle, sfBold, sfItalic, sfUnderline, sfStrikeOut)
using TRurGraphicsSVGFontStyles = TSet<TRurGraphicsSVGFontStyle>;

// Colours are 0x00BBGGRR; this value means no colour.
constexpr int SVGNoColor = -1;

class TRurGraphicsSVGElement : public TObject, public TRurJSONObject<TRurGraphicsSVGElement> {
    TAVIN_CLASS(TRurGraphicsSVGElement, TObject)
public:
    TRurGraphicsSVGElement() = default;
    TRurGraphicsSVGElement(const TRurGraphicsSVGElement&) = delete;
    TRurGraphicsSVGElement& operator=(const TRurGraphicsSVGElement&) = delete;

    TRurGraphicsSVGElementType Type() const { return FType; }
    TRurGraphicsSVGElement* Parent() const { return FParent; }
    // Created on first use; an empty list still counts for HasElements and HasPaths.
    TRurGraphicsSVGElementList& Elements();
    TRurGraphicsSVGElementPathList& Paths();
    bool HasElements() const { return FElements != nullptr; }
    bool HasPaths() const { return FPaths != nullptr; }
    // The last path; null when there is none.
    TRurGraphicsPath* ActivePath() const;
    bool HasActivePath() const { return ActivePath() != nullptr; }
    // All paths one after the other, built on first use.
    const TRurGraphicsPath& CombinedPath();
    // The decoded picture of an image element (the decoder's object); null when none.
    TObject* Bitmap() const { return FBitmap.get(); }
    bool HasBitmap() const { return FBitmap != nullptr; }

    // Geometry by kind: rect and image x, y, width, height; line and linearGradient x1, y1 in X, Y
    // and x2, y2 in Width, Height; circle and ellipse the centre in X, Y.
    float X() const { return FXV; }
    float Y() const { return FYV; }
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    float Rx() const { return FRx; }
    float Ry() const { return FRy; }
    // All zero when the element has no transform attribute.
    const TRurGraphicsMatrix& Matrix() const { return FMatrix; }
    const TRurGraphicsMatrix& GradientMatrix() const { return Extras().GradientMatrix; }
    bool HasMatrix() const { return FMatrix != TRurGraphicsMatrix(); }

    int FillColor() const { return FFillColor; }
    int StrokeColor() const { return FStrokeColor; }
    const String& FillColorValue() const { return *FFillColorValue; }
    const String& StrokeColorValue() const { return *FStrokeColorValue; }
    float StrokeWidth() const { return FStrokeWidth; }
    const String& StrokeWidthValue() const { return *FStrokeWidthValue; }
    // "evenodd", "nonzero", or "default" when not given.
    const String& FillRuleValue() const { return *FFillRuleValue; }
    float Opacity() const { return FOpacity; }
    const String& OpacityValue() const { return *FOpacityValue; }
    float Offset() const { return Extras().Offset; }
    const String& OffsetValue() const { return Extras().OffsetValue; }
    int StopColor() const { return Extras().StopColor; }
    const String& StopColorValue() const { return Extras().StopColorValue; }
    float StopOpacity() const { return Extras().StopOpacity; }
    const String& StopOpacityValue() const { return Extras().StopOpacityValue; }
    const String& ID() const { return FID; }
    const String& ClassRefID() const { return FClassRefID; }
    TRurGraphicsSVGElement* ClassRef() const { return FClassRef; }
    const String& HRefID() const { return Extras().HRefID; }
    TRurGraphicsSVGElement* HRefRef() const { return Extras().HRefRef; }
    // The fill's url(#id); a stroke's paint server is read as a solid stroke and kept nowhere.
    const String& URLRefID() const { return *FURLRefID; }
    TRurGraphicsSVGElement* PatternRef() const { return FPatternRef; }
    const String& ClipPathRefID() const { return *FClipPathRefID; }
    TRurGraphicsSVGElement* ClipPathRef() const { return FClipPathRef; }
    const String& FontFamily() const { return Extras().FontFamily; }
    float FontSize() const { return Extras().FontSize; }
    const String& FontSizeValue() const { return Extras().FontSizeValue; }
    // Bold and italic, as the family's style words or font-style give them.
    TRurGraphicsSVGFontStyles FontStyle() const { return Extras().FontStyle; }
    const String& Text() const { return Extras().Text; }
    const String& DisplayValue() const { return *FDisplayValue; }
    TRurGraphicsSVGElementPreserveAspectRatio PreserveAspectRatio() const { return Extras().PreserveAspectRatio; }
    const String& PreserveAspectRatioValue() const { return Extras().PreserveAspectRatioValue; }
    // A radial gradient's focal radius and point: no attribute sets them, so they stay 0.
    float FR() const { return 0; }
    float FX() const { return 0; }
    float FY() const { return 0; }
    float CX() const { return Extras().CX; }
    float CY() const { return Extras().CY; }
    bool HasCX() const { return Extras().HasCX; }
    bool HasCY() const { return Extras().HasCY; }

    // The value texts: a colour is there unless "none", "transparent" or "default"; the others
    // unless "default".
    bool HasFillColor() const { return IsColorValue(*FFillColorValue); }
    bool HasStrokeColor() const { return IsColorValue(*FStrokeColorValue); }
    bool HasStopColor() const { return IsColorValue(Extras().StopColorValue); }
    bool HasStrokeWidth() const { return *FStrokeWidthValue != u"default"; }
    bool HasOpacity() const { return *FOpacityValue != u"default"; }
    bool HasOffset() const { return Extras().OffsetValue != u"default"; }
    bool HasStopOpacity() const { return Extras().StopOpacityValue != u"default"; }
    bool HasPreserveAspectRatio() const { return Extras().PreserveAspectRatioValue != u"default"; }
    bool HasFontSize() const { return Extras().FontSizeValue != u"default"; }

    static bool IsColorValue(const String& AValue);

private:
    friend class TRurGraphicsSVGTree;

    // What few elements carry (gradients and their stops, text, references between paint servers),
    // apart from the rest, so that the many shapes of a drawing stay small.
    struct TExtras {
        TRurGraphicsMatrix GradientMatrix;
        String OffsetValue = u"default";
        float Offset = 0;
        String StopColorValue = u"default";
        int StopColor = 0;
        String StopOpacityValue = u"default";
        float StopOpacity = 1;
        String HRefID;
        TRurGraphicsSVGElement* HRefRef = nullptr;
        String FontFamily;
        String FontSizeValue;
        float FontSize = 0;
        TRurGraphicsSVGFontStyles FontStyle;
        String Text;
        String PreserveAspectRatioValue = u"default";
        TRurGraphicsSVGElementPreserveAspectRatio PreserveAspectRatio = parOther;
        float CX = 0, CY = 0;
        bool HasCX = false, HasCY = false;
    };
    const TExtras& Extras() const;
    // Made on first use.
    TExtras& WritableExtras();

    std::unique_ptr<TObject> FBitmap;
    std::unique_ptr<TRurGraphicsPath> FCombinedPath;
    std::unique_ptr<TRurGraphicsSVGElementPathList> FPaths;
    std::unique_ptr<TRurGraphicsSVGElementList> FElements;
    TRurGraphicsSVGElementType FType = etContainer;
    float FWidth = 0, FXV = 0, FYV = 0, FHeight = 0;
    float FRx = 0, FRy = 0;
    TRurGraphicsMatrix FMatrix;
    // The texts of values, which few differ from element to element ("default", "none", a
    // colour), each shared: the element's constants, or one the tree that made it keeps.
    static const String* DefaultText();
    static const String* EmptyText();

    int FFillColor = 0, FStrokeColor = 0;
    const String* FFillColorValue = DefaultText();
    const String* FStrokeColorValue = DefaultText();
    TRurGraphicsSVGElement* FParent = nullptr;
    float FStrokeWidth = 1;
    const String* FStrokeWidthValue = DefaultText();
    const String* FFillRuleValue = DefaultText();
    const String* FOpacityValue = DefaultText();
    float FOpacity = 1;
    String FID, FClassRefID;
    TRurGraphicsSVGElement* FClassRef = nullptr;
    const String* FURLRefID = EmptyText();
    TRurGraphicsSVGElement* FPatternRef = nullptr;
    const String* FClipPathRefID = EmptyText();
    TRurGraphicsSVGElement* FClipPathRef = nullptr;
    const String* FDisplayValue = EmptyText();
    std::unique_ptr<TExtras> FExtras;
};
