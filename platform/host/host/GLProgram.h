// The built-in shader programs: position-texture-colour for textured quads
// and batches, position with a uniform colour for primitives.
#pragma once

#include <GLES2/gl2.h>

namespace host {

enum VertexAttrib : GLuint {
  kVertexAttrib_Position = 0,
  kVertexAttrib_Color = 1,
  kVertexAttrib_TexCoords = 2,
};

class GLProgram {
 public:
  GLProgram(const char* vertexSource, const char* fragmentSource);
  ~GLProgram();
  bool valid() const { return program_ != 0; }
  GLuint program() const { return program_; }

  void use();
  // Loads the MVP uniform from the projection and model-view stacks.
  void setUniformsForBuiltins();
  GLint uniformLocation(const char* name) const;

 private:
  GLuint program_ = 0;
  GLint mvp_ = -1;
  GLint sampler_ = -1;
};

class ShaderCache {
 public:
  static ShaderCache* getInstance();
  static void destroyInstance();  // with a current context: deletes the programs

  GLProgram* positionTextureColor();
  GLProgram* positionUColor();  // uniform "u_color" (vec4)

 private:
  GLProgram* ptc_ = nullptr;
  GLProgram* pu_ = nullptr;
};

}  // namespace host
