#include "engine/transfer/tree/symbol_tests.h"

#include <string_view>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/word_classes.h"

namespace ej {

namespace {
constexpr int kVerbWordClass = 6;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

const char* SymbolNameOfCode(std::int32_t code) {
  if (code < 0 || code >= kFirstInnerNodeCode) return "";
  return GrammarSymbolName(static_cast<GrammarCode>(code));
}

bool IsVerbSymbolCode(std::int32_t code) {
  if (code < 0 || code >= kFirstInnerNodeCode) return false;
  if (IsCodeInWordClass(kVerbWordClass, static_cast<GrammarCode>(code))) return true;
  const std::string_view name = SymbolNameOfCode(code);
  return name.size() >= 4 && name[0] == 'V' && (name[1] == 'I' || name[1] == 'T') && IsDigit(name[2]) &&
         IsDigit(name[3]);
}

bool IsAdjectiveSymbolCode(std::int32_t code) {
  return std::string_view(SymbolNameOfCode(code)).starts_with("ADJ");
}

bool IsAdverbSymbolCode(std::int32_t code) {
  return std::string_view(SymbolNameOfCode(code)).starts_with("ADV");
}

}  // namespace ej
