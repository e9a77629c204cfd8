// The board's content as the content script makes it, read back through the
// game's own readers: every frame the pieces, cells and bursts name, the
// multicolour and effect animations, the effect pictures and particle, the
// riding bot's skins and animations, and a sound file for every sound the
// board plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/board/Match3Piece.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

// The base fixture's SetUp runs this script into the test's asset folder and asserts that it
// returns 0. Each test therefore reads newly made files, and a failed script stops a test before
// its body starts.
class BoardContentTest : public contenttest::ContentScriptTest {
 protected:
  BoardContentTest() : ContentScriptTest("make_board_art.py") {}
};

// Builds 51 names: six fixed ones, six for each of six numbers, and nine for the levels 1 to 3.
// For i = 2 the inner loop gives "2", "bomb_2", "v2", "h2" and "cb2", and the line after it gives
// "2s".
std::vector<std::string> PieceFrames() {
  std::vector<std::string> frames = {"diamond", "drop", "chain_0", "skull", "ice", "rock"};
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    for (const char* f : {"", "bomb_", "v", "h", "cb"}) frames.push_back(f + n);
    frames.push_back(n + "s");
  }
  // Counting starts at 1 because the fixed list already holds the first form of each: "drop",
  // "chain_0" and "skull".
  for (int k = 1; k <= 3; ++k) {
    for (const char* f : {"drops", "chain_", "skull_"}) frames.push_back(f + std::to_string(k));
  }
  return frames;
}

TEST_F(BoardContentTest, AtlasesHoldEveryFrameTheBoardNames) {
  struct Case {
    const char* atlas;
    std::vector<std::string> frames;
  } cases[] = {{"gems", PieceFrames()},
               {"fields", {"field01", "field03", "field_destr", "field_destr2"}},
               {"ice", {"rock", "mushroom"}},
               {"destroy", {"blow1", "circle", "destroy"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atlas);
    auto atlas =
        TAtlasTexture::Create(std::string("images/match3/atlases/") + c.atlas + ".xml", false);
    // A missing atlas has to end the test here, since the loop below reads through the pointer.
    // Atlases later in the table then go unchecked in that run.
    ASSERT_TRUE(atlas);
    for (const std::string& f : c.frames) {
      const sAtlasRect* r = atlas->GetAtlasRect(f);
      ASSERT_NE(r, nullptr) << f;
      // Just the width is compared, so a frame of another height would still pass.
      EXPECT_EQ(r->width, 64) << f;
    }
  }
  // Each animation must have exactly four frames and a function called "main"; a script that makes
  // more or fewer frames needs this number changed with it.
  for (const char* name : {"multi", "bomb_romb_anim", "line_pu", "hammer_pu"}) {
    SCOPED_TRACE(name);
    auto anim = TAnimatedTexture::Create(std::string("images/match3/anim/") + name + ".xml", false);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->frames.size(), 4u);
    EXPECT_EQ(anim->functions.count("main"), 1u);
  }
  // These pictures are only looked for on disk, not decoded, so an unreadable PNG would not be
  // noticed here.
  for (const char* name : {"blow_bomb_fx", "cross_bomb_fx", "bomb_line_fx", "rock"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(asset(std::string("images/match3/fx/") + name + ".png")))
        << name;
  }
}

TEST_F(BoardContentTest, ColourBlastParticleLoadsWhereTheBoardAsksForIt) {
  // The board names the file as the colour blast plays it; the particle
  // sprite looks it up under its effect folder.
  testsupport::LogCapture log;
  // The log capture has to exist before this call, because a lookup failure is reported while the
  // sprite is being created. EffectCreationTest expects the same path from the colour blast, so
  // the two have to change together.
  auto effect = TMyPyro::Create(10, L"images/commons/particles/multiball.pyro", 0, 0);
  EXPECT_NE(effect->effect, nullptr);
  EXPECT_FALSE(log.contains("not found"));
}

