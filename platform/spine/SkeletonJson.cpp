// Reads the JSON skeleton format: bones, slots, skins with region, mesh,
// weighted-mesh and bounding-box attachments, and animations with bone,
// colour and attachment timelines. Anything else in the file is skipped.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Internal.h"
#include "Json.h"

using spjson::Value;

namespace {

// Turns skeleton JSON into spSkeletonData. The text is parsed into a Value tree, which a Reader
// walks section by section, replacing names with pointers or indices and checking counts and
// ranges that the posing code later relies on without testing. A check that rejects its input
// calls fail, and the exception unwinds to spSkeletonJson_readSkeletonData, which keeps its text
// in error and returns null. Whatever was built by then is freed on the way, so a caller gets
// either complete data or none.
struct ReadError {
  std::string text;
};

// Never returns, so code after a failed check can count on the condition it tested. Only
// spSkeletonJson_readSkeletonData catches the exception, so everything that can fail has to run
// beneath it.
[[noreturn]] void fail(const std::string& text) { throw ReadError{text}; }

// Reads two hex digits at i, or 255 when the string ends before them. In "ff8000", offset 2 gives
// 128, and offset 6 is past the end, which makes a colour without alpha opaque.
int hexByte(const std::string& s, size_t i) {
  if (s.size() < i + 2) return 255;
  char pair[3] = {s[i], s[i + 1], 0};
  char* stop = nullptr;
  long v = std::strtol(pair, &stop, 16);
  // strtol stops at the first character it cannot use, so "1g" ends one short of the pair and is
  // refused.
  if (stop != pair + 2) fail("bad colour \"" + s + "\"");
  return int(v);
}

// Without the key the targets are not written, so callers put their defaults there first.
// "ff800040" gives about 1, 0.502, 0 and 0.251.
void readColor(const Value& map, const char* key, float* r, float* g, float* b, float* a) {
  const char* text = map.str(key, nullptr);
  if (!text) return;
  std::string s(text);
  *r = hexByte(s, 0) / 255.0f;
  *g = hexByte(s, 2) / 255.0f;
  *b = hexByte(s, 4) / 255.0f;
  *a = hexByte(s, 6) / 255.0f;
}

// Every value a number and finite.
std::vector<float> floats(const Value* v, const char* what) {
  std::vector<float> out;
  // A missing array reads as an empty one; callers that need entries find out from the size.
  if (!v) return out;
  if (!v->isArray()) fail(std::string(what) + " is not an array");
  out.reserve(v->items.size());
  for (const Value& item : v->items) {
    if (!item.isNumber() || !std::isfinite(item.number)) fail(std::string(what) + " holds a non-number");
    out.push_back(float(item.number));
  }
  return out;
}

// Goes through floats, so the same array and number checks apply. The upper bound keeps the
// conversion to int in range, and fractions such as 1.5 are refused.
std::vector<int> ints(const Value* v, const char* what) {
  std::vector<int> out;
  for (float f : floats(v, what)) {
    if (f < 0 || f > 1e9f || f != std::floor(f)) fail(std::string(what) + " holds a bad index");
    out.push_back(int(f));
  }
  return out;
}

// ints has already ruled out negative values, so only the upper end is tested. Four vertices allow
// indices 0 to 3.
void checkTriangles(const std::vector<int>& triangles, int vertexCount, const std::string& name) {
  if (triangles.size() % 3 != 0) fail("mesh \"" + name + "\": triangles not in threes");
  for (int t : triangles)
    if (t >= vertexCount) fail("mesh \"" + name + "\": triangle index past its vertices");
}

// A key with no curve, with a string other than "stepped" or with an array not of four values
// keeps the default kind of spCurve.
spCurve readCurve(const Value& key) {
  spCurve c;
  const Value* v = key.get("curve");
  if (!v) return c;
  if (v->type == Value::String) {
    if (v->text == "stepped") c.kind = spCurve::Stepped;
  } else if (v->isArray() && v->items.size() == 4) {
    std::vector<float> p = floats(v, "curve");
    c.kind = spCurve::Bezier;
    c.cx1 = p[0], c.cy1 = p[1], c.cx2 = p[2], c.cy2 = p[3];
  } else if (v->isNumber()) {
    // The later form: the first control value in "curve", the rest beside it.
    c.kind = spCurve::Bezier;
    // "curve": 0.25 with "c3": 0.75 and nothing else gives the control points (0.25, 0) and (0.75,
    // 1).
    c.cx1 = float(v->number);
    c.cy1 = key.num("c2", 0);
    c.cx2 = key.num("c3", 1);
    c.cy2 = key.num("c4", 1);
  }
  // x outside [0, 1] would make the curve's time run backwards.
  if (c.kind == spCurve::Bezier) {
    // An x of 1.2 becomes 1. The y values are not limited.
    c.cx1 = std::fmin(std::fmax(c.cx1, 0.0f), 1.0f);
    c.cx2 = std::fmin(std::fmax(c.cx2, 0.0f), 1.0f);
  }
  return c;
}

// Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5 followed by 0.25 fails. A missing time
// counts as 0, so it is accepted only while the previous time is still 0.
float keyTime(const Value& key, float previous) {
  float t = key.num("time", 0);
  if (!std::isfinite(t) || t < 0) fail("a keyframe time is negative");
  if (t < previous) fail("keyframes out of time order");
  return t;
}

// Holds the half-built data and is good for one read, because a successful read gives data_ away.
class Reader {
 public:
  Reader(spSkeletonJson* json) : json_(json), data_(new spSkeletonData) {}

