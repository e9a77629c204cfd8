/*
 * Adapts the spine runtime to the framework: it loads atlas pages and files for the runtime, then
 * poses and draws one skeleton. The runtime calls the three _sp functions while an atlas is read
 * or disposed, and the image stored on each page is what draw later finds through an attachment's
 * region. setSkeletonData creates skeleton and animation state together, so the other methods do
 * nothing useful until it has run. Each frame, update advances and applies the animations, and
 * draw places the pose and batches its triangles.
 */
#include "KivoRavez/spine/KivoSpine.h"

#include <cstdlib>
#include <cstring>

#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/KivoImage.h"
#include "halvex/render/MPolygonBatch.h"

namespace {

constexpr int kWorldVertexFloats = 1000;
constexpr int kBatchVertices = 2000;
// Corners 0 to 3 run around the quad, so the two triangles share the diagonal from 0 to 2.
const int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// Each byte one character, so the bytes reach the runtime unchanged.
std::string narrowBytes(const Kivo::KivoString& s) {
  std::string out;
  out.reserve(s.size());
  for (wchar_t c : s) out += static_cast<char>(c);
  return out;
}

Kivo::KivoString widenBytes(const std::string& s) {
  Kivo::KivoString out;
  out.reserve(s.size());
  // Going through unsigned char keeps high bytes positive: 0xE9 becomes 0x00E9, where a signed
  // char would be sign-extended. narrowBytes then gives back the same 0xE9.
  for (char c : s) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return out;
}

MRender* pagePicture(void* region) {
  if (!region) return nullptr;
  // An attachment's rendererObject is its atlas region, while the page's rendererObject is the
  // image set by _spAtlasPage_createTexture, null if that load failed.
  auto* image = static_cast<Kivo::KivoImage*>(static_cast<spAtlasRegion*>(region)->page->rendererObject);
  return image ? image->GetRavezImage() : nullptr;
}

}  // namespace

void _spAtlasPage_createTexture(spAtlasPage* page, const char* path) {
  auto* image = new Kivo::KivoImage;
  if (!image->OpenFile(std::string(path), true)) {
    delete image;
    // The null marks a page without a picture; pagePicture passes it on and draw skips the
    // attachments on that page.
    page->rendererObject = nullptr;
    return;
  }
  page->rendererObject = image;
  // The runtime divides the regions' pixel positions by this size to get texture coordinates.
  page->width = image->GetWidth();
  page->height = image->GetHeight();
}

void _spAtlasPage_disposeTexture(spAtlasPage* page) {
  delete static_cast<Kivo::KivoImage*>(page->rendererObject);
  page->rendererObject = nullptr;
}

char* _spUtil_readFile(const char* path, int* length) {
  Kivo::KivoString name = widenBytes(path);
  Kivo::KivoString found;
  unsigned char* data = nullptr;
  unsigned int size = 0;
  if (!Kivo::OpenFile(name, data, size, Kivo::eFileTypeOwnExtension, &found)) return nullptr;
  // The runtime frees what it is given with free().
  char* bytes = static_cast<char*>(std::malloc(size ? size : 1));
  // An empty file still gets a one-byte block, so it returns a non-null pointer with length 0 and
  // differs from a failed read.
  if (bytes && size) std::memcpy(bytes, data, size);
  delete[] data;
  if (!bytes) return nullptr;
  *length = static_cast<int>(size);
  return bytes;
}

namespace Kivo {

KivoSpine::KivoSpine()
    : mColor{1, 1, 1, 1},
      mAtlas(nullptr),
      mSkeleton(nullptr),
      mState(nullptr),
      mImage(nullptr),
      mOwnsStateData(true),
      mOwnsSkeletonData(false),
      mTimeScale(1.0f),
      mWorldVertices(kWorldVertexFloats),
      mBatch(new MPolygonBatch) {
  mBatch->allocate(kBatchVertices);
}

KivoSpine::~KivoSpine() {
  // Both data pointers are read through mState and mSkeleton, so the data is disposed before the
  // objects that lead to it. The atlas goes after the skeleton because attachments point at its
  // regions; disposing it also deletes the page images.
  if (mState) {
    if (mOwnsStateData) spAnimationStateData_dispose(mState->data);
    if (mOwnsSkeletonData && mSkeleton) spSkeletonData_dispose(mSkeleton->data);
    spAnimationState_dispose(mState);
  } else if (mOwnsSkeletonData && mSkeleton) {
    spSkeletonData_dispose(mSkeleton->data);
  }
  spSkeleton_dispose(mSkeleton);
  spAtlas_dispose(mAtlas);
  delete mBatch;
}

void KivoSpine::initialize(KivoString skeletonPath, KivoString atlasPath, float scale) {
  const std::string atlas = narrowBytes(atlasPath), skeleton = narrowBytes(skeletonPath);
  mAtlas = spAtlas_createFromFile(atlas.c_str(), nullptr);
  if (!mAtlas) return;
  spSkeletonJson* json = spSkeletonJson_create(mAtlas);
  // The scale is applied while the file is parsed, so it has to be set before the read.
  json->scale = scale;
  spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, skeleton.c_str());
  // The reader is disposed before the result is checked, so a failed read frees it too. The atlas
  // then stays in mAtlas until the destructor.
  spSkeletonJson_dispose(json);
  if (!data) return;
  setSkeletonData(data, true);
}

