#include "webproxy/server/proxy_images.h"

namespace webgate {

// The proxy carries no images yet: every name gives an empty image, which the browser shows as
// the button's text.
std::string_view ProxyImage(std::string_view) { return {}; }

}  // namespace webgate
