/*
 * Writes the Japanese text of a transfer tree into the calling thread's output buffer and notes on
 * each visited node the byte range it produced. The walk goes depth first: a node's own text, then
 * its children, then, for capitalised sequences and proper nouns, the English words of its span.
 * The proper noun settings decide whether the Japanese, the English or both appear. Romaji may
 * stay pending from one node to the next, so plain pieces flush it first, and a last flush after
 * the walk corrects the ranges that ended there.
 */
#include "engine/transfer/output/sentence_text.h"

#include <atomic>
#include <string_view>

#include "engine/transfer/kana/output_buffer.h"
#include "engine/transfer/kana/sjis_bytes.h"
#include "engine/transfer/kana/sjis_text_tests.h"
#include "engine/transfer/tree/reading_facts.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/transfer_settings.h"

namespace ej {

namespace {

// These settings are shared by all threads, unlike the output buffer, hence the atomics.
std::atomic<bool> properNounEnglish{true};
std::atomic<bool> properNounJapanese{true};
std::atomic<std::int32_t> politeness{kPolitenessDearu};

constexpr std::string_view kFullWidthSpace = "\x81\x40";
constexpr std::string_view kCapSeqHeadword = "(capseq)";

bool HasHighByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Every character single-byte, or a full-width digit or Latin letter.
bool IsLatinLooking(std::string_view text) {
  // An empty text is not Latin, so a node without text can still pass as a proper noun and get its
  // English.
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = detail::CharLengthAt(text, i);
    if (length == 2) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      // Full-width digits and Latin letters lie within 0x82 0x40 to 0x82 0x9E; hiragana begins
      // right after, at 0x82 0x9F, so the upper bound must not grow.
      if (lead != 0x82 || trail < 0x40 || trail > 0x9E || trail == 0x7F) return false;
    }
    i += length;
  }
  return true;
}

bool IsCapSeqReading(const ParseNode& n) {
  return n.HasReading() && ReadingHeadword(n.reading.finePos) == kCapSeqHeadword;
}

bool IsRealReading(const ParseNode& n) {
  return n.HasReading() && ReadingHeadword(n.reading.finePos) != kCapSeqHeadword;
}

template <class Test>
bool AnyBelow(const ParseNode* first, Test&& test, int depth = 0) {
  for (const ParseNode* n = first; n; n = n->next) {
    if (test(*n)) return true;
    if (depth < 1000 && AnyBelow(n->firstChild, test, depth + 1)) return true;
  }
  return false;
}

class SentenceWriter {
 public:
  SentenceWriter(const TransferSentence& sentence, ParseNodePool& pool)
      : buffer_(OutputBufferOfThread()), sentence_(sentence), pool_(pool) {}

  std::uint16_t Position() const { return buffer_.Position(); }

  // Hiding a node's Japanese sets "suppressed" for its whole subtree, which then writes nothing
  // but still gets ranges. "englishAllowed" goes off below a capitalised node, so the highest one
  // gives the English once for all its words.
  void Walk(ParseNode* first, bool englishAllowed, bool suppressed, int depth) {
    for (ParseNode* n = first; n; n = n->next) {
      // Pending letters are not counted in the position, so their bytes fall into the range of the
      // node during which they are written.
      n->targetStart = Position();
      bool shown = true;
      bool proper = false;
      if (!suppressed) {
        proper = IsProperNoun(*n);
        if (!properNounJapanese && (n->HasFlag(node_flag::kCapitalised) || proper)) shown = false;
        // A capitalised sequence known only by its "(capseq)" reading has no translation to show.
        // Its Japanese is hidden in every mode, and the test on "shown" further down then gives
        // the English even when English is switched off.
        if (n->HasFlag(node_flag::kCapitalised) && !HasRealReadingOnSpan(*n) &&
            (IsCapSeqReading(*n) || AnyBelow(n->firstChild, IsCapSeqReading)))
          shown = false;
        if (shown && !n->text.empty()) WriteText(*n);
      }
      if (n->firstChild && depth < 1000)
        Walk(n->firstChild, englishAllowed && !n->HasFlag(node_flag::kCapitalised), suppressed || !shown,
             depth + 1);
      // This runs after the children were walked, so the span node it appends is not walked
      // itself, and the English follows the Japanese. Taking targetEnd afterwards puts the English
      // inside the range of n.
      if (!suppressed && englishAllowed &&
          ((n->HasFlag(node_flag::kCapitalised) && (properNounEnglish || !shown)) || proper))
        EmitEnglishSpan(*n, shown);
      n->targetEnd = Position();
    }
  }

