/*
 * Implements three archive kinds: the tar among the package's assets, zip files and tar files on
 * disk. Both tar kinds build an index from name to offset and size in openArchive, and their
 * lookups go through find before reading that range of the one open stream. The zip kind has no
 * index here; it asks the zip reader by name and extracts an entry whole. openArchive must succeed
 * before the other calls can find anything.
 */
#include "halvex/resource/MResourceArchives.h"

#include <sys/types.h>
#include <unistd.h>

#include <new>
#include <vector>

#include "halvex/android/Bridge.h"
#include "halvex/core/MPTK.h"
#include "halvex/resource/MTarIndex.h"
#include "halvex/util/MUtf8.h"
#include "host/FileUtils.h"
#include "host/ZipFile.h"

namespace {

// A marker that callers mount instead of a real path; the tar in assets accepts no other name and
// opens kAssetsTar for it.
const char kTarInsideApk[] = "android_tar_inside_apk";
const char kAssetsTar[] = "assets.tar";
const char kFilesetMap[] = "fileset.map";

std::string narrow(const wchar_t* path) { return path ? MUtf8::fromWide(path) : std::string(); }

void logAdded(const std::string& path, size_t count) {
  MPTK::logMessage("Resource: added archive '%s' with %d %s", path.c_str(), static_cast<int>(count),
                   count == 1 ? "entry" : "entries");
}

// Opens a file of the package through the Java side.
MResourceFileAndroid* openAsset(const char* name) {
  int fd = -1, start = 0, length = 0;
  jobject asset = nullptr;
  // The asset is a stretch of the file behind fd, given by start and length, so the descriptor
  // alone does not say where it begins or ends.
  if (!Tools_OpenAssetFile(name, fd, start, length, asset)) return nullptr;
  // After a successful fdopen the stream owns fd and closes it. After a failure fd is still ours,
  // so both it and the asset are closed by hand.
  FILE* stream = fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    Tools_CloseAssetFile(asset);
    return nullptr;
  }
  return new MResourceFileAndroid(stream, asset, start, length);
}

// Reads a whole file of `size` bytes into a new[] buffer.
bool readEntry(MResourceFile& file, int size, unsigned char*& bytes, unsigned int& outSize) {
  // An entry of size 0 still gets a one-byte buffer, so the caller has a pointer to delete[] as
  // for any other entry.
  unsigned char* buffer = new (std::nothrow) unsigned char[size > 0 ? size : 1];
  if (!buffer) return false;
  // Anything but a full read, a short one included, frees the buffer. bytes and outSize are set on
  // success alone, so a failure leaves the caller's values as they were.
  if (file.read(buffer, size) != MRESOURCE_OK) {
    delete[] buffer;
    return false;
  }
  bytes = buffer;
  outSize = static_cast<unsigned int>(size);
  return true;
}

// A name's bytes widened one by one with sign extension, as tar file names
// are keyed.
std::wstring widenBytes(const std::string& bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  // ASCII bytes keep their values. A byte from 0x80 up turns negative first: 0xC3 is -61 and
  // becomes 0xFFFFFFC3 in a 32-bit wchar_t. A two-byte UTF-8 character therefore takes two cells
  // of the key.
  for (char c : bytes) out.push_back(static_cast<wchar_t>(static_cast<signed char>(c)));
  return out;
}

}  // namespace

// --- the tar inside the package --------------------------------------------

MResourceArchiveTarInAssets::~MResourceArchiveTarInAssets() = default;

int MResourceArchiveTarInAssets::openArchive(const wchar_t* path, const wchar_t*, int,
                                             const char*) {
  const std::string name = narrow(path);
  if (name != kTarInsideApk) return MRESOURCE_NOT_FOUND;
  // Dropping the old file and index first lets the same object be opened again without entries
  // left over from the last time.
  m_lpAssetFile.reset();
  m_index.clear();

  m_lpAssetFile.reset(openAsset(kAssetsTar));
  if (!m_lpAssetFile) return MRESOURCE_NOT_FOUND;
  // A map supplies the names, offsets and sizes, so the tar's own headers are walked just when
  // there is none.
  if (loadMap()) return MRESOURCE_OK;

  const MResourceFileAndroid* file = m_lpAssetFile.get();
  const bool isTar = MTarIndex::walk(
      [file](int64_t position, void* buffer, size_t n) {
        return file->readAt(position, buffer, static_cast<int64_t>(n)) == static_cast<int64_t>(n);
      },
      file->length(), name.c_str(),
      [this](const std::string& entry, int32_t offset, int32_t size) {
        // A name that occurs twice keeps its last entry, in line with tar's habit of appending
        // newer copies.
        m_index[entry] = {offset, size};
      });
  if (!isTar) {
    // The walk may have added entries before it failed, so the index is cleared along with the
    // file.
    m_lpAssetFile.reset();
    m_index.clear();
    return MRESOURCE_NOT_FOUND;
  }
  logAdded(name, m_index.size());
  return MRESOURCE_OK;
}

