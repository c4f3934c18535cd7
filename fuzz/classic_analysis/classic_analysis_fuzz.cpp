// Fuzz target of the sentence analysis: the input is a Shift-JIS sentence as the transfer engine
// or a clip client hands it over, analysed with a small dictionary of kana and kanji words whose
// connections the first input bytes do not change. The analysis must answer with a status, and
// every tree it writes must be read by the transfer engine's reader without an error.
#include <unistd.h>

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
  std::unique_ptr<SentenceAnalyzer> analyzer;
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
    const char* const words[] = {"あ",   "い",   "う",   "か", "き", "の",     "は", "を",
                                 "に",   "ー",   "東京", "京", "都", "東京都", "今", "日",
                                 "今日", "ガス", "ア",   "イ", "。", "、",     "０", "Ａ"};
    int number = 20;
    for (const char* w : words) {
      source.words.push_back(Word(Euc(w), kN + number % 5, number, number));
      ++number;
    }
    auto stem = Word(Euc("書"), kV, 60, 60);
    stem.type = 3;
    source.words.push_back(stem);
    // Some pairs do not connect, so that restarts and unknown stretches happen.
    for (std::size_t i = 0; i < source.matrix.size(); i += 7) source.matrix[i] = 0;
    std::string error;
    if (!morphology::WriteMorphologyDictionary(source, s->dir, &error)) std::abort();
    std::ofstream(s->dir + "def_cur.dat") << "A\nit\nPRESENT\nDECLARATIVE\nGENERAL\n";
    s->profile.Set("DICP", "dir", s->dir);
    s->analyzer = std::make_unique<SentenceAnalyzer>(s->profile);
    s->analyzer->SetTreeFolder(s->dir);
    if (!s->analyzer->Init(&error)) std::abort();
    return s;
  }();
  return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup& s = TheSetup();
  const std::string path = s.dir + kTreeFileName;
  std::filesystem::remove(path);
  const std::string sentence(reinterpret_cast<const char*>(data), size);
  const auto result = s.analyzer->AnalyzeSentence(sentence);
  const int reply = SentenceAnalyzer::ReplyCode(result.status);
  if (reply < 1 || reply > 4) std::abort();
  if (reply != 1) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) std::abort();  // answered as analysed, yet no tree
  std::ostringstream text;
  text << in.rdbuf();
  RuleAreas areas;
  areas.Declare("J_CAT", 'E');
  areas.Declare("SORT_NO", 'E');
  TreeCharStream stream(text.str(), areas.diagnostics);
  if (areas.trees.ReadTree(stream) == kNoNode || !areas.diagnostics.errors.empty()) std::abort();
  return 0;
}
