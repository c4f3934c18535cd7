# Writes OUTPUT: a C++ source that holds the rule files given in FILES (a ;-list) as bytes.
set(body "")
foreach(f ${FILES})
  get_filename_component(name ${f} NAME)
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "    {\"${name}\", std::string({${bytes}})},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from data/transfer at build time.
#include <string>
#include <utility>
#include <vector>

namespace ej {

const std::vector<std::pair<std::string, std::string>>& BuiltInRuleTexts() {
  static const std::vector<std::pair<std::string, std::string>> files = {
${body}  };
  return files;
}

}  // namespace ej
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
