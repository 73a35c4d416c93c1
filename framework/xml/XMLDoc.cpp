/*
 * Loads XML text into a pugixml tree, checks it against rules the parser does not enforce, and
 * hands out nodes that read the tree in place. Every way of loading leads to LoadUtf8, which
 * refuses oversized text, has entities expanded, parses, runs CheckTree and only then stores the
 * tree in FData. The tree sits behind a shared pointer that the document and each non-null node
 * hold, so the raw pugixml pointers in a node stay good after a reload. Saving walks the tree in
 * AppendTree, whose recursion relies on the depth limit CheckTree enforces.
 */
#include "XMLDoc.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

#include "XMLEntities.h"
#include "XMLText.h"

struct TXMLDocumentData {
    pugi::xml_document Doc;
};

namespace {

// Fragment parsing lets the checks below see text outside the root element, which the parser
// would otherwise drop without a word.
constexpr unsigned ParseOptions = pugi::parse_fragment | pugi::parse_cdata | pugi::parse_escapes |
                                  pugi::parse_wconv_attribute | pugi::parse_eol | pugi::parse_ws_pcdata |
                                  pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                                  pugi::parse_doctype;

// Raw output adds no indentation or line breaks; added ones would load again as text, since blank
// text is kept on parsing.
constexpr unsigned SaveOptions = pugi::format_raw | pugi::format_no_declaration;

// True for the empty string as well. Just the four characters XML counts as white space pass; a
// no-break space is text.
bool IsBlank(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

// "a-b" passes; "a--b" fails, and so does "a-", which would run into the closing mark as "--->".
bool CommentAllowed(std::string_view text)
{
    return text.find("--") == std::string_view::npos && (text.empty() || text.back() != '-');
}

// Next node of a depth-first walk below root; depth follows it (1 for root's children).
pugi::xml_node NextInTree(pugi::xml_node node, const pugi::xml_node& root, int& depth)
{
    if (node.first_child()) {
        ++depth;
        return node.first_child();
    }
    // Climbs until some ancestor has a sibling. Testing for root first keeps the walk inside the
    // subtree even when root has siblings of its own; at the end depth is back at 0.
    while (node != root && !node.next_sibling()) {
        node = node.parent();
        --depth;
    }
    return node == root ? pugi::xml_node() : node.next_sibling();
}

// pugixml gives an empty string, not null, for a missing name or value, so callers pass its
// results straight in.
String Utf16(const char* text)
{
    return FromUtf8(text);
}

// Gathers the output of one print call, which pugixml may deliver in several pieces; hence the
// append.
class StringWriter : public pugi::xml_writer {
public:
    std::string Text;
    void write(const void* data, size_t size) override { Text.append(static_cast<const char*>(data), size); }
};

} // namespace

// The message carries the position for display, while FReason keeps the bare reason.
EXMLParseError::EXMLParseError(const String& reason, int line, int linePos)
    : EXMLDocError(reason + u" (line " + IntToStr(line) + u", column " + IntToStr(linePos) + u")"),
      FReason(reason), FLine(line), FLinePos(linePos)
{
}

// ---- nodes

TXMLNode::TXMLNode(std::shared_ptr<TXMLDocumentData> doc, pugi::xml_node_struct* node, pugi::xml_attribute_struct* attribute)
    : FDoc(std::move(doc)), FNode(node), FAttribute(attribute)
{
}

TNodeType TXMLNode::NodeType() const
{
    // An attribute's FNode is the element that owns it, so FAttribute has to be tested first here
    // and in the other methods; otherwise the attribute would answer as its element. A null node
    // falls through to ntReserved.
    if (FAttribute)
        return ntAttribute;
    switch (pugi::xml_node(FNode).type()) {
    case pugi::node_document: return ntDocument;
    case pugi::node_element: return ntElement;
    case pugi::node_pcdata: return ntText;
    case pugi::node_cdata: return ntCData;
    case pugi::node_comment: return ntComment;
    case pugi::node_pi: return ntProcessingInstr;
    case pugi::node_doctype: return ntDocType;
    default: return ntReserved;
    }
}

String TXMLNode::NodeName() const
{
    return FromUtf8(std::string(NodeNameText()));
}

std::string_view TXMLNode::NodeNameText() const
{
    if (FAttribute)
        return pugi::xml_attribute(FAttribute).name();
    const pugi::xml_node node(FNode);
    switch (node.type()) {
    case pugi::node_document: return "#document";
    case pugi::node_pcdata: return "#text";
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_comment: return "#comment";
    case pugi::node_doctype: {
        const std::string_view body = node.value();
        const size_t start = body.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return std::string_view();
        // The name ends at a blank or at the "[" of the internal subset: "note [...]" gives
        // "note". With no such end the count is larger than what is left, and substr stops at the
        // end of the body.
        return body.substr(start, body.find_first_of(" \t\r\n[", start) - start);
    }
    default: return node.name();
    }
}

// Splits at the first colon, as Prefix does: "xlink:href" gives "href", and "a:b:c" gives "b:c"
// with prefix "a".
String TXMLNode::LocalName() const
{
    const String name = NodeName();
    const size_t colon = name.find(u':');
    return colon == String::npos || name[0] == u'#' ? name : name.substr(colon + 1);
}

String TXMLNode::Prefix() const
{
    const String name = NodeName();
    const size_t colon = name.find(u':');
    return colon == String::npos || name[0] == u'#' ? String() : name.substr(0, colon);
}

String TXMLNode::NamespaceURI() const
{
    const TNodeType type = NodeType();
    if (type != ntElement && type != ntAttribute)
        return String();
    const String prefix = Prefix();
    if (type == ntAttribute) {
        // The declarations themselves, "xmlns" and "xmlns:...", belong to a fixed namespace and
        // are not looked up.
        if (prefix == u"xmlns" || NodeName() == u"xmlns")
            return u"http://www.w3.org/2000/xmlns/";
        if (prefix.empty())
            return String();
    }
    // The prefix "xml" is bound by definition and needs no declaration in the document.
    if (prefix == u"xml")
        return u"http://www.w3.org/XML/1998/namespace";
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + ToUtf8(prefix);
    // Starts at the element itself, or at an attribute's owner, so a declaration on the same tag
    // counts. The nearest one wins even when empty: xmlns="" gives "" though an outer element
    // binds a default.
    for (pugi::xml_node node(FNode); node.type() == pugi::node_element; node = node.parent())
        if (const pugi::xml_attribute binding = node.attribute(declaration.c_str()))
            return Utf16(binding.value());
    return String();
}

String TXMLNode::NodeValue() const
{
    if (FAttribute)
        return Utf16(pugi::xml_attribute(FAttribute).value());
    const pugi::xml_node node(FNode);
    return node.type() == pugi::node_element || node.type() == pugi::node_document ? String() : Utf16(node.value());
}

String TXMLNode::Text() const
{
    const pugi::xml_node root(FNode);
    if (FAttribute || (root.type() != pugi::node_element && root.type() != pugi::node_document))
        return NodeValue();
    // Joined as UTF-8 and converted once at the end. For <a>x<b>y</b>z</a> the result is "xyz";
    // comments and processing instructions add nothing.
    std::string text;
    int depth = 0;
    for (pugi::xml_node node = NextInTree(root, root, depth); node; node = NextInTree(node, root, depth))
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
    return FromUtf8(text);
}

TXMLNode TXMLNode::ParentNode() const
{
    if (FAttribute || !FNode)
        return TXMLNode();
    const pugi::xml_node parent = pugi::xml_node(FNode).parent();
    return parent ? TXMLNode(FDoc, parent.internal_object(), nullptr) : TXMLNode();
}

// Goes by ChildNodes, so a declaration does not count as a child. It builds the whole list;
// testing FirstChild gives the same answer without it.
bool TXMLNode::HasChildNodes() const
{
    return ChildNodes().Count() > 0;
}

TXMLNodeList TXMLNode::ChildNodes() const
{
    TXMLNodeList list;
    if (FAttribute)
        return list;
    for (pugi::xml_node child = pugi::xml_node(FNode).first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_declaration)
            list.FNodes.push_back(TXMLNode(FDoc, child.internal_object(), nullptr));
    return list;
}

namespace {

// The node itself or the first sibling after it that ChildNodes lists; null when none.
pugi::xml_node ListedFrom(pugi::xml_node node)
{
    // Has to skip just what ChildNodes skips, or a walk by FirstChild and NextSibling would visit
    // other nodes than the list holds.
    while (node && node.type() == pugi::node_declaration)
        node = node.next_sibling();
    return node;
}

} // namespace

TXMLNode TXMLNode::FirstChild() const
{
    if (FAttribute)
        return TXMLNode();
    const pugi::xml_node child = ListedFrom(pugi::xml_node(FNode).first_child());
    return child ? TXMLNode(FDoc, child.internal_object(), nullptr) : TXMLNode();
}

TXMLNode TXMLNode::NextSibling() const
{
    // Without the attribute test, an attribute would return the sibling of its owner element.
    if (FAttribute || !FNode)
        return TXMLNode();
    const pugi::xml_node next = ListedFrom(pugi::xml_node(FNode).next_sibling());
    return next ? TXMLNode(FDoc, next.internal_object(), nullptr) : TXMLNode();
}

TXMLNodeList TXMLNode::AttributeNodes() const
{
    TXMLNodeList list;
    if (FAttribute)
        return list;
    for (pugi::xml_attribute a = pugi::xml_node(FNode).first_attribute(); a; a = a.next_attribute())
        list.FNodes.push_back(TXMLNode(FDoc, FNode, a.internal_object()));
    return list;
}

void TXMLNode::AttributeTexts(std::vector<TXMLAttributeText>& AInto) const
{
    // Clearing keeps the vector's capacity, so a reader passing the same vector for each element
    // saves allocations.
    AInto.clear();
    if (FAttribute)
        return;
    for (pugi::xml_attribute a = pugi::xml_node(FNode).first_attribute(); a; a = a.next_attribute())
        AInto.push_back({a.name(), a.value()});
}

bool TXMLNode::HasAttribute(const String& name) const
{
    return !FAttribute && pugi::xml_node(FNode).attribute(ToUtf8(name).c_str());
}

// An absent attribute and one with an empty value both give ""; HasAttribute tells them apart.
String TXMLNode::GetAttribute(const String& name) const
{
    return FAttribute ? String() : Utf16(pugi::xml_node(FNode).attribute(ToUtf8(name).c_str()).value());
}

const TXMLNode& TXMLNodeList::Nodes(int index) const
{
    // Tested while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= Count())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FNodes[static_cast<size_t>(index)];
}

// Compares the qualified name, prefix included and case-sensitive: "href" does not find
// "xlink:href".
TXMLNode TXMLNodeList::FindNode(const String& name) const
{
    for (const TXMLNode& node : FNodes)
        if (node.NodeName() == name)
            return node;
    return TXMLNode();
}

// ---- document

namespace {

// Whether a name is in the list twice: the few names of an element compared pair by pair (most
// differ in their first character), a long list sorted.
bool HasTwice(const std::vector<const char*>& names)
{
    // Up to 16 names take at most 120 comparisons and no allocation. Beyond that the pairs would
    // grow with the square of the count, so sorting keeps an element with thousands of attributes
    // cheap.
    if (names.size() > 16) {
        std::vector<std::string_view> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    }
    // Reading the first character is fine for an empty name too: it is the terminating zero.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t k = i + 1; k < names.size(); ++k)
            if (names[i][0] == names[k][0] && std::strcmp(names[i], names[k]) == 0)
                return true;
    return false;
}

// Faults the parser lets through: more or less than one root element, text beside it, an
// attribute given twice, "--" in a comment, nesting past the limit.
void CheckTree(TXMLDocumentData& data, std::string_view source)
{
    // A handle to the same tree, not a copy, so the removal below changes the loaded document.
    pugi::xml_node document = data.Doc;
    const auto fail = [&](const pugi::xml_node& node, const String& reason) {
        XMLText::Fail(source, static_cast<size_t>(node.offset_debug()), reason);
    };
    int elements = 0;
    for (pugi::xml_node child = document.first_child(); child;) {
        // Fetched before the child may be removed, since removal frees it.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && ++elements > 1)
            fail(child, u"Only one top level element is allowed");
        if (child.type() == pugi::node_cdata || (child.type() == pugi::node_pcdata && !IsBlank(child.value())))
            fail(child, u"Text is not allowed outside the root element");
        // Blank text around the root is dropped, so it neither shows among the document's children
        // nor gets saved: a line break between a leading comment and the root is gone.
        if (child.type() == pugi::node_pcdata)
            document.remove_child(child);
        child = next;
    }
    // Fragment parsing accepts a document without any element, so it is refused here, at the end
    // of the text.
    if (elements == 0)
        XMLText::Fail(source, source.size(), u"No document element found");

    int depth = 0;
    std::vector<const char*> names;
    for (pugi::xml_node node = NextInTree(document, document, depth); node; node = NextInTree(node, document, depth)) {
        // The root element has depth 1, so 256 nested elements pass and the 257th fails. Text
        // inside the 256th is at depth 257, which is why the node type is tested as well.
        if (depth > XMLMaxDepth && node.type() == pugi::node_element)
            fail(node, u"Elements are nested too deeply");
        if (node.type() == pugi::node_comment && !CommentAllowed(node.value()))
            fail(node, u"A comment may not contain \"--\" nor end in \"-\"");
        names.clear();
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            names.push_back(a.name());
        if (!HasTwice(names))
            continue;
        // Sorted again only once a fault is certain, to find the name to report.
        std::vector<std::string_view> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        fail(node, u"Attribute \"" + FromUtf8(std::string(*twice)) + u"\" is given twice");
    }
}

} // namespace

TXMLDocument::TXMLDocument() = default;
TXMLDocument::~TXMLDocument() = default;

void TXMLDocument::LoadUtf8(std::string_view text)
{
    // Dropped first, so whatever throws below leaves the document empty. Nodes handed out earlier
    // still hold the old tree.
    FData.reset();
    if (text.size() > XMLMaxSize)
        throw EXMLParseError(u"The document is too large", 1, 1);
    XMLText::CheckCharacters(text);
    // Faults in the text entities expanded to are told at their place in the expanded text.
    std::string expanded;
    // From here text views expanded, which therefore has to live until CheckTree has used the text
    // for positions.
    if (XMLEntities::Expand(text, expanded)) {
        text = expanded;
        XMLText::CheckCharacters(text);
    }
    auto data = std::make_shared<TXMLDocumentData>();
    // The parser works on a copy of its own; the text stays as given for the positions of faults.
    const pugi::xml_parse_result result =
        data->Doc.load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_utf8);
    if (!result)
        XMLText::Fail(text, static_cast<size_t>(result.offset), Utf16(result.description()));
    CheckTree(*data, text);
    // Published last: a tree that failed a check never becomes visible.
    FData = std::move(data);
}

