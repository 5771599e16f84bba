#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace eng {

// Prints a document indented, so that every text reads back exactly as it was set:
// carriage returns and texts made only of whitespace (which the parser would normalise or
// drop) are written as character references.
std::string printXmlDocument(const tinyxml2::XMLDocument& document);

} // namespace eng
