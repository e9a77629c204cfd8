// A comic between levels: an episode file of still pictures, frame, bone and
// Spine animations that its phased scripts show, hide and animate, with
// sounds, music, dialogs and a skip button. The widget owns its pictures,
// its script manager and its task manager, so every task it starts ends
// with it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/script/TTaskManager.h"

class TAnim;
class TAnimSprite;
class TPhasedScript;
class TScriptedObject;
class TScriptedObjectState;
class TScriptsManager;
class TSprite;

namespace Kivo {
class TAnimManager;
class TSpineManagerAlt;
class ZX5Button;
class TSpineAnim;
}  // namespace Kivo

// One picture of the comic, whichever way it is animated. Exactly one Init method should be called
// after construction. It fills the members its kind needs and leaves the other pointers null, so
// users test both the kind and the pointer.
class TPic {
 public:
  // The values are part of the episode format: LoadXML compares the ani attribute with them
  // directly, so renumbering would change existing files.
  enum Kind { Still = 0, Frames = 1, Bones = 2, Spine = 3 };

  TPic() = default;
  ~TPic();
  // Copying is barred because the borrowed animation pointers would still refer to the first
  // picture's managers.
  TPic(const TPic&) = delete;
  TPic& operator=(const TPic&) = delete;

  void InitSprite(const std::string& name, int layer, const std::string& file,
                  Kivo::KivoVector2 pos, float alpha, float scale, bool visible);
  void InitAnim(const std::string& name, int layer, const std::string& file, Kivo::KivoVector2 pos,
                float alpha, float scale, bool visible, const std::string& play);
  void InitAnim2DGA(const std::string& name, int layer, const std::string& file,
                    Kivo::KivoVector2 pos, float alpha, float scale, bool visible,
                    const std::string& play, int idleCount, bool mirror);
  void InitAnimSpine(const std::string& name, int layer, const std::string& file,
                     Kivo::KivoVector2 pos, float alpha, float scale, bool visible,
                     const std::string& play, int idleCount, bool mirror);

  std::shared_ptr<TSprite> GetSprite();
  void PlayAnim(const std::string& anim, bool loop);
  bool Update(float dt);
  void Draw(Kivo::Graphics* g);

  std::string name;
  int kind = Still;
  int layer = 0;
  // For a Spine picture this differs from the sprite's transform, which stays at the origin while
  // the skeleton itself carries the offset.
  Kivo::KivoVector2 position;
  std::shared_ptr<TSprite> sprite;
  // Used by frame pictures alone. The other kinds keep theirs in sprite.
  std::shared_ptr<TAnimSprite> animSprite;
  std::unique_ptr<Kivo::TAnimManager> animManager;
  // Borrowed from animManager and null for the other kinds, so it is valid no longer than that
  // manager.
  TAnim* anim = nullptr;
  std::unique_ptr<Kivo::TSpineManagerAlt> spineManager;
  // Borrowed from spineManager in the same way.
  Kivo::TSpineAnim* spineAnim = nullptr;

 private:
  void Place(const std::string& name, int layer, int kind, Kivo::KivoVector2 pos, float alpha,
             float scale, bool visible);
};

// The widget plays three parts: it is drawn and updated by the widget manager, hears the skip
// button as its listener, and serves as the host through which tasks find sprites and animations
// by name.
class TCutsceneManager : public Kivo::Widget, public Kivo::ButtonListener, public TTaskHost {
 public:
  TCutsceneManager();
  ~TCutsceneManager() override;

  void Init(const std::string& episodeFile, bool start, int unused = 0);
  // True from Init until EndComix or RunComix. Owners poll it to learn that the comic is over.
  bool Animate() const { return mAnimating; }
  const std::string& GetNextEpisode() const { return mNextEpisode; }
  void SetState(bool on);
  void Next();
  // Part of the task host interface, so tasks can decide when a mouse release may advance the
  // dialog.
  void SwitchNext(bool on) override { mNextEnabled = on; }
  void SwitchSkip(bool on);
  void DisableButtons();

  std::shared_ptr<TSprite> GetSprite(const str& name) override;
  std::shared_ptr<TSprite> GetRootSprite() override { return mRoot; }
  TAnim* GetAnim(const str& name) override;
  TPic* GetPic(const std::string& name);
  bool HasPic(const str& name) override { return GetPic(name) != nullptr; }
  void PlayAnim(const str& name, const str& anim, bool loop) override;
  void StopAnim(const str& name) override;
  void ShowPic(const std::string& name);
  void HidePic(const std::string& name);
  void SetAlpha(float a);
  void EndComix();
  void Skip() { EndComix(); }
  void RunComix(const std::string& next);

  void Update() override;
  void UpdateF(float dt) override;
  void Draw(Kivo::Graphics* g) override;
  void AddedToManager(Kivo::WidgetManager* manager) override;
  void RemovedFromManager(Kivo::WidgetManager* manager) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  bool OnMessage(TMessage* message) override;
  void ButtonDepress(int id) override;

  // The pictures still belong to the manager, and the pointers end with it.
  const std::vector<TPic*>& GetPics() const { return mPics; }
  TScriptsManager* GetScriptsManager() { return mScripts; }
  TTaskManager* GetTaskManager() { return mTasks; }
  TScriptedObjectState* GetAnimationState() { return mState; }
  bool IsNextEnabled() const { return mNextEnabled; }
  bool IsSkipShown() const { return mSkipShown; }
  float GetArtScale() const { return mArtScale; }

 private:
  void LoadXML(const std::string& file, bool start);
  void RegisterLua();

  // Parent of the picture sprites. Its translation holds the screen and background offsets for the
  // whole comic.
  std::shared_ptr<TSprite> mRoot;
  std::vector<TPic*> mPics;
  // Deleted by the manager, unlike mState, which is handed to this object.
  TScriptedObject* mObject = nullptr;
  TScriptedObjectState* mState = nullptr;
  TScriptsManager* mScripts = nullptr;
  TTaskManager* mTasks = nullptr;
  bool mAnimating = false;
  std::string mNextEpisode;
  Kivo::ZX5Button* mSkip = nullptr;
  bool mSkipEnabled = false;
  // Divisor for the coordinates in the episode file, set in Init before the file is read.
  float mArtScale = 1.0f;
  // The background offset is used twice, subtracted in the root and added back to bg pictures, so
  // both uses must change together.
  int mBgX = 0, mBgY = 0, mScreenX = 0, mScreenY = 0;
  // Seconds summed from UpdateF, used to delay the skip button.
  float mRunningTime = 0;
  // Set once and never cleared after Init, so it tells that the button has appeared, not that it
  // can be pressed now.
  bool mSkipShown = false;
  bool mNextEnabled = false;
};
