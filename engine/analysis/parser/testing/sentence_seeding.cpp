/*
 * Builds a sentence's chart from plain text. TestLexicon turns lines into a temporary dictionary
 * and SplitSentence turns a sentence into words; SeedSentence takes both results, installs the
 * words, allocates the chart and records a reading for each match of one to three words. A word
 * with no reading of its own gets one from the small built-in dictionary, so each position has at
 * least one single-word lookup result.
 */
#include "engine/analysis/parser/testing/sentence_seeding.h"

#include <cctype>
#include <sstream>

#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/chart/speed_limits.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej::testing {
namespace {

// Splits at '/' into at most three templates; characters past kFormStringMaxLength are dropped. An
// empty part still counts, so "a//b" fills the first and third.
void SetTemplates(const FinePOS_EX& record, const std::string& templates) {
  FormStringSet set;
  std::size_t k = 0;
  std::string part;
  std::istringstream in(templates);
  while (k < 3 && std::getline(in, part, '/')) {
    for (std::size_t i = 0; i < part.size() && i < kFormStringMaxLength; ++i) {
      set.field[k][i] = part[i];
    }
    ++k;
  }
  record.Rep()->SetFormStrings(record.Position(), set);
}

// Readings for words no dictionary holds: a singular noun, or a number.
Dictionary_EX& UnknownWords() {
  // Built on the first call and kept until the program ends, so its readings outlast the sentences
  // that use them.
  static Dictionary_EX dictionary = [] {
    Dictionary_EX d = TestLexicon(
        "zxqUNKNOWN N SSSC1101110M0__/000000000000000/________________1_______\n"
        "zxqNUMBER NUMBER\n");
    return d;
  }();
  return dictionary;
}

// Gives a null reading when the headword is missing or its entry has no readings.
FinePOS_EX FirstReading(const Dictionary_EX& d, const char* headword) {
  ForwardIterator<Entry_EX> it = d.Lookup(headword);
  return it.AtEnd() ? FinePOS_EX() : [&] {
    ForwardIterator<FinePOS_EX> f = it.Current().FinePOSes();
    return f.AtEnd() ? FinePOS_EX() : f.Current();
  }();
}

}  // namespace

// Lines with fewer than two fields are skipped, and an unknown symbol throws. Repeating a headword
// adds a reading to its entry, in line order.
Dictionary_EX TestLexicon(std::string_view text) {
  Dictionary_EX d = CreateTemporaryDictionary();
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (auto hash = line.find('#'); hash != std::string::npos) {
      line.erase(hash);
    }
    std::istringstream words(line);
    std::string headword, symbol, templates;
    if (!(words >> headword >> symbol)) {
      continue;
    }
    words >> templates;
    // Done after the split at blanks; only the headword changes, since "_" is an ordinary
    // character in templates.
    for (char& c : headword) {
      if (c == '_') {
        c = ' ';
      }
    }
    // A symbol ending in ' is looked up without it, and the prime is kept as flag A of the
    // reading.
    bool primed = false;
    if (!symbol.empty() && symbol.back() == '\'') {
      primed = true;
      symbol.pop_back();
    }
    const auto code = FindGrammarSymbol(symbol);
    if (!code) {
      throw std::invalid_argument("test lexicon: unknown symbol " + symbol);
    }
    // Lookup may return entries spelled differently, so only an exact headword is extended;
    // otherwise a new entry is made.
    ForwardIterator<Entry_EX> found = d.Lookup(headword);
    Entry_EX entry;
    for (; !found.AtEnd(); found.Advance()) {
      if (found.Current().Headword() == headword) {
        entry = found.Current();
        break;
      }
    }
    if (entry.IsNull()) {
      entry = d.AddEntry(headword);
    }
    FinePOS_EX record = entry.Rep()->AddFinePOS();
    entry.Rep()->SetPOSCode(record.Position(), static_cast<std::int16_t>(*code));
    entry.Rep()->SetFinePOSFlagA(record.Position(), primed);
    SetTemplates(record, templates);
  }
  return d;
}

std::vector<std::string> SplitSentence(std::string_view sentence) {
  std::vector<std::string> words;
  std::istringstream in{std::string(sentence)};
  for (std::string w; in >> w;) {
    std::vector<std::string> tail;
    // Marks come off the end one at a time and go to the front of tail, which restores their
    // order: a word ending in ."  gives the period, then the quote.
    while (!w.empty() && std::string(".,?!;:\"").find(w.back()) != std::string::npos) {
      tail.insert(tail.begin(), std::string(1, w.back()));
      w.pop_back();
    }
    while (!w.empty() && w.front() == '"') {
      words.push_back("\"");
      w.erase(0, 1);
    }
    // The size tests keep a bare "'s" or "n't" whole. "doesn't" becomes "does" and "not".
    if (w.size() > 2 && w.compare(w.size() - 2, 2, "'s") == 0) {
      words.push_back(w.substr(0, w.size() - 2));
      words.push_back("'s");
    } else if (w.size() > 3 && w.compare(w.size() - 3, 3, "n't") == 0) {
      words.push_back(w.substr(0, w.size() - 3));
      words.push_back("not");
    } else if (!w.empty()) {
      words.push_back(w);
    }
    words.insert(words.end(), tail.begin(), tail.end());
  }
  return words;
}

SeedResult SeedSentence(SentenceContext& context, const std::vector<std::string>& words,
                        const Dictionary_EX& dictionary) {
  std::vector<SentenceWord> records(words.size());
  std::uint16_t offset = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    records[i].text = words[i];
    records[i].token = MakeToken(static_cast<std::uint32_t>(i + 1), tk::Word);
    // Offsets assume one blank between words: "big cats" gives 0 to 3 and 4 to 8.
    records[i].start = offset;
    offset = static_cast<std::uint16_t>(offset + words[i].size());
    records[i].end = offset++;
  }
  context.AssignWords(records, {}, {}, false);
  context.flags |= SentenceContext::kNoAlternatives;
  context.AllocateChart();
  // The tests that want limits of their own set them after seeding.
  ApplySpeedLimits(context.wordCount);
  SeedResult result;
  const std::size_t n = words.size();
  for (std::size_t first = 0; first < n; ++first) {
    std::string key;
    bool found = false;
    for (std::size_t last = first; last < n && last < first + 3; ++last) {
      key += (last == first ? "" : " ") + words[last];
      for (ForwardIterator<Entry_EX> it = dictionary.Lookup(key); !it.AtEnd(); it.Advance()) {
        for (ForwardIterator<FinePOS_EX> f = it.Current().FinePOSes(); !f.AtEnd(); f.Advance()) {
          RecordReading(f.Current(), static_cast<std::uint16_t>(first),
                        static_cast<std::uint16_t>(last - first), false);
          // Only a single-word match counts. A word known just as the start of a longer headword
          // still gets a noun or number reading and is counted as unknown.
          found = found || last == first;
        }
      }
    }
    if (!found) {
      const bool number = !words[first].empty() && std::isdigit(static_cast<unsigned char>(words[first][0]));
      RecordReading(FirstReading(UnknownWords(), number ? "zxqNUMBER" : "zxqUNKNOWN"),
                    static_cast<std::uint16_t>(first), 0, false);
      ++result.unknownWords;
    }
  }
  return result;
}

}  // namespace ej::testing
