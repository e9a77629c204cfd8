// A new board for one level: the constructor, Init with its start display
// and start reports, and the destructor. Init builds once; the second call
// that follows an opening comic only starts the start animation again, so
// a level keeps one set of objects, one life taken and one start report.
//
// Lines marked "JOIN <owner>:" call operations built beside this one; each
// is one call at the place it belongs.
#include <cmath>
#include <cstdio>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/LevelStartStats.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/TauntManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The format must hold exactly one int conversion: "bg%d" with 7 gives "bg7". Text longer than 95
// characters is cut to fit the buffer.
std::string Format(const char* format, int value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A missing layout or key reads as 0, so an absent entry cannot be told from one stored as 0. The
// "> 0" tests in Init rely on this to skip what a layout leaves out. The lookup uses find, so
// reading never adds a key.
int Number(const std::map<std::string, int>* layout, const std::string& key) {
  if (!layout) return 0;
  auto it = layout->find(key);
  return it == layout->end() ? 0 : it->second;
}

// Without an application or image manager the result is an empty reference, which callers pass on
// to TSprite::Create like any other.
Kivo::SharedItemRef<Kivo::KivoImage> SharedImage(const std::string& name) {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return Kivo::SharedItemRef<Kivo::KivoImage>();
  return images->GetSharedImage(name, "", true, nullptr);
}

void CleanSharedImages() {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (images) images->CleanSharedImages(false);
}

// Looks the key up in the application's string properties; without an application the text is
// empty.
std::wstring Text(const char* key) {
  if (!Kivo::gKivoAppBase) return std::wstring();
  return Kivo::gKivoAppBase->GetPropertiesString(Kivo::StringToKivoString(key));
}

bool DeveloperMode() { return Kivo::TInstances::GetTInst().mCheatMode; }

}  // namespace

// The three hooks are replaceable functions, and the board reports and plays music only through
// them in this code, so a caller can swap the service without touching the board.
std::function<void(const std::string&, const std::vector<std::string>&,
                   const std::vector<std::string>&)>
    TMatch3Puzzle::sSwrveEvent = [](const std::string& name, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values) {
      MPromo::SwrveSendEventPayload(name, keys, values);
    };
std::function<void(const std::string&, const std::string&, const std::string&,
                   const std::string&)>
    TMatch3Puzzle::sUpsightEvent = [](const std::string& name, const std::string& chapter,
                                      const std::string& kind, const std::string& level) {
      // The two empty strings fill the third and fourth detail slots, so the level lands in the
      // fifth; the key and value lists stay empty.
      MPromo::UpsightSendEventPayload(name, chapter, kind, "", "", level, {}, {});
    };
std::function<void(const std::string&)> TMatch3Puzzle::sPlayMusic = [](const std::string& name) {
  TSoundSystem::GetInstance()->PlayMusic(name);
};

// Sets up only what stands before the level is loaded: the background path and offset, the screen
// size and the interface. Layers, pieces, goals and HUD objects are left to Init, so little else
// may be used between the two calls. The last parameter has no name and no effect.
TMatch3Puzzle::TMatch3Puzzle(int level, int backgroundIndex, int loseWindowArg, bool)
    : mLevel(level),
      mBackgroundIndex(backgroundIndex),
      mLoseWindowArg(loseWindowArg),
      mResources(TResourceManager::GetInstance()),
      mRandom(TBoardRandom::BoardSeed()) {
  mPieceTypes.reserve(24);
  MPTK::logMessage("MATCH3 CONSTRUCT");
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  mArtScale = inst.GetFactorMap(false);
  CleanSharedImages();

  MPTK::logMessage("MATCH3 LOADING BGS");
  mResources->ClearAll();
  // Its pictures sit in a background batch: registered, loaded on first use.
  mResources->LoadXml("bgs", false);
  MPTK::logMessage("MATCH3 LOADING BGS END");

  const int screenW = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0;
  const int screenH = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0;
  mDragPoint = Kivo::TPoint<int>(screenW, screenH);
  mDragIconOffset = Kivo::TPoint<int>(45, 38);
  mCheatPanel = nullptr;
  mTutorialOn = GamePlay::IsTutorialOn();
  // The tutorial overlay is one of the board's popups and hands touches on.
  mTutorialInputThrough = mTutorialOn;

  // Index -1 picks the comic's picture by a fixed path. Any other index goes through the resource
  // table, so index 3 asks for the path of "bg3".
  if (mBackgroundIndex == -1) mBackgroundPath = "images/comix/intro/scene1/newbg";
  else mBackgroundPath = mResources->GetPath(Format("bg%d", mBackgroundIndex), false);
  mBackgroundImage = SharedImage(mBackgroundPath);
  // The picture itself is drawn once by Draw, covering the screen; this
  // sprite only holds the board and the moves plate.
  mBackgroundSprite = TSprite::Create(0);

  int gx = 0, gy = 0;
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->GetGamePoint(gx, gy);
  // Phones with a retina screen centre a 1138 square: a 1136 by 640 screen gives dx 1 and dy 249.
  // Other phones keep 0. Tablets use fixed offsets, the retina pair being exactly twice the plain
  // one.
  float dx = 0, dy = 0;
  if (inst.mIsPhone) {
    if (inst.mIsRetina) dx = (1138 - screenW) / 2.0f, dy = (1138 - screenH) / 2.0f;
  } else if (inst.mIsRetina) {
    dx = 112, dy = 368;
  } else {
    dx = 56, dy = 184;
  }
  const float bx = mBackgroundSprite->spec.transform.m20;
  const float by = mBackgroundSprite->spec.transform.m21;
  // The casts cut toward zero, so a half pixel left by an odd screen size is dropped.
  mBackgroundOffsetX = static_cast<int>(bx - dx - gx);
  mBackgroundOffsetY = static_cast<int>(by - dy);

  // The interface receives the board while its constructor is still running, so it must not count
  // on anything Init sets up. mInterface is a plain view of the object mOwnInterface holds and
  // must not be deleted on its own.
  mOwnInterface = std::make_unique<Kivo::TMatch3Interface>(this);
  mInterface = mOwnInterface.get();
  MPTK::logMessage("MATCH3 CONSTRUCT END");
}