void TXMLDocument::LoadFromXML(const String& xml)
{
    FData.reset();
    LoadUtf8(XMLText::FromText(xml));
}

void TXMLDocument::LoadFromBytes(const TBytes& bytes)
{
    LoadBytes(bytes, true);
}

void TXMLDocument::LoadFromUtf8(const TBytes& bytes)
{
    LoadBytes(bytes, false);
}

void TXMLDocument::LoadBytes(const TBytes& bytes, bool declarationHonoured)
{
    FData.reset();
    // Checked before decoding, and again in LoadUtf8, because decoding can lengthen the text: an
    // ISO-8859-1 byte above 127 takes two bytes in UTF-8.
    if (bytes.size() > XMLMaxSize)
        throw EXMLParseError(u"The document is too large", 1, 1);
    // Declared outside the call so that text decoded into it outlives the load.
    std::string converted;
    LoadUtf8(XMLText::DecodeBytes(bytes, converted,
                                  declarationHonoured ? XMLText::TDeclaredEncoding::Honoured
                                                      : XMLText::TDeclaredEncoding::Ignored));
}

void TXMLDocument::LoadFromStream(TStream& stream)
{
    // Reads from the current position to the end, not the whole stream. The size is refused before
    // memory is allocated for it, and a position past the end counts as 0 bytes.
    const Int64 count = stream.Size() - stream.Position();
    if (count > static_cast<Int64>(XMLMaxSize)) {
        FData.reset();
        throw EXMLParseError(u"The document is too large", 1, 1);
    }
    TBytes bytes(static_cast<size_t>(std::max<Int64>(count, 0)));
    stream.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    LoadFromBytes(bytes);
}

