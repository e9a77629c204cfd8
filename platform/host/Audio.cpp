/*
 * Streams one Ogg Vorbis file at a time through OpenAL, on a device shared by a user count. play()
 * opens the file, decodes the first buffers and starts a thread, which refills played buffers
 * until the music ends or stop() asks it to leave. The player's mutex guards the decoder, the
 * source and the flags between that thread and the callers. The device has a mutex of its own,
 * which play() may take while holding the player's, so the reverse order must not be introduced.
 */
#include "host/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <android/log.h>

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/FileUtils.h"

namespace host {
namespace {

const char* const kTag = "host";

// Guards the count, device and context. While it is free, the two pointers are set exactly when
// the count is above zero.
std::mutex gDeviceMutex;
int gDeviceUsers = 0;
ALCdevice* gDevice = nullptr;
ALCcontext* gContext = nullptr;

}  // namespace

bool AudioDevice::acquire() {
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  if (gDeviceUsers > 0) {
    ++gDeviceUsers;
    return true;
  }
  gDevice = alcOpenDevice(nullptr);
  if (!gDevice) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "no OpenAL device");
    return false;
  }
  gContext = alcCreateContext(gDevice, nullptr);
  if (!gContext || !alcMakeContextCurrent(gContext)) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "no OpenAL context");
    if (gContext) alcDestroyContext(gContext);
    alcCloseDevice(gDevice);
    // The count is still zero here, so a later acquire() starts again from the beginning.
    gContext = nullptr;
    gDevice = nullptr;
    return false;
  }
  alListener3f(AL_POSITION, 0.f, 0.f, 0.f);
  alDistanceModel(AL_NONE);
  alGetError();
  gDeviceUsers = 1;
  return true;
}

void AudioDevice::release() {
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  // A release without a user is ignored, and the device stays open until the last user leaves.
  if (gDeviceUsers == 0 || --gDeviceUsers > 0) return;
  // The context is detached before it is destroyed, and destroyed before its device closes.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(gContext);
  alcCloseDevice(gDevice);
  gContext = nullptr;
  gDevice = nullptr;
}

bool AudioDevice::isOpen() {
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  return gDeviceUsers > 0;
}

// --- BackgroundMusic ---

namespace {

constexpr int kBuffers = 4;
constexpr int kBufferBytes = 32768;
// At 44100 Hz in 16-bit stereo, a buffer of 32768 bytes lasts about 186 ms and four last about 743
// ms, so a check each 20 ms leaves ample time to refill.
constexpr auto kRefillPeriod = std::chrono::milliseconds(20);

BackgroundMusic* gMusic = nullptr;

}  // namespace

struct BackgroundMusic::Impl {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::thread thread;
  bool stopRequested = false;

  // Kept apart from alReady: when creating the source or buffers fails, the device stays held and
  // the next try must not acquire it twice.
  bool deviceHeld = false;
  bool alReady = false;
  ALuint source = 0;
  ALuint buffers[kBuffers] = {};

  OggVorbis_File vf;
  bool vfOpen = false;
  ALenum format = AL_FORMAT_STEREO16;
  long rate = 44100;
  bool loop = false;
  bool ended = false;  // the decoder has nothing more to give

  bool active = false;  // started, and neither stopped nor finished
  bool paused = false;
  // Remembered here so that a volume set before the source exists is applied by play().
  float volume = 1.f;
  std::vector<char> pcm = std::vector<char>(kBufferBytes);

  bool setUpOpenAL();
  void closeFile();
  size_t fill(ALuint buffer);
  void stream();
};

bool BackgroundMusic::Impl::setUpOpenAL() {
  if (alReady) return true;
  if (!deviceHeld) {
    if (!AudioDevice::acquire()) return false;
    deviceHeld = true;
  }
  // OpenAL keeps an error until it is read, so an older one is cleared to make the checks below
  // speak for these calls.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return false;
  alGenBuffers(kBuffers, buffers);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return false;
  }
  // Music is not positioned in space.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alReady = true;
  return true;
}

void BackgroundMusic::Impl::closeFile() {
  if (!vfOpen) return;
  ov_clear(&vf);
  vfOpen = false;
}

// Decodes the next piece into the buffer; 0 when the music has ended.
// Called with the mutex held.
size_t BackgroundMusic::Impl::fill(ALuint buffer) {
  if (ended) return 0;
  size_t got = 0;
  bool dataSinceRewind = true;
  int holes = 0;
  while (got < pcm.size()) {
    int bitstream = 0;
    // The arguments 2 and 1 ask for signed 16-bit samples, as the buffer formats need. One call
    // may return far less than requested, hence the loop.
    long n = ov_read(&vf, pcm.data() + got, static_cast<int>(pcm.size() - got), 0 /* LE */, 2, 1,
                     &bitstream);
    if (n > 0) {
      got += static_cast<size_t>(n);
      dataSinceRewind = true;
      continue;
    }
    // Up to 63 gaps are skipped per buffer; the 64th falls through and ends the music as a
    // decoding failure.
    if (n == OV_HOLE && ++holes < 64) continue;  // a gap in the data: go on after it
    // Rewinding inside the loop lets the start of the music follow its end in the same buffer, so
    // the repeat has no gap.
    if (n == 0 && loop && dataSinceRewind && ov_pcm_seek(&vf, 0) == 0) {
      dataSinceRewind = false;  // a stream without samples must not spin here
      continue;
    }
    if (n < 0) __android_log_print(ANDROID_LOG_WARN, kTag, "music decoding failed (%ld)", n);
    ended = true;
    break;
  }
  // A partly filled last buffer is still handed over; the next call then returns 0 because of the
  // ended flag.
  if (got == 0) return 0;
  alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(got), static_cast<ALsizei>(rate));
  return got;
}

