// Outside text through the dictionary model: semantic frame texts from dictionary data, and
// headwords and keys through the temporary dictionary and the headword order. Any invariant
// broken traps, so the fuzzer reports it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace {

// Uses the input twice: whole, as a semantic frame text whose parsed slots must stay in range, and
// split at newlines, as headwords that are added to a temporary dictionary and then looked up,
// prefix-searched and iterated. Neighbouring lines also test the headword order by itself. A
// broken expectation ends in Check, whose trap stops the run at once.
void Check(bool ok) {
  if (!ok) {
    __builtin_trap();
  }
}

// Reduces a comparison to -1, 0 or 1, so that 5 one way and -2 the other still count as opposite.
int Sign(int v) { return (v > 0) - (v < 0); }

void FuzzFrame(const std::string& text) {
  const ej::SemanticFrame frame = ej::SemanticFrame::Parse(text.c_str());
  for (const ej::SemanticSlot& slot : frame.slots) {
    Check(slot.CodeCount() <= ej::SemanticSlot::kCodeCount);
    for (int i = 0; i < slot.CodeCount(); ++i) {
      // A code may be negative, so its magnitude is tested: -5 is tested as 5, and 0 fails.
      const int code = slot.Code(i) < 0 ? -slot.Code(i) : slot.Code(i);
      Check(code > 0 && code < static_cast<int>(ej::kSemanticClassCount));
    }
    for (int i = 0; i < slot.LiteralCount(); ++i) {
      Check(slot.Literal(i).size() <= 11);
    }
    Check((slot.flags & ej::SemanticSlot::kCarriedFlag) == 0);
  }
  // Starts from a filled text, so that CopyFrom is not tried only on a fresh frame.
  ej::SemanticFrame copy = ej::SemanticFrame::Parse("SUBJ human OBJ1 place OBJ2 food");
  copy.CopyFrom(frame);
  // The copy may differ in emptiness only when the source's first slot carries the noun flag.
  Check(copy.IsEmpty() == frame.IsEmpty() || (frame.slots[0].flags & ej::SemanticSlot::kNounFlag));
}

void FuzzDictionary(const std::vector<std::string>& lines) {
  ej::Dictionary_EX d = ej::CreateTemporaryDictionary();
  for (const std::string& line : lines) {
    ej::Entry_EX e = d.AddEntry(line);
    const ej::FinePOS_EX f = e.Rep()->AddFinePOS();
    e.Rep()->AddParaphrase(f.Position());
  }
  for (const std::string& line : lines) {
    // The expected headword ends at the first NUL: a line of "ab", NUL, "c" must come back as
    // "ab".
    const std::string headword = line.substr(0, line.find('\0'));
    bool found = false;
    for (auto it = d.Lookup(line); !it.AtEnd(); it.Advance()) {
      // Every hit need only compare equal, but one of them must match byte for byte to set found.
      Check(ej::HeadwordCompare(it.Current().Headword().c_str(), headword.c_str()) == 0);
      found = found || it.Current().Headword() == headword;
    }
    // The limit is tested on the whole line, NUL and tail included, because that is the key given
    // to Lookup. A longer key must not find its headword.
    Check(found == (line.size() <= ej::kMaxLookupKeyLength));
    int prefixed = 0;
    for (auto it = d.LookupPrefix(headword); !it.AtEnd(); it.Advance()) {
      ++prefixed;
    }
    Check(prefixed >= 1 || headword.size() > ej::kMaxLookupKeyLength);
  }
  // Iteration is in headword order.
  std::string previous;
  bool first = true;
  for (auto it = d.Begin(); !it.AtEnd(); it.Advance()) {
    const std::string word = it.Current().Headword();
    // Equal neighbours are allowed, since the input may repeat a line.
    Check(first || ej::HeadwordCompare(previous.c_str(), word.c_str()) <= 0);
    previous = word;
    first = false;
  }
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const char* a = lines[i].c_str();
    const char* b = lines[i + 1].c_str();
    Check(Sign(ej::HeadwordCompare(a, b)) == -Sign(ej::HeadwordCompare(b, a)));
    Check(ej::HeadwordCompare(a, a) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  FuzzFrame(input);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= lets a trailing newline give a last empty line: "a\n" has size 2, start becomes 2, and
  // the lines are "a" and "". Empty input gives one empty line, and text after the 64th line is
  // dropped.
  while (start <= input.size() && lines.size() < 64) {
    const std::size_t end = input.find('\n', start);
    lines.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  FuzzDictionary(lines);
  return 0;
}
