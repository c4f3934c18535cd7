// How the dictionary pages show a dictionary: the file's name and extension, without its drive
// and folders.
#pragma once

#include <QString>

namespace settings::pages {

// Empty for an empty path; folders may be separated by "/" or "\".
QString DisplayNameOfPath(const QString& path);

}  // namespace settings::pages
