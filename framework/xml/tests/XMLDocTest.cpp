/*
 * Loads XML documents from bytes, UTF-16 text and streams, and checks the resulting node tree, the
 * failures with their positions, and what saving writes. Most tests walk a table of cases, each
 * with a trace so a failure names its input. Trees are compared as strings: the bytes go through a
 * fresh document, and the dump of its root node is held against a literal. Malformed, oversized or
 * over-nested input has to raise EXMLParseError and leave the document inactive. The limits come
 * from XMLMaxDepth, XMLMaxEntityDepth and XMLMaxSize, so these tests follow a change of those
 * constants.
 */
#include <gtest/gtest.h>

#include <memory>

#include "XMLDoc.h"

namespace {

// A node and its subtree as compact text: name, attributes in brackets, a leaf's value in quotes,
// children in parentheses.
std::string Dump(const TXMLNode& node)
{
    // Names come first for every kind of node, so an unnamed kind shows the name the DOM gives it,
    // such as #text or #cdata-section.
    std::string out = ToUtf8(node.NodeName());
    const TXMLNodeList attributes = node.AttributeNodes();
    if (attributes.Count() > 0) {
        out += "[";
        // The separator is left out after the last attribute, found by comparing nodes and not
        // names: two attributes a and b give [a=1;b=2].
        for (const TXMLNode& a : attributes)
            out += ToUtf8(a.NodeName()) + "=" + ToUtf8(a.NodeValue()) + (a == attributes[attributes.Count() - 1] ? "" : ";");
        out += "]";
    }
    // Elements and the document show no value of their own. A document type does, so its name
    // appears twice: once as the node's name and once at the start of its quoted value.
    if (node.NodeType() != ntElement && node.NodeType() != ntDocument)
        out += "\"" + ToUtf8(node.NodeValue()) + "\"";
    if (node.HasChildNodes()) {
        out += "(";
        for (const TXMLNode& child : node.ChildNodes())
            out += Dump(child) + (child == node.ChildNodes()[node.ChildNodes().Count() - 1] ? "" : " ");
        out += ")";
    }
    return out;
}

// Copies by the string's length, so a zero byte inside a std::string reaches the parser. Given a
// plain literal, the conversion to std::string stops at the first zero.
TBytes Bytes(const std::string& s)
{
    return TBytes(s.begin(), s.end());
}

std::string LoadedTree(const TBytes& bytes)
{
    TXMLDocument doc;
    doc.LoadFromBytes(bytes);
    return Dump(doc.Node());
}

} // namespace

