// Our runtime for Spine skeletons: the JSON skeleton format and the text
// atlas format, posing, animation timelines and an animation state with
// tracks, queues and cross-fades. The calls and fields keep the shape the
// framework's wrapper expects (create/dispose pairs, plain structs).
//
// Coordinates are Spine's: y up, angles in degrees counter-clockwise. A
// skeleton's x, y and flip flags place its root, so bone world transforms and
// world vertices already include them.
//
// The program provides three functions the runtime calls:
//   _spAtlasPage_createTexture(page, path): makes the page's picture, sets
//     page->rendererObject and, when it knows them, page->width and height;
//   _spAtlasPage_disposeTexture(page): releases that picture;
//   _spUtil_readFile(path, &length): the file's bytes in a buffer from
//     malloc, which the runtime frees, or null.
#pragma once

#include <string>
#include <vector>

struct spAtlas;
struct spAtlasPage;
struct spSkeletonData;

void _spAtlasPage_createTexture(spAtlasPage* page, const char* path);
void _spAtlasPage_disposeTexture(spAtlasPage* page);
char* _spUtil_readFile(const char* path, int* length);

// ---------------------------------------------------------------- atlas

struct spAtlasPage {
  spAtlas* atlas = nullptr;
  std::string name;
  int width = 0, height = 0;  // from "size:", else what the texture set
  void* rendererObject = nullptr;
  spAtlasPage* next = nullptr;
};

struct spAtlasRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // packed size (unrotated)
  float u = 0, v = 0, u2 = 0, v2 = 0;
  int offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  int index = -1;
  int rotate = 0;  // packed turned 90 degrees clockwise
  spAtlasPage* page = nullptr;
  spAtlasRegion* next = nullptr;
};

struct spAtlas {
  spAtlasPage* pages = nullptr;
  spAtlasRegion* regions = nullptr;
  void* rendererObject = nullptr;
};

// Null when the text is not an atlas. dir (may be null or "") prefixes each
// page's file name.
spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject);
spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject);
void spAtlas_dispose(spAtlas* atlas);
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name);

// ---------------------------------------------------------------- data

struct spBoneData {
  std::string name;
  spBoneData* parent = nullptr;
  float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // False: the parent's rotation (scale) does not reach this bone.
  bool inheritRotation = true, inheritScale = true;
};

struct spSlotData {
  std::string name;
  spBoneData* boneData = nullptr;
  float r = 1, g = 1, b = 1, a = 1;
  std::string attachmentName;  // empty: none
};

enum spAttachmentType {
  SP_ATTACHMENT_REGION,
  SP_ATTACHMENT_BOUNDING_BOX,
  SP_ATTACHMENT_MESH,
  SP_ATTACHMENT_SKINNED_MESH
};

struct spBone;
struct spSlot;

struct spAttachment {
  virtual ~spAttachment() = default;
  std::string name;
  spAttachmentType type = SP_ATTACHMENT_REGION;
};

struct spRegionAttachment : spAttachment {
  std::string path;
  float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
  float r = 1, g = 1, b = 1, a = 1;
  void* rendererObject = nullptr;  // the atlas region
  float offset[8] = {};            // corners in bone space: BL, TL, TR, BR
  float uvs[8] = {};
};

struct spBoundingBoxAttachment : spAttachment {
  std::vector<float> vertexStore;
  int verticesCount = 0;  // floats
  float* vertices = nullptr;
};

// What plain and weighted meshes share: triangles over atlas UVs.
struct spMeshBase : spAttachment {
  std::string path;
  std::vector<float> uvStore, regionUVStore;
  std::vector<int> triangleStore;
  float* regionUVs = nullptr;  // 0-1 within the region
  float* uvs = nullptr;        // in the atlas page
  int trianglesCount = 0;
  int* triangles = nullptr;
  int hullLength = 0;
  float width = 0, height = 0;
  float r = 1, g = 1, b = 1, a = 1;
  void* rendererObject = nullptr;  // the atlas region
};

struct spMeshAttachment : spMeshBase {
  std::vector<float> vertexStore;
  int verticesCount = 0;  // floats
  float* vertices = nullptr;
};

// Each vertex weighs several bones: bones holds, per vertex, a count and
// that many bone indices; weights holds x, y, weight per influence.
struct spSkinnedMeshAttachment : spMeshBase {
  std::vector<int> boneStore;
  std::vector<float> weightStore;
  int bonesCount = 0;
  int* bones = nullptr;
  int weightsCount = 0;
  float* weights = nullptr;
  int uvsCount = 0;  // floats; twice the vertex count
};

// out: 8 floats, the corners BL, TL, TR, BR in world space.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone,
                                             float* out);
// out: verticesCount floats.
void spMeshAttachment_computeWorldVertices(const spMeshAttachment* self, const spSlot* slot,
                                           float* out);
// out: uvsCount floats.
void spSkinnedMeshAttachment_computeWorldVertices(const spSkinnedMeshAttachment* self,
                                                  const spSlot* slot, float* out);
void spBoundingBoxAttachment_computeWorldVertices(const spBoundingBoxAttachment* self,
                                                  const spBone* bone, float* out);

struct spSkin {
  std::string name;
  // One list per slot index, in the file's order.
  std::vector<std::vector<spAttachment*>> slotAttachments;
  ~spSkin();
  spAttachment* getAttachment(int slotIndex, const char* name) const;
};

struct spTimeline;

