/*
 * Splits paths as plain text, works on files and folders, and builds the per-user data folder. The
 * wide forms of MkDir, RemoveFile and WriteFileAtomically pass through narrow() first, so a path
 * that has no UTF-8 form is refused before the disk is touched. The two cached folder strings and
 * the source that fills them share one lock. While no source is installed, an empty cache stays
 * empty.
 */
#include "KivoRavez/util/PathUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "KivoRavez/util/AutoCrit.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/resource/MResource.h"
#include "host/FileUtils.h"

namespace Kivo {

KivoString gAppDataFolder;
KivoString gAppDataFolder_old;

namespace {

template <typename Str>
size_t lastSeparator(const Str& path) {
  size_t slash = path.rfind('/');
  size_t back = path.rfind('\\');
  // npos is the largest size_t, so simply taking the larger index would pick the separator that is
  // missing; both absences are handled first.
  if (slash == Str::npos) return back;
  if (back == Str::npos) return slash;
  return slash > back ? slash : back;
}

template <typename Str>
Str fileName(const Str& path, bool noExtension) {
  size_t sep = lastSeparator(path);
  size_t start = sep == Str::npos ? 0 : sep + 1;
  size_t dot = path.rfind('.');
  // The "." has to follow the separator: "a.b/c" keeps "c" whole. A name that starts with its only
  // "." comes out empty, as ".cfg" does.
  if (noExtension && dot != Str::npos && (sep == Str::npos || dot > sep))
    return path.substr(start, dot - start);
  return path.substr(start);
}

template <typename Str>
Str fileDir(const Str& path, bool keepSlash) {
  size_t sep = lastSeparator(path);
  if (sep == Str::npos) return Str();
  return path.substr(0, keepSlash ? sep + 1 : sep);
}

bool isDirectory(const std::string& path) {
  // stat follows links, so a link to a folder counts as a folder here, unlike in Deltree.
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool narrow(const KivoString& path, std::string& out) {
  if (WStringToString(path, out)) return true;
  MPTK::logMessage("Kivo: a path cannot be converted to UTF-8");
  return false;
}

MMutex& folderLock() {
  static MMutex lock;
  return lock;
}

AppDataFolderSource& folderSource() {
  static AppDataFolderSource source;
  return source;
}

}  // namespace

std::string GetFileName(const std::string& path, bool noExtension) {
  return fileName(path, noExtension);
}
KivoString GetFileName(const KivoString& path, bool noExtension) {
  return fileName(path, noExtension);
}
std::string GetFileDir(const std::string& path, bool keepSlash) { return fileDir(path, keepSlash); }
KivoString GetFileDir(const KivoString& path, bool keepSlash) { return fileDir(path, keepSlash); }

KivoString GetFileExt(const KivoString& path) {
  KivoString name = fileName(path, false);
  // Searching the bare name keeps a "." in a folder out of it: "a.b/c" has no extension.
  size_t dot = name.rfind('.');
  return dot == KivoString::npos ? KivoString() : name.substr(dot + 1);
}

std::string RemoveTrailingSlash(const std::string& path) {
  // One separator goes, not a run: "a//" becomes "a/", and "/" becomes "".
  if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
    return path.substr(0, path.size() - 1);
  return path;
}

std::string GetPathWithoutExt(const std::string& path) {
  if (path.size() >= 4 && path[path.size() - 4] == '.') return path.substr(0, path.rfind('.'));
  return path;
}

// Archives and files alike.
bool FileExists(const std::string& path) {
  return !path.empty() && MResource::fileExists(path.c_str());
}

bool FileExists(const KivoString& path) {
  return !path.empty() && MResource::fileExists(path.c_str());
}

bool MkDir(const KivoString& path) {
  std::string check;
  if (!narrow(path, check)) return false;
  // Each folder along the way; the ones already there simply fail.
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/' || path[i] == '\\') MResource::makeDirectory(path.substr(0, i).c_str());
  if (!path.empty()) MResource::makeDirectory(path.c_str());
  // The answer comes from looking at the disk, not from the makeDirectory results, so a folder
  // that existed before counts as success.
  return !check.empty() && isDirectory(check);
}

bool MkDir(const std::string& path) { return MkDir(StringToWString(path)); }

// On POSIX, remove also deletes an empty folder.
bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool RemoveFile(const KivoString& path) {
  std::string p;
  return narrow(path, p) && RemoveFile(p);
}

bool Deltree(const std::string& path) {
  // With a trailing slash the system would resolve a link before O_NOFOLLOW applies, so it has to
  // go first.
  std::string dir = RemoveTrailingSlash(path);
  // Also stops "/", which the line above turns into an empty string.
  if (dir.empty()) return false;
  // Opened without following a link: a path that is one (or becomes one
  // while we look) loses the link, never what it points to.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    struct stat st;
    // The open also fails for plain files and missing paths; those return false and are left
    // alone.
    return ::lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(dir.c_str()) == 0;
  }
  // From here the stream owns fd and closedir closes it. Each nesting level holds one descriptor
  // open during the recursion.
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return false;
  }
  while (struct dirent* entry = ::readdir(d)) {
    // Following these two would walk the same folder again or climb into its parent.
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string child = dir + "/" + entry->d_name;
    struct stat st;
    if (::lstat(child.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode))
      Deltree(child);
    else
      ::unlink(child.c_str());
  }
  ::closedir(d);
  // Failures on children are not tracked: whatever is left makes rmdir fail, which gives the
  // result for the whole tree.
  return ::rmdir(dir.c_str()) == 0;
}

KivoString GetSystemFontsFolder() { return KivoString(); }

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size) {
  if (host::writeFileAtomically(path, bytes, size)) return true;
  MPTK::logMessage("Kivo: cannot write %s (%s)", path.c_str(), std::strerror(errno));
  return false;
}

bool WriteFileAtomically(const KivoString& path, const void* bytes, size_t size) {
  std::string p;
  return narrow(path, p) && WriteFileAtomically(p, bytes, size);
}

void SetAppDataFolderSource(AppDataFolderSource source) {
  // Source and caches change under one lock, so no caller can cache a folder from the old source
  // after the new one is in.
  AutoCrit guard(folderLock());
  folderSource() = std::move(source);
  gAppDataFolder.clear();
  gAppDataFolder_old.clear();
}

KivoString GetAppDataFolder(bool useOldFolder) {
  AutoCrit guard(folderLock());
  KivoString& cached = useOldFolder ? gAppDataFolder_old : gAppDataFolder;
  if (cached.empty() && folderSource()) {
    // The source runs with the lock held, so other threads asking for the folder wait. The slashes
    // make even three empty parts a non-empty result, so one call per layout is enough.
    AppDataFolderParts parts = folderSource()(useOldFolder);
    cached = parts.baseFolder + L"/" + parts.company + L"/" + parts.folderTitle + L"/";
  }
  return cached;
}

}  // namespace Kivo
