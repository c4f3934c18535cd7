/*
 * Turns UTF-8 text into Shift-JIS; box texts take that step first and then become EUC-JP.
 */
#include "classic/transfer/driver/driver_texts.h"

#include "classic/common/kanji_code.h"
#include "platform/text/cp932.h"

namespace classic {

std::string SjisText(std::string_view utf8) { return platform::text::Utf8ToCp932(utf8); }

std::string BoxText(std::string_view utf8) { return SjisToEucKeepSingle(SjisText(utf8)); }

}  // namespace classic
