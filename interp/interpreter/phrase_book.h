// The interpreter's two phrase books, "QuickReply" (answers and fillers for a running
// conversation) and "QuickReference" (travel situations). Each category holds pairs of a
// Japanese phrase (command id n) and its English partner (id n + 1); the ids run on across the
// categories of a book with a few gaps. Japanese phrases may carry notes in 【】 that the menu
// shows but the log leaves out; "～" marks a place the speaker fills in.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace interp {

inline constexpr int kQuickReplyMenu = 132;
inline constexpr int kQuickReferenceMenu = 133;

struct PhrasePair {
  const char* japanese;  // UTF-8
  const char* english;   // UTF-8
};

struct PhraseCategory {
  const char* name;  // UTF-8
  int firstId;       // the Japanese phrase of the first pair
  std::span<const PhrasePair> pairs;
  int LastId() const { return firstId + static_cast<int>(pairs.size()) * 2 - 1; }
};

struct PhraseMenu {
  int resource;  // 132 or 133
  const char* title;
  int firstId, lastId;  // the command ids the book's phrases use
  std::span<const PhraseCategory> categories;
};

const PhraseMenu& QuickReplyMenu();
const PhraseMenu& QuickReferenceMenu();
/// The book of menu resource 132 or 133; null for any other number.
const PhraseMenu* PhraseMenuOf(int resource);
/// The book whose command range holds `id` (132 or 133), or 0; a gap in the range has no item.
int PhraseMenuOfCommand(int id);

/// The text of the phrase with command id `id` in book `resource`, in code page 932, as a menu
/// item gives it (at most 255 bytes); nothing when the book has no such item.
std::optional<std::string> PhraseText(int resource, int id);

}  // namespace interp
