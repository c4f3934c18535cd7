#include "lexicon/edict_file.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace lexicon {
namespace {

class EucJpDecoder {
 public:
  EucJpDecoder() : cd_(iconv_open("UTF-8", "EUC-JP")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert EUC-JP");
  }
  ~EucJpDecoder() { iconv_close(cd_); }
  EucJpDecoder(const EucJpDecoder&) = delete;
  EucJpDecoder& operator=(const EucJpDecoder&) = delete;

  bool Decode(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 3 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) return false;
    out.resize(out.size() - dst_left);
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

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
      each(*entry);
    }
  }
  return counts;
}

}  // namespace lexicon
