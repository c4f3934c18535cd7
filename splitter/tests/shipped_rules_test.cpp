// The rule files the build writes beside the library, loaded as every client loads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "splitter/rule_files.h"
#include "splitter/sentence_source.h"

namespace splitter {
namespace {

using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

// EXPECT is used because a function that returns a value cannot hold ASSERT; an unset variable
// falls back to ".", as a path cannot be built from null.
SplitterTables clientTables() {
  SplitterTables t;
  const char* bin = std::getenv("QUOREL_BINARY_DIR");
  EXPECT_NE(bin, nullptr);
  const std::filesystem::path folder = std::filesystem::path(bin ? bin : ".") / "splitter";
  // loadRuleFiles succeeds on a folder without files, so this check is what tells a missing build
  // output from a loaded one.
  EXPECT_TRUE(std::filesystem::exists(folder / "Delimiter_Eng.txt")) << folder;
  EXPECT_TRUE(loadRuleFiles(folder, kAllRuleFiles, t));
  t.abbrevs.add("\x01.\x01", false);
  // Loading links its own entries at its end; the digit pattern comes after that and needs this
  // second sync.
  t.abbrevs.sync(t.delimiters);
  return t;
}

std::vector<std::string> split(const SplitterTables& t, const std::string& utf8) {
  SentenceSource src;
  src.setText(Utf8ToCp932(utf8));
  std::vector<std::string> out;
  SentenceSource::Piece p;
  while (src.next(t, p)) out.push_back(Cp932ToUtf8(p.sentence));
  return out;
}

using Sentences = std::vector<std::string>;

TEST(ShippedRules, EveryAbbreviationIsLinked) {
  const auto t = clientTables();
  // The count keeps the loop below from passing on an empty table.
  ASSERT_GT(t.abbrevs.count(), 40);
  for (int i = 0; i < t.abbrevs.count(); ++i)
    EXPECT_TRUE(t.abbrevs.isEnabled(i)) << t.abbrevs.entry(i).pattern;
}

// A closing quote or bracket stays with the sentence it ends, but 。 before 」 ends nothing when と
// follows. In １０．５ドル． the first ． stands between wide digits and is passed over, while the second
// cuts.
TEST(ShippedRules, EnglishAndJapaneseTexts) {
  const auto t = clientTables();
  const struct {
    const char* text;
    Sentences want;
  } cases[] = {
      {"Mr. Smith met Dr. Jones at 3.30 p.m. in the U.S. office. They talked.",
       {"Mr. Smith met Dr. Jones at 3.30 p.m. in the U.S. office.", "They talked."}},
      {"Wait... Really?! Yes.", {"Wait...", "Really?!", "Yes."}},
      {"He said \"Go.\" She went (quickly.) Done.", {"He said \"Go.\"", "She went (quickly.)", "Done."}},
      {"Introduction\r\nThe text goes on.", {"Introduction\r\n", "The text goes on."}},
      {"See Fig. 3 and cf. Eq. 2 below.", {"See Fig. 3 and cf. Eq. 2 below."}},
      {"今日は晴れ。「行く。」と言った。３．１４は円周率です！",
       {"今日は晴れ。", "「行く。」と言った。", "３．１４は円周率です！"}},
      {"価格は１０．５ドル．次の文？", {"価格は１０．５ドル．", "次の文？"}},
      {"「本当？」と聞いた。", {"「本当？」と聞いた。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(split(t, c.text), c.want);
  }
}

}  // namespace
}  // namespace splitter
