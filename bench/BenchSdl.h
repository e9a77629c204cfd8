// SDL's GL ES 2 renderer on an offscreen window, as the benchmarks compare
// against it: opened with SDL's video, torn down in reverse.
#pragma once

#include <SDL.h>

#include <string>

class SdlGlesRenderer {
 public:
  // Empty error() means window and renderer are ready.
  SdlGlesRenderer(const char* title, int width, int height, Uint32 rendererFlags) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, rendererFlags) : nullptr;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name) != "opengles2")
      error_ = "no SDL opengles2 renderer";
  }
  ~SdlGlesRenderer() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlGlesRenderer(const SdlGlesRenderer&) = delete;
  SdlGlesRenderer& operator=(const SdlGlesRenderer&) = delete;

  const std::string& error() const { return error_; }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

 private:
  std::string error_;
  bool video_ = false;
};
