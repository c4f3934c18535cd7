/*
 * Compiles rule texts into a rule table and prints a table back as text. A tokenizer cuts each
 * file into words, strings, brackets and line ends; the compiler then walks them with one shared
 * cursor, building a rule from each rule block and one rule per conjugation class from each
 * conjugate line. Both ways end in Finish, which gives the number and the key codes. Numbers and
 * codes run on from file to file, so the order of files and rules matters. Errors are collected
 * and parsing goes on where it can; the tries and the index are made after the last file.
 */
#include "engine/transfer/rules/rule_text.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/transfer/conjugation/conjugation_table.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_keys.h"
#include "platform/text/cp932.h"

namespace ej {

std::string RuleDiagnostic::ToString() const {
  return file + ":" + std::to_string(line) + ": error: " + message;
}

namespace {

constexpr std::uint16_t kFirstRuleNumber = 127;

// The quoted mark keeps a string apart from a bare word of the same spelling: "]" in quotes is an
// argument, a bare ] closes the element. The text of a string has its escapes already undone.
struct Token {
  std::string text;
  bool quoted = false;
  int line = 0;
};

struct ParseError {
  int line;
  std::string message;
};

// Words, quoted strings and the brackets, with the line each starts on.
std::vector<Token> Tokenize(std::string_view text, std::vector<ParseError>& errors) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      // Line ends are kept as tokens because rule options and conjugate lines stop there. The line
      // was counted up just above, hence the 1 taken off.
      tokens.push_back({"\n", false, line - 1});
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      std::string s;
      ++i;
      bool closed = false;
      while (i < text.size() && text[i] != '\n') {
        // Two escapes exist, for the quote and the backslash. A backslash before another character
        // stays in the text, so \n in a string is two characters.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
          s.push_back(text[i + 1]);
          i += 2;
        } else if (text[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          s.push_back(text[i++]);
        }
      }
      // A string ends at the line end at the latest. What was read is still passed on, so the
      // parser can go on and find further errors.
      if (!closed) errors.push_back({line, "unterminated string"});
      tokens.push_back({s, true, line});
    } else if (c == '[' || c == ']' || c == '&') {
      tokens.push_back({std::string(1, c), false, line});
      ++i;
    } else {
      // Neither * nor & ends a word, so a&b is one token, while ]* gives two because a bracket
      // stands alone.
      const std::size_t start = i;
      while (i < text.size() && std::string_view(" \t\r\n\"[]#").find(text[i]) == std::string_view::npos) ++i;
      tokens.push_back({std::string(text.substr(start, i - start)), false, line});
    }
  }
  // Closes the last line when the text lacks a final newline. It also means the list is not empty,
  // which Next relies on when it reports the last token's line.
  tokens.push_back({"\n", false, line});
  return tokens;
}

// One object compiles all files of a table. The file name, tokens and cursor are replaced with
// each file; the keys and the rule number carry on.
class Compiler {
 public:
  explicit Compiler(CompiledRules& out) : out_(out) {}

  // Call this after the last File: each rule that is kept can add keys.
  AffixTrieSet KeyTries() const { return keys_.Build(); }

  void File(const std::string& name, const std::string& text) {
    file_ = name;
    std::vector<ParseError> tokenErrors;
    tokens_ = Tokenize(text, tokenErrors);
    for (const ParseError& e : tokenErrors) Error(e.line, e.message);
    pos_ = 0;
    while (pos_ < tokens_.size()) {
      const Token& t = tokens_[pos_];
      if (t.text == "\n") {
        ++pos_;
      } else if (!t.quoted && t.text == "rule") {
        Rule();
      } else if (!t.quoted && t.text == "@numbers") {
        // Jumps the numbering forward to kFirstNumberRule. If it is already past that, the error
        // is reported and the number stays as it is, so no number is given out twice.
        if (number_ > kFirstNumberRule)
          Error(t.line, "the number rules are numbered from 10882: too many rules before");
        number_ = std::max<std::uint32_t>(number_, kFirstNumberRule);
        ++pos_;
      } else if (!t.quoted && t.text == "conjugate") {
        Conjugate();
      } else {
        Error(t.line, "expected \"rule\", \"conjugate\" or \"@numbers\", found \"" + t.text + "\"");
        SkipLine();
      }
    }
  }

