// The end of a level: the win check, the bonus-star conversion, the end
// detonation, the closing animation, the win with its reports and window,
// the loss with its reason, window and reports, leaving and restarting.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/StarsManager.h"
#include "game/match3/ui/TauntManager.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/match3/rules/Match3Bot.h"
#include "halvex/core/MPTK.h"

namespace {
// Clock units per second of the bonus spin: a launch every 3 / 18 s.
constexpr int kStarLaunchRate = 18;

// Callers have only ints to turn into report values or bot and castle numbers; negative values
// keep their minus sign.
std::string Dec(int v) { return std::to_string(v); }

// The labels of one level's reports: its chapter block, its level value and
// the second service's level value.
struct Labels {
  std::string c, l, u;
  explicit Labels(int level) {
    Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    c = inst.GenerateSWRVEChapter(level);
    l = inst.GenerateSWRVELevelValue(level);
    u = inst.GenerateUpsightLevelValue(level);
  }
};

// One report to both services; nothing in developer mode unless forced.
void Report(const std::string& event, const std::string& key, const std::string& value,
            const std::string& k2, const std::string& c, const std::string& building,
            const std::string& kind, const std::string& v2, const std::string& level,
            bool evenForDeveloper = false) {
  match3::LevelEndServices& s = match3::GetLevelEndServices();
  // The check stands before both sends, so a report reaches both services or neither. Lose passes
  // true for its castle-bot report, which therefore goes out in developer mode too.
  if (!evenForDeveloper && s.DeveloperMode()) return;
  s.SendEvent(event, {key}, {value});
  s.SendEvent2(k2, c, building, kind, v2, level);
}

// "Level Finish" reports of the general group: key -> L, second service
// with the level value U.
void FinishReport(const Labels& lb, const std::string& suffix, const std::string& key,
                  const std::string& key2) {
  Report(lb.c + ".Levels general.Level Finish." + suffix, key, lb.l, key2, lb.c, "Level_finish",
         "", "", lb.u);
}

// Per-level detailed reports: key -> "%d", second service with the value.
void DetailReport(const Labels& lb, const std::string& group, const std::string& key,
                  const std::string& key2, int value) {
  // The level label closes the event name, so group has to end with its own word and blank, as in
  // ".Levels detailed.Level ".
  Report(lb.c + group + lb.l, key, Dec(value), key2, lb.c, "Level_" + lb.l, "", "", Dec(value));
}

// The continues bought in this level, after a win, a loss or a leave. The
// win's seconds event has its own group name, "Levels_detailed".
void BoughtReports(const Labels& lb, bool timed, int bought, bool won) {
  // A level finished without a bought continue sends nothing here, so callers need no check of
  // their own.
  if (bought <= 0) return;
  if (timed)
    DetailReport(lb, won ? ".Levels_detailed.Level " : ".Levels detailed.Level ", "Buy times",
                 "Buy_times", bought);
  else
    DetailReport(lb, ".Levels detailed.Level ", "Buy moves", "Buy_moves", bought);
  FinishReport(lb, "Buy moves", "Buy moves", "Buy_moves");
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace


// The highest threshold is tested first, and whatever lies under mStar2Score counts as one star,
// even a score below mStar1Score. It is CheckWin that holds the win back until the first star.
int TMatch3Puzzle::GetStarsNum() const {
  if (mScore >= mStar3Score) return 3;
  if (mScore < mStar2Score) return 1;
  return 2;
}

// Packs the score into one number whose tens tell the star band and whose units tell the progress
// inside it. With thresholds 100, 200 and 300, a score of 50 gives 5, 150 gives 8 + 10 = 18 and
// 250 gives 8 + 20 = 28.
int TMatch3Puzzle::GetScoresForSwrve() const {
  const double s = mScore, t1 = mStar1Score, t2 = mStar2Score, t3 = mStar3Score;
  // A level without positive thresholds has no label to divide out.
  if (t1 <= 0 || t2 <= 0 || t3 <= 0) return 0;
  if (s < t1) return Round(10 * s / t1);
  if (t1 < s && s < t2) return Round(10 * s / t2) + 10;
  if (t2 < s && s < t3) return Round(10 * s / t3) + 20;
  // Above the third threshold the tens move on only from k = 3. With t3 = 300, a score of 750 has
  // k = 2, base 40 and a fraction of 0.5, so it gives 45; 1050 has k = 3 and base 50, so it gives
  // 55.
  if (s > t3) {
    const int k = Round((s - t3) / t3);
    const int base = 40 + 10 * std::max(0, k - 2);
    const double whole = s / t3;
    return base + Round(10 * (whole - std::floor(whole)));
  }
  // The comparisons above are strict, so with rising thresholds only a score exactly on one of
  // them gets here.
  if (s == t1) return 10;
  if (s == t2) return 20;
  return 30;
}

// Returns true only on the call that first finds the goals met and the score at or above
// mStar1Score; mWinReached then makes later calls return false. An empty goal list counts as met,
// which leaves the first star as the sole condition.
bool TMatch3Puzzle::CheckWin() {
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  bool met = true;
  // Once Win has set mWon the goals are not asked again and count as met.
  if (!mWon) {
    for (Kivo::eCondition goal : mGoals) {
      bool ok = true;
      switch (goal) {
        case Kivo::COND_SCORE: ok = mScore >= mWinScore; break;
        case Kivo::COND_SKULL: ok = mSkullTarget <= 0; break;
        case Kivo::COND_BACK:
        case Kivo::COND_RESOURCES:
        case Kivo::COND_BOT:
        case Kivo::COND_DROPS:
        case Kivo::COND_DIAMOND:
        case Kivo::COND_ICE: ok = services.GoalMet(*this, goal); break;
        // A goal kind without a case here counts as met, so it cannot hold up the win.
        default: break;
      }
      // One unmet goal settles the answer, so the remaining ones are not checked.
      if (!ok) {
        met = false;
        break;
      }
    }
  }
  // The fraction is cut off, so 5.9 seconds become 5. Win reports this value and also judges a
  // narrow win by it.
  if (met && mTimerOwned) mSecondsAtWin = static_cast<int>(mTimeLeft);
  if (mScore < mStar1Score) {
    // Met goals do not win on their own: below the first star this only sends a report, and
    // mWinReached stays as it was so that a later call can still win.
    if (met) {
      const Labels lb(mLevel);
      FinishReport(lb, "Get Targets Before First Star", "Get Targets Before First Star",
                   "Get_targets_before_first_star");
    }
    return false;
  }
  if (met && !mWinReached) {
    // Both flags are set before the taunt is requested, so the service already finds the board in
    // its won state.
    mTimerStopped = true;
    mWinReached = true;
    services.ShowWinTaunt(*this);
    return true;
  }
  return false;
}

// Draws random slots up to 1001 times instead of collecting the suitable pieces first, so it can
// return null even when a suitable piece exists. Callers need a fallback. The piece returned is
// marked with mWinPicked and is passed over by later draws.
TMatch3Piece* TMatch3Puzzle::GetRandomPieceForWin() {
  if (mPieces.empty()) return nullptr;
  const int n = static_cast<int>(mPieces.size());
  for (int i = 0; i < 1001; ++i) {
    TMatch3Piece* p = mPieces[RandomInRange(0, n - 1)];
    // A slot may be null, so that test has to come first. The others leave out pieces that are
    // gone, moving or busy, and those that already carry something a new special would overwrite.
    if (!p || p->mDestroyed || !p->mSettled || p->mBusy || p->mSpecial != SPECIAL_NONE ||
        p->mChained || p->mHasBot || p->mWinSpecialMade || p->mWinPicked || p->mIsDiamond)
      continue;
    p->mWinPicked = true;
    return p;
  }
  return nullptr;
}

// Turns what the player has left into bonus stars: seconds in mode 0, moves otherwise. The first
// star is launched right here and mStarsToFly keeps the number still to come. The score bonus is
// added at launch, not on landing.
void TMatch3Puzzle::BeginStars() {
  MPTK::logMessage("BEGINSTARS");
  mComboCount = 0;
  int stars = 0;
  if (mMode == 0) {
    const int seconds = static_cast<int>(mTimeLeft);
    // 47 seconds give 47 / 5 + 1 = 10 stars, and 3 seconds still give one. With the stars manager,
    // less than one full second gives none.
    stars = seconds / 5 + 1;
    if (mUseStarsManager && seconds == 0) stars = 0;
    // The time left, shared out over the stars.
    mStarClock = mTimeLeft;
    mStarClock2 = 0;
    // 47 seconds over 10 stars make an interval of 4.7; the test avoids a division when there are
    // no stars.
    mStarInterval = stars > 0 ? mStarClock / stars : 0;
  } else {
    stars = mMoves;
    if (!mUseStarsManager) {
      mStarClock = mStarClock2 = 0;
      mStarInterval = 1.0f;
    }
  }
  // The board's rectangle in pixels; its centre is where the stars start.
  Kivo::TRect<int> rect(static_cast<int>(mOriginX), static_cast<int>(mOriginY),
                        mWidth * mCellW, mHeight * mCellH);
  mStarStartX = static_cast<float>(rect.x + rect.width / 2);
  mStarStartY = static_cast<float>(rect.y + rect.height / 2);
  if (mUseStarsManager) mStarsTotal = stars;
  mStarsToFly = stars;
  // With nothing to convert the stage is marked as ended at once, without a bonus or a sound and
  // without touching mStarsFlying.
  if (stars <= 0) {
    mCheckRequested = true;
    bStarsEnd = true;
    return;
  }
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  // A missing layout or key reads as 0, so the star then simply gets no start speed from that
  // entry.
  auto layout = [this](const char* key) {
    if (!mLayout) return 0;
    auto it = mLayout->find(key);
    return it != mLayout->end() ? it->second : 0;
  };
  // Without the manager a single sprite flies from the board centre to the position the services
  // give. This branch leaves mMoves as it is.
  if (!mUseStarsManager) {
    auto star = std::make_unique<sStar>();
    star->sprite = TSprite::Create(12, GetTexture(std::string("images/match3/interface/star_fly")));
    star->sprite->SetCenterAuto();
    const double r = static_cast<double>(Random().Next()) / 2147483648.0;
    // As r goes from 0 to 1 the scale falls from 1 to 0.55; r = 0.5 gives 0.775.
    const float scale = 1.0f - 0.45f * static_cast<float>(r);
    star->sprite->spec.transform.Scale(scale, scale);
    const Kivo::KivoVector2 target = services.StarsFlyPos(*this);
    mStarTargetX = target.x;
    mStarTargetY = target.y;
    star->x = mStarStartX;
    star->y = mStarStartY;
    star->vx = static_cast<float>(layout("start_fly_x") + Kivo::Rand(layout("start_fly_rand_x")));
    star->vy = static_cast<float>(layout("start_fly_y") + Kivo::Rand(layout("start_fly_rand_y")));
    mScore += mBonusScore;
    mStars.push_back(std::move(star));
    --mStarsToFly;
    mMovesAtStars = mMoves;
    mStarsFlying = true;
    match3::PlaySound("match3.star_add");
    return;
  }
  // The board owns the manager through a plain pointer, so the previous one has to be freed before
  // the pointer is replaced. Pointers to the old manager must not be used after this.
  delete mStarsManager;
  mStarsManager = new TStarsManager();
  mStarsManager->SetBoard(this);
  mStarsManager->Init(stars, Kivo::KivoVector2(mStarStartX, mStarStartY),
                      Kivo::KivoVector2(mFxOriginX, mFxOriginY), rect, kStarLaunchRate,
                      mBoardSprite);
  // This search comes first because it also marks its piece as taken; the fallback asks for
  // nothing more than a piece without a special.
  TMatch3Piece* piece = GetRandomPieceForWin();
  // A special hit by the star would be made over into the star's kind and
  // the player's own special (a colour blast, say) lost.
  if (!piece)
    piece = GetRandomPieceWhere([](const TMatch3Piece* p) { return p->mSpecial == SPECIAL_NONE; });
  mStarsManager->CreateStar(piece);
  --mStarsToFly;
  // A star is paid for with a booster move while there are any, and only then with an ordinary
  // one: 2 booster moves and 5 moves become 1 and 5.
  if (mBoosterMoves > 0)
    --mBoosterMoves;
  else
    --mMoves;
  // Both texts are built after the payment, otherwise they would show the counts from before this
  // star.
  mMovesNumberText = std::to_wstring(mMoves);
  mBoosterMovesText = "+" + Dec(mBoosterMoves);
  match3::PlaySound("match3.star_add");
  mMovesLow = true;
  mScore += mBonusScore;
  mMovesAtStars = mMoves;
  mStarsFlying = true;
}

// Gathers the settled, unchained specials for the end detonation. The list is not cleared first,
// so the result compares sizes and tells whether this call added a piece. The flag and the timer
// are set even when it did not.
bool TMatch3Puzzle::FinalDestruction() {
  const size_t before = mFinalPieces.size();
  for (TMatch3Piece* p : mPieces) {
    if (p && p->mSettled && !p->mChained && !p->mDestroyed && p->mSpecial != SPECIAL_NONE)
      mFinalPieces.push_back(p);
  }
  // A sixth of the list plus one: 13 pieces give 3, and an empty list gives 1, so the value is
  // never zero.
  mFinalBatch = static_cast<int>(mFinalPieces.size()) / 6 + 1;
  bFinalDestruction = true;
  MPTK::logMessage("bFinalDestruction = true");
  mFinalTimer = 0.3f;
  return mFinalPieces.size() > before;
}

void TMatch3Puzzle::PlayWinAnim() {
  // mWinAnim lets the rest run once; a repeated call must not set the animation back to step 1.
  if (mWinAnim) return;
  MPTK::logMessage("PlayWinAnim");
  // The board owns these score objects, so each is deleted and the list emptied at once, leaving
  // no dangling pointers behind.
  for (TMatch3Score* score : mScores) delete score;
  mScores.clear();
  // JOIN input: the intro-slide direction flag
  ShowHint(false);
  mWinAnim = true;
  mWinAnimStep = 1;
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  // OpenBank can pause the interface in a timed level, so it is resumed here if it is still held.
  if (services.InterfacePaused(*this)) services.InterfaceResume(*this);
}

// The day report, the castle check and the closing trigger run on each call, while the part under
// mWinQueued runs once, so a repeated call sends the finish reports and opens the window no second
// time.
void TMatch3Puzzle::Win() {
  MPTK::logMessage("WIN");
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  const Labels lb(mLevel);
  if (mHelperLosses > 0) services.SetLoseCount(mLevel, 0);
  // Only a win on the level the services name as current counts for the day report and moves the
  // stored time; a win on another level leaves it alone.
  if (mLevel == services.GetCurrentMatch3Level()) {
    unsigned long last = 0;
    const unsigned long now = services.GetServerTime();
    // Both times are unsigned, so a stored time later than now would wrap to a huge difference;
    // such a pair sends no report. A gap of 200000 seconds is 2.31 days and is reported as 2.
    if (services.GetLastWinYear(&last) && now > last) {
      const int days = static_cast<int>(static_cast<double>(now - last) / 60 / 60 / 24);
      const std::string d = Kivo::TInstances::GetTInst().GenerateSWRVEday(days);
      Report(lb.c + ".Levels detailed.Level " + lb.l, "Spent days to win", d, d, lb.c,
             "Level_" + lb.l, "Spent_days_to_win", "", "");
    }
    // Written after the report, which still needs the old time, and also when none was stored yet,
    // so that the next win has a starting point.
    services.SetLastWinYear(now);
  }
  mWon = true;
  services.CheckCastle(mCastleBotCaught, mLevel);
  if (!mWinQueued) {
    mWinQueued = true;
    const int stars = GetStarsNum();
    FinishReport(lb, "Win Level", "Winned levels", "Winned_levels");
    const std::string withStars = "Level with " + Dec(stars) + " star";
    Report(lb.c + ".Levels general.Level Finish.Stars.Star " + Dec(stars), withStars, lb.l,
           withStars, lb.c, "Level_finish", "", "", lb.u);
    services.SetPlayersGamesInfo(1);
    if (!services.DeveloperMode()) services.LevelWinLoseAndExit(mLevel, "win");
    // The window may be null; the reports below go out all the same and only the push depends on
    // it.
    Kivo::Widget* group = services.MakeWinWindow(*this, stars);
    bool hardly = false;
    if (!mTimerOwned) {
      DetailReport(lb, ".Levels detailed.Level ", "Moves remain WIN", "Moves_remain_WIN", mMoves);
      // Two moves left is still a narrow win and three is not; in a timed level the same line runs
      // between 5 and 6 seconds.
      hardly = mMoves < 3;
    } else {
      DetailReport(lb, ".Levels detailed.Level ", "Times remain WIN", "Times_remain_WIN",
                   mSecondsAtWin);
      hardly = mSecondsAtWin < 6;
    }
    BoughtReports(lb, mTimerOwned, mBoughtContinues, true);
    if (hardly) FinishReport(lb, "Hardly Won", "Hardly won", "Hardly_won");
    DetailReport(lb, ".Levels detailed.Level ", "Score", "Score", GetScoresForSwrve());
    for (const std::string& name : mUsedBoosters) services.AddBoosterStat(name, false);
    // mTopScores changes only when the queue takes the window, so it is not pointed at a refused
    // one.
    if (group && Push_to_queue(L"winWindow", group, this)) mTopScores = group;
  }
  services.TriggerEvent(1);
}

// Picks the code for the loss window: 0 when no move is possible, otherwise 1 in mode 1 and 2 in
// other modes. Lost flowers override all of these: one flower bot in the list gives 3, two or more
// give 4.
int TMatch3Puzzle::LoseReason(bool noMoves, bool flowersGone) const {
  int reason = noMoves ? 0 : mMode == 1 ? 1 : 2;
  if (flowersGone) {
    int flowers = 0;
    for (const sBot* bot : mBots)
      if (bot && bot->type == "flower") ++flowers;
    reason = flowers < 2 ? 3 : 4;
  }
  return reason;
}

// Puts the board into its lost state first, then makes and queues the window, then sends the
// finish reports. Developer mode holds back most of those reports but not the window.
void TMatch3Puzzle::Lose(bool noMoves, bool flowersGone) {
  MPTK::logMessage("LOSE");
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  const Labels lb(mLevel);
  BotsLose();
  if (services.InterfacePaused(*this)) services.InterfaceResume(*this);
  services.StopMusic();
  mLost = true;
  if (mShuffling && mTauntManager) mTauntManager->Pause(true);
  if (mLevel == services.GetCurrentMatch3Level()) {
    unsigned long last = 0;
    const unsigned long now = services.GetServerTime();
    // A loss reads the stored time without replacing it, so the days go on counting from the time
    // Win wrote. 172800 seconds give 2 days.
    if (services.GetLastWinYear(&last) && now > last) {
      const std::string d =
          Kivo::TInstances::GetTInst().GenerateSWRVEday(static_cast<int>((now - last) / 86400));
      Report(lb.c + ".Levels detailed.Level " + lb.l, "Days of lose", d, d, lb.c,
             "Level_" + lb.l, "Days_of_lose", "", "");
    }
  }
  // A continue clears mLost again, so each loss brings its own window. The
  // queue drops a window whose name it shows or holds at an end; the board
  // then keeps pointing at that one, not at the dropped copy.
  Kivo::Widget* window = services.MakeLoseWindow(*this, LoseReason(noMoves, flowersGone));
  if (window && Push_to_queue(L"loseWindow", window, this)) mLoseWindow = window;

  FinishReport(lb, "Lose Level", "Losed levels", "Losed_levels");
  BoughtReports(lb, mTimerOwned, mBoughtContinues, false);
  if (services.PowerUpUsed(*this)) {
    // The position in this table is the task kind, so the order must follow the kinds: 4 gives
    // "Skull". Kind 6 has an empty word, as does a kind outside the table.
    static const char* const kWords[] = {"Back", "Resources", "Score", "Bot",
                                         "Skull", "Drop", "", "Ice"};
    for (const sTaskStart& task : mStartTasks) {
      const std::string word = task.kind >= 0 && task.kind < 8 ? kWords[task.kind] : "";
      // These sends bypass Report, so developer mode has to be checked here again.
      if (services.DeveloperMode()) continue;
      const std::string event = lb.c + ".Levels general.Level Finish.Targets";
      // Without a word the event goes out bare and the second service gets nothing, since its key
      // would end in an empty name.
      if (word.empty()) {
        services.SendEvent(event, {}, {});
        continue;
      }
      services.SendEvent(event, {"Lose"}, {word});
      services.SendEvent2("Lose_" + word, lb.c, "Level_finish", "Targets", "", lb.u);
    }
  }
  match3::LevelEndServices::CastleBot bot;
  if (services.GetBotInSceneByLevel(mLevel, &bot)) {
    const int castle = services.GetCastleIdByLevel(mLevel);
    // The pass number goes only into the key of a bad bot. Level 12 with current level 15 gives 2,
    // so a caught bot is reported as Lose_GetBot_Krug2.
    const int pass = mLevel >= services.GetCurrentMatch3Level() ? 1 : 2;
    char key[64];
    if (bot.good)
      std::snprintf(key, sizeof key, "%s", mCastleBotCaught ? "Lose_getBot" : "Lose_notGetBot");
    else
      std::snprintf(key, sizeof key, mCastleBotCaught ? "Lose_GetBot_Krug%d" : "Lose_notGetBot_Krug%d",
                    pass);
    const std::string group = bot.good ? "GoodBot" : "BadBot";
    const std::string building = "Building_" + Dec(castle);
    Report(lb.c + "." + building + "." + group, key, lb.l, key, lb.c, building, group, "", lb.u,
           true);
  }
  if (mFirstPlay)
    Report(lb.c + ".Levels general.Level Finish.Lose level in First Play",
           "Lose level when play first time", lb.l, "Lose_level_in_First_Play", lb.c,
           "Level_finish", "", "", lb.u);
  MPTK::logMessage("LOSE END");
}

// Sends the leave reports first, then marks the board as leaving and lost, and only after that
// pops the stage and requests the backup.
void TMatch3Puzzle::Quit() {
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  const Labels lb(mLevel);
  services.TriggerEvent(3);
  services.SetPlayersGamesInfo(2);
  if (!services.DeveloperMode()) services.LevelWinLoseAndExit(mLevel, "exit");
  FinishReport(lb, "Quit Level", "Not finished levels", "Not_finished_levels");
  BoughtReports(lb, mTimerOwned, mBoughtContinues, false);
  mLeaving = true;
  mLeaveTimer = 0.75f;
  mLost = true;
  services.PopStage(1, 0);
  services.DoBackup();
  MPTK::logMessage("quit TMatch3Puzzle");
}

// If no confirmation can be made, nothing changes on the board. The cast yields null for a widget
// of another type, so code using mExitWindow has to allow for that.
void TMatch3Puzzle::OpenExit() {
  Kivo::Widget* popup = match3::GetLevelEndServices().MakeExitConfirm(*this);
  if (!popup) return;
  mBoardPopupOpen = true;
  // The back key answers the confirmation itself (no), so it keeps it.
  if (Push_to_queue(L"exitWindow", popup, this))
    mExitWindow = dynamic_cast<Kivo::StandartConfirmPopup*>(popup);
}

// The stage service does the whole restart: it gets code 5 where Quit passes 1, and no flag is set
// and no report sent here.
void TMatch3Puzzle::RestartLevel() { match3::GetLevelEndServices().PopStage(5, 0); }

void TMatch3Puzzle::OpenBank(bool flag, int price) {
  // mBankFromBoard blocks a second bank while the first is open; it is set only below, once a bank
  // was really made.
  if (mBankFromBoard) return;
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  services.ClearInventorySelection(*this);
  Kivo::Widget* bank = services.MakeBank(*this, flag, price);
  if (!bank) return;
  mBoardPopupOpen = true;
  // With a continue still pending, the loss window's name is noted for the return from the bank,
  // so the player is brought back to that choice.
  if (mContinuePending) {
    mHasMoves = false;
    mReturnWindows.push_back(L"loseWindow");
  }
  if (Push_to_queue(L"bankWindow", bank, this)) mBank = bank;
  mBankFromBoard = true;
  // Only a timed level has a clock to hold while the bank is open; the second test avoids pausing
  // an interface that is already paused.
  if (mTimerOwned && !services.InterfacePaused(*this)) services.InterfacePause(*this);
}