// The package's file map, through the Java side or else the host's assets.
bool MResourceArchiveTarInAssets::loadMap() {
  // Runs after m_lpAssetFile is set, since the tar's length is passed to the parser below.
  std::vector<unsigned char> text;
  bool haveText = false;
  if (MResourceFileAndroid* map = openAsset(kFilesetMap)) {
    if (map->length() > 0) {
      text.resize(static_cast<size_t>(map->length()));
      haveText = map->read(text.data(), map->length()) == MRESOURCE_OK;
    }
    delete map;
  }
  // The host is asked when the asset is missing, is empty or could not be read in full.
  if (!haveText)
    haveText = host::FileUtils::getInstance()->getDataFromFile(kFilesetMap, text) && !text.empty();
  if (!haveText) return false;
  MTarIndex::parseMap(reinterpret_cast<const char*>(text.data()), text.size(),
                      m_lpAssetFile->length(),
                      [this](const std::string& entry, int32_t offset, int32_t size) {
                        m_index[entry] = {offset, size};
                      });
  return true;
}

// Narrows the path to UTF-8 to match the keys. The result points into m_index, so it must not be
// kept across another openArchive.
const KTarEntry* MResourceArchiveTarInAssets::find(const wchar_t* path) const {
  if (!path) return nullptr;
  auto it = m_index.find(narrow(path));
  return it == m_index.end() ? nullptr : &it->second;
}

bool MResourceArchiveTarInAssets::statFile(const wchar_t* path, MResourceStat& stat) {
  const KTarEntry* e = find(path);
  if (!e) return false;
  stat.size = static_cast<unsigned int>(e->size);
  return true;
}

MResourceFile* MResourceArchiveTarInAssets::openFile(const wchar_t* path) {
  const KTarEntry* e = find(path);
  if (!e || !m_lpAssetFile) return nullptr;
  return new MResourceFileTarInAssets(m_lpAssetFile, e->offset, e->size);
}

bool MResourceArchiveTarInAssets::loadFile(const wchar_t* path, unsigned char*& bytes,
                                           unsigned int& size) {
  const KTarEntry* e = find(path);
  if (!e || !m_lpAssetFile) return false;
  // A temporary file over the entry's range lets loading share its read code with openFile; it is
  // gone when the function returns.
  MResourceFileTarInAssets file(m_lpAssetFile, e->offset, e->size);
  return readEntry(file, e->size, bytes, size);
}

// --- zip files -------------------------------------------------------------

MResourceArchiveZip::~MResourceArchiveZip() { delete m_lpZip; }

int MResourceArchiveZip::openArchive(const wchar_t* path, const wchar_t*, int, const char*) {
  // fileExists also asks the mounted archives, so a path may pass here and still be no file on
  // disk; the isOpen check below catches that.
  if (!path || !MResource::fileExists(path)) return MRESOURCE_NOT_FOUND;
  delete m_lpZip;
  m_lpZip = new (std::nothrow) host::ZipFile(MUtf8::fromWide(MResource::fullPathForFilename(path)));
  if (!m_lpZip) return MRESOURCE_NO_MEMORY;
  // A file the zip reader cannot open is not a zip: the next kind may
  // still read it (a tar whose first name starts with "PK").
  if (!m_lpZip->isOpen()) {
    delete m_lpZip;
    // Without the null the destructor would delete the reader twice, and the lookups, which test
    // this pointer, would use a dead one.
    m_lpZip = nullptr;
    return MRESOURCE_NOT_FOUND;
  }
  return MRESOURCE_OK;
}