  spSkeletonData* read(const Value& root) {
    if (!root.isObject()) fail("the skeleton file is not an object");
    if (const Value* sk = root.get("skeleton")) {
      // Taken as written; the reader's scale is not applied to the skeleton's own size.
      data_->width = sk->num("width", 0);
      data_->height = sk->num("height", 0);
    }
    // The order matters. Slots look up bones, skins size their lists by the slots and check
    // weights against the bone count, and animations look up both.
    readBones(root.get("bones"));
    readSlots(root.get("slots"));
    readSkins(root.get("skins"));
    readAnimations(root.get("animations"));
    publish();
    // Giving up ownership here leaves the destructor nothing to free.
    return data_.release();
  }

  // Deleting the struct alone would leak the objects its stores point to, so a failed read goes
  // through spSkeletonData_dispose.
  ~Reader() {
    if (data_) spSkeletonData_dispose(data_.release());
  }

 private:
  void readBones(const Value* bones) {
    if (!bones) return;
    if (!bones->isArray()) fail("\"bones\" is not an array");
    const float scale = json_->scale;
    for (const Value& b : bones->items) {
      const char* name = b.str("name", nullptr);
      if (!name) fail("a bone has no name");
      // Parents, slots and animations refer to bones by name, so a second bone of the same name
      // would be ambiguous.
      if (index(data_->boneStore, name) >= 0) fail(std::string("two bones named \"") + name + "\"");
      auto bone = std::make_unique<spBoneData>();
      bone->name = name;
      if (const char* parent = b.str("parent", nullptr)) {
        // Only bones already read are searched, so a parent listed after its child is an error.
        // This ensures the parent-first order that spSkeleton_create and
        // spSkeleton_updateWorldTransform depend on.
        int i = index(data_->boneStore, parent);
        if (i < 0) fail(std::string("parent bone not found: ") + parent);
        bone->parent = data_->boneStore[size_t(i)];
      }
      // Lengths and positions take the scale, rotation and scale factors do not: at scale 0.5, x
      // 40 becomes 20 while scaleX 1 stays 1.
      bone->length = b.num("length", 0) * scale;
      bone->x = b.num("x", 0) * scale;
      bone->y = b.num("y", 0) * scale;
      bone->rotation = b.num("rotation", 0);
      bone->scaleX = b.num("scaleX", 1);
      bone->scaleY = b.num("scaleY", 1);
      bone->inheritRotation = b.flag("inheritRotation", true);
      bone->inheritScale = b.flag("inheritScale", true);
      data_->boneStore.push_back(bone.release());
    }
  }

