/*
 * Creates an element's lists, combined path and extras only when first needed, and answers reads
 * of absent extras from one shared set of defaults.
 */
#include "RurGraphicsSVGEngine_Element.h"

TRurGraphicsSVGElementList& TRurGraphicsSVGElement::Elements()
{
    // The tree that made the element owns its children.
    if (!FElements)
        FElements = std::make_unique<TRurGraphicsSVGElementList>(false);
    return *FElements;
}

TRurGraphicsSVGElementPathList& TRurGraphicsSVGElement::Paths()
{
    if (!FPaths)
        FPaths = std::make_unique<TRurGraphicsSVGElementPathList>();
    return *FPaths;
}

TRurGraphicsPath* TRurGraphicsSVGElement::ActivePath() const
{
    return FPaths && FPaths->Count() > 0 ? FPaths->Last() : nullptr;
}

const TRurGraphicsPath& TRurGraphicsSVGElement::CombinedPath()
{
    // Paths added after the first call do not get in by themselves, so the list should be complete
    // by then.
    if (!FCombinedPath) {
        FCombinedPath = std::make_unique<TRurGraphicsPath>();
        if (FPaths)
            for (const TRurGraphicsPath* path : *FPaths)
                FCombinedPath->AddPath(*path);
    }
    return *FCombinedPath;
}

const TRurGraphicsSVGElement::TExtras& TRurGraphicsSVGElement::Extras() const
{
    // A reference taken from here keeps showing the defaults even after WritableExtras gives the
    // element its own.
    static const TExtras none;
    return FExtras ? *FExtras : none;
}

TRurGraphicsSVGElement::TExtras& TRurGraphicsSVGElement::WritableExtras()
{
    if (!FExtras)
        FExtras = std::make_unique<TExtras>();
    return *FExtras;
}

bool TRurGraphicsSVGElement::IsColorValue(const String& AValue)
{
    // The match is exact, so an empty text or "None" counts as a colour.
    return AValue != u"none" && AValue != u"transparent" && AValue != u"default";
}

const String* TRurGraphicsSVGElement::DefaultText()
{
    static const String text = u"default";
    return &text;
}

const String* TRurGraphicsSVGElement::EmptyText()
{
    static const String text;
    return &text;
}
