// Entry point of polyvista-exact.
#include "app/exact_run.h"

int main(int argc, char** argv) {
  return runPolyvistaExact(argc, argv);
}