  // The file's order fixes each slot's index and, through the setup pose, the initial draw order.
  void readSlots(const Value* slots) {
    if (!slots) return;
    if (!slots->isArray()) fail("\"slots\" is not an array");
    for (const Value& s : slots->items) {
      const char* name = s.str("name", nullptr);
      if (!name) fail("a slot has no name");
      if (index(data_->slotStore, name) >= 0) fail(std::string("two slots named \"") + name + "\"");
      const char* boneName = s.str("bone", "");
      int bone = index(data_->boneStore, boneName);
      if (bone < 0) fail(std::string("slot bone not found: ") + boneName);
      auto slot = std::make_unique<spSlotData>();
      slot->name = name;
      slot->boneData = data_->boneStore[size_t(bone)];
      readColor(s, "color", &slot->r, &slot->g, &slot->b, &slot->a);
      // Kept as a name and not checked, since the skins are read later. The skeleton resolves it
      // when it takes its setup pose.
      slot->attachmentName = s.str("attachment", "");
      data_->slotStore.push_back(slot.release());
    }
  }

  void readSkins(const Value* skins) {
    if (!skins) return;
    if (skins->isObject()) {
      for (const auto& m : skins->members) readSkin(m.first, m.second);
    } else if (skins->isArray()) {
      // The later form: a list of {"name", "attachments"}.
      for (const Value& s : skins->items) {
        const Value* attachments = s.get("attachments");
        // A listed skin without attachments is still created, with nothing in its slots.
        readSkin(s.str("name", ""), attachments ? *attachments : Value());
      }
    } else {
      fail("\"skins\" is neither an object nor an array");
    }
  }

  void readSkin(const std::string& name, const Value& slots) {
    if (name.empty()) fail("a skin has no name");
    if (spSkeletonData_findSkin(data_.get(), name.c_str())) fail("two skins named \"" + name + "\"");
    auto skin = std::make_unique<spSkin>();
    skin->name = name;
    // One list per slot, even for slots the skin does not mention, so an index found in slotStore
    // always fits.
    skin->slotAttachments.resize(data_->slotStore.size());
    for (const auto& slot : slots.members) {
      int slotIndex = index(data_->slotStore, slot.first.c_str());
      if (slotIndex < 0) fail("skin slot not found: " + slot.first);
      for (const auto& att : slot.second.members) {
        spAttachment* a = readAttachment(att.first, att.second);
        // From here the skin owns the attachment. If a later one fails to read, the skin's
        // destructor frees those already listed.
        skin->slotAttachments[size_t(slotIndex)].push_back(a);
      }
    }
    spSkin* raw = skin.release();
    data_->skinStore.push_back(raw);
    // A second pointer to a skin that skinStore owns. It stays null when no skin has this name.
    if (name == "default") data_->defaultSkin = raw;
  }

  // A missing region fails the whole load. The region still belongs to the atlas, and attachments
  // keep a pointer to it, so the atlas has to outlive the skeleton data.
  spAtlasRegion* region(const std::string& path) {
    spAtlasRegion* r = spAtlas_findRegion(json_->atlas, path.c_str());
    if (!r) fail("region not found in atlas: " + path);
    return r;
  }

