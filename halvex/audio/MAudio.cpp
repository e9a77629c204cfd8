/*
 * Loads sound effects into OpenAL and steers them, and passes background music to the host.
 * loadSFX reads a file, picks a decoder by its extension, turns it into PCM and fills one buffer
 * that all the sound's sources share; play, stop and pause then work on those sources. Each
 * MAudioAL registers itself in a shared set, through which MAudio suspends and resumes every sound
 * at once. The device is opened by the first MAudioAL constructed, and if that fails, loads still
 * succeed but have no sources. MAudio itself only forwards to the MAudioAL it owns.
 */
#include "halvex/audio/MAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "halvex/resource/MResource.h"
#include "host/Audio.h"

std::set<MAudioAL*> MAudioAL::sAll;
float MAudioAL::sGlobalVolume = 100.f;
bool MAudioAL::sSystemReady = false;

namespace {

// Assembles the value byte by byte, so neither host byte order nor alignment matters: 44 AC 00 00
// gives 0x44 + 0xAC * 256 = 44100.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// The Vorbis decoder's view of MAudioAL::MemoryStream, with the C library's
// stream semantics.
size_t streamRead(void* out, size_t size, size_t count, void* source) {
  auto* s = static_cast<MAudioAL::MemoryStream*>(source);
  if (!s->bytes || size == 0) return 0;
  size_t left = s->size - s->position;
  // Like fread, counts whole items only: with 10 bytes left and items of 4, a request for 5 copies
  // 2 items, moves on 8 bytes and returns 2.
  size_t items = std::min(count, left / size);
  std::memcpy(out, s->bytes + s->position, items * size);
  s->position += items * size;
  return items;
}

int streamSeek(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MAudioAL::MemoryStream*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(s->position) : int64_t(s->size);
  // Worked out in signed 64 bits, so that a seek to before the start becomes 0 instead of wrapping
  // to a huge size_t; past the end it stops at the size.
  int64_t to = std::min<int64_t>(std::max<int64_t>(base + offset, 0), int64_t(s->size));
  s->position = static_cast<size_t>(to);
  return 0;
}

long streamTell(void* source) { return static_cast<long>(static_cast<MAudioAL::MemoryStream*>(source)->position); }

int streamClose(void* source) {
  auto* s = static_cast<MAudioAL::MemoryStream*>(source);
  // Only forgets the bytes. The stream borrows them, and loadSFX deletes the array itself.
  s->bytes = nullptr;
  s->size = s->position = 0;
  return 0;
}

const ov_callbacks kMemoryCallbacks = {streamRead, streamSeek, streamClose, streamTell};

bool alFailed() { return alGetError() != AL_NO_ERROR; }

}  // namespace

// --- MAudioAL ---

MAudioAL::MAudioAL() {
  // mSources has no initial value in the class, so every slot is marked as unused here.
  std::fill(std::begin(mSources), std::end(mSources), kNoName);
  sAll.insert(this);
  initializeSystem();
}

MAudioAL::~MAudioAL() {
  freeSFX();  // an owner that forgot must not leak OpenAL's names
  sAll.erase(this);
  if (mVorbis) {
    ov_clear(mVorbis);
    delete mVorbis;
  }
}

bool MAudioAL::initializeSystem() {
  // Once per process: without a device every sound stays silent rather than
  // asking for one again at each load.
  static bool tried = false;
  if (tried) return sSystemReady;
  tried = true;
  // The host opens the default device, makes a context without attributes
  // current, puts the listener at the origin and switches distance off.
  if (!host::AudioDevice::acquire()) return false;
  alGetError();
  sSystemReady = true;
  return true;
}

// Only the text from the last dot counts, and case matters: "a.b.ogg" is Ogg, "a.OGG" is
// unsupported.
int MAudioAL::detectFormat(const char* path) {
  if (!path) return kFormatUnsupported;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return kFormatUnsupported;
  if (std::strcmp(dot, ".wav") == 0) return kFormatWav;
  if (std::strcmp(dot, ".ogg") == 0) return kFormatOgg;
  return kFormatUnsupported;
}

