// An offscreen GL surface with the engine's display over it, for benchmarks
// that draw through the framework: assets come from assetRoot; torn down in
// reverse.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"
#include "host/FileUtils.h"
#include "host/Surface.h"

class BenchDisplay {
 public:
  BenchDisplay(int width, int height, const char* title, const std::string& assetRoot) {
    if (!host::Surface::create(width, height, true, title)) return;
    MRender::renderingToTarget = false;
    MDisplay::setActualWindowSize(width, height);
    display = MPTK::createMDisplay(false);
    display->createGameWindow(width, height, 32, true, title, 0);
    display->setWorldView(0, 0, 0, 1, true);
    host::FileUtils::getInstance()->setAssetRoot(assetRoot + "/");
  }
  ~BenchDisplay() {
    if (!display) return;
    delete display;
    MRender::setup(nullptr);
    MPTK::display = nullptr;
    host::Surface::destroy();
  }
  BenchDisplay(const BenchDisplay&) = delete;
  BenchDisplay& operator=(const BenchDisplay&) = delete;

  // Null when no GL surface could be made.
  MDisplay* display = nullptr;
};

// Folders to remove at exit, in plain buffers: exit handlers run after
// strings of static storage are gone.
inline char (&BenchArtFolders())[4][64] {
  static char folders[4][64];
  return folders;
}
inline void RemoveBenchArtFolders() {
  for (const char* folder : BenchArtFolders()) {
    std::error_code ec;
    if (folder[0]) std::filesystem::remove_all(folder, ec);
  }
}

// A fresh folder under /tmp with what the content script (a file of
// content/scripts/) writes there, removed at exit; the script's failure is
// told on stderr.
inline std::string ContentScriptFolder(const std::string& sourceDir, const std::string& script) {
  char pattern[] = "/tmp/bench_art_XXXXXX";
  const char* dir = mkdtemp(pattern);
  const std::string folder = dir ? dir : "/tmp";
  const std::string cmd =
      "/usr/bin/python3 " + sourceDir + "/content/scripts/" + script + " --out " + folder;
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench: %s failed\n", script.c_str());
  if (dir) {
    for (char* slot : BenchArtFolders()) {
      if (slot[0]) continue;
      if (slot == BenchArtFolders()[0]) std::atexit(RemoveBenchArtFolders);
      std::snprintf(slot, 64, "%s", dir);
      break;
    }
  }
  return folder;
}

// ContentScriptFolder of the first script with what the others write added
// to it, and copies of the shipped property files named.
inline std::string ContentScriptsFolder(const std::string& sourceDir, const char* first,
                                        std::initializer_list<const char*> others,
                                        std::initializer_list<const char*> properties) {
  const std::string folder = ContentScriptFolder(sourceDir, first);
  for (const char* script : others) {
    const std::string cmd = "/usr/bin/python3 " + sourceDir + "/content/scripts/" + script + " --out " + folder;
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench: %s failed\n", script);
  }
  const std::string props = sourceDir + "/content/assets/properties/";
  std::filesystem::create_directories(folder + "/properties");
  for (const char* name : properties)
    std::filesystem::copy_file(props + name, folder + "/properties/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  return folder;
}
