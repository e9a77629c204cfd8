// libgame.so: every subsystem's static library linked whole into one shared
// library. This file only gives the library a version the host can ask for.
extern "C" __attribute__((visibility("default"))) const char* halvex_game_version() {
  return "0.1.0";
}
