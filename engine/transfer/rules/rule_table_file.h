// The file form of a compiled rule table, as transfer-compile writes it and the engine loads it.
//
// Little-endian. A 36-byte header: "QTRL", u32 version, u32 checksum (of every byte after the
// header, see RuleTableChecksum), then the counts of rules, elements, conditions, prefix-trie nodes and
// suffix-trie nodes and the string pool's size (u32 each). Then the tables, in this order:
//   rules       28 bytes: u32 first element, u16 number, u8 element count (1-15), u8 flags,
//               10 x u16 key codes ended by 0
//   origins     4 bytes per rule: the string "file:line" the rule was written at
//   elements    6 bytes: u32 first condition, u8 condition count, u8 flags (kind, same-node mode)
//   conditions  10 bytes: u32 first argument (a string), u32 second argument (a string for the
//               ending and prefix actions, otherwise a number), u8 flags, u8 opcode
//   tries       10 bytes a node: u16 letter, u16 end-of-word bit, u16 bit, u16 child count,
//               u16 first child (prefix trie, then suffix trie)
//   strings     each a u16 length and its bytes; a string argument is the offset of its length
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/transfer/rules/tree_rule.h"

namespace ej {

inline constexpr std::uint32_t kRuleTableFileVersion = 2;

/// Bytes that are not a well-formed rule table: the message says what is wrong and where.
class BadRuleTable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Serialises a table. Throws std::length_error when a string is longer than 65,535 bytes or a
/// table outgrows its 32-bit offsets.
std::vector<std::uint8_t> WriteRuleTable(const RuleTable& table);

/// Reads and checks a table: its size and checksum, every reference (rules to elements, elements
/// to conditions, arguments and origins to the strings, trie nodes to their children), the
/// element counts, kinds and modes, the flags, the order of the rule numbers and the key codes.
/// Throws BadRuleTable; never reads outside the bytes given.
RuleTable ReadRuleTable(std::span<const std::uint8_t> bytes);

/// The checksum the header holds: 64-bit FNV-1a over the bytes taken as little-endian 8-byte
/// words (the last bytes one by one), its two halves xored.
std::uint32_t RuleTableChecksum(std::span<const std::uint8_t> bytes);

/// Where the checksum sits, and where the checked bytes begin.
inline constexpr std::size_t kRuleTableChecksumOffset = 8;
inline constexpr std::size_t kRuleTableHeaderSize = 36;

}  // namespace ej