TMatch3Puzzle::~TMatch3Puzzle() {
  // The flag keeps ClearResources from running a second time when the board was already cleared
  // before its destruction.
  if (!mResourcesCleared) ClearResources();
}

// The numbered steps depend on their order. The layout is read in step 4 before anything is placed
// by it, and the level loads in step 17 before the steps that walk mWidth, mHeight and mGoals. The
// start panel is made in step 22 before the dragon joins it in 29, and step 39 sorts the board's
// children once they have been added.
void TMatch3Puzzle::Init() {
  MPTK::logMessage("MATCH3INIT");
  if (mInitDone) {
    // After the opening comic: the level stands; only its start runs again.
    bStartAnim = true;
    // Puts the panel's centre half its height above the screen, the same place CreateStartDisplay
    // gives it: a panel 300 high goes to -150, its lower edge on the screen's top. The slide-in
    // can then start from there again.
    if (mStartPanel) mStartPanel->spec.transform.m21 = -mStartPanel->GetTextureHeight() / 2.0f;
    MPTK::logMessage("MATCH3INIT END");
    return;
  }
  // Set before the work begins, so a further call takes the short way above and cannot build a
  // second set of objects.
  mInitDone = true;
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const bool hiResTablet = inst.mIsRetina && !inst.mIsPhone;

  // 1.
  mPieces.reserve(99);
  mPieceTypes.reserve(24);
  mTutorialColors.reserve(32);
  ResetColorMap();
  // JOIN level result: the game instance's level-result record takes
  // GamePlay::GetScoreOnLevel(mLevel).
  mComboCount = 0;
  mCheckList.clear();
  mDestroyList.clear();
  mFinishedList.clear();
  mSwapState = 0;
  mLost = false;

  // 2.
  MPTK::logMessage("MATCH3 LOAD XML RES");
  mResources->LoadXml("match3_test", false);
  mResourceGroup = "match3_test";
  MPTK::logMessage("MATCH3 LOAD XML RES END");

  // 3.
  GamePlay::SetBoolValue("use_coins", false);
  GamePlay::SetBoolValue("use_powerups", false);

  // 4.
  mUnderLayer = TSprite::Create(7);
  mOverLayer = TSprite::Create(8);
  // The board owns both maps through raw pointers, so old ones are freed before new ones are made;
  // deleting null does nothing.
  delete mLayout;
  delete mTutorialLayout;
  mLayout = new std::map<std::string, int>();
  mTutorialLayout = new std::map<std::string, int>();
  Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TMatch3Timer"), *mLayout);
  Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TutorialWindow"), *mTutorialLayout);
  // Set ahead of LoadXML and SetDifficulty in step 17, so a value assigned there is not
  // overwritten by this one.
  mDifficulty = 1;

  // 5.
  for (const char* mission : {"hammer", "vert_line", "shuffle", "disco"}) {
    GamePlay::AddAwardMission(mission, 0);
  }

  // 6.
  MPTK::logMessage("MATCH3 INIT LOADING TEXTURES");
  mUpperStripPos = Kivo::TPoint<int>(Number(mLayout, "up_bg_x"), Number(mLayout, "up_bg_y"));
  mLowerStripPos =
      Kivo::TPoint<int>(Number(mLayout, "bottom_bg_x"), Number(mLayout, "bottom_bg_y"));
  mGemsAtlas = mResources->GetAtlas("gems");
  mFieldsAtlas = mResources->GetAtlas("fields");
  mIceAtlas = mResources->GetAtlas("ice");
  mDestroyAtlas = mResources->GetAtlas("destroy");
#ifdef HALVEX_DEVELOPER_TOOLS
  mCheatsAtlas = mResources->GetAtlas("cheats");
#endif
  mColorDigits = {{COLOR_NONE, ""},   {COLOR_BLUE, "0"}, {COLOR_GREEN, "1"}, {COLOR_BROWN, "2"},
                  {COLOR_YELLOW, "3"}, {COLOR_GREY, "4"}, {COLOR_RED, "5"}};

  // 7.
  mBoardSprite = TSprite::Create(2);
  mBoardSprite->spec.alpha = 0;
  mBackgroundSprite->AddChild(mBoardSprite);
  mBoardOverlay = TSprite::Create(3);
  mBoardOverlay->SetVisible(false);
  mBoardOverlay->spec.alpha = 0;
  mUnderPiecesLayer = TSprite::Create(0);
  mOverPiecesLayer = TSprite::Create(0);
  mBotLayer = TSprite::Create(3);
  mBotLayer->spec.alpha = 0;
  mPickSprite = TSprite::Create(6, SharedImage("images/match3/pick"));
  mPickSprite->SetVisible(false);
  // Retina tablets get twice the factor of other devices: 4 against 2 here, and 6 against 3 for
  // the win sprite below.
  const float pickScale = hiResTablet ? 4.0f : 2.0f;
  mPickSprite->spec.transform.Scale(pickScale, pickScale);
  mFieldWinSprite = TSprite::Create(4, SharedImage("images/match3/field_win"));
  mFieldWinSprite->SetVisible(false);
  const float winScale = hiResTablet ? 6.0f : 3.0f;
  mFieldWinSprite->spec.transform.Scale(winScale, winScale);
  mBoardSprite->AddChild(mFieldWinSprite);
  mBoardSprite->AddChild(mPickSprite);

  // 8.
  mMovesSprite = TSprite::Create(25, SharedImage("images/match3/interface/moves"));
  mMovesSprite->spec.transform.m20 = static_cast<float>(Number(mLayout, "cover_x"));
  mMovesSprite->spec.transform.m21 = static_cast<float>(Number(mLayout, "cover_y"));
  mMovesSprite->spec.alpha = 0;
  mMovesSprite->SetVisible(false);
  mRedCoverSprite = TSprite::Create(19, SharedImage("images/match3/timer_cover_red"));
  mRedCoverSprite->spec.transform.m20 = static_cast<float>(Number(mLayout, "redcover_x"));
  mRedCoverSprite->spec.transform.m21 = static_cast<float>(Number(mLayout, "redcover_y"));
  mRedCoverSprite->spec.alpha = 0;
  mRedCoverSprite->SetVisible(false);
  mMovesBox = Kivo::TRect<int>(Number(mLayout, "text_x"), Number(mLayout, "text_y"),
                               Number(mLayout, "text_w"), Number(mLayout, "text_h"));
  mMovesNumberPos = Kivo::TRect<int>(Number(mLayout, "text_num_x"), Number(mLayout, "text_num_y"),
                                     Number(mLayout, "text_num_w"), Number(mLayout, "text_num_h"));
  // Both plates hang under the background sprite, not the board sprite, so TurnBoard does not turn
  // them with a rotated board.
  mBackgroundSprite->AddChild(mRedCoverSprite);
  mBackgroundSprite->AddChild(mMovesSprite);
  {
    std::map<std::string, int> game;
    Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TMatch3Game"), game);
    // Game entries overwrite timer entries of the same name. Numbers read above this loop, such as
    // cover_x and text_x, come from the timer section alone, while those read below it, such as
    // limit_moves_x and the start_dragon keys, see the merged map. Moving a read across this point
    // can change its value.
    for (const auto& entry : game) (*mLayout)[entry.first] = entry.second;
  }

  // 9.
  MPTK::logMessage("MATCH3 TUTORIAL RECT");
  // The keys are built from the number, so k = 3 reads "rect3_x", "rect3_y" and so on. Each of the
  // 12 rectangles gets an entry, all zeros when the layout has none. Arrows, zones and animations
  // are entered only when their own number is above 0, so a missing key in those maps means there
  // is nothing to show.
  for (int k = 1; k <= 12; ++k) {
    const std::string p = "rect" + std::to_string(k) + "_";
    const Kivo::TRect<int> rect(Number(mLayout, p + "x"), Number(mLayout, p + "y"),
                                Number(mLayout, p + "w"), Number(mLayout, p + "h"));
    mTutorialRects[k] = {rect, Number(mLayout, p + "moves_goals_pu")};
    const int arrow = Number(mLayout, p + "arrow_type");
    if (arrow > 0) {
      mTutorialRectArrows[k] = {arrow, Number(mLayout, p + "arrow_pos_x"),
                                Number(mLayout, p + "arrow_pos_y")};
    }
    // The value of "cz" serves only as a switch; the zone itself is the same rectangle as above.
    if (Number(mLayout, p + "cz") > 0) mTutorialRectZones[k] = rect;
    const int anim = Number(mLayout, p + "type_anim");
    if (anim > 0) {
      mTutorialRectAnims[k] = {anim, static_cast<float>(Number(mLayout, p + "anim_pos_x")),
                               static_cast<float>(Number(mLayout, p + "anim_pos_y"))};
    }
  }
  MPTK::logMessage("MATCH3 TUTORIAL RECT END");

  // 10.
  mMovesWarningLimit = Number(mLayout, "limit_moves_x");
  mMovesWarningLimit2 = Number(mLayout, "limit_moves_x2");

  // 11.
  for (auto* text : {&mMovesText, &mBoosterMovesTextSprite}) {
    *text = TMyText::Create(10, std::string("0"), Kivo::FONT_ZEZOZ_IVU_75);
    (*text)->spec.transform.m20 = static_cast<float>(mMovesNumberPos.x);
    (*text)->spec.transform.m21 = static_cast<float>(mMovesNumberPos.y);
    (*text)->SetRect(Kivo::TRect<int>(0, 0, mMovesBox.width, mMovesBox.height));
    (*text)->SetCenterAuto();
  }
  mMovesText->justification = 0;
  mBoosterMovesTextSprite->justification = -1;
  // The count rides on its plate, so it shows and fades in with it; it
  // keeps its place on the screen.
  mMovesText->spec.transform.m20 -= mMovesSprite->spec.transform.m20;
  mMovesText->spec.transform.m21 -= mMovesSprite->spec.transform.m21;
  // With the plate at x 150 and the count's place at x 200, the count is stored at 50 and still
  // shows at 200. Subtracting after this call, or moving the plate before the subtraction, would
  // have to keep that sum intact.
  mMovesSprite->AddChild(mMovesText);
  mMovesSprite->SetVisible(false);

  // 12.
  for (bool& on : mTypeEnabled) on = false;
  // Covers all kBoardSide columns instead of mWidth, because the level is not loaded until step
  // 17.
  for (int x = 0; x < kBoardSide; ++x) {
    mRefillPending[x] = false;
    mRefillTimer[x] = 0;
    mLastRefillColor[x] = COLOR_NONE;
    mRefillRequests[x] = 0;
  }
  for (bool& pending : mDestroyPendingMap) pending = false;

  // 13.
  if (GamePlay::GetFirstMatch3Level() < mLevel) {
    // With 11 stored, starting level 12 is a first play and stores 12; starting it again compares
    // 12 with 12 and counts as a restart. The stored number has moved on by the time the reports
    // go out, so they must read mFirstPlay and not compare again.
    mFirstPlay = true;
    GamePlay::SetFirstMatch3Level(mLevel);
  } else {
    mFirstPlay = false;
  }

  // 14.
  mUsedBoosters.clear();
  mMoves = mBoosterMoves = 0;
  mInputReady = true;

  // 15.
  MPTK::logMessage("MATCH3 BOT MANAGER INIT");
  const Kivo::TPoint<int> botCell(mCellW, mCellH);
  mBotManager = new TBotManager();
  mBotManager->Init(botCell, mBotLayer);
  mBotManager->LoadXML();
  mMidLayer = TSprite::Create(3);
  mGoodBotLayer = TSprite::Create(0);
  MPTK::logMessage("MATCH3 BOT MANAGER2 INIT");
  mBotManager2 = new TBotManager2();
  // Both bot managers are given the same layer, so that one sprite carries the alpha of 0 set in
  // step 7 for both.
  mBotManager2->Init(botCell, mBotLayer, false, false);
  mBotManager2->SetGoodBotParent(mGoodBotLayer);
  mBotManager2->LoadXML();
  CheckForGlobalBots();

  // 16.
  MPTK::logMessage("MATCH3 BOT INVENTORY INIT");
  mInventory = new TMatch3Inventory(this);
  MPTK::logMessage("MATCH3 FXMANAGER INIT");
  mFxManager = new TFxManager(this);
  MPTK::logMessage("MATCH3 SCOREPANEL");
  mScorePanel = new TMatch3ScorePanel();
  // The panel is handed the address of the board's own list, not a copy. The score task is pushed
  // in step 21, after this call; growing the vector may move its elements but not the vector
  // object, so the address stays valid as long as the board lives.
  mScorePanel->SetGoals(&mStartTasks);
  mScorePanel->SetBoardScore(&mScore, &bPreWin);
  // The win animation waits until the road has drained its queued points.
  mScorePanelIdle = [this] { return !mScorePanel || mScorePanel->GetQueue().empty(); };
  // JOIN tutorial: the tutorial manager's cell size.
  mTimerOwned = false;

  // 17.
  MPTK::logMessage("MATCH3 LOAD XML");
  // These calls come after the managers, inventory and score panel exist and before the scene is
  // measured: the steps below read the origin, cell size, mode and goals.
  LoadXML();
  MPTK::logMessage("SET DIFFICULTY");
  SetDifficulty();
  MPTK::logMessage("MATCH3 LOAD BALANCE");
  LoadBalance();
  MPTK::logMessage("MATCH3 BUILD SCENE");
  BuildSceneFast();
  if (mBotManager) mBotManager->Refresh();
  // The intake's moves texts onto their sprites.
  if (!mMovesNumberText.empty()) mMovesText->text = mMovesNumberText;
  // A text is copied only when it is not empty; otherwise the sprite keeps the "0" it was created
  // with in step 11.
  if (!mBoosterMovesText.empty()) mBoosterMovesTextSprite->SetString(mBoosterMovesText);
  // In other modes the plate stays hidden here, and the count with it, since the count is its
  // child. Even in mode 1 nothing shows yet, because the plate's alpha is still 0.
  if (mMode == 1) mMovesSprite->SetVisible(true);

  // 18.
  mFxOriginX = static_cast<float>(static_cast<int>(mOriginX));
  // The trip through int drops the fraction, so an origin of 37.5 gives the effects 37 and keeps
  // them on whole pixels.
  mFxOriginY = static_cast<float>(static_cast<int>(mOriginY));
  // The bots' sprites hang under the board sprite, so they move with it; the
  // piece bots need the origin only for a freed bot's run off the screen.
  if (mBotManager2) mBotManager2->SetShift(Kivo::KivoVector2(mFxOriginX, mFxOriginY));
  // Butterflies to a piece aim at its sprite, which sits relative to the board.
  if (mFxManager) {
    mFxManager->SetCellSize(Kivo::TPoint<int>(mCellW, mCellH));
    mFxManager->mButterflyOffset = Kivo::KivoVector2(mFxOriginX, mFxOriginY);
  }

  // 19.
  MPTK::logMessage("MATCH3 PLAY MUSIC");
  sPlayMusic("match3.music1");

  // 20.
  MPTK::logMessage("MATCH3 CREATE RT");
  CreateRenderTargets();

  // 21.
  MPTK::logMessage("MATCH3 SCORE PANEL INIT PARAMETRES");
  // The road runs along the score border's stretched middle strip.
  if (mScoreBorder1) {
    const Kivo::KivoTransform2D& strip = mScoreBorder1->spec.transform;
    // The third component is no depth: it carries m00, the strip's horizontal scale, next to its x
    // and y position.
    mScorePanel->SetImgCoordinates(Kivo::KivoVector3(strip.m20, strip.m21, strip.m00));
  }
  mScorePanel->CreateMyCoach();
  mScorePanel->SetStars(mStar1Score, mStar2Score, mStar3Score, mLevel);
  bool scoreGoal = false;
  for (Kivo::eCondition goal : mGoals) scoreGoal = scoreGoal || goal == Kivo::COND_SCORE;
  if (scoreGoal) {
    MPTK::logMessage("MATCH3 SCORE PANEL INIT");
    mScorePanel->SetWinScore(mWinScore);
    // The win score travels as the task's count, so the start panel prints it on the icon's plate.
    // The task must be pushed before CreateStartDisplay below, which makes one icon for each entry
    // it finds.
    sTaskStart task;
    task.icon = SharedImage("images/match3/star_icon");
    task.count = mWinScore;
    task.kind = 2;
    mStartTasks.push_back(task);
  }

  // 22, 23.
  const int screenW = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0;
  const int screenH = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0;
  CreateStartDisplay(screenW, screenH);

  // 24.
  MPTK::logMessage("MATCH3 ANIMMANAGER INIT");
  mSpineContainer = TSprite::Create(0);
  mAnimManager = new Kivo::TAnimManager();
  mSpineManager = new Kivo::TSpineManagerAlt();
  mSpineManager->Init(mSpineContainer, 0);
  MPTK::logMessage("MATCH3 STARTANIMMANAGER INIT");

  // 25.
#ifdef HALVEX_DEVELOPER_TOOLS
  InitCheat();
#endif
  mRowMarkers.clear();
  // One hidden marker for each row of the loaded level. They sit in layer 4, so step 39 leaves
  // them on the board sprite.
  for (int y = 0; y < mHeight; ++y) {
    std::shared_ptr<TSprite> marker = TSprite::Create(4, SharedImage("images/match3/pick"));
    marker->SetVisible(false);
    mBoardSprite->AddChild(marker);
    mRowMarkers.push_back(marker);
  }

  // 26.
  MPTK::logMessage("MATCH3 CREATE ROUND");
  CreateRound();
  // The HUD and the power-up bar fade in with the level.
  if (mInventory) mInventory->SetAlpha(0);
  // Step 16 cleared mTimerOwned, so the timer is touched only if a later step has marked it as the
  // board's own.
  if (mTimerOwned && mTimer) mTimer->SetAlpha(0);
  if (mScorePanel) mScorePanel->SetAlpha(0);
  if (mInterface) mInterface->SetAlpha(0);
  mMovesSprite->spec.alpha = 0;
  mRedCoverSprite->spec.alpha = 0;

  // 27.
  mGlowSprite = TSprite::Create(10, SharedImage("images/match3/glow"));
  mGlowSprite->spec.alpha = 0;
  mGlowSprite->SetCenterAuto();
  mBoardSprite->AddChild(mGlowSprite);
  mPowerUpUses = {{"molot", 0}, {"line", 0}, {"shuffle", 0}, {"switch", 0}};

  // 28.
  MPTK::logMessage("MATCH3 TUTORIAL BLOCK STEP");
  StartTutorialBlock();

  // 29.
  MPTK::logMessage("MATCH3 PLAY START DRAGON");
  // The dragon becomes a child of the start panel, so its layout numbers are relative to the panel
  // and it travels along when the panel moves.
  mDragonSprite = TSprite::Create(1, SharedImage("images/match3/dragon_start"));
  mDragonSprite->spec.transform.m20 = static_cast<float>(Number(mLayout, "start_dragon_x"));
  mDragonSprite->spec.transform.m21 = static_cast<float>(Number(mLayout, "start_dragon_y"));
  mStartPanel->AddChild(mDragonSprite);

  // 30.
  mUnlockDescW = Number(mLayout, "UnlockDesc_w");
  mUnlockDescH = Number(mLayout, "UnlockDesc_h");
  if (mHasFactories && mButterflyManager) mFactoryCells = mButterflyManager->GetPosList();

  // 31.
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      Kivo::TRect<int>& rect = mCellRects[CellIndex(x, y)];
      // Cleared first, so a cell outside the level or of a kind other than 2 keeps an empty
      // rectangle that no point falls into. The loops cover the full kBoardSide square for the
      // same reason.
      rect = Kivo::TRect<int>(0, 0, 0, 0);
      const TMatch3Field* field = GetField(x, y);
      if (!field || field->mKind != 2) continue;
      const Kivo::KivoVector2 at = ConvertRotatedAbsCoord(
          Kivo::KivoVector2(mOriginX + x * mCellW, mOriginY + y * mCellH));
      // A quarter turn either way swaps the sides: a cell 80 wide and 70 high becomes 70 by 80 for
      // rotation 1 or 3, while 0 and 2 leave it as it is. The board sprite is turned only in step
      // 37, so the rotation is worked out here from mRotation.
      const bool across = mRotation == 1 || mRotation == 3;
      rect = Kivo::TRect<int>(static_cast<int>(at.x), static_cast<int>(at.y),
                              across ? mCellH : mCellW, across ? mCellW : mCellH);
    }
  }

  // 32.
  MPTK::logMessage("MATCH3 LOADING RES...");
  mResources->LoadRes("combo1");
  mResources->LoadRes("combo2");

  // 33.
  MPTK::logMessage("TUTORIAL MAN STEPS");
  LoadTutorialWindowPicture();

  // 34.
  CreateExtraPieces();
  mBoardSprite->ResortSprites();
  // JOIN level HUD: the inventory's owner board.
  GamePlay::SetIntegerValue("PlayedLevel", mLevel);
  CleanSharedImages();

  // 35.
  MPTK::logMessage("MATCH3 SWRVE LOADING");
  // With mCheatMode on, neither these reports nor StatsLevelStart below is sent. The heart and the
  // economy event of step 42 are not behind this test.
  if (!DeveloperMode()) SendStartReports();

  // 36.
  if (!DeveloperMode()) Economy::StatsLevelStart(mLevel);
  // For a draw that is not negative, a remainder of 0 gives 400 and 7 gives 1100, in steps of 100.
  // The draw comes from the board's seeded generator, so adding or removing one before it shifts
  // every later draw from the same seed.
  mMovesWarningDelay = static_cast<float>((mRandom.Next() % 8 + 4) * 100);
  mAnimManager->Update(0);
  if (mTutorialOn && !mLevelTutorialSteps.empty() && mTutorialActive)
    Kivo::TutorialManager::getInstance()->PreLoad();

  // 37.
  TurnBoard();

  // 38.
  CalculatePieceVar();

  // 39.
  for (const std::shared_ptr<TSprite>& child : mBoardSprite->GetAllChildren()) {
    // Layers above 5 are lifted out of the board sprite: the pick sprite in layer 6 and the glow
    // in layer 10 go, while the win sprite and the row markers in layer 4 stay. A new board child
    // therefore ends up over or under the pieces by its layer number.
    if (child->GetLayer() > 5) mOverPiecesLayer->AddChild(child, true);
  }
  mBoardSprite->ResortSprites();
  mOverPiecesLayer->ResortSprites();
  for (const auto& layer : {mUnderPiecesLayer, mOverPiecesLayer, mMidLayer}) {
    // Children moved off the board keep coordinates relative to it, so these layers are placed at
    // the board's origin to make them land on the same spot.
    layer->spec.transform.m20 = mOriginX;
    layer->spec.transform.m21 = mOriginY;
  }
  // A sprite moved out of the board no longer fades with it, so the piece layers need their own
  // alpha of 0 to stay unseen until the level fades in.
  mUnderPiecesLayer->spec.alpha = 0;
  mOverPiecesLayer->spec.alpha = 0;

  // 40.
  mTauntManager = new TTauntManager();
  // Taunts draw from the board's generator, so their draws are part of the same sequence as the
  // board's.
  mTauntManager->SetRandom(&Random());
  // The point is the middle of the field: an origin at x 100 with 8 columns of 70 gives 100 + 560
  // / 2 = 380.
  mTauntManager->Init(Kivo::KivoVector2(mOriginX + mWidth * mCellW / 2.0f,
                                        mOriginY + mHeight * mCellH / 2.0f));

  // 41.
  // JOIN blockers: mFirstMushroomGrow = MushroomGrow();
  if (mGemsAtlas) mGemsAtlas->ResortSprites();
  mSwapPiece1 = mSwapPiece2 = nullptr;

  // Start values.
  mAmplifier = 1;
  bStartAnim = true;

  // 42.
  GamePlay::AddHearts(-1);
  Economy::TriggerEvent(0);
  // Comes last, since the opening works on the panel, layers and managers made above.
  BeginOpening();
  MPTK::logMessage("MATCH3INIT END");
}

