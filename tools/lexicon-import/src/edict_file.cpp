/*
 * Splits EUC-JP text into lines, decodes each to UTF-8 and passes the entries that parse to a
 * callback, counting as it goes.
 */
#include "lexicon/edict_file.h"

#include "lexicon/euc_jp_decoder.h"

namespace lexicon {

EdictFileCounts ReadEdict(std::string_view euc_jp, const std::function<void(const EdictEntry&)>& each) {
  EdictFileCounts counts;
  EucJpDecoder decoder;
  std::string utf8;
  std::size_t start = 0;
  while (start < euc_jp.size()) {
    std::size_t end = euc_jp.find('\n', start);
    if (end == std::string_view::npos) end = euc_jp.size();
    std::string_view line = euc_jp.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    ++counts.lines;
    if (!decoder.Decode(line, utf8)) {
      ++counts.undecodable;
      continue;
    }
    if (auto entry = ParseEdictLine(utf8)) {
      ++counts.entries;
      // The entry lives just for this call, so a callback that needs it later must copy it.
      each(*entry);
    }
  }
  return counts;
}

}  // namespace lexicon
