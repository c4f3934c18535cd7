/*
 * Keeps the token lists in a map keyed by serial number alone.
 */
#include "engine/pipeline/tokens/compound_token_database.h"

namespace ej {

void CompoundTokenDatabase::Put(Token compound, const std::vector<Token>& constituents) {
  // try_emplace leaves an existing list untouched, where an indexed assignment would overwrite it.
  lists_.try_emplace(SerialOf(compound), constituents);
}

void CompoundTokenDatabase::Append(Token compound, Token constituent) {
  lists_[SerialOf(compound)].push_back(constituent);
}

bool CompoundTokenDatabase::Lookup(Token compound, std::vector<Token>& out) const {
  // find adds no empty list on a miss, as operator[] would.
  auto it = lists_.find(SerialOf(compound));
  if (it == lists_.end()) return false;
  out = it->second;
  return true;
}

}  // namespace ej