// Builds the start panel with its row of task icons and the target text, and leaves it parked
// above the screen for the start animation. mStartTasks and mGoals must be complete before the
// call, because the row and the text are made once from them.
void TMatch3Puzzle::CreateStartDisplay(int screenW, int screenH) {
  (void)screenH;
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const bool hiResTablet = inst.mIsRetina && !inst.mIsPhone;
  // 22.
  mMessageBgImage = SharedImage("images/match3/inventory/message_bg");
  mDarkerImage = SharedImage("images/match3/darker");
  mStartPanel = TSprite::Create(90, SharedImage("images/match3/start_task"));
  mStartIcons = TSprite::Create(100);
  MPTK::logMessage("MATCH3 INIT CONDITIONS");
  const char* key = "M3_TYPE_ALL";
  // Only a level with a single goal gets a specific text. Several goals, none, or a kind outside 2
  // to 9 fall back to the general one.
  if (mGoals.size() == 1) {
    switch (mTargetTextKind) {
      case 2: key = "M3_TARGET_BOTS"; break;
      case 3: key = "M3_TARGET_SCORE"; break;
      case 4: key = "M3_TARGET_DROPS"; break;
      case 5: key = "M3_TARGET_DIAMOND"; break;
      case 6: key = "M3_TARGET_FIELDS"; break;
      case 7: key = "M3_TARGET_ICE"; break;
      case 8: key = "M3_TARGET_SKULLS"; break;
      case 9: key = "M3_TARGET_RESOURCE"; break;
      default: break;
    }
  }
  mTargetText = Text(key);
  MPTK::logMessage("MATCH3 INIT CONDITIONS 2");

  // 23.
  const int rectX = Number(mLayout, "start_dragon_rect_x");
  const int rectW = Number(mLayout, "start_dragon_rect_w");
  const int rectH = Number(mLayout, "start_dragon_rect_h");
  const int iconsY = Number(mLayout, "start_dragon_icons_y");
  const int textX = Number(mLayout, "start_dragon_rect_x1");
  const int textY = Number(mLayout, "start_dragon_rect_y1");
  const float S = static_cast<float>(screenW), R = static_cast<float>(rectW);
  float r = 0;
  for (const sTaskStart& task : mStartTasks) {
    std::shared_ptr<TSprite> icon = TSprite::Create(100, task.icon);
    const float w = static_cast<float>(icon->GetTextureWidth());
    const float h = static_cast<float>(icon->GetTextureHeight());
    std::shared_ptr<TSprite> plate = TSprite::Create(10, mDarkerImage);
    // The plate sits a third of the way into the icon and is its child, as the count is the
    // plate's, so placing the icon places all three.
    plate->spec.transform.m20 = w / 3;
    plate->spec.transform.m21 = h / 3;
    std::shared_ptr<TMyText> count =
        TMyText::Create(101, Format("%d", task.count), Kivo::FONT_ZEZOZ_IVU_56);
    count->SetRect(Kivo::TRect<int>(0, 0, plate->GetTextureWidth(), plate->GetTextureHeight()));
    plate->AddChild(count);
    icon->AddChild(plate);
    float x;
    // With S 1024, R 400 and a first icon 60 wide, a retina tablet gives 312 and a plain tablet
    // (624 + 10) / 2 = 317. A phone adds R / 2 - (320 - rectX), so a rectX of 140 moves it 20
    // further, to 337.
    if (hiResTablet) x = (S - R) / 2 + r;
    else if (!inst.mIsPhone) x = ((S - R) + w / 6) / 2 + r;
    else x = ((S - R) + w / 6) / 2 + r + (R / 2 - (320 - rectX));
    icon->spec.transform.m20 = x;
    icon->spec.transform.m21 = static_cast<float>(iconsY);
    mStartIcons->AddChild(icon);
    // The gap of 15 is added after the last icon too, so two icons of 60 leave r at 150.
    r += w + 15;
  }
  // The panel's origin goes to S / 2, so -S / 2 brings the row back to screen coordinates, and (R
  // - r) / 2 centres it in the rectangle. With R 400 and r 150 the row moves right by 125. This
  // needs the final r, so it cannot move into the loop.
  mStartIcons->spec.transform.m20 = -S / 2 + (R - r) / 2;
  mStartIcons->spec.transform.m21 = 0;
  mStartPanel->AddChild(mStartIcons);
  mStartPanel->SetCenterAuto();
  mStartPanel->spec.transform.m20 = S / 2;
  mStartPanel->spec.transform.m21 = -mStartPanel->GetTextureHeight() / 2.0f;

  const float scale = hiResTablet ? 0.82f : 0.59f;
  mTargetTextSprite = TMyText::Create(10, mTargetText, Kivo::FONT_ZEZOZ_IVU_70);
  mTargetTextSprite->spec.transform.m20 = static_cast<float>(textX);
  mTargetTextSprite->spec.transform.m21 = static_cast<float>(textY);
  mTargetTextSprite->SetScale(scale);
  mTargetTextSprite->color = Kivo::KivoColor(252, 106, 97, 255);
  mTargetTextSprite->useColor = true;
  // The box is divided by the scale because the text is drawn shrunk: a width of 300 at 0.59
  // becomes 508, which shows as about 300 again.
  mTargetTextSprite->SetRect(Kivo::TRect<int>(0, 0, static_cast<int>(rectW / scale),
                                              static_cast<int>(rectH / scale)));
  mTargetTextSprite->SetCenterAuto();
  mStartPanel->AddChild(mTargetTextSprite);
}

