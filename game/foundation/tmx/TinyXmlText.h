// Parsing text with TinyXML. It steps over a UTF-8 sequence by the length its
// lead byte gives, so a lead byte just before the end would carry it past the
// terminator and read beyond the text; a few trailing NULs keep every such
// step inside the text's own memory.
#pragma once

#include <tinyxml.h>

#include <string>

namespace Tmx {

inline void ParseTinyXml(TiXmlDocument& doc, const std::string& text) {
  std::string padded;
  padded.reserve(text.size() + 8);
  padded.append(text).append(8, '\0');
  doc.Parse(padded.c_str());
}

}  // namespace Tmx
