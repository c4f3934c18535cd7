// The clipboard: blocks of bytes under formats, replaced as a whole, and the windows that are
// told of every change.
//
// On the desktop every format travels under a MIME type. CF_TEXT (code page 932 text) goes under
// our own type, byte for byte, and as UTF-8 text for other programs; a registered format goes
// under "application/x-quorel-<name>". Text that another program copied is read from its UTF-8
// (or, failing that, its code page 932) form. Bytes that are neither read as an empty text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/messages.h"

namespace platform::desktop {

using platform::win::HWND;
using ClipboardFormat = uint16_t;

inline constexpr ClipboardFormat CF_TEXT = 1;

inline constexpr char kCp932TextMime[] = "application/x-quorel-cp932-text";
inline constexpr char kUtf8TextMime[] = "text/plain;charset=utf-8";
inline constexpr char kPlainTextMime[] = "text/plain";
inline constexpr char kRegisteredFormatMimePrefix[] = "application/x-quorel-";

struct ClipboardBlock {
  ClipboardFormat format = 0;
  std::string bytes;
};

// The number of a named format, the same in every process of the user for the same name
// (0xC000..0xFFFF; 0 for an empty name or when the shared table cannot be reached).
ClipboardFormat RegisterClipboardFormat(std::string_view name);
// The name this process registered a format under ("" for CF_TEXT and unknown numbers).
std::string ClipboardFormatName(ClipboardFormat format);
// The MIME type that carries a format ("" for a number this process never registered).
std::string MimeTypeOfFormat(ClipboardFormat format);
// "application/x-quorel-" and the name, with bytes outside A-Z a-z 0-9 _ . + - written %XX.
std::string MimeTypeOfFormatName(std::string_view name);

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Replaces the whole content with these blocks, one a format. CF_TEXT is code page 932 text
  // up to its first NUL; other formats keep their bytes as given. False when nothing was
  // written (a block of an unregistered format, or the clipboard could not be taken); the
  // content is then as it was.
  virtual bool Write(const std::vector<ClipboardBlock>& blocks) = 0;
  // The content under a format, nullopt when there is none. CF_TEXT gives code page 932 text
  // without a NUL, from our own block or from the text of another program; it is empty when
  // those bytes are not text.
  virtual std::optional<std::string> Read(ClipboardFormat format) = 0;
  virtual bool Has(ClipboardFormat format) = 0;

  // WM_CLIPBOARDUPDATE is posted to each listener after every change, ours included.
  virtual bool AddListener(HWND window) = 0;
  virtual bool RemoveListener(HWND window) = 0;
};

// A clipboard over a store of MIME-typed data: the format rules above, shared by the real
// clipboard and the virtual desktop's.
class MimeClipboard : public Clipboard {
 public:
  using MimeData = std::vector<std::pair<std::string, std::string>>;

  bool Write(const std::vector<ClipboardBlock>& blocks) override;
  std::optional<std::string> Read(ClipboardFormat format) override;
  bool Has(ClipboardFormat format) override;

  // The MIME data that stands for these blocks (false for an unregistered format).
  static bool ToMimeData(const std::vector<ClipboardBlock>& blocks, MimeData* data);

 protected:
  virtual bool WriteMime(const MimeData& data) = 0;
  virtual std::optional<std::string> ReadMime(const std::string& type) = 0;
  virtual std::vector<std::string> MimeTypes() = 0;

 private:
  std::optional<std::string> ReadText();
};

// The text rules, for the clipboards and their tests.
// Our own CF_TEXT block: the bytes up to the first NUL when they are code page 932 text, else "".
std::string TextFromOwnBlock(std::string_view bytes);
// Another program's text: up to the first NUL, without a leading byte-order mark; UTF-8 becomes
// code page 932 (a character it lacks becomes "?"); failing UTF-8, code page 932 is taken as it
// is; anything else is "".
std::string TextFromForeignBytes(std::string_view bytes);
// The UTF-8 form offered to other programs: CR LF becomes LF, as Linux programs expect.
std::string Utf8FormOfText(std::string_view cp932);

}  // namespace platform::desktop
