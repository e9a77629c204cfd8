// Feeds one input as both bot tables ("properties/botpiece.xml", read with
// pugixml, and "properties/bots.xml", read with TinyXML) and places a bot
// of every type the tables define.
#include <android/log_desktop.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"

namespace {
// Replaces any earlier contents, since the files stay in place from one input to the next.
void Write(const char* name, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(name, "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  // A writable array, because mkdtemp fills in the X's in place. The chdir then makes the relative
  // "properties/" paths land in this new folder.
  char folder[] = "/tmp/fuzz_bot_tables_XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
  std::system("mkdir -p properties");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both tables get the same bytes, so one input reaches both XML readers; they must be written
  // before either LoadXML call.
  Write("properties/botpiece.xml", data, size);
  Write("properties/bots.xml", data, size);
  TBotManager2 riding;
  riding.LoadXML();
  for (const sBotPieceDefinition* d : riding.mDefinitions) {
    TMatch3Piece piece;
    piece.PreInit(0, 0, L"0", SPECIAL_NONE);
    piece.mSprite = TBatchSprite::Create(5);
    riding.AddBot("b", d->name, 1, 3, 1, false, &piece, COLOR_BLUE, false, false, {-1, -1}, false,
                  false);
    // The piece lives for one turn of the loop and AddBot was given its address, so the bots go
    // before it does.
    riding.KillAllBots();
  }
  TBotManager side;
  side.Init(Kivo::TPoint<int>(64, 64), nullptr);
  side.LoadXML();
  for (const sSideBotDefinition* d : side.mDefinitions)
    side.AddBot("s", Kivo::TPoint<int>(-1, 0), d->name, 2, 1, 0, false, false, 1);
  return 0;
}