 private:
  void Error(int line, const std::string& message) { out_.errors.push_back({file_, line, message}); }
  void Warn(int line, const std::string& message) { out_.warnings.push_back({file_, line, message}); }

  void SkipLine() {
    while (pos_ < tokens_.size() && tokens_[pos_].text != "\n") ++pos_;
  }
  bool AtLineEnd() const {
    return pos_ >= tokens_.size() || (!tokens_[pos_].quoted && tokens_[pos_].text == "\n");
  }
  // The cursor must be inside the tokens; callers check that first.
  const Token& Peek() const { return tokens_[pos_]; }

  // A rule runs on until the next line that starts a rule, conjugate or section.
  bool AtRuleEnd() {
    while (pos_ < tokens_.size() && tokens_[pos_].text == "\n" && !tokens_[pos_].quoted) ++pos_;
    // The line ends before this point are consumed even when the answer is no, which leaves the
    // caller on the first token of the next element.
    if (pos_ >= tokens_.size()) return true;
    const Token& t = tokens_[pos_];
    return !t.quoted && (t.text == "rule" || t.text == "conjugate" || t.text == "@numbers");
  }

  // Splits at commas, the end of the list counting as one. For "da,desu" the words are 0 to 2 and
  // 3 to 7, and the cursor then stands at 8 and the loop ends. An empty list or a trailing comma
  // gives an empty word, which is an error.
  std::uint8_t PoliteFlags(std::string_view list, int line) {
    std::uint8_t flags = 0;
    std::size_t i = 0;
    while (i <= list.size()) {
      const std::size_t comma = std::min(list.find(',', i), list.size());
      const std::string_view word = list.substr(i, comma - i);
      if (word == "da") {
        flags |= rule_flag::kDa;
      } else if (word == "desu") {
        flags |= rule_flag::kDesu;
      } else if (word == "dearu") {
        flags |= rule_flag::kDearu;
      } else {
        Error(line, "unknown politeness \"" + std::string(word) + "\" (da, desu, dearu)");
      }
      i = comma + 1;
    }
    return flags;
  }

  // Table texts are in code page 932, the rule files in UTF-8. A character without a counterpart
  // is reported, but the converted text is returned and the rule is still built.
  std::string Sjis(const Token& t) {
    std::size_t replaced = 0;
    std::string out = platform::text::Utf8ToCp932(t.text, &replaced);
    if (replaced) Error(t.line, "text \"" + t.text + "\" has characters without a code page 932 form");
    return out;
  }

  // Takes the next token, passing over line ends, so an element may spread over several lines. The
  // argument names what was wanted, for the message at the end of the file.
  std::optional<Token> Next(const char* what) {
    if (AtLineEnd() && pos_ < tokens_.size() && tokens_[pos_].text == "\n") {
      // Conditions may continue on the next line.
      while (pos_ < tokens_.size() && tokens_[pos_].text == "\n" && !tokens_[pos_].quoted) ++pos_;
    }
    if (pos_ >= tokens_.size()) {
      Error(tokens_.back().line, std::string("expected ") + what + " before the end");
      return std::nullopt;
    }
    return tokens_[pos_++];
  }

  // Reads the name, then options up to the line end or the first element, then elements over as
  // many lines as follow. An unknown option is reported without dropping the rule, so its elements
  // are checked too.
  void Rule() {
    const int line = Peek().line;
    ++pos_;
    if (AtLineEnd()) {
      Error(line, "a rule needs a name");
      return;
    }
    TreeRule rule;
    const std::string name = Peek().text;
    ++pos_;
    while (!AtLineEnd()) {
      const Token& peek = Peek();
      if (!peek.quoted && (peek.text == "[" || peek.text == ".." || peek.text == "&")) break;
      const Token t = tokens_[pos_++];
      if (t.text.starts_with("polite=")) {
        rule.flags |= PoliteFlags(std::string_view(t.text).substr(7), t.line);
      } else if (t.text == "you=include") {
        rule.flags |= rule_flag::kYouInclude;
      } else if (t.text == "you=remove") {
        rule.flags |= rule_flag::kYouRemove;
      } else {
        Error(t.line, "unknown rule option \"" + t.text + "\"");
      }
    }
    while (!AtRuleEnd()) {
      if (!Element(rule)) {
        // The element's own error says what is wrong; the rule is left out.
        SkipLine();
        // Only the rest of the current line is skipped. Further lines of the broken rule go back
        // to File, which may report them as well.
        return;
      }
    }
    Finish(std::move(rule), name, line);
  }

