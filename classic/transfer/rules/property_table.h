// Property definitions of the transfer engine. A node property must be declared before it is
// stored: the grammar settings file declares the sentence-wide ones, rules declare local ones
// while they run, shadowing and escaping them in scopes. Each declaration owns an attribute
// index, the storage of the property on the nodes, so that values stored under a shadowed
// declaration come back when the shadowing ends. Every value passes through the value buffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classic/transfer/rules/rule_diagnostics.h"
#include "classic/transfer/rules/symbol_table.h"
#include "classic/transfer/rules/tree_nodes.h"

namespace classic {

inline constexpr std::size_t kValueElements = 80;

// A property's values: type 'E' one value, 'S' a set, 'N' nothing loaded; value type 'S' symbol,
// 'N' number, 'B' truth value.
struct PropertyValue {
  char type = 'N';
  char valueType = 'N';
  std::array<std::uint16_t, kValueElements> elements{};
  std::uint8_t count = 0;
};

class PropertyTable {
 public:
  static constexpr std::size_t kDefinitions = 350;
  static constexpr std::size_t kStackEntries = 30;
  static constexpr std::size_t kAttributes = 360;
  static constexpr std::size_t kBuckets = 16;

  PropertyTable(TreeNodes& nodes, SymbolTable& symbols, RuleDiagnostics& diagnostics);

  // The operand register every property value passes through.
  PropertyValue valueBuffer;

  // Declares s with the types and elements of the value buffer.
  void DefineProperty(std::uint16_t s);
  void PropDelete(std::uint16_t s);
  void EscapeProperty(std::uint16_t s);
  // A local declaration (the rule instruction): the value buffer holds its operands.
  void DeclareLocalProperty(std::uint16_t s);
  void EnterEscapeScope();
  void LeaveEscapeScope();
  void CloseEscapeScope();
  void ReleaseEscapedProperties();
  // Drops every declaration (the start of a sentence, after the node area's reset: values the
  // nodes held are gone with it).
  void Reset();

  // True, with the definition's types and listed values in the value buffer, when name is a
  // defined property.
  bool LoadPropertyDefinition(std::string_view name);
  // True, with the current definition's type and value type in the value buffer, when s is a
  // defined property.
  bool LoadPropertyTypes(std::uint16_t s);
  // Loads n's value of s (side 'E': the escaped declaration) into the value buffer; the
  // attribute used, or kNoAttribute when s is no defined property.
  std::uint16_t LoadNodeProperty(std::uint16_t n, std::uint16_t s, char side);
  void LoadNodeAttribute(std::uint16_t n, std::uint16_t attribute);
  void StoreNodeProperty(std::uint16_t n, std::uint16_t s);
  void SetNodeProperty(std::uint16_t n, std::uint16_t attribute);

  // Every attribute of a declared property, record by record in bucket order: the current one,
  // then the escaped one, each when there is one.
  std::vector<std::uint16_t> DeclaredAttributes() const;
  // The current attributes alone, in the same order.
  std::vector<std::uint16_t> CurrentAttributes() const;
  // True when s has a definition record.
  bool IsDeclared(std::uint16_t s) const { return Find(s) != 0xFFFF; }

  // The current attribute of s, or kNoAttribute.
  std::uint16_t CurrentAttribute(std::uint16_t s) const;
  std::uint16_t EscapedAttribute(std::uint16_t s) const;

 private:
  struct Definition {
    std::uint16_t symbol = kNoSymbol;
    std::uint16_t current = kNoAttribute;
    std::uint16_t escaped = kNoAttribute;
    std::uint16_t stackTop = 0xFFFF;
    std::uint8_t escapeDepth = 0;
    std::uint16_t next = 0xFFFF;
  };
  struct StackEntry {
    std::uint16_t saved = 0xFFFF;
    std::uint16_t next = 0xFFFF;
  };
  struct Attribute {
    char type = 'N';
    char valueType = 'N';
    std::vector<std::uint16_t> values;  // newest first
    bool free = true;
  };

  // The definition record of s, or 0xFFFF.
  std::uint16_t Find(std::uint16_t s) const { return recordOf_[s]; }
  void Unlink(std::uint16_t record);
  std::uint16_t TakeAttribute();
  void FreeAttribute(std::uint16_t attribute);
  // Pops the newest saved attribute of the record into its current one (none when empty).
  void PopStack(Definition& d);
  // Frees an attribute and removes it from every node.
  void DropAttribute(std::uint16_t attribute);

  TreeNodes& nodes_;
  SymbolTable& symbols_;
  RuleDiagnostics& diagnostics_;
  std::array<Definition, kDefinitions> definitions_{};
  // The record of each symbol: the chains keep the order of the records, this finds them.
  std::vector<std::uint16_t> recordOf_;
  std::array<std::uint16_t, kBuckets> buckets_{};
  std::array<StackEntry, kStackEntries> stack_{};
  std::array<Attribute, kAttributes> attributes_{};
  std::size_t lowestFree_ = 0;
};

}  // namespace classic
