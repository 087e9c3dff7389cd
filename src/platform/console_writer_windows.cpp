// Console writer for Windows. A console window shows text in its own output
// code page (850, 437, 1252, 65001, ...), so the bytes are converted from
// code page 850 to UTF-16 and written with WriteConsoleW, which shows the
// umlauts correctly whatever that code page is. Pipes and files get the
// bytes unchanged.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/console_writer.h"

namespace {

constexpr UINT CODE_PAGE_850 = 850;
// Pieces small enough for one conversion and one console call each; code
// page 850 has one byte per character, so any cut is a character boundary.
constexpr size_t PIECE_BYTES = 4096;

// The console the stream shows on, or nullptr for a pipe or a file.
HANDLE consoleOf(DWORD standardHandle) {
  HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Decided once per stream.
HANDLE consoleFor(ConsoleStream stream) {
  static const HANDLE output = consoleOf(STD_OUTPUT_HANDLE);
  static const HANDLE error = consoleOf(STD_ERROR_HANDLE);
  return stream == CONSOLE_ERROR ? error : output;
}

bool writePieceToConsole(HANDLE console, std::string_view piece) {
  const int length = static_cast<int>(piece.size());
  std::wstring wide(piece.size(), L'\0');
  const int converted =
      MultiByteToWideChar(CODE_PAGE_850, 0, piece.data(), length, wide.data(), length);
  if (converted <= 0) return false;
  const wchar_t* next = wide.data();
  DWORD left = static_cast<DWORD>(converted);
  while (left > 0) {
    DWORD written = 0;
    if (!WriteConsoleW(console, next, left, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

}  // namespace

bool writeConsole(ConsoleStream stream, std::string_view bytes) {
  std::FILE* file = stream == CONSOLE_ERROR ? stderr : stdout;
  HANDLE console = consoleFor(stream);
  if (console == nullptr) return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Anything written through the C stream before must come out first.
  std::fflush(file);
  for (size_t start = 0; start < bytes.size(); start += PIECE_BYTES) {
    if (!writePieceToConsole(console, bytes.substr(start, PIECE_BYTES))) {
      errno = EIO;
      return false;
    }
  }
  return true;
}

bool holdClosedStandardOutput() {
  // -2: the C run time's mark for a stream that has no handle.
  const intptr_t handle = _get_osfhandle(_fileno(stdout));
  if (handle != -1 && handle != -2) return false;
  const int nullFd = _open("NUL", _O_WRONLY | _O_BINARY);
  if (nullFd >= 0 && nullFd != 1) {
    _dup2(nullFd, 1);
    _close(nullFd);
  }
  return true;
}