bool MResourceArchiveZip::statFile(const wchar_t* path, MResourceStat& stat) {
  if (!m_lpZip || !path || !m_lpZip->fileExists(narrow(path))) return false;
  stat.size = 0;
  return true;
}

// Extracts the entry at once and gives the new file its own copy of the bytes, so reading it does
// not need the zip reader any more.
MResourceFile* MResourceArchiveZip::openFile(const wchar_t* path) {
  if (!m_lpZip || !path) return nullptr;
  std::vector<unsigned char> data;
  if (!m_lpZip->getFileData(narrow(path), data)) return nullptr;
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  if (!MResourceCopyOut(data, bytes, size)) return nullptr;
  return new MResourceFileZip(bytes, size);
}

bool MResourceArchiveZip::loadFile(const wchar_t* path, unsigned char*& bytes, unsigned int& size) {
  if (!m_lpZip || !path) return false;
  std::vector<unsigned char> data;
  // An empty entry counts as a failure here, and MResource::loadResource then goes on to the next
  // archive.
  if (!m_lpZip->getFileData(narrow(path), data) || data.empty()) return false;
  return MResourceCopyOut(data, bytes, size);
}

// --- tar files -------------------------------------------------------------

MResourceArchiveTar::~MResourceArchiveTar() = default;

int MResourceArchiveTar::openArchive(const wchar_t* path, const wchar_t*, int, const char*) {
  if (!path || !MResource::fileExists(path)) return MRESOURCE_NOT_FOUND;
  m_lpStream.reset();
  m_index.clear();
  const std::string full = MUtf8::fromWide(MResource::fullPathForFilename(path));
  FILE* stream = fopen(full.c_str(), "rb");
  if (!stream) return MRESOURCE_NOT_FOUND;
  // The stream is reference-counted with fclose as its deleter, so it closes when the last holder
  // lets go of it.
  m_lpStream.reset(stream, fclose);

  // Stays 0 if the seek to the end fails, so the walk is then given an empty file.
  int64_t tarSize = 0;
  if (fseeko(stream, 0, SEEK_END) == 0) tarSize = ftello(stream);
  const std::string name = narrow(path);
  const bool isTar = MTarIndex::walk(
      [stream](int64_t position, void* buffer, size_t n) {
        // Each read seeks to an absolute position, so it does not matter that finding the size
        // left the stream at its end. Fewer than n bytes counts as a failure.
        return fseeko(stream, static_cast<off_t>(position), SEEK_SET) == 0 &&
               fread(buffer, 1, n, stream) == n;
      },
      tarSize, name.c_str(),
      [this](const std::string& entry, int32_t offset, int32_t size) {
        m_index[widenBytes(entry)] = {offset, size};
      });
  // A file that is no tar (a zip cut short, any other file) is not mounted.
  if (!isTar) {
    // Releases the stream and drops any entries gathered before the walk gave up.
    m_lpStream.reset();
    m_index.clear();
    return MRESOURCE_NOT_FOUND;
  }
  logAdded(name, m_index.size());
  return MRESOURCE_OK;
}

const KTarEntry* MResourceArchiveTar::find(const wchar_t* path) const {
  if (!path) return nullptr;
  // Compares the wide cells as they are, with no narrowing, against the keys made by widenBytes;
  // the tar in assets compares UTF-8 instead.
  auto it = m_index.find(path);
  return it == m_index.end() ? nullptr : &it->second;
}

bool MResourceArchiveTar::statFile(const wchar_t* path, MResourceStat& stat) {
  const KTarEntry* e = find(path);
  if (!e) return false;
  stat.size = static_cast<unsigned int>(e->size);
  return true;
}

MResourceFile* MResourceArchiveTar::openFile(const wchar_t* path) {
  const KTarEntry* e = find(path);
  if (!e || !m_lpStream) return nullptr;
  // The file works on the archive's stream rather than opening the tar again, so opening many
  // entries costs no further descriptors.
  return new MResourceFileTar(m_lpStream, e->offset, e->size);
}

bool MResourceArchiveTar::loadFile(const wchar_t* path, unsigned char*& bytes, unsigned int& size) {
  const KTarEntry* e = find(path);
  if (!e || !m_lpStream) return false;
  MResourceFileTar file(m_lpStream, e->offset, e->size);
  return readEntry(file, e->size, bytes, size);
}
