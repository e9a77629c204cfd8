// Textured quads of one picture collected into the engine's polygon batch,
// so that many parts of one texture go to GL in one draw.
#pragma once

#include "KivoRavez/graphics/KivoColor.h"

class MPolygonBatch;

namespace Kivo {

class KivoImage;

class KivoBatch {
 public:
  static constexpr int kVertices = 200;

  KivoBatch();
  ~KivoBatch();
  KivoBatch(const KivoBatch&) = delete;
  KivoBatch& operator=(const KivoBatch&) = delete;

  // Corners 1-4 are top-left, top-right, bottom-right, bottom-left, with
  // their texture positions in pixels of the image. Nothing happens without
  // an image of some size. A full batch draws what it holds first.
  void add(KivoImage* img, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
           float y4, float tx1, float ty1, float tx2, float ty2, float tx3, float ty3, float tx4,
           float ty4, KivoColor color);
  // Draws what was added.
  void flush();

  bool IsPrepared() const { return prepared; }
  MPolygonBatch* GetPolygonBatch() const { return polygonBatch; }
  const float* GetTexCoords() const { return texCoords; }
  const float* GetPositions() const { return positions; }
  const float* GetVertexColor() const { return vertexColor; }

 private:
  MPolygonBatch* polygonBatch;
  bool prepared = false;
  float* texCoords;
  float* vertexColor;
  float* positions;
  int* indices;
};

}  // namespace Kivo
