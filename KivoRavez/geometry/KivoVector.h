// Small float vectors of the framework's 2D geometry.
#pragma once

#include <cmath>

namespace Kivo {

struct KivoVector2 {
  float x = 0.0f;
  float y = 0.0f;

  KivoVector2() = default;
  KivoVector2(float px, float py) : x(px), y(py) {}

  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct KivoVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  KivoVector3() = default;
  KivoVector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
};

}  // namespace Kivo
