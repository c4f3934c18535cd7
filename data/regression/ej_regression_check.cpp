// The regression corpus: every row is an English sentence, a politeness and the translation that
// was judged good. All rows are translated and every one that differs is listed, so that a change
// that breaks good translations shows all it broke at once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/ej-translate/in_process_translation.h"

namespace ej {
namespace {

struct CorpusRow {
  int line = 0;
  std::string id;
  std::string english;
  std::string politeness;
  std::string expected;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

std::vector<CorpusRow> ReadCorpus(const std::string& path, std::string* problems) {
  std::vector<CorpusRow> rows;
  std::ifstream in(path);
  if (!in) {
    *problems += "cannot read " + path + "\n";
    return rows;
  }
  std::string line;
  std::getline(in, line);
  if (line != "id\tenglish\tpoliteness\texpected") *problems += "unexpected header: " + line + "\n";
  std::set<std::string> seen;
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != 4 || fields[1].empty() || fields[3].empty()) {
      *problems += "line " + std::to_string(number) + ": not four fields: " + line + "\n";
      continue;
    }
    CorpusRow row{number, fields[0], fields[1], fields[2], fields[3]};
    if (row.politeness != "da" && row.politeness != "desu" && row.politeness != "dearu")
      *problems += "line " + std::to_string(number) + ": politeness " + row.politeness + "\n";
    if (!seen.insert(row.id + "/" + row.politeness).second)
      *problems += "line " + std::to_string(number) + ": " + row.id + " twice in " + row.politeness + "\n";
    rows.push_back(row);
  }
  return rows;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A judged translation must be in its own style: polite rows end in です/ます forms, plain rows
// never do. This keeps a wrong-mode output from being recorded as good.
bool InItsStyle(const CorpusRow& row) {
  static const char* const kPoliteEnds[] = {
      "です。",     "ます。",     "でした。",   "ました。",   "ません。",     "ですか？",
      "ますか？",   "ましたか？", "でしたか？", "ませんか？", "ですか。",     "ますか。",
      "ましたか。", "ください。", "でしょう。", "ましょう。", "でしょうか？", "でしょうか。"};
  bool polite = false;
  for (const char* tail : kPoliteEnds) polite = polite || EndsWith(row.expected, tail);
  return row.politeness == "desu" ? polite : !polite;
}

TEST(EjRegressionCorpus, GoodTranslationsStayGood) {
  std::string problems;
  const std::vector<CorpusRow> rows = ReadCorpus(QUOREL_EJ_REGRESSION_CORPUS, &problems);
  ASSERT_TRUE(problems.empty()) << problems;
  ASSERT_GE(rows.size(), 20u);

  InProcessTranslation engine(QUOREL_SYSTEM_DICTIONARY);
  const TranslationSettings defaults = engine.settings();
  std::string broken;
  int failures = 0;
  for (const CorpusRow& row : rows) {
    if (!InItsStyle(row)) {
      broken += row.id + " (" + row.politeness + "): recorded text not in its style: " + row.expected + "\n";
      ++failures;
      continue;
    }
    TranslationSettings settings = defaults;
    settings.politeness = row.politeness == "desu" ? 1 : row.politeness == "dearu" ? 2 : 0;
    engine.settings() = settings;
    const std::string got = engine.Translate(row.english);
    if (got != row.expected) {
      broken += row.id + " (" + row.politeness + ") " + row.english + "\n    want " + row.expected +
                "\n    got  " + got + "\n";
      ++failures;
    }
  }
  EXPECT_EQ(failures, 0) << failures << " of " << rows.size() << " rows changed:\n" << broken;
}

}  // namespace
}  // namespace ej
