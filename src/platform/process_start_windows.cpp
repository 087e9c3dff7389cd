// Start-up of every Windows program: the C run time expands wildcards in the
// command line, and the standard streams carry bytes unchanged (no LF to
// CR LF translation), so that the output is byte for byte the one written
// on other platforms.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

extern "C" {
// Read by mingw-w64's start-up code before main: on, the C run time
// replaces an argument holding "*" or "?" by the names of the files that
// match it, when there are any.
int _dowildcard = -1;
}

namespace {

[[maybe_unused]] const bool binaryStreams = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace
