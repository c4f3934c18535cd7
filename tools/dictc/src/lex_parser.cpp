/*
 * Turns the UTF-8 text of a lexicon into a model plus a list of diagnostics, line by line. A line
 * is cut into tokens, and its indent picks the handler: 0 spaces for a directive or headword, 2
 * for a record of the current headword, 4 for a detail of the current record. The current entry
 * and record carry over from line to line, so order matters. Texts are converted to code page 932
 * before they are stored. Errors are collected and parsing goes on, so the returned model may be
 * partial when there are errors.
 */
#include "dictc/lex_parser.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"
#include "platform/text/cp932.h"

namespace dictc {
namespace {

// Lines are split at '\n' alone, so counting '\r' as white space lets files with CRLF line ends
// parse too.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// Grammatical-form words are stored in the lower form the reader looks them up in.
std::string LowerSjis(std::string s) {
  ej::StringToLowerSjis(s);
  return s;
}

// One token of a line: bare text up to white space, or a double-quoted text (\" and \\ escape),
// possibly after "name=".
struct Token {
  std::string text;  // the whole token, quotes removed from the value part
  bool quoted = false;
};

// Quoted and bare pieces that touch form a single token, so t="a b" becomes the text t=a b with
// quoted set. A blank or comment line gives no tokens and still returns true.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size()) break;
    // Tested before a token begins, so a#b keeps its '#', and a quoted "#" can be a headword.
    if (line[i] == '#') break;  // a comment starts a token
    Token t;
    while (i < line.size() && !IsSpace(line[i])) {
      if (line[i] == '"') {
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char c = line[i++];
          if (c == '\\' && i < line.size()) {
            t.text += line[i++];
          } else if (c == '"') {
            closed = true;
            break;
          } else {
            t.text += c;
          }
        }
        if (!closed) {
          error = "unterminated quoted text";
          return false;
        }
      } else {
        t.text += line[i++];
      }
    }
    out.push_back(std::move(t));
  }
  return true;
}

