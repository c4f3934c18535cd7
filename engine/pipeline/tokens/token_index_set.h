// An ordered set of token serial numbers, shared by the stages of one translator (for example
// the periods of enumeration labels that the sentence ender finds for the English analysis).
#pragma once

#include <cstdint>
#include <set>

#include "engine/pipeline/tokens/token.h"

namespace ej {

class TokenIndexSet {
 public:
  void Insert(Token t) { serials_.insert(SerialOf(t)); }
  bool Contains(Token t) const { return serials_.contains(SerialOf(t)); }
  void RemoveSerial(std::uint32_t serial) { serials_.erase(serial); }
  std::size_t size() const { return serials_.size(); }
  void Clear() { serials_.clear(); }

 private:
  std::set<std::uint32_t> serials_;
};

}  // namespace ej
