/*
 * Composes framed avatars from a picture and a frame, saves them as PNG files in the app-data
 * folder and loads them back as shared images. Reading, deleting and saving first pass the path
 * through IsAppDataFile, so a path outside the folder, or in a folder below it, ends in false or
 * an empty reference. ComposeAvatarFile draws through ComposeAvatarImage and then saves the render
 * target; LoadAvatarFile reads the result in again. The image manager holds the shared images by
 * name, so composing under the same render name draws into the same image.
 */
#include "game/social/facebook/AvatarFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/render/MRender.h"

namespace Kivo {
namespace social {

namespace {

ImageManager* Images() { return gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr; }

// Creates each parent in turn: "/a/b/" makes "/a/" and then "/a/b/", and i > 0 skips the root
// slash. The mkdir results are ignored because a folder that exists already makes mkdir fail too;
// the stat at the end decides.
bool MakeFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::string sofar;
  for (size_t i = 0; i < folder.size(); ++i) {
    sofar += folder[i];
    if (folder[i] == '/' && i > 0) mkdir(sofar.c_str(), 0755);
  }
  mkdir(folder.c_str(), 0755);
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A picture by image name or, for an app-data file, by its path.
SharedItemRef<KivoImage> Picture(const std::string& name) {
  if (IsAppDataFile(name)) return LoadPictureFile(name);
  ImageManager* images = Images();
  return images ? images->GetSharedImage(name, std::string()) : SharedItemRef<KivoImage>();
}

}  // namespace

std::string AppDataFolderPath() { return KivoStringToString(GetAppDataFolder()); }

// Without a slash among the allowed characters a name cannot lead into another folder, and ".." is
// refused even inside a longer name such as "a..b".
bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

std::string AppDataPath(const std::string& name) { return AppDataFolderPath() + name; }

bool IsAppDataFile(const std::string& path) {
  const std::string folder = AppDataFolderPath();
  // The folder's own path is refused as well, since no file name would be left after the prefix.
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
    return false;
  return IsSafeFileName(path.substr(folder.size()));
}

bool AppDataFileExists(const std::string& path) {
  struct stat st;
  return IsAppDataFile(path) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveAppDataFile(const std::string& path) {
  return AppDataFileExists(path) && std::remove(path.c_str()) == 0;
}

SharedItemRef<KivoImage> LoadAvatarFile(const std::string& path) { return LoadPictureFile(path + ".png"); }

SharedItemRef<KivoImage> LoadPictureFile(const std::string& path) {
  ImageManager* images = Images();
  if (!images || !AppDataFileExists(path)) return SharedItemRef<KivoImage>();
  auto image = std::make_unique<KivoImage>();
  // The unique_ptr still owns the image here, so a file that does not open or has no width frees
  // it on return.
  if (!image->OpenFile(path, true) || image->GetWidth() <= 0) return SharedItemRef<KivoImage>();
  // A file composed again must not come back as the old picture.
  images->RemoveSharedImage(StringToKivoString(path), KivoString());
  bool added = false;
  // release() gives up ownership, so from here the image belongs to the manager's side.
  return images->AddSharedImage(path, image.release(), &added);
}

SharedItemRef<KivoImage> ComposeAvatarImage(const std::string& picture, const std::string& renderName, int edge) {
  ImageManager* images = Images();
  SharedItemRef<KivoImage> frame = Picture("images/friends/ava_frame");
  SharedItemRef<KivoImage> source = Picture(picture);
  if (!images || !frame.Get() || !source.Get() || frame.Get()->GetWidth() <= 0 || source.Get()->GetWidth() <= 0 ||
      source.Get()->GetHeight() <= 0)
    return SharedItemRef<KivoImage>();
  const int w = frame.Get()->GetWidth(), h = frame.Get()->GetHeight();
  // The in-memory image of that name is drawn into, so that everybody who
  // holds it sees the new avatar.
  SharedItemRef<KivoImage> target = images->GetSharedImage(renderName, std::string());
  KivoImage* image = target.Get();
  if (!image) return SharedItemRef<KivoImage>();
  image->Create(w, h);
  if (!image->GetRavezImage() || !image->GetRavezImage()->makeRenderTarget(w, h, true, false, false))
    return SharedItemRef<KivoImage>();
  image->GetRavezImage()->clearRenderTarget();
  {
    Graphics g(image);
    g.ClearClipRect();
    const float sw = static_cast<float>(source.Get()->GetWidth());
    const float sh = static_cast<float>(source.Get()->GetHeight());
    // The larger factor makes the picture cover the whole edge square: a 200 x 100 source with
    // edge 50 gets max(0.25, 0.5) = 0.5 and is drawn 100 x 50, its longer side reaching past the
    // square equally left and right.
    const float scale = std::max(edge / sw, edge / sh);
    const float cx = static_cast<float>(w / 2), cy = static_cast<float>(h / 2);
    g.DrawImageF(source.Get(), cx - sw * scale / 2, cy - sh * scale / 2, sw * scale, sh * scale);
    g.DrawImageF(frame.Get(), 0, 0);
    Graphics::Finalize();
  }
  return target;
}

bool ComposeAvatarFile(const std::string& picture, const std::string& renderName, const std::string& path,
                       int edge) {
  // Checked before any drawing, so a refused path leaves the image called renderName untouched.
  if (!IsAppDataFile(path + ".png")) return false;
  SharedItemRef<KivoImage> composed = ComposeAvatarImage(picture, renderName, edge);
  if (!composed.Get() || !MakeFolder(AppDataFolderPath())) return false;
  // The render target as drawn: bringing the image up to date first would
  // make its picture anew from its (empty) pixels.
  MRender* drawn = composed.Get()->GetPicture();
  return drawn && drawn->savePicture(path.c_str(), 0);
}

}  // namespace social
}  // namespace Kivo