void TXMLDocument::LoadFromFile(const String& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

namespace {

// A character reference as the parser's writer spells one ("&#09;").
void AppendReference(std::string& out, unsigned char c)
{
    // Always two digits, enough for the codes below 32 passed in: 13 gives "&#13;" and 9 gives
    // "&#09;".
    out += "&#";
    out += static_cast<char>('0' + c / 10);
    out += static_cast<char>('0' + c % 10);
    out += ';';
}

// Text and attribute values escaped. A carriage return is written as a reference in both: a
// reader turns a written one into a line feed. Attributes refer to every control character (a
// reader would take a written tab or line feed for a blank); text keeps tabs and line feeds.
void AppendEscaped(std::string& out, std::string_view value, bool attribute)
{
    for (const char c : value) {
        // Unsigned, since bytes of multi-byte UTF-8 characters are negative where char is signed
        // and would pass for control characters. They are 128 or more, so they are copied
        // unchanged.
        const auto code = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>' && !attribute)
            out += "&gt;";
        else if (c == '"' && attribute)
            out += "&quot;";
        else if (code < 32 && (attribute || (c != '\t' && c != '\n')))
            AppendReference(out, code);
        else
            out += c;
    }
}

// The document's tree as text. Elements, their attributes and text are written here, since the
// parser's writer leaves a carriage return in text as it is; the other kinds of node (comments,
// CDATA sections, processing instructions, the declaration and the document type) by that writer.
// The depth is the loaded document's, which loading bounds.
void AppendTree(std::string& out, const pugi::xml_node& node)
{
    switch (node.type()) {
    case pugi::node_document:
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            AppendTree(out, child);
        return;
    case pugi::node_pcdata:
        AppendEscaped(out, node.value(), false);
        return;
    case pugi::node_element:
        break;
    default: {
        StringWriter writer;
        node.print(writer, "", SaveOptions, pugi::encoding_utf8);
        out += writer.Text;
        return;
    }
    }
    out += '<';
    out += node.name();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        AppendEscaped(out, a.value(), true);
        out += '"';
    }
    // An element without children is written in the short form, so a loaded <a></a> comes back as
    // <a/>.
    if (!node.first_child()) {
        out += "/>";
        return;
    }
    out += '>';
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        AppendTree(out, child);
    out += "</";
    out += node.name();
    out += '>';
}

} // namespace