// Two kinds of blank are told apart here: the one inside <a> stays as a #text node, while line
// ends beside the root element give no node. The XML declaration gives none either. In the
// attribute, a tab and a line feed each read as a blank; in text, "\r\n" and a lone "\r" both
// become "\n". A reference such as &#0; is plain characters inside a comment, section or
// instruction, so it is not refused there.
TEST(XMLDocument, TreeOfNodesWithDomNamesAndValues)
{
    const struct {
        const char* xml;
        const char* tree;
    } cases[] = {
        {"<a/>", "#document(a)"},
        {"<svg width='1' xlink:href=\"#p\" height='2'/>", "#document(svg[width=1;xlink:href=#p;height=2])"},
        {"<a> <b/>t</a>", "#document(a(#text\" \" b #text\"t\"))"},
        {"<a><![CDATA[x<y&z]]></a>", "#document(a(#cdata-section\"x<y&z\"))"},
        {"<a b='&lt;&amp;&#x41;&#66;'>&quot;&apos;&gt;&#x6F3;</a>", "#document(a[b=<&AB](#text\"\"'>\xDB\xB3\"))"},
        // The document type is a node; nothing external is read.
        {"<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>",
         "#document(a\"a [<!ENTITY e \"boom\">]\" a(#text\"boom\"))"},
        {"<!DOCTYPE svg PUBLIC \"-//X//DTD Y//EN\" \"http://example.invalid/y.dtd\"><svg/>",
         "#document(svg\"svg PUBLIC \"-//X//DTD Y//EN\" \"http://example.invalid/y.dtd\"\" svg)"},
        {"<?xml version='1.0'?>\n<!--c--><a><?pi some data?></a>\n", "#document(#comment\"c\" a(pi\"some data\"))"},
        {"<a b='x\ty\nz'>1\r\n2\r3</a>", "#document(a[b=x y z](#text\"1\n2\n3\"))"},
        {"<a><!--&#0;--><![CDATA[&#0;]]><?p &#0;?></a>", "#document(a(#comment\"&#0;\" #cdata-section\"&#0;\" p\"&#0;\"))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(LoadedTree(Bytes(c.xml)), c.tree);
    }
}

TEST(XMLDocument, NodeTypesTextAndAttributeLookup)
{
    TXMLDocument doc;
    doc.LoadFromXML(u"<!DOCTYPE r><r a='1'>x<!--c--><b>y<![CDATA[z]]></b><?p q?></r>");
    // The document type is child 0 of the document, so the root element is asked for by role and
    // not by index.
    const TXMLNode root = doc.DocumentElement();
    EXPECT_EQ(doc.ChildNodes()[0].NodeType(), ntDocType);
    EXPECT_EQ(doc.Node().NodeType(), ntDocument);
    EXPECT_EQ(root.ParentNode(), doc.Node());
    std::vector<TNodeType> types;
    for (const TXMLNode& child : root.ChildNodes())
        types.push_back(child.NodeType());
    EXPECT_EQ(types, (std::vector<TNodeType>{ntText, ntComment, ntElement, ntProcessingInstr}));
    EXPECT_EQ(root.AttributeNodes()[0].NodeType(), ntAttribute);
    // The text is gathered through the subtree in document order: x from the root, y from <b>, z
    // from the section within it.
    EXPECT_EQ(root.Text(), u"xyz"); // comments and instructions are no text
    EXPECT_TRUE(root.HasAttribute(u"a"));
    EXPECT_FALSE(root.HasAttribute(u"b"));
    EXPECT_EQ(root.GetAttribute(u"a"), u"1");
    // A missing attribute reads as an empty string, the same as one written empty, so only
    // HasAttribute tells the two apart.
    EXPECT_EQ(root.GetAttribute(u"missing"), u"");
    EXPECT_EQ(root.ChildNodes().FindNode(u"b").Text(), u"yz");
    // A failed search gives a node that tests false, whereas an index past the end raises: the
    // root has four children, so index 4 is the first one out of range.
    EXPECT_FALSE(root.ChildNodes().FindNode(u"none"));
    EXPECT_THROW(root.ChildNodes()[4], EListError);
}

TEST(XMLDocument, AttributeTextsAreTheAttributesAsTheDocumentHoldsThem)
{
    TXMLDocument doc;
    doc.LoadFromXML(u"<r xlink:href='#a' t='&lt;\u0633&amp;' e=''>x</r>");
    const TXMLNode root = doc.DocumentElement();
    // The vector starts with an entry of its own, so a call that appended instead of replacing
    // would give four texts and not three.
    std::vector<TXMLAttributeText> texts{{"stale", "entry"}};
    root.AttributeTexts(texts);
    // This has to stop the test on failure, because the loop below uses the same indexes on
    // AttributeNodes.
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(FromUtf8(std::string(texts[i].Name)), root.AttributeNodes()[int(i)].NodeName());
        EXPECT_EQ(FromUtf8(std::string(texts[i].Value)), root.AttributeNodes()[int(i)].NodeValue());
    }
    // The references are already decoded in the UTF-8 value: &lt; is one byte, U+0633 is the two
    // bytes D8 B3, and &amp; is one byte.
    EXPECT_EQ(texts[1].Value, "<\xD8\xB3&");
    // A text node has no attributes, and the three entries of the call before must not remain.
    root.ChildNodes()[0].AttributeTexts(texts);
    EXPECT_TRUE(texts.empty());
}