// Accepts a leading '-' but no '+', white space or trailing text. An overflow leaves out
// unchanged, but "12x" has stored 12 before the result is false, so a caller cannot count on out
// being untouched.
template <class T>
bool ParseInt(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Form-string presets: templates of the feature strings of common readings.
const std::map<std::string, std::array<std::string, 3>>& Presets() {
  // The key is the name after '@' in a t= value, and the strings fill the three form slots in
  // order. They bypass the 24-byte check in Forms, so a new preset must keep to that limit by
  // hand.
  static const std::map<std::string, std::array<std::string, 3>> presets = {
      {"sb.", {"SSSC1101110M0__", "000000000000000", "________________1_______"}},
      {"PL_N", {"PPPC1100120M0__", "000000000000000", "________________1_______"}},
      {"trans.", {"P1I0__0000______________", "", ""}},
      {"intr.", {"P1I0__0000______________", "", ""}},
      {"TRANS_3RD", {"S1____0000______________", "", ""}},
      {"TRANS_PAST", {"C2____0000______________", "", ""}},
      {"TRANS_PPL", {"C2_D110000______________", "", ""}},
      {"TRANS_PPL_ONLY", {"0__D110000______________", "", ""}},
      {"TRANS_GERUND", {"0_G__10000______________", "", ""}},
      {"adj.", {"00000001__0_____________", "", ""}},
      // the comparative (taller) and the superlative (tallest): marks the tree rules read to say
      // もっと and 一番
      {"adj.more", {"00000001__0__0__________", "", ""}},
      {"adj.most", {"00000001__0_0___________", "", ""}},
      {"adv.", {"111100100000____________", "", ""}},
      {"PREPADV", {"#", "01101__________", ""}},
      {"PREPADJ", {"#", "01110__________", ""}},
  };
  return presets;
}

class Parser {
 public:
  Parser(const LexResolver& resolver) : resolver_(resolver) {}

  ParseResult Run(std::string_view text) {
    std::size_t start = 0;
    // A text that ends in '\n' gives one more, empty line: for "a\n" start goes 0, 2, then 3 and
    // stops. Without tokens that line has no effect.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      Line(text.substr(start, end - start));
      start = end + 1;
    }
    ParseResult r;
    // Needs the whole model, so it runs after the last line and before lex_ is moved from.
    FinishGramForms();
    r.lexicon = std::move(lex_);
    r.errors = std::move(errors_);
    return r;
  }

 private:
  void Error(std::string message) { errors_.push_back({line_, std::move(message)}); }

  // Reports the error itself, so callers just return or skip. out is overwritten even when the
  // result is false and must not be used then.
  bool ToCp932(const std::string& utf8, std::string& out) {
    std::size_t replaced = 0;
    out = platform::text::Utf8ToCp932(utf8, &replaced);
    if (replaced != 0) {
      Error("'" + utf8 + "' holds a character that code page 932 lacks");
      return false;
    }
    return true;
  }

  void Line(std::string_view raw) {
    std::size_t indent = 0;
    while (indent < raw.size() && raw[indent] == ' ') ++indent;
    if (indent < raw.size() && raw[indent] == '\t') {
      Error("indent with spaces, not tabs");
      return;
    }
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(raw.substr(indent), tokens, error)) {
      Error(error);
      return;
    }
    // Blank and comment lines leave here, before the indent is judged, so a comment may be
    // indented by any number of spaces.
    if (tokens.empty()) return;
    if (indent == 0) {
      // An unquoted token holds at least one character, so text[0] exists. Quoting makes "@x" a
      // headword instead of a directive.
      if (!tokens[0].quoted && tokens[0].text[0] == '@')
        Directive(tokens);
      else
        Headword(tokens);
    } else if (indent == 2) {
      Record(tokens);
    } else if (indent == 4) {
      Detail(tokens);
    } else {
      Error("indent must be 0, 2 or 4 spaces");
    }
  }

  void Directive(const std::vector<Token>& tokens) {
    const std::string& d = tokens[0].text;
    if (d == "@dict") {
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        if (t.rfind("kind=", 0) == 0) {
          int kind = 0;
          if (!ParseInt(std::string_view(t).substr(5), kind) || kind < 1 || kind > 997)
            Error("kind must be 1..99 (system) or 100..997 (technical)");
          else
            lex_.kind_code = static_cast<std::int16_t>(kind);
        } else if (t.rfind("stamp=", 0) == 0) {
          AddDomainBits(std::string_view(t).substr(6), lex_.stamp);
        } else {
          Error("unknown @dict attribute '" + t + "'");
        }
      }
    } else if (d == "@idiom") {
      // Set even when no item follows, so a bare @idiom still marks the lexicon.
      lex_.has_idioms = true;
      for (std::size_t i = 1; i < tokens.size(); ++i) Idiom(tokens[i].text);
    } else if (d == "@gramform") {
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::string w;
        if (ToCp932(tokens[i].text, w)) lex_.gram_form_words.push_back(LowerSjis(w));
      }
    } else {
      Error("unknown directive '" + d + "'");
    }
  }

  // One item in the list of each punctuation mark the idiom holds; its value is the mark's
  // byte offset in the text.
  void Idiom(const std::string& utf8) {
    std::string text;
    if (!ToCp932(utf8, text)) return;
    // The position of a mark in this string is the index of its list: '.' is 0, '!' is 2, ']' is
    // 7, so the order must not change. The idiom "a.b." joins list 0 twice, with offsets 1 and 3;
    // a text without marks adds nothing.
    static const std::string marks = ".?!-\"')]";
    for (std::size_t i = 0; i < text.size(); ++i) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      // The second byte of a double-byte character can equal the code of ']', so the pair is
      // skipped whole.
      if (ej::IsSjisLeadByte(b)) {
        ++i;
        continue;
      }
      std::size_t list = marks.find(static_cast<char>(b));
      if (list != std::string::npos) lex_.idioms[list].push_back({text, static_cast<std::uint32_t>(i)});
    }
  }

  // Sets the bit of each domain of a comma-separated list: domains 1..32 in bits[0], 33..58 in
  // bits[1]. Names that are not domains are reported and skipped.
  void AddDomainBits(std::string_view list, std::array<std::uint32_t, 2>& bits) {
    // For "1,58" this sets bit 0 of bits[0], then bit 25 of bits[1], as 58 - 33 is 25. Bits are
    // or-ed in, so a repeated domain changes nothing. A comma at the end brings no error.
    std::size_t start = 0;
    while (start < list.size()) {
      std::size_t comma = list.find(',', start);
      if (comma == std::string_view::npos) comma = list.size();
      if (auto d = Domain(list.substr(start, comma - start))) {
        if (*d <= 32)
          bits[0] |= 1u << (*d - 1);
        else
          bits[1] |= 1u << (*d - 33);
      }
      start = comma + 1;
    }
  }

  std::optional<int> Domain(std::string_view name) {
    int d = 0;
    if (AllDigits(name)) {
      ParseInt(name, d);
    } else if (auto r = resolver_.DomainNumber(name)) {
      d = *r;
    } else {
      Error("unknown subject domain '" + std::string(name) + "'");
      return std::nullopt;
    }
    if (d < 1 || d > 58) {
      Error("subject domain " + std::to_string(d) + " outside 1..58");
      return std::nullopt;
    }
    return d;
  }

  // Serves cf lines: finds the newest entry with this headword or starts one. It leaves
  // current_entry_ alone, so the lines that follow still belong to the base headword.
  std::size_t EntryFor(const std::string& headword) {
    auto it = by_headword_.find(headword);
    if (it != by_headword_.end()) return it->second;
    lex_.entries.push_back({headword, {}, line_});
    by_headword_.emplace(headword, lex_.entries.size() - 1);
    return lex_.entries.size() - 1;
  }

  void Headword(const std::vector<Token>& tokens) {
    std::string utf8;
    if (tokens.size() == 1 && tokens[0].quoted) {
      utf8 = tokens[0].text;
    } else {
      for (const auto& t : tokens) {
        if (!utf8.empty()) utf8 += ' ';
        utf8 += t.text;
      }
    }
    std::string hw;
    // Cleared before any error return, so the indented lines under a rejected headword are
    // reported instead of joining the entry above.
    current_entry_.reset();
    current_record_.reset();
    if (utf8.empty()) {
      Error("empty headword");
      return;
    }
    if (!ToCp932(utf8, hw)) return;
    // Every headword line starts an entry of its own, even when an entry of that headword
    // exists: equal headwords are separate entries. A cf line joins the latest one.
    lex_.entries.push_back({hw, {}, line_});
    by_headword_[hw] = lex_.entries.size() - 1;
    current_entry_ = lex_.entries.size() - 1;
  }

  // "SYMBOL['][^]": returns the POS code and sets the flags.
  std::optional<int> Symbol(std::string s, bool& flag_a, bool& flag_b) {
    // Marks are peeled off the end in any order: VT01'^ sets flag_b, then flag_a, and leaves VT01.
    // The flags are set even if the rest is no symbol.
    while (!s.empty() && (s.back() == '\'' || s.back() == '^')) {
      (s.back() == '\'' ? flag_a : flag_b) = true;
      s.pop_back();
    }
    int code = 0;
    if (AllDigits(s) && ParseInt(std::string_view(s), code)) return code;
    if (auto c = resolver_.PosCode(s)) return *c;
    return std::nullopt;
  }

  // Splits a t= value at '/' into up to three form strings: "a//c" gives "a", "" and "c". forms is
  // written only on success, so after an error the record keeps what it had.
  bool Forms(const std::string& value, std::array<std::string, 3>& forms) {
    std::string v = value;
    std::array<std::string, 3> out;
    std::size_t next = 0;
    if (!v.empty() && v[0] == '@') {
      std::size_t slash = v.find('/');
      std::string name = v.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
      auto it = Presets().find(name);
      if (it == Presets().end()) {
        Error("unknown form preset '@" + name + "'");
        return false;
      }
      out = it->second;
      // The text after a preset's '/' replaces slots from the second on: @sb./x keeps the first
      // and third strings of the preset and sets the second to x.
      next = 1;
      v = slash == std::string::npos ? std::string() : v.substr(slash + 1);
      if (v.empty()) {
        forms = out;
        return true;
      }
    }
    std::size_t start = 0;
    for (;;) {
      std::size_t slash = v.find('/', start);
      std::string part = v.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (next >= 3) {
        Error("more than three form strings");
        return false;
      }
      if (!ToCp932(part, out[next])) return false;
      // Measured after conversion, so a double-byte character counts as two.
      if (out[next].size() > 24) {
        Error("form string '" + part + "' longer than 24 bytes");
        return false;
      }
      ++next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    forms = out;
    return true;
  }

  // Reads "first" or "first,second". The first is required; a missing second leaves out[1] as it
  // was.
  bool PValues(const std::string& value, std::int16_t out[2]) {
    std::size_t comma = value.find(',');
    std::string parts[2] = {value.substr(0, comma),
                            comma == std::string::npos ? std::string() : value.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
      const std::string& s = parts[i];
      if (s.empty()) {
        if (i == 0) Error("empty p value");
        if (i == 0) return false;
        continue;
      }
      // The point alone decides the meaning: "1.0" is a probability and gives 0, while "1" is
      // stored as the number 1.
      if (s.find('.') != std::string::npos) {
        // A probability, stored as its log10 in units of 1/2048.
        char* end = nullptr;
        double p = std::strtod(s.c_str(), &end);
        if (*end != 0 || !(p > 0 && p <= 1)) {
          Error("p value '" + s + "' is not a probability in (0, 1]");
          return false;
        }
        // For 0.5 the product is about -616.51, which rounds to -617.
        out[i] = static_cast<std::int16_t>(std::lround(std::log10(p) * 2048));
      } else {
        int v = 0;
        if (!ParseInt(std::string_view(s), v) || v < -32768 || v > 32767) {
          Error("p value '" + s + "' is not a 16-bit number");
          return false;
        }
        out[i] = static_cast<std::int16_t>(v);
      }
    }
    return true;
  }

  // Attributes common to base records and conjugated forms.
  bool RecordAttribute(const std::string& t, FinePosSource& r) {
    // True means that the name was recognised, not that the value was good. A bad value is
    // reported here, and true keeps the caller from adding an unknown attribute error.
    if (t.rfind("t=", 0) == 0) {
      Forms(t.substr(2), r.forms);  // reports its own errors
      return true;
    }
    if (t.rfind("p=", 0) == 0) {
      PValues(t.substr(2), r.pvalue);
      return true;
    }
    if (t == "hidden") return r.hidden = true;
    if (t == "domain-only") return r.preferred = true;
    if (t == "nobegin") return r.cannot_begin_sent = true;
    if (t == "noend") return r.cannot_end_sent = true;
    if (t.rfind("class=", 0) == 0) {
      std::string v = t.substr(6);
      int c = -1;
      if (v == "override")
        c = 1;
      else if (v == "fixed")
        c = 4;
      else if (!ParseInt(std::string_view(v), c))
        c = -1;
      // The reset to -1 above is needed because ParseInt stores 1 for "1x" before it fails. On an
      // error fine_class keeps its value.
      if (c < 0 || c > 7 || c == 2 || c == 5)
        Error("class must be override, fixed or 0..7 other than the user classes 2 and 5");
      else
        r.fine_class = static_cast<std::uint8_t>(c);
      return true;
    }
    return false;
  }

  void Record(const std::vector<Token>& tokens) {
    // After an unknown symbol no record is current, so details below it are reported rather than
    // added to the previous record.
    current_record_.reset();
    if (!current_entry_) {
      Error("a fine POS record needs a headword above it");
      return;
    }
    FinePosSource r;
    r.line = line_;
    auto code = Symbol(tokens[0].text, r.flag_a, r.flag_b);
    if (!code) {
      Error("unknown grammar symbol '" + tokens[0].text + "'");
      return;
    }
    r.pos_code = *code;
    for (std::size_t i = 1; i < tokens.size(); ++i)
      if (!RecordAttribute(tokens[i].text, r)) Error("unknown attribute '" + tokens[i].text + "'");
    auto& records = lex_.entries[*current_entry_].records;
    // Added even if an attribute was bad, so that the detail lines below still find their record.
    records.push_back(std::move(r));
    current_record_ = FinePosRef{*current_entry_, records.size() - 1};
  }

  // Needs current_record_ to be set, which Detail checks before it calls a handler. The reference
  // must not be used after an append to entries or records, which may move them.
  FinePosSource& Current() { return lex_.entries[current_record_->entry].records[current_record_->record]; }

  void Detail(const std::vector<Token>& tokens) {
    if (!current_record_) {
      Error("this line needs a fine POS record above it");
      return;
    }
    const std::string& head = tokens[0].text;
    if (head == "=" && !tokens[0].quoted)
      Paraphrase(tokens);
    else if (head == "cf" && !tokens[0].quoted)
      ConjugatedForm(tokens);
    else if (head == "domain" && !tokens[0].quoted)
      CodePairs(tokens);
    else
      Error("expected '=', 'cf' or 'domain'");
  }

  // For "domain 5=2 40" this adds {5, 2} and {40, 1}: without '=' the strength stays 1. A bad pair
  // is reported and skipped, and the rest are still read.
  void CodePairs(const std::vector<Token>& tokens) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const std::string& t = tokens[i].text;
      std::size_t eq = t.find('=');
      int strength = 1;
      if (eq != std::string::npos &&
          (!ParseInt(std::string_view(t).substr(eq + 1), strength) || strength < 0 || strength > 65535)) {
        Error("code pair value must be 0..65535");
        continue;
      }
      if (auto d = Domain(std::string_view(t).substr(0, eq)))
        Current().code_pairs.push_back(
            {static_cast<std::uint32_t>(*d), static_cast<std::uint16_t>(strength)});
    }
  }

  // Adds a record that points back to the current one. The current record stays the base, so more
  // cf lines and paraphrases may follow.
  void ConjugatedForm(const std::vector<Token>& tokens) {
    // Words run up to the first token that is quoted, holds '=' or is a bare flag name: for cf ate
    // VT01 p=-3 it stops at 3. A flag missing from this list would be read as a word.
    std::size_t first_attr = 1;
    while (first_attr < tokens.size() && !tokens[first_attr].quoted &&
           tokens[first_attr].text.find('=') == std::string::npos && tokens[first_attr].text != "hidden" &&
           tokens[first_attr].text != "nobegin" && tokens[first_attr].text != "noend" &&
           tokens[first_attr].text != "domain-only")
      ++first_attr;
    if (first_attr < tokens.size() && tokens[first_attr].quoted && first_attr == 1) ++first_attr;
    if (first_attr == 1) {
      Error("cf needs a headword");
      return;
    }
    FinePosSource r;
    r.line = line_;
    FinePosRef base = *current_record_;
    const FinePosSource& b = Current();
    r.pos_code = b.pos_code;
    std::size_t words_end = first_attr;
    // With two or more words the last may be a symbol; a single word is the headword, even if it
    // looks like a symbol. The flags go to locals first, because Symbol can set them and still
    // find no code, in which case the word stays in the headword and the base's code is kept.
    if (first_attr > 2) {
      bool fa = false, fb = false;
      if (auto code = Symbol(tokens[first_attr - 1].text, fa, fb)) {
        r.pos_code = *code;
        r.flag_a = fa;
        r.flag_b = fb;
        --words_end;
      }
    }
    std::string utf8;
    for (std::size_t i = 1; i < words_end; ++i) {
      if (!utf8.empty()) utf8 += ' ';
      utf8 += tokens[i].text;
    }
    for (std::size_t i = first_attr; i < tokens.size(); ++i)
      if (!RecordAttribute(tokens[i].text, r)) Error("unknown attribute '" + tokens[i].text + "'");
    std::string hw;
    if (!ToCp932(utf8, hw)) return;
    r.base = base;
    // EntryFor may append an entry and so move the one b refers to; base holds indexes and stays
    // right.
    std::size_t e = EntryFor(hw);
    lex_.entries[e].records.push_back(std::move(r));
  }

  void Paraphrase(const std::vector<Token>& tokens) {
    if (tokens.size() < 2) {
      Error("'=' needs a Japanese text");
      return;
    }
    ParaphraseSource p;
    p.line = line_;
    std::string text;
    if (!ToCp932(tokens[1].text, text)) return;
    // Noted in the loop and applied after it, so raw works on either side of the tag. The last of
    // several tags counts.
    std::string tag;
    bool raw = false;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
      const std::string& t = tokens[i].text;
      if (!tokens[i].quoted && !t.empty() && t[0] == ':') {
        tag = t.substr(1);
      } else if (t == "raw") {
        raw = true;
      } else if (t == "domain-only") {
        p.preferred = true;
      } else if (t.rfind("rank=", 0) == 0) {
        int v = 0;
        // A negative number is the signed spelling of the same 16 bits: -1 is stored as 65535.
        if (!ParseInt(std::string_view(t).substr(5), v) || v < -32768 || v > 65535)
          Error("rank must be a 16-bit number");
        p.rank = static_cast<std::uint16_t>(v);
      } else if (t.rfind("variant=", 0) == 0) {
        std::string v = t.substr(8);
        int n = -1;
        if (v == "human")
          n = 1;
        else if (v == "nonhuman")
          n = 2;
        else if (v == "combined")
          n = 3;
        else if (!ParseInt(std::string_view(v), n))
          n = -1;
        if (n < 0 || n > 3)
          Error("variant must be human, nonhuman, combined or 0..3");
        else
          p.variant = static_cast<std::uint8_t>(n);
      } else if (t.rfind("id=", 0) == 0) {
        std::int64_t v = 0;
        if (!ParseInt(std::string_view(t).substr(3), v) || v < INT32_MIN || v > UINT32_MAX)
          Error("id must be a 32-bit number");
        p.value = static_cast<std::uint32_t>(v);
        p.value_given = true;
      } else if (t.rfind("second=", 0) == 0) {
        std::string s;
        if (ToCp932(t.substr(7), s)) p.second_text = s;
      } else if (t.rfind("domains=", 0) == 0) {
        std::array<std::uint32_t, 2> pair{};
        AddDomainBits(std::string_view(t).substr(8), pair);
        if (pair[0] != 0 || pair[1] != 0) p.value_pair = pair;
      } else if (t.rfind("sem=", 0) == 0) {
        std::string frame, error;
        if (!ToCp932(t.substr(4), frame)) continue;
        if (auto slots = resolver_.ParseFrame(frame, error))
          p.slots = *slots;
        else
          Error("sem: " + error);
      } else {
        Error("unknown paraphrase attribute '" + t + "'");
      }
    }
    // An unknown tag, a code out of range or a coding error drops the whole paraphrase, whereas a
    // bad attribute above is reported and the paraphrase still added.
    if (!tag.empty()) {
      int code = 0;
      if (AllDigits(tag)) {
        ParseInt(std::string_view(tag), code);
      } else if (auto c = resolver_.InflectionCode(tag)) {
        code = *c;
      } else {
        Error("unknown form tag ':" + tag + "'");
        return;
      }
      if (code < 0 || code > 511) {
        Error("inflection code outside 0..511");
        return;
      }
      p.inflection_code = static_cast<std::uint16_t>(code);
      // A named tag has the resolver turn the text into its coded form. With raw or a numeric tag
      // the text stays as written.
      if (!raw && !AllDigits(tag)) {
        std::string error;
        auto coded = resolver_.CodeParaphrase(text, tag, error);
        if (!coded) {
          Error(error);
          return;
        }
        text = *coded;
      }
    }
    p.text = std::move(text);
    FinePosSource& r = Current();
    if (r.base) {
      Error("a conjugated form takes the paraphrases of its base");
      return;
    }
    r.paraphrases.push_back(std::move(p));
  }

  // Adds an entry's headword once, however many of its records match. Repeats from @gramform or
  // from equal headwords are not removed. LowerSjis works on a copy, so the headword keeps its
  // case.
  void FinishGramForms() {
    for (const auto& e : lex_.entries)
      for (const auto& r : e.records)
        if (resolver_.IsGrammaticalFormPos(r.pos_code)) {
          lex_.gram_form_words.push_back(LowerSjis(e.headword));
          break;
        }
  }

  const LexResolver& resolver_;
  LexiconSource lex_;
  std::vector<Diagnostic> errors_;
  // Maps a headword in code page 932 to the index of its newest entry.
  std::map<std::string, std::size_t> by_headword_;
  std::optional<std::size_t> current_entry_;
  std::optional<FinePosRef> current_record_;
  int line_ = 0;
};

}  // namespace

ParseResult ParseLexicon(std::string_view utf8_text, const LexResolver& resolver) {
  return Parser(resolver).Run(utf8_text);
}

}  // namespace dictc
