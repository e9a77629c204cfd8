// The level's TMX map into the board's set-up maps. The reader creates no
// piece and no cell; the fill and the background read what it leaves.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/tmx/TmxMap.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "halvex/core/MPTK.h"

namespace {

// Tile names count from 1 and the slot arrays from 0, so "teleport1d" fills slot 0 and
// "teleport18d" fills slot 17, the last one.
constexpr int kTeleportSlots = 18;

// The names come from tables that updates replace: only a plain relative
// name under the levels folder is opened.
bool IsSafeLevelName(const std::string& name) {
  // A leading slash would make the path absolute and leave the levels folder, so it is refused
  // before the parts are looked at.
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return false;
  // A std::string can hold a zero byte in its middle, while a C string ends there; such a name
  // could be checked as one path and opened as another.
  if (name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash is seen: for "a/" the second pass starts at 2, equal
  // to the size, gets an empty part and refuses the name. Without a trailing slash the last part
  // sets start to size + 1 and the loop ends.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// False covers both an unreadable file and text that fails to parse, so the caller can treat a
// damaged file like a missing one. The map may have been partly filled by then and should not be
// used.
bool ParseFile(const Kivo::KivoString& path, Tmx::Map* map) {
  Kivo::Buffer buffer;
  if (!Kivo::Buffer::ReadBufferFromFile(path, buffer)) return false;
  const char* data = reinterpret_cast<const char*>(buffer.GetDataPtr());
  map->ParseText(std::string(data ? data : "", data ? buffer.GetDataLen() : 0));
  return !map->hasError;
}

// "chain:N" gives N; any other text gives 0.
int ChainCount(const std::string& type) {
  // "chain:2" has its colon at 5, the text before it matches and 2 comes back. Text after the
  // colon that does not start with a number also gives 0, through atoi.
  const size_t colon = type.find(':');
  if (colon == std::string::npos || colon == 0) return 0;
  if (type.compare(0, colon, "chain") != 0) return 0;
  const std::string rest = type.substr(colon + 1);
  if (rest.empty()) return 0;
  return std::atoi(rest.c_str());
}

// The step number N of a layer named prefix + N, N from 1 to 12; else 0.
int StepOf(const std::string& name, const char* prefix) {
  const std::string p(prefix);
  // At most two characters may follow the prefix, which keeps n below 100. "Hand12" gives 12,
  // while "Hand13" passes this test and is turned to 0 by the range check at the end.
  if (name.compare(0, p.size(), p) != 0 || name.size() == p.size() || name.size() > p.size() + 2)
    return 0;
  int n = 0;
  for (size_t i = p.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

}  // namespace

// Returns true when the layer's name marks it as a tutorial layer, even if none of its cells
// matched, so that ReadLevelMap does not go on to read it as a board layer. The four prefixes
// differ, so at most one of the step numbers is non-zero and one branch serves the whole layer.
bool TMatch3Puzzle::ReadTutorialLayer(const Tmx::Layer& layer, int w, int h,
                                      const std::function<bool(int, std::string*)>& typeOf) {
  static const std::map<std::string, std::string> kHands = {
      {"fb0", "swipe_up"},    {"fb2", "swipe_down"},   {"fb1", "swipe_left"}, {"fb4", "swipe_right"},
      {"b2", "touch_left"},   {"b4", "touch_right"},   {"fb3", "none"},       {"fb5", "none"},
      {"b0", "none"},         {"b1", "none"},          {"b3", "none"},        {"b5", "none"}};
  static const std::map<std::string, std::string> kArrows = {{"tutorial_up", "top"},
                                                             {"tutorial_down", "bottom"},
                                                             {"tutorial_left", "left"},
                                                             {"tutorial_right", "right"}};
  const int hand = StepOf(layer.name, "Hand"), tutorial = StepOf(layer.name, "Tutorial");
  const int zone = StepOf(layer.name, "Clickzone"), arrow = StepOf(layer.name, "Arrow");
  if (!hand && !tutorial && !zone && !arrow) return false;
  // The step is listed once per layer, before any cell is read, so a Tutorial layer without useful
  // tiles still counts as a step.
  if (tutorial) mTutorialStepIds.push_back(tutorial);
  int templ = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::string type;
      if (!typeOf(layer.GetTileId(x, y), &type)) type.clear();
      if (hand) {
        auto it = kHands.find(type);
        // The hand is put at the centre of its cell: with cells 40 wide, column 2 gives 80 + 20 =
        // 100. The board origin is not added here.
        if (it != kHands.end())
          mTutorialHands.push_back({hand, it->second, x * mCellW + 0.5f * mCellW,
                                    y * mCellH + 0.5f * mCellH});
      } else if (tutorial) {
        if (type == "fade") mTutorialFadeCells.push_back({tutorial, x, y});
        int t = 0;
        char extra = 0;
        // A result of 1 means that nothing follows the number. Rebuilding the text from t then
        // refuses other spellings that sscanf accepts, such as "t07" or "t+7".
        if (std::sscanf(type.c_str(), "t%d%c", &t, &extra) == 1 && t >= 1 && t <= 15 &&
            type == "t" + std::to_string(t))
          templ = t;
        if (templ > 0) mTutorialTemplateUses.push_back({tutorial, templ});
      } else if (zone) {
        if (type == "cz") {
          MPTK::logMessage("CZ");
          mTutorialClickZones.push_back({zone, Kivo::TRect<int>(x * mCellW, y * mCellH, mCellW, mCellH)});
        }
      } else if (arrow) {
        auto it = kArrows.find(type);
        if (it != kArrows.end()) {
          mTutorialArrows.push_back({arrow, it->second, x, y});
          // Every key of kArrows starts with the eight letters of "tutorial", so substr(8) stays
          // in range and leaves an ending such as "_up".
          MPTK::logMessage("tutorial%d%s x=%d y=%d", -1, type.substr(8).c_str(), x, y);
        }
      }
    }
  }
  return true;
}

// The map in the updates folder is tried first, and the packaged one is used when that cannot be
// read or parsed. A name that is refused, or found in neither place, leaves the board as it was.
void TMatch3Puzzle::LoadTMX(const std::string& name) {
  if (!IsSafeLevelName(name)) {
    MPTK::logMessage("Error: level map name refused %s", name.c_str());
    return;
  }
  Tmx::Map map;
  const Kivo::KivoString updated =
      Kivo::GetAppDataFolder() + L"Updates/v1.5.4/levels/" + Kivo::StringToKivoString(name);
  if (!ParseFile(updated, &map)) {
    // The packaged text goes into a fresh map, so nothing left by a failed parse of the updated
    // file can mix with it.
    Tmx::Map packaged;
    const std::string path = "levels/" + name;
    if (!ParseFile(Kivo::StringToKivoString(path), &packaged)) {
      MPTK::logMessage("Error: File not found %s", path.c_str());
      return;
    }
    ReadLevelMap(packaged);
    return;
  }
  ReadLevelMap(map);
}

// Fills the set-up maps layer by layer, in the order the file lists them. The goals, the
// random-level and factory flags, the piece types and the cell size are read here, so they must be
// set before the call. CreateTeleportPoints relies on the cell kinds and level teleports gathered
// here.
bool TMatch3Puzzle::ReadLevelMap(const Tmx::Map& map) {
  // The size is checked before anything is stored, so a refused map changes neither mWidth nor
  // mHeight.
  if (map.width < 1 || map.height < 1 || map.width > kBoardSide || map.height > kBoardSide) {
    MPTK::logMessage("Error: level map of %d x %d cells refused", map.width, map.height);
    return false;
  }
  mWidth = map.width;
  mHeight = map.height;
  const Tmx::Tileset* tiles = map.FindTileset(1);
  // The tile's "type", or false when the id names no tile.
  auto typeOf = [tiles](int id, std::string* type) {
    type->clear();
    // Id 0 is an empty cell, which is valid: it gives true with an empty type. That lets callers
    // tell it from an id the tileset does not know.
    if (id == 0) return true;
    const Tmx::Tile* tile = tiles ? tiles->GetTile(id) : nullptr;
    if (!tile) return false;
    *type = tile->properties.GetLiteralProperty("type");
    return true;
  };
  const bool drops = std::find(mGoals.begin(), mGoals.end(), Kivo::COND_DROPS) != mGoals.end();
  const bool diamonds = std::find(mGoals.begin(), mGoals.end(), Kivo::COND_DIAMOND) != mGoals.end();

  for (const Tmx::Layer* layer : map.layers) {
    // A layer is read over no more than the map.
    const int w = std::min(layer->width, mWidth), h = std::min(layer->height, mHeight);
    const std::string& lname = layer->name;
    if (lname == "Teleports") {
      sTeleport slots[kTeleportSlots];
      // Separate flags are needed because column 0, row 0 is a valid end, so the coordinates alone
      // cannot show whether an end was found.
      bool hasEntry[kTeleportSlots] = {}, hasExit[kTeleportSlots] = {};
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          std::string type;
          if (!typeOf(layer->GetTileId(x, y), &type) || type.empty()) continue;
          if (type == "startpos") {
            mSpawnColumnDone[x] = true;
            mSpawnMap[CellIndex(x, y)] = true;
            continue;
          }
          int n = 0;
          char end = 0, extra = 0;
          // Exactly two fields must match: "teleport3d" gives 3 and 'd'. A missing letter yields
          // one field and a trailing character yields three, and both are skipped. If an end
          // appears twice, the later cell in row order wins.
          if (std::sscanf(type.c_str(), "teleport%d%c%c", &n, &end, &extra) != 2) continue;
          if (n < 1 || n > kTeleportSlots) continue;
          if (end == 'd') {
            slots[n - 1].entryX = x, slots[n - 1].entryY = y, hasEntry[n - 1] = true;
          } else if (end == 'u') {
            slots[n - 1].exitX = x, slots[n - 1].exitY = y, hasExit[n - 1] = true;
          }
        }
      }
      for (int i = 0; i < kTeleportSlots; ++i) {
        if (!hasEntry[i] && !hasExit[i]) continue;
        // A teleport with one end would send pieces to the corner cell.
        if (!hasEntry[i] || !hasExit[i]) {
          MPTK::logMessage("Error: teleport %d has only one end, left out", i + 1);
          continue;
        }
        slots[i].number = i;
        mLevelTeleports.push_back(slots[i]);
      }
      continue;
    }
    if (ReadTutorialLayer(*layer, w, h, typeOf)) continue;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int id = layer->GetTileId(x, y);
        const int at = CellIndex(x, y);
        std::string type;
        const bool found = typeOf(id, &type);
        if (lname == "Fon") {
          if (!found) {
            MPTK::logMessage("FON TILE NOT FOUND!");
            continue;
          }
          // Any type not named below, an empty cell included, stores kind 0 with no cover.
          // CreateTeleportPoints treats kind 1 as a hole and kind 2 as a playing cell.
          int kind = 0, cover = 0;
          if (type == "holey") {
            kind = 1;
          } else if (type == "field01") {
            kind = 2;
          } else if (type == "field_destr") {
            kind = 2, cover = 1;
          } else if (type == "field_destr2") {
            kind = 2, cover = 2;
          } else if (type == "butterfly_factory" && mHasFactories) {
            // The cell itself holds no piece.
            if (mButterflyManager) {
              mButterflyManager->AddFactory(
                  x, y, Kivo::KivoVector2(x * mCellW + 0.5f * mCellW, y * mCellH + 0.5f * mCellH));
            }
            SetColorMap(x, y, COLOR_NONE);
          }
          mCellKindMap[at] = kind;
          mCoverMap[at] = cover;
        } else if (lname == "Pieces") {
          if (!found) {
            MPTK::logMessage("TMX TILE TYPE NOT SET!");
            continue;
          }
          if (type == "rock") {
            mRockMap[at] = true;
            continue;
          }
          if (type == "mushroom") {
            mRockMap[at] = false;
            mMushroomMap[at] = true;
            mHasMushrooms = true;
            continue;
          }
          bool generic = true;
          bool dropMatched = false;
          if (drops && (type == "drops1" || type == "drops2" || type == "drops3")) {
            dropMatched = true;
            mRockMap[at] = false;
            // The sixth character is the digit, so "drops2" stores 2.
            mDropKindMap[at] = type[5] - '0';
            TMatch3DropPanel* panel = mInterface ? mInterface->GetDropPanel() : nullptr;
            if (mRandomLevel && panel) panel->AddPreloadPiece({x, y}, mDropKindMap[at]);
            // On a fixed level the drop is complete here, and going on would also give the cell a
            // preset colour. On a random level the panel holds the piece, and the code below only
            // clears the rock flag again.
            generic = mRandomLevel;
          }
          if (!dropMatched && diamonds && type == "diamond") {
            mRockMap[at] = false;
            if (!mRandomLevel) mDiamondMap[at] = true;
            TMatch3DiamondPanel* panel = mInterface ? mInterface->GetDiamondPanel() : nullptr;
            if (mRandomLevel && panel) panel->AddPreloadPiece({x, y});
            generic = mRandomLevel;
          }
          if (!generic) continue;
          mRockMap[at] = false;
          // "-1" clears the rock but leaves the presets alone. A random level takes no presets
          // from the map either.
          if (type == "-1" || mRandomLevel) continue;
          if (type == "multicolor") {
            mPresetColorMap[at] = COLOR_NONE;
            mPresetSpecialMap[at] = SPECIAL_MULTICOLOR;
          } else {
            const std::wstring wide = Kivo::StringToKivoString(type);
            eColor colour = COLOR_NONE;
            eSpecial special = SPECIAL_NONE;
            for (const sRes& res : mPieceTypes) {
              if (res.name == wide) {
                colour = res.color;
                special = res.special;
                break;
              }
            }
            // A name missing from mPieceTypes stores COLOR_NONE and SPECIAL_NONE.
            mPresetColorMap[at] = colour;
            mPresetSpecialMap[at] = special;
          }
          // An empty cell names no type: it would enable an index the table
          // does not hold, and refills would draw a piece without a type.
          // Nor does a special without a colour of its own (the cell draws
          // one): enabled, its type would be drawn as a cell left empty.
          const bool colourless =
              mPresetSpecialMap[at] != SPECIAL_NONE && mPresetColorMap[at] == COLOR_NONE;
          for (int i = 0; !type.empty() && !colourless && i < kMaxPieceTypes; ++i) {
            // An index already enabled is passed over, so a type found in many cells is counted
            // once in mTypeCount, provided the table lists its name once.
            if (mTypeEnabled[i] || GetTypeFromInt(i) != Kivo::StringToKivoString(type)) continue;
            mTypeEnabled[i] = true;
            break;
          }
        } else if (lname == "Chains") {
          if (id == 0) {
            mChainMap[at] = false;
            mChainCountMap[at] = 0;
            continue;
          }
          mChainMap[at] = true;
          // Three links at most: the chain art has no more.
          mChainCountMap[at] = std::max(0, std::min(3, ChainCount(type)));
        } else if (lname == "Drops") {
          if (found && type == "drops") mDropExitLine.push_back({x, y});
        } else if (lname == "Butterfly") {
          if (found && type == "butterfly") mSkullCells.push_back({x, y});
        }
      }
    }
  }
  // Only a fixed level takes its number of types from the map; on a random level mTypeCount keeps
  // the value it had.
  if (!mRandomLevel) {
    mTypeCount = static_cast<int>(std::count(std::begin(mTypeEnabled), std::end(mTypeEnabled), true));
  }
  // This waits until every layer is read, because the layers of one tutorial step may stand
  // anywhere in the file.
  BuildTutorialRecords();
  return true;
}

