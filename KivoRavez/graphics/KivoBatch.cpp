/*
 * Turns quads given in pixels into the vertex data of the engine's polygon batch. Each add
 * overwrites the same scratch arrays and hands them on, and flush draws the result and ends the
 * run.
 */
#include "KivoRavez/graphics/KivoBatch.h"

#include "KivoRavez/images/KivoImage.h"
#include "halvex/render/MPolygonBatch.h"

namespace Kivo {

// The indices form two triangles over the strip order used in add: top-left, bottom-left,
// top-right, then top-right, bottom-right, bottom-left.
KivoBatch::KivoBatch()
    : polygonBatch(new MPolygonBatch),
      texCoords(new float[8]()),
      vertexColor(new float[4]()),
      positions(new float[8]()),
      indices(new int[6]{0, 1, 2, 2, 3, 1}) {
  polygonBatch->allocate(kVertices);
}

KivoBatch::~KivoBatch() {
  delete polygonBatch;
  delete[] texCoords;
  delete[] vertexColor;
  delete[] positions;
  delete[] indices;
}

void KivoBatch::add(KivoImage* img, float x1, float y1, float x2, float y2, float x3, float y3,
                    float x4, float y4, float tx1, float ty1, float tx2, float ty2, float tx3,
                    float ty3, float tx4, float ty4, KivoColor color) {
  if (!img || !polygonBatch) return;
  const float w = static_cast<float>(img->GetWidth());
  const float h = static_cast<float>(img->GetHeight());
  if (!(w > 0) || !(h > 0)) return;  // no size to take texture positions from
  // Prepared once per run, at the first accepted quad; flush clears the flag for the next run.
  if (!prepared) {
    polygonBatch->prepare();
    prepared = true;
  }
  // Strip order: top-left, bottom-left, top-right, bottom-right.
  const float pos[8] = {x1, y1, x4, y4, x2, y2, x3, y3};
  // Pixels become fractions of the image size: 64 in an image 256 wide gives 0.25.
  const float uv[8] = {tx1 / w, ty1 / h, tx4 / w, ty4 / h, tx2 / w, ty2 / h, tx3 / w, ty3 / h};
  for (int i = 0; i < 8; ++i) {
    positions[i] = pos[i];
    texCoords[i] = uv[i];
  }
  vertexColor[0] = KivoColor::ToByte(color.red) / 255.0f;
  vertexColor[1] = KivoColor::ToByte(color.green) / 255.0f;
  vertexColor[2] = KivoColor::ToByte(color.blue) / 255.0f;
  vertexColor[3] = KivoColor::ToByte(color.alpha) / 255.0f;
  polygonBatch->add(img->GetRavezImage(), positions, texCoords, 8, indices, 6, vertexColor);
}

void KivoBatch::flush() {
  if (polygonBatch) polygonBatch->flush();
  prepared = false;
}

}  // namespace Kivo
