// One sentence pair as it travels between an archive and its users.
#pragma once

#include <cstdint>
#include <string>

namespace ej {

class QMVDictionary;

struct QMVMatchRecord {
  // The archive that produced the match; null until a lookup sets it. Not owned.
  QMVDictionary* sourceDictionary = nullptr;
  // The record's node in the forward trie: its identity in the matching code.
  std::uint32_t forwardNode = 0;
  std::uint32_t backwardNode = 0;
  std::string source;
  // translation[0] is used at kind 23 (Dearu), [1] at 22 (Desu), [2] at 21 (Da).
  std::string translation[3];

  // The translation used at a politeness kind code (21, 22 or 23; any other code reads as 23).
  std::string& TranslationFor(int kind) { return translation[TranslationIndex(kind)]; }
  const std::string& TranslationFor(int kind) const { return translation[TranslationIndex(kind)]; }
  static int TranslationIndex(int kind) { return kind == 21 ? 2 : kind == 22 ? 1 : 0; }
};

// Politeness kind codes of the E-to-J engine.
inline constexpr int kKindDa = 21;
inline constexpr int kKindDesu = 22;
inline constexpr int kKindDearu = 23;

}  // namespace ej
