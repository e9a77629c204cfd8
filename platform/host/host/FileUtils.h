// Files of the package's asset folder and of the writable (app-data) folder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();

  // The folder the package's assets live in (ends in "/").
  void setAssetRoot(const std::string& folder);
  const std::string& getAssetRoot() const { return assetRoot_; }
  // The per-user writable folder (ends in "/"); created when missing. Unset,
  // it is "halvex/" in the user's data folder ($XDG_DATA_HOME, else
  // ~/.local/share).
  void setWritablePath(const std::string& folder);
  std::string getWritablePath() const;

  // An absolute path stays as it is; a relative one resolves against the
  // asset folder, else against the writable folder when only that holds the
  // file. Without an existing file the asset-folder path is returned.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // The whole file; false when it cannot be read.
  bool getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const;
  void purgeCachedEntries() {}

 private:
  std::string assetRoot_ = "./";
  std::string writablePath_;
};

// Writes the bytes to a temporary file next to path, flushes it to disk and
// renames it over path, so path holds either the old or the new contents.
// False, with errno saying why and an existing file untouched, when any step
// fails. Temporaries of path that killed writers left behind are removed
// first; a live writer's temporary is locked and stays.
bool writeFileAtomically(const std::string& path, const void* bytes, size_t size);

}  // namespace host
