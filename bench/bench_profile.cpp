// Loading a saved profile of 1000 won levels and saving it again, beside
// what a careful jsoncpp user would do with the same file: unscramble, parse,
// write it styled, scramble and write it through the same atomic writer.
// Prints the time ratio ours / plain jsoncpp.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <json/json.h>

#include "KivoRavez/util/PathUtils.h"
#include "bench/BenchRatio.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "host/Clock.h"
#include "tests/support/AppDataFolder.h"

namespace {

constexpr int kLevels = 1000;

// A function rather than a captured variable, because std::atexit takes a plain function pointer
// and so a lambda without captures.
std::string& tempFolder() {
  static std::string folder;
  return folder;
}

// A fresh app-data folder holding a save file of kLevels won levels.
const std::string& saveFile() {
  static const std::string path = [] {
    // A writable array, as mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/bench-profile-XXXXXX";
    const std::string base = mkdtemp(pattern);
    // This first call constructs the static string before the handler is registered. Exit runs in
    // reverse order, so the handler still finds the string alive.
    tempFolder() = base;
    std::atexit([] { std::filesystem::remove_all(tempFolder()); });
    const std::string folder = testsupport::useAppDataFolder(base);
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
    host::Clock::setWallTime(1767225600);

    Json::Value doc;
    Json::Value& device = doc["Device"];
    // Appending to a null value makes it an array, so the record has the form [id, object], with
    // the object at index 1. Progress is built the same way.
    device.append("dev-1");
    device[1]["Coins"] = 250;
    device[1]["Hearts"] = 5;
    device[1]["MaxHearts"] = 5;
    device[1]["GameVersion"] = "1.5.1";
    Json::Value& progress = doc["Progress"];
    progress.append("dev-1");
    for (int l = 1; l <= kLevels; ++l) {
      Json::Value& e = progress[1]["Progress"]["l" + std::to_string(l)];
      e.append(l);
      // Cycles through 2, 3, 1: level 1000 is stored under l1000 as [1000, 2, 2000, true].
      e.append(1 + l % 3);
      e.append(1000 + l);
      e.append(true);
    }
    progress[1]["Version"] = "1.5.1";
    doc["LoginStatus"] = false;
    std::string text = Json::StyledWriter().write(doc);
    // Changes text in place, so the write below must take its data and size after this call.
    GamePlay::PlayerProfile::ConvertData(text);
    const std::string file = folder + "player.prf";
    Kivo::WriteFileAtomically(file, text.data(), text.size());
    return file;
  }();
  return path;
}

void BM_LoadAndSave1000Levels_Halvex(benchmark::State& state) {
  // Called for its effects: the folder, game version, clock and file must be in place before the
  // first profile is made, and outside the timed loop.
  saveFile();
  for (auto _ : state) {
    // A new object for each pass, so nothing loaded earlier carries over; its construction and
    // destruction are timed too.
    GamePlay::PlayerProfile profile;
    profile.LoadProfile(Json::Value());
    if (!profile.SaveProfile()) state.SkipWithError("the save failed");
  }
}

void BM_LoadAndSave1000Levels_Jsoncpp(benchmark::State& state) {
  const std::string& file = saveFile();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    const std::string plain = GamePlay::PlayerProfile::NormalizeData(in).second;
    Json::Value doc;
    std::istringstream stream(plain);
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!Json::parseFromStream(reader, stream, &doc, &errors)) state.SkipWithError("no parse");
    // Writes back the document just read, so the next pass finds the same content to load.
    std::string text = Json::StyledWriter().write(doc);
    GamePlay::PlayerProfile::ConvertData(text);
    if (!Kivo::WriteFileAtomically(file, text.data(), text.size())) state.SkipWithError("no write");
  }
}

BENCHMARK(BM_LoadAndSave1000Levels_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSave1000Levels_Jsoncpp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
