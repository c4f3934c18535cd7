/*
 * Reads a node's second text as a list of entries, matches them against the words before that node
 * and edits the tree where they matched. Element 0 of a match parses the text and keeps the
 * entries in the actor; later elements and Apply read them from there, so both depend on the
 * anchor tried last. Parsing is all or nothing: one bad entry discards the whole list, so no edit
 * is made from part of an instruction.
 */
#include "engine/transfer/rules/transplant.h"

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/tree/reading_facts.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

constexpr std::int32_t kUnknownJapanesePos = 1;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsUpper(c) || IsLower(c) || IsDigit(c) || c == '-' || c == '_'; }

// One left-to-right scan in which i_ is the only position. Each helper leaves i_ just after what
// it accepted; after a failure the position means nothing, since Parse gives up at once.
class TransplantParser {
 public:
  explicit TransplantParser(std::string_view text) : text_(text) {}

  std::optional<std::vector<TransplantEntry>> Parse() {
    std::vector<TransplantEntry> entries;
    Blanks();
    while (i_ < text_.size()) {
      // Tested before an entry is read, so ten entries pass and the start of an eleventh refuses
      // the text.
      if (entries.size() == kMaxTransplantEntries) return std::nullopt;
      TransplantEntry e;
      if (!Entry(e)) return std::nullopt;
      entries.push_back(std::move(e));
      Blanks();
    }
    return entries;
  }

 private:
  void Blanks() {
    while (i_ < text_.size() && text_[i_] == ' ') ++i_;
  }
  bool At(char c) {
    Blanks();
    return i_ < text_.size() && text_[i_] == c;
  }
  // Name characters, up to the limit; false when longer.
  bool Name(std::string& out) {
    // An empty run succeeds and appends nothing; a caller that needs a name must test for it.
    const std::size_t start = i_;
    while (i_ < text_.size() && IsNameChar(text_[i_])) ++i_;
    if (i_ - start > kMaxTransplantName) return false;
    out.append(text_.substr(start, i_ - start));
    return true;
  }
  bool Delimited(char open, char close, std::optional<std::string>& out) {
    // A missing opening mark is success with out left unset, while "{}" sets an empty string, so
    // callers can tell the two apart.
    if (!At(open)) return true;
    const std::size_t end = text_.find(close, i_ + 1);
    if (end == std::string_view::npos || end - i_ - 1 > kMaxTransplantBraces) return false;
    out = std::string(text_.substr(i_ + 1, end - i_ - 1));
    i_ = end + 1;
    return true;
  }

  bool Entry(TransplantEntry& e) {
    if (text_.substr(i_).starts_with("??")) {
      e.kind = 1;
      i_ += 2;
    } else if (At('?')) {
      e.kind = 2;
      ++i_;
    }
    Blanks();
    if (i_ >= text_.size()) return false;
    if (text_[i_] == ':') {
      ++i_;
      e.subject = TransplantEntry::Subject::kJapanesePos;
      if (!Name(e.name)) return false;
    } else {
      if (text_[i_] == '*') {
        e.name.push_back('*');
        ++i_;
      }
      if (i_ >= text_.size()) return false;
      const char first = text_[i_];
      e.subject = IsLower(first) ? TransplantEntry::Subject::kHeadword : TransplantEntry::Subject::kSymbol;
      if (!IsUpper(first) && !IsLower(first) && !IsDigit(first) && e.name.empty()) return false;
      if (!Name(e.name)) return false;
      if (i_ < text_.size() && text_[i_] == '*') {
        e.name.push_back('*');
        ++i_;
      }
      if (e.name.empty() || e.name == "*") return false;
    }
    if (e.subject == TransplantEntry::Subject::kHeadword)
      for (char& c : e.name)
        if (c == '_') c = ' ';
    if (At('\'')) {
      e.primed = true;
      ++i_;
    }
    if (!Delimited('{', '}', e.braced)) return false;
    // Blanks are skipped before this test, so a ":" after a subject begins that entry's operation:
    // "N :V" is refused, as "V" is no operation character.
    if (!At(':')) return true;
    ++i_;
    Blanks();
    if (i_ >= text_.size() || std::string_view("@+=#").find(text_[i_]) == std::string_view::npos)
      return false;
    e.operation = text_[i_++];
    Blanks();
    if (i_ < text_.size() && IsUpper(text_[i_])) {
      // A symbol name; "-" and a lower-case letter begin the text.
      const std::size_t start = i_;
      // "NP-wo" stops at the hyphen and gives symbol "NP" with text "-wo"; "NEG-ADV" has a capital
      // after its hyphen and stays one symbol.
      while (i_ < text_.size() && IsNameChar(text_[i_]) &&
             !(text_[i_] == '-' && i_ + 1 < text_.size() && IsLower(text_[i_ + 1])))
        ++i_;
      if (i_ - start > kMaxTransplantName) return false;
      e.newSymbol = std::string(text_.substr(start, i_ - start));
    }
    // No blanks are skipped here, so a text must follow its symbol directly: in "N:@NP wo" the
    // "wo" becomes the headword of the next entry.
    if (i_ < text_.size() && (IsLower(text_[i_]) || text_[i_] == '-')) {
      if (!Name(e.newText)) return false;
    }
    if (!Delimited('<', '>', e.angled)) return false;
    if (At(':')) {
      ++i_;
      std::string jp;
      if (!Name(jp)) return false;
      // Set even when the name is empty; JapanesePosCode then gives the unknown code.
      e.newJapanesePos = jp;
    }
    return true;
  }

