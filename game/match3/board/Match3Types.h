// The board's enumerations and records. Their values are stored in level
// data, profile keys and tables, so they never change.
#pragma once

#include <string>

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

enum eColor { COLOR_NONE = 0, COLOR_BLUE = 1, COLOR_GREEN = 2, COLOR_BROWN = 3, COLOR_YELLOW = 4,
              COLOR_GREY = 5, COLOR_RED = 6 };

enum eSpecial { SPECIAL_NONE = 0, SPECIAL_VLINE = 1, SPECIAL_HLINE = 2, SPECIAL_BOMB = 3,
                SPECIAL_CROSS_BOMB = 4, SPECIAL_FAT_BOMB = 5, SPECIAL_MULTICOLOR = 6 };

namespace Kivo {
enum eCondition { COND_BACK = 0, COND_RESOURCES = 1, COND_SCORE = 2, COND_BOT = 3, COND_SKULL = 4,
                  COND_DROPS = 5, COND_DIAMOND = 6, COND_ICE = 7 };
}

// Any value other than these makes a coloured gem.
enum ePieceType { PIECE_GEM = 0, PIECE_DIAMOND = 1, PIECE_DROP = 2 };

// The kind of a blast, a blast picture, a board effect or a blocker hit.
enum eFXType { FX_NONE = 0, FX_ROW = 1, FX_COLUMN = 2, FX_MULTICAST = 3, FX_PARTICLE = 4,
               FX_FLIGHT = 5, FX_CROSS = 6, FX_BOMB = 7, FX_SKULL_FLY = 8, FX_ROCK = 10,
               FX_POWERUP_COLUMN = 11, FX_HAMMER = 12, FX_DESTROY = 15, FX_DESTROY_STAR = 16,
               FX_COVER = 17, FX_CHAIN = 18, FX_SHUFFLE = 19, FX_MAGIC_BALL = 20 };

enum eFallDir { FALL_NONE = 0, FALL_STAY = 1, FALL_DOWN = 2, FALL_DOWN_LEFT = 3, FALL_DOWN_RIGHT = 4 };

constexpr int kBoardSide = 9;
constexpr int kBoardCells = kBoardSide * kBoardSide;
constexpr int kMaxPieceTypes = 34;

inline int CellIndex(int x, int y) { return x * kBoardSide + y; }

// A type or frame name as the atlases key it: the names are plain ASCII, so
// each wide character is taken as it is.
inline std::string NarrowName(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// One entry of the level's piece-type table.
struct sRes {
  std::wstring name;
  std::wstring kind;
  int index = 0;
  eColor color = COLOR_NONE;
  eSpecial special = SPECIAL_NONE;
};

// A teleport: a piece leaving the entry cell reappears at the exit. In the
// per-cell table, number counts the teleports touching the cell.
struct sTeleport {
  int entryX = 0, entryY = 0;
  int exitX = 0, exitY = 0;
  int number = 0;
  bool isEntry = false, isExit = false;
};

// One goal icon of the level-start display.
struct sTaskStart {
  Kivo::SharedItemRef<Kivo::KivoImage> icon;
  int count = 0;
  int zero = 0;
  int kind = 0;
  std::string label;
};

// A colour word of the puzzle data; "" and unknown words give COLOR_NONE.
eColor ConvertColor(const std::string& word);
// The tint of a colour; white for anything that is no colour.
Kivo::KivoColor GetTineByColor2(int color);
