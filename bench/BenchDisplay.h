// An offscreen GL surface with the engine's display over it, for benchmarks
// that draw through the framework: assets come from assetRoot; torn down in
// reverse.
#pragma once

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
