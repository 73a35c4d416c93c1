/*
 * Turns an SVG document into a tree of elements ready for drawing, with every reference the
 * drawing needs set as a pointer. Loading has two stages: a recursive walk of the XML makes
 * elements, reads their geometry and declarations and grows the document's bounds; then an index
 * by name links classes, paint servers, clip paths and hrefs. Linking waits for the end of the
 * walk because a reference may name a definition that stands further on. Elements live in blocks
 * that the tree keeps until it is cleared, so the lists hold plain pointers into them. The view
 * rectangle comes last, from the root's own attributes or else from the gathered bounds.
 */
#include "RurGraphicsSVGEngine_Tree.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "RurUtils.h"

namespace {

// Null gives false, so an element at the top level can pass its parent without a test.
bool IsGradientOrPattern(const TRurGraphicsSVGElement* AElement)
{
    return AElement &&
           (AElement->Type() == etLinearGradient || AElement->Type() == etRadialGradient || AElement->Type() == etPattern);
}

// Besides containers, these are the parents whose matrices SVGEnclosingMatrix goes through.
bool IsTextLike(TRurGraphicsSVGElementType AType)
{
    return AType == etText || AType == etTextSpan || AType == etTextSpanChild || AType == etTextPath;
}

// The two overloads let ParseDeclarations serve both UTF-16 style sheets and UTF-8 attributes with
// one body.
String Utf16(std::u16string_view AText)
{
    return String(AText);
}

String Utf16(std::string_view AText)
{
    // Attribute values are nearly always ASCII: each byte is then its character.
    if (std::all_of(AText.begin(), AText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return String(AText.begin(), AText.end());
    return FromUtf8(std::string(AText));
}

// Trim's result without its copies where there is nothing to trim.
String Trimmed(String AText)
{
    // Control characters count as blank along with the space. The test for empty comes first
    // because front and back need a character.
    return !AText.empty() && (AText.front() <= u' ' || AText.back() <= u' ') ? Trim(AText) : AText;
}

// An element's attributes as the document holds them: only the values read are converted.
class TAttributes {
public:
    // AItems is room the caller keeps for an element's attributes.
    TAttributes(const TXMLNode& ANode, std::vector<TXMLAttributeText>& AItems) : FItems(AItems)
    {
        ANode.AttributeTexts(FItems);
    }
    const std::vector<TXMLAttributeText>& Items() const { return FItems; }
    // The pointer leads into the list, so it holds only until the list is filled again. If a name
    // occurs twice, the first one is found.
    const std::string_view* Find(std::string_view AName) const
    {
        for (const TXMLAttributeText& item : FItems)
            if (item.Name == AName)
                return &item.Value;
        return nullptr;
    }
    bool Has(std::string_view AName) const { return Find(AName) != nullptr; }
    // 0 when absent or unreadable.
    float Length(std::string_view AName) const
    {
        const std::string_view* value = Find(AName);
        return value ? ParseLength(*value) : 0;
    }
    // An absent attribute gives the empty matrix: no transform.
    TRurGraphicsMatrix Transform(std::string_view AName) const
    {
        const std::string_view* value = Find(AName);
        return value ? ParseTransform(*value) : TRurGraphicsMatrix();
    }
    // The value as the document holds it; empty when absent.
    std::string_view View(std::string_view AName) const
    {
        const std::string_view* value = Find(AName);
        return value ? *value : std::string_view();
    }
    String Text(std::string_view AName) const
    {
        const std::string_view* value = Find(AName);
        return value ? Utf16(*value) : String();
    }

private:
    // Borrowed from the caller and used again for the next element at the same depth, so neither
    // the list nor a pointer into it may be kept past the element being read.
    std::vector<TXMLAttributeText>& FItems;
};

// Bounds start from SVGUnsetRect, which goes through min and max like any rectangle. Its sides
// must therefore give way to real coordinates.
TRectF Union(TRectF a, TRectF b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// The point counts as a rectangle without size: {0, 0, 10, 10} with the point (12, 5) becomes {0,
// 0, 12, 10}.
TRectF Union(TRectF a, TPointF p)
{
    return Union(a, TRectF{p.X, p.Y, p.X, p.Y});
}

// The words of a text between blanks and line breaks.
std::vector<String> Words(const String& AText)
{
    std::vector<String> words;
    std::size_t start = 0;
    while ((start = AText.find_first_not_of(u" \t\r\n", start)) != String::npos) {
        // For the last word this gives npos: substr then takes all that is left, and the next
        // search starts at npos, finds nothing and ends the loop.
        const std::size_t end = AText.find_first_of(u" \t\r\n", start);
        words.push_back(AText.substr(start, end - start));
        start = end;
    }
    return words;
}

// A rect's corner radii: one given alone serves both, and neither passes half the side it rounds.
void CornerRadii(float& ARx, float& ARy, bool AHasRx, bool AHasRy, float AWidth, float AHeight)
{
    // Copied before the limits below, so each radius is limited by its own side. A rect of 20 by 8
    // with only rx 6 gets ry 6, then keeps rx 6 (at most 10) and has ry cut to 4.
    if (AHasRx && !AHasRy)
        ARy = ARx;
    else if (AHasRy && !AHasRx)
        ARx = ARy;
    // The inner max matters for a negative width or height: std::clamp needs an upper limit that
    // is not below the lower one.
    ARx = std::clamp(ARx, 0.0f, std::max(AWidth / 2, 0.0f));
    ARy = std::clamp(ARy, 0.0f, std::max(AHeight / 2, 0.0f));
}

// A clip path or other referenced definition is represented by its last child. Null means it has
// none, and callers then leave their links as they were.
TRurGraphicsSVGElement* LastChild(TRurGraphicsSVGElement& AElement)
{
    return AElement.HasElements() && AElement.Elements().Count() > 0 ? AElement.Elements().Last() : nullptr;
}

} // namespace

// The definitions and paint servers by the names references use, built once the document is read:
// the first definition giving each class, fill url and clip-path reference, every definition of
// each id in document order, and the last pattern and clip path (with a shape) of each id.
struct TRurGraphicsSVGTree::TReferenceIndex {
    // Must be built after the whole document is read, as it is not updated later. In the first
    // three maps try_emplace keeps the earliest position of a key. Definitions without a class,
    // url or clip path go in under the empty key, so callers must test for an empty name before
    // looking it up.
    explicit TReferenceIndex(const TRurGraphicsSVGTree& ATree)
    {
        std::size_t position = 0;
        for (TRurGraphicsSVGElement* q : ATree.FDefsList) {
            FirstClass.try_emplace(q->FClassRefID, position);
            FirstURL.try_emplace(*q->FURLRefID, position);
            FirstClipPath.try_emplace(*q->FClipPathRefID, position);
            DefsByID[q->FID].push_back(q);
            ++position;
        }
        // Plain assignment, unlike try_emplace above: a later element with the same id replaces
        // the earlier one.
        for (TRurGraphicsSVGElement* pattern : ATree.FElementPatternList)
            PatternByID[pattern->FID] = pattern;
        // A clip path without children is left out, so it does not displace an earlier one of the
        // same id that has a shape.
        for (TRurGraphicsSVGElement* clip : ATree.FElementClipPathList)
            if (TRurGraphicsSVGElement* shape = LastChild(*clip))
                ClipShapeByID[clip->FID] = shape;
    }
    // Absent is npos, which is greater than any real position. ResolveClasses relies on this when
    // it takes the smaller of two positions.
    static std::size_t Position(const std::unordered_map<String, std::size_t>& AMap, const String& AKey)
    {
        const auto found = AMap.find(AKey);
        return found == AMap.end() ? String::npos : found->second;
    }
    // An absent key gives a value-initialised T, which is null for the pointer maps.
    template <class T>
    static T Lookup(const std::unordered_map<String, T>& AMap, const String& AKey)
    {
        const auto found = AMap.find(AKey);
        return found == AMap.end() ? T() : found->second;
    }

    // Positions in FDefsList rather than pointers, so that ResolveClasses can tell which of two
    // matches stands earlier.
    std::unordered_map<String, std::size_t> FirstClass, FirstURL, FirstClipPath;
    std::unordered_map<String, std::vector<TRurGraphicsSVGElement*>> DefsByID;
    std::unordered_map<String, TRurGraphicsSVGElement*> PatternByID, ClipShapeByID;
};

// Points are multiplied from the left, so the nearest parent's matrix applies first and the
// outermost last. With a parent that moves by (10, 0) inside one that scales by 2, x = 1 becomes
// 11 and then 22. The walk stops at the first ancestor that is neither a container nor text, such
// as a clip path.
TRurGraphicsMatrix SVGEnclosingMatrix(const TRurGraphicsSVGElement& AElement)
{
    TRurGraphicsMatrix matrix = TRurGraphicsMatrix::Identity();
    for (const TRurGraphicsSVGElement* parent = AElement.Parent();
         parent && (parent->Type() == etContainer || IsTextLike(parent->Type()));
         parent = parent->Parent())
        if (parent->HasMatrix())
            matrix = matrix * parent->Matrix();
    return matrix;
}

// One side left at its unset value is enough for false. A view box with an unreadable number thus
// counts as not given at all.
bool IsSVGRectSet(TRectF ARect)
{
    return ARect.Left != SVGUnsetRect.Left && ARect.Top != SVGUnsetRect.Top && ARect.Right != SVGUnsetRect.Right &&
           ARect.Bottom != SVGUnsetRect.Bottom;
}

// A reader may be left empty: each one is tested before it is called.
TRurGraphicsSVGTree::TRurGraphicsSVGTree(const TRurGraphicsSVGReaders& AReaders) : FReaders(AReaders) {}

// The lists are emptied before the blocks that own their elements are freed.
void TRurGraphicsSVGTree::Clear()
{
    FElementClassList.Clear();
    FElementPatternList.Clear();
    FElementClipPathList.Clear();
    FElementList.Clear();
    FDefsList.Clear();
    FElementBlocks.clear();
    FUsedInLastBlock = 0;
    FTexts.clear(); // after the elements that point at them
    FXML.reset();
    FViewRect = SVGUnsetRect;
    FBounds = SVGUnsetRect;
    // Without this the next document could reuse a stale matrix, because a new parent may get the
    // address of an old one.
    FEnclosingValid = false;
    // These hold views of attribute text belonging to the document released above.
    FAttributeLists.clear();
    FAttributeDepth = 0;
}

void TRurGraphicsSVGTree::LoadFromText(const String& AText)
{
    Load([&](TXMLDocument& xml) { xml.LoadFromXML(AText); });
}

void TRurGraphicsSVGTree::LoadFromBytes(const TBytes& AData)
{
    Load([&](TXMLDocument& xml) { xml.LoadFromUtf8(AData); });
}

// Writes the XML document that was loaded, not the elements made from it. Without an active
// document nothing is written.
void TRurGraphicsSVGTree::SaveToStream(TStream& AStream) const
{
    if (FXML && FXML->Active())
        FXML->SaveToStream(AStream);
}

// ALoad only fills the XML document; everything after it is common to text and bytes. The old
// content is cleared first, so if ALoad throws, the exception passes on and the tree has no
// elements.
void TRurGraphicsSVGTree::Load(const std::function<void(TXMLDocument&)>& ALoad)
{
    Clear();
    FXML = std::make_unique<TXMLDocument>();
    ALoad(*FXML);
    // Without an svg root the tree stays empty and its view rectangle stays unset.
    const TXMLNode root = FXML->DocumentElement();
    if (!root || root.NodeName() != u"svg")
        return;
    ReadViewBox(root);
    // ReadViewBox writes into FViewRect. Its result is set aside here and chosen or dropped once
    // the bounds are known.
    const TRectF viewBox = FViewRect;
    FViewRect = SVGUnsetRect;
    // The root gets no element of its own: its children have a null parent, which is where the
    // walks up the tree end.
    ParseChildNodes(FElementList, root, nullptr, true);

    const TReferenceIndex index(*this);
    // The order counts. Patterns and clip paths come first because ApplyClassRule copies the class
    // link of a definition's last child, which may be set here. ResolveReferences comes after the
    // classes because it fills in a clip path only where a rule has not set one.
    ResolveClasses(FElementPatternList, index);
    ResolveClasses(FElementClipPathList, index);
    ResolveClasses(FElementClassList, index);
    ResolveReferences(FElementList, index);
    ResolveHRefs(index);

    // The root's own box wins, then the bounds of the shapes. With neither, the rectangle is
    // empty, and SVGDocumentMatrix then reports nothing to draw.
    if (IsSVGRectSet(viewBox))
        FViewRect = viewBox;
    else if (IsSVGRectSet(FBounds))
        FViewRect = FBounds;
    else
        FViewRect = TRectF();
}

// Sides that cannot be read stay unset, which makes Load fall back to the bounds. Width and height
// are used only when the view box does not have exactly four words, not when one of the four is
// unreadable.
void TRurGraphicsSVGTree::ReadViewBox(const TXMLNode& ARoot)
{
    const std::vector<String> items = Words(ARoot.GetAttribute(u"viewBox"));
    if (items.size() == 4) {
        float minX = 0, minY = 0, width = 0, height = 0;
        const bool hasMinX = TryParseNumber(items[0], minX), hasMinY = TryParseNumber(items[1], minY);
        if (hasMinX)
            FViewRect.Left = minX;
        if (hasMinY)
            FViewRect.Top = minY;
        // The third and fourth numbers are sizes, so they need the matching minimum: "10 20 100
        // 50" gives {10, 20, 110, 70}.
        if (hasMinX && TryParseNumber(items[2], width))
            FViewRect.Right = minX + width;
        if (hasMinY && TryParseNumber(items[3], height))
            FViewRect.Bottom = minY + height;
    } else if (ARoot.HasAttribute(u"width") && ARoot.HasAttribute(u"height")) {
        FViewRect = {0, 0, ParseLength(ARoot.GetAttribute(u"width")), ParseLength(ARoot.GetAttribute(u"height"))};
    }
}

// ABounds lets the shapes read here grow FBounds. It is false for the direct children of defs,
// clip paths, gradients and patterns, which are not drawn where they stand.
void TRurGraphicsSVGTree::ParseChildNodes(TRurGraphicsSVGElementList& AList, const TXMLNode& ANode,
                                          TRurGraphicsSVGElement* AParent, bool ABounds)
{
    for (TXMLNode node = ANode.FirstChild(); node; node = node.NextSibling()) {
        const TRurGraphicsSVGElementType type = SVGElementTypeOf(node.NodeNameText());
        // Unknown nodes are dropped with all their content. Blank text between elements is dropped
        // too, or each line break between spans would become a piece of text.
        if (type == etUnknown || (type == etTextSpanChild && Trim(node.NodeValue()).empty()))
            continue;
        switch (type) {
        case etSwitch:
        case etUse:
            // Their content is never drawn.
            break;
        // All defs share one list, wherever they stand, and their children get no parent. A
        // container around the defs therefore does not pass its matrix on to them.
        case etDefs:
            ParseChildNodes(FDefsList, node, nullptr, false);
            break;
        case etStyle:
            ParseStyle(node);
            break;
        default: {
            TRurGraphicsSVGElement& added = NewElement(type, AParent);
            AList.Add(&added);
            ParseElement(added, node, ABounds);
        }
        }
    }
}

// Reads an element in a fixed order: matrix, geometry, declarations, then content. ParseChildNodes
// and this method call each other, so the recursion is as deep as the document's nesting.
void TRurGraphicsSVGTree::ParseElement(TRurGraphicsSVGElement& AElement, const TXMLNode& ANode, bool ABounds)
{
    // One list of attributes for each level of nesting, kept from element to element.
    if (FAttributeDepth == FAttributeLists.size())
        FAttributeLists.emplace_back();
    // Holds the tree's own counter by reference and lowers it when the element is left, by an
    // exception too. Otherwise the elements that follow would use the list of a wrong level. A
    // child of the root uses list 0, its own children list 1.
    struct TLevel {
        std::size_t& Depth;
        ~TLevel() { --Depth; }
    } level{++FAttributeDepth};
    const TAttributes a(ANode, FAttributeLists[level.Depth - 1]);
    // Read before any content, since the bounds of the children are computed through this matrix.
    AElement.FMatrix = a.Transform("transform");
    if (a.Has("gradientTransform"))
        AElement.WritableExtras().GradientMatrix = a.Transform("gradientTransform");
    const TRurGraphicsSVGElementType type = AElement.FType;
    if (type == etCircle || type == etEllipse) {
        // For these types the position is the centre, and a circle's single radius fills both
        // fields.
        AElement.FXV = a.Length("cx");
        AElement.FYV = a.Length("cy");
        AElement.FRx = a.Length(type == etCircle ? "r" : "rx");
        AElement.FRy = a.Length(type == etCircle ? "r" : "ry");
    } else if (type == etLine || type == etLinearGradient) {
        // Here width and height hold the end point, not a size, so code that reads them must look
        // at the type first.
        AElement.FXV = a.Length("x1");
        AElement.FYV = a.Length("y1");
        AElement.FWidth = a.Length("x2");
        AElement.FHeight = a.Length("y2");
    } else if (type == etRadialGradient) {
        auto& extras = AElement.WritableExtras();
        // Length gives 0 for an absent attribute; the flags keep a missing centre apart from one
        // set to 0.
        extras.HasCX = a.Has("cx");
        extras.HasCY = a.Has("cy");
        extras.CX = a.Length("cx");
        extras.CY = a.Length("cy");
    } else {
        AElement.FXV = a.Length("x");
        AElement.FYV = a.Length("y");
        AElement.FWidth = a.Length("width");
        AElement.FHeight = a.Length("height");
        AElement.FRx = a.Length("rx");
        AElement.FRy = a.Length("ry");
        if (type == etRect)
            CornerRadii(AElement.FRx, AElement.FRy, a.Has("rx"), a.Has("ry"), AElement.FWidth, AElement.FHeight);
    }

    // Must stay ahead of the content below. The Class case recognises an element it has already
    // listed by its being last in the class list, and a child's class would come in between.
    ParseAttributeDeclarations(AElement, a.Items());

    const float x = AElement.FXV, y = AElement.FYV, w = AElement.FWidth, h = AElement.FHeight;
    switch (AElement.FType) {
    case etContainer:
        ParseChildNodes(AElement.Elements(), ANode, &AElement, true);
        break;
    case etClipPath:
        // Listed here as well as in its parent's list, so that TReferenceIndex finds clip paths at
        // any depth.
        FElementClipPathList.Add(&AElement);
        ParseChildNodes(AElement.Elements(), ANode, &AElement, false);
        break;
    case etLinearGradient:
    case etRadialGradient:
    case etPattern:
        // Gradients and patterns share this list, and so share one set of ids when a fill or href
        // is looked up.
        FElementPatternList.Add(&AElement);
        ParseChildNodes(AElement.Elements(), ANode, &AElement, false);
        break;
    case etRect:
        if (ABounds)
            ExtendBounds(AElement, {x, y, x + w, y + h}, false);
        break;
    case etImage:
        if (ABounds)
            ExtendBounds(AElement, {x, y, x + w, y + h}, false);
        ParseImage(AElement, a.Text("xlink:href"));
        break;
    case etLine:
        // The end may lie before the start: a line from (10, 5) to (2, 8) covers {2, 5, 10, 8}.
        if (ABounds)
            ExtendBounds(AElement, {std::min(x, w), std::min(y, h), std::max(x, w), std::max(y, h)}, false);
        break;
    case etCircle:
    case etEllipse:
        if (ABounds)
            ExtendBounds(AElement, {x - AElement.FRx, y - AElement.FRy, x + AElement.FRx, y + AElement.FRy}, false);
        break;
    case etPolyline:
    case etPolygon:
        // Null means the points gave no path, and the element then stays without one. Release
        // hands the path over to the element's list.
        if (auto path = ParsePoints(a.View("points"), AElement.FType == etPolygon)) {
            AElement.Paths().Add(path.release());
            if (ABounds) {
                const TRurGraphicsSVGElement* parent = AElement.FParent;
                ExtendBounds(AElement, *AElement.ActivePath(), !parent || !parent->HasMatrix());
            }
        }
        break;
    case etPath: {
        // One data attribute may give several paths, and each of them grows the bounds.
        ParseDocumentPathData(a.View("d"), AElement.Paths());
        if (ABounds)
            for (const TRurGraphicsPath* path : AElement.Paths())
                ExtendBounds(AElement, *path, true);
        break;
    }
    case etText:
    case etTextSpan:
    case etTextPath: {
        const TXMLNodeList children = ANode.ChildNodes();
        // Plain text such as "Hello" is kept on the text element itself. With anything else
        // inside, such as a span in the middle, each piece becomes a child in document order, the
        // loose text included.
        if (AElement.FType == etText && children.Count() == 1 && children[0].NodeType() == ntText)
            AElement.WritableExtras().Text = children[0].NodeValue();
        else
            ParseChildNodes(AElement.Elements(), ANode, &AElement, true);
        break;
    }
    case etTextSpanChild:
        AElement.WritableExtras().Text = ANode.NodeValue();
        break;
    default:
        break;
    }
}

// The reference stays good until Clear: when the list of blocks grows, only the pointers to them
// move, not the elements. The 65th element opens a second block.
TRurGraphicsSVGElement& TRurGraphicsSVGTree::NewElement(TRurGraphicsSVGElementType AType, TRurGraphicsSVGElement* AParent)
{
    // A document has tens of thousands of elements: one allocation each would cost more than
    // reading them.
    constexpr std::size_t BlockSize = 64;
    if (FElementBlocks.empty() || FUsedInLastBlock == BlockSize) {
        // Each element is made by its own constructor alone (the memory is not zeroed first: every
        // member has its initial value written there).
        FElementBlocks.push_back(std::make_unique_for_overwrite<TRurGraphicsSVGElement[]>(BlockSize));
        FUsedInLastBlock = 0;
    }
    TRurGraphicsSVGElement& element = FElementBlocks.back()[FUsedInLastBlock++];
    element.FType = AType;
    element.FParent = AParent;
    return element;
}

void TRurGraphicsSVGTree::ParseImage(TRurGraphicsSVGElement& AElement, const String& AHRef)
{
    // Only pictures carried in the document itself: a reference to a file or an address is never
    // followed, so a picture cannot make the engine read anything outside the document.
    const String& href = AHRef;
    // Without an image reader there is no use in decoding, so the element simply has no picture.
    if (!FReaders.Image || !href.starts_with(u"data:"))
        return;
    const String data = href.substr(5);
    // For "data:image/png;base64,AAAA" the semicolon is at 9 in the shortened text, and the
    // content starts 8 characters on, at 17. The type before the semicolon is not used: the reader
    // gets only the bytes.
    const std::size_t semicolon = data.find(u';');
    if (semicolon == String::npos || data.compare(semicolon, 8, u";base64,") != 0)
        return;
    TBytes bytes;
    try {
        bytes = TRurUtils::Decode64ToBytes(data.substr(semicolon + 8), false);
    } catch (const Exception&) {
        // Content that does not decode leaves the element without a picture, and the load goes on.
        return;
    }
    AElement.FBitmap = FReaders.Image(bytes);
}

// Each rule becomes an element in FDefsList, among the defs, so its place there counts when
// ResolveClasses looks for the first match.
void TRurGraphicsSVGTree::ParseStyle(const TXMLNode& ANode)
{
    for (const TRurGraphicsSVGStyleRule& rule : ParseStyleRules(ANode.Text())) {
        TRurGraphicsSVGElement& element = NewElement(etStyle, nullptr);
        // The field that holds an element's class also holds a rule's class name; the index
        // matches the two directly.
        element.FClassRefID = rule.ClassName;
        ParseDeclarations(element, std::u16string_view(rule.Declarations));
        FDefsList.Add(&element);
    }
}

// Returns the colour and also corrects the stored text, so that the two agree when the colour
// cannot be read.
int TRurGraphicsSVGTree::ReadColor(const String& AValue, String& AText) const
{
    const int color = ReadColorValue(AValue);
    // A colour that cannot be read paints nothing rather than ending the load.
    if (color == SVGNoColor)
        AText = u"none";
    return color;
}

// Equal values share one stored string, so an element needs only a pointer. The pointer holds
// until Clear empties the set; it must not be kept beyond that.
const String* TRurGraphicsSVGTree::SharedText(const String& AText)
{
    return &*FTexts.insert(AText).first;
}

int TRurGraphicsSVGTree::ReadColorValue(const String& AValue) const
{
    int color = SVGNoColor;
    if (AValue.starts_with(u"#")) {
        try {
            // A value the reader rejects with EConvertError becomes no colour. Other exceptions
            // pass through and end the load.
            color = FReaders.HTML ? FReaders.HTML(AValue) : SVGNoColor;
        } catch (const EConvertError&) {
            color = SVGNoColor;
        }
    } else if (AValue.starts_with(u"rgb")) {
        int alpha = 0;
        color = ParseRGBColor(AValue, alpha);
        // A fully transparent colour counts as none. Any other alpha is not passed on: only the
        // colour is returned.
        if (alpha == 0)
            color = SVGNoColor;
    } else {
        color = FReaders.Named ? FReaders.Named(AValue) : 0;
    }
    return color;
}

// Applies the declarations in the order of the text, so a later one for the same property replaces
// an earlier one in the fields that are simply assigned.
template <class C>
void TRurGraphicsSVGTree::ParseDeclarations(TRurGraphicsSVGElement& AElement, std::basic_string_view<C> AText)
{
    // SplitDeclarations's pairs without their copies; a name the tree does not read applies nothing.
    ForEachSVGDeclaration(AText, [&](std::basic_string_view<C> AName, std::basic_string_view<C> AValue) {
        const TRurGraphicsSVGDeclarationKind kind = SVGDeclarationKindOf(AName);
        if (kind != TRurGraphicsSVGDeclarationKind::None)
            ApplyDeclaration(AElement, kind, Utf16(AValue));
    });
}

void TRurGraphicsSVGTree::ParseAttributeDeclarations(TRurGraphicsSVGElement& AElement,
                                                     const std::vector<TXMLAttributeText>& AAttributes)
{
    // The style's declarations, then every attribute (the style too) as one: presentation
    // attributes win. Read as the document holds them; only the values applied are converted.
    for (const TXMLAttributeText& item : AAttributes)
        if (item.Name == "style") {
            ParseDeclarations(AElement, item.Value);
            // Only the first style attribute is read in this pass.
            break;
        }
    // Kept outside the loop so that its memory serves all the attributes that need joining.
    std::string joined;
    for (const TXMLAttributeText& item : AAttributes) {
        // A value that is not plain goes through the declaration splitter again, so a single
        // attribute can apply more than one declaration.
        if (!IsPlainSVGAttribute(item.Name, item.Value)) {
            // Its part "name:value" of SVGDeclarationText's joined text, in UTF-8.
            joined.assign(item.Name).append(":").append(item.Value);
            ParseDeclarations(AElement, std::string_view(joined));
            continue;
        }
        const TRurGraphicsSVGDeclarationKind kind = SVGDeclarationKindOf(item.Name);
        if (kind != TRurGraphicsSVGDeclarationKind::None)
            ApplyDeclaration(AElement, kind, Trimmed(Utf16(item.Value)));
    }
}

// Numeric cases store the text first and parse it second, because the Has... methods are asked of
// the element and not of the value. Kinds not handled here go on to ApplyReferenceOrStop.
void TRurGraphicsSVGTree::ApplyDeclaration(TRurGraphicsSVGElement& AElement, TRurGraphicsSVGDeclarationKind AKind,
                                           const String& AValue)
{
    using K = TRurGraphicsSVGDeclarationKind;
    TRurGraphicsSVGElement& e = AElement;
    const String& value = AValue;
    switch (AKind) {
    case K::Display:
        // Put in lower case so that later comparisons need not mind the case used in the document.
        e.FDisplayValue = SharedText(LowerCase(value));
        break;
    case K::Fill:
    case K::Stroke: {
        const bool fill = AKind == K::Fill;
        // References to the element's own fields, so that one body serves both fill and stroke.
        const String*& text = fill ? e.FFillColorValue : e.FStrokeColorValue;
        int& color = fill ? e.FFillColor : e.FStrokeColor;
        text = SharedText(value);
        // Three outcomes: a value that is no colour keeps its text but has no colour; a colour is
        // read, and its text becomes "none" if that fails; a url leaves the colour field as it was
        // and, for a fill, records the id for ResolveReferences.
        if (!TRurGraphicsSVGElement::IsColorValue(value)) {
            color = SVGNoColor;
        } else if (!value.starts_with(u"url(")) {
            // A colour that cannot be read paints nothing rather than ending the load.
            color = ReadColorValue(value);
            if (color == SVGNoColor)
                text = SharedText(u"none");
        } else if (fill) {
            e.FURLRefID = SharedText(ParseURLId(value)); // a stroke's paint server never becomes the fill
        }
        break;
    }
    case K::FillRule:
        e.FFillRuleValue = SharedText(value);
        break;
    case K::StrokeWidth:
        e.FStrokeWidthValue = SharedText(value);
        if (e.HasStrokeWidth())
            TryParseLength(value, e.FStrokeWidth);
        break;
    case K::FontFamily: {
        bool bold = false, italic = false;
        auto& extras = e.WritableExtras();
        extras.FontFamily = ParseFontFamily(value, bold, italic);
        // Bold or italic found in the family name counts only while no style is set, so a
        // font-style read earlier is kept.
        if (extras.FontStyle.Empty()) {
            if (bold)
                extras.FontStyle.Include(sfBold);
            if (italic)
                extras.FontStyle.Include(sfItalic);
        }
        break;
    }
    case K::FontStyle:
        if (value == u"italic" && e.FontStyle().Empty())
            e.WritableExtras().FontStyle.Include(sfItalic);
        break;
    case K::FontSize:
        e.WritableExtras().FontSizeValue = value;
        if (e.HasFontSize())
            e.WritableExtras().FontSize = ParseLength(value);
        break;
    case K::PreserveAspectRatio:
        e.WritableExtras().PreserveAspectRatioValue = value;
        // Only an exact "none" is told apart; every other setting is treated alike.
        if (e.HasPreserveAspectRatio())
            e.WritableExtras().PreserveAspectRatio = value == u"none" ? parNone : parOther;
        break;
    default:
        ApplyReferenceOrStop(e, AKind, value);
        break;
    }
}

// The second half of ApplyDeclaration's switch. A kind found in neither half changes nothing.
void TRurGraphicsSVGTree::ApplyReferenceOrStop(TRurGraphicsSVGElement& AElement, TRurGraphicsSVGDeclarationKind AKind,
                                               const String& AValue)
{
    using K = TRurGraphicsSVGDeclarationKind;
    TRurGraphicsSVGElement& e = AElement;
    const String& value = AValue;
    switch (AKind) {
    case K::Offset:
        e.WritableExtras().OffsetValue = value;
        // A percentage is brought to the same scale as a plain number: "25%" and "0.25" both give
        // 0.25.
        if (e.HasOffset())
            e.WritableExtras().Offset = ParseLength(value) / (value.ends_with(u"%") ? 100 : 1);
        break;
    case K::StopOpacity:
        e.WritableExtras().StopOpacityValue = value;
        if (e.HasStopOpacity())
            e.WritableExtras().StopOpacity = ParseLength(value);
        break;
    case K::StopColor: {
        auto& extras = e.WritableExtras();
        extras.StopColorValue = value;
        // ReadColor gets the stored text by reference and changes it to "none" when the colour
        // cannot be read.
        extras.StopColor = e.HasStopColor() ? ReadColor(value, extras.StopColorValue) : SVGNoColor;
        break;
    }
    case K::Opacity:
        e.FOpacityValue = SharedText(value);
        if (e.HasOpacity())
            TryParseNumber(value, e.FOpacity);
        break;
    case K::HRef: {
        const std::size_t hash = value.find(u'#');
        // Keeps what follows the hash, so "#a" gives "a"; without a hash the whole value is the
        // id. ResolveHRefs looks it up among this document's own gradients and patterns.
        e.WritableExtras().HRefID = hash == String::npos ? value : value.substr(hash + 1);
        break;
    }
    case K::Class: {
        e.FClassRefID = value;
        // An element's declarations are read one after the other: when it is listed, it is last.
        const bool listed = FElementClassList.Count() > 0 && FElementClassList.Last() == &e;
        // Children of gradients and patterns, such as stops, stay out of this list. ResolveClasses
        // reaches them through their parent instead.
        if (!IsGradientOrPattern(e.FParent) && !listed)
            FElementClassList.Add(&e);
        break;
    }
    case K::ID:
        e.FID = value;
        break;
    case K::ClipPath:
        e.FClipPathRefID = SharedText(ParseURLId(value));
        break;
    default:
        break;
    }
}

// Gives the matrix from the element's own units to the document's, in which FBounds is kept.
TRurGraphicsMatrix TRurGraphicsSVGTree::BoundsMatrix(const TRurGraphicsSVGElement& AElement, bool AOwnTransform)
{
    // The enclosing matrix depends on the parents alone, whose transforms are read before their
    // children: siblings share it.
    if (!FEnclosingValid || FEnclosingParent != AElement.Parent()) {
        FEnclosing = SVGEnclosingMatrix(AElement);
        FEnclosingParent = AElement.Parent();
        FEnclosingValid = true;
    }
    TRurGraphicsMatrix matrix = FEnclosing;
    // The element's own matrix goes on the left so that it applies to a point before those of its
    // parents.
    if (AOwnTransform && AElement.HasMatrix())
        matrix = AElement.Matrix() * matrix;
    return matrix;
}

void TRurGraphicsSVGTree::ExtendBounds(const TRurGraphicsSVGElement& AElement, TRectF ARect, bool AOwnTransform)
{
    const TRurGraphicsMatrix matrix = BoundsMatrix(AElement, AOwnTransform);
    TRectF bounds{SVGUnsetRect};
    // All four corners are needed, since under a rotation any of them can be the outermost. A
    // rectangle of 10 by 4 turned by 90 degrees covers 4 by 10.
    for (const TPointF corner : {TPointF{ARect.Left, ARect.Top}, TPointF{ARect.Right, ARect.Top},
                                 TPointF{ARect.Right, ARect.Bottom}, TPointF{ARect.Left, ARect.Bottom}})
        bounds = Union(bounds, corner * matrix);
    FBounds = Union(FBounds, bounds);
}

void TRurGraphicsSVGTree::ExtendBounds(const TRurGraphicsSVGElement& AElement, const TRurGraphicsPath& APath,
                                       bool AOwnTransform)
{
    // Without points there is nothing to add, and the document's bounds stay untouched.
    if (APath.Count() == 0)
        return;
    const TRurGraphicsMatrix matrix = BoundsMatrix(AElement, AOwnTransform);
    TRectF bounds{SVGUnsetRect};
    // Each stored point counts, including any control points of curves, so the bounds can be
    // larger than the drawn outline. A closing entry adds no point of its own.
    for (const TRurGraphicsPathPoint& point : *APath.PathData())
        if (point.Kind != gppClose)
            bounds = Union(bounds, point.Point * matrix);
    FBounds = Union(FBounds, bounds);
}

// Links each listed element to the first definition that matches it by class or by id. An element
// that matches neither way keeps its links as they are.
void TRurGraphicsSVGTree::ResolveClasses(const TRurGraphicsSVGElementClassList& AList, const TReferenceIndex& AIndex)
{
    for (TRurGraphicsSVGElement* p : AList) {
        // The first definition whose class is the element's, or that refers to the element's id
        // (on the same definition, the class comes first).
        const std::size_t byClass = p->FClassRefID.empty() ? String::npos : AIndex.Position(AIndex.FirstClass, p->FClassRefID);
        const std::size_t byID = p->FID.empty() ? String::npos
                                                : std::min(AIndex.Position(AIndex.FirstURL, p->FID),
                                                           AIndex.Position(AIndex.FirstClipPath, p->FID));
        // With the class at position 3 and the id at 1, the id wins; on equal positions the class
        // does. The branch also needs byClass to be found, because two absent positions are equal
        // as well.
        if (byClass != String::npos && byClass <= byID)
            ApplyClassRule(*p, *FDefsList[int(byClass)], AIndex);
        else if (byID != String::npos && p->HasElements()) {
            // A match by id does not style the element itself but sends its children through the
            // same search. They are copied because the method takes the other kind of list.
            TRurGraphicsSVGElementClassList children;
            for (TRurGraphicsSVGElement* child : p->Elements())
                children.Add(child);
            ResolveClasses(children, AIndex);
        }
    }
}

// A rule has one of three effects, tested in this order: its clip path, its fill url, or the rule
// itself as the style source. The first that applies shuts out the others.
void TRurGraphicsSVGTree::ApplyClassRule(TRurGraphicsSVGElement& AElement, const TRurGraphicsSVGElement& ARule,
                                         const TReferenceIndex& AIndex)
{
    TRurGraphicsSVGElement* const p = &AElement;
    const TRurGraphicsSVGElement* const q = &ARule;
    // Gives the definitions of an id in document order. The loops below do not stop at the first,
    // so the last suitable one decides.
    const auto defsWithID = [&](const String& AID) {
        const auto found = AIndex.DefsByID.find(AID);
        return found == AIndex.DefsByID.end() ? std::vector<TRurGraphicsSVGElement*>() : found->second;
    };
    if (!q->FClipPathRefID->empty()) {
        for (TRurGraphicsSVGElement* r : defsWithID(*q->FClipPathRefID))
            if (TRurGraphicsSVGElement* shape = LastChild(*r)) {
                // The shape brings its own class link along, which replaces the element's, even
                // with null.
                p->FClipPathRef = shape;
                p->FClassRef = shape->FClassRef;
            }
    } else if (!q->FURLRefID->empty()) {
        // A gradient becomes the paint server. Any other definition only lends the class link of
        // its last child, and one without children changes nothing.
        for (TRurGraphicsSVGElement* r : defsWithID(*q->FURLRefID))
            if (r->FType == etLinearGradient || r->FType == etRadialGradient)
                p->FPatternRef = r;
            else if (TRurGraphicsSVGElement* child = LastChild(*r))
                p->FClassRef = child->FClassRef;
    } else {
        // The rule is reached as const but the field is not; the definition itself belongs to this
        // tree and was made writable.
        p->FClassRef = const_cast<TRurGraphicsSVGElement*>(q);
    }
}

// Goes through the drawn elements and all their children after the classes are done.
void TRurGraphicsSVGTree::ResolveReferences(const TRurGraphicsSVGElementList& AList, const TReferenceIndex& AIndex)
{
    for (TRurGraphicsSVGElement* element : AList) {
        // A fill url of the element's own replaces the paint server a rule gave it. An id that is
        // not found leaves the rule's in place.
        if (!element->FURLRefID->empty())
            if (TRurGraphicsSVGElement* pattern = AIndex.Lookup(AIndex.PatternByID, *element->FURLRefID))
                element->FPatternRef = pattern;
        // The element's own clip-path clips as one from a style rule does; the rule's, when there
        // is one, was set before and wins.
        if (!element->FClipPathRef && !element->FClipPathRefID->empty())
            if (TRurGraphicsSVGElement* shape = AIndex.Lookup(AIndex.ClipShapeByID, *element->FClipPathRefID))
                element->FClipPathRef = shape;
        if (element->HasElements())
            ResolveReferences(element->Elements(), AIndex);
    }
}

// Links each gradient or pattern to the one its href names, whichever of the two stands first in
// the document. Nothing is copied, and an unknown id leaves the link as it was.
void TRurGraphicsSVGTree::ResolveHRefs(const TReferenceIndex& AIndex)
{
    for (TRurGraphicsSVGElement* q : FElementPatternList)
        if (!q->HRefID().empty())
            if (TRurGraphicsSVGElement* p = AIndex.Lookup(AIndex.PatternByID, q->HRefID()))
                q->WritableExtras().HRefRef = p;
}
