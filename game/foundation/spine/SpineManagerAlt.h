// Named skeletal-animation objects under one layer sprite: played once or
// in a loop, sent back to randomly chosen idles, hidden and frozen while off
// screen, and asked for durations and finished animations by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "game/foundation/spine/SpineSprite.h"

namespace Kivo {

class TSpineAnim {
 public:
  // file: a skeleton name ending in ".json"; its atlas is found beside it.
  bool Init(std::string name, std::string file, std::shared_ptr<TSprite> parent, int layer,
            KivoVector2 position, bool flipX, bool flipV, float scale);

  bool PlayAnim(std::string anim, bool hideAtEnd);
  bool PlayAnimLoop(std::string anim);
  void PlayIdledAnims();
  bool PlayAnimAndRunIdle(std::string anim);
  // Wait for the current animation to end, then play anim and idle after it
  // (bot) or loop anim (loop).
  void PlayBotAnimAndRunIdle(std::string anim);
  void PlayBotAnimAndRunIdle2(std::string anim);
  void PlayAnimBotLoop(std::string anim);

  // False in the step that ended an animation of a hide-at-end play.
  bool Update(float dt);
  void CheckVisible();
  void CheckIdleAnim();
  void MixAll(float duration);
  bool ChangeSkin(std::string skin);
  void Pause(bool paused);
  void Stop();
  void SetAlpha(float alpha);
  void ApplySkeleton();
  std::vector<std::string> GetAnimList();

  std::shared_ptr<TSpineSprite> sprite;
  std::string name;
  std::string idleName;
  std::vector<std::string> idleList;
  bool hideAtEnd = false;
  bool idlePlaying = false;
  int idleChance = 35;
  std::string currentAnim;
  bool runIdleAfter = false;
  bool busy = false;
  int screenHeight = 0;
  bool shown = false;
  int margin = 0;
  bool onScreen = true;
  bool lastUpdateResult = true;
  std::string botAnim;
  std::string loopAnim;
  bool botPending = false;
  bool loopPending = false;
  int speed = 1;

 private:
  bool CurrentLoops();
  void StartPlay(const std::string& anim, bool loop);
};

class TSpineManagerAlt {
 public:
  TSpineManagerAlt() = default;
  TSpineManagerAlt(const TSpineManagerAlt&) = delete;
  TSpineManagerAlt& operator=(const TSpineManagerAlt&) = delete;
  // Deletes the objects and takes the layer sprite out of its parent.
  ~TSpineManagerAlt();

  void Init(std::shared_ptr<TSprite> parent, int layer);
  void AddAnim(std::string name, std::string file, KivoVector2 position, int layer, bool flipX,
               bool flipV, float scale);
  void Update(float dt);
  void MixAll(float duration);
  void SetAlpha(float alpha);

  TSpineAnim* GetAnim(std::string name);
  void PlayAnim(std::string name, std::string anim, bool hideAtEnd);
  void PlayAnimLoop(std::string name, std::string anim);
  void PlayAnimBotLoop(std::string name, std::string anim);
  void PlayIdledAnim(std::string name);
  void PlayAnimAndRunIdle(std::string name, std::string anim);
  void PlayBotAnimAndRunIdle(std::string name, std::string anim);
  void StopAnim(std::string name);
  void PauseAnim(std::string name, bool paused);
  void ChangeSkin(std::string name, std::string skin);
  void ApplySkeleton(std::string name);
  void SetIdledAnim(std::string name, std::string idleName, std::vector<std::string> list);
  float GetAnimDuration(std::string name, std::string anim);
  bool IsAnimFinish(std::string name, std::string anim);
  void RemoveAnim(std::string name);

  std::shared_ptr<TSprite> layerSprite;
  std::vector<TSpineAnim*> objects;
  bool paused = false;

 private:
  TSpineAnim* Find(const std::string& name);
  TSpineAnim* FindPlaying(const std::string& name, const std::string& anim);
};

}  // namespace Kivo
