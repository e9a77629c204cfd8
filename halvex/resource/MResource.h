// The one door to packaged files: an ordered list of mounted archives with
// the host's file utilities behind them, and a handle on one open file.
//
// Wide paths hold UTF-16 code units in their cells (the framework's strings);
// they are narrowed to UTF-8 for the host and for the package's tar.
#pragma once

#include <list>
#include <string>
#include <vector>

enum MResourceWhence {
  MRESOURCE_SEEK_SET = 0,
  MRESOURCE_SEEK_CUR = 1,
  MRESOURCE_SEEK_END = 2,
};

// Result codes of files and archives.
enum {
  MRESOURCE_OK = 0,
  MRESOURCE_NO_FILE = 1,
  MRESOURCE_SHORT_READ = 3,
  MRESOURCE_NOT_FOUND = 4,
  MRESOURCE_NO_MEMORY = 5,
};

struct MResourceStat {
  unsigned int size = 0;
};

// How an archive was mounted, so it can be mounted again the same way.
struct MResourceMount {
  std::wstring path;
  std::wstring mapPath;
  int value = 0;
  std::string key;
  bool hasMapPath = false;
  bool hasKey = false;
};

class MResourceFile {
 public:
  virtual ~MResourceFile() {}
  // Sets the position with no bounds check; reads outside the file deliver
  // nothing from outside it.
  virtual int seek(MResourceWhence whence, int offset) = 0;
  virtual int tell(int& position) = 0;
  virtual int read(void* buffer, int length) = 0;
};

class MResourceArchive {
 public:
  virtual ~MResourceArchive() {}
  virtual int openArchive(const wchar_t* path, const wchar_t* mapPath, int value,
                          const char* key) = 0;
  // Asynchronous opening is not used on this platform.
  virtual int openArchiveAsync(const wchar_t* path, const wchar_t* mapPath, int value,
                               const char* key);
  virtual int processArchive();
  virtual int getAsyncProcessStatus();
  virtual bool statFile(const wchar_t* path, MResourceStat& stat) = 0;
  // A new file the caller owns, or null.
  virtual MResourceFile* openFile(const wchar_t* path) = 0;
  // A new buffer (new[]) the caller frees with delete[].
  virtual bool loadFile(const wchar_t* path, unsigned char*& bytes, unsigned int& size) = 0;
};

class MResourceArchiveManager {
 public:
  virtual ~MResourceArchiveManager() {}
  virtual MResourceArchive* createArchive() = 0;
};

typedef void (*MResourceEnumCallback)(const char* name, bool isFolder, void* data);

class MResource {
 public:
  MResource();
  ~MResource();
  MResource(const MResource&) = delete;
  MResource& operator=(const MResource&) = delete;

  // Mounts an archive behind the ones already there; 0 on success, else the
  // last kind's code.
  static int addArchive(const wchar_t* path, const wchar_t* mapPath, int value, const char* key);
  // Unmounts everything; files opened before keep reading until closed.
  static void cleanup();
  // The archives mounted now, in mounting order.
  static std::vector<MResourceMount> mounted();
  // Mounts each again, in order; how many mounted.
  static int remount(const std::vector<MResourceMount>& mounts);
  static void logOpens(bool on);
  static bool getLogOpens();

  static bool fileExists(const wchar_t* path);
  static bool fileExists(const char* path);
  static bool stat(const wchar_t* path, MResourceStat& stat);
  // The whole file in a new buffer (new[]) the caller frees with delete[].
  static bool loadResource(const wchar_t* path, unsigned char*& bytes, unsigned int& size);
  static bool loadResource(const char* path, unsigned char*& bytes, unsigned int& size);
  static std::wstring fullPathForFilename(const wchar_t* path);
  static bool makeDirectory(const wchar_t* path);
  static void enumerateFolder(const char* folder, MResourceEnumCallback callback, void* data);

  // 0 when an archive holds the path; 4 otherwise, with the file system's
  // copy open when there is one (check with seek).
  int open(const wchar_t* path);
  int open(const char* path);
  void close();
  int seek(MResourceWhence whence, int offset);
  int tell(int& position);
  int read(void* buffer, int length);

 private:
  static std::list<MResourceArchive*> m_lArchives;
  static std::vector<MResourceMount> m_lMounts;
  static std::list<MResourceArchiveManager*> m_lArchiveManagers;
  static bool m_bManagersInitialized;
  static bool m_bEnableLogging;

  MResourceFile* m_lpFile = nullptr;
};
