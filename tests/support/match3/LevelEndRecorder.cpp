/*
 * Turns each call the level end makes on its services into one text line appended to log, so that
 * a test can compare calls and their order as strings. The constructor registers the object as the
 * services and the destructor clears them. Questions are answered from the public fields a test
 * sets beforehand, and the window makers both log and answer. Reports and Count then read the log.
 */
#include "tests/support/match3/LevelEndRecorder.h"

#include "KivoRavez/widgets/Widget.h"

namespace match3test {

namespace {
// The keys decide the length. Keys a, b with the single value 1 give "{a=1,b=?}", so a missing
// value shows up in the comparison; surplus values are dropped.
std::string Join(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  std::string s = "{";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) s += ",";
    s += keys[i] + "=" + (i < values.size() ? values[i] : "?");
  }
  return s + "}";
}
}  // namespace

// Only one recorder should live at a time, since destroying any of them clears the registered
// services.
LevelEndRecorder::LevelEndRecorder() { match3::SetLevelEndServices(this); }
LevelEndRecorder::~LevelEndRecorder() { match3::SetLevelEndServices(nullptr); }

// Picks lines by their prefix and keeps their order across both services. The other lines all
// start with a word, so none is picked by mistake.
std::vector<std::string> LevelEndRecorder::Reports() const {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.rfind("1 ", 0) == 0 || line.rfind("2 ", 0) == 0) out.push_back(line);
  return out;
}

// Compares whole lines, so "pop 1" does not count "pop 1 0".
int LevelEndRecorder::Count(const std::string& line) const {
  int n = 0;
  for (const std::string& l : log) n += l == line;
  return n;
}

void LevelEndRecorder::SendEvent(const std::string& name, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
  log.push_back("1 " + name + " " + Join(keys, values));
}
// Fields are joined even when empty, so each keeps its place between the bars.
void LevelEndRecorder::SendEvent2(const std::string& key, const std::string& chapter,
                                  const std::string& building, const std::string& kind,
                                  const std::string& value, const std::string& level) {
  log.push_back("2 " + key + "|" + chapter + "|" + building + "|" + kind + "|" + value + "|" +
                level);
}
void LevelEndRecorder::SetPlayersGamesInfo(int result) {
  log.push_back("games " + std::to_string(result));
}
void LevelEndRecorder::LevelWinLoseAndExit(int level, const std::string& result) {
  log.push_back("result " + std::to_string(level) + " " + result);
}
void LevelEndRecorder::TriggerEvent(int event) { log.push_back("trigger " + std::to_string(event)); }
// Leaves the caller's value untouched when there is no last win.
bool LevelEndRecorder::GetLastWinYear(unsigned long* t) {
  if (hasLastWin) *t = lastWin;
  return hasLastWin;
}
// Only logged: lastWin and hasLastWin stay as the test set them, so a later GetLastWinYear is not
// affected.
void LevelEndRecorder::SetLastWinYear(unsigned long t) {
  log.push_back("last win " + std::to_string(t));
}
void LevelEndRecorder::SetLoseCount(int level, int count) {
  log.push_back("lose count " + std::to_string(level) + " " + std::to_string(count));
}
void LevelEndRecorder::AddBoosterStat(const std::string& name, bool run) {
  log.push_back("booster " + name + (run ? " run" : " win"));
}
void LevelEndRecorder::DoBackup() { log.push_back("backup"); }
// Without a castle bot, out is not written. Otherwise the asked level is echoed back with the
// test's goodBot and castle.
bool LevelEndRecorder::GetBotInSceneByLevel(int level, CastleBot* out) {
  if (!castleBot) return false;
  out->level = level;
  out->good = goodBot;
  out->castle = castle;
  return true;
}
void LevelEndRecorder::CheckCastle(bool caught, int level) {
  log.push_back("castle " + std::string(caught ? "caught " : "free ") + std::to_string(level));
}
void LevelEndRecorder::InterfaceResume(TMatch3Puzzle&) { log.push_back("resume"); }
void LevelEndRecorder::InterfacePause(TMatch3Puzzle&) { log.push_back("pause"); }
void LevelEndRecorder::ShowWinTaunt(TMatch3Puzzle&) { log.push_back("win taunt"); }
// The request is logged even when makeWindows is off and the answer is null. A new widget goes to
// the caller as a raw pointer; the recorder keeps no reference and never deletes it. The other
// window makers work the same way.
Kivo::Widget* LevelEndRecorder::MakeWinWindow(TMatch3Puzzle&, int stars) {
  log.push_back("win window " + std::to_string(stars));
  return makeWindows ? new Kivo::Widget() : nullptr;
}
Kivo::Widget* LevelEndRecorder::MakeLoseWindow(TMatch3Puzzle&, int reason) {
  log.push_back("lose window " + std::to_string(reason));
  return makeWindows ? new Kivo::Widget() : nullptr;
}
Kivo::Widget* LevelEndRecorder::MakeExitConfirm(TMatch3Puzzle&) {
  log.push_back("exit confirm");
  return makeWindows ? new Kivo::Widget() : nullptr;
}
// A call with true and 50 logs "bank 1 50".
Kivo::Widget* LevelEndRecorder::MakeBank(TMatch3Puzzle&, bool flag, int price) {
  log.push_back("bank " + std::string(flag ? "1 " : "0 ") + std::to_string(price));
  return makeWindows ? new Kivo::Widget() : nullptr;
}
void LevelEndRecorder::StopMusic() { log.push_back("stop music"); }
void LevelEndRecorder::PopStage(int code, int transition) {
  log.push_back("pop " + std::to_string(code) + " " + std::to_string(transition));
}

}  // namespace match3test
