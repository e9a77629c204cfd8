/*
 * Slides two cloud sprites between a place outside and one that covers the screen, fading them in
 * step with the movement. Activate starts the cover and Deactivate the way back; neither moves a
 * cloud, which is left to Update. Once the cover is complete the clouds stay visible until
 * Deactivate is called and its slide has run out.
 */
#include "game/map/clouds/TClouds.h"

#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/contract/ShellServices.h"

TClouds::TClouds() {
  mRoot = TSprite::Create(0);
  const Kivo::Settings::Numbers& layout = Kivo::Settings::ExtractInterfaceSettings(L"Clouds");
  const float dx = static_cast<float>(Kivo::Settings::Number(layout, "cloud_dx"));
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const float w = Kivo::gKivoAppBase ? static_cast<float>(Kivo::gKivoAppBase->GetWidth()) : 1024;
  const float h = Kivo::gKivoAppBase ? static_cast<float>(Kivo::gKivoAppBase->GetHeight()) : 960;
  for (int i = 0; i < 2; ++i) {
    const std::string c = "cloud" + std::to_string(i);
    mCover[i] = Kivo::KivoVector2(static_cast<float>(Kivo::Settings::Number(layout, c + "_x")),
                                  static_cast<float>(Kivo::Settings::Number(layout, c + "_y")));
    const bool left = Kivo::Settings::Number(layout, c + "_left") == 1;
    // With cloud_dx 600, a left cloud that covers at x 300 waits at -300, and a right one at 900.
    mOutside[i] = Kivo::KivoVector2(mCover[i].x + (left ? -dx : dx), mCover[i].y);
    mPos[i] = mOutside[i];
    auto cloud = TSprite::Create(i);
    const float scale = static_cast<float>(Kivo::Settings::Number(layout, c + "_scale"));
    // A phone or retina screen stretches the clouds to its height, any
    // other to its width, so the pair always meets in the middle.
    float sx = scale, sy = scale;
    if (inst.mIsPhone || inst.mIsRetina)
      sy = scale * h / 960.0f;
    else
      sx = scale * w / 1024.0f;
    match3fx::SetScale(*cloud, sx, sy);
    match3fx::SetPos(*cloud, mPos[i]);
    cloud->spec.alpha = 0;
    mRoot->AddChild(cloud);
    mClouds[i] = cloud;
  }
  // The layout gives milliseconds: 500 becomes 0.5.
  mDuration = static_cast<float>(Kivo::Settings::Number(layout, "cloud_time")) * 0.001f;
}

TClouds::~TClouds() {
  if (mRoot) mRoot->RemoveChildren();
}

void TClouds::Activate() {
  if (mClosing || mOpening) return;
  mT = 0;
  mVisible = true;
  mClosing = true;
  for (int i = 0; i < 2; ++i) {
    Kivo::SharedItemRef<Kivo::KivoImage> image;
    if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
      image = Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(
          "images/map/clouds/cloud0" + std::to_string(i), "");
    // The pictures are held just from here until the clouds have opened again; alpha 0 hides them
    // until the first Update places them.
    mClouds[i]->SetTexture(image);
    mClouds[i]->spec.alpha = 0;
  }
}

void TClouds::Deactivate() {
  if (mClosing || mOpening) return;
  mT = 0;
  mOpening = true;
}

// t runs from outside (0) to covering (1).
void TClouds::Place(float t, float alpha) {
  for (int i = 0; i < 2; ++i) {
    // Halfway values are linear: from -300 to 300, t 0.25 gives x -150.
    mPos[i] = Kivo::KivoVector2(mOutside[i].x + t * (mCover[i].x - mOutside[i].x),
                                mOutside[i].y + t * (mCover[i].y - mOutside[i].y));
    match3fx::SetPos(*mClouds[i], mPos[i]);
    mClouds[i]->spec.alpha = alpha;
  }
}

int TClouds::Update(float dt) {
  // With a duration of 0.5 the cap allows a step of 0.04 at most, so a slide takes about 25 frames
  // or more, however long each frame is.
  dt = std::min(dt, kMaxStep);
  // A layout without a slide length finishes a slide at once.
  const float step = mDuration > 0 ? dt / mDuration : 2.0f;
  if (mClosing) {
    const float t = mT + step;
    if (t <= 1) {
      mT = t;
      Place(mT, mT);
      return 1;
    }
    mT = 0;
    mClosing = false;
    // Steps seldom add up to exactly 1, so the end position is placed outright and the cover is
    // complete.
    Place(1, 1);
    return 0;
  }
  if (mOpening) {
    mT += step;
    if (mT <= 1) {
      Place(1 - mT, 1 - mT);
      return 1;
    }
    mVisible = false;
    mOpening = false;
    mT = 0;
    for (auto& cloud : mClouds) {
      // The clouds stopped at the last step short of the end; alpha 0 and the dropped pictures
      // hide them there, and the next slide places them afresh.
      cloud->spec.alpha = 0;
      cloud->SetTexture(Kivo::SharedItemRef<Kivo::KivoImage>());
    }
    return 0;
  }
  return 0;
}

void TClouds::Draw(Kivo::Graphics* g) {
  if (mVisible) match3fx::DrawRoot(g, mRoot);
}
