// The avatar files of the app-data folder: framed avatars composed from a
// picture, loaded back as shared images, and names from outside checked
// before they become file names. Every path here stays in the app-data
// folder. Frame thread only (drawing needs the GL context).
#pragma once

#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {
namespace social {

// The app-data folder (ending with "/").
std::string AppDataFolderPath();
// name inside the app-data folder; name must be a safe file name.
std::string AppDataPath(const std::string& name);
// Letters, digits, ".", "_" and "-" only, not empty, and no "..".
bool IsSafeFileName(const std::string& name);
// True when path lies inside the app-data folder as a plain file name.
bool IsAppDataFile(const std::string& path);
// The composed avatar at path + ".png" as a shared image (named by path),
// read afresh; empty when it does not load or is not an app-data file.
SharedItemRef<KivoImage> LoadAvatarFile(const std::string& path);
// The app-data picture file at path (extension included), read afresh.
SharedItemRef<KivoImage> LoadPictureFile(const std::string& path);
// The picture (an image name, or an app-data file with its extension) scaled by max(edge / w,
// edge / h), centred on "images/friends/ava_frame", the frame drawn over
// it, into the in-memory image renderName, saved at path + ".png".
bool ComposeAvatarFile(const std::string& picture, const std::string& renderName, const std::string& path,
                       int edge);
// The composed picture as above, not saved; empty when it cannot be drawn.
SharedItemRef<KivoImage> ComposeAvatarImage(const std::string& picture, const std::string& renderName, int edge);
// Deletes an app-data file (nothing for a path outside the folder).
bool RemoveAppDataFile(const std::string& path);
bool AppDataFileExists(const std::string& path);

}  // namespace social
}  // namespace Kivo
