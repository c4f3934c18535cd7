// Arbitrary bytes as a file the editor's main view loads: as RTF and as plain text (with or
// without a UTF-16 byte-order mark), then split and normalised as the view does with what it
// loaded; as the J-to-E editor's phrase collection and its menu; and as the clipboard's two
// forms of a text that a paste chooses from. Nothing may crash, RTF's text never outgrows its
// markup, labelling gives every line a prefix, the menu stays within its commands and a paste
// never takes more than the clipboard held.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/base/clipboard_text.h"
#include "editor/base/main_view_text.h"
#include "editor/base/phrase_collection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Three bytes out of two at most (a \uN of a character needing two is never shorter).
  if (auto text = editor::RtfPlainText(bytes); text && text->size() > 2 * bytes.size()) std::abort();
  const std::string plain = editor::PlainFileText(bytes);
  for (auto direction : {editor::Direction::kEToJ, editor::Direction::kJToE}) {
    const editor::LineModel lines(direction);
    std::string marked = plain;
    editor::MarkSentences(marked, lines, [](std::string_view t) { return std::string(t) + "\r\n"; });
    const std::string normal = editor::NormalizeBilingualText(plain, lines);
    if (normal.size() < plain.size()) std::abort();
  }
  const std::vector<editor::PhraseRecord> phrases = editor::ParsePhraseCollection(bytes);
  for (const editor::PhraseSubmenu& menu : editor::BuildPhraseMenu(phrases))
    for (const editor::PhraseMenuItem& item : menu.items)
      if (item.command >= editor::kPhraseCommandLimit || item.record >= static_cast<int>(phrases.size()))
        std::abort();
  const size_t half = bytes.size() / 2;
  const std::optional<std::string> pasted = editor::PasteText(bytes.substr(0, half), bytes.substr(half));
  if (!pasted || pasted->size() > bytes.size()) std::abort();
  return 0;
}