  spAttachment* readAttachment(const std::string& key, const Value& map) {
    if (!map.isObject()) fail("attachment \"" + key + "\" is not an object");
    // The name falls back to the key and the path to the name. Key "head" alone looks up region
    // "head"; with "name": "hat" and no path, it looks up "hat".
    const std::string name = map.str("name", key.c_str());
    const std::string path = map.str("path", name.c_str());
    const std::string type = map.str("type", "region");
    const float scale = json_->scale;
    const std::vector<float> vertices = floats(map.get("vertices"), "vertices");
    // Each number was finite as a double, but narrowing it to float or multiplying by the scale
    // can still take it out of range. Testing the product once covers every type below.
    for (float v : vertices)
      if (!std::isfinite(v * scale)) fail("attachment \"" + key + "\": vertex too large");
    if (type == "region") {
      auto a = std::make_unique<spRegionAttachment>();
      a->name = name;
      a->type = SP_ATTACHMENT_REGION;
      a->path = path;
      a->x = map.num("x", 0) * scale;
      a->y = map.num("y", 0) * scale;
      a->scaleX = map.num("scaleX", 1);
      a->scaleY = map.num("scaleY", 1);
      a->rotation = map.num("rotation", 0);
      a->width = map.num("width", 32) * scale;
      a->height = map.num("height", 32) * scale;
      readColor(map, "color", &a->r, &a->g, &a->b, &a->a);
      spAtlasRegion* r = region(path);
      a->rendererObject = r;
      // Runs after the size, position, scale and rotation are set, because it computes the corners
      // from them.
      placeRegion(a.get(), r);
      return a.release();
    }
    if (type == "boundingbox") {
      auto a = std::make_unique<spBoundingBoxAttachment>();
      a->name = name;
      a->type = SP_ATTACHMENT_BOUNDING_BOX;
      if (vertices.size() % 2) fail("bounding box \"" + key + "\": odd vertex count");
      a->vertexStore = vertices;
      for (float& v : a->vertexStore) v *= scale;
      a->verticesCount = int(a->vertexStore.size());
      // Taken once the store has its final size; growing the vector afterwards could move its
      // memory and leave this pointer behind.
      a->vertices = a->vertexStore.data();
      return a.release();
    }
    // The two weighted types always take the weighted path below. A "mesh" can go either way,
    // depending on how many vertex floats it has.
    const bool mesh = type == "mesh";
    if (!mesh && type != "skinnedmesh" && type != "weightedmesh")
      fail("attachment \"" + key + "\": unknown type " + type);
    std::vector<float> uvs = floats(map.get("uvs"), "uvs");
    if (uvs.size() % 2) fail("mesh \"" + key + "\": odd uv count");
    const int vertexCount = int(uvs.size() / 2);
    std::vector<int> triangles = ints(map.get("triangles"), "triangles");
    checkTriangles(triangles, vertexCount, key);
    spAtlasRegion* r = region(path);
    // Sets what both mesh kinds share. uvStore gets its size before spUpdateMeshUVs writes into
    // it, and the vertices are left to the caller.
    auto fill = [&](spMeshBase* m, spAttachmentType kind) {
      m->name = name;
      m->type = kind;
      m->path = path;
      m->regionUVStore = uvs;
      m->regionUVs = m->regionUVStore.data();
      m->uvStore.resize(uvs.size());
      m->uvs = m->uvStore.data();
      m->triangleStore = triangles;
      m->trianglesCount = int(triangles.size());
      m->triangles = m->triangleStore.data();
      const float hull = map.num("hull", 0);
      // The file counts hull vertices, hullLength counts floats, so a hull of 4 becomes 8. A count
      // below zero or above the number of vertices is dropped to 0.
      m->hullLength = hull >= 0 && hull <= vertexCount ? int(hull) * 2 : 0;
      m->width = map.num("width", 0) * scale;
      m->height = map.num("height", 0) * scale;
      readColor(map, "color", &m->r, &m->g, &m->b, &m->a);
      m->rendererObject = r;
      spUpdateMeshUVs(m->regionUVs, int(uvs.size()), r, m->uvs);
    };
    // A plain vertex takes two floats, like its uv, while a weighted one takes at least five. With
    // 4 vertices that is 8 against 20 or more, so equal lengths mean a plain mesh.
    if (mesh && vertices.size() == uvs.size()) {
      auto a = std::make_unique<spMeshAttachment>();
      fill(a.get(), SP_ATTACHMENT_MESH);
      a->vertexStore = vertices;
      for (float& v : a->vertexStore) v *= scale;
      a->verticesCount = int(a->vertexStore.size());
      a->vertices = a->vertexStore.data();
      return a.release();
    }
    // Weighted vertices: per vertex a bone count, then bone index, x, y and
    // weight for each bone. A mesh whose vertex list is longer than its uvs
    // is weighted the same way.
    auto a = std::make_unique<spSkinnedMeshAttachment>();
    fill(a.get(), SP_ATTACHMENT_SKINNED_MESH);
    const int bonesTotal = int(data_->boneStore.size());
    size_t i = 0;
    for (int v = 0; v < vertexCount; ++v) {
      // Tested before the read, so i never passes the end and the subtraction further down cannot
      // wrap around.
      if (i >= vertices.size()) fail("mesh \"" + key + "\": fewer weighted vertices than uvs");
      const float countF = vertices[i++];
      // The count arrives as a float, so it must be whole before it is converted. It can be at
      // most the number of bones in the skeleton.
      if (countF < 1 || countF != std::floor(countF) || countF > bonesTotal)
        fail("mesh \"" + key + "\": bad bone count");
      const int count = int(countF);
      // Each influence takes four floats, so a count of 2 needs 8 more. Checking them together
      // lets the inner loop read without further tests.
      if (vertices.size() - i < size_t(count) * 4) fail("mesh \"" + key + "\": weights cut short");
      a->boneStore.push_back(count);
      for (int k = 0; k < count; ++k) {
        const float bone = vertices[i];
        if (bone < 0 || bone >= bonesTotal || bone != std::floor(bone))
          fail("mesh \"" + key + "\": bone index out of range");
        a->boneStore.push_back(int(bone));
        // Only the position is scaled, not the weight. At scale 2, the vertex 2, 0, 10, 0, 0.5, 3,
        // -4, 6, 0.5 stores bones {2, 0, 3} and weights {20, 0, 0.5, -8, 12, 0.5}.
        a->weightStore.push_back(vertices[i + 1] * scale);
        a->weightStore.push_back(vertices[i + 2] * scale);
        a->weightStore.push_back(vertices[i + 3]);
        i += 4;
      }
    }
    // Leftover floats mean the counts and the uvs disagree, so the mesh is refused rather than cut
    // to fit.
    if (i != vertices.size()) fail("mesh \"" + key + "\": more weighted vertices than uvs");
    // Counts the list's entries, the per-vertex counts among them, not distinct bones. The
    // pointers are taken only now because push_back may have moved the stores.
    a->bonesCount = int(a->boneStore.size());
    a->bones = a->boneStore.data();
    a->weightsCount = int(a->weightStore.size());
    a->weights = a->weightStore.data();
    a->uvsCount = int(uvs.size());
    return a.release();
  }