  // The common end of written and conjugated rules. A rule turned down here uses up neither a
  // number nor key codes, since the returns come before both are given.
  void Finish(TreeRule rule, const std::string& name, int line) {
    if (rule.elements.empty()) {
      Error(line, "rule " + name + " has no element");
      return;
    }
    if (rule.elements.size() > kMaxRuleElements) {
      Error(line, "rule " + name + " has more than 15 elements");
      return;
    }
    // A repeated name is an error in the list, yet the rule is still added and numbered.
    if (std::find(out_.names.begin(), out_.names.end(), name) != out_.names.end())
      Error(line, "rule " + name + " is defined twice");
    // The counter is 32 bits wide so that it can pass 65,535 and be caught here; a 16-bit one
    // would wrap to 0.
    if (number_ > 0xFFFF) {
      Error(line, "too many rules");
      return;
    }
    rule.number = static_cast<std::uint16_t>(number_++);
    rule.origin = file_ + ":" + std::to_string(line);
    rule.keyCodes = keys_.KeysOf(rule);
    if (rule.keyCodes[0] == 0) Warn(line, "rule " + name + " has no key: it is tried on every sentence");
    // Rules and names grow together: the name at an index belongs to the rule at that index.
    out_.rules.rules.push_back(std::move(rule));
    out_.names.push_back(name);
  }

  // Reads one bracketed element with its optional mark before and star after, and adds it to the
  // rule. False means that an error was reported and nothing was added.
  bool Element(TreeRule& rule) {
    RuleElement element;
    const Token& first = Peek();
    int line = first.line;
    if (first.text == "..") {
      element.flags |= kElementWithGap;
      ++pos_;
    } else if (first.text == "&") {
      // Same-node mode 1, stored above the two bits that hold the kind.
      element.flags |= 1 << 2;
      ++pos_;
    }
    if (pos_ >= tokens_.size() || Peek().text != "[" || Peek().quoted) {
      Error(line, "expected \"[\" to begin an element, found \"" +
                      (pos_ < tokens_.size() ? Peek().text : "") + "\"");
      return false;
    }
    ++pos_;
    bool actions = false;
    // Holds before or after until the next action takes it, and is then cleared. In "=> after sym
    // X jp Y" the sym action inserts and the jp action does not.
    std::uint8_t insert = 0;
    for (;;) {
      const auto t = Next("\"]\"");
      if (!t) return false;
      line = t->line;
      if (!t->quoted && t->text == "]") break;
      if (!t->quoted && t->text == "=>") {
        actions = true;
        continue;
      }
      // These words count as keywords only behind the arrow; among the tests they reach Test and
      // are reported as unknown.
      if (!t->quoted && (t->text == "before" || t->text == "after") && actions) {
        insert = t->text == "before" ? condition_flag::kInsertBefore : condition_flag::kInsertAfter;
        continue;
      }
      RuleCondition c;
      if (!(actions ? Action(*t, c) : Test(*t, c))) return false;
      if (actions) {
        c.flags |= condition_flag::kAction | insert;
        if (c.opcode == rule_op::kTake && !insert) {
          Error(line, "take needs before or after");
          return false;
        }
        insert = 0;
      }
      element.conditions.push_back(std::move(c));
    }
    if (insert) Error(line, "before or after without an action");
    if (pos_ < tokens_.size() && Peek().text == "*" && !Peek().quoted) {
      // The star replaces the kind bits, so it also overrides a gap mark before the bracket; the
      // same-node mode is kept.
      element.flags = static_cast<std::uint8_t>((element.flags & ~0x03) | kElementRepeatable);
      ++pos_;
    }
    rule.elements.push_back(std::move(element));
    return true;
  }

  // Fetches a keyword's argument, from the next line if need be. A bare ] means the argument is
  // missing: it is put back and nothing is returned, with the error already reported.
  std::optional<Token> Argument(const Token& keyword) {
    auto t = Next("an argument");
    if (t && !t->quoted && t->text == "]") {
      Error(keyword.line, keyword.text + " needs an argument");
      --pos_;
      return std::nullopt;
    }
    return t;
  }

