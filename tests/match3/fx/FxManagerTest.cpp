// The effects manager on the content script's atlases: what each creation
// makes, when finished effects go and what they take with them, and the two
// atlas batches on a headless GL surface, held back while the HUD pauses.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/spine/SpineSprite.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/BlastFx.h"
#include "game/match3/ui/ButterflyFx.h"
#include "game/match3/ui/FxEffects.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/match3/fx/FxContent.h"

namespace {

using fxtest::kStep;
using Kivo::KivoVector2;

// Records its updates, draws and deletion in a shared log; finishes when told.
struct LoggedFx : TFx {
  // The log is held by reference and the destructor writes to it, so the vector must outlive the
  // effects; a test declares it before the manager that deletes them.
  LoggedFx(std::vector<std::string>& log, std::string name, int life)
      : log(log), name(std::move(name)), life(life) {}
  ~LoggedFx() override { log.push_back("delete " + name); }
  int Update(float) override {
    log.push_back("update " + name);
    // life counts the updates still to come: 1 ends at its first update, 2 at its second. The
    // manager keeps an effect that returns 1 and drops one that returns 0.
    return --life > 0 ? 1 : 0;
  }
  void Draw(Kivo::Graphics*) override { log.push_back("draw " + name); }
  std::vector<std::string>& log;
  std::string name;
  int life;
};

// Lifts Add into public scope so that a test can hand in its own effects. What is added must come
// from new, since the manager deletes it once it finishes.
struct OpenManager : TFxManager {
  using TFxManager::TFxManager;
  using TFxManager::Add;
};

class FxManagerTest : public fxtest::FxContentTest {};

TEST_F(FxManagerTest, ContentHasEveryNamedFrameTrailSkeletonAndSound) {
  TResourceManager* resources = TResourceManager::GetInstance();
  auto fx = resources->GetAtlas("fxatlas");
  auto stars = resources->GetAtlas("stars_atlas");
  ASSERT_TRUE(fx && stars);
  std::vector<std::string> names = {"beam", "rainbow", "glow", "star_light", "skull", "star_fly"};
  for (int i = 0; i < 10; ++i) names.push_back("number_" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) names.push_back("line" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("skull_" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) names.push_back("ice" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) names.push_back("field_" + std::to_string(i));
  for (int i = 0; i <= 5; ++i) names.push_back("chain_" + std::to_string(i));
  for (const std::string& n : names) EXPECT_NE(fx->GetAtlasRect(n), nullptr) << n;
  for (const char* n : {"beams", "line1", "line8", "star_light", "glow", "beam"})
    EXPECT_NE(stars->GetAtlasRect(n), nullptr) << n;

  // The shipped resource table lists both atlases in the board's group.
  pugi::xml_document res;
  ASSERT_TRUE(
      res.load_file((testsupport::sourceDir() + "/content/assets/properties/res.xml").c_str()));
  for (const char* name : {"fxatlas", "stars_atlas"}) {
    const auto entry =
        res.select_node(("//group[@name='match3_test']/res[@name='" + std::string(name) + "']").c_str());
    EXPECT_TRUE(entry) << name;
  }

  for (const wchar_t* file :
       {L"images/commons/particles/star.pyro", L"images/commons/particles/star-iPhone.pyro",
        L"images/commons/particles/butterfly_fly.pyro",
        L"images/commons/particles/butterfly_fly-iPhone.pyro"}) {
    SCOPED_TRACE(Kivo::KivoStringToString(file));
    auto trail = TMyPyro::Create(666, file, 0, 0);
    EXPECT_NE(trail->effect, nullptr);
  }
  // Phones and screens without high resolution take the twin.
  struct Variant {
    bool phone, retina;
    const wchar_t* want;
  } variants[] = {{false, true, L"a/star.pyro"}, {true, true, L"a/star-iPhone.pyro"},
                  {false, false, L"a/star-iPhone.pyro"}};
  for (const Variant& v : variants) {
    // ParticleVariant takes only the path and reads these shared flags, so both are set before
    // each call. For a phone with high resolution a/star.pyro becomes a/star-iPhone.pyro: the
    // suffix goes before the extension and the folder stays.
    Kivo::TInstances::GetTInst().mIsPhone = v.phone;
    Kivo::TInstances::GetTInst().mIsRetina = v.retina;
    EXPECT_EQ(ParticleVariant(L"a/star.pyro"), v.want);
  }
  ExpectSoundFiles({"match3.lightning", "match3.power_hammer"});
}

TEST_F(FxManagerTest, ConstructionFindsBothSkeletonsAtlasesAndLogsAMissingOne) {
  // Starts before the manager is built, so that messages from its constructor are caught as well.
  testsupport::LogCapture log;
  TFxManager manager;
  EXPECT_FALSE(log.contains("ATLAS FILE NOT FOUND"));
  ASSERT_TRUE(manager.mAtlas && manager.mStarsAtlas);
  EXPECT_EQ(manager.mStarsAtlas->drawMode, 1);
  EXPECT_EQ(manager.mAtlas->drawMode, 0);
  EXPECT_FALSE(manager.mHasBoard);
  // A second path for a kind that already has its skeleton: the missing file is logged, and the
  // creation below shows that the failure did not wipe out the earlier one.
  manager.CheckPath(FX_SHUFFLE, "images/match3/fx/none.json");
  EXPECT_TRUE(log.contains("ATLAS FILE NOT FOUND: images/match3/fx/none.json"));
  // The shuffle keeps the fan found first.
  manager.CreateFx(KivoVector2(0, 0), FX_SHUFFLE);
  auto* fan = dynamic_cast<TShuffleFx*>(manager.Effects().back());
  ASSERT_NE(fan, nullptr);
  EXPECT_NE(fan->root->spine, nullptr);
}

TEST_F(FxManagerTest, EachCreationMakesItsClassAndKind) {
  TFxManager manager;
  manager.SetCellSize({64, 64});
  auto sprite = TSprite::Create(0);
  struct Case {
    const char* what;
    std::function<void()> make;
    // A reference, because type_info cannot be copied; the objects typeid yields last until the
    // program ends.
    const std::type_info& type;
    eFXType kind;
  };
  const KivoVector2 p(100, 100), q(300, 200);
  const Case cases[] = {
      {"image flight", [&] { manager.CreateSpriteFx(Kivo::SharedItemRef<Kivo::KivoImage>(), p, q, 1, L""); },
       typeid(TSpriteFx), FX_FLIGHT},
      {"frame flight", [&] { manager.CreateSpriteFx("star_fly", p, q, 1, L"circle"); },
       typeid(TBatchSpriteFx), FX_FLIGHT},
      {"particle", [&] { manager.CreateParticle(L"images/commons/particles/star.pyro", p, 1); },
       typeid(TParticleFx), FX_PARTICLE},
      {"spine", [&] { manager.CreateSpineAnim("images/match3/fx/fan.json", "animation", p, 1); },
       typeid(TAnimFx), FX_NONE},
      {"butterfly", [&] { manager.CreateButterflyFx(p, q, 1); }, typeid(TButterflyFx), FX_SKULL_FLY},
      {"butterfly hop", [&] { manager.CreateButterflyFx2(p, sprite, 1, true); },
       typeid(TButterflyFx2), FX_NONE},
      {"chain", [&] { manager.CreateRemoveChainFx(p, 2, 1); }, typeid(TRemoveChainFx), FX_CHAIN},
      {"lightning", [&] { manager.CreateMulticastFx(p, {q}, Kivo::Tint(), false); },
       typeid(TMultiCastFx), FX_NONE},
      {"row", [&] { manager.CreateLineFx(p, FX_ROW, {}, {Kivo::Tint()}); }, typeid(TLineFx), FX_ROW},
      {"column", [&] { manager.CreateLineFx(p, FX_COLUMN, {}, {Kivo::Tint()}); }, typeid(TLineFx),
       FX_COLUMN},
      {"cross", [&] { manager.CreateLineFx(p, FX_CROSS, {}, {Kivo::Tint()}); }, typeid(TLineFx),
       FX_CROSS},
      {"rock", [&] { manager.CreateFx(p, FX_ROCK); }, typeid(TFieldDestroyFx), FX_NONE},
      {"cover", [&] { manager.CreateFx(p, FX_COVER); }, typeid(TFieldDestroyFx), FX_NONE},
      {"line power-up", [&] { manager.CreateFx(p, FX_POWERUP_COLUMN); }, typeid(TLinePUFx),
       FX_POWERUP_COLUMN},
      {"hammer", [&] { manager.CreateFx(p, FX_HAMMER); }, typeid(THammerFx), FX_HAMMER},
      {"fan", [&] { manager.CreateFx(p, FX_SHUFFLE); }, typeid(TShuffleFx), FX_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = manager.FxCount();
    c.make();
    // Stops here if nothing was added, since back() would then be the previous case's effect, or
    // invalid on an empty list.
    ASSERT_EQ(manager.FxCount(), before + 1);
    TFx* made = manager.Effects().back();
    EXPECT_EQ(typeid(*made), c.type);
    // The kind an effect carries is not always the one asked for: FX_ROCK, FX_COVER and FX_SHUFFLE
    // make effects whose kind is FX_NONE.
    EXPECT_EQ(made->kind, c.kind);
  }
  // Every other kind adds nothing, to either creation.
  const size_t made = manager.FxCount();
  // The two creations accept different kinds, so each has its own exclusions: FX_ROW is left out
  // only for CreateLineFx and FX_ROCK only for CreateFx. A kind newly supported by either must
  // join its exclusions.
  for (int k = 0; k <= 20; ++k) {
    const eFXType kind = static_cast<eFXType>(k);
    if (kind != FX_ROCK && kind != FX_COVER && kind != FX_POWERUP_COLUMN && kind != FX_HAMMER &&
        kind != FX_SHUFFLE)
      manager.CreateFx(p, kind);
    if (kind != FX_ROW && kind != FX_COLUMN && kind != FX_CROSS)
      manager.CreateLineFx(p, kind, {}, {Kivo::Tint()});
  }
  EXPECT_EQ(manager.FxCount(), made);
  // Position 10 counts from 0 in the table above, where the row is 8, the column 9 and the cross
  // 10. No update has run, so the list still matches the table; a case inserted before the cross
  // shifts this index.
  auto* cross = dynamic_cast<TLineFx*>(*std::next(manager.Effects().begin(), 10));
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->beams.size(), 64u);
}

TEST_F(FxManagerTest, HammerWithoutARegisteredAnimationLoadsItsOwnEachTime) {
  TFxManager manager;
  // No animation is registered yet, so each hammer loads a texture for itself; the list then holds
  // just these two, at front and back.
  manager.CreateFx(KivoVector2(0, 0), FX_HAMMER);
  manager.CreateFx(KivoVector2(0, 0), FX_HAMMER);
  auto first = dynamic_cast<THammerFx*>(manager.Effects().front())->sprite->animatedTexture;
  auto second = dynamic_cast<THammerFx*>(manager.Effects().back())->sprite->animatedTexture;
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->frames.empty()) << "the content's hammer animation loaded";
  EXPECT_NE(first, second);

  auto shared = TAnimatedTexture::Create("images/match3/animations/hammer.xml", true);
  // Registration comes before the next two creations, which then share this object instead of
  // loading the file. The check looks at the newest effect because the first two were made without
  // it.
  manager.AddAnim(shared, FX_HAMMER);
  manager.CreateFx(KivoVector2(0, 0), FX_HAMMER);
  manager.CreateFx(KivoVector2(0, 0), FX_HAMMER);
  EXPECT_EQ(dynamic_cast<THammerFx*>(manager.Effects().back())->sprite->animatedTexture, shared);
  EXPECT_EQ(manager.GetAnim(FX_HAMMER), shared);
}

TEST_F(FxManagerTest, FinishedEffectsGoInTheirUpdateInListOrderAndFreeTheirImages) {
  std::vector<std::string> log;
  OpenManager manager;
  manager.Add(new LoggedFx(log, "a", 2));
  manager.Add(new LoggedFx(log, "b", 1));
  manager.Add(new LoggedFx(log, "c", 1));
  // Four updates run below, one of 0 s and three of kStep, so d with a life of 4 ends in the last,
  // a in the second, b and c in the first.
  manager.Add(new LoggedFx(log, "d", 4));
  Kivo::ImageManager* images = app_->GetImageManager();
  // A picture only an effect holds, and one nobody holds.
  imagetest::writeImage(asset("pic.png"), 4, 4, std::vector<uint32_t>(16, ~0u));
  // The handle is a temporary, so after this statement the flight alone holds the picture, and its
  // end leaves the picture without a holder.
  manager.CreateSpriteFx(images->GetSharedImage("pic", ""), KivoVector2(0, 0), KivoVector2(1, 1),
                         kStep * kStep, L"");
  const size_t held = images->GetSharedImageCount();

  Kivo::Graphics g(nullptr);
  manager.Update(0);  // no flight ends at 0 s; b and c end
  // Both deletions come after the update of d: the whole list is updated first, and the finished
  // effects are removed afterwards in list order.
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "update c", "update d",
                                           "delete b", "delete c"}));
  log.clear();
  manager.Draw(&g);
  EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw d"})) << "never drawn once finished";
  EXPECT_EQ(manager.FxCount(), 3u);

  log.clear();
  manager.Update(kStep);  // a and the flight end together
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "update d", "delete a"}));
  EXPECT_EQ(manager.FxCount(), 1u);
  EXPECT_EQ(images->GetSharedImageCount(), held - 1) << "the flight's picture went with it";

  // Nothing finished: nothing cleaned, so a picture nobody holds stays.
  images->GetSharedImage("pic", "");
  const size_t loose = images->GetSharedImageCount();
  log.clear();
  manager.Update(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"update d"}));
  EXPECT_EQ(images->GetSharedImageCount(), loose);
  EXPECT_FALSE(manager.isFxListEmpty());
  manager.Update(kStep);
  EXPECT_TRUE(manager.isFxListEmpty());
  // The effect d never held a picture, yet its end removes the loose one: a finished effect sets
  // off a cleaning of images nobody holds, not just of its own.
  EXPECT_EQ(images->GetSharedImageCount(), loose - 1);
  Kivo::Graphics::Finalize();
}

