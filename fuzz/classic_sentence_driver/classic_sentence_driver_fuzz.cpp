// The sentence driver's readers of outside bytes: the user's text cut into sentences under
// settings taken from the first byte; the text read as an analysis tree and written out as
// English; and the text cut in three as the alternatives dictionary's block index, entry index
// and item lists, searched for keys taken from the text. None may crash, hang or read outside
// what it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "classic/transfer/driver/alternatives_dictionary.h"
#include "classic/transfer/driver/output_walk.h"
#include "classic/transfer/driver/sentence_splitter.h"
#include "classic/transfer/rules/grc_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const unsigned bits = size ? data[0] : 0;
  ReadingSettings settings;
  settings.blankEnds = bits & 1;
  settings.tabEnds = bits & 2;
  settings.kutenEnds = bits & 4;
  settings.lineBreakEnds = bits & 8;
  settings.exclamationEnds = bits & 16;
  settings.questionEnds = bits & 32;
  settings.keepBlanks = bits & 64;
  settings.keepPeriods = bits & 128;
  for (const std::string& s : SplitSentences(text, settings)) {
    if (s.empty() || s.size() > kSentenceBytes) __builtin_trap();
  }

  RuleDiagnostics diagnostics;
  SymbolTable symbols(diagnostics);
  TreeNodes nodes(diagnostics);
  PropertyTable properties(nodes, symbols, diagnostics);
  TreeReader trees(nodes, properties, symbols, diagnostics);
  GrcReader grc(nodes, properties, symbols, trees, diagnostics);
  TreeCharStream declarations(
      "#prop_def\n[E_LEX E S] [DEL_SPACE E S] [DICT_ID E S] [J_LEX E S] [B_LEX E S] [J_CAT E S] [B_CAT E S]\n"
      "[B_FLAG E S] [OPT_OL E S] [SCHP E S] [SCHC E S]\n#end\n",
      diagnostics);
  grc.ReadGrcSections(declarations);
  TreeCharStream tree(text, diagnostics);
  const std::uint16_t root = trees.ReadTree(tree);
  diagnostics.stopFlag = kRunning;
  std::string english;
  std::vector<OutputWord> words;
  OutputWalk walk(nodes, properties, symbols, {});
  walk.OutputTranslation(root, bits & 1, english, words);
  if (words.size() > OutputWalk::kWordRecords) __builtin_trap();

  const std::size_t third = size / 3;
  std::vector<std::uint8_t> blocks(data, data + third);
  AlternativesDictionary dictionary;
  dictionary.Set(std::move(blocks), std::make_unique<std::istringstream>(text.substr(third, third)),
                 std::make_unique<std::istringstream>(text.substr(2 * third)));
  for (std::size_t at = 0; at + 4 <= size && at < 64; at += 4) {
    const std::string key = text.substr(at, 4);
    const auto first = dictionary.FirstBlock(key);
    if (!first) continue;
    for (std::size_t b = *first; b < dictionary.Blocks() && b < *first + 4; ++b) {
      const auto entries = dictionary.ReadBlock(b);
      if (!entries) break;
      if (entries->size() > AlternativesDictionary::kMostBlockEntries) __builtin_trap();
      for (const auto& e : *entries) {
        std::string item;
        dictionary.ReadItem(e.offset, static_cast<int>(e.number % 5), item);
        if (item.size() > AlternativesDictionary::kBlockBuffer) __builtin_trap();
        dictionary.ReadText(e.offset, 490, item);
        if (item.size() > 490) __builtin_trap();
      }
    }
  }
  return 0;
}
