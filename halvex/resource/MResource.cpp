/*
 * Finds and reads packaged files by asking the mounted archives in mounting order and then the
 * host's file utilities. The archive list, the mount records and the logging switch are static and
 * shared by every MResource, while an instance holds just its one open file. addArchive fills the
 * lists and cleanup empties them; loadResource returns a whole file without an instance, and open,
 * seek, read and close work on the instance's file.
 */
#include "halvex/resource/MResource.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "halvex/core/MPTK.h"
#include "halvex/resource/MResourceArchives.h"
#include "halvex/resource/MResourceFiles.h"
#include "halvex/util/MUtf8.h"
#include "host/FileUtils.h"

// Owns its archives, which cleanup deletes. Lookups take the first match, so an archive mounted
// earlier hides the same path in a later one.
std::list<MResourceArchive*> MResource::m_lArchives;
// Grows in step with m_lArchives, one record per mounted archive and in the same order, so that
// remount can rebuild the same search order.
std::vector<MResourceMount> MResource::m_lMounts;
std::list<MResourceArchiveManager*> MResource::m_lArchiveManagers;
// Must be cleared whenever the managers are deleted; otherwise addArchive would find no kinds to
// try and return MRESOURCE_NOT_FOUND for every path.
bool MResource::m_bManagersInitialized = false;
bool MResource::m_bEnableLogging = false;

namespace {

std::string narrow(const wchar_t* path) { return path ? MUtf8::fromWide(path) : std::string(); }

// A regular file, with its size when asked for.
bool isRegularFile(const std::string& path, unsigned int* size = nullptr) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (size) *size = static_cast<unsigned int>(st.st_size);
  return true;
}

// A zip starts with "PK".
bool startsWithPK(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char magic[2] = {0, 0};
  // A file that cannot be opened or has fewer than two bytes counts as no zip.
  const bool pk = fread(magic, 1, 2, f) == 2 && magic[0] == 0x50 && magic[1] == 0x4B;
  fclose(f);
  return pk;
}

}  // namespace

int MResourceArchive::openArchiveAsync(const wchar_t*, const wchar_t*, int, const char*) {
  return MRESOURCE_NOT_FOUND;
}

int MResourceArchive::processArchive() { return MRESOURCE_OK; }

int MResourceArchive::getAsyncProcessStatus() { return 0; }

// ---------------------------------------------------------------------------

MResource::MResource() = default;

MResource::~MResource() { close(); }

// Asks each archive kind in turn to open the path and keeps the first that succeeds. The kinds are
// created on the first call. A failed attempt is deleted and leaves neither an archive nor a mount
// record behind.
int MResource::addArchive(const wchar_t* path, const wchar_t* mapPath, int value, const char* key) {
  if (!m_bManagersInitialized) {
    m_lArchiveManagers.push_back(new MResourceArchiveManagerTarInAssets);
    m_lArchiveManagers.push_back(new MResourceArchiveManagerZip);
    m_lArchiveManagers.push_back(new MResourceArchiveManagerTar);
    m_bManagersInitialized = true;
  }
  if (!path) return MRESOURCE_NOT_FOUND;

  // A plain tar file is tried as a tar first; zips and the package's marker
  // path keep the usual order.
  const std::string full = MUtf8::fromWide(fullPathForFilename(path));
  std::vector<MResourceArchiveManager*> order(m_lArchiveManagers.begin(), m_lArchiveManagers.end());
  // For a plain tar on disk the order becomes tar, zip, tar in assets. A path that resolves to no
  // regular file, such as the package's marker, keeps tar in assets, zip, tar.
  if (isRegularFile(full) && !startsWithPK(full)) std::reverse(order.begin(), order.end());

  int code = MRESOURCE_NOT_FOUND;
  for (MResourceArchiveManager* manager : order) {
    MResourceArchive* archive = manager->createArchive();
    if (!archive) {
      code = MRESOURCE_NO_MEMORY;
      continue;
    }
    code = archive->openArchive(path, mapPath, value, key);
    if (code == MRESOURCE_OK) {
      m_lArchives.push_back(archive);
      MResourceMount mount;
      mount.path = path;
      if (mapPath) mount.mapPath = mapPath;
      // The flags tell a null argument from an empty string, so remount can pass null again where
      // null was given.
      mount.hasMapPath = mapPath != nullptr;
      mount.value = value;
      if (key) mount.key = key;
      mount.hasKey = key != nullptr;
      m_lMounts.push_back(std::move(mount));
      return MRESOURCE_OK;
    }
    delete archive;
  }
  if (m_bEnableLogging) MPTK::logMessage("Resource: archive '%s' not found", narrow(path).c_str());
  return code;
}

// Returns a copy, so the list outlives cleanup: take mounted(), call cleanup(), then pass the list
// to remount().
std::vector<MResourceMount> MResource::mounted() { return m_lMounts; }

// Adds to what is mounted already, so without a cleanup first the archives would be listed twice.
// A mount that fails is skipped: with three records and the second one missing, the first and
// third are mounted in that order and the result is 2.
int MResource::remount(const std::vector<MResourceMount>& mounts) {
  int count = 0;
  for (const MResourceMount& m : mounts) {
    if (addArchive(m.path.c_str(), m.hasMapPath ? m.mapPath.c_str() : nullptr, m.value,
                   m.hasKey ? m.key.c_str() : nullptr) == MRESOURCE_OK)
      ++count;
  }
  return count;
}