bool MAudioAL::loadSFX(const char* path, float volume, bool loop, int sources) {
  if (!path) return false;
  // The old sound goes before the new file is looked at, so a failed load leaves the object empty.
  // A null path returns earlier and keeps the old sound.
  freeSFX();
  const int kind = detectFormat(path);
  if (kind == kFormatUnsupported) return false;
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  if (!MResource::loadResource(path, bytes, size)) return false;
  std::vector<unsigned char> pcm;
  bool decoded = false;
  if (kind == kFormatWav) decoded = initAsWAV(bytes, size, pcm);
  if (kind == kFormatOgg) decoded = initAsOGG(bytes, size, pcm);
  // Both decoders copy their output into pcm, so the encoded bytes are no longer needed, whether
  // decoding worked or not.
  delete[] bytes;
  if (!decoded) return false;
  // A request for 20 sources gets 16, and a negative one gets 0: such a sound loads, but playSFX
  // then does nothing.
  sources = std::min(std::max(sources, 0), kMaxSources);
  volume = std::min(std::max(volume, 0.f), 100.f);
  if (!sSystemReady) {
    // No device: a good file still loads, as a sound with no sources that
    // never sounds, so a machine without audio runs the game silently.
    mVolume = volume;
    mLooping = loop;
    mLoaded = true;
    mPaused = false;
    return true;
  }
  // OpenAL takes whole frames only; a cut-off file loses its last part-frame.
  const size_t frame = mFormat == AL_FORMAT_MONO8 ? 1 : mFormat == AL_FORMAT_STEREO16 ? 4 : 2;
  // For 16-bit stereo a frame is 4 bytes, so 10 bytes of PCM are cut to 8.
  pcm.resize(pcm.size() / frame * frame);

  // OpenAL holds an error until it is read. Clearing an old one here keeps alFailed below from
  // blaming it on these calls.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alFailed()) return false;
  mBuffer = buffer;
  for (int i = 0; i < sources; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alFailed()) {
      freeSFX();
      return false;
    }
    mSources[i] = source;
    // Counted at once, so that freeSFX also deletes this source if its set-up fails below.
    mSourceCount = i + 1;
    alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
    alSource3f(source, AL_VELOCITY, 0.f, 0.f, 0.f);
    alSource3f(source, AL_DIRECTION, 0.f, 0.f, 0.f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (alFailed()) {
      freeSFX();
      return false;
    }
  }
  mLoaded = true;  // so that freeSFX also takes the buffer back
  // OpenAL copies the samples during this call, so pcm may go when the function returns. The
  // buffer is filled before any source is attached to it.
  alBufferData(mBuffer, mFormat, pcm.data(), static_cast<ALsizei>(pcm.size()), mRate);
  if (alFailed()) {
    freeSFX();
    return false;
  }
  for (int i = 0; i < mSourceCount; ++i) {
    alSourcei(mSources[i], AL_BUFFER, static_cast<ALint>(mBuffer));
    alSourcei(mSources[i], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(mSources[i], AL_GAIN, volume / 100.f);
  }
  mVolume = volume;
  mLooping = loop;
  mPaused = false;
  return true;
}

bool MAudioAL::initAsWAV(const unsigned char* bytes, size_t size, std::vector<unsigned char>& pcm) {
  if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return false;
  // The RIFF size leaves out its own 8-byte header: a file of 1044 bytes stores 1036. The sum is
  // 64-bit so that a size near the 32-bit limit can't wrap.
  const uint64_t riffEnd = uint64_t(le32(bytes + 4)) + 8;
  bool haveFormat = false, haveData = false;
  uint64_t at = 12;
  // Sizes are taken as far as the file reaches: a chunk that claims more
  // than is there ends at the end of the file.
  while (at + 8 <= size && at + 8 <= riffEnd && !(haveFormat && haveData)) {
    const unsigned char* chunk = bytes + at;
    const uint64_t body = std::min<uint64_t>(le32(chunk + 4), size - (at + 8));
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at chunk + 24, which is 16 bytes into the body; a shorter body
      // would let them run past it.
      if (body < 16) return false;
      const int channels = le16(chunk + 10);
      mRate = static_cast<int>(le32(chunk + 12));
      const int bits = le16(chunk + 22);
      if (channels == 0 || mRate <= 0) return false;
      if (channels == 1)
        mFormat = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
      else
        mFormat = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm.insert(pcm.end(), chunk + 8, chunk + 8 + body);
      haveData = true;
    }
    at += uint64_t(le32(chunk + 4)) + 8;
  }
  // Without both there is nothing to hand to OpenAL.
  return haveFormat && haveData;
}

