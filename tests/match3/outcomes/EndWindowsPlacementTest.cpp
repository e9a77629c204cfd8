// What the end windows lay out stays inside its plate: the lose window's
// play-on row (label, coin, price) inside its button, and the win window's
// score on one line of its score rectangle, however long the texts are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/match3/ui/PuzzleLoseWindow.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/match3/outcomes/EndWindowsFixture.h"

namespace {

using Kivo::TPuzzleLoseWindow;
using Kivo::TPuzzleWinWindow;

// The windows' texts in the content script's bitmap font.
class EndWindowsPlacementTest : public endtest::EndWindowsTest {
 protected:
  void SetUp() override {
    endtest::EndWindowsTest::SetUp();
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(
        L" :0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_.reset(new Kivo::KivoFont(std::string("fonts/bitmap_sans_24.xml")));
    Kivo::FONT_ZEZOZ_IVU_75 = font_.get();
  }
  void TearDown() override {
    Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    endtest::EndWindowsTest::TearDown();
    font_.reset();
  }
  std::unique_ptr<Kivo::KivoFont> font_;
};

TEST_F(EndWindowsPlacementTest, ThePlayOnRowStaysInsideItsButton) {
  // The fixture's play-on button is 100 wide; the coin is 20.
  picture("images/buy_lives/coin", 20, 20, 0xFFFFD000u);
  for (const char* words : {"Go", "Play on for", "Keep on playing for only"}) {
    SCOPED_TRACE(words);
    texts(std::string(kTexts) + "<String id=\"IDS_LOSE_WINDOW_PLAY_FOR\">" + words + "</String>");
    StartLevel();
    auto* w = new TPuzzleLoseWindow(board);
    ASSERT_NE(w->mOfferButton, nullptr);
    ASSERT_FALSE(w->StarOffer());
    const auto& texts = w->mOfferButton->GetTexts().at(2);
    // The button keeps its parts from its pivot; the plate stands at its
    // left edge.
    const float left = w->mOfferButton->GetImages().at(0).front().x;
    const float coin = w->mOfferButton->GetImages().at(1).front().x - left;
    ASSERT_EQ(texts.size(), 2u);
    const float labelX = texts[0].rect.x - left, priceX = texts[1].rect.x - left;
    EXPECT_GE(labelX, 0);
    EXPECT_LE(labelX + texts[0].rect.width, coin + 1);
    EXPECT_LE(coin + 20, priceX + 1);
    EXPECT_LE(priceX + texts[1].rect.width, 100);
    // The texts are drawn at their scale inside their rectangles.
    Kivo::KivoFont* font = texts[0].font;
    ASSERT_NE(font, nullptr);
    font->SetScale(texts[0].scale);
    EXPECT_LE(font->StringWidth(texts[0].text), texts[0].rect.width);
    font->SetScale(1.0f);
    Dispose(w);
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
  }
}

TEST_F(EndWindowsPlacementTest, TheWinScoreKeepsToOneLineOfItsRectangle) {
  layout(std::string(kBoardLayout) +
         "<WinWindow><base x=\"100\" y=\"50\"/><score x=\"10\" y=\"60\" w=\"120\" h=\"30\"/>"
         "<close x=\"190\" y=\"10\"/><repeat x=\"60\" y=\"130\"/><next x=\"140\" y=\"130\"/></WinWindow>");
  Kivo::Settings::Reload();
  Kivo::KivoFont* font = Kivo::FONT_ZEZOZ_IVU_75;
  ASSERT_NE(font, nullptr);
  for (int score : {5, 1234, 123456789}) {
    SCOPED_TRACE(score);
    StartLevel();
    auto* w = new TPuzzleWinWindow(nullptr, board);
    w->Init(1, score, 0, 0, 0, 1);
    font->SetScale(1.0f);
    const int natural = font->StringWidth(w->mScoreText);
    font->SetScale(w->mScoreScale);
    const int drawn = font->StringWidth(w->mScoreText);
    font->SetScale(1.0f);
    EXPECT_LE(drawn, 120);
    // A text that fits is not shrunk.
    if (natural <= 116) EXPECT_FLOAT_EQ(w->mScoreScale, 1.0f);
    else EXPECT_LT(w->mScoreScale, 1.0f);
    Dispose(w);
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
  }
}

}  // namespace
