// Lists of tokens filed under the token that stands for them, keyed by serial number: a
// sentence's tokens under its EndOfSentence, a no-translate run under its NoTranslate token.
// Entries live until the database is destroyed. Not locked: one translator's thread uses it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/pipeline/tokens/token.h"

namespace ej {

class CompoundTokenDatabase {
 public:
  virtual ~CompoundTokenDatabase() = default;

  /// Files a copy of `constituents` under `compound`; a serial that already has a list keeps it.
  virtual void Put(Token compound, const std::vector<Token>& constituents);

  /// Appends one constituent to the list under `compound` (starting a list when there is none).
  virtual void Append(Token compound, Token constituent);

  /// Copies the list under `compound` into `out` and returns true; false (out untouched) when
  /// there is none. Only the serial of `compound` counts, not its kind.
  bool Lookup(Token compound, std::vector<Token>& out) const;

  /// Drops the list under `compound`'s serial, if any.
  void Remove(Token compound) { lists_.erase(SerialOf(compound)); }
  void RemoveSerial(std::uint32_t serial) { lists_.erase(serial); }

  std::size_t size() const { return lists_.size(); }

 private:
  std::map<std::uint32_t, std::vector<Token>> lists_;
};

/// The database of each translator's sentences, filed by the sentence retriever.
class SentenceTokensDatabase : public CompoundTokenDatabase {};

}  // namespace ej
