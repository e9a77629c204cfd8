// The one OpenAL device and context of the process, shared by background
// music and the engine's sound effects.
#pragma once

namespace host {

class AudioDevice {
 public:
  // Opens the default device and makes a context current on first use;
  // false when no device can be opened.
  static bool acquire();
  // Closes both once every acquire has been released.
  static void release();
  static bool isOpen();
};

// Background music: one Ogg Vorbis file streamed through OpenAL.
class BackgroundMusic {
 public:
  static BackgroundMusic* getInstance();
  static void destroyInstance();

  // Starts streaming the file (asset-relative or absolute), looping when
  // asked. Replaces any music playing. False when the file cannot be decoded.
  bool play(const char* path, bool loop);
  void stop();
  // True while the music sounds: false once stopped, played out or paused.
  bool isPlaying() const;
  void setVolume(float volume);  // 0..1, clamped
  float getVolume() const;
  void pause();
  void resume();  // continues paused music

  ~BackgroundMusic();

 private:
  BackgroundMusic();
  struct Impl;
  Impl* impl_;
};

}  // namespace host
