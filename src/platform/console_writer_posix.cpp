// Console writer for POSIX systems: a terminal whose locale character set is
// UTF-8 gets the umlauts as UTF-8.
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console_writer.h"
#include "platform/text_output.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Compiled to WebAssembly, every standard stream claims to be a terminal of
// a UTF-8 locale; only node, if it runs the program, knows better. On the
// browser page there is no terminal.
// clang-format off
EM_JS(int, hostTerminalWantsUtf8, (int fd), {
  if (typeof process == "undefined" || !process.versions || !process.versions.node) return 0;
  if (!require("tty").isatty(fd)) return 0;
  var locale = process.env.LC_ALL || process.env.LC_CTYPE || process.env.LANG || "";
  return locale.toUpperCase().replace("-", "").indexOf("UTF8") >= 0 ? 1 : 0;
});
// clang-format on
#endif

namespace {

// Only a terminal whose locale says UTF-8 gets converted text. The global
// locale is left alone so that no number conversion can ever depend on it.
bool terminalWantsUtf8(int fd) {
#ifdef __EMSCRIPTEN__
  return hostTerminalWantsUtf8(fd) != 0;
#endif
  if (!isatty(fd)) return false;
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return false;
  const char* codeset = nl_langinfo_l(CODESET, user);
  bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  freelocale(user);
  return utf8;
}

// Decided once per stream.
bool wantsUtf8(ConsoleStream stream) {
  static const bool output = terminalWantsUtf8(STDOUT_FILENO);
  static const bool error = terminalWantsUtf8(STDERR_FILENO);
  return stream == CONSOLE_ERROR ? error : output;
}

bool writeBytes(std::string_view bytes, std::FILE* file) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

bool writeConsole(ConsoleStream stream, std::string_view bytes) {
  std::FILE* file = stream == CONSOLE_ERROR ? stderr : stdout;
  if (wantsUtf8(stream)) return writeBytes(convertCp850ToUtf8(bytes), file);
  return writeBytes(bytes, file);
}

bool holdClosedStandardOutput() {
  if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return false;
  const int nullFd = open("/dev/null", O_WRONLY);
  if (nullFd >= 0 && nullFd != STDOUT_FILENO) {
    dup2(nullFd, STDOUT_FILENO);
    close(nullFd);
  }
  return true;
}