TEST_F(FxManagerTest, AtlasSpritesDrawInTwoBatchesAndNotWhileTheHudPauses) {
  TMatch3Puzzle board(1, 0, 0, false);
  TResourceManager::GetInstance()->LoadXml("fx", false);  // making a board clears the groups
  Kivo::TMatch3Interface hud;
  board.mInterface = &hud;
  TFxManager manager(&board);
  EXPECT_TRUE(manager.mHasBoard);
  manager.SetCellSize({64, 64});
  // A glow flight on the effects atlas and a cross blast on both, held still.
  manager.CreateSpriteFx("glow", KivoVector2(100, 100), KivoVector2(100, 100), 100, L"");
  // The position is the cell's top-left corner. With 64-pixel cells the centre is 268 + 32 = 300
  // and 68 + 32 = 100, the point probed for the flash below.
  manager.CreateLineFx(KivoVector2(268, 68), FX_CROSS, {}, {Kivo::Tint(Kivo::KivoColor::White)});
  auto* cross = dynamic_cast<TLineFx*>(manager.Effects().back());
  ASSERT_NE(cross, nullptr);
  // The blast is looked at 0.05 s into its life; the frames below update by 0 and leave it there.
  cross->Update(0.05f);

  ASSERT_TRUE(manager.mAtlas && manager.mStarsAtlas);
  // Sets the HUD's pause and measures one drawn frame. The update of 0 s comes before the draws
  // because it is there that the manager picks up the flag; the effects do not move.
  auto frame = [&](bool paused, unsigned* draws) {
    hud.mPaused = paused;
    manager.Update(0);
    Kivo::Graphics g(nullptr);
    manager.Draw(&g);  // the batches draw from the second frame on
    Kivo::Graphics::Finalize();
    // The warm-up draw is finished before the clear and the counter is read after it, so neither
    // its pixels nor its calls count in the measured frame.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const unsigned before = host::gl::counters().drawCalls;
    manager.Draw(&g);
    Kivo::Graphics::Finalize();
    *draws = host::gl::counters().drawCalls - before;
    return gltest::readFrame();
  };
  unsigned draws = 0;
  const gltest::Image shown = frame(false, &draws);
  EXPECT_EQ(draws, 2u) << "one batch per atlas";
  // The flight hangs from its top-left corner; the blast's flash turns on
  // the cell's centre.
  EXPECT_GT(shown.at(132, 132).a, 100) << "the glow's middle";
  // The glow starts at x = 100, so x = 98 lies two pixels outside its left edge, and an untouched
  // pixel keeps the cleared alpha of 0.
  EXPECT_EQ(shown.at(98, 140).a, 0) << "beside the glow";
  EXPECT_GT(shown.at(300, 100).a, 0) << "the cross's flash";

  const gltest::Image paused = frame(true, &draws);
  EXPECT_EQ(draws, 0u);
  EXPECT_TRUE(manager.mPaused);
  EXPECT_TRUE(rendertest::drawnBox(paused).empty()) << "nothing of the atlases";

  frame(false, &draws);
  EXPECT_EQ(draws, 2u) << "back once an update finds the pause over";
  // The HUD is declared after the board and so destroyed first; the pointer is cleared so that the
  // board is not left with a dead one.
  board.mInterface = nullptr;

  // Without a board the manager never looks at a HUD.
  TFxManager bank;
  hud.mPaused = true;
  bank.Update(0);
  EXPECT_FALSE(bank.mPaused);
}

}  // namespace
