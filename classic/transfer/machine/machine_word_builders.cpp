// Instructions that make new symbols from the texts of others: English word forms, joined
// texts, numbers with commas or ordinal endings, full-width conversions and tests on the shape of
// a text. Texts are built in 100-byte buffers: a result may hold at most 99 bytes, and a longer
// one is refused (stop flag 1) rather than written past the buffer.
#include <algorithm>

#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/machine/word_forms.h"

namespace classic {

namespace {

// The limit counts bytes, not characters: 49 two-byte characters take 98 bytes and fit, a fiftieth
// would need 100.
constexpr std::size_t kLongestText = 99;
// The full-width space of EUC-JP. Searches for it step two bytes over a non-ASCII character, so
// that a match cannot begin in the middle of one.
constexpr char kSpace[] = "\xa1\xa1";

}  // namespace

// Reads the first element alone, whatever the count. An instruction with two operands must take
// this text before it fetches the second, because both arrive in the same buffer.
std::string RuleMachine::ValueText() {
  if (Buffer().count == 0) return {};
  return Name(Buffer().elements[0]);
}

// The common last step of the instructions that build a text. It does nothing once the run has
// stopped, so callers need not test that first, and it tests the length before interning, so a
// refused text does not enter the symbol table.
void RuleMachine::StoreTextToOutput(const OutputPlace& out, const std::string& text) {
  if (Stopped()) return;
  if (text.size() > kLongestText) {
    diagnostics_.Trace("Symbol text over 99 bytes.\n");
    diagnostics_.stopFlag = kInternalLimit;
    return;
  }
  StoreSymbolToOutput(out, symbols_.InternSymbol(text));
}

std::uint16_t RuleMachine::OpCompare() {
  const char relation = static_cast<char>(Byte());
  const char equality = static_cast<char>(Byte());
  FetchOperand();
  // Both numbers are compared as unsigned 32-bit values: a -1 would count as 4294967295 and so as
  // greater than 5.
  const auto a = static_cast<std::uint32_t>(LeadingNumber(ValueText()));
  FetchOperand();
  const auto b = static_cast<std::uint32_t>(LeadingNumber(ValueText()));
  // Both continuations are read whichever is taken, because a result of kNext goes on at
  // position_, which must then stand past the whole instruction.
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  // 'E' adds equality to the relation: 'G' with 'E' is "at least", 'L' with 'E' is "at most".
  // Without it, 5 against 5 takes the second continuation.
  if (equality == 'E' && a == b) return first;
  if (relation == 'G') return a > b ? first : second;
  if (relation == 'L') return a < b ? first : second;
  return second;
}

// Inflects the single symbol held in the node's input property and stores the result under the
// output property. The class letter picks noun, verb or adjective, the form letter the ending, and
// the type property the way the ending is made. A combination that no case covers is not an error:
// the word is stored as it came.
std::uint16_t RuleMachine::OpWordForm() {
  const char wordClass = static_cast<char>(Byte());
  const char form = static_cast<char>(Byte());
  const std::uint16_t n = ResolveNodeOperand("*E>Node shitei Parameta Error.\n");
  const std::uint16_t input = Symbol();
  const std::uint16_t output = Symbol();
  const std::uint16_t typeProperty = Symbol();
  // The code holds this symbol for nouns only. Reading it for another class would swallow the
  // bytes of the continuation.
  const std::uint16_t positionsProperty = wordClass == 'N' ? Symbol() : kNoSymbol;
  const std::uint16_t next = Continuation();
  if (Stopped() || !NeedNode(n)) return next;
  if (properties_.LoadNodeProperty(n, input, 'N') == kNoAttribute) {
    // 入力プロパティーなし :Make inflection.
    diagnostics_.Trace(
        "\xc6\xfe\xce\xcf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa4\xca\xa4\xb7 :Make "
        "inflection.\n");
    diagnostics_.RuleError(199);
    return next;
  }
  if (Buffer().count != 1) {
    // 入力プロパティー Elem su != 1.
    diagnostics_.Trace("\xc6\xfe\xce\xcf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc Elem su != 1.\n");
    diagnostics_.RuleError(199);
    return next;
  }
  // A copy is needed because the loads of the type and the positions below fill the same buffer.
  PropertyValue kept = Buffer();
  const std::string w = Name(kept.elements[0]);
  std::uint16_t type = kNoSymbol;
  if (properties_.LoadNodeProperty(n, typeProperty, 'N') != kNoAttribute && Buffer().count > 0)
    type = Buffer().elements[0];
  // Word numbers count from 1. They are only searched, so their order and repeats do not matter,
  // and a number past the last word changes nothing. With no numbers the whole text is inflected
  // as one word.
  std::vector<long> positions;
  if (wordClass == 'N' && properties_.LoadNodeProperty(n, positionsProperty, 'N') != kNoAttribute)
    for (std::size_t i = 0; i < Buffer().count; ++i)
      positions.push_back(LeadingNumber(Name(Buffer().elements[i])));

  const std::uint16_t regular = Known(2), apostrophe = Known(3), noPlural = Known(4), doubled = Known(5),
                      er = Known(6), de = Known(7);
  std::string result = w;
  if (wordClass == 'N') {
    // The possessive 'O' ignores the type. For 'P' a regular noun is made plural first and
    // possessive second, so that the ending is chosen for the plural; the other two types go
    // straight to the possessive. For 'U' the apostrophe type borrows the possessive form as its
    // plural.
    auto noun = [&](const std::string& word) {
      if (form == 'O') return MakeWordForm(word, WordForm::kPossessive);
      if (form == 'P' && type == regular)
        return MakeWordForm(MakeWordForm(word, WordForm::kPlural), WordForm::kPossessive);
      if (form == 'P' && (type == apostrophe || type == noPlural))
        return MakeWordForm(word, WordForm::kPossessive);
      if (form == 'U' && type == regular) return MakeWordForm(word, WordForm::kPlural);
      if (form == 'U' && type == apostrophe) return MakeWordForm(word, WordForm::kPossessive);
      return word;
    };
    if (positions.empty()) {
      result = noun(w);
    } else {
      result.clear();
      std::size_t start = 0;
      long number = 1;
      // Takes the phrase apart at full-width spaces and puts it together with the same spaces.
      // With positions {2}, a phrase of three words has its second word inflected and the first
      // and third copied.
      for (;;) {
        std::size_t at = start;
        // A lone lead byte at the end of the text can carry `at` one past the size. substr cuts
        // the length to fit, and the end test below uses >= for this case.
        while (at < w.size() && w.compare(at, 2, kSpace) != 0)
          at += static_cast<unsigned char>(w[at]) < 0x80 ? 1 : 2;
        const std::string word = w.substr(start, at - start);
        result +=
            std::find(positions.begin(), positions.end(), number) != positions.end() ? noun(word) : word;
        if (at >= w.size()) break;
        result += kSpace;
        start = at + 2;
        ++number;
      }
    }
  } else if (wordClass == 'V') {
    // The extra argument is true for the doubled type alone; a verb of neither type keeps its text
    // for 'E' and 'I'.
    if (form == 'E' && type == doubled) result = MakeWordForm(w, WordForm::kPast, true);
    if (form == 'E' && type == regular) result = MakeWordForm(w, WordForm::kPast);
    if (form == 'I' && type == doubled) result = MakeWordForm(w, WordForm::kIng, true);
    if (form == 'I' && type == regular) result = MakeWordForm(w, WordForm::kIng);
    // The third person does not depend on the type, so it is made even when the node has no type
    // property.
    if (form == 'S') result = MakeWordForm(w, WordForm::kThirdPerson);
  } else if (wordClass == 'A') {
    if (form == 'C' && type == er) result = MakeWordForm(w, WordForm::kComparative);
    if (form == 'C' && type == de) result = MakeWordForm(w, WordForm::kComparative, true);
    if (form == 'S' && type == er) result = MakeWordForm(w, WordForm::kSuperlative);
    if (form == 'S' && type == de) result = MakeWordForm(w, WordForm::kSuperlative, true);
  }
  // The same limit as in StoreTextToOutput, repeated because this result goes to a node property
  // and not through an output operand.
  if (result.size() > kLongestText) {
    diagnostics_.Trace("Word form over 99 bytes.\n");
    diagnostics_.stopFlag = kInternalLimit;
    return next;
  }
  kept.elements[0] = symbols_.InternSymbol(result);
  // StoreNodeProperty takes its value from the buffer, so the kept value goes back there with its
  // first element replaced.
  Buffer() = kept;
  properties_.StoreNodeProperty(n, output);
  return next;
}

// Reads items up to 0xFF and appends their texts; false when the text would pass 99 bytes (the
// rest of the items are left unread: the run ends).
bool RuleMachine::AppendItems(std::string& text, bool& stopped) {
  // A code overrun also yields 0xFF, so a list without its end byte still ends the loop; the final
  // test of Stopped() then turns that into a failure.
  for (std::uint8_t kind = Byte(); kind != 0xFF && !Stopped(); kind = Byte()) {
    if (kind == 'L') {
      if (!JoinLengthProperty(text)) {
        // `stopped` marks a text that could not be extended. A failed operand returns false
        // without setting it, which lets OpDecimal keep its "too long" message for the first case.
        stopped = true;
        return false;
      }
      continue;
    }
    FetchOperandOfKind(static_cast<char>(kind));
    if (Stopped()) return false;
    // Nil and empty values add nothing; otherwise the name of the nil symbol would end up in the
    // text.
    if (Buffer().count == 0 || Buffer().elements[0] == Nil()) continue;
    const std::string name = ValueText();
    // Exactly 99 bytes still pass: 60 + 39 is joined, 60 + 40 is refused.
    if (text.size() + name.size() > kLongestText) {
      diagnostics_.stopFlag = kInternalLimit;
      stopped = true;
      return false;
    }
    text += name;
  }
  return !Stopped();
}

std::uint16_t RuleMachine::OpJoin() {
  const OutputPlace out = ReadOutputOperand();
  std::string text;
  bool stopped = false;
  // The continuation stays unread here, which does no harm because 255 ends the run instead of
  // going on at position_.
  if (!AppendItems(text, stopped)) return 255;
  const std::uint16_t next = Continuation();
  StoreTextToOutput(out, text);
  return next;
}

// Stores the item with the greatest leading number. Only numbers above 0 compete and a tie keeps
// the earlier item: of 3, 7, 7 the second is stored.
std::uint16_t RuleMachine::OpGreatest() {
  const OutputPlace out = ReadOutputOperand();
  std::uint16_t best = kNoSymbol, last = kNoSymbol;
  long greatest = 0;
  for (std::uint8_t kind = Byte(); kind != 0xFF && !Stopped(); kind = Byte()) {
    FetchOperandOfKind(static_cast<char>(kind));
    if (Stopped()) break;
    last = Buffer().count ? Buffer().elements[0] : Nil();
    const long number = LeadingNumber(ValueText());
    if (number > greatest) {
      greatest = number;
      best = last;
    }
  }
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  // When no item was above 0 the last one read is stored, and nil when the list was empty.
  StoreSymbolToOutput(out, best != kNoSymbol ? best : last != kNoSymbol ? last : Nil());
  return next;
}

std::uint16_t RuleMachine::OpEnds() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string a = ValueText();
  FetchOperand();
  const std::string b = ValueText();
  const std::uint16_t next = Continuation();
  const char* result = "0";
  // Compares the first two bytes, one full-width character, and only then the last two. Texts that
  // agree at both ends therefore give "1", and a text under two bytes gives "0".
  if (a.size() >= 2 && b.size() >= 2 && a.compare(0, 2, b, 0, 2) == 0) {
    result = "1";
  } else if (a.size() > 1 && b.size() > 1 && a.compare(a.size() - 2, 2, b, b.size() - 2, 2) == 0) {
    result = "2";
  }
  StoreTextToOutput(out, result);
  return next;
}

