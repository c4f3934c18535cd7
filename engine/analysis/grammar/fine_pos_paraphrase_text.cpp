/*
 * Gives a paraphrase's stored text without its markers and, on request, its target symbol.
 */
#include "engine/analysis/grammar/fine_pos_paraphrase_text.h"

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

std::string FinePOSParaphraseText(const Paraphrase_EX& paraphrase, TargetSymbol* target) {
  // Must precede Rep(); the caller's symbol becomes 0 instead of keeping an old value.
  if (paraphrase.IsNull()) {
    if (target != nullptr) *target = 0;
    return {};
  }
  if (target != nullptr) {
    *target = static_cast<TargetSymbol>(paraphrase.Rep()->ParaphraseInflectionCode(paraphrase.Position()));
  }
  return StripMO2(paraphrase.Text().c_str());
}

}  // namespace ej