struct spAnimation {
  std::string name;
  float duration = 0;
  std::vector<spTimeline*> timelines;
  ~spAnimation();
};

struct spSkeletonData {
  std::vector<spBoneData*> boneStore;
  std::vector<spSlotData*> slotStore;
  std::vector<spSkin*> skinStore;
  std::vector<spAnimation*> animationStore;
  int bonesCount = 0;
  spBoneData** bones = nullptr;
  int slotsCount = 0;
  spSlotData** slots = nullptr;
  int skinsCount = 0;
  spSkin** skins = nullptr;
  spSkin* defaultSkin = nullptr;
  int animationsCount = 0;
  spAnimation** animations = nullptr;  // in the file's order
  float width = 0, height = 0;
};

void spSkeletonData_dispose(spSkeletonData* self);
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* name);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* name);
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* name);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* name);

struct spSkeletonJson {
  float scale = 1;
  spAtlas* atlas = nullptr;
  std::string error;  // why the last read failed
};

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
void spSkeletonJson_dispose(spSkeletonJson* self);
// Null on failure, with self->error saying why.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json, int length);
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path);

// ---------------------------------------------------------------- pose

struct spSkeleton;

struct spBone {
  spBoneData* data = nullptr;
  spSkeleton* skeleton = nullptr;
  spBone* parent = nullptr;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // World transform: position and the 2x2 matrix [m00 m01; m10 m11].
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1, worldX = 0, worldY = 0;
  // Accumulated rotation (degrees) and scale, flips left out.
  float worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
};

struct spSlot {
  spSlotData* data = nullptr;
  spBone* bone = nullptr;
  float r = 1, g = 1, b = 1, a = 1;
  spAttachment* attachment = nullptr;
};

struct spSkeleton {
  spSkeletonData* data = nullptr;
  std::vector<spBone> boneStore;
  std::vector<spSlot> slotStore;
  std::vector<spSlot*> drawOrderStore;
  int bonesCount = 0;
  spBone* bones = nullptr;
  int slotsCount = 0;
  spSlot* slots = nullptr;
  spSlot** drawOrder = nullptr;
  spSkin* skin = nullptr;
  float r = 1, g = 1, b = 1, a = 1;
  float time = 0;
  int flipX = 0, flipY = 0;
  float x = 0, y = 0;
};

spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* self);
void spSkeleton_updateWorldTransform(spSkeleton* self);
void spSkeleton_setToSetupPose(spSkeleton* self);
void spSkeleton_setBonesToSetupPose(spSkeleton* self);
void spSkeleton_setSlotsToSetupPose(spSkeleton* self);
// 0 when the data has no skin of that name (the skin stays); null clears it.
int spSkeleton_setSkinByName(spSkeleton* self, const char* name);
void spSkeleton_setSkin(spSkeleton* self, spSkin* skin);
spBone* spSkeleton_findBone(const spSkeleton* self, const char* name);
spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name);
// The named attachment of the slot in the skeleton's skin, else the default skin.
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex,
                                                   const char* name);
void spSkeleton_update(spSkeleton* self, float delta);

// Poses the skeleton at time; alpha < 1 blends from the current pose. A
// looping animation wraps time by its duration.
void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop);
void spAnimation_mix(const spAnimation* self, spSkeleton* skeleton, float time, int loop,
                     float alpha);

// ---------------------------------------------------------------- state

struct spAnimationStateData {
  spSkeletonData* skeletonData = nullptr;
  float defaultMix = 0;
  struct Mix {
    const spAnimation* from;
    const spAnimation* to;
    float duration;
  };
  std::vector<Mix> mixes;
};

spAnimationStateData* spAnimationStateData_create(spSkeletonData* data);
void spAnimationStateData_dispose(spAnimationStateData* self);
void spAnimationStateData_setMix(spAnimationStateData* self, const spAnimation* from,
                                 const spAnimation* to, float duration);
// Unknown names change nothing.
void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName,
                                       const char* toName, float duration);
float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from,
                                  const spAnimation* to);

struct spTrackEntry {
  spAnimation* animation = nullptr;
  spTrackEntry* next = nullptr;      // queued after this one
  spTrackEntry* previous = nullptr;  // fading out under this one
  int loop = 0;
  float delay = 0;  // seconds into the entry before it, when queued
  float time = 0, lastTime = -1, endTime = 0, timeScale = 1;
  float mixTime = 0, mixDuration = 0;
};

struct spAnimationState {
  spAnimationStateData* data = nullptr;
  float timeScale = 1;
  std::vector<spTrackEntry*> tracks;
  // An entry that ended in the last update, posed once more at its end.
  std::vector<spTrackEntry*> ended;
  void* rendererObject = nullptr;
};

spAnimationState* spAnimationState_create(spAnimationStateData* data);
// Leaves the mix data to its owner.
void spAnimationState_dispose(spAnimationState* self);
// Advances every track by delta seconds. Returns 0 when in this step a
// non-looping entry reached its end and its track was cleared, 1 otherwise.
int spAnimationState_update(spAnimationState* self, float delta);
void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton);
void spAnimationState_clearTracks(spAnimationState* self);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);
// Replaces the track's entries (cross-fading from the current one by the
// mix data); null for a null animation or a negative track.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex,
                                            spAnimation* animation, int loop);
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* name, int loop);
// Queues after the track's last entry. A delay <= 0 counts from that entry's
// end, less the mix between the two.
spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex,
                                            spAnimation* animation, int loop, float delay);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex);