  // A name with * is a pattern and passes unchecked; a plain one must be a known symbol, as a
  // misspelt name could not match.
  bool Symbol(const Token& t) {
    const std::string_view name = t.text;
    if (name.find('*') != std::string_view::npos) return true;
    if (!FindGrammarSymbol(name)) {
      Error(t.line, "unknown grammar symbol \"" + t.text + "\"");
      return false;
    }
    return true;
  }

  bool JapanesePos(const Token& t) {
    if (t.text.find('*') != std::string::npos) return true;
    for (const char* n : TargetSymbolTable())
      if (t.text == n) return true;
    Error(t.line, "unknown Japanese part of speech \"" + t.text + "\"");
    return false;
  }

  // The whole token must be a number from 0 to max, max included. For "2x" the parse stops before
  // the x and fails the end check; "-1" parses but is below 0. On failure the output is left
  // alone.
  bool SmallNumber(const Token& t, int max, std::uint32_t& out) {
    int v = -1;
    const auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (ec != std::errc() || end != t.text.data() + t.text.size() || v < 0 || v > max) {
      Error(t.line, "expected a number from 0 to " + std::to_string(max) + ", found \"" + t.text + "\"");
      return false;
    }
    out = static_cast<std::uint32_t>(v);
    return true;
  }

  // The table keeps class numbers; the text may name the classes. An unknown name would never
  // match, so it is an error rather than a silent rule that does nothing.
  bool SemanticCodes(const Token& t, std::string& codes) {
    // Rebuilds the list with names turned into numbers. If class X has number 40, "12 -X" becomes
    // "12 -40". Words made of digits pass as they are, and the caller's text changes only on
    // success.
    std::string out;
    std::istringstream words(t.text);
    for (std::string word; words >> word;) {
      // "-" before a class asks for its absence.
      const bool absent = word.size() > 1 && word[0] == '-';
      if (absent) word.erase(0, 1);
      if (word.find_first_not_of("0123456789") != std::string::npos) {
        const int number = SemanticClassNumber(word);
        if (number <= 0) {
          Error(t.line, "unknown semantic class \"" + word + "\"");
          return false;
        }
        word = std::to_string(number);
      }
      out += (out.empty() ? "" : " ") + std::string(absent ? "-" : "") + word;
    }
    if (out.empty()) {
      Error(t.line, "a semantic test needs a class");
      return false;
    }
    codes = out;
    return true;
  }

  // Turns one test keyword and its arguments into a condition. Forms with no argument or two are
  // handled first; the rest look up their opcode and take one argument, checked where the set of
  // valid values is known.
  bool Test(const Token& k, RuleCondition& c) {
    static const std::map<std::string, std::uint8_t> kOne = {{"sym", rule_op::kSymbol},
                                                             {"jp", rule_op::kJapanesePos},
                                                             {"text", rule_op::kText},
                                                             {"head", rule_op::kHeadword},
                                                             {"base", rule_op::kBaseHeadword},
                                                             {"anc", rule_op::kAncestors},
                                                             {"sem", rule_op::kSemanticCode},
                                                             {"first-of", rule_op::kFirstOf},
                                                             {"last-of", rule_op::kLastOf},
                                                             {"kids", rule_op::kChildCount},
                                                             {"slot0", 50},
                                                             {"slot1", 51},
                                                             {"slot2", 52},
                                                             {"keep", rule_op::kKeep},
                                                             {"ancset", rule_op::kAncestorSet},
                                                             {"ancshare", rule_op::kAncestorShare}};
    if (!k.quoted && k.text == "at-start") {
      // A first-of test with an empty text; ConditionText prints that pair as at-start again.
      c.opcode = rule_op::kFirstOf;
      return true;
    }
    if (!k.quoted && k.text == "noskip") {
      c.opcode = rule_op::kNoSkip;
      return true;
    }
    if (!k.quoted && k.text == "feat") {
      const auto slot = Argument(k);
      const auto pattern = slot ? Argument(k) : std::nullopt;
      // Without a slot there is no pattern either, so checking the pattern first makes it safe to
      // use the slot.
      if (!pattern || !SmallNumber(*slot, 2, c.secondNumber)) return false;
      c.opcode = rule_op::kFeature;
      c.first = Sjis(*pattern);
      return true;
    }
    const auto it = k.quoted ? kOne.end() : kOne.find(k.text);
    if (it == kOne.end()) {
      Error(k.line, "unknown test \"" + k.text + "\"");
      return false;
    }
    const auto arg = Argument(k);
    if (!arg) return false;
    c.opcode = it->second;
    c.first = Sjis(*arg);
    if (c.opcode == rule_op::kSymbol) return Symbol(*arg);
    if (c.opcode == rule_op::kJapanesePos) return JapanesePos(*arg);
    // Starts again from the token's own text and overwrites the converted one with class numbers.
    if (c.opcode == rule_op::kSemanticCode || (c.opcode >= 50 && c.opcode <= 52))
      return SemanticCodes(*arg, c.first);
    if (c.opcode == rule_op::kKeep) {
      std::uint32_t r;
      // SmallNumber lets 0 through, but registers count from 1. The number is only checked; the
      // condition keeps the text.
      if (!SmallNumber(*arg, kMatcherRegisterCount, r) || r == 0) {
        Error(arg->line, "registers are numbered 1 to 5");
        return false;
      }
    }
    return true;
  }

