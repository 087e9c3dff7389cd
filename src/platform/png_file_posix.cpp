// PNG writing on POSIX systems, through libpng. The picture goes to a
// temporary file beside the target, which is renamed to the target only once
// it is complete, so that a failed write never leaves a partial file under
// the target's name.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/png_file.h"

namespace {

// libpng's default handler would print its own message; the caller reports
// the failure with the cause kept here. A handler must not return.
[[noreturn]] void keepWriteError(png_structp png, png_const_charp) {
  int* cause = static_cast<int*>(png_get_error_ptr(png));
  if (*cause == 0) *cause = errno != 0 ? errno : EIO;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports failures by longjmp; nothing with a destructor may live
// between its setjmp and the calls that can fail. Returns 0 or the errno of
// the failure.
int writeRows(std::FILE* file, int32_t width, int32_t height, png_bytepp rows) {
  int cause = 0;
  errno = 0;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &cause, keepWriteError, ignoreWarning);
  if (png == nullptr) return ENOMEM;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return ENOMEM;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return cause != 0 ? cause : EIO;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

// The permissions fopen would give a new file: 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the rows into the open temporary file and closes it; 0 or the
// errno of the first failure.
int writeAndClose(std::FILE* file, const Surface& s, png_bytepp rows) {
  int cause = writeRows(file, s.width, s.height, rows);
  errno = 0;
  if (std::fflush(file) != 0 && cause == 0) cause = errno != 0 ? errno : EIO;
  if (std::ferror(file) && cause == 0) cause = EIO;
  errno = 0;
  if (std::fclose(file) != 0 && cause == 0) cause = errno != 0 ? errno : EIO;
  return cause;
}

std::string failure(const char* what, const std::string& path, int cause) {
  return std::string(what) + " " + path + ": " + std::strerror(cause);
}

}  // namespace

bool writePng(const Surface& s, const std::string& path, std::string& error) {
  if (s.width < 1 || s.height < 1) {
    error = "no picture to write";
    return false;
  }
  const size_t width = static_cast<size_t>(s.width);
  std::vector<png_byte> rgb(width * static_cast<size_t>(s.height) * 3);
  std::vector<png_bytep> rows(static_cast<size_t>(s.height));
  for (size_t i = 0; i < s.pixels.size(); ++i) {
    const uint32_t p = s.pixels[i];
    rgb[3 * i] = static_cast<png_byte>(p >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(p >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(p);
  }
  for (size_t y = 0; y < rows.size(); ++y)
    rows[y] = rgb.data() + y * width * 3;

  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = failure("cannot create", path, errno);
    return false;
  }
  std::FILE* file = fchmod(fd, newFileMode()) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    error = failure("cannot create", path, errno);
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  const int cause = writeAndClose(file, s, rows.data());
  if (cause != 0) {
    error = failure("cannot write", path, cause);
    unlink(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = failure("cannot create", path, errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
