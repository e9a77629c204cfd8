// One skeletal animation: a skeleton with its atlas, its animation state, and
// the drawing of the posed skeleton as batched textured triangles through the
// drawing context.
#pragma once

#include <string>
#include <vector>

#include "KivoRavez/util/KivoString.h"
#include "spine/spine.h"

class MPolygonBatch;
class MRender;

namespace Kivo {

class Graphics;
class KivoImage;

class KivoSpine {
 public:
  KivoSpine();
  virtual ~KivoSpine();
  KivoSpine(const KivoSpine&) = delete;
  KivoSpine& operator=(const KivoSpine&) = delete;

  // Reads the atlas, then the skeleton over it; a file that cannot be read
  // leaves the object without a skeleton.
  void initialize(KivoString skeletonPath, KivoString atlasPath, float scale);
  void initialize(std::string skeletonPath, std::string atlasPath, float scale);
  void setSkeletonData(spSkeletonData* data, bool ownsSkeletonData);

  // delta in hundredths of a second. 0 in the step in which a non-looping
  // animation ended and left its track, non-zero otherwise.
  int update(float delta);
  void draw(Graphics* g, int x, int y);

  MRender* getTexture(spRegionAttachment* attachment) const;
  MRender* getTexture(spMeshAttachment* attachment) const;
  MRender* getTexture(spSkinnedMeshAttachment* attachment) const;

  void setMix(const char* from, const char* to, float duration);
  // Null (and nothing changes) for a name the skeleton does not hold.
  spTrackEntry* setAnimation(int track, const char* name, bool loop);
  spTrackEntry* addAnimation(int track, const char* name, bool loop, float delay);
  spTrackEntry* getCurrent(int track);
  void applySkeleton(spSkeleton* skeleton);
  void applySelfSkeleton();
  std::vector<std::string> GetAnimList();

  float mColor[4];
  spAtlas* mAtlas;
  spSkeleton* mSkeleton;
  spAnimationState* mState;
  KivoImage* mImage;
  bool mOwnsStateData;
  bool mOwnsSkeletonData;
  float mTimeScale;
  // World positions of the attachment being drawn; grows for a larger mesh.
  std::vector<float> mWorldVertices;
  MPolygonBatch* mBatch;

 private:
  float* worldVertices(int floats);
};

}  // namespace Kivo
