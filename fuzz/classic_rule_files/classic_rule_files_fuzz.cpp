// The transfer engine's text files: the input read as GRC.INI (which may hold a tree figure),
// then the same bytes read as an analysis tree under the properties it declared. Neither may
// crash, hang or write outside the engine's areas, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "classic/transfer/rules/grc_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  const std::string text(reinterpret_cast<const char*>(data), size);
  RuleDiagnostics diagnostics;
  SymbolTable symbols(diagnostics);
  TreeNodes nodes(diagnostics);
  PropertyTable properties(nodes, symbols, diagnostics);
  TreeReader trees(nodes, properties, symbols, diagnostics);
  GrcReader grc(nodes, properties, symbols, trees, diagnostics);
  TreeCharStream settings(text, diagnostics);
  grc.ReadGrcSections(settings);
  diagnostics.stopFlag = kRunning;
  TreeCharStream tree(text, diagnostics);
  const std::uint16_t root = trees.ReadTree(tree);
  if (root != kNoNode) {
    const std::uint16_t copy = nodes.CopySubtree(root);
    nodes.DeleteSubtree(copy);
  }
  return 0;
}
