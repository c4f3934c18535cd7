// The transfer engine's files: the input read as GRC.INI (which may hold a tree figure), then as
// an analysis tree under the properties it declared, then split in two as a symbol index and
// name store and as rule files. None may crash, hang or read outside what it was given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "classic/transfer/rules/grc_reader.h"
#include "classic/transfer/rules/rom_files.h"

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
  const std::vector<std::uint8_t> bytes(data, data + size);
  const std::size_t half = size / 2;
  const std::vector<std::uint8_t> first(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(half));
  std::vector<std::uint8_t> second(bytes.begin() + static_cast<std::ptrdiff_t>(half), bytes.end());
  if (auto index = ParseSymbolIndex(first)) {
    Unscramble(second);
    SymbolTable loaded(diagnostics);
    if (loaded.Load(*index, second)) {
      for (std::size_t id = 0; id < 64 && id < loaded.SymbolCount(); ++id) {
        loaded.LookupSymbol(loaded.IdentStringXfer(static_cast<std::uint16_t>(id)));
      }
      loaded.InternSymbol("NIL");
    }
  }
  RuleImage image;
  std::vector<std::uint8_t> hash = first;
  hash.resize(8192, 0);
  if (!ParseRuleImage(second, hash, first, image)) {
    for (std::uint16_t symbol = 0; symbol < 512; ++symbol) image.FindRule(symbol);
  }
  return 0;
}
