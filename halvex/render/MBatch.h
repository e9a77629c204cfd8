// The quad front end of the polygon batch, used for text: one glyph rectangle
// of a picture becomes a scaled, optionally slanted quad.
#pragma once

class MRender;
class MPolygonBatch;

class MBatch {
 public:
  MBatch();
  ~MBatch();
  MBatch(const MBatch&) = delete;
  MBatch& operator=(const MBatch&) = delete;

  // Room for quads quads (6 vertices each).
  void allocateBuffer(long quads);
  // Room for vertices vertices; n is not used. Always true.
  bool allocateVertexBuffer(long vertices, long n = 0);
  void freeBuffer();

  // Applies the batch's blend mode to the picture and GL and prepares the
  // polygon batch.
  void beginBatch(MRender* picture);
  // Draws what is queued and puts the picture back to alpha blending.
  void endBatch();
  // The picture's rectangle (sx1, sy1)-(sx2, sy2) at (dx, dy), scaled about
  // its centre offset by (cx, cy), its top edge shifted right by slant, in
  // the picture's blit colour with its alpha times alpha. Nothing outside a
  // batch, or with alpha or scale at or below 0.
  void blitFont(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float scale = 1,
                float alpha = 1, float cx = 0, float cy = 0, float slant = 0);

  // The MRender blend mode beginBatch applies (1, alpha blending, at first).
  void setBlendMode(int mode) { m_nBlendMode = mode; }
  int getBlendMode() const { return m_nBlendMode; }
  bool isInBatch() const { return m_bInBatch; }
  int getVertexCount() const { return m_nVertexCount; }
  int getCapacity() const { return m_nCapacity; }
  MRender* getPicture() const { return m_lpPicture; }
  MPolygonBatch* getPolygonBatch() const { return m_lpPolygonBatch; }

 private:
  MRender* m_lpPicture;
  bool m_bInBatch;
  int m_nVertexCount;
  int m_nCapacity;
  float* m_lpPositions;
  float* m_lpTexCoords;
  float* m_lpColor;
  int* m_lpIndices;
  MPolygonBatch* m_lpPolygonBatch;
  int m_nBlendMode;
};
