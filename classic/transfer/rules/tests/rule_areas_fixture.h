// The transfer engine's areas, wired together as the sentence driver holds them.
#pragma once

#include "classic/transfer/rules/grc_reader.h"

namespace classic::testing {

struct RuleAreas {
  RuleDiagnostics diagnostics;
  SymbolTable symbols{diagnostics};
  TreeNodes nodes{diagnostics};
  PropertyTable properties{nodes, symbols, diagnostics};
  TreeReader trees{nodes, properties, symbols, diagnostics};
  GrcReader grc{nodes, properties, symbols, trees, diagnostics};

  // Declares a property as GRC.INI would: type 'E' or 'S', value type 'S', 'N' or 'B'.
  std::uint16_t Declare(const char* name, char type, char valueType = 'S') {
    const std::uint16_t s = symbols.InternSymbol(name);
    properties.valueBuffer.type = type;
    properties.valueBuffer.valueType = valueType;
    properties.valueBuffer.count = 0;
    properties.DefineProperty(s);
    return s;
  }
  void Store(std::uint16_t node, std::uint16_t s, std::initializer_list<const char*> values) {
    PropertyValue& b = properties.valueBuffer;
    b.count = 0;
    for (const char* v : values) b.elements[b.count++] = symbols.InternSymbol(v);
    properties.StoreNodeProperty(node, s);
  }
  // The node's values of s, as names.
  std::vector<std::string> Values(std::uint16_t node, std::uint16_t s) {
    properties.LoadNodeProperty(node, s, 'N');
    std::vector<std::string> out;
    for (std::size_t i = 0; i < properties.valueBuffer.count; ++i)
      out.push_back(symbols.IdentStringXfer(properties.valueBuffer.elements[i]));
    return out;
  }
  std::uint16_t ReadTree(const std::string& text) {
    TreeCharStream stream(text, diagnostics);
    return trees.ReadTree(stream);
  }
  int ReadGrc(const std::string& text) {
    TreeCharStream stream(text, diagnostics);
    return grc.ReadGrcSections(stream);
  }
};

}  // namespace classic::testing
