// The help of polyvista-exact: what the certified analysis computes, the
// exact forms, the switches that matter to it, the audit and its verdicts,
// and the JSON document. German, in code page 850 like every other text.
#pragma once

#include <string_view>

// The banner with callName's usage line, then the help body; always
// succeeds (a failed write shows in finishTextOutput).
void printExactHelp(std::string_view callName);
