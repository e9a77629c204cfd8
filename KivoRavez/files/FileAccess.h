// Assets are found by a short name through an ordered list of candidate
// folders (updates, device folders, "1024/", the root), language variants and
// the file kind's extensions.
#pragma once

#include <vector>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

enum eFileType {
  eFileTypeImage = 0,         // ".png", ".jpg", ".bmp", ".PNG", ".JPG", ".BMP", ""
  eFileTypeOwnExtension = 1,  // the name's own extension, cut off the name
  eFileTypeAtlas = 2,         // ".atlas"
  eFileTypeSkeleton = 3,      // ".json", ".skel"
};

// Appends the candidate paths in search order; for kind 1 the extension is
// cut off *name.
void LoadSearchPaths(std::vector<KivoString>* out, KivoString* name, eFileType kind);

// Loads the first existing candidate into a new buffer the caller frees with
// delete[]; its path goes to *foundPath (required). False when no candidate
// exists, leaving data, size and *foundPath untouched.
bool OpenFile(KivoString& name, unsigned char*& data, unsigned int& size, eFileType kind,
              KivoString* foundPath);

bool _fileExists(const KivoString& path);
bool _loadResource(const KivoString& path, unsigned char*& data, unsigned int& size);

}  // namespace Kivo
