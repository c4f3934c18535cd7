// Japanese texts coded by their form tag: the tag picks among the forms the rules offer, and a
// tag the rules do not offer for the word is an error naming the ones they do.
#include "dictc/japanese_coding.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace dictc {
namespace {

using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

struct Case {
  const char* text;
  const char* tag;
  const char* coded;  // null: an error
};

TEST(JapaneseCoding, TagsChooseTheCodedForm) {
  const Case cases[] = {
      {"食べる", "VV", "{食べ}-"}, {"帰る", "VCr", "{帰}r-"},        {"書く", "VCk", "{書}k-"},
      {"買う", "VCw", "{買}w-"},   {"勉強する", "Vsu", "{勉強}su-"}, {"高い", "ADJ", "{高}-"},
      {"静か", "NAna", "{静か}-"}, {"りんご", "N", "りんご"},  // does not inflect
      {"de", "PostP", "de"},                                   // not a form class
      {"{食}w-", "VCw", "{食}w-"},                             // already coded
      {"zxj", "VV", "zxj"},                                    // romaji marker
      {"食べる", "VCk", nullptr},                              // the rules offer VV and VCr only
      {"りんご", "VV", nullptr},                               // no verb ending at all
  };
  for (const Case& c : cases) {
    std::string error;
    auto coded = CodeJapaneseText(Utf8ToCp932(c.text), c.tag, error);
    if (c.coded == nullptr) {
      EXPECT_FALSE(coded) << c.text << " :" << c.tag;
      EXPECT_NE(error.find(c.tag), std::string::npos) << error;
    } else {
      ASSERT_TRUE(coded) << c.text << " :" << c.tag << ": " << error;
      EXPECT_EQ(Cp932ToUtf8(*coded), c.coded) << c.text << " :" << c.tag;
    }
  }
}

TEST(JapaneseCoding, ErrorNamesTheOfferedClasses) {
  std::string error;
  EXPECT_FALSE(CodeJapaneseText(Utf8ToCp932("食べる"), "VCk", error));
  EXPECT_NE(error.find(":VV"), std::string::npos) << error;
  EXPECT_NE(error.find(":VCr"), std::string::npos) << error;
}

}  // namespace
}  // namespace dictc
