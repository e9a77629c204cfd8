/*
 * Builds a comic from an episode XML file and runs it through Lua and phased scripts. Init places
 * a root sprite, creates the script and task managers, binds the Lua functions, then loads the
 * pictures and scripts, so that order has to stay. Scripts and tasks reach the pictures by name
 * through GetPic, and the picture sprites hang under the root, which draws them by layer. UpdateF
 * advances the animations and Draw paints them, while the ending is only signalled: EndComix and
 * RunComix clear mAnimating, and the owner reads Animate and GetNextEpisode to decide what
 * follows.
 */
#include "game/foundation/cutscene/TCutsceneManager.h"

#include <pugixml.hpp>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/script/TScript.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/script/TPhasedScript.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace {

// Returns an empty reference when there is no application or image manager, so the callers need no
// check of their own before they create a sprite.
Kivo::SharedItemRef<Kivo::KivoImage> sharedImage(const std::string& name) {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  return images ? images->GetSharedImage(name, std::string(), true, nullptr)
                : Kivo::SharedItemRef<Kivo::KivoImage>();
}

}  // namespace

// ---- TPic ----

TPic::~TPic() {
  // The managers are released by hand before the members go, while the sprites they were given at
  // creation are still held by this picture.
  spineManager.reset();
  animManager.reset();
}

// Shared last step of the four Init methods. The kind must be stored before GetSprite is called,
// because GetSprite chooses between the two sprite members by it. Without a sprite the name, layer
// and position are still recorded, so the picture can be found by name. The scale goes on the
// matrix diagonal and the position into m20 and m21, which leaves the picture without rotation.
void TPic::Place(const std::string& n, int l, int k, Kivo::KivoVector2 pos, float alpha,
                 float scale, bool visible) {
  name = n;
  layer = l;
  kind = k;
  position = pos;
  std::shared_ptr<TSprite> s = GetSprite();
  if (!s) return;
  s->spec.transform.m00 = scale;
  s->spec.transform.m11 = scale;
  s->spec.transform.m20 = pos.x;
  s->spec.transform.m21 = pos.y;
  s->spec.alpha = alpha;
  s->SetVisible(visible);
}

void TPic::InitSprite(const std::string& n, int l, const std::string& file, Kivo::KivoVector2 pos,
                      float alpha, float scale, bool visible) {
  sprite = TSprite::Create(l, sharedImage(file));
  Place(n, l, Still, pos, alpha, scale, visible);
}

// The sprite is created before Place so that the transform has something to land on, and the
// opening animation starts only if the sprite exists and a name was given.
void TPic::InitAnim(const std::string& n, int l, const std::string& file, Kivo::KivoVector2 pos,
                    float alpha, float scale, bool visible, const std::string& play) {
  animSprite = TAnimSprite::Create(l, file, true);
  Place(n, l, Frames, pos, alpha, scale, visible);
  if (animSprite && !play.empty()) animSprite->Play(play);
}

// The manager animates into the sprite created here, so the picture is placed through that sprite
// and the animation itself is added at 0, 0. The anim pointer is borrowed from the manager and
// must not be deleted here. Visibility is set twice, on the sprite and on the animation's enabled
// flag.
void TPic::InitAnim2DGA(const std::string& n, int l, const std::string& file,
                        Kivo::KivoVector2 pos, float alpha, float scale, bool visible,
                        const std::string& play, int idleCount, bool mirror) {
  sprite = TSprite::Create(l);
  sprite->SetLayer(l, false);
  animManager = std::make_unique<Kivo::TAnimManager>(sprite, false);
  animManager->AddAnim(n, file, Kivo::KivoVector2(0, 0), idleCount, mirror, play, l, true, nullptr);
  anim = animManager->GetAnim(n);
  Place(n, l, Bones, pos, alpha, scale, visible);
  if (anim) anim->enabled = visible;
}

