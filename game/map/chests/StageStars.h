// The stars a chapter's stages hold, as the chests count them: per stage the
// stars of the player's level results, and the stars of the level just won
// that are still flying to the stage's chest.
#pragma once

#include <utility>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"

namespace Kivo {
struct Chapter;
}

// ((stage, stars), still flying) per stage with a result, in the order the
// chapter's levels first reach each stage. The flying stars are the profile's
// "addstar" for the stage of its "addstar_lvl", else 0.
std::vector<std::pair<Kivo::TPoint<int>, int>> ChapterStageStars(const Kivo::Chapter& chapter);
