#pragma once
// The general entities a document declares in its internal subset, expanded where the document
// refers to them, before the parser reads it. Internal to the XML document.
#include <string>
#include <string_view>

namespace XMLEntities {

// When the document's type declaration declares internal general entities and the text refers to
// one of them, writes the text with every such reference expanded into expanded and returns true;
// otherwise returns false and the text stands as it is. References to external, parameter and
// undeclared entities stay as written. Raises EXMLParseError for an entity that refers to itself,
// entities nested deeper than XMLMaxEntityDepth, or expansions past XMLMaxEntityText.
bool Expand(std::string_view text, std::string& expanded);

} // namespace XMLEntities
