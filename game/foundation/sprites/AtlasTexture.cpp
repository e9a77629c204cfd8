/*
 * Loads an atlas description into named frames and draws the registered sprites as one batch.
 * Either loader calls Reset, which opens the image, and then adds frames through AddFrame, which
 * keeps the list and the name index in step. A batch sprite registers itself through ApplyAtlas
 * and owns its atlas part. During the tree walk its DrawSprite only stores the composed state, and
 * DrawTexture later copies that state into the parts, so the walk must come first in a frame.
 * Sprites hold the atlas by shared pointer, while the atlas holds plain pointers back to them.
 */
#include "game/foundation/sprites/AtlasTexture.h"

#include <algorithm>
#include <sstream>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/KivoAtlas.h"
#include "KivoRavez/util/Saturate.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "halvex/core/MPTK.h"

std::shared_ptr<TAtlasTexture> TAtlasTexture::Create(std::string atlasFile, bool useMapFactor) {
  auto texture = std::make_shared<TAtlasTexture>(useMapFactor);
  if (!texture->LoadAtlas(atlasFile)) return nullptr;
  return texture;
}

TAtlasTexture::TAtlasTexture(bool use) : useMapFactor(use) {}

TAtlasTexture::~TAtlasTexture() {
  // Sprites still registered hold this atlas, so none is left here but
  // those a reload forgot; they only point back.
  delete atlas;
}

bool TAtlasTexture::LoadAtlas(std::string atlasFile) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = SpriteFiles::LoadFile(atlasFile, doc);
  if (!result) {
    MPTK::logMessage("atlas %s error: %s", atlasFile.c_str(), result.description());
    return false;
  }
  if (pugi::xml_node sparrow = doc.child("TextureAtlas")) LoadSparrowAtlas(sparrow, atlasFile);
  if (pugi::xml_node root = doc.child("root")) Load2DGAAtlas(root, atlasFile);
  // A file that parses but has neither element also succeeds, with no frames and a null atlas.
  return true;
}

// The index stores positions in frames, so both are cleared together. Sprites dropped from the
// list keep their parts but are no longer drawn by this atlas.
void TAtlasTexture::Reset(const std::string& path) {
  delete atlas;
  atlas = nullptr;
  frames.clear();
  mFrameIndex.clear();
  sprites.clear();
  imagePath = path;
  atlas = new Kivo::KivoAtlas(imagePath);
}

namespace {

void AddFrame(std::vector<std::unique_ptr<sAtlasRect>>& frames,
              std::unordered_map<std::string, size_t>& index, std::unique_ptr<sAtlasRect> f) {
  // The name must be read before f is moved from. For a repeated name emplace keeps the first
  // position, so the later frame is stored but not found by name.
  index.emplace(f->name, frames.size());
  frames.push_back(std::move(f));
}

}  // namespace

void TAtlasTexture::LoadSparrowAtlas(pugi::xml_node node, std::string atlasFile) {
  const size_t slash = atlasFile.rfind('/');
  // The image path is relative to the description. For "ui/menu.xml" the slash is at 2 and the
  // folder is "ui/"; a name without a slash gives an empty folder.
  const std::string folder = slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1);
  Reset(folder + SpriteFiles::CutEnd(node.attribute("imagePath").as_string(""), 4));
  for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    auto f = std::make_unique<sAtlasRect>();
    f->name = e.attribute("name").as_string("");
    f->x = e.attribute("x").as_int(0);
    f->y = e.attribute("y").as_int(0);
    f->width = e.attribute("width").as_int(0);
    f->height = e.attribute("height").as_int(0);
    f->frameX = e.attribute("frameX").as_int(0);
    f->frameY = e.attribute("frameY").as_int(0);
    f->frameWidth = e.attribute("frameWidth").as_int(0);
    f->frameHeight = e.attribute("frameHeight").as_int(0);
    AddFrame(frames, mFrameIndex, std::move(f));
  }
}

void TAtlasTexture::Load2DGAAtlas(pugi::xml_node node, std::string atlasFile) {
  // Set before any ParseMP call, which divides by it.
  mapFactor = useMapFactor ? SpriteFiles::GetFactorMap(false) : 1.0f;
  // In this form the image is named after the atlas file itself, not by an attribute.
  Reset(SpriteFiles::CutEnd(atlasFile, 4));
  for (pugi::xml_node group = node.first_child(); group; group = group.next_sibling())
    for (pugi::xml_node e = group.first_child(); e; e = e.next_sibling())
      if (e.type() == pugi::node_element) ParseMP(e);
}

void TAtlasTexture::ParseMP(pugi::xml_node element) {
  // Depth first in document order, without recursion: a file may nest
  // parts as deep as it likes.
  std::vector<pugi::xml_node> pending{element};
  while (!pending.empty()) {
    const pugi::xml_node e = pending.back();
    pending.pop_back();
    const std::string name = e.attribute("name").as_string("");
    if (mFrameIndex.count(name)) continue;  // and its sub-parts with it
    double v[4] = {0, 0, 0, 0};
    std::istringstream texture(e.attribute("texture").as_string(""));
    std::string piece;
    // "10:20:64:32" gives x 10, y 20, width 64 and height 32, and a map factor of 2 halves them to
    // 5, 10, 32 and 16. Missing or unreadable pieces count as 0.
    for (int i = 0; i < 4 && std::getline(texture, piece, ':'); ++i)
      if (!Kivo::StringToDouble(piece, &v[i])) v[i] = 0;
    auto f = std::make_unique<sAtlasRect>();
    f->name = name;
    int* out[4] = {&f->x, &f->y, &f->width, &f->height};
    for (int i = 0; i < 4; ++i)
      *out[i] = Kivo::SaturatingInt(v[i] / static_cast<double>(mapFactor));
    AddFrame(frames, mFrameIndex, std::move(f));
    // Marks where this element's sub-parts begin, so the reversal leaves the parts already waiting
    // below in place.
    const size_t mark = pending.size();
    for (pugi::xml_node sub = e.child("movingPart"); sub; sub = sub.next_sibling("movingPart"))
      pending.push_back(sub);
    // The stack is taken from the back. Sub-parts A and B are pushed in that order and reversed so
    // that A comes off first, which matters because the first part of a name wins.
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
  }
}

