// Cutting a narrow string at a delimiter: each piece runs up to the next
// delimiter, a trailing delimiter adds no empty piece, a leading one gives a
// leading empty piece.
#pragma once

#include <string>
#include <vector>

namespace Kivo {

// Appends the pieces; out is not cleared first.
void split(const std::string& text, char delimiter, std::vector<std::string>& out);

namespace StringUtils {
std::vector<std::string> splitString(const std::string& text, char delimiter);
}  // namespace StringUtils

}  // namespace Kivo