 private:
  bool IsProperNoun(const ParseNode& n) const {
    // A spanBefore of 0 means a span of one word. With English switched off no node counts as a
    // proper noun, so its Japanese stays.
    if (!properNounEnglish || n.spanBefore != 0 || !n.HasReading()) return false;
    const std::string headword = ReadingHeadword(n.reading.finePos);
    if (headword.empty() || headword[0] < 'A' || headword[0] > 'Z') return false;
    if (IsTemporaryDictionaryKind(ReadingDictionaryKind(n.reading.finePos))) return false;
    if (std::string_view(SymbolNameOfCode(ReadingGrammarSymbol(n.reading.finePos))) != "N") return false;
    return !IsLatinLooking(n.text);
  }

  // A node of the same span from n on among its siblings, or below one, with a real reading.
  static bool HasRealReadingOnSpan(const ParseNode& n) {
    for (const ParseNode* s = &n; s; s = s->next) {
      // Nodes that cover other words say nothing about this span. Earlier siblings are not looked
      // at.
      if (s->spanBefore != n.spanBefore || s->spanEnd != n.spanEnd) continue;
      if (IsRealReading(*s) || AnyBelow(s->firstChild, IsRealReading)) return true;
    }
    return false;
  }

  bool EndsWithBlank() const {
    const std::string& text = buffer_.Text();
    if (text.empty()) return false;
    // The last character is compared as a whole, because the full-width space ends in byte 0x40,
    // which alone would be "@".
    const char* last = StartOfLastCharacter(text.data(), text.size());
    const std::string_view tail(last, text.data() + text.size() - last);
    return (tail.size() == 1 && detail::IsAsciiSpace(tail[0])) || tail == kFullWidthSpace;
  }

  std::string_view SkipLeadingBlanks(std::string_view piece) const {
    // Blanks are dropped only at the very start of the sentence. A pending letter counts as a
    // start already made, though the text is still empty.
    if (!buffer_.Text().empty() || buffer_.PendingCount() > 0) return piece;
    for (;;) {
      if (!piece.empty() && detail::IsAsciiSpace(piece[0])) {
        piece.remove_prefix(1);
      } else if (piece.starts_with(kFullWidthSpace)) {
        piece.remove_prefix(2);
      } else {
        return piece;
      }
    }
  }

  // Pending romaji is flushed first, so a plain piece never overtakes a letter still waiting.
  void AppendPlain(std::string_view piece) {
    buffer_.FlushRomajiSyllable(false);
    buffer_.AppendJapanese(SkipLeadingBlanks(piece));
  }

  void WriteText(const ParseNode& n) {
    // With articles switched off, "sono" is left out only where it translates "the"; the same word
    // read from "that" stays.
    if (ShowArtsSetting() == 0 && n.text == "sono" && n.HasReading() &&
        ReadingHeadword(n.reading.finePos) == "the")
      return;
    // A word whose whole text is the null marker (an article, an auxiliary that Japanese leaves
    // unsaid) produces nothing; letter by letter, the marker would come out as "zxj".
    if (IsNullMarker(n.text)) return;
    // The blank sets a literal group off from the text before it. In か{abc}{def} the blank written
    // after the first group serves the second too, giving "か abc def ".
    if (IsLiteralGroupStart(n.text) && !EndsWithBlank() && !buffer_.Text().empty()) AppendPlain(" ");
    buffer_.AppendRomaji(SkipLeadingBlanks(n.text));
    if (EndsWithLiteralGroup(n.text)) AppendPlain(" ");
  }