TEST(XMLDocument, NameTextsAndTheWalkOfChildrenMatchTheDom)
{
    TXMLDocument doc;
    doc.LoadFromXML(u"<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY e 'x'>]><r a='1'>t<!--c--><![CDATA[d]]><?g x?>"
                    u"<\u0633:b/><e/></r>");
    // The list serves as a queue: each node visited adds its children at the end, so the whole
    // tree is covered without recursion.
    std::vector<TXMLNode> nodes{doc.Node()};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A copy and not a reference, since push_back below may move the vector's storage while
        // this node is still in use.
        const TXMLNode node = nodes[i];
        EXPECT_EQ(FromUtf8(std::string(node.NodeNameText())), node.NodeName());
        for (const TXMLNode& attribute : node.AttributeNodes())
            EXPECT_EQ(FromUtf8(std::string(attribute.NodeNameText())), attribute.NodeName());
        // The walk gives ChildNodes, in order.
        const TXMLNodeList children = node.ChildNodes();
        int k = 0;
        for (TXMLNode child = node.FirstChild(); child; child = child.NextSibling(), ++k) {
            // Ends the test if the walk gives more nodes than the list holds, which keeps the
            // index below in range and stops a chain of siblings that never ends.
            ASSERT_LT(k, children.Count());
            EXPECT_TRUE(child == children[k]);
            nodes.push_back(child);
        }
        EXPECT_EQ(k, children.Count());
    }
    // The nine are the document, the document type, <r>, and the six children of <r>: text,
    // comment, section, instruction and two elements. The declaration and the attribute are not
    // among them.
    EXPECT_EQ(nodes.size(), 9u);
    EXPECT_EQ(doc.ChildNodes()[0].NodeNameText(), "svg");
    EXPECT_EQ(doc.DocumentElement().FirstChild().NodeNameText(), "#text");
    const TXMLNode attribute = doc.DocumentElement().AttributeNodes()[0];
    // Attributes and null nodes answer the walk with a null node, so a loop started from either
    // ends at once.
    EXPECT_FALSE(attribute.FirstChild());
    EXPECT_FALSE(attribute.NextSibling());
    EXPECT_FALSE(TXMLNode().FirstChild());
    EXPECT_FALSE(TXMLNode().NextSibling());
}