  // The quad's corners in bone space and their atlas UVs. Whitespace the
  // packer stripped (offset, original size) keeps the picture where the
  // artist placed it.
  static void placeRegion(spRegionAttachment* a, const spAtlasRegion* r) {
    // A missing original size becomes 1 so that the divisions below never divide by zero.
    const float origW = r->originalWidth > 0 ? float(r->originalWidth) : 1.0f;
    const float origH = r->originalHeight > 0 ? float(r->originalHeight) : 1.0f;
    // Attachment units per picture pixel. A width of 100 for a 50-pixel original at scaleX 1 gives
    // 2.
    const float sx = a->width / origW * a->scaleX;
    const float sy = a->height / origH * a->scaleY;
    // Continuing with an offsetX of 5 and a packed width of 30: left is -50 + 10 = -40 and right
    // is -40 + 60 = 20. The stripped margins stay empty instead of stretching the picture.
    const float left = -a->width / 2 * a->scaleX + r->offsetX * sx;
    const float bottom = -a->height / 2 * a->scaleY + r->offsetY * sy;
    const float right = left + r->width * sx;
    const float top = bottom + r->height * sy;
    const float rad = a->rotation * float(M_PI) / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    // Bottom-left, top-left, top-right, bottom-right. The UV lists below use the same order, so
    // changing one means changing the others.
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int k = 0; k < 4; ++k) {
      const float px = corners[2 * k], py = corners[2 * k + 1];
      // Turned about the attachment's own origin first, then moved by x and y; the other way
      // round, the rotation would swing the position too.
      a->offset[2 * k] = px * c - py * s + a->x;
      a->offset[2 * k + 1] = px * s + py * c + a->y;
    }
    if (r->rotate) {
      // Packed a quarter turn clockwise: the picture's bottom-left texel
      // sits at the top-left of its cell.
      const float uv[8] = {r->u, r->v, r->u2, r->v, r->u2, r->v2, r->u, r->v2};
      std::memcpy(a->uvs, uv, sizeof uv);
    } else {
      // v grows down the page while y grows up, so the bottom corners take v2.
      const float uv[8] = {r->u, r->v2, r->u, r->v, r->u2, r->v, r->u2, r->v2};
      std::memcpy(a->uvs, uv, sizeof uv);
    }
  }

