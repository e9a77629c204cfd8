// The built-in shader programs: position-texture-colour for textured quads
// and batches, position with a uniform colour for primitives.
#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <utility>
#include <vector>

namespace host {

enum VertexAttrib : GLuint {
  kVertexAttrib_Position = 0,
  kVertexAttrib_Color = 1,
  kVertexAttrib_TexCoords = 2,
};

// Every program binds its attributes by name before linking: "a_position"
// (vec4: two or three floats are sent, the rest defaults to z 0, w 1) to 0,
// "a_color" to 1, "a_texCoord" to 2. The built-in uniforms are "u_MVPMatrix"
// and the sampler "u_texture" (unit 0).
class GLProgram {
 public:
  // Compiles and links GLSL ES 1.00 sources; on failure the log tells why
  // and valid() is false.
  GLProgram(const char* vertexSource, const char* fragmentSource);
  ~GLProgram();
  bool valid() const { return program_ != 0; }
  GLuint program() const { return program_; }

  void use();
  // Loads the MVP uniform from the projection and model-view stacks.
  void setUniformsForBuiltins();
  // Asked of GL once per name, then kept: callers may ask every draw.
  GLint uniformLocation(const char* name) const;

 private:
  GLuint program_ = 0;
  GLint mvp_ = -1;
  GLint sampler_ = -1;
  mutable std::vector<std::pair<std::string, GLint>> uniforms_;
};

class ShaderCache {
 public:
  static ShaderCache* getInstance();
  static void destroyInstance();  // with a current context: deletes the programs

  // Made on first use (needs a current context); never null.
  // texture2D(u_texture, uv) * colour
  GLProgram* positionTextureColor();
  // uniforms "u_color" (vec4) and "u_pointSize" (float)
  GLProgram* positionUColor();

 private:
  GLProgram* ptc_ = nullptr;
  GLProgram* pu_ = nullptr;
};

}  // namespace host
