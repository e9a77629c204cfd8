// TMX maps written for the board's tests: layer rows in characters, a
// legend naming each character's tile type.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace match3test {

// Layer rows in characters; the legend names each character's tile type.
// '.' is no tile and '?' a tile id the tile set does not hold.
struct MapLayer {
  std::string name;
  std::vector<std::string> rows;
};

inline std::string MakeTmx(int w, int h, const std::map<char, std::string>& legend,
                    const std::vector<MapLayer>& layers) {
  std::map<char, int> ids;
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\""
      << " width=\"" << w << "\" height=\"" << h << "\" tilewidth=\"64\" tileheight=\"64\">\n"
      << " <tileset firstgid=\"1\" name=\"board\" tilewidth=\"64\" tileheight=\"64\">\n";
  int next = 1;  // local id 0 reads as no tile
  for (const auto& [c, type] : legend) {
    ids[c] = next;
    out << "  <tile id=\"" << next << "\"><properties><property name=\"type\" value=\"" << type
        << "\"/></properties></tile>\n";
    ++next;
  }
  out << " </tileset>\n";
  for (const MapLayer& layer : layers) {
    const int lw = static_cast<int>(layer.rows.empty() ? 0 : layer.rows[0].size());
    out << " <layer name=\"" << layer.name << "\" width=\"" << lw << "\" height=\""
        << layer.rows.size() << "\">\n  <data encoding=\"csv\">\n";
    for (size_t y = 0; y < layer.rows.size(); ++y) {
      for (size_t x = 0; x < layer.rows[y].size(); ++x) {
        const char c = layer.rows[y][x];
        const int gid = c == '.' ? 0 : c == '?' ? 90 : ids.at(c) + 1;
        out << gid << ((y + 1 == layer.rows.size() && x + 1 == layer.rows[y].size()) ? "" : ",");
      }
      out << "\n";
    }
    out << "  </data>\n </layer>\n";
  }
  out << "</map>\n";
  return out.str();
}

}  // namespace match3test
