// The addresses the controller reads from the browser, rewrites and hands back.
#include "webcontrol/vzwebctl/page_address.h"

#include <gtest/gtest.h>

namespace webctl {
namespace {

TEST(ReopenAddress, PutsTheModeLabelInFrontOfTheHostOfEveryAddressShape) {
  struct Case {
    const char* address;
    const char* mode;
    const char* expected;  // null: left alone
  } cases[] = {
      {"http://www.example.com/news/index.html", "e2j|", "http://e2j--www.example.com/news/index.html"},
      {"http://www.example.com/news/index.html", "ej|", "http://ej--www.example.com/news/index.html"},
      {"http://www.example.com/", "e|", "http://e--www.example.com/"},
      {"http://www.example.com", "e2j|", "http://e2j--www.example.com"},
      {"http://www.example.com:8000/a?b=c#d", "ej|", "http://ej--www.example.com:8000/a?b=c#d"},
      {"http://www.example.com?q=1", "ej|", "http://ej--www.example.com?q=1"},
      {"http://www.example.com#top", "ej|", "http://ej--www.example.com#top"},
      {"HTTP://Example.COM/Path", "e2j|", "http://e2j--Example.COM/Path"},
      {"http://user:pw@www.example.com/x", "ej|", "http://user:pw@ej--www.example.com/x"},
      // an earlier prefix of either form, of any mode, gives way to the new one
      {"http://ej|www.example.com/a", "e2j|", "http://e2j--www.example.com/a"},
      {"http://e2j|www.example.com/a", "ej|", "http://ej--www.example.com/a"},
      {"http://e|www.example.com/a", "e2j|", "http://e2j--www.example.com/a"},
      {"http://ej--www.example.com/a", "e2j|", "http://e2j--www.example.com/a"},
      {"http://EJ--www.example.com/a", "e2j|", "http://e2j--www.example.com/a"},
      {"http://e2j%7Cwww.example.com/a", "ej|", "http://ej--www.example.com/a"},
      {"http://xlatepagehna--www.example.com/a", "ej|", "http://ej--www.example.com/a"},
      // "http://" further on is part of the page's address, not its start
      {"http://www.example.com/go?to=http://other.test/", "ej|",
       "http://ej--www.example.com/go?to=http://other.test/"},
      {"https://www.example.com/", "ej|", nullptr},
      {"file:///home/user/page.html", "ej|", nullptr},
      {"about:blank", "ej|", nullptr},
      {"view-source:http://www.example.com/", "ej|", nullptr},
      {"http://", "ej|", nullptr},
      {"http:///path", "ej|", nullptr},
      {"http://:80/path", "ej|", nullptr},
      // the mode must be a prefix
      {"http://www.example.com/", "", nullptr},
      {"http://www.example.com/", "ej", nullptr},
      {"http://www.example.com/", "|", nullptr},
      {"http://www.example.com/", "e j|", nullptr},
      {"http://www.example.com/", "ej|x", nullptr},
      {"http://www.example.com/", "e|j|", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = ReopenAddress(c.address, c.mode);
    // A null expectation needs its own branch, since a null pointer cannot be compared as text. In
    // the first branch an empty result counts as unequal, so an unexpected refusal fails the test
    // without being dereferenced.
    if (c.expected)
      EXPECT_EQ(got, c.expected) << c.address << " " << c.mode;
    else
      EXPECT_EQ(got, std::nullopt) << c.address << " " << c.mode;
  }
}

// A ',' inside the quotes belongs to the address, as in "a,b"; only an unquoted answer is cut at
// its first comma. An escaped quote is kept as a plain one and does not end the field. An empty
// field, an empty answer and a lone opening quote all leave no characters, which must come back as
// no address, not as an empty one.
TEST(WindowInfo, TheAddressIsTheFirstFieldWithoutItsQuotes) {
  struct Case {
    const char* answer;
    const char* address;  // null: none
  } cases[] = {
      {"\"http://www.example.com/\",\"Example\"", "http://www.example.com/"},
      {"\"http://www.example.com/a,b\",\"Example, Inc.\"", "http://www.example.com/a,b"},
      {"\"http://www.example.com/say\\\"hi\\\"\",\"t\"", "http://www.example.com/say\"hi\""},
      {"\"http://www.example.com/\"", "http://www.example.com/"},  // no ',' and no closing quote kept
      {"\"http://www.example.com/", "http://www.example.com/"},
      {"http://www.example.com/,Example", "http://www.example.com/"},
      {"\"\",\"Blank\"", nullptr},
      {"", nullptr},
      {"\"", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = AddressFromWindowInfo(c.answer);
    if (c.address)
      EXPECT_EQ(got, c.address) << c.answer;
    else
      EXPECT_EQ(got, std::nullopt) << c.answer;
  }
}

// The address is quoted inside the request, so a quote of its own must be escaped or it would end
// the field early.
TEST(OpenURLItem, QuotesTheAddressAndEscapesWhatWouldEndIt) {
  EXPECT_EQ(OpenURLItem("http://e2j--example.com/a"), "\"http://e2j--example.com/a\",,0xFFFFFFFF,0x7,,,");
  EXPECT_EQ(OpenURLItem("http://ej--example.com/say\"hi\""),
            "\"http://ej--example.com/say\\\"hi\\\"\",,0xFFFFFFFF,0x7,,,");
  // The address ends in a backslash and a quote, and each gets a backslash of its own, four
  // characters in all. Were the backslash left single, it would pair with the one added for the
  // quote, and the quote would then close the field.
  EXPECT_EQ(OpenURLItem("http://ej--example.com/a\\\""),
            "\"http://ej--example.com/a\\\\\\\"\",,0xFFFFFFFF,0x7,,,");
  // Carriage return with line feed, tab and 0x7F cover both halves of the control check: below
  // 0x20, and 0x7F by itself. They refuse the whole address; nothing is stripped or escaped.
  for (const char* bad : {"http://ej--example.com/\r\nX", "http://ej--example.com/\t", "http://a/\x7f"})
    EXPECT_EQ(OpenURLItem(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace webctl
