/*
 * Finds a built-in image by scanning the table in order; the first matching name wins.
 */
#include "webproxy/server/proxy_images.h"

#include "webproxy/text/proxy_strings.h"

namespace webgate {

std::string_view ProxyImage(std::string_view name) {
  for (const ProxyImageEntry& image : ProxyImageTable())
    if (EqualNoCase(image.name, name)) return image.gif;
  return {};
}

}  // namespace webgate
