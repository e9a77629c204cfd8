/*
 * Turns animsprite XML into lists of heap-allocated frames and named step lists, then plays them
 * on a sprite. ReadAnimDocument fills the lists for both loaders, and DeleteAll frees them for
 * whichever object owns them. A sprite either owns its lists or, with borrowed set, holds copies
 * of a shared texture's pointers and keeps that texture alive through animatedTexture. Play queues
 * a copy of an animation, Update takes it from the queue and moves currentFrame by the clock, and
 * drawing and hit testing both look that frame up through CurrentFrame.
 */
#include "game/foundation/sprites/AnimSprite.h"

#include <pugixml.hpp>

#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoTransform2D.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/Saturate.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "halvex/core/MPTK.h"

using animated_texture_info::frame;
using animated_texture_info::frameinfo;
using animated_texture_info::FrameList;
using animated_texture_info::FunctionMap;
using animated_texture_info::sSequence;

namespace {

// "a b c d tx ty": up to six numbers between single spaces; a missing or
// unreadable one keeps its default.
Kivo::KivoMatrix3 ParseXform(const std::string& text) {
  // The defaults are the identity, so an empty text changes nothing and "2 0 0 2" doubles the size
  // with no offset.
  double v[6] = {1, 0, 0, 1, 0, 0};
  int slot = 0;
  std::string number;
  auto take = [&] {
    // An empty piece, as between two spaces in a row, uses up no slot, while an unreadable piece
    // does, so the numbers after it keep their places.
    if (number.empty() || slot >= 6) {
      number.clear();
      return;
    }
    double d;
    if (Kivo::StringToDouble(number, &d)) v[slot] = d;
    ++slot;
    number.clear();
  };
  for (char c : text) {
    if (c == ' ')
      take();
    else
      number += c;
  }
  // The last number has no space after it, so it is stored here.
  take();
  auto f = [&](int i) { return static_cast<float>(v[i]); };
  // Row form puts the offset in the third row, where FrameMatrix reads it as m20 and m21.
  return Kivo::KivoMatrix3(f(0), f(1), 0, f(2), f(3), 0, f(4), f(5), 1);
}

Kivo::SharedItemRef<Kivo::KivoImage> SharedImage(const std::string& path) {
  Kivo::ImageManager* manager =
      Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!manager || path.empty()) return Kivo::SharedItemRef<Kivo::KivoImage>();
  return manager->GetSharedImage(path, std::string());
}

int Now() { return Kivo::gKivoAppBase ? static_cast<int>(Kivo::gKivoAppBase->GetClock()) : 0; }

// Reads an animsprite file into frames and functions (empty on entry).
// False after logging when it does not parse.
bool ReadAnimFile(const std::string& file, float factor, bool scaled, FrameList& frames,
                  FunctionMap& functions, std::string& imagePath, double& regX, double& regY) {
  pugi::xml_document doc;
  // The converted name is tried first. The name as given is a fallback only for a file that is not
  // found, so a converted file with a parse error is reported and not passed over.
  pugi::xml_parse_result result =
      SpriteFiles::LoadFile(SpriteFiles::ConvertXmlFileName(SpriteFiles::CutEnd(file, 4)), doc);
  if (result.status == pugi::status_file_not_found) result = SpriteFiles::LoadFile(file, doc);
  if (!result) {
    MPTK::logMessage("Animation file %s error: %s", file.c_str(), result.description());
    return false;
  }
  // Without an animsprite element pugixml hands over an empty node. That reads as no frames, no
  // functions and an empty image path, and still counts as success.
  animated_texture_info::ReadAnimDocument(doc.child("animsprite"), factor, scaled, frames,
                                          functions, imagePath, regX, regY);
  return true;
}

}  // namespace

