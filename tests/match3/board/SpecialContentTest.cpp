// What specials show and play, as the content script makes it, read back
// through the game's own readers: the particles a new special and a bomb
// start, the sweeping ball's animation in the board's resource group, and a
// sound file for every sound of specials and swaps.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/match3/board/Match3Piece.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

class SpecialContentTest : public contenttest::ContentScriptTest {
 protected:
  SpecialContentTest() : ContentScriptTest("make_special_art.py") {}
};

TEST_F(SpecialContentTest, ParticlesOfSpecialsLoad) {
  for (const wchar_t* file :
       {L"images/commons/particles/create_special.pyro", L"images/commons/particles/bomb.pyro"}) {
    SCOPED_TRACE(Kivo::KivoStringToString(file));
    testsupport::LogCapture log;
    auto effect = TMyPyro::Create(10, file, 0, 0);
    EXPECT_NE(effect->effect, nullptr);
    EXPECT_TRUE(effect->IsActive());
    EXPECT_FALSE(log.contains("particle effect"));
  }
  // A piece made special starts the first on itself.
  auto piece = match3test::MakeGem(1, 1);
  piece->CreateParticle(L"images/commons/particles/create_special.pyro");
  ASSERT_NE(piece->mParticle, nullptr);
  EXPECT_NE(piece->mParticle->effect, nullptr);
}

TEST_F(SpecialContentTest, SweepingBallIsInTheBoardsGroup) {
  pugi::xml_document res;
  ASSERT_TRUE(
      res.load_file((testsupport::sourceDir() + "/content/assets/properties/res.xml").c_str()));
  const pugi::xml_node entry =
      res.select_node("//group[@name='match3_test']/res[@name='ultraball']").node();
  ASSERT_TRUE(entry);
  EXPECT_EQ(std::string(entry.attribute("ani").value()), "2");
  auto ball = TAnimatedTexture::Create(entry.attribute("image").value(), false);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->frames.size(), 4u);
  EXPECT_EQ(ball->functions.count("main"), 1u);
}

TEST_F(SpecialContentTest, EverySoundOfSpecialsAndSwapsHasAFile) {
  ExpectSoundFiles({"match3.special", "match3.fx_multi", "match3.explosion", "match3.wrong_swap"});
}

}  // namespace
