// The reader of mecab-ipadic's files: a small sample of ipadic (its word lists cut to the words
// the dictionary needs, the context ids renumbered) gives a source; damaged files are refused
// with the reason, never read out of bounds.
#include "tools/moadict-build/ipadic_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace classic::morphology;

// The sample is one file holding four texts separated by NULs, in the order words, matrix.def,
// char.def, unk.def. For "W\0M\0C\0U" the parts end at 1, 3, 5 and 7, the last one at the end of
// the data because no NUL follows it.
IpadicFiles Sample() {
  std::ifstream in(IPADIC_SAMPLE, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string s = all.str();
  std::string parts[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i < 3 ? s.find('\0', at) : s.size();
    parts[i] = s.substr(at, end - at);
    at = end + 1;
  }
  IpadicFiles files;
  files.csvs.emplace_back("words.csv", parts[0]);
  files.matrix = parts[1];
  files.charDef = parts[2];
  files.unkDef = parts[3];
  return files;
}

// Runs with the default limits. The reported count must equal the number of words in the source,
// so a reader that counts words it drops fails here.
TEST(IpadicSource, TheSampleGivesASource) {
  std::string error;
  std::size_t headwords = 0;
  const auto source = SourceFromIpadic(Sample(), {}, &error, &headwords);
  ASSERT_TRUE(source) << error;
  EXPECT_GT(headwords, 50u);
  EXPECT_EQ(source->words.size(), headwords);
  // Ending tables for the user types.
  std::size_t typesWithEndings = 0;
  // Each comparison adds 0 or 1, so this counts the types whose list is not empty.
  for (const auto& endings : source->endings) typesWithEndings += !endings.empty();
  EXPECT_GE(typesWithEndings, 16u);
}

// Each case spoils one thing in an otherwise good sample, so the refusal can be tied to that
// damage. Rows put in at the front stay whole lines however the sample's text ends.
TEST(IpadicSource, DamagedFilesAreRefusedWithTheReason) {
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*damage)(IpadicFiles&);
    const char* reason;
  } cases[] = {
      {"a context id past the matrix",
       [](IpadicFiles& f) { f.csvs[0].second.insert(0, "x,9999,0,10,a,b,c,d,e,f,g,h,i\n"); }, "context id"},
      {"a negative context id",
       [](IpadicFiles& f) { f.csvs[0].second.insert(0, "x,-1,0,10,a,b,c,d,e,f,g,h,i\n"); }, "context id"},
      {"a cost that is no number",
       [](IpadicFiles& f) { f.csvs[0].second.insert(0, "x,0,0,ten,a,b,c,d,e,f,g,h,i\n"); }, "no number"},
      {"a matrix of another shape", [](IpadicFiles& f) { f.matrix = "3 4\n"; }, "matrix.def"},
      {"a matrix line of words", [](IpadicFiles& f) { f.matrix += "one two three\n"; }, "matrix.def"},
      {"a bad code point", [](IpadicFiles& f) { f.charDef += "0xZZ NUMERIC\n"; }, "char.def"},
      {"an unknown-word id past the matrix",
       [](IpadicFiles& f) { f.unkDef.insert(0, "NUMERIC,5000,5000,1,a,b,c,d\n"); }, "unk.def"},
      {"no word lists", [](IpadicFiles& f) { f.csvs.clear(); }, "no word lists"},
      {"words of no class the dictionary needs",
       [](IpadicFiles& f) { f.csvs[0].second = "x,0,0,1,a,b,c,d,e,f,g,h,i\n"; }, "no endings"},
  };
  for (const auto& c : cases) {
    // A fresh sample for each case keeps one case's damage out of the next.
    IpadicFiles files = Sample();
    c.damage(files);
    std::string error;
    EXPECT_FALSE(SourceFromIpadic(files, {}, &error)) << c.what;
    // Only a fragment of the message has to match, so its wording may change as long as it still
    // names the cause.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
