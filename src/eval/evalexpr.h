// The evalexpr tool: one evaluation per input line.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

// The output line for one evaluation: the value as formatNumber writes it
// (NaN as "nan", infinities as "inf" and "-inf"), a TAB, the error code and
// a line feed.
std::string formatResultLine(double value, int32_t code);

// Reads lines (ending at LF, a trailing CR removed) and hands one result
// line for each to write. Stops reading as soon as write returns false (the
// output failed), so that no further input is consumed for nothing. The
// global variables must already be defined.
void runEvalexpr(std::istream& in, const std::function<bool(std::string_view)>& write);