void KivoSpine::initialize(std::string skeletonPath, std::string atlasPath, float scale) {
  initialize(widenBytes(skeletonPath), widenBytes(atlasPath), scale);
}

// With ownsSkeletonData false the caller keeps the data and must let it outlive this object. The
// animation state data is created here, so it is owned in either case.
void KivoSpine::setSkeletonData(spSkeletonData* data, bool ownsSkeletonData) {
  if (!data) return;
  mSkeleton = spSkeleton_create(data);
  mSkeleton->flipY = 1;  // the framework's y axis points down
  mOwnsSkeletonData = ownsSkeletonData;
  mOwnsStateData = true;
  mState = spAnimationState_create(spAnimationStateData_create(data));
  mState->rendererObject = this;
  // Gives the bones valid world transforms before the first update.
  spSkeleton_updateWorldTransform(mSkeleton);
}

int KivoSpine::update(float delta) {
  if (!mSkeleton) return 1;
  // Hundredths become seconds: a delta of 2 at time scale 1 is a step of 0.02.
  const float step = delta * 0.01f * mTimeScale;
  spSkeleton_update(mSkeleton, step * mTimeScale);
  const int report = spAnimationState_update(mState, step);
  // Applying writes the bones' local poses, and the world transforms are derived from those, so
  // this order is needed for the new pose to show.
  spAnimationState_apply(mState, mSkeleton);
  spSkeleton_updateWorldTransform(mSkeleton);
  return report;
}

// The returned pointer holds only until the next call, which may move the buffer and whose caller
// writes over the same floats.
float* KivoSpine::worldVertices(int floats) {
  // A mesh larger than the scratch buffer gets a larger one, never a write
  // past its end.
  if (floats > static_cast<int>(mWorldVertices.size())) mWorldVertices.resize(size_t(floats));
  return mWorldVertices.data();
}

