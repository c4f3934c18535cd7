#include "webproxy/http/content_type.h"

#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string MediaTypeOf(std::string_view contentType) {
  return LowerAscii(Trim(contentType.substr(0, contentType.find(';'))));
}

std::string CharsetOf(std::string_view contentType) {
  size_t at = contentType.find(';');
  while (at != std::string_view::npos) {
    std::string_view rest = contentType.substr(at + 1);
    size_t next = rest.find(';');
    std::string_view parameter = Trim(rest.substr(0, next));
    size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && EqualNoCase(Trim(parameter.substr(0, equals)), "charset")) {
      std::string_view value = Trim(parameter.substr(equals + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return LowerAscii(Trim(value));
    }
    at = next == std::string_view::npos ? next : at + 1 + next;
  }
  return {};
}

}  // namespace webgate
