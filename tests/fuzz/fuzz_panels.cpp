// Feeds one input to both readings of the layout settings file.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>

#include "KivoRavez/xml/XMLParser.h"
#include "game/shell/SettingsReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::wstring, Kivo::Settings::Numbers> panels, groups;
  // Each reading opens its own parser on the same bytes, so the second starts from the top
  // whatever the first consumed. Input that does not open skips that reading alone.
  Kivo::XMLParser first;
  if (first.OpenMemory(data, size)) Kivo::ReadAllPanels(first, panels);
  Kivo::XMLParser second;
  if (second.OpenMemory(data, size)) Kivo::ReadPanelGroups(second, groups);
  return 0;
}