void MResource::cleanup() {
  for (MResourceArchive* a : m_lArchives) delete a;
  m_lArchives.clear();
  m_lMounts.clear();
  for (MResourceArchiveManager* m : m_lArchiveManagers) delete m;
  m_lArchiveManagers.clear();
  m_bManagersInitialized = false;
  m_bEnableLogging = false;
}

void MResource::logOpens(bool on) { m_bEnableLogging = on; }

bool MResource::getLogOpens() { return m_bEnableLogging; }

bool MResource::fileExists(const wchar_t* path) {
  MResourceStat scratch;
  return stat(path, scratch);
}

bool MResource::fileExists(const char* path) {
  // The temporary wide string lives until the call has returned, so its c_str() stays valid
  // throughout.
  return path && fileExists(MUtf8::toWide(path).c_str());
}

bool MResource::stat(const wchar_t* path, MResourceStat& st) {
  if (!path) return false;
  for (MResourceArchive* a : m_lArchives)
    if (a->statFile(path, st)) return true;
  // One stat answers both whether the file is there and its size.
  return isRegularFile(host::FileUtils::getInstance()->fullPathForFilename(narrow(path)), &st.size);
}

// An archive that fails to load the path does not end the search; the next one is asked, and the
// host's file utilities come last.
bool MResource::loadResource(const wchar_t* path, unsigned char*& bytes, unsigned int& size) {
  if (!path) return false;
  const std::string name = narrow(path);
  for (MResourceArchive* a : m_lArchives) {
    if (a->loadFile(path, bytes, size)) {
      if (m_bEnableLogging) MPTK::logMessage("Resource: opened '%s' (archive)", name.c_str());
      return true;
    }
  }
  // Missing paths leave here quietly, so the size error below is logged just for paths that were
  // found but gave no data.
  if (!fileExists(path)) return false;

  std::vector<unsigned char> data;
  // Clearing after a failed read drops partial data and sends it down the same branch as an empty
  // file.
  if (!host::FileUtils::getInstance()->getDataFromFile(name, data)) data.clear();
  if (data.empty()) {
    if (m_bEnableLogging) MPTK::logMessage("Resource: '%s' (filesystem) size error!", name.c_str());
    return false;
  }
  if (!MResourceCopyOut(data, bytes, size)) return false;
  if (m_bEnableLogging) MPTK::logMessage("Resource: opened '%s' (archive)", name.c_str());
  return true;
}

bool MResource::loadResource(const char* path, unsigned char*& bytes, unsigned int& size) {
  return path && loadResource(MUtf8::toWide(path).c_str(), bytes, size);
}

std::wstring MResource::fullPathForFilename(const wchar_t* path) {
  return MUtf8::toWide(host::FileUtils::getInstance()->fullPathForFilename(narrow(path)));
}

// The path is used as given, without resolving it. Parent folders must exist, and a folder that is
// already there gives false because mkdir fails on it. A null path narrows to an empty name and is
// refused.
bool MResource::makeDirectory(const wchar_t* path) {
  const std::string name = narrow(path);
  if (name.empty()) return false;
  return mkdir(name.c_str(), 0755) == 0 || mkdir(name.c_str(), 0700) == 0;
}

void MResource::enumerateFolder(const char*, MResourceEnumCallback, void*) {}

int MResource::open(const wchar_t* path) {
  // The old file goes first, even if the new path turns out to be null or missing, so a failed
  // open never leaves the earlier file readable.
  close();
  if (!path) return MRESOURCE_NOT_FOUND;
  MResourceStat scratch;
  for (MResourceArchive* a : m_lArchives) {
    if (!a->statFile(path, scratch)) continue;
    // An entry that cannot be extracted is looked for further on.
    m_lpFile = a->openFile(path);
    if (m_lpFile) return MRESOURCE_OK;
  }
  // The file utilities resolve the path as they read it.
  std::vector<unsigned char> data;
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  // The file system's copy is read into memory whole and served by the same class as extracted zip
  // entries.
  if (host::FileUtils::getInstance()->getDataFromFile(narrow(path), data) &&
      MResourceCopyOut(data, bytes, size))
    m_lpFile = new MResourceFileZip(bytes, size);
  return MRESOURCE_NOT_FOUND;
}

int MResource::open(const char* path) {
  if (!path) {
    close();
    return MRESOURCE_NOT_FOUND;
  }
  return open(MUtf8::toWide(path).c_str());
}

void MResource::close() {
  delete m_lpFile;
  // The null makes a repeated close, or the destructor after it, harmless.
  m_lpFile = nullptr;
}

// Gives MRESOURCE_NO_FILE when nothing is open, which lets a caller of open tell a missing path
// from a file system copy, as both return 4.
int MResource::seek(MResourceWhence whence, int offset) {
  return m_lpFile ? m_lpFile->seek(whence, offset) : MRESOURCE_NO_FILE;
}

int MResource::tell(int& position) {
  return m_lpFile ? m_lpFile->tell(position) : MRESOURCE_NO_FILE;
}

int MResource::read(void* buffer, int length) {
  return m_lpFile ? m_lpFile->read(buffer, length) : MRESOURCE_NO_FILE;
}
