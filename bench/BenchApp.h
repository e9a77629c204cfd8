// The application object a drawing benchmark needs: the display's size and
// an image manager, over a display the benchmark made.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "halvex/display/MDisplay.h"

struct BenchApp : Kivo::KivoAppBase {
  BenchApp(MDisplay* display, int width, int height) {
    mDisplay = display;
    SetDimensions(width, height);
    mImageManager = new Kivo::ImageManager;
  }
  ~BenchApp() override { mDisplay = nullptr; }
};