// The decoder lives only for this call. mStream borrows the caller's bytes, which must stay valid
// until the return; every path out leaves mStream reset and mVorbis null, except a null input,
// which touches neither.
bool MAudioAL::initAsOGG(const unsigned char* bytes, size_t size, std::vector<unsigned char>& pcm) {
  if (!bytes) return false;
  mStream.bytes = bytes;
  mStream.size = size;
  mStream.position = 0;
  if (mVorbis) ov_clear(mVorbis);
  delete mVorbis;
  mVorbis = new OggVorbis_File;
  if (ov_open_callbacks(&mStream, mVorbis, nullptr, 0, kMemoryCallbacks) != 0) {
    // A failed open leaves nothing to clear.
    delete mVorbis;
    mVorbis = nullptr;
    mStream = MemoryStream();
    return false;
  }
  vorbis_info* info = ov_info(mVorbis, -1);
  bool ok = info && info->rate > 0;
  if (ok) {
    mFormat = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    mRate = static_cast<int>(info->rate);
  }
  std::vector<char> piece(32768);
  while (ok) {
    int section = 0;
    // The arguments ask for little-endian, 2-byte, signed samples, which is why only 16-bit
    // formats are chosen above. One call may return far less than the piece holds, hence the loop
    // until 0.
    long n = ov_read(mVorbis, piece.data(), static_cast<int>(piece.size()), 0, 2, 1, &section);
    if (n == 0) break;
    // Any negative result, a gap in the data included, fails the whole load; the clean-up after
    // the loop still runs.
    if (n < 0) {
      ok = false;
      break;
    }
    pcm.insert(pcm.end(), piece.begin(), piece.begin() + n);
  }
  ov_clear(mVorbis);  // closes the stream too
  delete mVorbis;
  mVorbis = nullptr;
  return ok;
}

