// The program's run: start-up, command line, search, report and display.
#pragma once

// Runs the whole program for the argument vector and returns the exit code:
// 0, or 1 when the text output could not be written (see
// finishTextOutput). The usage text ends the process from inside, with the
// same exit codes.
int runPolyvista(int argc, char** argv);