void KivoSpine::draw(Graphics* g, int x, int y) {
  if (!mSkeleton) return;
  mSkeleton->x = static_cast<float>(x);
  mSkeleton->y = static_cast<float>(y);
  // The position feeds into the bones' world transforms, so they are computed again after x and y
  // change.
  spSkeleton_updateWorldTransform(mSkeleton);
  mBatch->prepare();
  // Only the alpha of the context's colour is used: 51 gives 0.2. Without a context the skeleton
  // keeps its own opacity.
  const float alphaScale = g ? g->GetColor().alpha / 255.0f : 1.0f;
  for (int i = 0; i < mSkeleton->slotsCount; ++i) {
    // drawOrder runs from back to front and can be changed by an animation, so it is followed
    // instead of the slots' own order.
    spSlot* slot = mSkeleton->drawOrder[i];
    spAttachment* attachment = slot->attachment;
    if (!attachment) continue;
    const float* uvs = nullptr;
    const int* indices = nullptr;
    int floats = 0, indexCount = 0;
    float r = 1, gr = 1, b = 1, a = 1;
    float* out = nullptr;
    void* region = nullptr;
    if (attachment->type == SP_ATTACHMENT_REGION) {
      auto* quad = static_cast<spRegionAttachment*>(attachment);
      // Four corners with an x and a y each make 8 floats.
      out = worldVertices(8);
      spRegionAttachment_computeWorldVertices(quad, slot->bone, out);
      uvs = quad->uvs;
      floats = 8;
      indices = kQuadIndices;
      indexCount = 6;
      r = quad->r, gr = quad->g, b = quad->b, a = quad->a;
      region = quad->rendererObject;
    } else if (attachment->type == SP_ATTACHMENT_MESH ||
               attachment->type == SP_ATTACHMENT_SKINNED_MESH) {
      auto* mesh = static_cast<spMeshBase*>(attachment);
      if (attachment->type == SP_ATTACHMENT_MESH) {
        auto* plain = static_cast<spMeshAttachment*>(attachment);
        // Counts floats, not points: a mesh of 10 points has 20.
        floats = plain->verticesCount;
        out = worldVertices(floats);
        spMeshAttachment_computeWorldVertices(plain, slot, out);
      } else {
        auto* skinned = static_cast<spSkinnedMeshAttachment*>(attachment);
        // A skinned mesh stores weighted vertices, so the output is sized by the texture
        // coordinates, which pair one to one with the resulting positions.
        floats = skinned->uvsCount;
        out = worldVertices(floats);
        spSkinnedMeshAttachment_computeWorldVertices(skinned, slot, out);
      }
      uvs = mesh->uvs;
      indices = mesh->triangles;
      indexCount = mesh->trianglesCount;
      r = mesh->r, gr = mesh->g, b = mesh->b, a = mesh->a;
      region = mesh->rendererObject;
    } else {
      continue;  // bounding boxes are not drawn
    }
    MRender* texture = pagePicture(region);
    mColor[0] = slot->r * r;
    mColor[1] = slot->g * gr;
    mColor[2] = slot->b * b;
    // Slot, attachment and context multiply: 0.5 * 0.5 * 0.5 gives an alpha of 0.125.
    mColor[3] = slot->a * a * alphaScale;
    // The next attachment reuses both the vertex buffer and mColor, so add must be done with them
    // when it returns.
    if (texture) mBatch->add(texture, out, uvs, floats, indices, indexCount, mColor);
  }
  mBatch->flush();
}

MRender* KivoSpine::getTexture(spRegionAttachment* attachment) const {
  return attachment ? pagePicture(attachment->rendererObject) : nullptr;
}

MRender* KivoSpine::getTexture(spMeshAttachment* attachment) const {
  return attachment ? pagePicture(attachment->rendererObject) : nullptr;
}

MRender* KivoSpine::getTexture(spSkinnedMeshAttachment* attachment) const {
  return attachment ? pagePicture(attachment->rendererObject) : nullptr;
}

void KivoSpine::setMix(const char* from, const char* to, float duration) {
  // Mix times live in the state data, so a call made before a skeleton is set has no effect and is
  // not remembered.
  if (mState) spAnimationStateData_setMixByName(mState->data, from, to, duration);
}

spTrackEntry* KivoSpine::setAnimation(int track, const char* name, bool loop) {
  // This check covers mState as well, since setSkeletonData creates the two together.
  if (!mSkeleton) return nullptr;
  spAnimation* animation = spSkeletonData_findAnimation(mSkeleton->data, name);
  if (!animation) return nullptr;
  return spAnimationState_setAnimation(mState, track, animation, loop ? 1 : 0);
}

spTrackEntry* KivoSpine::addAnimation(int track, const char* name, bool loop, float delay) {
  if (!mSkeleton) return nullptr;
  spAnimation* animation = spSkeletonData_findAnimation(mSkeleton->data, name);
  if (!animation) return nullptr;
  return spAnimationState_addAnimation(mState, track, animation, loop ? 1 : 0, delay);
}

spTrackEntry* KivoSpine::getCurrent(int track) {
  return mState ? spAnimationState_getCurrent(mState, track) : nullptr;
}

void KivoSpine::applySkeleton(spSkeleton* skeleton) {
  if (skeleton) spSkeleton_setToSetupPose(skeleton);
}

void KivoSpine::applySelfSkeleton() { applySkeleton(mSkeleton); }

std::vector<std::string> KivoSpine::GetAnimList() {
  std::vector<std::string> names;
  if (!mSkeleton) return names;
  const spSkeletonData* data = mSkeleton->data;
  // The names are copied, so the list stays valid after the skeleton data is gone.
  for (int i = 0; i < data->animationsCount; ++i) names.push_back(data->animations[i]->name);
  return names;
}

void Graphics::DrawSpine(KivoSpine* spine, int x, int y) {
  if (!spine) return;
  PreDraw();
  spine->draw(this, x, y);
}

}  // namespace Kivo