TEST_F(BoardContentTest, RidingBotHasEverySkinAndAnimation) {
  auto root = TSprite::Create(0);
  Kivo::TSpineManagerAlt spine;
  spine.Init(root, 10);
  spine.AddAnim("bot", "images/match3/bots/bot_piece.json", Kivo::KivoVector2(0, 0), 10, false,
                false, 1);
  Kivo::TSpineAnim* bot = spine.GetAnim("bot");
  ASSERT_NE(bot, nullptr);
  auto piece = std::make_unique<TMatch3Piece>();
  // The skin names come from ApplyBotSkinName, not from a list here. A skin renamed in either the
  // game or the skeleton makes ChangeSkin fail for that colour.
  for (int colour = 1; colour <= 6; ++colour) {
    piece->mColor = static_cast<eColor>(colour);
    piece->ApplyBotSkinName();
    EXPECT_TRUE(bot->ChangeSkin(piece->mBotSkin)) << piece->mBotSkin;
    EXPECT_TRUE(bot->ChangeSkin(piece->mBotEatSkin)) << piece->mBotEatSkin;
  }
  const std::vector<std::string> anims = bot->GetAnimList();
  // The names are compared letter for letter with those in the skeleton, so their spelling has to
  // stay exactly as the content has it.
  for (const char* a : {"apperance", "idle", "idle1", "idle2", "eat", "eat_reverse", "idle_fat",
                        "idle1_fat", "idle2_fat"}) {
    EXPECT_NE(std::find(anims.begin(), anims.end(), a), anims.end()) << a;
  }
}

TEST_F(BoardContentTest, SkeletalBotRidesAPieceAndFadesIn) {
  testsupport::LogCapture log;
  auto piece = match3test::MakeGem(2, 3, 2);
  piece->InitBot("rider", "drops", "images/match3/bots/bot_piece.json", COLOR_GREEN, 2, {}, false,
                 true, Kivo::KivoVector2(20, 10), false);
  ASSERT_NE(piece->mSpine, nullptr);
  Kivo::TSpineAnim* rider = piece->mSpine->GetAnim("rider");
  ASSERT_NE(rider, nullptr);
  EXPECT_TRUE(log.contains("CHANGE SKIN bot_green"));
  EXPECT_EQ(rider->idleList, (std::vector<std::string>{"idle1", "idle2"}));
  const float factor = Kivo::TInstances::GetTInst().GetFactorMap(false);
  // The offset of 20 given to InitBot is divided by the map factor before it reaches the sprite,
  // so the expected place follows whatever factor is in force.
  EXPECT_FLOAT_EQ(rider->sprite->spec.transform.m20, 20 / factor);
  EXPECT_TRUE(piece->mBotFadeIn);
  // Fifteen updates of 1/60 s make 0.25 s and bring alpha to 0.5, which puts the whole fade at
  // half a second.
  for (int i = 0; i < 15; ++i) piece->Update(1 / 60.0f);
  EXPECT_NEAR(piece->mBotAlpha, 0.5f, 1e-4f);
  EXPECT_TRUE(piece->mBotFadeIn);
  // Thirty updates would be just enough in exact arithmetic; the 31st covers rounding in the
  // summed steps. Alpha must then be exactly 1, so it is held there and does not overshoot, and
  // the fade flag is cleared.
  for (int i = 0; i < 16; ++i) piece->Update(1 / 60.0f);
  EXPECT_EQ(piece->mBotAlpha, 1.0f);
  EXPECT_FALSE(piece->mBotFadeIn);
  // Emptied so that the next skin message can only come from Eat, not from InitBot.
  log.clear();
  piece->Eat();
  EXPECT_TRUE(log.contains("CHANGE SKIN bot_eat_fat_green"));
  EXPECT_EQ(rider->idleName, "idle_fat");
  piece->ReleaseEated();
  EXPECT_EQ(rider->idleName, "idle");
  // A type change takes the bot off the piece.
  piece->SwitchToType(L"1", SPECIAL_NONE, "1", false, L"", L"", true);
  // The rider pointer was obtained through mSpine, which is gone after the switch, so nothing
  // reads it from here on.
  EXPECT_FALSE(piece->mHasBot);
  EXPECT_EQ(piece->mSpine, nullptr);
}

TEST_F(BoardContentTest, EverySoundOfPiecesAndCellsHasAFile) {
  std::vector<std::string> sounds = {"match3.mushromm_grows", "match3.mushromm_death",
                                     "match3.destroy",        "match3.destroy_goldback",
                                     "match3.fx_line",        "match3.fx_bomb",
                                     "match3.fx_cross",       "match3.fx_fat",
                                     "match3.bot_chain",      "match3.skull_fly"};
  for (int k = 1; k <= 8; ++k) sounds.push_back("match3.combo_sound" + std::to_string(k));
  for (const char* kind : {"butterfly", "special", "harmless", "drops", "freeze", "flower"}) {
    // The emergence sounds are asked of the piece code for both values of the flag, adding 12
    // names to the 10 listed and the 8 combo sounds. ExpectSoundFiles then looks up all 30 in the
    // sound table and checks that each file begins with "RIFF".
    for (bool good : {false, true}) sounds.push_back(TMatch3Piece::BotEmergenceSound(kind, good));
  }
  ExpectSoundFiles(sounds);
}

}  // namespace
