// The proxy's text rules: string operations, mode prefixes in both the '|' form and the host
// label form a browser sends, URL splitting and the program's switches.
#include <gtest/gtest.h>

#include "webproxy/app/command_line.h"
#include "webproxy/http/mode_table.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {
namespace {

// Each group pins an edge that callers lean on: a length that runs out, a position past the end,
// an embedded zero byte, and the second byte of a Shift-JIS character.
TEST(ProxyStrings, ComparisonsTrimsAndParts) {
  EXPECT_TRUE(EqualNoCase("Content-Type", "content-TYPE"));
  EXPECT_FALSE(EqualNoCase("abc", "abcd"));
  // Four letters against a five-letter name are not equal, even when they agree so far.
  EXPECT_FALSE(EqualNoCaseN("HREF", 4, "HREFX"));
  // Only the first four characters of the text are compared, so "=x" does not matter, but the name
  // has to be used up by them.
  EXPECT_TRUE(EqualNoCaseN("HREF=x", 4, "href"));
  EXPECT_TRUE(EqualNoCaseN("", 0, "", 0));
  EXPECT_FALSE(EqualNoCaseN("", 0, "a"));
  EXPECT_EQ(TrimRight("text/html \t\r\n"), "text/html");
  EXPECT_EQ(Left("abc", 2), "ab");
  // A count past the end gives the whole text, and below a start past the end gives an empty one;
  // std::string_view::substr would throw for the latter.
  EXPECT_EQ(Left("abc", 9), "abc");
  EXPECT_EQ(Mid("abcdef", 2), "cdef");
  EXPECT_EQ(Mid("abc", 7), "");
  // The explicit length of 5 keeps the zero byte inside the view; the expected "ab" shows that Mid
  // stops there and does not return all five bytes.
  EXPECT_EQ(Mid(std::string_view("ab\0cd", 5), 0), "ab");
  // The trail byte of ＡＢ-like double-byte characters is never folded: "ア" is 83 41.
  EXPECT_EQ(LowerSjis("\x83\x41X-Y"), "\x83\x41x-y");
  // As single bytes 41 and 61 are 'A' and 'a', but after the lead byte 83 they belong to two
  // different characters, so folding them would make unequal names match.
  EXPECT_FALSE(EqualNoCaseSjis("\x83\x41", "\x83\x61"));
  EXPECT_TRUE(EqualNoCaseSjis("E2J|\x83\x41", "e2j|\x83\x41"));
}

TEST(ModeTable, TheTenRowsInOrder) {
  auto modes = ProxyModes();
  // An ASSERT, because the loop and the fixed rows below index the table and the two arrays by
  // position.
  ASSERT_EQ(modes.size(), 10u);
  const char* prefixes[] = {"e|",
                            "e2j|",
                            "ej|",
                            "XLatePageE2JSBS|",
                            "XLatePageHNA|",
                            "XLateSelection|",
                            "XLateSelectionSBS|",
                            "XLatePageMillrun|",
                            "ExploreMillrunFiles|",
                            "DictLookup|"};
  // Runs parallel to the prefixes above: row 1 pairs "e2j|" with 4001. A row that is moved or
  // inserted fails here even if every lookup still works.
  const int commands[] = {4006, 4001, 4009, 4007, 4004, 4002, 4008, 4005, 4010, 4101};
  for (size_t i = 0; i < modes.size(); ++i) {
    EXPECT_STREQ(modes[i].hostPrefix, prefixes[i]);
    EXPECT_EQ(modes[i].command, commands[i]);
  }
  // ページ翻訳 in Shift-JIS, and the flags of the selection and batch rows.
  EXPECT_STREQ(modes[1].label, "\x83\x79\x81\x5B\x83\x57\x96\x7C\x96\xF3");
  EXPECT_EQ(modes[5].flags, 0x101u);
  EXPECT_EQ(modes[9].flags, 1u);
}

// Zero means that the host names no mode. A leading "f" label is passed over, so "f|e2j|host"
// gives 4001 while "F|host" gives 0. Names are matched whole: "xlateselectionsbs|" gives 4008, not
// the 4002 of the shorter "XLateSelection|".
TEST(ModeTable, LookupOfHosts) {
  struct Case {
    const char* host;
    int command;
  } cases[] = {
      {"e|www.example.com", 4006},
      {"E2J|www.example.com", 4001},
      {"Ej|host", 4009},
      {"f|e2j|host", 4001},
      {"f|ej|host", 4009},
      {"F|host", 0},
      {"e2", 0},
      {"e2jx", 0},
      {"e2j:host", 0},
      {"xlateselectionsbs|host", 4008},
      {"XLateSelection|host", 4002},
      {"DictLookup|host", 4101},
      {"www.example.com", 0},
      {"", 0},
      // The label form a browser sends; it lower-cases the host.
      {"e2j--www.example.com", 4001},
      {"e--www.example.com", 4006},
      {"ej--localhost", 4009},
      {"xlatepagehna--www.example.com", 4004},
      {"f--e2j--host", 4001},
      {"f|e2j--host", 4001},
      // Not a known name, or nothing after the label's end: an ordinary host.
      {"xn--bcher-kva.example", 0},
      {"e2j--", 0},
      {"e2jj--host", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupProxyMode(c.host), c.command) << c.host;
}

// A missing or empty port gives 80, while one that is not a number or does not fit gives 0, as
// "abc" and 99999999999 do. The colons inside "[::1]" are part of the host, and only the one after
// the bracket starts a port.
TEST(ProxyURL, SplitsHostPathAndPort) {
  struct Case {
    const char* url;
    const char* host;
    const char* path;
    int port;
  } cases[] = {
      {"http://e2j|www.example.com:8080/dir/page.html", "e2j|www.example.com", "/dir/page.html", 8080},
      {"http://www.example.com/", "www.example.com", "/", 80},
      {"http://e2j%7Cwww.example.com/a", "e2j|www.example.com", "/a", 80},
      {"http://e2j%7cwww.example.com/a", "e2j|www.example.com", "/a", 80},
      {"http://e2j--www.example.com/a%7Cb", "e2j|www.example.com", "/a|b", 80},
      // Port and no path: the host keeps the port text, the path is the whole URL.
      {"http://www.example.com:8080", "www.example.com:8080", "http://www.example.com:8080", 80},
      {"/relative/path", "", "/relative/path", 80},
      {"http://host:/x", "host", "/x", 80},
      {"http://host:abc/x", "host", "/x", 0},
      {"http://[::1]:8081/x", "[::1]", "/x", 8081},
      {"http://host:99999999999/x", "host", "/x", 0},
  };
  for (const Case& c : cases) {
    ProxyURLParts p = SplitProxyURL(c.url);
    EXPECT_EQ(p.host, c.host) << c.url;
    EXPECT_EQ(p.path, c.path) << c.url;
    EXPECT_EQ(p.port, c.port) << c.url;
  }
}

// In each row the prefix and the bare host put together give the host again, so the prefix keeps
// its separators as written. It reaches through the last label, as "tscmd|e2j|" shows. A '|' in
// first place has no name before it and is no prefix.
TEST(ProxyURL, ModePrefixOfAndStripModePrefix) {
  struct Case {
    const char* host;
    const char* prefix;
    const char* bare;
  } cases[] = {
      {"e2j|www.example.com", "e2j|", "www.example.com"},
      {"tscmd|e2j|host", "tscmd|e2j|", "host"},
      {"|host", "", "|host"},
      {"host", "", "host"},
      {"e2j--www.example.com", "e2j--", "www.example.com"},
      {"tscmd--e2j--host", "tscmd--e2j--", "host"},
      {"tscmd|e2j--host", "tscmd|e2j--", "host"},
      {"xn--bcher-kva.example", "", "xn--bcher-kva.example"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModePrefixOf(c.host), c.prefix) << c.host;
    EXPECT_EQ(StripModePrefix(c.host), c.bare) << c.host;
  }
  // Only the separators change; the letters keep their case, so "E2J" stays in capitals. In the
  // next line "prxy" is converted too, although it is not among the ten mode names.
  EXPECT_EQ(CanonicalModeLabels("tscmd--E2J--host"), "tscmd|E2J|host");
  EXPECT_EQ(CanonicalModeLabels("prxy--kTranslatePage.gif"), "prxy|kTranslatePage.gif");
}

// Text before the switch is allowed and text after it cancels it: "x /STARTUP" counts, "/RegServer
// now" does not. A start by COM is a separate answer, so "-Embedding" gives Run together with
// true.
TEST(CommandLine, SwitchesCountOnlyAtTheEndOfTheLine) {
  struct Case {
    const char* line;
    ProxySwitch result;
    bool byCom;
  } cases[] = {
      {"/RegServer", ProxySwitch::RegServer, false},
      {"-regserver", ProxySwitch::RegServer, false},
      {"-UnregServer", ProxySwitch::UnregServer, false},
      {"/Startup", ProxySwitch::Startup, false},
      {"x /STARTUP", ProxySwitch::Startup, false},
      {"/RegServer now", ProxySwitch::Run, false},
      {"-Embedding", ProxySwitch::Run, true},
      {"x /automation", ProxySwitch::Run, true},
      {"-Embedding now", ProxySwitch::Run, false},
      {"", ProxySwitch::Run, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindProxySwitch(c.line), c.result) << c.line;
    EXPECT_EQ(StartedByCom(c.line), c.byCom) << c.line;
  }
  char a0[] = "vzwebgate", a1[] = "-x", a2[] = "/Startup";
  // The program's own name is left out of the joined line. The array has no closing null pointer,
  // so the count of 3 is the only bound.
  char* argv[] = {a0, a1, a2};
  EXPECT_EQ(JoinArguments(3, argv), "-x /Startup");
}

}  // namespace
}  // namespace webgate
