// XML bone animations: figures cut into parts of one atlas, each part keyed
// in position, angle, scale and alpha over a normalised time from 0 to 1.
// AnimationManager loads every animation of a file by id. A part places its
// batch sprite either as a child of the animation's root sprite (sprite
// mode: the owner draws the root's tree, then the atlas) or through a stack
// of matrices from the animation's placement (matrix mode: Draw draws each
// part itself). Main (rendering) thread only.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/foundation/anim/MotionValues.h"
#include "game/foundation/sprites/AtlasTexture.h"

namespace Kivo {
class Graphics;
}

class Animation;

// A textured quad; kept with each part, not used to draw.
struct hgeQuad {
  struct Vertex {
    float x = 0, y = 0, z = 0;
    int colour[4] = {0, 0, 0, 0};
    float tx = 0, ty = 0;
  };
  Vertex v[4];
  Kivo::SharedItemRef<Kivo::KivoImage> tex;
  int blend = 0;
};

class MovingPart {
 public:
  MovingPart(std::shared_ptr<TAtlasTexture> atlas, Animation* animation, pugi::xml_node* element,
             std::shared_ptr<TSprite> parentSprite, Kivo::TDrawSpec* parentSpec, bool hasParent,
             bool matrixMode, bool scaled, std::string unused);
  ~MovingPart();
  MovingPart(const MovingPart&) = delete;
  MovingPart& operator=(const MovingPart&) = delete;

  // Sprite mode: the part's composed state into its sprite. A time outside
  // the keys leaves the part and its sub-parts as they are.
  void Update(float t);
  // Matrix mode: placed on the stack's top.
  void Update(float t, std::vector<Matrix>& stack);
  void Draw(Kivo::Graphics* g, const Kivo::TDrawSpec& spec);
  void SetScale(float s) { scale = s; }
  // On this part and all below it.
  void SetAlpha(float a);
  void SetRect(Kivo::TRect<int> r);
  // True when this part or one below it has that name (its hue is turned).
  bool SetHue(const std::string& part, int hue);

  // Cuts the image of element's part, and of its sub-parts, out of sheet
  // into images under the parts' names.
  static void Parse(std::map<std::string, Kivo::SharedItemRef<Kivo::KivoImage>>& images,
                    Kivo::KivoImage* sheet, pugi::xml_node* element);
  // The quad's texture coordinates for the first four numbers of texture
  // (x:y:w:h, divided by divisor) on the sheet, its corners and the offset
  // (the fifth and sixth numbers).
  static void CreateQuad(Kivo::KivoImage* sheet, const std::string& texture, hgeQuad& quad,
                         std::vector<Kivo::KivoVector2>& corners, Kivo::KivoVector2& offset,
                         float divisor);

  std::string name;
  float pivotX = 0, pivotY = 0;
  float offsetX = 0, offsetY = 0;
  MotionValues x, y, angle, scaleX, scaleY, alpha;
  int motionType = MotionValues::Spline;
  std::vector<MovingPart*> children;
  int order = 0;
  hgeQuad quad;
  std::shared_ptr<TBatchSprite> sprite;
  std::shared_ptr<TAtlasTexture> atlas;
  float scale = 1;
  Kivo::TDrawSpec* parentSpec = nullptr;
  bool matrixMode = false;
  float alphaFactor = 1;
  float mapFactor = 1;
  bool ownsParentSpec = false;
};

class Animation {
 public:
  Animation(pugi::xml_node* element, std::string file, bool matrixMode, bool scaled,
            std::string unused);
  virtual ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // t: the normalised time of the running cycle.
  void Update(float t);
  void Draw(Kivo::Graphics* g);
  void SetPos(const Kivo::KivoVector2& pos, bool mirrored);
  // SetPos, then the pose of t = 1.
  void SetPosInstant(const Kivo::KivoVector2& pos, bool mirrored);
  void SetScale(float s, bool unused);
  void SetAlpha(float a);
  void SetRect(Kivo::TRect<int> r);
  void SetHue(std::string part, int hue);
  float Time() const { return duration; }
  void AddBone(MovingPart* part) { bones.push_back(part); }

  float duration = 0;
  float scale = 1;
  float pivotX = 0, pivotY = 0;
  std::vector<MovingPart*> parts;
  std::vector<MovingPart*> bones;  // every part, by order
  Matrix placement;
  std::vector<Matrix> stack;
  bool mirrored = false;
  std::shared_ptr<TSprite> rootSprite;
  std::shared_ptr<TAtlasTexture> atlas;
  bool matrixMode = false;
};

class AnimationManager {
 public:
  AnimationManager() = default;
  ~AnimationManager() { UnloadAll(); }
  AnimationManager(const AnimationManager&) = delete;
  AnimationManager& operator=(const AnimationManager&) = delete;

  // Every "Animation" of the file's "root" by its id; an unreadable file
  // loads nothing, a repeated id is logged and skipped. The map is not used.
  void Load(const std::string& file, bool matrixMode, bool scaled,
            std::map<std::string, int>* unusedMap, std::string unused);
  // Null, logged, for an id not loaded.
  Animation* getAnimation(const std::string& id);
  void UnloadAll();
  void SetHue(std::string part, int hue);

  std::map<std::string, Animation*> animations;
};