  void readAnimations(const Value* animations) {
    if (!animations) return;
    if (!animations->isObject()) fail("\"animations\" is not an object");
    for (const auto& m : animations->members) {
      if (spSkeletonData_findAnimation(data_.get(), m.first.c_str()))
        fail("two animations named \"" + m.first + "\"");
      auto anim = std::make_unique<spAnimation>();
      anim->name = m.first;
      readBoneTimelines(anim.get(), m.second.get("bones"));
      readSlotTimelines(anim.get(), m.second.get("slots"));
      // The animation lasts as long as its longest timeline: durations of 1 and 1.5 give 1.5.
      // Without timelines it stays 0.
      for (const spTimeline* t : anim->timelines) anim->duration = std::fmax(anim->duration, t->duration());
      data_->animationStore.push_back(anim.release());
    }
  }

  // Builds a timeline of type T with one time, one curve and width values per key, the values laid
  // flat so that key i starts at i * width. fields and defaults need at least width entries.
  template <class T>
  void readCurveTimeline(spAnimation* anim, const Value& keys, int target, int width,
                         const char* const* fields, const float* defaults, float scale,
                         const char* what) {
    if (!keys.isArray()) fail(std::string(what) + " timeline is not an array");
    // An empty timeline is dropped, so a stored one has at least one key.
    if (keys.items.empty()) return;
    auto t = std::make_unique<T>();
    t->index = target;
    t->width = width;
    float previous = 0;
    for (const Value& key : keys.items) {
      if (!key.isObject()) fail(std::string(what) + " keyframe is not an object");
      previous = keyTime(key, previous);
      t->times.push_back(previous);
      for (int k = 0; k < width; ++k) {
        // The default is scaled too. A translate key with only "x": 10 at scale 0.5 stores 5 and
        // 0.
        float v = key.num(fields[k], defaults[k]) * scale;
        if (!std::isfinite(v)) fail(std::string(what) + " value too large");
        t->values.push_back(v);
      }
      t->curves.push_back(readCurve(key));
    }
    anim->timelines.push_back(t.release());
  }

  // An unknown bone fails the load, but an unknown timeline kind is passed over.
  void readBoneTimelines(spAnimation* anim, const Value* bones) {
    if (!bones) return;
    for (const auto& b : bones->members) {
      int bone = index(data_->boneStore, b.first.c_str());
      if (bone < 0) fail("animation bone not found: " + b.first);
      for (const auto& tl : b.second.members) {
        static const char* const angle[] = {"angle"};
        static const char* const xy[] = {"x", "y"};
        // A missing axis means no change: 0 for an angle or a move, 1 for a scale, so a scale key
        // with only "x": 2 stores 2 and 1.
        static const float zero[] = {0, 0};
        static const float one[] = {1, 1};
        if (tl.first == "rotate") {
          readCurveTimeline<spRotateTimeline>(anim, tl.second, bone, 1, angle, zero, 1, "rotate");
        } else if (tl.first == "translate") {
          // Only moves are lengths, so only they take the reader's scale.
          readCurveTimeline<spTranslateTimeline>(anim, tl.second, bone, 2, xy, zero, json_->scale,
                                                 "translate");
        } else if (tl.first == "scale") {
          readCurveTimeline<spScaleTimeline>(anim, tl.second, bone, 2, xy, one, 1, "scale");
        }
      }
    }
  }

