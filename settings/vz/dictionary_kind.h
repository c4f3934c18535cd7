// The kind of an E-to-J dictionary file, told by its extension.
#pragma once

#include <string>

namespace vzsettings {

enum class DictionaryKind { User = 0, Technical = 1, System = 2, Unknown = 3 };

// By the extension from the last dot, without ASCII case: ".vlzu" user, ".vlzo" technical,
// ".vlzs" system, anything else unknown.
DictionaryKind DictionaryKindOfName(const std::string& path);
// The same for a path that names an existing file that is no folder; unknown otherwise.
DictionaryKind DictionaryKindOfPath(const std::string& path);

}  // namespace vzsettings
