// One edge of the chart: a lexical reading of a span, or a constituent built by a rule.
#pragma once

#include <cstdint>

#include "engine/analysis/grammar/grammar_symbols.h"

namespace ej {

struct ChartEdge {
  /// Bits of `flags`.
  static constexpr std::uint8_t kSuppressed = 0x01;      // in a final array: not the group's first edge
  static constexpr std::uint8_t kGroupContinues = 0x02;  // final arrays: the group has a further edge
  static constexpr std::uint8_t kKeyBit = 0x04;          // the symbol key's low bit
  static constexpr std::uint8_t kMatchBit = 0x08;        // matched against rule flag bits 3 and 4
  static constexpr std::uint8_t kFixedClass = 0x10;      // a reading of effective class 1 or 4
  static constexpr std::uint8_t kMarkSatisfied = 0x40;
  static constexpr std::uint8_t kUserPriority = 0x80;  // built on a user entry with priority
  /// Values of `kind` besides a split index.
  static constexpr std::uint8_t kReading = 254;
  static constexpr std::uint8_t kUnary = 255;

  GrammarCode code = 0;
  std::uint16_t featureOffset = 0;  // in the cell's feature store; 0 for none
  std::uint8_t flags = 0;
  std::uint8_t kind = 0;
  std::uint16_t firstLink = 0;   // reading: entry-list index; pair: left child; unary: child
  std::uint16_t secondLink = 0;  // pair: right child; unary: child serial, 0xFFFF when final
  std::uint16_t rule = 0;        // bits 0-13 the rule number
  float score = 0.0f;

  /// The key under which the parser files the edge: code x 2 + key bit.
  std::uint16_t Key() const { return static_cast<std::uint16_t>(code * 2 + ((flags & kKeyBit) ? 1 : 0)); }
};
static_assert(sizeof(ChartEdge) == 16);

}  // namespace ej