  std::string_view text_;
  std::size_t i_ = 0;
};

std::int32_t JapanesePosCode(std::string_view name) {
  const auto table = TargetSymbolTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (!name.empty() && name == table[i]) return static_cast<std::int32_t>(i);
  return kUnknownJapanesePos;
}

}  // namespace

std::optional<std::vector<TransplantEntry>> ParseTransplant(std::string_view text) {
  return TransplantParser(text).Parse();
}

// Elements count back from the anchor: with three entries, element 1 is entries_[2] and element 3
// is entries_[0]. Element 0, the anchor, has no entry and gives null.
const TransplantEntry* TransplantMatcherActor::EntryOf(int element) const {
  const int count = static_cast<int>(entries_.size());
  return element >= 1 && element <= count ? &entries_[static_cast<std::size_t>(count - element)] : nullptr;
}

int TransplantMatcherActor::ElementKind(int element) const {
  const TransplantEntry* e = EntryOf(element);
  return e ? e->kind : 0;
}

std::uint16_t TransplantMatcherActor::Match(ParseNode& node, int element, MatcherState& state) {
  (void)state;
  // The old entries go first, so an anchor with no text or a refused one leaves nothing behind for
  // Apply. The result counts the anchor as well: three entries give 4.
  if (element == 0) {
    entries_.clear();
    if (node.secondText.empty()) return 0;
    auto parsed = ParseTransplant(node.secondText);
    if (!parsed || parsed->empty()) return 0;
    entries_ = std::move(*parsed);
    return static_cast<std::uint16_t>(entries_.size() + 1);
  }
  const TransplantEntry* e = EntryOf(element);
  if (!e) return 0;
  std::string subject;
  switch (e->subject) {
    case TransplantEntry::Subject::kJapanesePos:
      subject = node.jpPos >= 0 ? TargetSymbolName(static_cast<TargetSymbol>(node.jpPos)) : "";
      break;
    case TransplantEntry::Subject::kSymbol:
      subject = SymbolNameOfCode(node.grammarCode);
      break;
    case TransplantEntry::Subject::kHeadword:
      // A headword can be compared only on a node with a reading; without one the entry fails.
      if (!node.HasReading()) return 0;
      subject = ReadingHeadword(node.reading.finePos);
      break;
  }
  if (!MatchesRulePattern(subject, e->name)) return 0;
  // The mark only adds a condition: an entry without "'" also accepts a node that has the flag.
  if (e->primed && !node.HasFlag(node_flag::kEdgeBit0)) return 0;
  if (e->braced && !MatchesRulePattern(node.text, *e->braced)) return 0;
  return 1;
}

void TransplantMatcherActor::Apply(MatcherState& state) {
  for (int element = 1; element <= static_cast<int>(entries_.size()); ++element) {
    const TransplantEntry* e = EntryOf(element);
    ParseNode* matched =
        static_cast<std::size_t>(element) < state.matched.size() ? state.matched[element] : nullptr;
    // Entries without an operation serve only as context for the match and change nothing.
    if (!e || !e->operation || !matched) continue;
    ParseNode* target = matched;
    switch (e->operation) {
      case '@': {
        // The new node takes over the matched node's successor before being linked in, so the rest
        // of the sibling chain stays attached.
        target = pool_.NewParseNode();
        target->next = matched->next;
        matched->next = target;
        break;
      }
      case '+': {
        target = pool_.NewParseNode();
        DemoteNode(matched, target, pool_);
        break;
      }
      case '=':
        // A node without children is edited itself.
        if (ParseNode* last = matched->LastChild()) target = last;
        break;
      default:
        break;
    }
    // An unknown symbol leaves the target's grammar code as it was, while the other settings of
    // the entry still apply.
    if (!e->newSymbol.empty()) {
      if (const auto code = FindGrammarSymbol(e->newSymbol)) target->grammarCode = *code;
    }
    if (e->newJapanesePos) target->jpPos = JapanesePosCode(*e->newJapanesePos);
    // An angled text wins over a plain one, and "<>" empties the node's text.
    if (e->angled) {
      target->text = *e->angled;
    } else if (!e->newText.empty()) {
      target->text = e->newText;
    }
  }
}

void RunTransplantPass(ParseNode* root, ParseNodePool& pool) {
  TransplantMatcherActor actor(pool);
  ParseNode* top = root;
  RunMatcher(&top, true, actor);
}

}  // namespace ej
