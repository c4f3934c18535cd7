// Fuzz target for the splitter's rule-file reader and its cutter: the input is a delimiter file,
// an abbreviation file and a text, separated by 0xFF bytes. Every cut must move forward.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "splitter/rule_files.h"
#include "splitter/sentence_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto take = [&in]() {
    const size_t cut = in.find('\xFF');
    const std::string_view part = in.substr(0, cut);
    in.remove_prefix(cut == std::string_view::npos ? in.size() : cut + 1);
    return part;
  };
  const std::string_view delimiters = take();
  const std::string_view abbrevs = take();
  const std::string_view text = in;

  splitter::SplitterTables t;
  if (!splitter::loadRuleText(delimiters, false, t)) return 0;
  if (!splitter::loadRuleText(abbrevs, true, t)) return 0;
  t.abbrevs.add("\x01.\x01", false);
  t.abbrevs.sync(t.delimiters);
  if (!abbrevs.empty() && abbrevs[0] == 's') t.abbrevs.sort();

  splitter::SentenceSource src;
  src.setText(text);
  splitter::SentenceSource::Piece p;
  size_t end = 0;
  size_t pieces = 0;
  while (src.next(t, p)) {
    if (p.length == 0 || p.offset < end || p.offset + p.length > text.size() ||
        p.sentence.size() > p.length) {
      std::abort();
    }
    end = p.offset + p.length;
    if (++pieces > text.size()) std::abort();
  }
  splitter::SingleTextSplitter single;
  single.start(text);
  std::string_view sentence;
  for (size_t n = 0; single.next(t, sentence); ++n) {
    if (n > text.size()) std::abort();
  }
  return 0;
}
