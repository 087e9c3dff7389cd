// Does not compile, on purpose: the test cp850_literal_unknown_character
// checks that a literal with a character outside code page 850's table (an
// e with acute accent here) stops the compiler, naming the reason.
#include "platform/cp850_literal.h"

const char* const WORD = "Café"_cp850;