  // The counterpart of Test for words behind the arrow. The action and insert flags are not set
  // here; Element adds them afterwards.
  bool Action(const Token& k, RuleCondition& c) {
    if (!k.quoted && k.text == "gone") {
      c.opcode = rule_op::kSymbol;
      c.first = "GONE";
      return true;
    }
    struct Shape {
      std::uint8_t opcode;
      int texts;  // quoted arguments after the keyword
    };
    static const std::map<std::string, Shape> kActions = {{"sym", {rule_op::kSymbol, 1}},
                                                          {"jp", {rule_op::kJapanesePos, 1}},
                                                          {"text", {rule_op::kSetText, 1}},
                                                          {"ending", {rule_op::kReplaceEnding, 2}},
                                                          {"prefix", {rule_op::kReplacePrefix, 2}},
                                                          {"mark", {14, 1}},
                                                          {"take", {rule_op::kTake, 1}},
                                                          {"feat", {rule_op::kFeature, 2}}};
    const auto it = k.quoted ? kActions.end() : kActions.find(k.text);
    if (it == kActions.end()) {
      Error(k.line, "unknown action \"" + k.text + "\"");
      return false;
    }
    c.opcode = it->second.opcode;
    const auto a = Argument(k);
    if (!a) return false;
    // Slot first, then text, as in the feat test: the slot goes into the number and the text into
    // the first argument.
    if (k.text == "feat") {
      const auto b = Argument(k);
      if (!b || !SmallNumber(*a, 2, c.secondNumber)) return false;
      c.first = Sjis(*b);
      return true;
    }
    c.first = Sjis(*a);
    if (it->second.texts == 2) {
      const auto b = Argument(k);
      if (!b) return false;
      c.secondText = Sjis(*b);
      c.secondIsText = true;
    }
    if (k.text == "sym") return Symbol(*a);
    if (k.text == "jp") return JapanesePos(*a);
    // The number is checked here but stays in the condition as text.
    if (k.text == "mark" || k.text == "take") {
      std::uint32_t n;
      if (!SmallNumber(*a, k.text == "mark" ? 6 : kMatcherRegisterCount, n)) return false;
    }
    return true;
  }