void TPic::InitAnimSpine(const std::string& n, int l, const std::string& file,
                         Kivo::KivoVector2 pos, float alpha, float scale, bool visible,
                         const std::string& play, int idleCount, bool mirror) {
  sprite = TSprite::Create(l);
  sprite->SetLayer(l, false);
  spineManager = std::make_unique<Kivo::TSpineManagerAlt>();
  spineManager->Init(sprite, 0);
  spineManager->AddAnim(n, file, pos, l, mirror, false, 1.0f);
  std::vector<std::string> idles;
  // The idle names count from 1: an idleCount of 2 gives idle1 and idle2, and 0 leaves the list
  // empty.
  for (int i = 1; i <= idleCount; ++i) idles.push_back("idle" + std::to_string(i));
  spineManager->SetIdledAnim(n, "idle", idles);
  if (!play.empty()) {
    // With no idles the named animation is played. With idles the play text only acts as a switch:
    // any non-empty value starts the idle set, and the name itself is not used.
    if (idleCount == 0) spineManager->PlayAnim(n, play, true);
    else spineManager->PlayIdledAnim(n);
  }
  spineAnim = spineManager->GetAnim(n);
  spineManager->MixAll(0.2f);
  // The skeleton sits at pos inside the manager; the picture's own sprite
  // stays at the origin.
  Place(n, l, Spine, Kivo::KivoVector2(0, 0), alpha, scale, visible);
  // Place has just stored the origin as the position, so the real one is put back for readers of
  // this field.
  position = pos;
}

// Callers should ask again rather than keep the result, since PlayAnim can swap the sprite of a
// bone picture for another one.
std::shared_ptr<TSprite> TPic::GetSprite() {
  if (kind == Frames) return animSprite;
  return sprite;
}

// Still and frame pictures ignore the request, as does a bone or Spine picture whose manager is
// absent.
void TPic::PlayAnim(const std::string& a, bool loop) {
  if (kind == Bones && anim && animManager) {
    // The animation's holder sprite takes the picture's place and draw state.
    const Kivo::TDrawSpec kept = sprite->spec;
    if (loop) animManager->RunAnimLoop(name, a);
    else animManager->RunAnimOnceAndStop(name, a);
    // The draw state was copied beforehand because this line may replace the sprite, after which
    // the old spec could no longer be read through it.
    if (anim->holder) sprite = anim->holder;
    anim->enabled = true;
    sprite->spec = kept;
    sprite->SetLayer(layer, false);
  } else if (kind == Spine && spineManager) {
    if (loop) spineManager->PlayAnimLoop(name, a);
    else spineManager->PlayAnim(name, a, false);
  }
}

// Just the bone manager's answer is passed on. The other kinds report true, and UpdateF ignores
// the result.
bool TPic::Update(float dt) {
  if (kind == Bones && animManager) return animManager->Update(dt);
  if (kind == Spine && spineManager) spineManager->Update(dt);
  return true;
}

// The other kinds need nothing here, because their sprites are children of the root sprite and are
// drawn with it.
void TPic::Draw(Kivo::Graphics* g) {
  if (kind == Bones && animManager) animManager->Draw(g);
}

// ---- TCutsceneManager ----

TCutsceneManager::TCutsceneManager() {
  // Shared images are cleaned and the resources cleared before the new group is loaded, so the
  // comic starts from an emptied resource manager. An empty answer for the prefix selects the
  // group match3.
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
    Kivo::gKivoAppBase->GetImageManager()->CleanSharedImages(false);
  TResourceManager* resources = TResourceManager::GetInstance();
  resources->ClearAll();
  std::string group = MPromo::SwrveGetResources("prefix", "gem");
  if (group.empty()) group = "match3";
  resources->LoadXml(group, false);
}

