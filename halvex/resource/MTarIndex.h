// Building a tar archive's index: by walking its 512-byte headers, or from
// the package's "fileset.map" text. Only entries that lie wholly inside the
// tar are reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace MTarIndex {

// Reads n bytes at a position from the start of the tar; true when all of
// them were read.
using ReadAt = std::function<bool(int64_t position, void* buffer, size_t n)>;
// One regular file: its name's bytes, the offset of its data from the start
// of the tar and its size.
using AddEntry = std::function<void(const std::string& name, int32_t offset, int32_t size)>;

// Walks the headers of a tar of `tarSize` bytes. A header whose checksum
// does not match, or whose size field cannot be a size, logs "Resource:
// archive '<archivePath>' seems to be invalid, WARNING" and ends the walk;
// what was found before stays reported. False when the data is no tar at
// all: its first block cannot be read or fails its checksum.
bool walk(const ReadAt& readAt, int64_t tarSize, const char* archivePath, const AddEntry& add);

// Parses "fileset.map": a count line (not used), then "name|offset|size"
// lines with decimal numbers.
void parseMap(const char* text, size_t length, int64_t tarSize, const AddEntry& add);

// The size field of a header (12 bytes of octal digits); -1 when it holds
// no size a 32-bit index can keep.
int64_t parseSize(const char* field, size_t length);

}  // namespace MTarIndex
