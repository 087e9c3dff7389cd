// Console writer for POSIX systems: a terminal whose locale character set is
// UTF-8 gets the umlauts as UTF-8.
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console_writer.h"
#include "platform/text_output.h"

namespace {

// Decided once: only a terminal whose locale says UTF-8 gets converted
// text. The global locale is left alone so that no number conversion can
// ever depend on it.
bool consoleWantsUtf8() {
  static const bool wants = [] {
    if (!isatty(STDOUT_FILENO)) return false;
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return false;
    const char* codeset = nl_langinfo_l(CODESET, user);
    bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    freelocale(user);
    return utf8;
  }();
  return wants;
}

bool writeBytes(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

}  // namespace

bool writeConsole(std::string_view bytes) {
  if (consoleWantsUtf8()) return writeBytes(convertCp850ToUtf8(bytes));
  return writeBytes(bytes);
}
