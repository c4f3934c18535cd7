/*
 * Classifies a dictionary file by its extension; the path variant first makes sure that the file
 * exists.
 */
#include "settings/vz/dictionary_kind.h"

#include <sys/stat.h>

#include "platform/files/native_path.h"
#include "platform/text/ascii.h"

namespace vzsettings {

DictionaryKind DictionaryKindOfName(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return DictionaryKind::Unknown;
  // The dot stays in `ext`, and only the last extension counts: "a.vlzu.bak" is unknown.
  const std::string ext = path.substr(dot);
  using platform::text::SameAsciiNoCase;
  if (SameAsciiNoCase(ext, ".vlzu")) return DictionaryKind::User;
  if (SameAsciiNoCase(ext, ".vlzo")) return DictionaryKind::Technical;
  if (SameAsciiNoCase(ext, ".vlzs")) return DictionaryKind::System;
  return DictionaryKind::Unknown;
}

DictionaryKind DictionaryKindOfPath(const std::string& path) {
  if (path.empty()) return DictionaryKind::Unknown;
  const auto native = platform::files::NativePath(path);
  struct stat st {};
  // A path that cannot be converted, a failed stat and a folder all end as unknown, whatever the
  // extension.
  if (!native || stat(native->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return DictionaryKind::Unknown;
  return DictionaryKindOfName(path);
}

}  // namespace vzsettings
