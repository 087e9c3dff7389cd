// Console writer for Windows. A console window shows text in its own output
// code page (850, 437, 1252, 65001, ...), so the bytes are converted from
// code page 850 to UTF-16 and written with WriteConsoleW, which shows the
// umlauts correctly whatever that code page is. Pipes and files get the
// bytes unchanged.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console_writer.h"

namespace {

constexpr UINT CODE_PAGE_850 = 850;
// Pieces small enough for one conversion and one console call each; code
// page 850 has one byte per character, so any cut is a character boundary.
constexpr size_t PIECE_BYTES = 4096;

// The console when standard output is one, otherwise nullptr. Decided once.
HANDLE outputConsole() {
  static const HANDLE console = [] {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return HANDLE{nullptr};
    return GetConsoleMode(output, &mode) ? output : HANDLE{nullptr};
  }();
  return console;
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

bool writeConsole(std::string_view bytes) {
  HANDLE console = outputConsole();
  if (console == nullptr) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  }
  // Anything written through stdout before must come out first.
  std::fflush(stdout);
  for (size_t start = 0; start < bytes.size(); start += PIECE_BYTES) {
    if (!writePieceToConsole(console, bytes.substr(start, PIECE_BYTES))) return false;
  }
  return true;
}
