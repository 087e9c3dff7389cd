/*
 * Keeps local and global variables in two vectors searched linearly by exact, case-sensitive name,
 * with the local table looked at first. defineVariable refuses function names, then overwrites an
 * existing entry or appends a new one; lookupVariable reports an unknown name with
 * EVAL_ERR_UNDEFINED_NAME and NaN.
 */
#include "eval/variables.h"

#include <limits>

#include "eval/eval_error.h"
#include "eval/function_table.h"

std::vector<Variable> globalVariables;
std::vector<Variable> localVariables;

namespace {

Variable* findVariable(std::vector<Variable>& table, std::string_view name) {
  for (Variable& v : table) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

}  // namespace

void defineVariable(std::string_view name, double value, bool local) {
  // isFunctionName matches only lower case, so a name such as "SIN" is not refused here.
  if (isFunctionName(name)) {
    evalError = EVAL_ERR_RESERVED_NAME;
    return;
  }
  std::vector<Variable>& table = local ? localVariables : globalVariables;
  if (Variable* existing = findVariable(table, name)) {
    existing->value = value;
    return;
  }
  table.push_back(Variable{std::string(name), value});
}

double lookupVariable(std::string_view name) {
  if (const Variable* v = findVariable(localVariables, name)) return v->value;
  if (const Variable* v = findVariable(globalVariables, name)) return v->value;
  evalError = EVAL_ERR_UNDEFINED_NAME;
  return std::numeric_limits<double>::quiet_NaN();
}

void clearLocalVariables() {
  localVariables.clear();
}

void defineConstants() {
  defineVariable("e", 2.718281828459045, false);
  defineVariable("pi", 3.141592653589793, false);
}
