// Reads GRC.INI, the grammar settings file: the "#prop_def" section declares every node
// property the tree and the rules may use ("[" NAME TYPE KIND VALUE ... "]"), and a "#tree_fig"
// section may hold a tree. Read anew for every sentence, after the engine areas are reset.
#pragma once

#include <cstdint>
#include <vector>

#include "classic/transfer/rules/tree_reader.h"

namespace classic {

class GrcReader {
 public:
  GrcReader(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols, TreeReader& trees,
            RuleDiagnostics& diagnostics);

  // Resets the engine areas and reads the whole file: 1, or 0 when a fatal error stopped it.
  int ReadGrcSections(TreeCharStream& stream);
  // Resets the engine areas and makes the definitions the last reading made, in its order,
  // without reading the text again: false (nothing done) unless that reading ended well
  // without a single error or tree figure, and the symbol table has not been loaded since.
  // The same text would make the same calls, so the areas end up the same.
  bool ReplayLastReading();

 private:
  enum class TokenEnd { kSeparator, kBracket, kEndOfText };
  TokenEnd ReadToken(TreeCharStream& stream, std::string& token, std::size_t capacity);
  // One entry after its "["; false when the file ended inside it.
  bool ReadEntry(TreeCharStream& stream);
  // The section after its header line; false at a fatal error.
  bool ReadPropDef(TreeCharStream& stream);
  bool Failed() const { return diagnostics_.stopFlag == kAborted; }

  TreeNodes& nodes_;
  PropertyTable& properties_;
  SymbolTable& symbols_;
  TreeReader& trees_;
  RuleDiagnostics& diagnostics_;

  struct Definition {
    std::uint16_t symbol;
    char type;
    char valueType;
    std::vector<std::uint16_t> values;
  };
  std::vector<Definition> definitions_;
  bool replayable_ = false;
  std::uint32_t symbolGeneration_ = 0;
};

}  // namespace classic