TCutsceneManager::~TCutsceneManager() {
  // The scripts go first, then the tasks, flushed without notice: nothing
  // resumes a script that is gone.
  if (mTasks) mTasks->mScriptManager = nullptr;
  delete mScripts;
  mScripts = nullptr;
  delete mTasks;
  mTasks = nullptr;
  // The list owns its pictures as raw pointers. The state object is not deleted along with mObject
  // below, because LoadXML handed it over through AddState.
  for (TPic* p : mPics) delete p;
  mPics.clear();
  delete mObject;
  delete mSkip;
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
    Kivo::gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

// Call it once for each object: it allocates the managers, the scripted object and the button
// without looking for earlier ones. The third argument is ignored. With start false everything is
// loaded but the scripts wait for SetState.
void TCutsceneManager::Init(const std::string& episodeFile, bool start, int) {
  mRunningTime = 0;
  mRoot = TSprite::Create(0);
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const int w = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0;
  const int h = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0;
  // Tablets use fixed offsets, halved without retina, when the art is halved too. Retina phones
  // centre the screen in a square of 1138: a 960 by 640 screen gives offsets of 89 and 249.
  if (!inst.mIsPhone) {
    mArtScale = inst.mIsRetina ? 1.0f : 2.0f;
    mBgX = mBgY = inst.mIsRetina ? 112 : 56;
    mScreenX = 0;
    mScreenY = inst.mIsRetina ? 256 : 128;
  } else {
    mArtScale = 2.0f;
    mBgX = mBgY = 0;
    mScreenX = inst.mIsRetina ? (1138 - w) / 2 : 0;
    mScreenY = inst.mIsRetina ? (1138 - h) / 2 : 0;
  }
  // The whole comic is moved by shifting the root alone. On a retina tablet this gives -112 across
  // and -368 down, on one without retina -56 and -184.
  mRoot->spec.transform.m20 = static_cast<float>(-mScreenX - mBgX);
  mRoot->spec.transform.m21 = static_cast<float>(-mScreenY - mBgY);
  std::map<std::string, int> settings;
  Kivo::Settings::getInstance()->ExtractInterfaceSettings(L"Comix", settings);

  mAnimating = true;
  mScripts = new TScriptsManager;
  mScripts->CInit();
  mTasks = new TTaskManager;
  mTasks->mClock = GetClock();
  mTasks->mOwner = this;
  mTasks->mHost = this;
  mTasks->mScriptManager = mScripts;
  mTasks->RegisterLuaScripts();
  // The Lua functions have to exist before LoadXML, which may enter the first state and start
  // scripts at once.
  RegisterLua();

  mNextEpisode.clear();
  LoadXML(episodeFile, start);

  // The id 0 is what ButtonDepress compares with to recognise a skip.
  mSkip = new Kivo::ZX5Button(0, this, sharedImage("images/commons/buttons/skip_btn"));
  const bool german = inst.mLanguage == "de";
  // A key absent from the settings reads as 0, because the map's index operator inserts a zero
  // value.
  mSkip->SetCoordinates(settings[german ? "skip_pos_de_x" : "skip_pos_x"], settings["skip_pos_y"], 10);
  SwitchSkip(false);
  if (Kivo::gKivoAppBase) mSkip->mLabel = Kivo::gKivoAppBase->GetPropertiesString(L"SKIP_BUTTON");
  // Without a font the button drew its picture only. The label keeps to
  // the part left of the picture's arrow.
  mSkip->mLabelFont = Kivo::FONT_ZEZOZ_IVU_70;
  mSkip->SetLabelScale(0.55f);
  // Integer division sets the shift: a click zone 140 wide moves the label 20 to the left.
  mSkip->SetTextShift(Kivo::TPoint<int>(-mSkip->mClickZone.width / 7, 0));
  mSkipShown = false;
}

void TCutsceneManager::LoadXML(const std::string& file, bool start) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = Kivo::TInstances::GetTInst().LoadFile(file, doc);
  if (!result) MPTK::logMessage("Comix %s parse error: %s", file.c_str(), result.description());
  // Just a file that is not found skips the pictures and scripts. After another parse error
  // loading goes on with whatever nodes the parser kept. In both cases the scripted object and its
  // state are still created, so entering the state has something to work on.
  const bool missing = result.status == pugi::status_file_not_found;
  pugi::xml_node root = doc.child("root");
  if (!missing) {
    mNextEpisode = root.attribute("next").value();
    for (pugi::xml_node e : root.child("pics").children()) {
      if (e.type() != pugi::node_element) continue;
      const std::string name = e.attribute("name").value();
      const int kind = e.attribute("ani").as_int(0);
      const int layer = e.attribute("layer").as_int(0);
      const std::string f = e.attribute("file").value();
      // Coordinates are divided by the art scale and cut to whole units, so x="301" at scale 2
      // becomes 150. A picture marked bg then adds the background offset, which cancels the same
      // offset in the root: without retina on a tablet, 150 becomes 206 and is drawn at 150, while
      // an unmarked one is drawn at 94.
      int x = static_cast<int>(e.attribute("x").as_int(0) / mArtScale);
      int y = static_cast<int>(e.attribute("y").as_int(0) / mArtScale);
      if (e.attribute("bg").as_int(0) == 1) {
        x += mBgX;
        y += mBgY;
      }
      const bool visible = e.attribute("visible").as_int(1) != 0;
      const float alpha = e.attribute("alpha").as_float(1.0f);
      const float scale = e.attribute("scale").as_float(1.0f);
      const std::string play = e.attribute("play").value();
      const int idles = e.attribute("idlenum").as_int(0);
      const bool mirror = e.attribute("mirror").as_int(0) == 1;
      const Kivo::KivoVector2 pos(static_cast<float>(x), static_cast<float>(y));
      auto* pic = new TPic;
      // The ani attribute carries the Kind number, and a number not listed here makes a still
      // picture. The file attribute has no extension for frame and Spine pictures, since it is
      // added here.
      switch (kind) {
        case TPic::Frames:
          pic->InitAnim(name, layer, f + ".xml", pos, alpha, scale, visible, play);
          break;
        case TPic::Bones:
          pic->InitAnim2DGA(name, layer, Kivo::TInstances::GetTInst().ConvertXmlFileName(f), pos,
                            alpha, scale, visible, play, idles, mirror);
          break;
        case TPic::Spine:
          pic->InitAnimSpine(name, layer, f + ".json", pos, alpha, scale, visible, play, idles,
                             mirror);
          break;
        default: pic->InitSprite(name, layer, f, pos, alpha, scale, visible); break;
      }
      if (std::shared_ptr<TSprite> s = pic->GetSprite()) mRoot->AddChild(s, true);
      mPics.push_back(pic);
    }
  }
  // Sorting waits until the last child has been added, so it covers the layers of the whole
  // episode.
  mRoot->ResortSprites();

  mObject = new TScriptedObject("animations");
  mState = new TScriptedObjectState;
  mObject->AddState(mState);
  mObject->SetFirstState("animation");
  if (!missing) {
    for (pugi::xml_node e : root.child("animations").children()) {
      if (e.type() != pugi::node_element) continue;
      // Each element under animations is itself tried as a script, and its phased_script children
      // are read as well, so scripts may stand alone or be grouped. A null result from the reader
      // is skipped.
      if (TPhasedScript* s = TPhasedScript::ReadXmlNode(&e)) mState->LoadScript(0, s);
      for (pugi::xml_node g : e.children("phased_script"))
        if (TPhasedScript* s = TPhasedScript::ReadXmlNode(&g)) mState->LoadScript(0, s);
    }
  }
  // This comes last because a script may name any picture as soon as the state is entered.
  if (start) mState->StateEnter(this);
}

