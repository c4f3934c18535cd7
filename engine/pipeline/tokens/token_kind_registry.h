// The registry of token kind names: records the number and name of every kind. Stages work with
// the numbers; the registry exists so that every program that builds in the pipeline (engine
// server, web proxy) agrees on the vocabulary and can check it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ej {

class TokenKindRegistry {
 public:
  /// An empty registry except for Bad (0), Byte (1) and EOF (2).
  TokenKindRegistry();

  /// The process-wide registry with every kind of the vocabulary registered. Created on first
  /// use (thread-safe), never changed by the pipeline afterwards, destroyed at process exit.
  static TokenKindRegistry& Instance();

  /// Registers `name` under `number` (0: the first free number) and returns the number the
  /// name stands for afterwards. A name already registered keeps its number; a number that
  /// already holds another name keeps it and nothing is registered (the number is still
  /// returned).
  int Register(std::string_view name, int number);

  /// The number registered under `name` (byte-exact, case-sensitive); 0 when none.
  int NumberOf(std::string_view name) const;

  /// The smallest number 0..254 without an entry; 0 when all are taken.
  int FirstFreeKind() const;

  /// The name under `number`, or nullptr.
  const std::string* NameOf(int number) const;

  std::size_t size() const { return entries_.size(); }

 private:
  std::map<int, std::string> entries_;
};

/// The four registration groups, each a fixed sequence of Register calls in ascending order.
void RegisterSentenceKinds(TokenKindRegistry& registry);     // 3-42
void RegisterPOSKinds(TokenKindRegistry& registry);          // 43-68
void RegisterHTMLUnknownKinds(TokenKindRegistry& registry);  // 69-71
void RegisterHTMLTagKinds(TokenKindRegistry& registry);      // 72-254

}  // namespace ej