  // conjugate verbs|adjectival TENSE|none [feat "PATTERN"] [aux jp|head|base|text|sym "VALUE" ["TEXT"]]
  //           [neg ["TEXT"]] [later|next SYMBOL ["TEXT"]] polite=LIST => COLUMN ["EXTRA"]
  // The elements, in order: the verb or adjective, the auxiliary right after it (given the text
  // when one is named), NEG, the tense, and a node of SYMBOL (with TEXT when given) anywhere after
  // the tense (later) or right after it (next).
  void Conjugate() {
    const int line = Peek().line;
    ++pos_;
    // The whole line is gathered first, so a conjugate, unlike a rule, cannot continue on the next
    // line.
    std::vector<Token> words;
    while (!AtLineEnd()) words.push_back(tokens_[pos_++]);
    std::size_t i = 0;
    // Gives null past the end, which lets each optional part below simply test its word.
    auto word = [&]() -> const Token* { return i < words.size() ? &words[i++] : nullptr; };
    const Token* tableWord = word();
    const Token* tense = word();
    if (!tableWord || !tense || (tableWord->text != "verbs" && tableWord->text != "adjectival")) {
      Error(line, "conjugate needs \"verbs\" or \"adjectival\" and a tense symbol or \"none\"");
      return;
    }
    const ConjugationTable& table =
        tableWord->text == "verbs" ? VerbConjugationTable() : AdjectivalConjugationTable();
    if (tense->text != "none" && !Symbol(*tense)) return;
    bool neg = false;
    std::optional<std::string> negText;
    std::optional<std::string> feature;
    std::uint8_t flags = 0;
    // From here on t is the next word not yet used. Each optional part that recognises it moves it
    // on, so the parts may be left out but must keep the order feat, aux, neg, later or next,
    // polite.
    const Token* t = word();
    if (t && t->text == "feat" && !t->quoted) {
      t = word();
      if (!t || !t->quoted) {
        Error(line, "feat needs a quoted pattern");
        return;
      }
      feature = Sjis(*t);
      t = word();
    }
    std::optional<RuleCondition> auxTest;
    std::optional<std::string> auxText;
    if (t && t->text == "aux" && !t->quoted) {
      static const std::map<std::string, std::uint8_t> kAuxTests = {{"jp", rule_op::kJapanesePos},
                                                                    {"head", rule_op::kHeadword},
                                                                    {"base", rule_op::kBaseHeadword},
                                                                    {"text", rule_op::kText},
                                                                    {"sym", rule_op::kSymbol}};
      const Token* kind = word();
      const Token* value = word();
      const auto test = kind && !kind->quoted ? kAuxTests.find(kind->text) : kAuxTests.end();
      // A bare arrow here means that the value was forgotten.
      if (test == kAuxTests.end() || !value || (!value->quoted && value->text == "=>")) {
        Error(line, "aux needs jp, head, base, text or sym and a value");
        return;
      }
      if (test->second == rule_op::kJapanesePos && !JapanesePos(*value)) return;
      if (test->second == rule_op::kSymbol && !Symbol(*value)) return;
      auxTest = Condition(test->second, Sjis(*value));
      t = word();
      if (t && t->quoted) {
        auxText = Sjis(*t);
        t = word();
      }
    }
    if (t && t->text == "neg" && !t->quoted) {
      neg = true;
      t = word();
      if (t && t->quoted) {
        negText = Sjis(*t);
        t = word();
      }
    }
    std::optional<std::string> later;
    std::optional<std::string> laterText;
    bool laterAdjacent = false;
    if (t && (t->text == "later" || t->text == "next") && !t->quoted) {
      laterAdjacent = t->text == "next";
      const Token* symbol = word();
      if (!symbol || symbol->quoted || symbol->text == "=>") {
        Error(line, t->text + " needs a grammar symbol");
        return;
      }
      if (!Symbol(*symbol)) return;
      later = symbol->text;
      t = word();
      if (t && t->quoted) {
        laterText = Sjis(*t);
        t = word();
      }
    }
    if (t && t->text.starts_with("polite=")) {
      flags = PoliteFlags(std::string_view(t->text).substr(7), t->line);
      t = word();
    }
    // A word that is unknown or out of order is still in t at this point, so it ends up in this
    // error.
    if (!t || t->text != "=>") {
      Error(line, "conjugate needs \"=>\" and a column");
      return;
    }
    const Token* column = word();
    const Token* extraToken = word();
    const std::string extra = extraToken && extraToken->quoted ? Sjis(*extraToken) : "";
    if (!column) {
      Error(line, "conjugate needs a column after \"=>\"");
      return;
    }
    int form = -1;
    for (int f = 0; f < table.FormCount(); ++f)
      if (column->text == table.FormName(f)) form = f;
    if (form < 0) {
      Error(column->line, "no column \"" + column->text + "\" in the " + tableWord->text + " table");
      return;
    }
    int made = 0;
    for (int c = 0; c < table.ClassCount(); ++c) {
      const std::uint32_t code = table.ClassCode(c);
      const TargetSymbol target = TargetSymbolOfCategory(code);
      // Form 0 supplies the ending to look for, the chosen column the one to put in its place.
      const ConjugationEntry base = table.Entry(ConjugationTable::kMain, c, 0);
      const ConjugationEntry entry = table.Entry(ConjugationTable::kMain, c, form);
      // Classes without a code, a target symbol or an ending in either form get no rule.
      if (code == 0 || target == 0 || !entry.ending || !base.ending) continue;
      const std::string jp = TargetSymbolName(target);
      const std::string s0 = base.stemChange;
      TreeRule rule;
      rule.flags = flags;
      RuleElement verb;
      verb.conditions.push_back(Condition(rule_op::kJapanesePos, jp));
      // The hyphen divides stem from ending. With stem change X in form 0, and stem change Y,
      // ending Z and extra W in the column, the test is "*X-" and the action replaces "X-" by
      // "Y-ZW".
      verb.conditions.push_back(Condition(rule_op::kText, "*" + s0 + "-"));
      if (feature) verb.conditions.push_back(Condition(rule_op::kFeature, *feature));
      RuleCondition ending = Condition(rule_op::kReplaceEnding, s0 + "-");
      // The flag is set by hand because Condition makes tests and this path does not go through
      // Element.
      ending.flags = condition_flag::kAction;
      ending.secondText = std::string(entry.stemChange) + "-" + entry.ending + extra;
      ending.secondIsText = true;
      verb.conditions.push_back(ending);
      rule.elements.push_back(verb);
      if (auxTest) {
        RuleElement aux;
        aux.conditions.push_back(*auxTest);
        if (auxText) {
          RuleCondition text = Condition(rule_op::kSetText, *auxText);
          text.flags = condition_flag::kAction;
          aux.conditions.push_back(text);
        }
        rule.elements.push_back(aux);
      }
      if (neg) {
        RuleElement negation;
        negation.conditions.push_back(Condition(rule_op::kSymbol, "NEG"));
        if (negText) {
          RuleCondition text = Condition(rule_op::kSetText, *negText);
          text.flags = condition_flag::kAction;
          negation.conditions.push_back(text);
        }
        rule.elements.push_back(negation);
      }
      if (tense->text != "none") {
        RuleElement tenseElement;
        tenseElement.conditions.push_back(Condition(rule_op::kSymbol, tense->text));
        rule.elements.push_back(tenseElement);
      }
      if (later) {
        RuleElement after;
        // Without the gap kind the node has to come right after the one before it, which is what
        // next asks for.
        if (!laterAdjacent) after.flags |= kElementWithGap;
        after.conditions.push_back(Condition(rule_op::kSymbol, *later));
        if (laterText) after.conditions.push_back(Condition(rule_op::kText, *laterText));
        rule.elements.push_back(after);
      }
      // The class code tells apart the rules of one line whose classes share a part of speech.
      Finish(std::move(rule), "conjugate:" + std::to_string(line) + ":" + jp + ":" + std::to_string(code),
             line);
      ++made;
    }
    if (made == 0) Warn(line, "conjugate made no rule");
  }