namespace {

// The manager travels as a light userdata in the closure's first upvalue, set in RegisterLua. It
// is a bare pointer, so the Lua state must not call these functions once the manager is gone.
TCutsceneManager* self(lua_State* L) {
  return static_cast<TCutsceneManager*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The type is checked first because lua_tostring would also accept a number. Here ShowPic(5) gets
// an empty name, not "5", and so does a call without arguments.
std::string nameArg(lua_State* L) {
  const char* text = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : nullptr;
  return text ? text : "";
}

// In these wrappers the comma operator makes the call and then yields 0, which tells Lua that no
// values are returned.
int endComix(lua_State* L) { return self(L)->EndComix(), 0; }
int showPic(lua_State* L) { return self(L)->ShowPic(nameArg(L)), 0; }
int hidePic(lua_State* L) { return self(L)->HidePic(nameArg(L)), 0; }
int runComix(lua_State* L) { return self(L)->RunComix(nameArg(L)), 0; }
int playSound(lua_State* L) { return TSoundSystem::GetInstance()->PlaySound(nameArg(L), false), 0; }
int playMusic(lua_State* L) { return TSoundSystem::GetInstance()->PlayMusic(nameArg(L)), 0; }
int playSoundLoop(lua_State* L) {
  return TSoundSystem::GetInstance()->PlaySound(nameArg(L), true), 0;
}
int playAmbient(lua_State* L) {
  return TSoundSystem::GetInstance()->PlaySingleAmbient(nameArg(L), true), 0;
}
int disableButtons(lua_State* L) { return self(L)->DisableButtons(), 0; }

}  // namespace

void TCutsceneManager::RegisterLua() {
  lua_State* L = mScripts && mScripts->GetScript() ? mScripts->GetScript()->GetState() : nullptr;
  if (!L) return;
  const std::pair<const char*, lua_CFunction> globals[] = {
      {"EndComix", endComix},   {"ShowPic", showPic},         {"HidePic", hidePic},
      {"RunComix", runComix},   {"PlaySound", playSound},     {"PlayMusic", playMusic},
      {"PlaySoundLoop", playSoundLoop}, {"PlayAmbient", playAmbient},
      {"DisableButtons", disableButtons},
  };
  // Each closure takes the pushed pointer as its one upvalue, and lua_setglobal pops the closure,
  // so the Lua stack ends at the height it had before.
  for (const auto& [name, fn] : globals) {
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, fn, 1);
    lua_setglobal(L, name);
  }
}

