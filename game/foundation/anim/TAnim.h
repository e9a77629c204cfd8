// Named bone animations on a sprite: an idle loop that now and then plays
// one of its idle variants, one-shots that return to idle or stop on their
// last frame, and loops. A TAnim plays the animations of one file, either
// as parts in its parent's sprite tree or drawing itself; TAnimManager keeps
// several by name on one parent. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/foundation/anim/Animation.h"

class TSprite;

class TAnim {
 public:
  TAnim();
  ~TAnim();
  TAnim(const TAnim&) = delete;
  TAnim& operator=(const TAnim&) = delete;

  // The parts live in parent's tree, under a holder sprite of that layer.
  void Init(std::string file, std::shared_ptr<TSprite> parent, std::string initialAnim, int layer,
            std::map<std::string, int>* map, std::string key);
  // The animation draws itself in Draw.
  void Init(std::string file, std::string initialAnim, bool loaderFlag,
            std::map<std::string, int>* map, std::string key);

  // False when the file has no animation of that name.
  bool ChangeAnim(std::string name);
  // Nothing while blocking, or for a name the file lacks.
  void RunAnimOnce(std::string name);
  void RunAnimLoop(std::string name);
  void ResetToIdleAnim();

  // False in the update in which a one-shot ends.
  bool Update(float dt);
  void Draw(Kivo::Graphics* g);

  void SetPos(Kivo::KivoVector2 pos, bool mirrored);
  void SetPos(Kivo::KivoVector2 pos);
  void SetScale(float s);
  void SetAlpha(float a);
  void SetIdleList(std::vector<std::string> list) { idleList = std::move(list); }

  Animation* current = nullptr;
  float progress = 0;
  Kivo::KivoVector2 position;
  bool mirrored = false;
  float scale = 1;
  float alpha = 1;
  std::string name;
  std::unique_ptr<AnimationManager> loader;
  std::shared_ptr<TSprite> parent;
  std::shared_ptr<TSprite> holder;
  bool inTree = false;
  std::string currentName;
  std::vector<std::string> idleList;
  bool idleMode = true;
  bool enabled = true;
  bool visible = true;
  bool active = false;
  bool once = false;
  bool stopAtEnd = false;
  bool frozen = false;
  bool blocking = false;

 private:
  void Start(const std::string& initialAnim);
};

namespace Kivo {

class TAnimManager {
 public:
  TAnimManager();
  TAnimManager(std::shared_ptr<TSprite> parent, bool ownLayer);
  ~TAnimManager();
  TAnimManager(const TAnimManager&) = delete;
  TAnimManager& operator=(const TAnimManager&) = delete;

  void AddAnim(std::string name, std::string file, KivoVector2 pos, int idleCount, bool mirrored,
               std::string initialAnim, int layer, bool loaderFlag, std::map<std::string, int>* map);
  void RemoveAnim(std::string name);
  // The first object of that name, or null.
  TAnim* GetAnim(std::string name);
  void RunAnimOnce(std::string name, std::string anim);
  // A one-shot that stops on its last frame.
  void RunAnimOnceAndStop(std::string name, std::string anim);
  void RunAnimLoop(std::string name, std::string anim);
  void SetPos(std::string name, KivoVector2 pos);

  // False when an object's one-shot ended in this update.
  bool Update(float dt);
  void Draw(Graphics* g);
  void Pause(bool paused) { this->paused = paused; }
  void SetAlpha(float a);

  // Cuts the images of every part of file's animations out of its sheet
  // (the shared image named after the file), when the sheet is loaded.
  void PreloadTextures(std::string file,
                       std::map<std::string, SharedItemRef<KivoImage>>* textures);

  std::vector<TAnim*> animations;
  std::shared_ptr<TSprite> parent;
  std::shared_ptr<TSprite> layer;
  bool withoutParent = true;
  bool paused = false;
  float alpha = 1;
};

}  // namespace Kivo
