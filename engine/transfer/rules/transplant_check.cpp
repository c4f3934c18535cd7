/*
 * Walks a lexicon source line by line, picks out the second texts, and puts each through the
 * engine's own parser after converting it to code page 932. A text that cannot be converted or
 * parsed becomes an error and is looked at no further; one that parses can still earn warnings for
 * the names it sets.
 */
#include "engine/transfer/rules/transplant_check.h"

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/transfer/rules/transplant.h"
#include "platform/text/cp932.h"

namespace ej {

namespace {

constexpr std::string_view kSecondText = "second=";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The tokens of a lexicon line as its reader splits them: bare text up to white space, quoted
// parts (with \" and \\) joined to it, a "#" at a token's start beginning a comment.
std::vector<std::string> Tokens(std::string_view line, bool& unterminated) {
  std::vector<std::string> out;
  std::size_t i = 0;
  unterminated = false;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string t;
    // Quotes do not end a token, so second="a b" comes out as the single token second=a b, and a
    // "#" inside a token is plain text.
    while (i < line.size() && !IsSpace(line[i])) {
      if (line[i] != '"') {
        t += line[i++];
        continue;
      }
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        // The character after a backslash is taken as it stands, so an escaped quote does not
        // close the part.
        if (c == '\\' && i < line.size()) {
          t += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          t += c;
        }
      }
      if (!closed) {
        // The unfinished token is dropped; those before it are still returned.
        unterminated = true;
        return out;
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

bool KnownJapanesePos(std::string_view name) {
  for (const char* n : TargetSymbolTable())
    if (name == n) return true;
  return false;
}

}  // namespace

TransplantCheck CheckLexiconTransplants(const std::string& file, std::string_view text) {
  TransplantCheck check;
  int lineNumber = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    // The last line may lack a newline; the end of the text then closes it.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    ++lineNumber;
    at = end + 1;
    // A quick filter before the line is split. It also lets through a match inside a comment,
    // which then yields no token.
    if (line.find(kSecondText) == std::string_view::npos) continue;
    bool unterminated = false;
    for (const std::string& token : Tokens(line, unterminated)) {
      if (!token.starts_with(kSecondText)) continue;
      ++check.checked;
      const std::string utf8 = token.substr(kSecondText.size());
      std::size_t replaced = 0;
      // The parser's limits count bytes, so it must see the converted text: a kanji of two bytes
      // in code page 932 uses two of the 84 allowed in braces, but would use three in UTF-8.
      const std::string cp932 = platform::text::Utf8ToCp932(utf8, &replaced);
      if (replaced) {
        check.errors.push_back(
            {file, lineNumber, "second text \"" + utf8 + "\" has characters without a code page 932 form"});
        continue;
      }
      // A blank text parses to an empty list, so it counts as checked and reports nothing.
      const auto entries = ParseTransplant(cp932);
      if (!entries) {
        check.errors.push_back(
            {file, lineNumber,
             "second text \"" + utf8 +
                 "\" is not a transplant instruction the engine reads (syntax, or more than "
                 "ten entries, 31-character names or 84 characters in braces)"});
        continue;
      }
      for (const TransplantEntry& e : *entries) {
        // Only a warning, because the pass still carries out the entry without changing the
        // symbol.
        if (!e.newSymbol.empty() && !FindGrammarSymbol(e.newSymbol))
          check.warnings.push_back(
              {file, lineNumber,
               "second text \"" + utf8 + "\" names the unknown grammar symbol \"" + e.newSymbol + "\""});
        // An empty name is left out here, although the pass gives it the unknown code too.
        if (e.newJapanesePos && !e.newJapanesePos->empty() && !KnownJapanesePos(*e.newJapanesePos))
          check.warnings.push_back({file, lineNumber,
                                    "second text \"" + utf8 +
                                        "\" names the unknown Japanese part of speech \"" +
                                        *e.newJapanesePos + "\""});
      }
    }
    if (end == text.size()) break;
  }
  return check;
}

}  // namespace ej
