/*
 * Plays the animations of one file as a small state machine and keeps named players in a manager.
 * ChangeAnim swaps the current animation, the Run methods set the flags for one-shot or loop, and
 * Update advances progress and decides what follows at the end of a cycle. In the tree, holder is
 * the current animation's root sprite and changes with it; otherwise Draw has the animation draw
 * its own parts. Position, mirroring and scale are kept in the player so they can be applied to
 * the next animation.
 */
#include "game/foundation/anim/TAnim.h"

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "halvex/util/MUtf8.h"

TAnim::TAnim() = default;

// The loader owns the animations, so current dangles once they are unloaded and must not be used
// after this.
TAnim::~TAnim() {
  if (loader) loader->UnloadAll();
  loader.reset();
  holder.reset();
  parent.reset();
}

void TAnim::Init(std::string file, std::shared_ptr<TSprite> parentSprite, std::string initialAnim,
                 int layer, std::map<std::string, int>* map, std::string key) {
  inTree = true;
  name = file;
  parent = std::move(parentSprite);
  loader = std::make_unique<AnimationManager>();
  loader->Load(file, false, true, map, key);
  // This empty holder takes the place in the tree that ChangeAnim later swaps for a root sprite,
  // and it stays if no animation can be started.
  holder = TSprite::Create(layer);
  holder->name = L"TAnimHolder" + MUtf8::toWide(file);
  if (parent) parent->AddChild(holder, false);
  Start(initialAnim);
}

void TAnim::Init(std::string file, std::string initialAnim, bool loaderFlag,
                 std::map<std::string, int>* map, std::string key) {
  inTree = false;
  name = file;
  loader = std::make_unique<AnimationManager>();
  loader->Load(file, true, loaderFlag, map, key);
  holder = TSprite::Create(10);
  holder->name = L"TAnimHolder" + MUtf8::toWide(file);
  Start(initialAnim);
}

// An unknown name falls back to "idle". With an empty name nothing is current: RunAnimOnce can
// still start the object, but RunAnimLoop returns until something is.
void TAnim::Start(const std::string& initialAnim) {
  active = false;
  if (initialAnim.empty()) return;
  if (ChangeAnim(initialAnim) || ChangeAnim("idle")) active = true;
}

bool TAnim::ChangeAnim(std::string animName) {
  Animation* next = loader ? loader->getAnimation(animName) : nullptr;
  // A failed change returns before anything is touched, so the running animation goes on.
  if (!next) return false;
  if (inTree) {
    // The old holder's spec carries position and mirroring, so the new root appears in the same
    // place.
    const Kivo::TDrawSpec spec = holder ? holder->spec : Kivo::TDrawSpec();
    progress = 0;
    current = next;
    // Posing comes before the swap, so the new root does not enter the tree in the pose it was
    // last left in.
    current->Update(0);
    if (parent && holder) parent->RemoveChild(holder);
    holder = current->rootSprite;
    holder->spec = spec;
    if (parent) parent->AddChild(holder, false);
    holder->name = L"TAnimHolder: " + MUtf8::toWide(name);
  } else {
    progress = 0;
    current = next;
  }
  currentName = animName;
  return true;
}

void TAnim::RunAnimOnce(std::string animName) {
  if (blocking || !ChangeAnim(animName)) return;
  active = visible = true;
  current->SetPos(position, mirrored);
  current->SetScale(scale, false);
  progress = 0;
  // Clearing stopAtEnd here is why RunAnimOnceAndStop sets it only after this call.
  stopAtEnd = frozen = false;
  once = true;
  if (holder) holder->SetVisible(true);
  idleMode = false;
}

void TAnim::RunAnimLoop(std::string animName) {
  if (!current) return;
  if (holder) holder->SetVisible(true);
  visible = active = true;
  // The result is ignored: for an unknown name the current animation starts over as a loop. The
  // check at the top keeps current non-null in that case.
  ChangeAnim(animName);
  current->SetPos(position, mirrored);
  progress = 0;
  stopAtEnd = frozen = false;
  once = false;
  idleMode = animName == "idle";
}

void TAnim::ResetToIdleAnim() {
  RunAnimLoop("idle");
  // Set again because RunAnimLoop returns early when nothing is current.
  idleMode = true;
}

bool TAnim::Update(float dt) {
  if (!active || !enabled) return true;
  const bool wasOnce = once;
  if (current) {
    // A zero-length animation is over as soon as it is updated.
    const float length = current->Time();
    // Progress is a share of the cycle: dt 0.5 on a length of 2 adds 0.25.
    progress = length > 0 ? progress + dt / length : 1.0f;
  }
  if (progress >= 1 && !frozen) {
    blocking = false;
    // The overshoot is dropped, so a cycle ending at 1.1 restarts at 0, not 0.1.
    progress = 0;
    if (once) {
      if (stopAtEnd) {
        // From now on the pose is no longer updated, so the one from the previous update stays on
        // screen.
        frozen = true;
      } else {
        once = false;
        ResetToIdleAnim();
      }
      return false;
    }
    // The choice is made anew at the end of each cycle. ChangeAnim leaves idleMode alone, so a
    // variant plays one cycle and then either gives way to another draw or returns to "idle".
    if (idleMode && !idleList.empty()) {
      const unsigned long r = Kivo::Rand(100);
      if (r < 35) {
        const size_t n = idleList.size();
        if (n >= 2)
          ChangeAnim(idleList[Kivo::Rand(int(n) - 1)]);
        else
          ChangeAnim("idle1");
      } else if (currentName != "idle") {
        ChangeAnim("idle");
      }
    }
  }
  const bool result = !wasOnce;
  if (current && !frozen) current->Update(progress);
  return result;
}

