// Feeds one input to the XML reader, item by item, and then to the
// properties parser's XML form.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>

#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/properties/KivoPropertiesParser.h"
#include "KivoRavez/xml/XMLParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool byMark : {false, true}) {
    Kivo::XMLParser reader;
    if (!reader.OpenMemory(data, size, byMark)) continue;
    Kivo::XMLElement element;
    while (reader.NextElement(&element)) {
    }
  }
  Kivo::KivoProperties store;
  Kivo::KivoPropertiesParser parser(&store);
  parser.ParsePropertiesXML(data, size);
  return 0;
}