  void readSlotTimelines(spAnimation* anim, const Value* slots) {
    if (!slots) return;
    for (const auto& s : slots->members) {
      int slot = index(data_->slotStore, s.first.c_str());
      if (slot < 0) fail("animation slot not found: " + s.first);
      for (const auto& tl : s.second.members) {
        const Value& keys = tl.second;
        // Comes before the array check, so kinds that are not read are skipped whatever their
        // shape.
        if (tl.first != "color" && tl.first != "attachment") continue;
        if (!keys.isArray()) fail(tl.first + " timeline is not an array");
        if (keys.items.empty()) continue;
        if (tl.first == "color") {
          auto t = std::make_unique<spColorTimeline>();
          t->index = slot;
          t->width = 4;
          float previous = 0;
          for (const Value& key : keys.items) {
            previous = keyTime(key, previous);
            t->times.push_back(previous);
            // Set afresh for each key, so one without a colour means opaque white and not the
            // colour of the key before.
            float c[4] = {1, 1, 1, 1};
            readColor(key, "color", &c[0], &c[1], &c[2], &c[3]);
            t->values.insert(t->values.end(), c, c + 4);
            t->curves.push_back(readCurve(key));
          }
          anim->timelines.push_back(t.release());
        } else {
          // Holds times and names but no curves, as there is nothing to blend between two
          // attachments. Names are not checked against the skins, and a missing one is stored
          // empty.
          auto t = std::make_unique<spAttachmentTimeline>();
          t->slotIndex = slot;
          float previous = 0;
          for (const Value& key : keys.items) {
            previous = keyTime(key, previous);
            t->times.push_back(previous);
            t->names.push_back(key.str("name", ""));
          }
          anim->timelines.push_back(t.release());
        }
      }
    }
  }

  // Points the counted views at the stores once everything is read.
  void publish() {
    // No store may grow after this, since the views point straight into the vectors' memory.
    // Lookups that go through the views, such as spSkeletonData_findBoneIndex, work from here on.
    spSkeletonData* d = data_.get();
    d->bonesCount = int(d->boneStore.size());
    d->bones = d->boneStore.data();
    d->slotsCount = int(d->slotStore.size());
    d->slots = d->slotStore.data();
    d->skinsCount = int(d->skinStore.size());
    d->skins = d->skinStore.data();
    d->animationsCount = int(d->animationStore.size());
    d->animations = d->animationStore.data();
  }

  // Searches a store directly, so it works while loading, before the views are set. Returns the
  // first match, or -1.
  template <class T>
  static int index(const std::vector<T*>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->name == name) return int(i);
    return -1;
  }

  // Borrowed from the caller for its scale and atlas.
  spSkeletonJson* json_;
  std::unique_ptr<spSkeletonData> data_;
};

}  // namespace

// The atlas is borrowed: it is needed for each read and is not freed by spSkeletonJson_dispose.
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas) {
  spSkeletonJson* json = new spSkeletonJson;
  json->atlas = atlas;
  return json;
}

void spSkeletonJson_dispose(spSkeletonJson* self) { delete self; }

// The caller owns the result and frees it with spSkeletonData_dispose. With a null argument or a
// negative length it returns null without touching error.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* text, int length) {
  if (!self || !text || length < 0) return nullptr;
  // Cleared first, so the text of an earlier failure does not outlast a good read.
  self->error.clear();
  Value root;
  if (!spjson::parse(text, size_t(length), &root, &self->error)) {
    self->error = "invalid JSON: " + self->error;
    return nullptr;
  }
  try {
    // Declared inside the try block, so its destructor frees the partial data before the handler
    // runs.
    Reader reader(self);
    return reader.read(root);
  } catch (const ReadError& e) {
    self->error = e.text;
    return nullptr;
  }
}

spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path) {
  if (!self || !path) return nullptr;
  int length = 0;
  char* text = _spUtil_readFile(path, &length);
  if (!text) {
    self->error = std::string("cannot read skeleton file: ") + path;
    return nullptr;
  }
  spSkeletonData* data = spSkeletonJson_readSkeletonData(self, text, length);
  // The data keeps its own copies of the strings it needs, so the buffer can go whether or not the
  // read succeeded.
  std::free(text);
  return data;
}