void TMatch3Puzzle::CreateTeleportPoints() {
  mTeleports.clear();
  // A piece that would fall into a gap of holes comes out at the next
  // playing cell below it.
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      if (mCellKindMap[CellIndex(x, y)] != 1) continue;
      int k = y + 1;
      while (k < mHeight && mCellKindMap[CellIndex(x, k)] != 2) ++k;
      // No playing cell is left below, so the rest of the column can hold no further gap to
      // bridge.
      if (k >= mHeight) break;
      sTeleport t;
      t.entryX = x, t.entryY = y - 1, t.exitX = x, t.exitY = k;
      mTeleports.push_back(t);
      // The scan resumes below the exit, so a run of several holes makes one teleport.
      y = k;
    }
  }
  const float cw = static_cast<float>(mCellW), ch = static_cast<float>(mCellH);
  for (const sTeleport& t : mLevelTeleports) {
    // The layer is created on first need, so a level with only column gaps gets no teleport
    // sprites.
    if (!mTeleportLayer) mTeleportLayer = TSprite::Create(3);
    mTeleportLayer->SetVisible(true);
    mTeleports.push_back(t);
    auto entry = TAnimSprite::Create(3, GetAnimTexture(std::string("teleport_down_anim")));
    entry->Play("main");
    entry->spec.transform.m20 = t.entryX * cw - cw / 9 + mOriginX;
    // With cells 90 high and the origin at 0, an entry in row 3 is drawn at 270 + 67.5 = 337.5,
    // low in its cell. An exit in that row is drawn at 270 - 10 = 260, just above its cell.
    entry->spec.transform.m21 = t.entryY * ch + 0.75f * ch + mOriginY;
    mTeleportLayer->AddChild(entry, true);
    auto exit = TAnimSprite::Create(3, GetAnimTexture(std::string("teleport_up_anim")));
    exit->Play("main");
    exit->spec.transform.m20 = t.exitX * cw - cw / 9 + mOriginX;
    exit->spec.transform.m21 = t.exitY * ch - ch / 9 + mOriginY;
    mTeleportLayer->AddChild(exit, true);
  }
  auto onBoard = [this](int x, int y) { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; };
  // Gap teleports come before the level's own in mTeleports. Where two share an entry or exit
  // cell, the later one overwrites the coordinates, so the level's teleport wins, and number is
  // raised once for each.
  for (const sTeleport& t : mTeleports) {
    // A hole in the top row has its entry above the board: no table cell.
    if (onBoard(t.entryX, t.entryY)) {
      sTeleport& in = mTeleportTable[CellIndex(t.entryX, t.entryY)];
      in.isEntry = true;
      in.exitX = t.exitX, in.exitY = t.exitY;
      ++in.number;
    }
    if (onBoard(t.exitX, t.exitY)) {
      sTeleport& out = mTeleportTable[CellIndex(t.exitX, t.exitY)];
      out.isExit = true;
      out.entryX = t.entryX, out.entryY = t.entryY;
      ++out.number;
    }
  }
}
