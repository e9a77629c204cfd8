// The text atlas: pages (a picture file and its settings), each followed by
// its regions with indented "key: value" lines; a blank line ends a page.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "spine/spine.h"

namespace {

// Dropping '\r' lets files with CRLF line ends parse the same way, and a line holding only blanks
// comes out empty.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// "key: a, b, c" into key and up to four values; false without a colon.
bool keyValues(const std::string& line, std::string* key, std::vector<std::string>* values) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  *key = trim(line.substr(0, colon));
  values->clear();
  std::string rest = line.substr(colon + 1);
  size_t start = 0;
  // At least one value is pushed even when nothing follows the colon, so values[0] exists after
  // success. A fifth value and beyond is dropped.
  while (values->size() < 4) {
    size_t comma = rest.find(',', start);
    values->push_back(trim(rest.substr(start, comma == std::string::npos ? std::string::npos
                                                                          : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// Out-of-range numbers are clamped, not wrapped.
int toInt(const std::vector<std::string>& v, size_t i) {
  // A missing value reads as 0, so a short line such as "xy: 5" gives 5 and 0.
  if (i >= v.size()) return 0;
  long n = std::strtol(v[i].c_str(), nullptr, 10);
  return int(n < -1000000 ? -1000000 : n > 1000000 ? 1000000 : n);
}

// A page without a known size leaves the UVs as they were, which avoids a division by zero. On a
// 256 x 128 page, a rotated region at (64, 32) of width 32 and height 16 gets u 0.25, v 0.25, u2
// 80/256 = 0.3125 and v2 64/128 = 0.5.
void setUVs(spAtlasRegion* r) {
  const spAtlasPage* page = r->page;
  if (page->width <= 0 || page->height <= 0) return;
  const float w = float(page->width), h = float(page->height);
  r->u = r->x / w;
  r->v = r->y / h;
  // A turned region covers height x width texels.
  r->u2 = (r->x + (r->rotate ? r->height : r->width)) / w;
  r->v2 = (r->y + (r->rotate ? r->width : r->height)) / h;
}

}  // namespace

spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject) {
  if (!data || length < 0) return nullptr;
  std::vector<std::string> lines;
  {
    // data needs no terminator, as the scan is bounded by length. A last line without a newline is
    // kept too.
    const char* p = data;
    const char* end = data + length;
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
      const char* stop = nl ? nl : end;
      lines.emplace_back(p, size_t(stop - p));
      p = nl ? nl + 1 : end;
    }
  }
  spAtlas* atlas = new spAtlas;
  atlas->rendererObject = rendererObject;
  std::string prefix = dir ? dir : "";
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';

  spAtlasPage* page = nullptr;
  // The tail pointers address the link to fill next, so pages and regions are appended in file
  // order without a special case for the first.
  spAtlasPage** pageTail = &atlas->pages;
  spAtlasRegion* region = nullptr;
  spAtlasRegion** regionTail = &atlas->regions;
  bool textureMade = false;
  std::string key;
  std::vector<std::string> values;
  // Creating the texture waits until the page's settings have been read, and textureMade keeps it
  // to one call per page however many regions follow.
  auto makeTexture = [&]() {
    if (page && !textureMade) {
      _spAtlasPage_createTexture(page, (prefix + page->name).c_str());
      textureMade = true;
    }
  };
  // Runs once a region's lines are all in, because its UVs need the final position, size and
  // rotation in whatever order they came. By then the page's texture hook has been called. Without
  // an original size the packed size stands in.
  auto finishRegion = [&]() {
    if (!region) return;
    if (region->originalWidth == 0 && region->originalHeight == 0) {
      region->originalWidth = region->width;
      region->originalHeight = region->height;
    }
    setUVs(region);
    region = nullptr;
  };

  for (const std::string& raw : lines) {
    const std::string line = trim(raw);
    if (line.empty()) {
      // Several blank lines in a row do no harm, since both helpers skip a null region or page.
      finishRegion();
      makeTexture();
      page = nullptr;
      continue;
    }
    if (!page) {
      page = new spAtlasPage;
      page->atlas = atlas;
      page->name = line;
      *pageTail = page;
      pageTail = &page->next;
      textureMade = false;
      continue;
    }
    const bool pair = keyValues(line, &key, &values);
    if (pair) {
      // The same key, such as size, belongs to the page until a region name has been seen and to
      // the region afterwards.
      if (!region) {
        // A page setting.
        if (key == "size") {
          page->width = toInt(values, 0);
          page->height = toInt(values, 1);
        }
        continue;
      }
      if (key == "rotate") {
        region->rotate = values[0] == "true" || values[0] == "90";
      } else if (key == "xy") {
        region->x = toInt(values, 0);
        region->y = toInt(values, 1);
      } else if (key == "size") {
        region->width = toInt(values, 0);
        region->height = toInt(values, 1);
      } else if (key == "bounds") {
        region->x = toInt(values, 0);
        region->y = toInt(values, 1);
        region->width = toInt(values, 2);
        region->height = toInt(values, 3);
      } else if (key == "orig") {
        region->originalWidth = toInt(values, 0);
        region->originalHeight = toInt(values, 1);
      } else if (key == "offset") {
        region->offsetX = toInt(values, 0);
        region->offsetY = toInt(values, 1);
      } else if (key == "offsets") {
        region->offsetX = toInt(values, 0);
        region->offsetY = toInt(values, 1);
        region->originalWidth = toInt(values, 2);
        region->originalHeight = toInt(values, 3);
      } else if (key == "index") {
        region->index = toInt(values, 0);
      }
      continue;
    }
    // A region name: the page's settings are complete.
    finishRegion();
    makeTexture();
    region = new spAtlasRegion;
    region->name = line;
    region->page = page;
    *regionTail = region;
    regionTail = &region->next;
  }
  finishRegion();
  makeTexture();
  if (!atlas->pages) {
    spAtlas_dispose(atlas);
    return nullptr;
  }
  return atlas;
}

spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject) {
  if (!path) return nullptr;
  int length = 0;
  char* data = _spUtil_readFile(path, &length);
  if (!data) return nullptr;
  std::string dir(path);
  size_t slash = dir.find_last_of("/\\");
  dir = slash == std::string::npos ? std::string() : dir.substr(0, slash);
  spAtlas* atlas = spAtlas_create(data, length, dir.c_str(), rendererObject);
  // The atlas holds its own copies of the names, so the buffer can go.
  std::free(data);
  return atlas;
}

void spAtlas_dispose(spAtlas* atlas) {
  if (!atlas) return;
  for (spAtlasPage* page = atlas->pages; page;) {
    spAtlasPage* next = page->next;
    // The texture goes first, while the page and its atlas still exist for the hook to read.
    _spAtlasPage_disposeTexture(page);
    delete page;
    page = next;
  }
  for (spAtlasRegion* region = atlas->regions; region;) {
    spAtlasRegion* next = region->next;
    delete region;
    region = next;
  }
  delete atlas;
}

// With duplicate names the first in file order is returned.
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name) {
  if (!atlas || !name) return nullptr;
  for (spAtlasRegion* r = atlas->regions; r; r = r->next)
    if (r->name == name) return r;
  return nullptr;
}
