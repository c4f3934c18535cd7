// glibc iconv as the independent peer the conversions are checked against.
#pragma once

#include <iconv.h>

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace codeconv::testing {

// Converts `in` from one iconv encoding to another; nullopt when iconv refuses any byte.
// Opening a descriptor loads conversion modules, so each pair is opened once and reset per use.
inline iconv_t IconvDescriptor(const char* from, const char* to) {
  struct Cache {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, iconv_t> open;
    ~Cache() {
      for (auto& [names, cd] : open) iconv_close(cd);
    }
  };
  static Cache cache;
  std::lock_guard lock(cache.mutex);
  auto& cd = cache.open[{from, to}];
  if (!cd) {
    cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      cache.open.erase({from, to});
      throw std::runtime_error(std::string("iconv_open ") + from + " -> " + to);
    }
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

inline std::optional<std::string> IconvConvert(const char* from, const char* to, std::string_view in) {
  iconv_t cd = IconvDescriptor(from, to);
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  if (rc != static_cast<size_t>(-1)) rc = iconv(cd, nullptr, nullptr, &dst, &dstLeft);  // closing shift
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
}

inline std::string MustConvert(const char* from, const char* to, std::string_view in) {
  auto r = IconvConvert(from, to, in);
  if (!r) throw std::runtime_error(std::string("iconv refused text for ") + from + " -> " + to);
  return *r;
}

}  // namespace codeconv::testing