  void EmitEnglishSpan(ParseNode& n, bool parenthesised) {
    ParseNode* span = pool_.NewParseNode();
    span->grammarCode = kEnglishSpanNodeCode;
    span->spanBefore = n.spanBefore;
    span->spanEnd = n.spanEnd;
    n.AppendChild(span);
    // Flushed before targetStart is taken, so a waiting letter of the Japanese does not land in
    // the English range.
    buffer_.FlushRomajiSyllable(false);
    span->targetStart = Position();
    std::vector<std::string> words;
    // spanEnd is the index of the last word and spanBefore the number of words before it: 1 and 1
    // give words 0 and 1. A spanBefore larger than spanEnd starts at word 0, which keeps the
    // subtraction from going below zero.
    const std::size_t first = n.spanEnd >= n.spanBefore ? n.spanEnd - n.spanBefore : 0;
    bool high = false;
    for (std::size_t i = first; i <= n.spanEnd; ++i) {
      words.push_back(sentence_.Word(i).text);
      high = high || HasHighByte(words.back());
    }
    // English with double-byte characters gets no outer blanks, but words are still parted by one.
    // At the start of a sentence AppendPlain drops this blank.
    if (!high) AppendPlain(" ");
    if (parenthesised) AppendPlain("(");
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) AppendPlain(" ");
      AppendPlain(words[i]);
    }
    if (parenthesised) AppendPlain(")");
    if (!high) AppendPlain(" ");
    span->targetEnd = Position();
  }

  OutputBuffer& buffer_;
  const TransferSentence& sentence_;
  ParseNodePool& pool_;
};

}  // namespace

void SetProperNounMode(int code) {
  switch (code) {
    case kProperNounsEnglish:
      properNounEnglish = true;
      properNounJapanese = false;
      break;
    case kProperNounsJapanese:
      properNounEnglish = false;
      properNounJapanese = true;
      break;
    case kProperNounsJapEng:
      properNounEnglish = true;
      properNounJapanese = true;
      break;
    default:
      break;
  }
}

bool ProperNounEnglish() { return properNounEnglish; }
bool ProperNounJapanese() { return properNounJapanese; }
void SetPolitenessMode(std::int32_t code) { politeness = code; }
std::int32_t GetPolitenessMode() { return politeness; }

std::string GenerateSentenceText(ParseNode* tree, const TransferSentence& sentence, ParseNodePool& pool) {
  OutputBuffer& buffer = OutputBufferOfThread();
  // The reset clears what an earlier sentence left on this thread and turns on the skipping of
  // leading blanks.
  buffer.Reset(true);
  SentenceWriter writer(sentence, pool);
  writer.Walk(tree, true, false, 0);
  // What is still pending belongs to the last text: flush it, so a final "ar-" keeps its "r",
  // and let the nodes whose range ended at the old end take it in.
  const std::uint16_t before = buffer.Position();
  buffer.FlushRomajiSyllable(false);
  const std::uint16_t after = buffer.Position();
  if (after != before) {
    for (ParseNode* n = tree; n; n = n->next) {
      // Only ranges that ended where the output did grow with the flushed letters.
      std::vector<ParseNode*> stack{n};
      while (!stack.empty()) {
        ParseNode* m = stack.back();
        stack.pop_back();
        // For "hoN" and "ar-" the output grows from 6 to 7: the second node goes from 4:6 to 4:7
        // and the root from 0:6 to 0:7. A node that starts at the old end keeps its empty range.
        if (m->targetEnd == before && m->targetStart != before) m->targetEnd = after;
        for (ParseNode* c = m->firstChild; c; c = c->next) stack.push_back(c);
      }
    }
  }
  return buffer.Text();
}

}  // namespace ej
