// EUC-JP to UTF-8, one piece of text at a time, by glibc's iconv: the encoding of Debian's
// EDICT and of the IPADIC sources.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace lexicon {

class EucJpDecoder {
 public:
  EucJpDecoder() : cd_(iconv_open("UTF-8", "EUC-JP")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert EUC-JP");
  }
  ~EucJpDecoder() { iconv_close(cd_); }
  EucJpDecoder(const EucJpDecoder&) = delete;
  EucJpDecoder& operator=(const EucJpDecoder&) = delete;

  // False when `in` is not EUC-JP.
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

}  // namespace lexicon
