/*
 * Cuts text in one pass from left to right; splitString wraps split with a fresh vector, so empty
 * text gives an empty list.
 */
#include "game/foundation/data/SplitString.h"

namespace Kivo {

void split(const std::string& text, char delimiter, std::vector<std::string>& out) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      return;
    }
    out.push_back(text.substr(start, end - start));
    // For "a,b," this reaches 4, the text's size, and the loop ends.
    start = end + 1;
  }
}

namespace StringUtils {
std::vector<std::string> splitString(const std::string& text, char delimiter) {
  std::vector<std::string> out;
  split(text, delimiter, out);
  return out;
}
}  // namespace StringUtils

}  // namespace Kivo