// Joins two item lists around a point: "3" and "14" give "3.14". If the second list adds nothing,
// the point is taken off again, so "3" alone stays "3".
std::uint16_t RuleMachine::OpDecimal() {
  const OutputPlace out = ReadOutputOperand();
  std::string text;
  bool stopped = false;
  // 連結した文字列が長すぎます。 By Caluculate_number
  const char* tooLong =
      "\xcf\xa2\xb7\xeb\xa4\xb7\xa4\xbf\xca\xb8\xbb\xfa\xce\xf3\xa4\xac\xc4\xb9\xa4\xb9\xa4\xae\xa4\xde\xa4"
      "\xb9\xa1\xa3 By Caluculate_number\n";
  if (!AppendItems(text, stopped)) {
    if (stopped) Fatal(tooLong);
    return 255;
  }
  text += ".";
  // The first list may have filled all 99 bytes, so the point needs a test of its own.
  if (text.size() > kLongestText) {
    Fatal(tooLong);
    return 255;
  }
  if (!AppendItems(text, stopped)) {
    if (stopped) Fatal(tooLong);
    return 255;
  }
  const std::uint16_t next = Continuation();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // Reached when both lists were empty: the text was just the point, which has been removed.
  if (text.empty()) {
    Fatal("Null string by calculate number.\n");
    return next;
  }
  StoreTextToOutput(out, text);
  return next;
}