  static RuleCondition Condition(std::uint8_t opcode, std::string first) {
    RuleCondition c;
    c.opcode = opcode;
    c.first = std::move(first);
    return c;
  }

  CompiledRules& out_;
  // Shared by all files, so a key used in two of them has one code.
  RuleKeyTries keys_;
  std::string file_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  std::uint32_t number_ = kFirstRuleNumber;
};

// Converts to UTF-8 before escaping, and the order matters: in code page 932 the second byte of a
// character can equal a backslash, as in 0x95 0x5C, and escaping there would split the character.
// In UTF-8 the two escaped bytes stand only for themselves. Tokenize undoes the same two escapes.
std::string Quote(std::string_view cp932) {
  std::string out = "\"";
  for (char c : platform::text::Cp932ToUtf8(cp932)) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// Writes a condition in the form Test and Action read. Tests and actions need separate tables
// because the same number means different things: 12 is anc as a test and ending as an action, 14
// is head and mark.
std::string ConditionText(const RuleCondition& c) {
  static const std::map<int, std::string> kTests = {
      {1, "sym"},    {11, "jp"},   {13, "text"},    {14, "head"},    {15, "base"},  {12, "anc"},
      {18, "anc"},   {16, "sem"},  {24, "last-of"}, {22, "kids"},    {50, "slot0"}, {51, "slot1"},
      {52, "slot2"}, {20, "keep"}, {25, "ancset"},  {26, "ancshare"}};
  std::string out;
  if (c.flags & condition_flag::kInsertBefore) out += "before ";
  if (c.flags & condition_flag::kInsertAfter) out += "after ";
  if (!c.IsAction()) {
    if (c.opcode == 17)
      return c.first.empty() ? "at-start" : "first-of " + platform::text::Cp932ToUtf8(c.first);
    if (c.opcode == 23) return "noskip";
    if (c.opcode == 2) return "feat " + std::to_string(c.secondNumber) + " " + Quote(c.first);
    const auto it = kTests.find(c.opcode);
    const std::string name = it == kTests.end() ? "op" + std::to_string(c.opcode) : it->second;
    // Symbols, parts of speech and numbers go without quotes; other arguments may be empty or hold
    // spaces and would not come back as one token.
    const bool bare = c.opcode == 1 || c.opcode == 11 || c.opcode == 24 || c.opcode == 22 || c.opcode == 20;
    return name + " " + (bare ? platform::text::Cp932ToUtf8(c.first) : Quote(c.first));
  }
  switch (c.opcode) {
    case 1:
      return out + (c.first == "GONE" ? "gone" : "sym " + c.first);
    case 2:
      return out + "feat " + std::to_string(c.secondNumber) + " " + Quote(c.first);
    case 11:
      return out + "jp " + c.first;
    case 12:
      return out + "ending " + Quote(c.first) + " " + Quote(c.secondText);
    case 13:
      return out + "text " + Quote(c.first);
    case 19:
      return out + "prefix " + Quote(c.first) + " " + Quote(c.secondText);
    case 21:
      return out + "take " + c.first;
    // Of the actions the compiler makes, mark (14) is the one without a case above.
    default:
      return out + "mark " + c.first;
  }
}

}  // namespace

