// File-name helpers, folder operations, the per-user data folder and the one
// way the program writes a file.
//
// A separator is "\\" or "/"; the last separator is the later of the last of
// each. Wide paths are converted to UTF-8 for the file system; a path that
// cannot be converted is never used.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

// The text after the last separator (all of it without one); with
// noExtension, also without the part from a "." that follows the separator.
std::string GetFileName(const std::string& path, bool noExtension = false);
KivoString GetFileName(const KivoString& path, bool noExtension = false);
// The text before the last separator ("" without one), with that separator
// when keepSlash.
std::string GetFileDir(const std::string& path, bool keepSlash = false);
KivoString GetFileDir(const KivoString& path, bool keepSlash = false);
// The text after the last "." of the file name, "" when it has none.
KivoString GetFileExt(const KivoString& path);
std::string RemoveTrailingSlash(const std::string& path);
// Drops a three-letter extension (a "." fourth from the end); otherwise the
// path unchanged.
std::string GetPathWithoutExt(const std::string& path);

bool FileExists(const std::string& path);
bool FileExists(const KivoString& path);
// Creates every folder along the path. True when the whole path is a folder
// afterwards.
bool MkDir(const std::string& path);
bool MkDir(const KivoString& path);
bool RemoveFile(const std::string& path);
bool RemoveFile(const KivoString& path);
// Removes a folder with everything in it. Symbolic links are removed, never
// followed. True when the folder is gone.
bool Deltree(const std::string& path);
KivoString GetSystemFontsFolder();

// Writes the bytes to a temporary file in the target's folder, flushes it to
// disk and renames it over the target, so the target holds either the old
// or the new contents. False (with the old file intact) when any step fails.
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size);
bool WriteFileAtomically(const KivoString& path, const void* bytes, size_t size);

// What the per-user data folder is made of. The application object provides
// it: the display's preferences folder (its user folder for the old layout),
// the company name and the folder title.
struct AppDataFolderParts {
  KivoString baseFolder;
  KivoString company;
  KivoString folderTitle;
};
typedef std::function<AppDataFolderParts(bool useOldFolder)> AppDataFolderSource;
// Installs the source and forgets the folders built so far.
void SetAppDataFolderSource(AppDataFolderSource source);

// base + "/" + company + "/" + folder title + "/", built once per process (per
// source) and cached. Empty while no source is installed.
KivoString GetAppDataFolder(bool useOldFolder = false);
extern KivoString gAppDataFolder;
extern KivoString gAppDataFolder_old;

}  // namespace Kivo
