#pragma once
// An SVG document loaded through the framework's XML document into the engine's element tree:
// the top-level elements, the definitions and style rules, the references between them resolved,
// and the view box. Portable: colour names and pictures are read through the functions the owner
// hands in, so the tree needs no drawing library.
#include <deque>
#include <functional>
#include <vector>
#include <memory>
#include <unordered_set>

#include "Streams.h"
#include "XMLDoc.h"
#include "RurGraphicsSVGEngine_Element.h"

// Reads a colour text ("red", "#F00") to 0x00BBGGRR; may raise EConvertError for a bad text.
using TRurGraphicsSVGColorReader = int (*)(const String& AText);
// Decodes a picture's bytes; null when they are no picture it can read.
using TRurGraphicsSVGImageDecoder = std::unique_ptr<TObject> (*)(const TBytes& AData);

struct TRurGraphicsSVGReaders {
    // Colour names; unknown names read as black.
    TRurGraphicsSVGColorReader Named = nullptr;
    // "#" colours, the text with its "#".
    TRurGraphicsSVGColorReader HTML = nullptr;
    // Pictures of image elements; without one, image elements have no picture.
    TRurGraphicsSVGImageDecoder Image = nullptr;
};

// The view rectangle before anything set it: each edge at the far side of the float range.
constexpr TRectF SVGUnsetRect{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

class TRurGraphicsSVGTree {
public:
    explicit TRurGraphicsSVGTree(const TRurGraphicsSVGReaders& AReaders);
    TRurGraphicsSVGTree(const TRurGraphicsSVGTree&) = delete;
    TRurGraphicsSVGTree& operator=(const TRurGraphicsSVGTree&) = delete;

    // Drops the document and every element; the view rectangle becomes unset.
    void Clear();
    // Replaces the document. Malformed XML raises EXMLParseError (what was read before stays
    // cleared); a root other than "svg" loads nothing. Bytes are UTF-8 text whatever encoding the
    // document declares (other tools write code pages there that their ASCII text does not need);
    // a byte-order mark still wins.
    void LoadFromText(const String& AText);
    void LoadFromBytes(const TBytes& AData);
    // The loaded document written from its XML tree; nothing when none is loaded.
    void SaveToStream(TStream& AStream) const;

    int ElementCount() const { return FElementList.Count(); }
    bool HasElements() const { return ElementCount() > 0; }
    const TRurGraphicsSVGElementList& Elements() const { return FElementList; }
    const TRurGraphicsSVGElementList& Defs() const { return FDefsList; }
    TRectF ViewRect() const { return FViewRect; }
    void SetViewRect(TRectF AValue) { FViewRect = AValue; }

private:
    void Load(const std::function<void(TXMLDocument&)>& ALoad);
    void ReadViewBox(const TXMLNode& ARoot);
    void ParseChildNodes(TRurGraphicsSVGElementList& AList, const TXMLNode& ANode, TRurGraphicsSVGElement* AParent,
                         bool ABounds);
    TRurGraphicsSVGElement& NewElement(TRurGraphicsSVGElementType AType, TRurGraphicsSVGElement* AParent);
    void ParseElement(TRurGraphicsSVGElement& AElement, const TXMLNode& ANode, bool ABounds);
    // A text of declarations in either form (UTF-8 as the document holds it).
    template <class C>
    void ParseDeclarations(TRurGraphicsSVGElement& AElement, std::basic_string_view<C> AText);
    // The declarations of the style attribute and of the attributes themselves, in that order.
    void ParseAttributeDeclarations(TRurGraphicsSVGElement& AElement, const std::vector<TXMLAttributeText>& AAttributes);
    void ApplyDeclaration(TRurGraphicsSVGElement& AElement, TRurGraphicsSVGDeclarationKind AKind, const String& AValue);
    void ApplyReferenceOrStop(TRurGraphicsSVGElement& AElement, TRurGraphicsSVGDeclarationKind AKind,
                              const String& AValue);
    void ParseStyle(const TXMLNode& ANode);
    void ParseImage(TRurGraphicsSVGElement& AElement, const String& AHRef);
    // The colour of a value, SVGNoColor when it cannot be read; ReadColor makes the text "none" then.
    int ReadColorValue(const String& AValue) const;
    int ReadColor(const String& AValue, String& AText) const;
    // The texts elements share, each kept once while the elements are.
    const String* SharedText(const String& AText);
    TRurGraphicsMatrix BoundsMatrix(const TRurGraphicsSVGElement& AElement, bool AOwnTransform);
    void ExtendBounds(const TRurGraphicsSVGElement& AElement, TRectF ARect, bool AOwnTransform);
    void ExtendBounds(const TRurGraphicsSVGElement& AElement, const TRurGraphicsPath& APath, bool AOwnTransform);
    struct TReferenceIndex;
    void ResolveClasses(const TRurGraphicsSVGElementClassList& AList, const TReferenceIndex& AIndex);
    void ApplyClassRule(TRurGraphicsSVGElement& AElement, const TRurGraphicsSVGElement& ARule,
                        const TReferenceIndex& AIndex);
    // Fill paint servers and the elements' own clip paths, through the whole subtree.
    void ResolveReferences(const TRurGraphicsSVGElementList& AList, const TReferenceIndex& AIndex);
    void ResolveHRefs(const TReferenceIndex& AIndex);

    TRurGraphicsSVGReaders FReaders;
    std::unique_ptr<TXMLDocument> FXML;
    TRurGraphicsSVGElementClassList FElementClassList;
    TRurGraphicsSVGElementClassList FElementPatternList;
    TRurGraphicsSVGElementClassList FElementClipPathList;
    // Declared before the elements, so that they go after them.
    std::unordered_set<String> FTexts;
    // The elements, in blocks the tree owns; the lists only point at them.
    std::vector<std::unique_ptr<TRurGraphicsSVGElement[]>> FElementBlocks;
    std::size_t FUsedInLastBlock = 0;
    TRurGraphicsSVGElementList FElementList{false};
    TRurGraphicsSVGElementList FDefsList{false};
    TRectF FViewRect = SVGUnsetRect;
    TRectF FBounds = SVGUnsetRect;
    // The enclosing matrix of the children of FEnclosingParent, kept for their siblings.
    bool FEnclosingValid = false;
    const TRurGraphicsSVGElement* FEnclosingParent = nullptr;
    TRurGraphicsMatrix FEnclosing;
    // Room for the attributes of the elements being read, one list for each level of nesting (a
    // deque: a deeper level added leaves the lists of the levels above in place).
    std::deque<std::vector<TXMLAttributeText>> FAttributeLists;
    std::size_t FAttributeDepth = 0;
};

// The transforms of the enclosing groups and text elements, innermost first, up to the first
// parent of another kind; identity when there are none.
TRurGraphicsMatrix SVGEnclosingMatrix(const TRurGraphicsSVGElement& AElement);
bool IsSVGRectSet(TRectF ARect);
