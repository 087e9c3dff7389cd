// PNG writing for Windows, where Debian has no libpng: zlib compresses the
// rows and computes the checksums, and the file is one IHDR, one IDAT and
// the IEND chunk. As on other platforms the picture goes to a temporary
// file beside the target, which replaces the target only once it is
// complete.
#include <windows.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/png_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

void appendBigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// Length, type, data and the CRC over type and data.
void appendChunk(Bytes& out, std::string_view type, const Bytes& data) {
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeStart,
                          static_cast<uInt>(out.size() - typeStart));
  appendBigEndian(out, static_cast<uint32_t>(crc));
}

// Each row is filter byte 0 (none) and the row's RGB bytes; the alpha byte
// has no visible effect and is left out.
Bytes filteredRows(const Surface& s) {
  const size_t width = static_cast<size_t>(s.width);
  Bytes rows;
  rows.reserve((width * 3 + 1) * static_cast<size_t>(s.height));
  for (size_t y = 0; y < static_cast<size_t>(s.height); ++y) {
    rows.push_back(0);
    for (size_t x = 0; x < width; ++x) {
      const uint32_t p = s.pixels[y * width + x];
      rows.push_back(static_cast<unsigned char>(p >> 16));
      rows.push_back(static_cast<unsigned char>(p >> 8));
      rows.push_back(static_cast<unsigned char>(p));
    }
  }
  return rows;
}

// The whole file, or an empty result when zlib fails.
Bytes pngBytes(const Surface& s) {
  const Bytes rows = filteredRows(s);
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);

  Bytes header;
  appendBigEndian(header, static_cast<uint32_t>(s.width));
  appendBigEndian(header, static_cast<uint32_t>(s.height));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering,
  // no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});

  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", packed);
  appendChunk(file, "IEND", {});
  return file;
}

std::string failure(const char* what, const std::string& path, int cause) {
  return std::string(what) + " " + path + ": " + std::strerror(cause);
}

// Writes bytes into a new file and closes it; 0 or the errno of the first
// failure.
int writeFile(const std::string& path, const Bytes& bytes, bool& created) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  created = file != nullptr;
  if (file == nullptr) return errno != 0 ? errno : EACCES;
  int cause = 0;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) {
    cause = errno != 0 ? errno : EIO;
  }
  errno = 0;
  if (std::fclose(file) != 0 && cause == 0) cause = errno != 0 ? errno : EIO;
  return cause;
}

}  // namespace

bool writePng(const Surface& s, const std::string& path, std::string& error) {
  if (s.width < 1 || s.height < 1) {
    error = "no picture to write";
    return false;
  }
  const Bytes bytes = pngBytes(s);
  if (bytes.empty()) {
    error = failure("cannot write", path, ENOMEM);
    return false;
  }
  const std::string temporary = path + ".tmp-" + std::to_string(GetCurrentProcessId());
  bool created = false;
  errno = 0;
  const int cause = writeFile(temporary, bytes, created);
  if (cause != 0) {
    error = failure(created ? "cannot write" : "cannot create", path, cause);
    if (created) std::remove(temporary.c_str());
    return false;
  }
  if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error = failure("cannot create", path, EACCES);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