// The pointer stays valid as more frames are added, since each frame is allocated on its own, but
// not past a Reset.
sAtlasRect* TAtlasTexture::GetAtlasRect(std::string name) {
  auto it = mFrameIndex.find(name);
  return it == mFrameIndex.end() ? nullptr : frames[it->second].get();
}

// Appends without sorting, so a new sprite draws last until ResortSprites runs. A sprite listed
// twice would be drawn twice.
void TAtlasTexture::AddSprite(TBatchSprite* sprite) {
  if (std::find(sprites.begin(), sprites.end(), sprite) != sprites.end()) {
    MPTK::logMessage("atlas part already added: %s", sprite->frameName.c_str());
    return;
  }
  sprites.push_back(sprite);
}

// A sprite that is not listed is ignored, so callers needn't know whether it ever found a frame.
void TAtlasTexture::RemoveSprite(TBatchSprite* sprite) {
  auto it = std::find(sprites.begin(), sprites.end(), sprite);
  if (it != sprites.end()) sprites.erase(it);
}

void TAtlasTexture::ClearSprites() { sprites.clear(); }

// Sprites of one layer keep their order: layers 2, 1 (a) and 1 (b) become a, b, 2.
void TAtlasTexture::ResortSprites() {
  std::stable_sort(
      sprites.begin(), sprites.end(),
      [](const TBatchSprite* a, const TBatchSprite* b) { return a->layer < b->layer; });
}

void TAtlasTexture::DrawTexture(Kivo::Graphics* g) {
  if (!drawnOnce) {
    drawnOnce = true;
    return;
  }
  mParts.clear();
  for (TBatchSprite* s : sprites) {
    Kivo::KivoAtlasPart* part = s->part;
    if (!part) continue;
    part->drawn = false;
    part->visible = s->visible;
    part->width = s->width;
    part->height = s->height;
    // The state recorded by the sprite's last DrawSprite; one the tree walk did not reach keeps
    // its older state.
    part->spec = s->drawSpec;
    mParts.push_back(part);
  }
  g->SetDrawMode(drawMode);
  if (!mParts.empty()) g->DrawAtlas(atlas, &mParts);
  g->SetDrawMode(0);
}

void TAtlasTexture::Free() {
  // Only the image reference goes. The atlas object and imagePath stay, which is what Restore
  // needs to open it again.
  if (atlas) atlas->GetImageRef().Release();
}

void TAtlasTexture::Restore() {
  if (atlas) atlas->OpenFile(imagePath);
}

// --- batch sprites -------------------------------------------------------------

std::shared_ptr<TBatchSprite> TBatchSprite::Create(int layer) {
  return std::make_shared<TBatchSprite>(layer);
}

std::shared_ptr<TBatchSprite> TBatchSprite::Create(int layer, std::shared_ptr<TAtlasTexture> atlas,
                                                   std::string name) {
  auto sprite = std::make_shared<TBatchSprite>(layer);
  sprite->ApplyAtlas(std::move(atlas), std::move(name));
  return sprite;
}

TBatchSprite::TBatchSprite(int l) : TSprite(l) {}

TBatchSprite::~TBatchSprite() {
  // Leaves the list before the part is deleted, or the atlas would draw through a dead pointer.
  if (atlasTexture) atlasTexture->RemoveSprite(this);
  delete part;
}

void TBatchSprite::DrawSprite(Kivo::Graphics*, const Kivo::TDrawSpec& composed) {
  drawSpec = composed;
}

// Needs a part, as the size comes from its frame: 64 by 32 gives the centre (32, 16).
void TBatchSprite::SetCenterAuto() {
  if (!part) return;
  spec.centerX = static_cast<float>(width) * 0.5f;
  spec.centerY = static_cast<float>(height) * 0.5f;
}

void TBatchSprite::ApplyAtlas(std::shared_ptr<TAtlasTexture> atlas, std::string name) {
  // Must come before atlasTexture is replaced, since the old atlas is the one that lists this
  // sprite and the move may release the last hold on it.
  if (atlasTexture) atlasTexture->RemoveSprite(this);
  delete part;
  part = nullptr;
  frameName = std::move(name);
  atlasTexture = std::move(atlas);
  if (frameName.empty() || !atlasTexture) return;
  const sAtlasRect* frame = atlasTexture->GetAtlasRect(frameName);
  if (!frame) return;
  part = new Kivo::KivoAtlasPart(Kivo::TRect<int>(frame->x, frame->y, frame->width, frame->height),
                                 0.0f, 0.0f);
  atlasTexture->AddSprite(this);
  width = frame->width;
  height = frame->height;
  spec.clipRect = Kivo::TRect<int>(0, 0, width, height);
}

// The atlas is passed as a copy of the pointer, so it stays alive while ApplyAtlas replaces the
// member.
void TBatchSprite::SetTexture(std::string name) { ApplyAtlas(atlasTexture, std::move(name)); }

void TBatchSprite::SetLayer(int newLayer, bool noResort) {
  // The base call comes first because the sort reads the new layer.
  TSprite::SetLayer(newLayer, noResort);
  if (!noResort && atlasTexture) atlasTexture->ResortSprites();
}
