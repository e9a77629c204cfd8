// A friend's avatar path comes from outside (the friend record the social
// side stored); it may name a picture only when it is a plain file of the
// app-data folder's "avatars" folder.
#pragma once

#include <string>

namespace match3ui {

// folder ends in '/'; an empty folder asks the app-data folder's.
bool IsAvatarFile(const std::string& path, const std::string& folder = std::string());
std::string AvatarFolder();
// name inside the avatar folder.
std::string AvatarFolderPath(const std::string& name);

}  // namespace match3ui
