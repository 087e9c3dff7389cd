// Entry point of polyvista, or with POLYVISTA_WEB_EXACT of polyvista-exact,
// on the browser page (a Web Worker runs it): the page shows the report as
// text above the window, so the report written into the window goes to
// standard output too.
#include <cstdlib>

#ifdef POLYVISTA_WEB_EXACT
#include "app/exact_run.h"
#define RUN_PROGRAM runPolyvistaExact
#else
#include "app/run.h"
#define RUN_PROGRAM runPolyvista
#endif
#include "platform/text_output.h"

int main(int argc, char** argv) {
  setWindowTextEcho(true);
  // The program sleeps while it waits for keys, and main's caller has gone
  // by the time it returns; exit tells the page that the run is over.
  std::exit(RUN_PROGRAM(argc, argv));
}