namespace {

// Turns printable ASCII into the two-byte characters of row 3: 'A' is 0x41 and becomes A3 C1. The
// point and the hyphen have codes outside that row, hence their own branches. Spaces and bytes
// from 0x7F up are copied, so text that is already full-width passes unchanged. The result can be
// twice as long: 50 letters make 100 bytes, which StoreTextToOutput refuses.
std::string WideText(const std::string& text, const char* dash) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '.') {
      out += "\xa1\xa5";
    } else if (c == '-') {
      out += dash;
    } else if (b > 0x20 && b < 0x7F) {
      out += static_cast<char>(0xA3);
      out += static_cast<char>(b + 0x80);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::uint16_t RuleMachine::OpWide() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  StoreTextToOutput(out, WideText(text, "\xa1\xdd"));
  return next;
}

// Differs from OpWide in the hyphen alone, which becomes the long dash A1 BD here and the minus
// sign A1 DD there.
std::uint16_t RuleMachine::OpWideDash() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  StoreTextToOutput(out, WideText(text, "\xa1\xbd"));
  return next;
}

std::uint16_t RuleMachine::OpOrdinal() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  // The endings are full-width too, four bytes each, so the longest number that fits has 47
  // digits: 94 + 4 = 98 bytes.
  static const char* kSt = "\xa3\xf3\xa3\xf4";
  static const char* kNd = "\xa3\xee\xa3\xe4";
  static const char* kRd = "\xa3\xf2\xa3\xe4";
  static const char* kTh = "\xa3\xf4\xa3\xe8";
  std::string ending;
  const char last = text.empty() ? 0 : text.back();
  // The teens must be tested before the last digit: "112" takes "th", while "22" takes "nd". The
  // tests look at ASCII digits, before the conversion, so a number that is already full-width gets
  // no ending.
  if (text.size() >= 2 &&
      (text.compare(text.size() - 2, 2, "11") == 0 || text.compare(text.size() - 2, 2, "12") == 0 ||
       text.compare(text.size() - 2, 2, "13") == 0)) {
    ending = kTh;
  } else if (last == '1') {
    ending = kSt;
  } else if (last == '2') {
    ending = kNd;
  } else if (last == '3') {
    ending = kRd;
  } else if (last >= '0' && last <= '9') {
    ending = kTh;
  }
  StoreTextToOutput(out, WideText(text, "\xa1\xdd") + ending);
  return next;
}

