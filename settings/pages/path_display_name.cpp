/*
 * Cuts a path after its last separator of either kind, or else after a drive's colon.
 */
#include "settings/pages/path_display_name.h"

#include <algorithm>

namespace settings::pages {

QString DisplayNameOfPath(const QString& path) {
  qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  if (cut < 0 && path.size() >= 2 && path[1] == ':') cut = 1;  // "C:law.sdc"
  return path.mid(cut + 1);
}

}  // namespace settings::pages