// The argument is not looked at: either value enters the state, which is how an episode loaded
// with start false gets going.
void TCutsceneManager::SetState(bool) {
  if (mState) mState->StateEnter(this);
}

void TCutsceneManager::Next() {
  if (mTasks && mTasks->GetLauncher()) mTasks->GetLauncher()->KillDialogTask();
}

void TCutsceneManager::SwitchSkip(bool on) {
  mSkipEnabled = on;
  // The button is created after LoadXML, so a script started there can arrive while the pointer is
  // still null.
  if (mSkip) mSkip->SetEnabled(on);
}

void TCutsceneManager::DisableButtons() {
  SwitchNext(false);
  SwitchSkip(false);
}

// Names are compared exactly and the first match in file order wins, so a later picture with the
// same name cannot be reached. A picture without a name attribute has the empty name.
TPic* TCutsceneManager::GetPic(const std::string& name) {
  for (TPic* p : mPics)
    if (p->name == name) return p;
  return nullptr;
}

std::shared_ptr<TSprite> TCutsceneManager::GetSprite(const str& name) {
  TPic* p = GetPic(name);
  return p ? p->GetSprite() : nullptr;
}

TAnim* TCutsceneManager::GetAnim(const str& name) {
  TPic* p = GetPic(name);
  return p ? p->anim : nullptr;
}

void TCutsceneManager::PlayAnim(const str& name, const str& anim, bool loop) {
  TPic* p = GetPic(name);
  if (!p) return;
  // StopAnim pauses the whole bone manager, so the pause is lifted before the next animation
  // starts.
  if (p->animManager) p->animManager->Pause(false);
  p->PlayAnim(anim, loop);
}

void TCutsceneManager::StopAnim(const str& name) {
  TPic* p = GetPic(name);
  if (!p) return;
  if (p->kind == TPic::Bones && p->animManager) p->animManager->Pause(true);
  if (p->kind == TPic::Spine && p->spineManager) p->spineManager->PauseAnim(p->name, true);
}

void TCutsceneManager::ShowPic(const std::string& name) {
  TPic* p = GetPic(name);
  if (!p) return;
  if (auto s = p->GetSprite()) s->SetVisible(true);
  // A bone picture has its own enabled flag beside the sprite's visibility, and the two are kept
  // in step here and in HidePic.
  if (p->kind == TPic::Bones && p->anim) p->anim->enabled = true;
}

void TCutsceneManager::HidePic(const std::string& name) {
  TPic* p = GetPic(name);
  if (!p) return;
  if (auto s = p->GetSprite()) s->SetVisible(false);
  if (p->kind == TPic::Bones && p->anim) p->anim->enabled = false;
  if (p->kind == TPic::Spine && p->spineAnim) {
    p->spineAnim->shown = false;
    if (p->spineAnim->sprite) p->spineAnim->sprite->SetVisible(false);
  }
}