// Appends to the lists it is given. Each frame and frameinfo is allocated here and belongs to the
// caller, who frees them with DeleteAll. When scaled, factor divides every coordinate and must not
// be zero: with a factor of 2 a frame at x 100 is stored at 50.
void animated_texture_info::ReadAnimDocument(pugi::xml_node root, float factor, bool scaled,
                                             FrameList& frames, FunctionMap& functions,
                                             std::string& imagePath, double& regX, double& regY) {
  const pugi::xml_node img = root.child("img");
  imagePath = img.attribute("path").as_string("");
  regX = img.attribute("regx").as_double(0);
  regY = img.attribute("regy").as_double(0);
  if (scaled) {
    regX /= factor;
    regY /= factor;
  }
  for (pugi::xml_node e = root.child("framelist").first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    frame* f = new frame;
    int* slots[6] = {&f->regx, &f->regy, &f->x, &f->y, &f->w, &f->h};
    const char* names[6] = {"regx", "regy", "x", "y", "w", "h"};
    for (int i = 0; i < 6; ++i) {
      const int value = e.attribute(names[i]).as_int(0);
      *slots[i] = scaled
                      ? Kivo::SaturatingInt(static_cast<double>(static_cast<float>(value) / factor))
                      : value;
    }
    f->matrix = ParseXform(e.attribute("xform").as_string(""));
    frames.push_back(f);
  }
  for (pugi::xml_node e = root.child("func").first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    const std::string name = e.attribute("name").as_string("");
    // The first function of a name wins. The test comes before the allocation, because emplace
    // would refuse a second one and nothing would own it.
    if (functions.count(name)) continue;
    frameinfo* info = new frameinfo;
    info->delay = e.attribute("delay").as_int(0);
    info->type = e.attribute("type").as_string("");
    for (pugi::xml_node step = e.first_child(); step; step = step.next_sibling()) {
      sSequence s;
      if (std::string(step.name()) == "framemap") {
        s.kind = 's';
        s.value = step.attribute("seq").as_int(0);
      } else if (std::string(step.name()) == "pause") {
        s.kind = 'p';
        s.value = step.attribute("value").as_int(0);
        s.random = step.attribute("random").as_int(0) == 1;
      } else {
        // Unknown elements add no step, so step indexes count only framemap and pause entries.
        continue;
      }
      info->steps.push_back(s);
    }
    functions.emplace(name, info);
  }
}

namespace {

// Only for lists that own their entries. Clearing them afterwards leaves no freed pointer behind,
// so a second call does nothing.
void DeleteAll(FrameList& frames, FunctionMap& functions) {
  for (frame* f : frames) delete f;
  for (auto& kv : functions) delete kv.second;
  frames.clear();
  functions.clear();
}

}  // namespace

// --- shared textures -----------------------------------------------------------

std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Create(std::string file, bool scaled) {
  auto texture = std::make_shared<TAnimatedTexture>();
  texture->LoadXml(file, scaled);
  return texture;
}

TAnimatedTexture::~TAnimatedTexture() {
  DeleteAll(frames, functions);
  image.Release();
}

// On a failed read the frame list stays empty and the image held before is kept.
void TAnimatedTexture::LoadXml(std::string file, bool s) {
  DeleteAll(frames, functions);
  scaled = s;
  imagePath = file;
  if (ReadAnimFile(file, SpriteFiles::GetFactorMap(true), scaled, frames, functions, imagePath,
                   regX, regY))
    image = SharedImage(imagePath);
}

// --- sprites -------------------------------------------------------------------

std::shared_ptr<TAnimSprite> TAnimSprite::Create(int layer, std::string file, bool scaled) {
  auto sprite = std::make_shared<TAnimSprite>(layer);
  if (!file.empty()) sprite->LoadThat(file, scaled);
  return sprite;
}

std::shared_ptr<TAnimSprite> TAnimSprite::Create(int layer,
                                                 std::shared_ptr<TAnimatedTexture> texture) {
  auto sprite = std::make_shared<TAnimSprite>(layer);
  if (texture) {
    sprite->animatedTexture = std::move(texture);
    // Marks the lists as the texture's, so ClearInfos drops the pointers and does not delete the
    // frames.
    sprite->borrowed = true;
    sprite->ParseAnim();
  }
  return sprite;
}

TAnimSprite::TAnimSprite(int l) : TSprite(l) { UpdaterList::Centre().AdoptUpdater(this); }

TAnimSprite::~TAnimSprite() {
  // The updater list was given a plain pointer to this sprite, so it must be taken off before the
  // sprite goes.
  UpdaterList::Centre().OrfanUpdater(this);
  ClearInfos();
  texture.Release();
}

