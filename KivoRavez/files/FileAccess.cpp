/*
 * Turns a short asset name into an ordered list of full paths and loads the first one that exists.
 * The device gives the folders, the app version and language give further variants, and the file
 * kind gives the extensions. LoadSearchPaths combines these, and OpenFile probes the result
 * through _fileExists and _loadResource. Order is priority throughout, so moving an entry changes
 * which file wins.
 */
#include "KivoRavez/files/FileAccess.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/resource/MResource.h"

namespace Kivo {
namespace {

// Extensions are tried from left to right. The empty last entry lets a name that already carries
// its extension match as it stands.
const wchar_t* const kImageExtensions[] = {L".png", L".jpg", L".bmp", L".PNG",
                                           L".JPG", L".BMP", L""};
const wchar_t* const kAtlasExtensions[] = {L".atlas"};
const wchar_t* const kSkeletonExtensions[] = {L".json", L".skel"};

// Folders prepared for the device's class and screen, in search order.
std::vector<KivoString> deviceFolders() {
  const std::string suffix = MDisplay::getGameRatio().key;
  const int deviceClass = Tools::getDeviceType();
  const bool retina = MDisplay::isRetina();
  std::vector<KivoString> f;
  auto is = [&](const char* s) { return suffix == s; };
  if (deviceClass == 1) {  // phone
    if (!retina) {
      f = {L"480/"};
    } else if (is("_187")) {
      f = {L"1334/", L"960/"};
    } else if (is("_80")) {
      f = {L"2208/", L"2048/"};
    } else if (is("_88")) {
      f = {L"1136/", L"960/"};
    } else if (is("_40")) {
      f = {L"960x720/", L"960/"};
    } else if (is("_32")) {
      f = {L"1024x640/", L"960/"};
    } else if (is("_44")) {
      f = {L"1046/", L"960/"};
    } else if (is("_53")) {
      f = {L"1066/", L"960/"};
    } else if (is("_66")) {
      f = {L"1092/", L"960/"};
    } else if (is("_89")) {
      f = {L"1138x640/", L"960/"};
    } else {
      f = {L"960/"};
    }
  } else if (deviceClass == 0) {  // tablet
    if (retina) {
      // A retina tablet appends rather than assigns, so a wide-screen folder comes before 2048/
      // instead of replacing it.
      if (is("_171")) f.push_back(L"2732/");
      if (is("_102")) f.push_back(L"2456/");
      f.push_back(L"2048/");
    } else if (is("750")) {
      f = {L"750/"};
    } else if (is("_57")) {
      f = {L"1138x768/"};
    } else if (is("_102")) {
      f = {L"1228/"};
    } else if (is("_116")) {
      f = {L"1256/"};
    } else if (is("_128")) {
      f = {L"1280/"};
    } else if (is("_143")) {
      f = {L"1310/"};
    } else if (is("_171")) {
      f = {L"1366/"};
    }
  } else {  // FireTV
    if (retina) {
      // The key can equal only one of the two suffixes, so these assignments never overwrite each
      // other. The general FireTV folders are appended after them.
      if (is("_171")) f = {L"2732_FireTV/", L"2732/"};
      if (is("_102")) f = {L"2456_FireTV/", L"2456/"};
      if (Tools::get_device_name().find("AFTM") != std::string::npos)
        f.push_back(L"2048_FireTV_Stick/");
      f.push_back(L"2048_FireTV/");
      f.push_back(L"2048/");
      f.push_back(L"1024_FireTV/");
    } else {
      if (is("_171")) f = {L"1366_FireTV/", L"1366/"};
      if (is("_102")) f = {L"1228_FireTV/", L"1228/"};
      f.push_back(L"1024_FireTV/");
    }
  }
  f.push_back(L"1024/");
  f.push_back(L"");
  return f;
}

}  // namespace

void LoadSearchPaths(std::vector<KivoString>* out, KivoString* name, eFileType kind) {
  if (!out || !name) return;
  std::vector<KivoString> extensions;
  switch (kind) {
    case eFileTypeImage:
      extensions.assign(std::begin(kImageExtensions), std::end(kImageExtensions));
      break;
    case eFileTypeOwnExtension: {
      // "ui/help.txt" becomes the name "ui/help" and the extension ".txt". The cut lets the
      // language go in between, as in "ui/help_de.txt".
      size_t dot = name->rfind(L'.');
      if (dot != KivoString::npos) {
        extensions.push_back(name->substr(dot));
        name->erase(dot);
      }
      break;
    }
    case eFileTypeAtlas:
      extensions.assign(std::begin(kAtlasExtensions), std::end(kAtlasExtensions));
      break;
    case eFileTypeSkeleton:
      extensions.assign(std::begin(kSkeletonExtensions), std::end(kSkeletonExtensions));
      break;
    default: break;
  }
  // A name without a dot, or an unknown kind, still needs one pass of the inner loop. With an
  // empty list there would be no candidates at all.
  if (extensions.empty()) extensions.push_back(L"");

  const std::string lang = Tools::get_lang();
  // English files carry no suffix. An empty language also switches off the localised candidates
  // below, which would only repeat the plain ones.
  const KivoString language = lang == "en" ? KivoString() : L"_" + StringToKivoString(lang);
  KivoString version = gKivoAppBase ? gKivoAppBase->GetVersion() : KivoString();
  // Without an app object the version is empty and the folder is "Updates/v/".
  const KivoString updates = GetAppDataFolder() + L"Updates/v" + version + L"/";
  const KivoString& n = *name;

  // Folder is the outer loop, so every extension is tried in one folder before the next folder.
  // Within one pair the localised names come before the plain ones, and the update folder before
  // the installed files. Four folders and the seven image extensions give 84 candidates in English
  // and 168 in another language.
  for (const KivoString& folder : deviceFolders()) {
    for (const KivoString& ext : extensions) {
      if (!language.empty()) {
        out->push_back(updates + n + language + ext);
        out->push_back(updates + folder + n + language + ext);
        out->push_back(folder + n + language + ext);
      }
      // This path doesn't depend on the device folder and so recurs for each one. It comes first,
      // so a file directly in the update folder beats one in its device subfolder.
      out->push_back(updates + n + ext);
      out->push_back(updates + folder + n + ext);
      out->push_back(folder + n + ext);
    }
  }
}

// With eFileTypeOwnExtension the caller's name loses its extension, even when nothing is found.
bool OpenFile(KivoString& name, unsigned char*& data, unsigned int& size, eFileType kind,
              KivoString* foundPath) {
  std::vector<KivoString> candidates;
  LoadSearchPaths(&candidates, &name, kind);
  for (const KivoString& path : candidates) {
    if (!_fileExists(path)) continue;
    if (MResource::getLogOpens())
      MPTK::logMessage("FileManager. finded file: %s", KivoStringToString(path).c_str());
    if (foundPath) *foundPath = path;
    // The search ends at the first file that exists. If loading it fails, the result is false and
    // later candidates are not tried.
    return _loadResource(path, data, size);
  }
  return false;
}

bool _fileExists(const KivoString& path) { return MResource::fileExists(path.c_str()); }

bool _loadResource(const KivoString& path, unsigned char*& data, unsigned int& size) {
  return MResource::loadResource(path.c_str(), data, size);
}

}  // namespace Kivo
