/*
 * Checks the arithmetic and the storage behind printing the word list. Page layout turns a page
 * size and line height into lines per page, page counts and a column position; the print order
 * turns copies, collation and a page range into a sequence of page indexes. The settings tests
 * write two blocks to a temporary file, read them back, and then feed damaged bytes to the parser
 * directly.
 */
#include "classic/analyzer/editor/word_list_printing.h"

#include <gtest/gtest.h>

#include <fstream>

#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;

TEST(WordListPrinting, PagesHoldTheLinesThatFitBelowTheMargins) {
  PrintPageLayout layout{4960, 7016, 100};
  EXPECT_EQ(layout.LinesPerPage(), (7016 - 120) / 100 - 1);  // 67
  EXPECT_EQ(layout.Pages(0), 0);
  EXPECT_EQ(layout.Pages(67), 1);
  EXPECT_EQ(layout.Pages(68), 2);
  // 4640 / 3 is cut to 1546, so the column starts at 1716.
  EXPECT_EQ(layout.ClassColumn(), 160 + (4960 - 320) / 3 + 10);
}

TEST(WordListPrinting, CopiesCollationAndRangeDecideThePageOrder) {
  struct Case {
    int pages, copies;
    bool collate;
    int from, to;
    std::vector<int> order;
  };
  // from and to count pages from 1 and include both ends, while the order holds indexes from 0: 2
  // to 3 gives {1, 2}. Zero for both means the whole list, 9999 is cut to the last page, and a
  // range past the end prints nothing.
  const Case cases[] = {
      {3, 1, false, 0, 0, {0, 1, 2}}, {2, 2, true, 0, 0, {0, 1, 0, 1}}, {2, 2, false, 0, 0, {0, 0, 1, 1}},
      {5, 1, false, 2, 3, {1, 2}},    {5, 2, true, 2, 3, {1, 2, 1, 2}}, {5, 1, false, 4, 9999, {3, 4}},
      {5, 1, false, 7, 9, {}},        {0, 1, false, 0, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintOrder(c.pages, c.copies, c.collate, c.from, c.to), c.order) << c.pages << " " << c.from;
}

TEST(WordListPrinting, TheSettingsFileKeepsBothBlocksAndRefusesDamage) {
  classic::testing::TempDir dir;
  const std::string path = dir.path + "print.set";
  PrintSettings s{"copies=2\n", DeviceNamesBlock("pdf", "Office printer", "file")};
  ASSERT_TRUE(SavePrintSettings(path, s));
  PrintSettings r;
  ASSERT_TRUE(LoadPrintSettings(path, &r));
  EXPECT_EQ(r.deviceMode, s.deviceMode);
  std::string driver, device, port;
  ASSERT_TRUE(ReadDeviceNames(r.deviceNames, &driver, &device, &port));
  EXPECT_EQ(device, "Office printer");
  EXPECT_EQ(port, "file");

  const std::string good = SerializePrintSettings(s);
  struct Case {
    std::string bytes;
    bool ok;
  };
  // Eight zero bytes are accepted, but an empty string is not. The explicit lengths keep the zero
  // bytes in the strings.
  const Case cases[] = {
      {"", false},
      {good.substr(0, good.size() - 1), false},
      {std::string("\xff\xff\xff\xff\0\0\0\0", 8), false},
      {std::string(8, '\0'), true},
      {good, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePrintSettings(c.bytes, &r), c.ok) << c.bytes.size();
  EXPECT_FALSE(ReadDeviceNames("\x08\0\x09\0\x0a\0\0\0ab", &driver, &device, &port));
  EXPECT_FALSE(LoadPrintSettings(dir.path + "none", &r));
}

}  // namespace