std::uint16_t RuleMachine::OpCapital() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  std::string text = ValueText();
  const std::uint16_t next = Continuation();
  if (text.size() > kLongestText) {
    Fatal("capitalize_2byte_symbol Error.");
    return next;
  }
  // Changes only a first character that is a full-width small letter, A3 E1 to A3 FA, whose
  // capital lies 0x20 lower: A3 E1 becomes A3 C1. ASCII letters stay as they are.
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xA3 &&
      static_cast<unsigned char>(text[1]) >= 0xE1 && static_cast<unsigned char>(text[1]) <= 0xFA)
    text[1] = static_cast<char>(static_cast<unsigned char>(text[1]) - 0x20);
  StoreTextToOutput(out, text);
  return next;
}

// 'B' cuts the second text off the back, and only if the first ends with all of it. 'F' cuts the
// characters both have in common at the front, even if the second goes on differently: "ABCD" with
// "ABX" leaves "CD".
std::uint16_t RuleMachine::OpRemovePart() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string a = ValueText();
  FetchOperand();
  const std::string b = ValueText();
  const char where = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  if (where != 'B' && where != 'F') {
    // 削除位置指定異常 By remove part of name.
    Fatal("\xba\xef\xbd\xfc\xb0\xcc\xc3\xd6\xbb\xd8\xc4\xea\xb0\xdb\xbe\xef By remove part of name.\n");
    return next;
  }
  std::string result = a;
  // A second text with more bytes than the first leaves it whole, for 'F' as well, even where the
  // beginnings agree.
  if (b.size() <= a.size()) {
    const std::vector<std::string> ca = EucCharacters(a), cb = EucCharacters(b);
    if (where == 'B') {
      // Comparing whole characters keeps a match from starting at the second byte of one. The
      // count test is needed besides the byte test: two ASCII letters and one full-width character
      // are both two bytes, and std::equal would read past the shorter list.
      if (cb.size() <= ca.size() && std::equal(cb.rbegin(), cb.rend(), ca.rbegin()))
        result = a.substr(0, a.size() - b.size());
    } else {
      std::size_t k = 0, bytes = 0;
      while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) bytes += ca[k++].size();
      result = a.substr(bytes);
    }
  }
  StoreTextToOutput(out, result);
  return next;
}

