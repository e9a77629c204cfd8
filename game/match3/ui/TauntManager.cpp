/*
 * Plays queued praise texts one at a time, each with its sound and a timed fade. The Show methods
 * go through Add, which starts a text at once if the queue was empty; otherwise Update starts it
 * when the one before has run out. The front of mQueue is thus the current text, and it stays
 * there until its time is up. Init builds the skeletons; before it runs, texts are still queued
 * and timed and their sounds still play, as the uses of mSpine outside Init are guarded.
 */
#include "game/match3/ui/TauntManager.h"

#include <cstdio>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/FxSprites.h"
#include "halvex/core/MPTK.h"

namespace {
constexpr float kComboSeconds = 1.2f;
constexpr float kLongSeconds = 2.0f;
constexpr float kFade = 0.2f;
const char* const kWords[] = {"stunning", "gorgeous", "brilliant", "sensational"};
const char* const kShuffleSkins[] = {"en", "de", "es", "fr", "it", "pt", "ru"};
}  // namespace

TTauntManager::TTauntManager() = default;

// Has to be defined here: the header only declares TBoardRandom, and destroying mOwnRandom needs
// the complete type.
TTauntManager::~TTauntManager() {
  for (sTaunt* t : mQueue) delete t;
  delete mSpine;
}

void TTauntManager::Init(Kivo::KivoVector2 at) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  mFactor = inst.GetFactorMap(false);
  // Guards the division below; with a factor of 2 the combo words sit 36 units above the point.
  if (mFactor <= 0) mFactor = 1;
  mRoot = TSprite::Create(0);
  delete mSpine;
  mSpine = new Kivo::TSpineManagerAlt();
  mSpine->Init(mRoot, 1);
  mSpine->AddAnim("win_taunt", "images/match3/spine/win_text.json", at, 0, false, false, 1.0f);
  mSpine->AddAnim("combos", "images/match3/spine/combos.json",
                  Kivo::KivoVector2(at.x, at.y - 72.0f / mFactor), 0, false, false, 1.0f);
  mSpine->AddAnim("shuffle", "images/match3/spine/shuffle.json", at, 0, false, false, 1.0f);
  // A language not in the list keeps the English skin.
  std::string skin = "en";
  for (const char* code : kShuffleSkins)
    if (inst.mLanguage == code) skin = code;
  mSpine->ChangeSkin("shuffle", skin);
  if (inst.mIsPhone)
    for (const char* name : {"win_taunt", "combos", "shuffle"})
      if (Kivo::TSpineAnim* a = mSpine->GetAnim(name))
        if (a->sprite) match3fx::SetScale(*a->sprite, 0.8f);
  mSkip = 0;
  mShowing = false;
}

void TTauntManager::ShowCombo(int grade) {
  // Clamps at both ends, so 0 counts as 1 and 7 as 4. ShowWord relies on this, since it indexes
  // kWords without a check.
  const eTaunt kind = grade <= 1   ? TAUNT_COMBO1
                      : grade == 2 ? TAUNT_COMBO2
                      : grade == 3 ? TAUNT_COMBO3
                                   : TAUNT_COMBO4;
  Add(kind, kComboSeconds, "");
}

void TTauntManager::ShowWinText() { Add(TAUNT_WIN, kLongSeconds, "win"); }

void TTauntManager::ShowShuffle() { Add(TAUNT_SHUFFLE, kLongSeconds, "shuffle"); }

void TTauntManager::Pause(bool paused) { mPaused = paused; }

void TTauntManager::Add(eTaunt kind, float duration, const char* name) {
  auto* t = new sTaunt;
  t->duration = duration;
  t->kind = kind;
  t->name = name;
  const bool wasEmpty = mQueue.empty();
  mQueue.push_back(t);
  // Pausing does not hold this back: a text added to an empty queue sounds at once, and only its
  // timing and drawing wait.
  if (wasEmpty) DoShow(kind);
}

void TTauntManager::DoShow(eTaunt kind) {
  switch (kind) {
    case TAUNT_WIN: {
      if (!mRandom) {
        if (!mOwnRandom) mOwnRandom = std::make_unique<TBoardRandom>(TBoardRandom::BoardSeed());
        mRandom = mOwnRandom.get();
      }
      // One coin picks both parts, so they stay paired: 1 plays "idle" with match3.win1, 0 plays
      // "idle1" with match3.win0.
      const int coin = static_cast<int>(mRandom->Next() % 2);
      if (mSpine) mSpine->PlayAnim("win_taunt", coin == 1 ? "idle" : "idle1", true);
      char sound[32];
      std::snprintf(sound, sizeof sound, "match3.win%d", coin);
      match3::PlaySound(sound);
      if (TMatch3Puzzle::sPlayMusic) TMatch3Puzzle::sPlayMusic("match3.win_music");
      break;
    }
    case TAUNT_SHUFFLE:
      match3::PlaySound("match3.shuffle");
      if (mSpine) mSpine->PlayAnim("shuffle", "animation", true);
      break;
    case TAUNT_COMBO1:
      // After a shown grade-1 word the next two in a row stay silent.
      if (mSkip < 1) {
        // In a run of grade-1 combos the first and fourth are shown. The silent ones still hold
        // their place in the queue for the full 1.2 seconds.
        mSkip = 2;
        ShowWord(1);
      } else {
        --mSkip;
      }
      break;
    default:
      mSkip = 0;
      // Needs the combo values to be consecutive: TAUNT_COMBO3 is 4, and 4 - 2 + 1 gives grade 3,
      // the word "brilliant".
      ShowWord(kind - TAUNT_COMBO1 + 1);
      break;
  }
}

void TTauntManager::ShowWord(int grade) {
  const char* word = kWords[grade - 1];
  mShowing = true;
  if (mSpine) {
    mSpine->ChangeSkin("combos", word);
    // The same animation serves all four grades; the skin set above selects the word.
    mSpine->PlayAnim("combos", "brilliant", true);
  }
  char sound[32];
  std::snprintf(sound, sizeof sound, "match3.combo%d", grade);
  match3::PlaySound(sound);
  // Starts invisible; Update then fades the word in.
  if (mSpine) mSpine->SetAlpha(0);
  MPTK::logMessage("SHOW TAUNT: %s", word);
}

void TTauntManager::Update(float dt) {
  if (mPaused || mQueue.empty()) return;
  sTaunt* t = mQueue.front();
  t->elapsed += dt;
  if (t->elapsed > t->duration) {
    // Cleared before DoShow, which sets it again if the next text is a combo word.
    mShowing = false;
    if (mSpine) mSpine->SetAlpha(0);
    delete t;
    mQueue.erase(mQueue.begin());
    if (!mQueue.empty()) DoShow(mQueue.front()->kind);
  } else if (mSpine) {
    // The factor 5 is 1 / kFade, so alpha runs from 0 to 1 within the fade: 0.1 seconds after the
    // start or before the end it is 0.5. Change the two together.
    if (t->elapsed < kFade)
      mSpine->SetAlpha(5.0f * t->elapsed);
    else if (t->duration - t->elapsed < kFade)
      mSpine->SetAlpha(5.0f * (t->duration - t->elapsed));
  }
  if (mSpine) mSpine->Update(dt);
}

void TTauntManager::Draw(Kivo::Graphics* g) {
  if (mPaused || mQueue.empty()) return;
  match3fx::DrawRoot(g, mRoot);
}
