// The three archive kinds: the tar stored in the package's assets, zip files
// (through the host's zip reader) and tar files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "halvex/resource/MResource.h"
#include "halvex/resource/MResourceFiles.h"

namespace host {
class ZipFile;
}

// Where an indexed file's data lies; the index's key is its name.
struct KTarEntry {
  int32_t offset = 0;
  int32_t size = 0;
};

// The package's "assets.tar", mounted under the marker path
// "android_tar_inside_apk" and indexed from "fileset.map" when the package
// has one.
class MResourceArchiveTarInAssets : public MResourceArchive {
 public:
  MResourceArchiveTarInAssets() = default;
  ~MResourceArchiveTarInAssets() override;
  MResourceArchiveTarInAssets(const MResourceArchiveTarInAssets&) = delete;
  MResourceArchiveTarInAssets& operator=(const MResourceArchiveTarInAssets&) = delete;

  int openArchive(const wchar_t* path, const wchar_t* mapPath, int value, const char* key) override;
  bool statFile(const wchar_t* path, MResourceStat& stat) override;
  MResourceFile* openFile(const wchar_t* path) override;
  bool loadFile(const wchar_t* path, unsigned char*& bytes, unsigned int& size) override;

  size_t entryCount() const { return m_index.size(); }

 private:
  const KTarEntry* find(const wchar_t* path) const;
  bool loadMap();

  std::map<std::string, KTarEntry> m_index;
  // Shared with the files opened from it, which may outlive the archive.
  std::shared_ptr<MResourceFileAndroid> m_lpAssetFile;
};

class MResourceArchiveZip : public MResourceArchive {
 public:
  MResourceArchiveZip() = default;
  ~MResourceArchiveZip() override;
  MResourceArchiveZip(const MResourceArchiveZip&) = delete;
  MResourceArchiveZip& operator=(const MResourceArchiveZip&) = delete;

  int openArchive(const wchar_t* path, const wchar_t* mapPath, int value, const char* key) override;
  bool statFile(const wchar_t* path, MResourceStat& stat) override;
  MResourceFile* openFile(const wchar_t* path) override;
  bool loadFile(const wchar_t* path, unsigned char*& bytes, unsigned int& size) override;

 private:
  host::ZipFile* m_lpZip = nullptr;
};

class MResourceArchiveTar : public MResourceArchive {
 public:
  MResourceArchiveTar() = default;
  ~MResourceArchiveTar() override;
  MResourceArchiveTar(const MResourceArchiveTar&) = delete;
  MResourceArchiveTar& operator=(const MResourceArchiveTar&) = delete;

  int openArchive(const wchar_t* path, const wchar_t* mapPath, int value, const char* key) override;
  bool statFile(const wchar_t* path, MResourceStat& stat) override;
  MResourceFile* openFile(const wchar_t* path) override;
  bool loadFile(const wchar_t* path, unsigned char*& bytes, unsigned int& size) override;

  size_t entryCount() const { return m_index.size(); }

 private:
  const KTarEntry* find(const wchar_t* path) const;

  // Keyed by the entry's name widened byte by byte (sign-extended).
  std::map<std::wstring, KTarEntry> m_index;
  // Shared with the files opened from it, which may outlive the archive.
  std::shared_ptr<FILE> m_lpStream;
};

class MResourceArchiveManagerTarInAssets : public MResourceArchiveManager {
 public:
  MResourceArchive* createArchive() override { return new MResourceArchiveTarInAssets; }
};

class MResourceArchiveManagerZip : public MResourceArchiveManager {
 public:
  MResourceArchive* createArchive() override { return new MResourceArchiveZip; }
};

class MResourceArchiveManagerTar : public MResourceArchiveManager {
 public:
  MResourceArchive* createArchive() override { return new MResourceArchiveTar; }
};