std::uint16_t RuleMachine::OpKatakana() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  // An empty text has no character that fails, so it counts as katakana and gives "T". The
  // long-vowel mark A1 BC is allowed by name because it lies outside the katakana row A5.
  bool all = true;
  for (const std::string& c : EucCharacters(text))
    all = all && ((c.size() == 2 && static_cast<unsigned char>(c[0]) == 0xA5) || c == "\xa1\xbc");
  StoreSymbolToOutput(out, all ? symbols_.InternSymbol("T") : Nil());
  return next;
}

std::uint16_t RuleMachine::OpLetters() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  bool all = true;
  for (const std::string& c : EucCharacters(text)) {
    const auto lead = static_cast<unsigned char>(c[0]);
    // Accepts row 3 from A3 C0 up, which leaves out the digits A3 B0 to A3 B9, and the Greek and
    // Cyrillic rows A6 and A7. ASCII letters fail for being one byte, and an empty text gives "T".
    all = all && c.size() == 2 &&
          ((lead == 0xA3 && static_cast<unsigned char>(c[1]) >= 0xC0) || lead == 0xA6 || lead == 0xA7);
  }
  StoreSymbolToOutput(out, all ? symbols_.InternSymbol("T") : Nil());
  return next;
}

std::uint16_t RuleMachine::OpCommas() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  const std::size_t n = text.size();
  // A group is three two-byte digits, six bytes, and the first group takes what is left over:
  // seven digits are 14 bytes, 14 % 6 = 2, giving 1,234,567. A remainder of 0 means a full first
  // group, or the number would begin with a comma.
  std::size_t firstBytes = n % 6 == 0 ? 6 : n % 6;
  // Matters for the empty text alone, where the line above gives 6.
  if (firstBytes > n) firstBytes = n;
  const bool fullWidthDigit = n >= 2 && static_cast<unsigned char>(text[0]) == 0xA3 &&
                              static_cast<unsigned char>(text[1]) >= 0xB0 &&
                              static_cast<unsigned char>(text[1]) <= 0xB9;
  // Keeps a leading sign from standing alone before a comma: a sign and six digits are 14 bytes,
  // so the first group grows from 2 to 8 bytes and reads -123,456.
  if (firstBytes == 2 && !fullWidthDigit) firstBytes = std::min(n, firstBytes + 6);
  std::string result = text.substr(0, firstBytes);
  for (std::size_t at = firstBytes; at < n; at += 6) result += "\xa1\xa4" + text.substr(at, 6);
  StoreTextToOutput(out, result);
  return next;
}