void BackgroundMusic::Impl::stream() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!stopRequested) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint b = 0;
      alSourceUnqueueBuffers(source, 1, &b);
      // After the end a buffer gets no data and stays off the queue, so the queue drains to zero,
      // which is the sign of the end below.
      if (fill(b) > 0) alSourceQueueBuffers(source, 1, &b);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // A paused source reports AL_PAUSED, not AL_STOPPED, so a pause is neither taken for the end
    // nor restarted here.
    if (state == AL_STOPPED) {
      if (queued == 0) {  // played to the end
        // The thread leaves by itself, but its handle is joined and the file closed in the next
        // stop().
        active = false;
        break;
      }
      alSourcePlay(source);  // starved: carry on with what was refilled
    }
    // Waiting releases the mutex, which gives the other methods their turn; the predicate makes a
    // stop request end the wait early.
    wake.wait_for(lock, kRefillPeriod, [this] { return stopRequested; });
  }
}

BackgroundMusic* BackgroundMusic::getInstance() {
  if (!gMusic) {
    gMusic = new BackgroundMusic;
    // The streaming thread must stop before OpenAL's own clean-up at exit,
    // which runs after this later-registered handler.
    static const bool registered = std::atexit([] { destroyInstance(); }) == 0;
    (void)registered;
  }
  return gMusic;
}

void BackgroundMusic::destroyInstance() {
  delete gMusic;
  gMusic = nullptr;
}

BackgroundMusic::BackgroundMusic() : impl_(new Impl) {}

BackgroundMusic::~BackgroundMusic() {
  // The thread uses the source and buffers, so it must be joined before they are deleted; the
  // device is given up after them.
  stop();
  if (impl_->alReady) {
    alDeleteSources(1, &impl_->source);
    alDeleteBuffers(kBuffers, impl_->buffers);
  }
  if (impl_->deviceHeld) AudioDevice::release();
  delete impl_;
}

bool BackgroundMusic::play(const char* path, bool loop) {
  // Joins the previous thread before the decoder is reused, since assigning to a joinable
  // std::thread terminates the program. The old music therefore stops even if the new file cannot
  // be played.
  stop();
  if (!path || !*path) return false;
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  std::lock_guard<std::mutex> lock(impl_->mutex);
  Impl& m = *impl_;
  if (!m.setUpOpenAL()) return false;
  if (ov_fopen(full.c_str(), &m.vf) != 0) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "cannot play music %s", full.c_str());
    return false;
  }
  m.vfOpen = true;
  vorbis_info* info = ov_info(&m.vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "unsupported music %s", full.c_str());
    m.closeFile();
    return false;
  }
  m.rate = info->rate;
  m.format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  m.loop = loop;
  m.ended = false;

  int queued = 0;
  // Short music may fill fewer than four buffers; just the filled ones are queued, and the others
  // stay unused.
  for (; queued < kBuffers; ++queued) {
    if (m.fill(m.buffers[queued]) == 0) break;
  }
  if (queued == 0) {
    m.closeFile();
    return false;
  }
  alSourceQueueBuffers(m.source, queued, m.buffers);
  alSourcef(m.source, AL_GAIN, m.volume);
  alSourcePlay(m.source);
  if (alGetError() != AL_NO_ERROR) {
    alSourceStop(m.source);
    alSourcei(m.source, AL_BUFFER, 0);
    m.closeFile();
    return false;
  }
  m.active = true;
  m.paused = false;
  m.stopRequested = false;
  // stream() begins by locking the mutex still held here, so it cannot touch the source until
  // play() returns.
  m.thread = std::thread([&m] { m.stream(); });
  return true;
}

void BackgroundMusic::stop() {
  Impl& m = *impl_;
  std::thread t;
  {
    std::lock_guard<std::mutex> lock(m.mutex);
    m.stopRequested = true;
    // The handle is moved out and joined without the lock, because stream() needs the mutex to see
    // the request and leave; joining under it would deadlock.
    t = std::move(m.thread);
  }
  m.wake.notify_all();
  if (t.joinable()) t.join();
  std::lock_guard<std::mutex> lock(m.mutex);
  if (m.alReady) {
    // The source has to stop first, as OpenAL refuses to detach the buffers of one that is playing
    // or paused.
    alSourceStop(m.source);
    alSourcei(m.source, AL_BUFFER, 0);  // unqueues every buffer
  }
  m.closeFile();
  m.active = false;
  m.paused = false;
  m.stopRequested = false;
}

bool BackgroundMusic::isPlaying() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->active && !impl_->paused;
}

void BackgroundMusic::setVolume(float volume) {
  if (!(volume > 0.f)) volume = 0.f;  // also NaN
  if (volume > 1.f) volume = 1.f;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->volume = volume;
  if (impl_->alReady) alSourcef(impl_->source, AL_GAIN, volume);
}

float BackgroundMusic::getVolume() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->volume;
}

void BackgroundMusic::pause() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (!impl_->active || impl_->paused) return;
  alSourcePause(impl_->source);
  impl_->paused = true;
}

void BackgroundMusic::resume() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // Playing a source that already plays would start its queue over, so calls without a pause do
  // nothing.
  if (!impl_->active || !impl_->paused) return;
  alSourcePlay(impl_->source);
  impl_->paused = false;
}

}  // namespace host
