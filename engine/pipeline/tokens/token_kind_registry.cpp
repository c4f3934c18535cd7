/*
 * Keeps kind names in one map ordered by number, so a number is found by key and a name by
 * scanning the entries. The constructor enters kinds 0 to 2, and Instance then runs the four group
 * functions over 3 to 254, taking the names from TokenKindName.
 */
#include "engine/pipeline/tokens/token_kind_registry.h"

#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

namespace {
void RegisterRange(TokenKindRegistry& registry, int first, int last) {
  for (int n = first; n <= last; ++n) {
    // A number for which TokenKindName gives null is skipped and stays free.
    if (const char* name = TokenKindName(n)) registry.Register(name, n);
  }
}
}  // namespace

TokenKindRegistry::TokenKindRegistry() {
  // Number 0 asks for the first free number, which in the still empty map is 0 itself.
  Register("Bad", 0);
  Register("Byte", 1);
  Register("EOF", 2);
}

TokenKindRegistry& TokenKindRegistry::Instance() {
  // One explicit start-up in place of per-unit static registration objects: the vocabulary is
  // complete before anything can stamp a token, whatever the order of static initialisation.
  static TokenKindRegistry* const instance = [] {
    static TokenKindRegistry registry;
    RegisterSentenceKinds(registry);
    RegisterPOSKinds(registry);
    RegisterHTMLUnknownKinds(registry);
    RegisterHTMLTagKinds(registry);
    return &registry;
  }();
  return *instance;
}

int TokenKindRegistry::Register(std::string_view name, int number) {
  if (int existing = NumberOf(name); existing != 0) return existing;
  if (number == 0) number = FirstFreeKind();
  // A taken number keeps its first name: a new name asking for 2 gets 2 back, while NameOf(2)
  // stays "EOF".
  entries_.try_emplace(number, name);
  return number;
}

int TokenKindRegistry::NumberOf(std::string_view name) const {
  for (const auto& [number, entry] : entries_) {
    if (entry == name) return number;
  }
  return 0;
}

int TokenKindRegistry::FirstFreeKind() const {
  for (int n = 0; n <= kLastTokenKind; ++n) {
    if (!entries_.contains(n)) return n;
  }
  return 0;
}

const std::string* TokenKindRegistry::NameOf(int number) const {
  auto it = entries_.find(number);
  return it == entries_.end() ? nullptr : &it->second;
}

void RegisterSentenceKinds(TokenKindRegistry& registry) { RegisterRange(registry, 3, 42); }
void RegisterPOSKinds(TokenKindRegistry& registry) { RegisterRange(registry, 43, 68); }
void RegisterHTMLUnknownKinds(TokenKindRegistry& registry) { RegisterRange(registry, 69, 71); }
void RegisterHTMLTagKinds(TokenKindRegistry& registry) { RegisterRange(registry, 72, 254); }

}  // namespace ej
