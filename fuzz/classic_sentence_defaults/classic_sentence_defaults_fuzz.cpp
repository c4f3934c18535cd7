// Fuzz target of the analyzer's "def_cur.dat": the input is the file. The analyzer either
// refuses it at its start with a message, or starts, and then the tree it writes for a sentence
// is read by the transfer engine's reader without an error, headed by the values of the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "classic/analyzer/sentence_analyzer.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/common/engine_profile.h"
#include "classic/common/tree_file_name.h"
#include "classic/transfer/rules/tests/rule_areas_fixture.h"
#include "platform/registry/testing/test_home.h"

namespace {

using namespace classic;
using namespace classic::testing;

struct Setup {
  std::string dir;
  EngineProfile profile;
};

Setup& TheSetup() {
  // Never destroyed: the exit handler still needs the folder's name.
  static Setup* setup = [] {
    auto* s = new Setup;
    const std::string home = platform::registry::testing::makeTestHome();
    if (home.empty()) std::abort();
    s->dir = home + "/dic/";
    std::filesystem::create_directories(s->dir);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::path(TheSetup().dir).parent_path().parent_path(), ignored);
    });
    morphology::Source source = SmallSource();
    source.words.push_back(Word(Euc("今日"), kN, 30, 30));
    std::string error;
    if (!morphology::WriteMorphologyDictionary(source, s->dir, &error)) std::abort();
    s->profile.Set("DICP", "dir", s->dir);
    return s;
  }();
  return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup& s = TheSetup();
  {
    std::ofstream file(s.dir + "def_cur.dat", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SentenceDefaults file;
  std::string error;
  const bool loaded = LoadSentenceDefaults(s.dir + "def_cur.dat", &file, &error);
  if (!loaded && error.empty()) std::abort();  // a refusal always says why
  SentenceAnalyzer analyzer(s.profile);
  analyzer.SetTreeFolder(s.dir);
  error.clear();
  const bool started = analyzer.Init(&error);
  if (started != loaded) std::abort();
  if (!started) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string path = s.dir + kTreeFileName;
  std::filesystem::remove(path);
  const auto result = analyzer.AnalyzeSentence(Sjis("今日"));
  if (SentenceAnalyzer::ReplyCode(result.status) != 1) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) std::abort();  // answered as analysed, yet no tree
  std::ostringstream text;
  text << in.rdbuf();
  RuleAreas areas;
  areas.Declare("DEF_FIELD", 'E');
  areas.Declare("DEF_TENSE", 'E');
  TreeCharStream stream(text.str(), areas.diagnostics);
  const std::uint16_t root = areas.trees.ReadTree(stream);
  if (root == kNoNode || !areas.diagnostics.errors.empty()) std::abort();
  // The root holds the file's field (blanks, which the reader drops, aside).
  std::string field;
  for (char c : analyzer.Defaults().field)
    if (c != ' ' && c != '\t') field += c;
  areas.properties.LoadNodeProperty(root, areas.symbols.LookupSymbol("DEF_FIELD"), 'N');
  const PropertyValue& v = areas.properties.valueBuffer;
  if (!field.empty() && (v.count != 1 || areas.symbols.IdentStringXfer(v.elements[0]) != field)) std::abort();
  return 0;
}