std::string TXMLDocument::SaveUtf8() const
{
    std::string text;
    if (FData)
        AppendTree(text, FData->Doc);
    return text;
}

// Shows a declaration's encoding as it was loaded; only SaveToStream changes it, for the time of
// the write.
String TXMLDocument::XML() const
{
    return FromUtf8(SaveUtf8());
}

void TXMLDocument::SaveToStream(TStream& stream) const
{
    std::string text;
    const pugi::xml_node declaration = FData ? FData->Doc.first_child() : pugi::xml_node();
    pugi::xml_attribute encoding = declaration.type() == pugi::node_declaration ? declaration.attribute("encoding")
                                                                               : pugi::xml_attribute();
    if (encoding) {
        // The text written is UTF-8 whatever encoding the loaded bytes had.
        const std::string declared = encoding.value();
        encoding.set_value("UTF-8");
        text = SaveUtf8();
        // The tree is shared with the nodes, so the loaded name goes back for them and for XML. It
        // was copied beforehand, since set_value may overwrite the memory value() points to.
        encoding.set_value(declared.c_str());
    } else {
        text = SaveUtf8();
    }
    // Written after the name is restored, so a failing stream leaves the tree as it was.
    stream.WriteBuffer(text.data(), static_cast<Int64>(text.size()));
}

void TXMLDocument::SaveToFile(const String& fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

bool TXMLDocument::Active() const
{
    return FData != nullptr;
}

// Gives up only the document's share; the tree goes when the last node holding it does.
void TXMLDocument::Clear()
{
    FData.reset();
}

TXMLNode TXMLDocument::Node() const
{
    return FData ? TXMLNode(FData, FData->Doc.internal_object(), nullptr) : TXMLNode();
}

// CheckTree lets through exactly one root element, so the result is null only when nothing is
// loaded.
TXMLNode TXMLDocument::DocumentElement() const
{
    return FData ? TXMLNode(FData, FData->Doc.document_element().internal_object(), nullptr) : TXMLNode();
}
