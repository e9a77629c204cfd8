// Coloured, textured triangles that share one render picture, drawn with one
// indexed GL draw call.
#pragma once

class MRender;

// One batched vertex, interleaved as GL reads it (20 bytes).
struct MPolygonVertex {
  float x, y;
  unsigned char r, g, b, a;
  float u, v;
};

class MPolygonBatch {
 public:
  // 16-bit indices address at most this many vertices in one draw.
  static constexpr int kMaxVertices = 65536;

  MPolygonBatch();
  ~MPolygonBatch();
  MPolygonBatch(const MPolygonBatch&) = delete;
  MPolygonBatch& operator=(const MPolygonBatch&) = delete;

  // Room for n vertices (at most kMaxVertices) and 3n indices; anything
  // queued is dropped.
  void allocate(int n);
  // Selects the built-in position-texture-colour shader with the current
  // matrices and enables its attributes.
  void prepare();
  // Appends floatCount / 2 vertices (positions and uvs as x, y pairs) and
  // indexCount indices relative to them, in colour (red, green, blue, alpha
  // in 0-1). A change of picture or a full batch draws what is queued first;
  // a group larger than the arrays grows them.
  void add(MRender* picture, const float* positions, const float* uvs, int floatCount,
           const int* indices, int indexCount, const float* colour);
  void add(MRender* picture, const float* positions, const float* uvs, int floatCount,
           const unsigned short* indices, int indexCount, const float* colour);
  // Draws the queued triangles and empties the batch; the picture stays.
  void flush();

  int getCapacity() const { return m_nCapacity; }
  int getVertexCount() const { return m_nVertexCount; }
  int getIndexCount() const { return m_nIndexCount; }
  const MPolygonVertex* getVertices() const { return m_lpVertices; }
  const unsigned short* getIndices() const { return m_lpIndices; }
  MRender* getPicture() const { return m_lpPicture; }

 private:
  template <typename Index>
  void addGroup(MRender* picture, const float* positions, const float* uvs, int floatCount,
                const Index* indices, int indexCount, const float* colour);
  bool reserve(int vertices, int indices);

  int m_nCapacity;
  MPolygonVertex* m_lpVertices;
  unsigned short* m_lpIndices;
  int m_nVertexCount;
  int m_nIndexCount;
  MRender* m_lpPicture;
  int m_nIndexCapacity;
};
