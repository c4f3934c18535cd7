// The tool compiles several files as one lexicon; a fault that only the writer sees still names
// the file and line it stands on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dictc/fixture_dictionary.h"

namespace dictc {
namespace {

std::string WriteText(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return testing::WriteTempFile(bytes, ".lex");
}

TEST(DictcTool, WriterDiagnosticsNameTheirFileAndLine) {
  std::string first = WriteText("# one\napple\n  N\n    = りんご :N\n");
  std::string crowded = "# two\n\nmany\n  N\n";  // the record stands on line 4
  for (int i = 0; i < 64; ++i) crowded += "    = 語" + std::to_string(i) + " :N\n";
  std::string second = WriteText(crowded);
  std::string out = testing::WriteTempFile({}, ".VLZs") + ".new";
  std::string err = out + ".err";
  std::string command =
      std::string(QUOREL_DICTC_TOOL) + " -o " + out + " " + first + " " + second + " 2>" + err;
  EXPECT_NE(std::system(command.c_str()), 0);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(second + ":4: "), std::string::npos) << text.str();
  std::remove(err.c_str());
}

}  // namespace
}  // namespace dictc