void TAnimSprite::LoadThat(std::string file, bool s) {
  // Frames shared with a texture are not this sprite's to keep or free:
  // it loads its own copy.
  if (borrowed) {
    // Must run while borrowed is still true and the texture is still held; otherwise ClearInfos
    // would delete frames the texture owns.
    ClearInfos();
    animatedTexture.reset();
    loaded = false;
  }
  borrowed = false;
  scaled = s;
  path = file;
  if (loaded)
    SetTexture(SharedImage(imagePath));
  else
    LoadXML();
}

void TAnimSprite::LoadXML() {
  loaded = true;
  ClearInfos();
  imagePath = path;
  if (ReadAnimFile(path, SpriteFiles::GetFactorMap(false), scaled, frames, functions, imagePath,
                   regX, regY))
    SetTexture(SharedImage(imagePath));
}

void TAnimSprite::ParseAnim() {
  ClearInfos();
  currentFrame = 0;
  name = L"PRELOADED ANIM";
  loaded = true;
  if (!animatedTexture) return;
  imagePath = animatedTexture->imagePath;
  SetTexture(animatedTexture->image);
  regX = animatedTexture->regX;
  regY = animatedTexture->regY;
  // Copies the pointers, not the frames. They stay valid because animatedTexture holds the
  // texture.
  frames = animatedTexture->frames;
  functions = animatedTexture->functions;
}

void TAnimSprite::ClearInfos() {
  Stop();
  if (borrowed) {
    frames.clear();
    functions.clear();
  } else {
    DeleteAll(frames, functions);
  }
}

void TAnimSprite::Play(std::string animation) {
  Stop();
  auto it = functions.find(animation);
  if (it == functions.end()) return;
  // The queue gets its own copy, so playback doesn't depend on the entry in functions. Stop has
  // just emptied the queue, so it holds one animation at most.
  queue.push_back(*it->second);
  playing = true;
  // Time before this call must not count towards the first delay.
  lastClock = Now();
  elapsed = 0;
}

void TAnimSprite::Stop() {
  elapsed = stepIndex = lastStep = 0;
  steps.clear();
  finished = true;
  playing = false;
  queue.clear();
}

void TAnimSprite::Update() {
  if (!queue.empty() && finished) {
    frameinfo next = std::move(queue.front());
    queue.pop_front();
    steps = std::move(next.steps);
    delay = next.delay;
    // Only the first letter of the type counts. With one other than 'l' or 'o' stepIndex never
    // moves, so the same step repeats.
    kind = next.type.empty() ? 0 : next.type[0];
    stepIndex = 0;
    lastStep = static_cast<int>(steps.size()) - 1;
    finished = false;
  }
  const int now = Now();
  // The clock is unsigned: the difference of two readings wraps correctly.
  int d = static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(lastClock));
  if (slowMotion) d /= 8;
  // lastClock moves on during a pause as well, so the paused time is dropped and not caught up on
  // resuming.
  if (!gamePaused) elapsed += d;
  lastClock = now;
  if (steps.empty() || finished) return;
  if (elapsed < delay) return;
  // Time beyond the delay is dropped: with a delay of 40, an elapsed time of 55 gives one step and
  // counting restarts from 0.
  elapsed = 0;
  if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) stepIndex = 0;
  const sSequence& step = steps[size_t(stepIndex)];
  // A pause step leaves the frame alone and sets elapsed below zero. With a delay of 40, a pause
  // of 200 makes elapsed -200, so the next step comes 240 ms later.
  if (step.kind == 's')
    currentFrame = step.value;
  else if (step.kind == 'p')
    elapsed = -(step.random ? static_cast<int>(Kivo::Rand(step.value)) : step.value);
  if (kind == 'l') {
    stepIndex = stepIndex >= lastStep ? 0 : stepIndex + 1;
  } else if (kind == 'o') {
    if (stepIndex >= lastStep) {
      // Set in the same call that runs the last step, so IsPlaying turns false as soon as the last
      // frame is shown, and that frame stays.
      finished = true;
      playing = false;
    } else {
      ++stepIndex;
    }
  }
}

