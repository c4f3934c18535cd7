/*
 * Translates between numbered clipboard formats and MIME-typed data, and applies the text rules on
 * the way. Write builds the complete MIME list first and then hands it to WriteMime; Read and Has
 * ask MimeTypes what is on offer, and Read fetches the bytes with ReadMime. Derived classes supply
 * those three calls. Format names live in one process-wide map behind a mutex, so a format other
 * than CF_TEXT must be registered in this process before it can be written or read.
 */
#include "platform/desktop/clipboard.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/text/cp932.h"

namespace platform::desktop {
namespace {

namespace text = platform::text;

// Guards the map returned by Formats(), which hands out a bare reference: hold the lock for as
// long as the map or an iterator into it is used.
std::mutex gFormatsMutex;
std::map<ClipboardFormat, std::string>& Formats() {
  static std::map<ClipboardFormat, std::string> formats;
  return formats;
}

// The result is a view into the caller's bytes and lives no longer than they do.
std::string_view UpToNul(std::string_view bytes) {
  size_t nul = bytes.find('\0');
  return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

}  // namespace

ClipboardFormat RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  // Clipboard formats and window messages share one table of names, as they do on Windows.
  platform::win::UINT number = platform::win::RegisterWindowMessage(name);
  // Checked before the cast to 16 bits, which would otherwise fold a number such as 0x1C000 into
  // 0xC000.
  if (number < 0xC000 || number > 0xFFFF) return 0;
  auto format = static_cast<ClipboardFormat>(number);
  std::lock_guard lock(gFormatsMutex);
  Formats()[format] = std::string(name);
  return format;
}

std::string ClipboardFormatName(ClipboardFormat format) {
  std::lock_guard lock(gFormatsMutex);
  auto found = Formats().find(format);
  // The name is copied while the lock is still held.
  return found == Formats().end() ? std::string() : found->second;
}

std::string MimeTypeOfFormatName(std::string_view name) {
  static const char* digits = "0123456789ABCDEF";
  std::string mime = kRegisteredFormatMimePrefix;
  // Unsigned, so that a byte such as 0xE3 gives the digit indexes 14 and 3; a negative char would
  // index before the table. A space (0x20) becomes %20, and "%" itself becomes %25, which keeps
  // different names apart.
  for (unsigned char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '.' || c == '+' || c == '-';
    if (plain) {
      mime += static_cast<char>(c);
    } else {
      mime += '%';
      mime += digits[c >> 4];
      mime += digits[c & 15];
    }
  }
  return mime;
}

std::string MimeTypeOfFormat(ClipboardFormat format) {
  if (format == CF_TEXT) return kCp932TextMime;
  std::string name = ClipboardFormatName(format);
  return name.empty() ? std::string() : MimeTypeOfFormatName(name);
}

std::string TextFromOwnBlock(std::string_view bytes) {
  std::string_view textBytes = UpToNul(bytes);
  size_t replaced = 0;
  // Converted only to count replacements; the original bytes are what is returned.
  text::Cp932ToUtf16(textBytes, &replaced);
  return replaced == 0 ? std::string(textBytes) : std::string();
}

std::string TextFromForeignBytes(std::string_view bytes) {
  std::string_view textBytes = UpToNul(bytes);
  // substr is fine on text shorter than three bytes, as it just yields less to compare.
  if (textBytes.substr(0, 3) == "\xEF\xBB\xBF") textBytes.remove_prefix(3);
  size_t replaced = 0;
  // UTF-8 is tried first because its strict byte patterns seldom fit code page 932 text by chance,
  // while the reverse test would accept much UTF-8 as wrong characters.
  std::u16string units = text::Utf8ToUtf16(textBytes, &replaced);
  if (replaced == 0) return text::Utf16ToCp932(units);
  text::Cp932ToUtf16(textBytes, &replaced);
  return replaced == 0 ? std::string(textBytes) : std::string();
}

std::string Utf8FormOfText(std::string_view cp932) {
  std::string utf8 = text::Cp932ToUtf8(UpToNul(cp932));
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Drops only a CR directly before LF: "a\r\nb" gives "a\nb", and a lone CR stays.
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    out += utf8[i];
  }
  return out;
}

// On false, data may already hold the entries of earlier blocks, so the caller must discard it.
bool MimeClipboard::ToMimeData(const std::vector<ClipboardBlock>& blocks, MimeData* data) {
  data->clear();
  for (const ClipboardBlock& block : blocks) {
    std::string type = MimeTypeOfFormat(block.format);
    if (type.empty()) return false;
    std::string bytes = block.format == CF_TEXT ? std::string(UpToNul(block.bytes)) : block.bytes;
    // A second block of one format replaces the first, as a second SetClipboardData does.
    std::erase_if(*data, [&](const auto& entry) { return entry.first == type; });
    if (block.format == CF_TEXT) {
      // The UTF-8 companion goes as well, or a second CF_TEXT block would leave the first one's
      // text beside its own.
      std::erase_if(*data, [](const auto& entry) { return entry.first == kUtf8TextMime; });
      data->emplace_back(kUtf8TextMime, Utf8FormOfText(bytes));
    }
    // Moves type and bytes away, so the UTF-8 form has to be made before this.
    data->emplace_back(std::move(type), std::move(bytes));
  }
  return true;
}

bool MimeClipboard::Write(const std::vector<ClipboardBlock>& blocks) {
  MimeData data;
  // Nothing reaches WriteMime unless every block has a MIME type, so one unregistered format
  // leaves the clipboard untouched.
  if (!ToMimeData(blocks, &data)) return false;
  return WriteMime(data);
}

std::optional<std::string> MimeClipboard::ReadText() {
  // Only what the owner offers is asked for: an owner may answer a type it lacks with no bytes.
  std::vector<std::string> types = MimeTypes();
  auto offered = [&](std::string_view type) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  if (offered(kCp932TextMime)) {
    // Bytes that are not valid text end the search with an empty string; only a failed read moves
    // on to the next type.
    if (auto own = ReadMime(kCp932TextMime)) return TextFromOwnBlock(*own);
  }
  for (const char* type : {kUtf8TextMime, kPlainTextMime}) {
    if (!offered(type)) continue;
    if (auto foreign = ReadMime(type)) return TextFromForeignBytes(*foreign);
  }
  return std::nullopt;
}

std::optional<std::string> MimeClipboard::Read(ClipboardFormat format) {
  if (format == CF_TEXT) return ReadText();
  std::string type = MimeTypeOfFormat(format);
  if (type.empty()) return std::nullopt;
  std::vector<std::string> types = MimeTypes();
  if (std::find(types.begin(), types.end(), type) == types.end()) return std::nullopt;
  return ReadMime(type);
}

// Looks at the offered types without fetching any data, so a later Read can still come back with
// nothing.
bool MimeClipboard::Has(ClipboardFormat format) {
  std::vector<std::string> types = MimeTypes();
  auto offered = [&](std::string_view type) {
    for (const std::string& t : types) {
      if (t == type) return true;
    }
    return false;
  };
  if (format == CF_TEXT) return offered(kCp932TextMime) || offered(kUtf8TextMime) || offered(kPlainTextMime);
  std::string type = MimeTypeOfFormat(format);
  return !type.empty() && offered(type);
}

}  // namespace platform::desktop
