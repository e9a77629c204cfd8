// Feeds one input to the font description reader, as a bitmap font's
// description and as a TrueType font's companion file. The input is written
// to a file in a temporary asset folder, since descriptions are read by name.
#include <android/log_desktop.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "host/FileUtils.h"

namespace {
std::string gFolder, gFile;

// Runs end at exit(), so the folder goes then.
void removeFolder() {
  std::remove(gFile.c_str());
  rmdir(gFolder.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  char folder[] = "/tmp/fuzz_font_XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  gFolder = folder;
  host::FileUtils::getInstance()->setAssetRoot(gFolder + "/");
  gFile = gFolder + "/f.xml";
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(gFile.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  for (bool companion : {false, true}) {
    Kivo::KivoFont font;
    if (font.ParseXMLFile(L"f.xml", companion)) {
      font.text = new MText();
      font.GetMTextFace();
      font.StringWidth(L"Ab ?");
    }
  }
  return 0;
}