void TAnim::Draw(Kivo::Graphics* g) {
  if (enabled && visible && current) current->Draw(g);
}

void TAnim::SetPos(Kivo::KivoVector2 pos, bool mirror) {
  position = pos;
  mirrored = mirror;
  if (!current) return;
  // A frozen animation is no longer posed by Update, so a move has to pose it at once.
  if (frozen)
    current->SetPosInstant(pos, mirror);
  else
    current->SetPos(pos, mirror);
}

void TAnim::SetPos(Kivo::KivoVector2 pos) { SetPos(pos, mirrored); }

void TAnim::SetScale(float s) {
  scale = s;
  if (current) current->SetScale(s, false);
}

void TAnim::SetAlpha(float a) {
  alpha = a;
  if (current) current->SetAlpha(a);
}

namespace Kivo {

namespace {

void cleanSharedImages() {
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

}  // namespace

TAnimManager::TAnimManager() = default;

// With ownLayer the parent must not be null, as the new layer is attached to it; without it,
// objects go straight into the parent.
TAnimManager::TAnimManager(std::shared_ptr<TSprite> parentSprite, bool ownLayer)
    : parent(std::move(parentSprite)), withoutParent(false) {
  if (!ownLayer) {
    layer = parent;
    return;
  }
  layer = TSprite::Create(10);
  layer->name = L"AnimationManagerHolder";
  parent->AddChild(layer, false);
  parent->name = L"SpriteHolder";
}

TAnimManager::~TAnimManager() {
  for (TAnim* a : animations) delete a;
  animations.clear();
  cleanSharedImages();
}

void TAnimManager::AddAnim(std::string animName, std::string file, KivoVector2 pos, int idleCount,
                           bool mirrored, std::string initialAnim, int animLayer, bool loaderFlag,
                           std::map<std::string, int>* map) {
  auto* a = new TAnim();
  if (!withoutParent)
    a->Init(file, layer, initialAnim, animLayer, map, "");
  else
    a->Init(file, initialAnim, loaderFlag, map, "");
  // Init has stored the file as the name; the lookup name replaces it, and GetAnim searches by
  // that.
  a->name = animName;
  // Placed after Init, because the position reaches an animation only once there is a current one.
  a->SetPos(pos, mirrored);
  a->progress = 0;
  a->once = false;
  if (idleCount > 0) {
    std::vector<std::string> idles;
    char buf[32];
    // An idleCount of 3 lists idle1, idle2 and idle3.
    for (int i = 1; i <= idleCount; ++i) {
      std::snprintf(buf, sizeof buf, "idle%d", i);
      idles.push_back(buf);
    }
    a->SetIdleList(idles);
  }
  animations.push_back(a);
  cleanSharedImages();
}

void TAnimManager::RemoveAnim(std::string animName) {
  for (auto it = animations.begin(); it != animations.end(); ++it) {
    if ((*it)->name != animName) continue;
    TAnim* a = *it;
    // The layer holds its own reference to the holder, so the holder is detached before the object
    // goes.
    if (!withoutParent && layer && a->holder) layer->RemoveChild(a->holder);
    animations.erase(it);
    delete a;
    // The erase has invalidated the iterator, so the loop must end here; only the first object of
    // that name is removed.
    return;
  }
  cleanSharedImages();
}

TAnim* TAnimManager::GetAnim(std::string animName) {
  for (TAnim* a : animations)
    if (a->name == animName) return a;
  return nullptr;
}

void TAnimManager::RunAnimOnce(std::string animName, std::string anim) {
  if (TAnim* a = GetAnim(animName)) a->RunAnimOnce(anim);
}

void TAnimManager::RunAnimOnceAndStop(std::string animName, std::string anim) {
  TAnim* a = GetAnim(animName);
  if (!a || a->blocking) return;
  a->RunAnimOnce(anim);
  // RunAnimOnce does not report failure. Checking both flag and name avoids marking an earlier
  // one-shot when the requested animation is absent.
  if (a->once && a->currentName == anim) a->stopAtEnd = true;
}

void TAnimManager::RunAnimLoop(std::string animName, std::string anim) {
  if (TAnim* a = GetAnim(animName)) a->RunAnimLoop(anim);
}

void TAnimManager::SetPos(std::string animName, KivoVector2 pos) {
  if (TAnim* a = GetAnim(animName)) a->SetPos(pos);
}

// Every object is updated even after one has returned false, so none falls behind.
bool TAnimManager::Update(float dt) {
  if (paused) return true;
  bool result = true;
  for (TAnim* a : animations)
    if (!a->Update(dt)) result = false;
  return result;
}

void TAnimManager::Draw(Graphics* g) {
  for (TAnim* a : animations) a->Draw(g);
}

void TAnimManager::SetAlpha(float a) {
  alpha = a;
  for (TAnim* t : animations) t->SetAlpha(a);
}

void TAnimManager::PreloadTextures(std::string file,
                                   std::map<std::string, SharedItemRef<KivoImage>>* textures) {
  if (!textures || file.size() <= 4) return;
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return;
  // The last four characters are cut off, so "hero.xml" looks up the sheet "hero"; the length
  // check above leaves at least one character.
  SharedItemRef<KivoImage> sheet = images->GetSharedImage(file.substr(0, file.size() - 4), "", true);
  if (!sheet.Get()) return;
  pugi::xml_document doc;
  if (!SpriteFiles::LoadFile(file, doc)) return;
  for (pugi::xml_node a = doc.child("root").child("Animation"); a; a = a.next_sibling("Animation"))
    for (pugi::xml_node e = a.first_child(); e; e = e.next_sibling())
      if (e.type() == pugi::node_element) MovingPart::Parse(*textures, sheet.Get(), &e);
}

}  // namespace Kivo
