/*
 * Builds GL programs from shader source and keeps two shared ones, a textured one coloured per
 * vertex and one with a single uniform colour. Each is compiled when first asked for, so a GL
 * context must be current by then. Drawing code makes a program current and uploads the current
 * matrix before it draws; program changes go through the gl state cache, which skips repeated
 * binds.
 */
#include "host/GLProgram.h"

#include <android/log.h>

#include <string>
#include <vector>

#include "host/GLState.h"
#include "host/MatrixStack.h"

namespace host {
namespace {

const char* kTag = "host";

const char* kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

const char* kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* kPositionUColorVert = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform float u_pointSize;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  gl_PointSize = u_pointSize;
}
)";

const char* kPositionUColorFrag = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
  gl_FragColor = u_color;
}
)";

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return std::string();
  // The extra zero byte keeps the text terminated even if GL writes nothing into the buffer.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  if (!shader) return 0;
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "shader compile failed: %s",
                        infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLProgram::GLProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  // The fragment shader is compiled only after the vertex shader succeeded, so on failure at most
  // the vertex shader is left to delete.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute locations take effect only at the next link, so they are bound before it. Fixed
  // slots let one vertex array layout serve both shared programs.
  glBindAttribLocation(program, kVertexAttrib_Position, "a_position");
  glBindAttribLocation(program, kVertexAttrib_Color, "a_color");
  glBindAttribLocation(program, kVertexAttrib_TexCoords, "a_texCoord");
  glLinkProgram(program);
  // Flagged for deletion; they go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "program link failed: %s",
                        infoLog(program, true).c_str());
    glDeleteProgram(program);
    return;
  }
  // Reached only after a successful link; after a failed build the members keep their initial
  // values.
  program_ = program;
  mvp_ = glGetUniformLocation(program_, "u_MVPMatrix");
  sampler_ = glGetUniformLocation(program_, "u_texture");
  // glUniform1i writes to the program in use, so this one is made current first. Unit 0 is the
  // unit gl::bindTexture2D selects.
  if (sampler_ >= 0) {
    gl::useProgram(program_);
    glUniform1i(sampler_, 0);
  }
}

GLProgram::~GLProgram() { gl::deleteProgram(program_); }

void GLProgram::use() { gl::useProgram(program_); }

void GLProgram::setUniformsForBuiltins() {
  use();
  // A program that lacks the matrix uniform is still made current; only the upload is skipped.
  if (mvp_ < 0) return;
  const Mat4 mvp = currentMVP();
  glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.m);
}

GLint GLProgram::uniformLocation(const char* name) const {
  if (!program_ || !name) return -1;
  for (const auto& u : uniforms_)
    if (u.first == name) return u.second;
  const GLint location = glGetUniformLocation(program_, name);
  // A location of -1 is stored too, so GL is not asked again for a name the program lacks.
  uniforms_.emplace_back(name, location);
  return location;
}

namespace {
ShaderCache* gShaderCache = nullptr;
}

ShaderCache* ShaderCache::getInstance() {
  if (!gShaderCache) gShaderCache = new ShaderCache();
  return gShaderCache;
}

// Pointers handed out earlier dangle after this; the next getInstance starts an empty cache that
// compiles afresh.
void ShaderCache::destroyInstance() {
  if (!gShaderCache) return;
  delete gShaderCache->ptc_;
  delete gShaderCache->pu_;
  delete gShaderCache;
  gShaderCache = nullptr;
}

GLProgram* ShaderCache::positionTextureColor() {
  // A program whose build failed is kept as well, so the compile is not repeated on every call.
  if (!ptc_) ptc_ = new GLProgram(kPositionTextureColorVert, kPositionTextureColorFrag);
  return ptc_;
}

GLProgram* ShaderCache::positionUColor() {
  if (!pu_) pu_ = new GLProgram(kPositionUColorVert, kPositionUColorFrag);
  return pu_;
}

}  // namespace host