// Does not throw on a faulty rule text: the caller has to look at the errors, since the table then
// holds just the rules that were kept. The tries and the index come last because each file can add
// rules and keys.
CompiledRules CompileRuleTexts(const std::vector<std::pair<std::string, std::string>>& files) {
  CompiledRules out;
  Compiler compiler(out);
  for (const auto& [name, text] : files) compiler.File(name, text);
  out.rules.keyTries = compiler.KeyTries();
  out.rules.index = IndexRules(out.rules);
  return out;
}

std::string DumpRuleTable(const RuleTable& rules) {
  std::ostringstream out;
  bool numbers = false;
  for (const TreeRule& rule : rules.rules) {
    // The section line is written once, ahead of the first rule numbered in that range, and relies
    // on ascending numbers.
    if (!numbers && rule.number >= kFirstNumberRule) {
      out << "@numbers\n";
      numbers = true;
    }
    // The table keeps no rule names, so the number serves as one.
    out << "rule r" << rule.number;
    std::vector<std::string> polite;
    if (rule.flags & rule_flag::kDa) polite.push_back("da");
    if (rule.flags & rule_flag::kDesu) polite.push_back("desu");
    if (rule.flags & rule_flag::kDearu) polite.push_back("dearu");
    if (!polite.empty()) {
      out << " polite=";
      for (std::size_t i = 0; i < polite.size(); ++i) out << (i ? "," : "") << polite[i];
    }
    if (rule.flags & rule_flag::kYouInclude) out << " you=include";
    if (rule.flags & rule_flag::kYouRemove) out << " you=remove";
    // The key codes and the origin follow as a comment, which the tokenizer skips when the dump is
    // read as rule text.
    out << "  #";
    for (std::uint16_t k : KeyCodesOf(rule)) out << " " << k;
    if (!rule.origin.empty()) out << " " << rule.origin;
    out << "\n ";
    for (std::size_t i = 0; i < rule.elements.size(); ++i) {
      const RuleElement& e = rule.elements[i];
      // The text marks the element tried on the node before it: in the table that is element 1
      // when element 0 has mode 2, or any later element with a mode; element 0's own mode 1
      // means nothing.
      const bool same = i > 0 && (e.SameNodeMode() != 0 || (i == 1 && rule.elements[0].SameNodeMode() == 2));
      out << " " << (e.Kind() == kElementWithGap ? ".." : "") << (same ? "&" : "") << "[";
      // The arrow is written once, before the first action, because Element takes everything
      // behind it as actions.
      bool actions = false;
      for (const RuleCondition& c : e.conditions) {
        if (c.IsAction() && !actions) {
          out << " =>";
          actions = true;
        }
        out << " " << ConditionText(c);
      }
      out << " ]" << (e.Kind() == kElementRepeatable ? "*" : "");
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace ej