// One start can send several reports. First play and restart exclude each other, and so do restart
// after win and after lose, but either of the latter comes on top of a plain restart. Difficulty
// and coins go out on each call.
void TMatch3Puzzle::SendStartReports() {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(mLevel);
  const std::string level = inst.GenerateSWRVELevelValue(mLevel);
  const std::string upsightLevel = inst.GenerateUpsightLevelValue(mLevel);
  auto report = [&](const std::string& suffix, const std::string& key, const std::string& value,
                    const char* upsight) {
    // Swrve gets the chapter joined with the suffix as its event name and one key with one value.
    // A null upsight name means the report goes to Swrve alone.
    sSwrveEvent(chapter + suffix, {key}, {value});
    if (upsight) sUpsightEvent(upsight, chapter, "level_start", upsightLevel);
  };
  const int current = GamePlay::GetCurrentMatch3Level();
  if (mLevelBonus) {
    report(".Levels general.Level Start.Friend Help", "Help on levels", level, "help_onLevels");
  }
  if (mFirstPlay) {
    report(".Levels general.Level Start.First Play", "First play levels", level,
           "first_play_levels");
  } else {
    report(".Levels general.Level Start.Restart", "Restarted levels", level, "restarted_levels");
  }
  // With the current level at 8, a start of level 5 counts as played again after a win. This test
  // does not look at mFirstPlay, whereas the one for a loss does.
  if (mLevel < current) {
    report(".Levels general.Level Start.Restart after win", "Restarted levels after win", level,
           "Restarted_levels_after_win");
  }
  if (mLevel == current && !mFirstPlay) {
    report(".Levels general.Level Start.Restart after lose", "Restarted levels after lose",
           level, "Restarted_levels_after_lose");
  }
  const std::string difficulty = Format("Difficulty %d", mDifficulty);
  // The same text serves as the end of the event name, the key and the Upsight name. Its c_str
  // pointer is good for the call because the string lives until the method returns.
  report(".Levels general.Level Start.Difficulty." + difficulty, difficulty, level,
         difficulty.c_str());
  const std::string coins = Format("%d", GamePlay::GetCoins());
  // Here the level is part of the event name and the coin count is the value, the reverse of the
  // reports above.
  report(".Levels detailed.Level " + level, "Coins", coins, nullptr);
  if (mFirstPlay) report(".Levels detailed.Level " + level, "Coins first play", coins, nullptr);
}

// Turns the finished board in one go, so it must run once: a second call would add the angle and
// the shift again. With mRotation 0 nothing changes.
void TMatch3Puzzle::TurnBoard() {
  const float W = static_cast<float>(mWidth * mCellW), H = static_cast<float>(mHeight * mCellH);
  if (mRotation != 0 && mBoardSprite) {
    // mRotation counts quarter turns, so 3 gives three halves of pi, or 270 degrees.
    mBoardSprite->spec.transform.Rotate(mRotation * kPi / 2);
    float dx = 0, dy = 0;
    // Turning swings the board away from its place, and the shift brings it back. For a board 560
    // wide and 630 high, rotation 1 moves it 630 in x, 2 moves it 560 in x and 630 in y, and 3
    // moves it 560 in y.
    switch (mRotation) {
      case 1: dx = H; break;
      case 2: dx = W, dy = H; break;
      case 3: dy = W; break;
      default: break;
    }
    mBoardSprite->spec.transform.m20 += dx;
    mBoardSprite->spec.transform.m21 += dy;
  }
  for (TMatch3Piece* piece : mPieces) {
    // The list may hold null entries, which are passed over.
    if (!piece) continue;
    if (mRotation != 0) piece->SetRotation(mRotation);
  }
}
