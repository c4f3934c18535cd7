// Test support: a small morphology dictionary written by the shared writer, and EUC-JP literals.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "classic/common/kanji_code.h"
#include "platform/text/testing/sjis_literal.h"
#include "tools/moadict-build/morphology_writer.h"

namespace classic::testing {

inline std::string Euc(std::string_view utf8) { return SjisToEucKeepSingle(Sjis(utf8)); }

/// A folder removed when the object goes.
struct TempDir {
  std::string path;
  TempDir() {
    std::string pattern = "/tmp/classic-test-XXXXXX";
    path = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

enum : int { kV = 1, kAdj, kAdjv, kAux, kN, kPrep, kPrefix, kSuffix, kAdv, kDet, kSym, kNum, kConj };

/// Categories, right names, types and forms as the analyzer needs them; connection numbers 0-119,
/// every pair connecting but those the test forbids.
inline morphology::Source SmallSource() {
  morphology::Source s;
  s.categories = {"",       "V",      "ADJ", "ADJV", "AUX", "N",   "PREP",
                  "PREFIX", "SUFFIX", "ADV", "DET",  "SYM", "NUM", "CONJ"};
  s.rightNames = {"", "HEAD", "M", "UNKWN", "SAHEN", "F", "RS", "TOU", "JOSU"};
  for (int i = 9; i < 120; ++i) s.rightNames.push_back("R" + std::to_string(i));
  s.leftNumbers = 120;
  s.matrix.assign(s.rightNames.size() * 120, 1);
  s.types = {"", Euc("サ変語幹非名"), Euc("カ変"), Euc("カ行五段"), Euc("形容詞"), Euc("形動ノ型特殊")};
  s.forms = {"", Euc("基本形"), Euc("連用形"), Euc("未然形"), Euc("語幹")};
  s.propertyNames = {"", "J_YOMI", "J_SUBCAT"};
  s.endings.resize(s.types.size());
  s.endings[1] = {{1, 10, Euc("する")}, {2, 11, Euc("し")}, {3, 12, Euc("さ")}};
  s.endings[2] = {{1, 13, Euc("くる")}, {2, 14, Euc("き")}, {1, 13, Euc("来る")}};
  s.endings[3] = {{1, 15, Euc("く")}, {2, 16, Euc("き")}, {3, 17, Euc("か")}};
  s.endings[4] = {{1, 18, Euc("い")}, {2, 19, Euc("く")}};
  s.endings[5] = {{4, 20, ""}};
  return s;
}

inline morphology::SourceWord Word(const std::string& surface, int category, int left, int right,
                                   std::string properties = {}) {
  morphology::SourceWord w;
  w.surface = surface;
  w.category = category;
  w.left = left;
  w.right = right;
  w.properties = std::move(properties);
  return w;
}

}  // namespace classic::testing