// The default namespace reaches <use> from <g>, the nearer declaration, while xlink is found one
// level further up on <svg>. A default never applies to an attribute, so x has no namespace. The
// xml and xmlns prefixes have their fixed URIs without being declared for it, and the undeclared
// prefix q gives an empty URI instead of a failure.
TEST(XMLDocument, NamespacesFromTheNearestDeclaration)
{
    TXMLDocument doc;
    doc.LoadFromXML(u"<svg xmlns='urn:s' xmlns:xlink='urn:l'><g xmlns='urn:g'><use xlink:href='#a' x='1'/></g>"
                    u"<q:p xml:lang='fa'/></svg>");
    const TXMLNode svg = doc.DocumentElement();
    const TXMLNode use = svg.ChildNodes()[0].ChildNodes()[0];
    const TXMLNode href = use.AttributeNodes()[0];
    const TXMLNode unbound = svg.ChildNodes()[1];
    const struct {
        TXMLNode node;
        const char16_t *prefix, *local, *uri;
    } cases[] = {
        {svg, u"", u"svg", u"urn:s"},
        {use, u"", u"use", u"urn:g"},
        {href, u"xlink", u"href", u"urn:l"},
        {use.AttributeNodes()[1], u"", u"x", u""},
        {svg.AttributeNodes()[1], u"xmlns", u"xlink", u"http://www.w3.org/2000/xmlns/"},
        {unbound, u"q", u"p", u""},
        {unbound.AttributeNodes()[0], u"xml", u"lang", u"http://www.w3.org/XML/1998/namespace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.node.NodeName()));
        EXPECT_EQ(c.node.Prefix(), c.prefix);
        EXPECT_EQ(c.node.LocalName(), c.local);
        EXPECT_EQ(c.node.NamespaceURI(), c.uri);
    }
    EXPECT_EQ(href.NodeName(), u"xlink:href");
    // The lookup takes the name as written, prefix included.
    EXPECT_EQ(use.GetAttribute(u"xlink:href"), u"#a");
}

TEST(XMLDocument, EncodingsFromByteOrderMarkPatternAndDeclaration)
{
    const std::string persian = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"; // "salaam" in Persian letters
    // The pair 33 06 is U+0633 with its low byte first; the array after this one holds the same
    // document with each pair swapped.
    const TBytes utf16le = {0xFF, 0xFE, '<', 0, 'a', 0, '>', 0, 0x33, 0x06, '<', 0, '/', 0, 'a', 0, '>', 0};
    const TBytes utf16be = {0xFE, 0xFF, 0, '<', 0, 'a', 0, '>', 0x06, 0x33, 0, '<', 0, '/', 0, 'a', 0, '>'};
    // Without the two bytes of the mark, the encoding has to be told from the zero byte beside the
    // first "<".
    const TBytes utf16leBare(utf16le.begin() + 2, utf16le.end());
    const TBytes utf16beBare(utf16be.begin() + 2, utf16be.end());
    const struct {
        TBytes bytes;
        String text;
    } cases[] = {
        {Bytes("<a>" + persian + "</a>"), u"\u0633\u0644\u0627\u0645"},
        {Bytes("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><a>" + persian + "</a>"), u"\u0633\u0644\u0627\u0645"},
        {Bytes("<?xml version='1.0' encoding='ISO-8859-1'?><a>caf\xE9</a>"), u"caf\u00E9"},
        {Bytes("<?xml version=\"1.0\" encoding = \"Latin1\" ?><a>\xFF</a>"), u"\u00FF"},
        {Bytes("<?xml version='1.0' encoding='us-ascii'?><a>x</a>"), u"x"},
        // UTF-16 bytes whatever their declaration says: the byte-order mark or the "<" pattern wins.
        {utf16le, u"\u0633"},
        {utf16be, u"\u0633"},
        {utf16leBare, u"\u0633"},
        {utf16beBare, u"\u0633"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        TXMLDocument doc;
        doc.LoadFromBytes(c.bytes);
        EXPECT_EQ(doc.DocumentElement().Text(), c.text);
    }
}

// LoadFromUtf8 passes over the declared encoding, so the windows-1256 document that LoadFromBytes
// refuses loads here. Bytes that are not UTF-8 are replaced one by one: E9 gives one U+FFFD, E2 82
// gives two, and the encoded surrogate ED A0 80 gives three. A UTF-16 byte-order mark is still
// followed.
TEST(XMLDocument, BytesReadAsUTF8WhateverTheDeclarationSays)
{
    const TBytes utf16le = {0xFF, 0xFE, '<', 0, 'a', 0, '>', 0, 0x33, 0x06, '<', 0, '/', 0, 'a', 0, '>', 0};
    const struct {
        TBytes bytes;
        String text;
    } cases[] = {
        {Bytes("<?xml version='1.0' encoding='windows-1256'?><a>x</a>"), u"x"},
        {Bytes("<?xml version='1.0' encoding='ISO-8859-1'?><a>caf\xC3\xA9</a>"), u"caf\u00E9"},
        {Bytes("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-16'?><a>x</a>"), u"x"},
        // A byte that begins no character, and a sequence cut short, each read as one U+FFFD.
        {Bytes("<a>caf\xE9 \xE2\x82 \xED\xA0\x80</a>"), u"caf\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD"},
        {utf16le, u"\u0633"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        TXMLDocument doc;
        doc.LoadFromUtf8(c.bytes);
        EXPECT_EQ(doc.DocumentElement().Text(), c.text);
    }
}

// References are resolved when used and not when declared: outer names inner before inner exists,
// yet gives "abc". The first of two declarations wins, so st0 stays the fill, and redeclaring lt
// does not change &lt;. In mark, &#38;#60; is stored as &#60; and becomes a "<" of text, not the
// start of a tag. The quotes inside quote do not end the attribute value around them, and the "]>"
// within the instruction does not end the subset.
TEST(XMLDocument, ExpandsTheEntitiesOfTheInternalSubset)
{
    const std::string subset =
        "<!DOCTYPE svg PUBLIC '-//X//DTD Y//EN' 'http://example.invalid/y.dtd' [\n"
        "  <!ENTITY ns 'http://www.w3.org/2000/svg'> <!-- a 'quoted' note -->\n"
        "  <!ENTITY st0 \"fill:#FF0000;\"> <!ENTITY st0 'second'> <!ENTITY lt 'less'>\n"
        "  <!ENTITY outer 'a&inner;c'> <!ENTITY inner \"&#98;\"> <!ENTITY quote '\"&#39;'>\n"
        "  <!ENTITY mark '<b x=\"&inner;\">&#38;#60;</b>'> <!ENTITY ext SYSTEM 'http://example.invalid/e'>\n"
        "  <!ENTITY % pe 'parameter'> <?pi ]> ?> <!ELEMENT svg ANY>\n"
        "]>";
    const struct {
        const char* body;
        const char* tree;
    } cases[] = {
        {"<svg xmlns='&ns;' style=\"&st0;\"/>", "svg[xmlns=http://www.w3.org/2000/svg;style=fill:#FF0000;]"},
        {"<a>&outer;&outer;</a>", "a(#text\"abcabc\")"},
        {"<a q='&quote;' d=\"&quote;\">&quote;</a>", "a[q=\"';d=\"'](#text\"\"'\")"},
        {"<a>&mark;</a>", "a(b[x=b](#text\"<\"))"},
        // Predefined, external, parameter and undeclared entities keep their meaning or stay as written.
        {"<a>&lt;&ext;%pe;&none;</a>", "a(#text\"<&ext;%pe;&none;\")"},
        // References in comments, sections and instructions are text.
        {"<a><!--&st0;--><![CDATA[&st0;]]><?p &st0;?></a>", "a(#comment\"&st0;\" #cdata-section\"&st0;\" p\"&st0;\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        TXMLDocument doc;
        doc.LoadFromBytes(Bytes(subset + c.body));
        // Only the root element is dumped, which keeps the long subset out of the expected
        // strings.
        EXPECT_EQ(Dump(doc.DocumentElement()), c.tree);
    }
}

TEST(XMLDocument, EntitiesThatReferToThemselvesNestTooDeeplyOrExpandTooFarAreRefused)
{
    // Each level refers ten times to the one below, so l9 would expand to 3 * 10^9 characters from
    // a document of well under a kilobyte. The load must stop on the size of the expansion, since
    // the nesting is only ten deep.
    std::string laughs = "<!DOCTYPE a [<!ENTITY l0 'lol'>";
    for (int i = 1; i < 10; ++i) {
        const std::string before = "&l" + std::to_string(i - 1) + ";";
        laughs += "<!ENTITY l" + std::to_string(i) + " '" + before + before + before + before + before + before +
                  before + before + before + before + "'>";
    }
    std::string deep = "<!DOCTYPE a [<!ENTITY d0 'x'>";
    // The chain has one entity more than the limit. Starting at d(XMLMaxEntityDepth - 1) opens
    // exactly XMLMaxEntityDepth entities, which still loads; starting at the last one opens one
    // too many.
    for (int i = 1; i <= XMLMaxEntityDepth; ++i)
        deep += "<!ENTITY d" + std::to_string(i) + " '&d" + std::to_string(i - 1) + ";'>";
    const std::string deepest = "&d" + std::to_string(XMLMaxEntityDepth - 1) + ";";
    // The first 10 characters are "<!DOCTYPE ", so what follows them, closed by "]", is the value
    // of the document type node.
    EXPECT_EQ(LoadedTree(Bytes(deep + "]><a>" + deepest + "</a>")), "#document(a\"" + deep.substr(10) + "]\" a(#text\"x\"))");
    // The reason names the entity met again while it is still open. In the second case the
    // document enters at f, f opens e, and e returns to f, so it is f and not e.
    const struct {
        std::string xml;
        const char16_t* reason;
    } cases[] = {
        {"<!DOCTYPE a [<!ENTITY e 'x&e;'>]><a>&e;</a>", u"The entity \"e\" refers to itself"},
        {"<!DOCTYPE a [<!ENTITY e '&f;'><!ENTITY f '<b>&e;</b>'>]><a>\n<b>&f;</b></a>", u"The entity \"f\" refers to itself"},
        {"<!DOCTYPE a [<!ENTITY e 'x'><!ENTITY f \"<b c='&e;&f;'/>\">]><a>&f;</a>", u"The entity \"f\" refers to itself"},
        {deep + "]><a>&d" + std::to_string(XMLMaxEntityDepth) + ";</a>", u"Entities are nested too deeply"},
        {laughs + "]><a>&l9;</a>", u"Entities expand to more text than a document may hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 200));
        TXMLDocument doc;
        try {
            doc.LoadFromBytes(Bytes(c.xml));
            ADD_FAILURE() << "loaded";
        } catch (const EXMLParseError& e) {
            EXPECT_EQ(e.Reason(), c.reason);
            // Only the second case has a line feed, and its reference stands after it. The
            // position is that of the reference in the document, however deep in the expansion the
            // fault was met.
            EXPECT_EQ(e.Line(), c.xml.find('\n') == std::string::npos ? 1 : 2) << "at the document's reference";
        }
        EXPECT_FALSE(doc.Active());
    }
    // An expansion's "<" in an attribute value is refused as one written there would be.
    TXMLDocument doc;
    EXPECT_THROW(doc.LoadFromBytes(Bytes("<!DOCTYPE a [<!ENTITY e '&#60;'>]><a b='&e;'/>")), EXMLParseError);
}

// Lines and columns count from 1, and a column is a UTF-16 unit, not a byte: in the emoji case <a>
// takes 1 to 3 and the emoji 4 and 5, so the bad bytes are at 6. Some faults are reported at the
// start of their construct: a repeated attribute at the element's name, a "--" at the first
// character of the comment's content, and an encoding that cannot be honoured at the word
// "encoding", column 21. The case with a zero byte gives its length, 10, as the literal would
// otherwise end there.
TEST(XMLDocument, MalformedDocumentsFailAtTheirPosition)
{
    const struct {
        std::string xml;
        int line, column;
    } cases[] = {
        {"", 1, 1},
        {"  \n ", 2, 2},
        {"<a>", 1, 3},
        {"<a><b></a>", 1, 9},
        {"<a>\n  <b x=1/></a>", 2, 8},
        {"<a/><b/>", 1, 6},
        {"text<a/>", 1, 1},
        {"<a/>\n<![CDATA[x]]>", 2, 10},
        {"<a x='1' y='2' x='3'/>", 1, 2},
        {"<a><!-- x -- y --></a>", 1, 8},
        {"<a><!--x---></a>", 1, 8},
        {"<a>\n\xD9\x85<b>\xC3\x28</b></a>", 2, 5}, // invalid UTF-8 after a two-byte letter
        {"<a>\xF0\x9F\x98\x80\xED\xA0\x80</a>", 1, 6}, // an encoded surrogate; the emoji is two columns
        {std::string("<a>x\0y</a>", 10), 1, 5},
        {"<a>\x01</a>", 1, 4},
        {"<a b='&#0;'/>", 1, 7},
        {"<a>&#xD800;</a>", 1, 4},
        {"<a>&#x110000;</a>", 1, 4},
        {"<a>&#99999999999999999999999;</a>", 1, 4},
        {"<a>&#x; &#12</a>", 1, 4},
        {"<a b='<'/>", 1, 7},
        {"<?xml version='1.0' encoding='windows-1256'?><a/>", 1, 21},
        {"<?xml version='1.0' encoding='UTF-16'?><a/>", 1, 21},
        {"\xFF\xFE\0\0<\0\0\0", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TXMLDocument doc;
        // Gives the document something to lose: a fresh one is inactive anyway, so the check after
        // the failed load would prove nothing.
        doc.LoadFromXML(u"<old/>");
        try {
            doc.LoadFromBytes(Bytes(c.xml));
            ADD_FAILURE() << "loaded";
        } catch (const EXMLParseError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.LinePos(), c.column) << e.what();
            EXPECT_NE(e.Message().find(u"line " + IntToStr(c.line)), String::npos) << e.what();
        }
        EXPECT_FALSE(doc.Active()); // a failed load leaves nothing of the old document
    }
}

TEST(XMLDocument, UnicodeTextWithLoneSurrogateFails)
{
    TXMLDocument doc;
    try {
        doc.LoadFromXML(String(u"<a>\n\u0633") + Char(0xD800) + u"</a>");
        ADD_FAILURE() << "loaded";
    } catch (const EXMLParseError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.LinePos(), 2);
    }
}

TEST(XMLDocument, NestingLimit)
{
    // Builds depth elements inside one another with text in the innermost; the first check below
    // shows that this text does not count as a further level.
    const auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<g>";
        xml += "text";
        for (int i = 0; i < depth; ++i)
            xml += "</g>";
        return Bytes(xml);
    };
    TXMLDocument doc;
    EXPECT_NO_THROW(doc.LoadFromBytes(nested(XMLMaxDepth)));
    // One level over the limit, on the same document, which shows that the limit is exact.
    EXPECT_THROW(doc.LoadFromBytes(nested(XMLMaxDepth + 1)), EXMLParseError);
    // Far deeper than any stack would take if anything walked it recursively.
    EXPECT_THROW(doc.LoadFromBytes(nested(200000)), EXMLParseError);
    EXPECT_THROW(doc.LoadFromBytes(TBytes(XMLMaxSize + 1, ' ')), EXMLParseError);
}

TEST(XMLDocument, SavesTheTreeAndReadsItBack)
{
    TXMLDocument doc;
    doc.LoadFromBytes(Bytes("<?xml version='1.0' encoding='ISO-8859-1'?>\n<!DOCTYPE a [<!ENTITY e 'v'>]>"
                            "<a k='&quot;&lt;\xE9'>&e; &amp; <![CDATA[<c>]]><!--n--><b/></a>"));
    // Saving writes the tree and not the source: the entity is replaced by its text, quotes around
    // attributes become double with inner ones escaped, and the line end after the declaration is
    // gone. The section stays a section and <b/> stays short.
    const String expected = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE a [<!ENTITY e 'v'>]>"
                            u"<a k=\"&quot;&lt;\u00E9\">v &amp; <![CDATA[<c>]]><!--n--><b/></a>";
    EXPECT_EQ(doc.XML(), expected);

    // Bytes are UTF-8 and say so; read back they give the same tree.
    TBytesStream stream;
    doc.SaveToStream(stream);
    const std::string saved(stream.Bytes().begin(), stream.Bytes().end());
    // The declaration is exactly 38 characters long, so this also shows that it comes first, with
    // no byte-order mark before it.
    EXPECT_EQ(saved.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_NE(saved.find("\xC3\xA9"), std::string::npos);
    EXPECT_EQ(doc.XML(), expected); // the document itself keeps its declaration
    TXMLDocument reread;
    // Saving leaves the position behind the last byte written, so reading has to start from the
    // beginning again.
    stream.SetPosition(0);
    reread.LoadFromStream(stream);
    // The two documents now declare different encodings, but a declaration is no node and so does
    // not show in the dumps.
    EXPECT_EQ(Dump(reread.Node()), Dump(doc.Node()));
}

// Control characters the tree holds by reference come back from the saved text as they were: a
// carriage return in text or an attribute (alone or as the first half of a Windows line end), a tab
// and a line feed in an attribute, which a reader would take for blanks.
TEST(XMLDocument, SavedTextKeepsCarriageReturnsTabsAndLineFeeds)
{
    const struct {
        const char* xml;
        const char16_t* text;
    } cases[] = {
        {"<a>x&#13;y</a>", u"x\ry"},
        {"<a>x&#13;&#10;y<b>&#13;</b></a>", u"x\r\ny\r"},
        {"<a k='x&#13;&#10;y&#9;z'>t\tu\nv</a>", u"t\tu\nv"},
        {"<a><![CDATA[x\r\ny]]><!--c\r\n--><?p q\r\n?>t</a>", u"x\nyt"},
    };
    for (const auto& c : cases) {
        TXMLDocument doc;
        doc.LoadFromBytes(Bytes(c.xml));
        // Checks the first load by itself; otherwise two loads that both lost the character would
        // still compare equal. In the last case the raw "\r\n" is already "\n" in the tree, and
        // the comment and instruction add nothing to the text.
        ASSERT_EQ(doc.DocumentElement().Text(), c.text) << c.xml;
        TXMLDocument again;
        again.LoadFromXML(doc.XML());
        EXPECT_EQ(Dump(again.Node()), Dump(doc.Node())) << c.xml;
    }
    // Text leaves attributes out, so the value in the third case above is checked here on its own.
    TXMLDocument attributes;
    attributes.LoadFromBytes(Bytes("<a k='x&#13;&#10;y&#9;z'/>"));
    EXPECT_EQ(attributes.DocumentElement().GetAttribute(u"k"), u"x\r\ny\tz");
}

TEST(XMLDocument, NodesOutliveTheirDocument)
{
    TXMLNode root;
    {
        // Held by pointer so that the document is destroyed at the end of this block, while root
        // is still in use outside it.
        auto doc = std::make_unique<TXMLDocument>();
        doc->LoadFromXML(u"<first/>");
        root = doc->DocumentElement();
        // Loading again must build a new tree instead of changing the old one, which root still
        // refers to.
        doc->LoadFromXML(u"<second/>");
        EXPECT_EQ(doc->DocumentElement().NodeName(), u"second");
    }
    EXPECT_EQ(root.NodeName(), u"first");
    TXMLDocument empty;
    EXPECT_FALSE(empty.Active());
    // A document that was never loaded answers with a null node and empty text and does not raise.
    EXPECT_FALSE(empty.DocumentElement());
    EXPECT_EQ(empty.XML(), u"");
}
