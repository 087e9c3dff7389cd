// Entry point of polyvista on the browser page (a Web Worker runs it): the
// page shows the report as text above the window, so the report written
// into the window goes to standard output too.
#include "app/run.h"
#include "platform/text_output.h"

int main(int argc, char** argv) {
  setWindowTextEcho(true);
  return runPolyvista(argc, argv);
}