// The factor multiplies the present alpha instead of replacing it: 0.5 applied twice leaves 0.25,
// and after 0 no later call brings the pictures back.
void TCutsceneManager::SetAlpha(float a) {
  for (TPic* p : mPics)
    if (auto s = p->GetSprite()) s->spec.alpha *= a;
}

// The next episode named in the file stays readable through GetNextEpisode, since only the playing
// state, the sounds and the clock are stopped.
void TCutsceneManager::EndComix() {
  mAnimating = false;
  TSoundSystem::GetInstance()->StopMusic();
  TSoundSystem::GetInstance()->KillAllPlayingSound();
  if (GetClock()) GetClock()->Pause();
}

// Overrides the next episode from the file. Unlike EndComix it leaves sounds, music and the clock
// running.
void TCutsceneManager::RunComix(const std::string& next) {
  mNextEpisode = next;
  mAnimating = false;
}

void TCutsceneManager::Update() { Kivo::Widget::Update(); }

void TCutsceneManager::UpdateF(float dt) {
  mRunningTime += dt;
  // The button appears once more than half a second has passed. The flag makes this happen a
  // single time, so a DisableButtons that comes later is not undone by the next frame.
  if (!mSkipShown && mRunningTime > 0.5f) {
    mSkipShown = true;
    SwitchSkip(true);
  }
  for (TPic* p : mPics) p->Update(dt);
  if (mSkip) mSkip->Update(dt);
}

void TCutsceneManager::Draw(Kivo::Graphics* g) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  // Scaling applies just to tablets without retina, measured against a width of 1024: at 1280 the
  // factor is 1.25.
  const bool scaled = !inst.mIsPhone && !inst.mIsRetina && Kivo::gKivoAppBase;
  if (scaled) {
    const float w = static_cast<float>(Kivo::gKivoAppBase->GetWidth());
    Kivo::KivoRavezTransform t;
    t.Translate(0, (w - 1024) * 0.5f);
    t.Scale(w / 1024, w / 1024);
    g->PushTransform(t);
  }
  for (TPic* p : mPics) p->Draw(g);
  if (mRoot) mRoot->Draw(g, Kivo::TDrawSpec(), -1);
  if (scaled) g->PopTransform();
  // The button is drawn after the transform is popped, so it stays in the plain screen coordinates
  // in which MouseDown and MouseUp test it.
  if (mSkip && mSkipShown) mSkip->Draw(g);
}

void TCutsceneManager::AddedToManager(Kivo::WidgetManager* manager) {
  Kivo::Widget::AddedToManager(manager);
  if (Kivo::gKivoAppBase)
    Resize(0, 0, Kivo::gKivoAppBase->GetWidth(), Kivo::gKivoAppBase->GetHeight());
}

// The widget passes itself to the application for deletion here, so whoever removes it must not
// delete it as well.
void TCutsceneManager::RemovedFromManager(Kivo::WidgetManager* manager) {
  Kivo::Widget::RemovedFromManager(manager);
  RemoveAllWidgets(false, false);
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->SafeDeleteWidget(this);
}

void TCutsceneManager::MouseDown(int x, int y, int) {
  if (mSkip) mSkip->OnMouseDown(x, y);
}

void TCutsceneManager::MouseUp(int x, int y) {
  if (mSkip) mSkip->MouseUp(x, y);
  // A release anywhere on the widget also closes the current dialog while next is enabled. The
  // button has been told first.
  if (mNextEnabled) Next();
}

// Any script manager message counts as handled, even when its kind is not GenericScript and
// nothing runs. Other messages, null included, return false.
bool TCutsceneManager::OnMessage(TMessage* message) {
  auto* m = dynamic_cast<ScriptManagerMessage*>(message);
  if (!m) return false;
  if (m->mKind == "GenericScript" && mScripts) mScripts->RunScript(m->mScript);
  return true;
}

void TCutsceneManager::ButtonDepress(int id) {
  if (id == 0) Skip();
}