// Measures bytes: one full-width character gives "T", but so do two ASCII letters, and a single
// ASCII letter gives "F". A failed test stores the symbol "F" here, not nil.
std::uint16_t RuleMachine::OpOneCharacter() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  StoreTextToOutput(out, text.size() == 2 ? "T" : "F");
  return next;
}

std::uint16_t RuleMachine::OpSpaces() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const long n = LeadingNumber(ValueText());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  // 49 spaces are 98 bytes, the most that fit. Zero or a negative count gives the empty text.
  if (n > 49) {
    Fatal("String over flow by Make_character_k_symbol_p.\n");
    return next;
  }
  std::string text;
  for (long i = 0; i < n; ++i) text += kSpace;
  StoreTextToOutput(out, text);
  return next;
}

// Makes one element of each piece between full-width spaces. Two spaces in a row, or one at either
// end, give an element with an empty name.
std::uint16_t RuleMachine::OpSplit() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  if (Buffer().count == 0) {
    StoreSymbolToOutput(out, Nil());
    return next;
  }
  const std::string text = ValueText();
  if (text.size() > kLongestText) {
    Fatal("DIVIDE SYMBOL TYPE VALUE BUFF OVER.\n");
    return next;
  }
  std::vector<std::uint16_t> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = start;
    while (at < text.size() && text.compare(at, 2, kSpace) != 0)
      at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : 2;
    // The cap keeps the copy into the buffer below to kValueElements. Pieces beyond it are dropped
    // and the run goes on.
    if (words.size() < kValueElements) words.push_back(symbols_.InternSymbol(text.substr(start, at - start)));
    if (at >= text.size()) break;
    start = at + 2;
  }
  Buffer().count = static_cast<std::uint8_t>(words.size());
  std::copy(words.begin(), words.end(), Buffer().elements.begin());
  StoreBufferToOutput(out);
  return next;
}

std::uint16_t RuleMachine::OpFirst() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::uint16_t next = Continuation();
  StoreSymbolToOutput(out, Buffer().count == 0 ? Nil() : Buffer().elements[0]);
  return next;
}

// Keeps the last n two-byte characters: n = 2 on a text of 10 bytes leaves its last 4. A shorter
// text is kept whole, and n of 0 or less leaves the empty text. The cut counts bytes, so n = 1 on
// ASCII "abcd" leaves "cd".
std::uint16_t RuleMachine::OpTail() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const long n = LeadingNumber(ValueText());
  FetchOperand();
  const std::string t = ValueText();
  const std::uint16_t next = Continuation();
  const std::size_t bytes = n > 0 ? static_cast<std::size_t>(n) * 2 : 0;
  StoreTextToOutput(out, t.size() > bytes ? t.substr(t.size() - bytes) : t);
  return next;
}

std::uint16_t RuleMachine::OpNumberForm() {
  const OutputPlace out = ReadOutputOperand();
  FetchOperand();
  const std::string text = ValueText();
  const std::uint16_t next = Continuation();
  StoreSymbolToOutput(out, IsNumberExpression(text) ? symbols_.InternSymbol("T") : Nil());
  return next;
}

}  // namespace classic
