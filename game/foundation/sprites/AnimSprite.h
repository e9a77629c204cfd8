// Flip-book animations from "animsprite" XML files: one sheet image, frames
// cut from it, and named animations stepping through frame numbers with a
// fixed delay, pauses and a loop or play-once rule. A TAnimatedTexture is a
// file loaded once and shared; a TAnimSprite plays the animations, from its
// own copy of a file or from a shared texture, advanced once a frame as an
// updater of the centre list. Times are the application clock's
// milliseconds. Main (rendering) thread only.
#pragma once

#include <pugixml.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoMatrix3.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/Updater.h"

namespace animated_texture_info {

struct frame {
  int regx = 0, regy = 0;  // the registration point, in the frame's pixels
  int x = 0, y = 0, w = 0, h = 0;
  Kivo::KivoMatrix3 matrix;  // row form, like the sprite tree's
};

struct sSequence {
  char kind = 's';  // 's' shows frame value, 'p' waits value milliseconds more
  bool random = false;
  int value = 0;
  int unused = -1;
};

struct frameinfo {
  int delay = 0;
  std::vector<sSequence> steps;
  std::string type;  // "l..." loops, "o..." plays once
};

using FrameList = std::vector<frame*>;
using FunctionMap = std::map<std::string, frameinfo*>;

// Adds the frames and animations of an "animsprite" element (what both
// loaders read from their files), coordinates divided by factor when scaled.
void ReadAnimDocument(pugi::xml_node root, float factor, bool scaled, FrameList& frames,
                      FunctionMap& functions, std::string& imagePath, double& regX, double& regY);

}  // namespace animated_texture_info

class TAnimatedTexture {
 public:
  // Always a texture; one without frames when the file failed.
  static std::shared_ptr<TAnimatedTexture> Create(std::string file, bool scaled);
  TAnimatedTexture() = default;
  ~TAnimatedTexture();
  TAnimatedTexture(const TAnimatedTexture&) = delete;
  TAnimatedTexture& operator=(const TAnimatedTexture&) = delete;

  void LoadXml(std::string file, bool scaled);

  animated_texture_info::FrameList frames;
  animated_texture_info::FunctionMap functions;
  std::string imagePath;
  Kivo::SharedItemRef<Kivo::KivoImage> image;
  double regX = 0, regY = 0;
  bool scaled = false;
};

class TAnimSprite : public TSprite, public Updater {
 public:
  // Both register with the centre updater list; the first loads the file
  // when one is named, the second shares the texture's frames.
  static std::shared_ptr<TAnimSprite> Create(int layer, std::string file, bool scaled);
  static std::shared_ptr<TAnimSprite> Create(int layer, std::shared_ptr<TAnimatedTexture> texture);
  explicit TAnimSprite(int layer);
  ~TAnimSprite() override;

  // The current frame's rectangle in the sheet; empty without one.
  Kivo::TRect<int> GetRect() override;
  void DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) override;

  // At most one step a call.
  void Update() override;
  using TSprite::HitTest;
  bool HitTest(const Kivo::TPoint<int>& point, bool boundsOnly);
  void SetGamePause(bool paused) override { gamePaused = paused; }

  void LoadThat(std::string file, bool scaled);
  void LoadXML();
  void ParseAnim();
  void ClearInfos();
  // Queues the animation (after a Stop); it starts at the next Update and
  // shows its first frame a delay later. An unknown name leaves it stopped.
  void Play(std::string animation);
  // The current frame stays.
  void Stop();
  bool IsPlaying() const { return playing; }

  bool playing = false;
  animated_texture_info::FrameList frames;
  bool loaded = false;
  std::string imagePath;
  int currentFrame = 0;
  int delay = 0;
  std::vector<animated_texture_info::sSequence> steps;
  int elapsed = 0;
  int stepIndex = 0;
  int lastStep = 0;
  char kind = 0;
  bool finished = true;
  animated_texture_info::FunctionMap functions;
  int lastClock = 0;
  std::deque<animated_texture_info::frameinfo> queue;
  bool gamePaused = false;
  double regX = 0, regY = 0;
  std::string path;
  bool scaled = false;
  std::shared_ptr<TAnimatedTexture> animatedTexture;
  bool slowMotion = false;
  bool borrowed = false;

 private:
  const animated_texture_info::frame* CurrentFrame() const;
  // The frame drawn over the sprite's state: its 2x2 part after the
  // state's, its offset added to the position.
  static Kivo::KivoMatrix3 FrameMatrix(const Kivo::KivoMatrix3& state,
                                       const animated_texture_info::frame& f);
};