// With two sources, a third call while both still play cuts off the sound on source 0.
void MAudioAL::playSFX() {
  if (!mLoaded || mSourceCount == 0) return;
  for (int i = 0; i < mSourceCount; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(mSources[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      alSourcePlay(mSources[i]);
      return;
    }
  }
  alSourceStop(mSources[0]);
  alSourcePlay(mSources[0]);
}

void MAudioAL::stopSFX() {
  if (!mLoaded) return;
  for (int i = 0; i < mSourceCount; ++i) {
    alSourceStop(mSources[i]);
    // Without this, a later resume could restart a loop that was stopped while paused.
    mPauseMarks[i] = false;
  }
  mPaused = false;
}

void MAudioAL::pauseSFX(bool pause) {
  if (!mLoaded) return;
  if (pause) {
    if (mPaused) return;
    if (!mLooping) {
      // mPaused stays false here, so a later resume does not bring a one-shot sound back.
      for (int i = 0; i < mSourceCount; ++i) alSourceStop(mSources[i]);
      return;
    }
    for (int i = 0; i < mSourceCount; ++i) {
      ALint state = AL_STOPPED;
      alGetSourcei(mSources[i], AL_SOURCE_STATE, &state);
      // Only sources that were sounding get a mark, so that resuming does not start idle ones.
      if (state == AL_PLAYING) {
        alSourcePause(mSources[i]);
        mPauseMarks[i] = true;
      }
    }
    mPaused = true;
    return;
  }
  if (!mPaused || !mLooping) return;
  for (int i = 0; i < mSourceCount; ++i) {
    if (!mPauseMarks[i]) continue;
    alSourcePlay(mSources[i]);
    mPauseMarks[i] = false;
  }
  mPaused = false;
}

// Sources go before the buffer, because OpenAL refuses to delete a buffer still attached to a
// source. Counts and names are reset on the way, so a second call finds nothing to delete.
void MAudioAL::freeSFX() {
  for (int i = 0; i < mSourceCount; ++i) {
    ALuint source = mSources[i];
    alSourceStop(source);
    alDeleteSources(1, &source);
    mSources[i] = kNoName;
    mPauseMarks[i] = false;
  }
  mSourceCount = 0;
  if (mLoaded || mBuffer != kNoName) {
    ALuint buffer = mBuffer;
    // A sound loaded without a device is marked loaded but has no buffer name to give back.
    if (buffer != kNoName) alDeleteBuffers(1, &buffer);
    mBuffer = kNoName;
    mLoaded = false;
  }
  mPaused = false;
}

bool MAudioAL::isSFXPlaying() {
  if (!mLoaded || mPaused) return false;
  for (int i = 0; i < mSourceCount; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(mSources[i], AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

void MAudioAL::setSFXVolume(float volume) {
  mVolume = volume;
  // The cast drops the fraction: volume 33 at global volume 50 gives 16.5, so level 16 and gain
  // 0.16. Only the level is clamped; getSFXVolume returns the volume as it was set.
  const int level = std::min(std::max(static_cast<int>(volume * sGlobalVolume / 100.f), 0), 100);
  for (int i = 0; i < mSourceCount; ++i) alSourcef(mSources[i], AL_GAIN, level / 100.f);
}

// --- MAudio ---

MAudio::MAudio() : mImpl(new MAudioAL) {}

MAudio::~MAudio() { delete mImpl; }

bool MAudio::loadSFX(const char* path, float volume, bool loop, int sources) {
  return mImpl && mImpl->loadSFX(path, volume, loop, sources);
}
void MAudio::playSFX() {
  if (mImpl) mImpl->playSFX();
}
void MAudio::stopSFX() {
  if (mImpl) mImpl->stopSFX();
}
void MAudio::pauseSFX(bool pause) {
  if (mImpl) mImpl->pauseSFX(pause);
}
void MAudio::freeSFX() {
  if (mImpl) mImpl->freeSFX();
}
bool MAudio::isSFXPlaying() { return mImpl && mImpl->isSFXPlaying(); }
void MAudio::setSFXVolume(float volume) {
  if (mImpl) mImpl->setSFXVolume(volume);
}
float MAudio::getSFXVolume() { return mImpl ? mImpl->getSFXVolume() : 0.f; }
int MAudio::detectFormat(const char* path) {
  return mImpl ? mImpl->detectFormat(path) : MAudioAL::kFormatUnsupported;
}
void MAudio::setGlobalVolume(float volume) {
  if (mImpl) mImpl->setGlobalVolume(volume);
}

void MAudio::suspendSFX() {
  // One-shot sounds are stopped by this, so resumeSFX brings back only loops.
  for (MAudioAL* sound : MAudioAL::all()) sound->pauseSFX(true);
}

void MAudio::resumeSFX() {
  for (MAudioAL* sound : MAudioAL::all()) sound->pauseSFX(false);
}

// --- MMusic ---

float MMusicCD::sVolume = 100.f;

void MMusic::playBGMusic(const char* path, float, float) {
  host::BackgroundMusic* music = host::BackgroundMusic::getInstance();
  // Stopping comes first and needs no path, so a null path just ends the music.
  music->stop();
  if (path) music->play(path, true);
}

void MMusic::stopBGMusic() { host::BackgroundMusic::getInstance()->stop(); }

void MMusic::setBGMusicVolume(float volume) {
  // Kept on the 0..100 scale for getBGMusicVolume, while the host gets 0..1: 50 is passed on as
  // 0.5.
  MMusicCD::sVolume = volume;
  host::BackgroundMusic::getInstance()->setVolume(volume / 100.f);
}

float MMusic::getBGMusicVolume() { return MMusicCD::sVolume; }
