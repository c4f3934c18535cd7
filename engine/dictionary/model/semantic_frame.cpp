/*
 * Turns the text form of a frame into coded slots, and copies and tests such frames. Parse splits
 * the text into words; a keyword picks the slot that later words fill, quoted words become
 * literals and the rest are looked up as class numbers. A work state carries the chosen slot and
 * its fill counts from word to word, and a rule for human subjects runs once all words are in. Two
 * fixed frames are parsed once and then shared.
 */
#include "engine/dictionary/model/semantic_frame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/dictionary/base/byte_string.h"

namespace ej {
namespace {

// The parser's work state: slot 3 only ever stays empty; it keeps the parser's slot index
// within the work frame whatever the keywords.
struct ParseState {
  SemanticSlot slots[4];
  int current = 0;
  int codeCount = 0;
  int literalCount = 0;
  bool subjectNamed = false;

  // Counts restart, so naming a slot again overwrites it from the front: "OBJ1 human food OBJ1
  // place" leaves only "place" in slot 1.
  void Select(int slot) {
    current = slot;
    codeCount = 0;
    literalCount = 0;
  }

  void AddLiteral(const std::string& word) {
    // The word without its first and last byte.
    const std::string literal = word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string();
    if (literalCount >= SemanticSlot::kLiteralCount) {
      return;
    }
    // At most 11 of the 12 bytes are used, so a literal stored here always ends in a NUL; a
    // leading '!' gets one byte of its own on top of the usual ten.
    const std::size_t keep = (!literal.empty() && literal[0] == '!') ? 11 : 10;
    char* field = slots[current].literals[literalCount];
    std::memset(field, 0, SemanticSlot::kLiteralSize);
    std::memcpy(field, literal.data(), std::min(keep, literal.size()));
    ++literalCount;
    if (literalCount < SemanticSlot::kLiteralCount) {
      slots[current].literals[literalCount][0] = '\0';
    }
  }

  void AddClass(std::string_view name) {
    bool excluded = false;
    if (!name.empty() && name[0] == '+') {
      name.remove_prefix(1);
    } else if (!name.empty() && name[0] == '-') {
      name.remove_prefix(1);
      excluded = true;
    }
    const int number = SemanticClassNumber(name);
    if (number < 0 || codeCount >= SemanticSlot::kCodeCount) {
      return;
    }
    // Exclusion is the sign: "-human" is stored as -12, which the subject rule does not take for
    // kHumanClass.
    slots[current].SetCode(codeCount, static_cast<std::int16_t>(excluded ? -number : number));
    ++codeCount;
    if (codeCount < SemanticSlot::kCodeCount) {
      slots[current].SetCode(codeCount, 0);
    }
  }

  // A named subject that may be human may also be a speaker: the first "human" becomes
  // "dospeak" and "human" moves to the first free place.
  void ApplySubjectRule() {
    SemanticSlot& slot = slots[0];
    const int count = slot.CodeCount();
    for (int i = 0; i < count; ++i) {
      if (slot.Code(i) == kHumanClass) {
        slot.SetCode(i, kDospeakClass);
        // "SUBJ human place" goes from 12, 18 to 9, 18, 12. With all eight codes in use there is
        // no room, and "human" is replaced without being added again.
        if (count < SemanticSlot::kCodeCount) {
          slot.SetCode(count, kHumanClass);
          if (count + 1 < SemanticSlot::kCodeCount) {
            slot.SetCode(count + 1, 0);
          }
        }
        return;
      }
    }
  }
};

}  // namespace

SemanticFrame SemanticFrame::Parse(const char* text) {
  ParseState state;
  if (text != nullptr) {
    const char* cursor = text;
    for (std::string word = SplitWord(&cursor); !word.empty(); word = SplitWord(&cursor)) {
      if (word == "N") {
        state.slots[0].flags |= SemanticSlot::kNounFlag;
        state.Select(0);
      } else if (word == "SUBJ") {
        state.slots[0].flags |= SemanticSlot::kRoleFlag;
        state.subjectNamed = true;
        state.Select(0);
      } else if (word == "OBJ1") {
        state.slots[1].flags |= SemanticSlot::kRoleFlag;
        state.Select(1);
      } else if (word == "OBJ2") {
        state.slots[2].flags |= SemanticSlot::kRoleFlag;
        state.Select(2);
      } else if (word[0] == '"') {
        state.AddLiteral(word);
      } else {
        state.AddClass(word);
      }
    }
    if (state.subjectNamed) {
      state.ApplySubjectRule();
    }
  }
  SemanticFrame frame;
  for (int i = 0; i < 3; ++i) {
    frame.slots[i] = state.slots[i];
  }
  return frame;
}

bool SemanticFrame::IsEmpty() const { return slots[0].IsEmpty() && slots[1].IsEmpty() && slots[2].IsEmpty(); }

void SemanticFrame::CopyFrom(const SemanticFrame& source) {
  if (this == &source) {
    return;
  }
  if (source.slots[0].flags & SemanticSlot::kNounFlag) {
    slots[0].Assign(source.slots[0]);
    slots[1].Clear();
    slots[2].Clear();
    return;
  }
  for (int i = 0; i < 3; ++i) {
    slots[i].Assign(source.slots[i]);
  }
}

// The text parses to the noun mark and class 74 in slot 0; slots 1 and 2 stay empty.
const SemanticFrame& ArtifactNounFrame() {
  static const SemanticFrame frame = SemanticFrame::Parse("N artifact");
  return frame;
}

const SemanticFrame& NamedThingNounFrame() {
  static const SemanticFrame frame = SemanticFrame::Parse("N townname personname product");
  return frame;
}

}  // namespace ej