// Frame numbers come from the file unchecked, so the range is tested here and callers must handle
// null.
const frame* TAnimSprite::CurrentFrame() const {
  if (currentFrame < 0 || static_cast<size_t>(currentFrame) >= frames.size()) return nullptr;
  return frames[size_t(currentFrame)];
}

Kivo::TRect<int> TAnimSprite::GetRect() {
  const frame* f = CurrentFrame();
  return f ? Kivo::TRect<int>(f->x, f->y, f->w, f->h) : Kivo::TRect<int>();
}

// The frame's offset is added as it is, without the state's scale or rotation. A state at (100,
// 50) with scale 2 and a frame offset of (3, 4) gives (103, 54), not (106, 58).
Kivo::KivoMatrix3 TAnimSprite::FrameMatrix(const Kivo::KivoMatrix3& c, const frame& f) {
  const Kivo::KivoMatrix3& m = f.matrix;
  return Kivo::KivoMatrix3(c.m00 * m.m00 + c.m01 * m.m10, c.m00 * m.m01 + c.m01 * m.m11, 0,
                           c.m10 * m.m00 + c.m11 * m.m10, c.m10 * m.m01 + c.m11 * m.m11, 0,
                           c.m20 + m.m20, c.m21 + m.m21, 1);
}

void TAnimSprite::DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) {
  g->SetDrawMode(composed.drawMode);
  g->SetColor(Kivo::KivoColor(composed.color.red, composed.color.green, composed.color.blue,
                              Kivo::SaturatingInt(static_cast<double>(composed.alpha * 255.0f))));
  g->SetColorizeImages(true);
  const frame* f = CurrentFrame();
  if (texture.Get() && f)
    g->DrawImageMatrix(texture.Get(), FrameMatrix(composed.transform, *f), GetRect(), 0.0f, 0.0f,
                       Kivo::KivoVector2(static_cast<float>(f->regx), static_cast<float>(f->regy)));
  // Switched off again so that later image draws are not tinted.
  g->SetColorizeImages(false);
}

bool TAnimSprite::HitTest(const Kivo::TPoint<int>& point, bool boundsOnly) {
  Kivo::KivoImage* img = texture.Get();
  const frame* f = CurrentFrame();
  if (!img || !f || !visible || !(spec.alpha > 0.0f)) return false;
  // Uses the same FrameMatrix as drawing and inverts it, to carry the point back into the frame's
  // own pixels.
  const Kivo::KivoTransform2D inv =
      Kivo::KivoTransform2D(FrameMatrix(GetTotalDrawSpec().transform, *f)).Inverse();
  const float px = static_cast<float>(point.x), py = static_cast<float>(point.y);
  // The registration point sits at the local origin, so it is added back. With no scaling, a frame
  // placed at x 100 with regx 10 maps the point x 95 to column 5.
  const int lx =
      Kivo::SaturatingInt(static_cast<double>(px * inv.m00 + py * inv.m10 + inv.m20 + f->regx));
  const int ly =
      Kivo::SaturatingInt(static_cast<double>(px * inv.m01 + py * inv.m11 + inv.m21 + f->regy));
  // At least 1, since both are divisors below. On a sheet of several cells only one cell's share
  // of the frame is tested: a width of 120 with 4 columns accepts 0 to 29.
  const int columns = std::max(1, img->GetColumns()), rows = std::max(1, img->GetRows());
  if (lx < 0 || lx >= f->w / columns || ly < 0 || ly >= f->h / rows) return false;
  if (boundsOnly) return true;
  const int sx = f->x + lx, sy = f->y + ly;
  const uint32_t* bits = img->GetBits();
  // The frame rectangle comes from the file and may reach past the sheet, so the pixel is checked
  // before it is indexed. Without pixel data the test is a miss.
  if (!bits || sx < 0 || sy < 0 || sx >= img->GetWidth() || sy >= img->GetHeight()) return false;
  // The top byte is the pixel's alpha, and any value above zero counts as a hit.
  return (bits[size_t(sy) * size_t(img->GetWidth()) + size_t(sx)] >> 24) != 0;
}
