// The morphology dictionary's source made from mecab-ipadic's files: the CSV word lists, the
// connection matrix and the character and unknown-word definitions. Every word keeps its EUC-JP
// surface as the headword (ASCII widened, since the analyzer's sentence is all two-byte);
// conjugated forms are whole headwords whose special record names the conjugation type and
// form, with the base form as their lexical text; readings and parts of speech are carried over
// as the properties J_YOMI and J_POS.
//
// Connection numbers: ipadic context id i is number 100 + i on both sides. Numbers below 100
// are the fixed ones of the analyzer (user words, pseudo words), each connected like the ipadic
// class it stands for. A pair connects when ipadic's connection cost is below the limit; words
// whose cost is above the word limit are left out.
//
// The conjugation types of user words (カ行五段 ... サ変, 形容詞, 形動ノ型特殊) get ending tables
// taken from one ordinary verb or adjective of the matching ipadic type.
#include "tools/moadict-build/ipadic_source.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace classic::morphology {

namespace {

constexpr int kIdBase = 100;

// Category table: the conjugating categories first (below 5).
const char* const kCategories[] = {"",       "V",   "ADJ", "ADJV", "AUX", "N",    "PREP", "PREFIX",
                                   "SUFFIX", "ADV", "DET", "SYM",  "NUM", "CONJ", "INTJ"};
enum Category {
  kV = 1,
  kAdj,
  kAdjv,
  kAux,
  kN,
  kPrep,
  kPrefix,
  kSuffix,
  kAdv,
  kDet,
  kSym,
  kNum,
  kConj,
  kIntj
};

// Right connection names with fixed numbers.
const char* const kFixedRightNames[] = {"", "HEAD", "M", "UNKWN", "SAHEN", "F", "RS", "TOU", "JOSU"};

// A damaged source file: thrown inside the reader, answered as the reason at its boundary.
struct BadSource {
  std::string why;
};

[[noreturn]] void Fail(const std::string& message) { throw BadSource{message}; }

// A whole decimal number of the field, else the reader fails with what.
int Number(const std::string& field, const std::string& what) {
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [at, ec] = std::from_chars(field.data(), end, value);
  if (ec != std::errc() || at != end) Fail(what + ": \"" + field.substr(0, 40) + "\" is no number");
  return value;
}

// Text conversion through glibc iconv; the builder's own literals are UTF-8.
std::string Convert(const char* to, const char* from, const std::string& text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) Fail(std::string("no iconv from ") + from + " to " + to);
  std::string out(text.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - outLeft);
  return out;
}
// The builder's literals in EUC-JP, converted once each.
const std::string& Euc(const std::string& utf8) {
  static std::map<std::string, std::string> cache;
  auto it = cache.find(utf8);
  if (it == cache.end()) it = cache.emplace(utf8, Convert("EUC-JP", "UTF-8", utf8)).first;
  return it->second;
}

// Widens the single bytes of an EUC-JP text to two-byte characters; empty when the text holds a
// character outside JIS X 0208 (a three-byte JIS X 0212 one).
std::string WidenEuc(const std::string& text) {
  static const std::string kAscii =
      Euc("　！”＃＄％＆’（）＊＋，−．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱ"
          "ＲＳＴＵＶＷＸＹＺ［￥］＾＿｀"
          "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝〜");
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b <= 0x7E) {
      out.append(kAscii, (b - 0x20) * 2, 2);
      ++i;
    } else if (b == 0x8E) {
      return {};  // half-width katakana: ipadic's word lists hold none
    } else if (b >= 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA1) {
      out.append(text, i, 2);
      i += 2;
    } else {
      return {};
    }
  }
  return out;
}

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

struct Word {
  std::string surface;  // widened EUC-JP
  std::string lexical;  // base form, widened; empty when it is the surface
  int category = 0;
  int type = 0;
  int form = 0;
  int left = 0;
  int right = 0;
  std::string properties;  // index byte, value, NUL ..., 0xFF
};

class NameTable {
 public:
  explicit NameTable(std::vector<std::string> fixed = {""}) : names_(std::move(fixed)) {}
  int Index(const std::string& name) {
    for (std::size_t i = 1; i < names_.size(); ++i) {
      if (names_[i] == name) return static_cast<int>(i);
    }
    names_.push_back(name);
    return static_cast<int>(names_.size() - 1);
  }
  int Find(const std::string& name) const {
    for (std::size_t i = 1; i < names_.size(); ++i) {
      if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
  }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

struct Ipadic {
  std::string pos1, pos2, pos3, pos4, type, form, base, reading;
  int left = 0, right = 0;
  int cost = 0;
  std::string surface;  // raw EUC-JP
};

int CategoryOf(const Ipadic& w) {
  const auto is = [](const std::string& euc, const char* utf8) { return euc == Euc(utf8); };
  if (is(w.pos1, "動詞")) return kV;
  if (is(w.pos1, "形容詞")) return kAdj;
  if (is(w.pos1, "助動詞")) return kAux;
  if (is(w.pos1, "名詞")) {
    if (is(w.pos2, "形容動詞語幹")) return kAdjv;
    if (is(w.pos2, "数")) return kNum;
    if (is(w.pos2, "接尾")) return kSuffix;
    return kN;
  }
  if (is(w.pos1, "助詞")) return kPrep;
  if (is(w.pos1, "接頭詞")) return kPrefix;
  if (is(w.pos1, "副詞")) return kAdv;
  if (is(w.pos1, "連体詞")) return kDet;
  if (is(w.pos1, "接続詞")) return kConj;
  if (is(w.pos1, "感動詞") || is(w.pos1, "フィラー")) return kIntj;
  return kSym;
}

// The J_SUBCAT the analysis asks of system nouns and suffixes.
std::string SubcategoryOf(const Ipadic& w, int category) {
  const auto is = [](const std::string& euc, const char* utf8) { return euc == Euc(utf8); };
  if (category == kN && is(w.pos2, "非自立")) return "FORMN";
  if (category == kN && is(w.pos2, "副詞可能")) return "ADVFORMN";
  if (category == kSuffix && is(w.pos3, "助数詞")) return "JSS";
  return {};
}

struct Builder {
  int maxCost = 0;
  int maxWordCost = 0;
  std::vector<Word> words;
  NameTable types;
  NameTable forms;
  NameTable properties;
  int ids = 0;                         // ipadic context ids
  std::vector<std::vector<int>> cost;  // [right id][left id]
  std::vector<Ipadic> all;
  std::map<std::string, std::pair<int, int>> firstIdsOf;  // "pos1,pos2[,pos3]" -> ids

  int yomi = 0, posName = 0, subcat = 0;

  Builder() {
    for (const char* t : {"カ行五段", "ガ行五段", "サ行五段", "タ行五段", "ナ行五段", "バ行五段", "マ行五段",
                          "ラ行五段", "ワ行五段", "一段", "ザ変", "カ変", "サ変語幹非名", "カ行五段特殊",
                          "サ変", "形容詞", "形動ノ型特殊"}) {
      types.Index(Euc(t));
    }
    yomi = properties.Index("J_YOMI");
    posName = properties.Index("J_POS");
    subcat = properties.Index("J_SUBCAT");
  }

  void ReadCsv(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto f = SplitCsv(line);
      if (f.size() < 12) continue;
      const std::string where = name + " line " + std::to_string(number);
      Ipadic w;
      w.surface = f[0];
      w.left = Number(f[1], where);
      w.right = Number(f[2], where);
      w.cost = Number(f[3], where);
      w.pos1 = f[4];
      w.pos2 = f[5];
      w.pos3 = f[6];
      w.pos4 = f[7];
      w.type = f[8];
      w.form = f[9];
      w.base = f[10];
      w.reading = f[11];
      all.push_back(std::move(w));
    }
  }

  void ReadMatrix(const std::string& text) {
    std::istringstream in(text);
    int rights = 0, lefts = 0;
    if (!(in >> rights >> lefts) || rights != lefts || rights <= 0 || rights > 3000) Fail("bad matrix.def");
    ids = rights;
    cost.assign(ids, std::vector<int>(ids, 1 << 20));
    int r, l, c;
    while (in >> r >> l >> c) {
      if (r >= 0 && r < ids && l >= 0 && l < ids) cost[r][l] = c;
    }
    if (!in.eof()) Fail("matrix.def: a line that is not three numbers");
    // Every word names context ids of the matrix.
    for (const Ipadic& w : all)
      if (w.left < 0 || w.left >= ids || w.right < 0 || w.right >= ids)
        Fail("a word's context id is not in matrix.def: " + std::to_string(w.left) + " " +
             std::to_string(w.right));
  }

  std::string PropertyList(const Ipadic& w, int category) {
    std::string list;
    const auto add = [&](int index, const std::string& value) {
      if (value.empty()) return;
      list += static_cast<char>(index);
      list += value;
      list += '\0';
    };
    const std::string star = "*";
    if (w.reading != star) add(yomi, WidenEuc(w.reading));
    std::string pos = w.pos1;
    for (const std::string* part : {&w.pos2, &w.pos3, &w.pos4}) {
      if (*part != star) pos += Euc("・") + *part;
    }
    add(posName, WidenEuc(pos));
    add(subcat, SubcategoryOf(w, category));
    list += '\xff';
    return list;
  }

  void MakeWords() {
    const std::string star = "*";
    std::set<std::string> seen;
    for (const Ipadic& w : all) {
      if (w.cost > maxWordCost) continue;
      Word word;
      word.surface = WidenEuc(w.surface);
      if (word.surface.empty() || word.surface.size() > 100) continue;
      word.category = CategoryOf(w);
      if (w.type != star) {
        word.type = types.Index(WidenEuc(w.type));
        word.form = forms.Index(WidenEuc(w.form));
      }
      const std::string base = WidenEuc(w.base);
      if (w.base != star && base != word.surface && !base.empty()) word.lexical = base;
      word.left = kIdBase + w.left;
      word.right = kIdBase + w.right;
      word.properties = PropertyList(w, word.category);
      // ipadic repeats a word with other costs or readings: one record per surface and grammar.
      std::ostringstream key;
      key << word.surface << '\0' << word.lexical << '\0' << word.category << ',' << word.type << ','
          << word.form << ',' << word.left << ',' << word.right;
      if (!seen.insert(key.str()).second) continue;
      words.push_back(std::move(word));
    }
  }

  // Single characters that MeCab would take as unknown words of a class that stands alone
  // (digits, letters, symbols): known words here, so that the analysis can connect them.
  void AddCharacterWords(const std::string& charDef, const std::string& unkDef) {
    struct Range {
      std::uint32_t from, to;
      std::string cls;
    };
    std::vector<Range> ranges;
    {
      std::istringstream in(charDef);
      std::string line;
      const auto hex = [](const std::string& digits) {
        std::uint32_t value = 0;
        const char* end = digits.data() + digits.size();
        const char* start = digits.data() + (digits.rfind("0x", 0) == 0 ? 2 : 0);
        const auto [at, ec] = std::from_chars(start, end, value, 16);
        if (ec != std::errc() || at != end || start == end)
          Fail("char.def: bad code point " + digits.substr(0, 20));
        return value;
      };
      while (std::getline(in, line)) {
        if (line.rfind("0x", 0) != 0) continue;
        std::istringstream s(line);
        std::string span, cls;
        s >> span >> cls;
        const auto dots = span.find("..");
        const std::uint32_t from = hex(span.substr(0, dots));
        const std::uint32_t to = dots == std::string::npos ? from : hex(span.substr(dots + 2));
        ranges.push_back({from, to, cls});
      }
    }
    std::map<std::string, Ipadic> unknownOf;
    {
      std::istringstream in(unkDef);
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto f = SplitCsv(line);
        if (f.size() < 8 || unknownOf.count(f[0])) continue;
        Ipadic w;
        w.left = Number(f[1], "unk.def");
        w.right = Number(f[2], "unk.def");
        if (w.left < 0 || w.left >= ids || w.right < 0 || w.right >= ids)
          Fail("unk.def: a context id is not in matrix.def");
        w.pos1 = f[4];
        w.pos2 = f[5];
        w.pos3 = f[6];
        w.pos4 = f[7];
        w.type = w.form = w.base = w.reading = "*";
        unknownOf[f[0]] = w;
      }
    }
    std::set<std::string> known;
    for (const Word& w : words) known.insert(w.surface);
    const std::set<std::string> standAlone = {"NUMERIC", "ALPHA",    "SYMBOL",
                                              "GREEK",   "CYRILLIC", "KANJINUMERIC"};
    for (int c1 = 0xA1; c1 <= 0xFE; ++c1) {
      for (int c2 = 0xA1; c2 <= 0xFE; ++c2) {
        const std::string euc{static_cast<char>(c1), static_cast<char>(c2)};
        if (known.count(euc)) continue;
        const std::string ucs = Convert("UTF-32BE", "EUC-JP", euc);
        if (ucs.size() != 4) continue;
        const std::uint32_t cp = static_cast<std::uint32_t>(static_cast<unsigned char>(ucs[0])) << 24 |
                                 static_cast<unsigned char>(ucs[1]) << 16 |
                                 static_cast<unsigned char>(ucs[2]) << 8 | static_cast<unsigned char>(ucs[3]);
        std::string cls;
        for (const Range& r : ranges) {
          if (cp >= r.from && cp <= r.to) cls = r.cls;  // later lines refine earlier ones
        }
        if (!standAlone.count(cls) || !unknownOf.count(cls)) continue;
        Ipadic u = unknownOf[cls];
        u.surface = euc;
        Word word;
        word.surface = euc;
        word.category = cls == "NUMERIC" || cls == "KANJINUMERIC" ? kNum
                        : cls == "SYMBOL"                         ? kSym
                                                                  : CategoryOf(u);
        word.left = kIdBase + u.left;
        word.right = kIdBase + u.right;
        word.properties = PropertyList(u, word.category);
        words.push_back(std::move(word));
      }
    }
  }

  const Ipadic* FindIds(const char* pos1, const char* pos2 = nullptr, const char* pos3 = nullptr) const {
    for (const Ipadic& w : all) {
      if (w.pos1 != Euc(pos1)) continue;
      if (pos2 && w.pos2 != Euc(pos2)) continue;
      if (pos3 && w.pos3 != Euc(pos3)) continue;
      return &w;
    }
    Fail(std::string("no ipadic word of ") + pos1);
  }
};

struct EndingSource {
  const char* type;  // the user type (UTF-8)
  const char* ipadicType;
  std::vector<const char*> bases;
  std::size_t strip;  // bytes of the base that are not the stem
};

}  // namespace

std::optional<Source> SourceFromIpadic(const IpadicFiles& files, const IpadicLimits& limits,
                                       std::string* error, std::size_t* headwords) {
  try {
    Builder b;
    b.maxCost = limits.maxCost;
    b.maxWordCost = limits.maxWordCost;
    if (files.csvs.empty()) Fail("no word lists");
    for (const auto& [name, text] : files.csvs) b.ReadCsv(text, name);
    b.ReadMatrix(files.matrix);
    b.MakeWords();
    b.AddCharacterWords(files.charDef, files.unkDef);
    b.forms.Index(Euc("語幹"));

    // Ending tables of the user types. Entry 0 ends nothing and marks "no endings".
    std::vector<std::vector<SourceEnding>> typeEndings(b.types.Names().size());
    const std::vector<EndingSource> sources = {
        {"カ行五段", "五段・カ行イ音便", {"書く"}, 2}, {"ガ行五段", "五段・ガ行", {"泳ぐ"}, 2},
        {"サ行五段", "五段・サ行", {"話す"}, 2},       {"タ行五段", "五段・タ行", {"待つ"}, 2},
        {"ナ行五段", "五段・ナ行", {"死ぬ"}, 2},       {"バ行五段", "五段・バ行", {"遊ぶ"}, 2},
        {"マ行五段", "五段・マ行", {"読む"}, 2},       {"ラ行五段", "五段・ラ行", {"取る"}, 2},
        {"ワ行五段", "五段・ワ行促音便", {"言う"}, 2}, {"一段", "一段", {"食べる"}, 2},
        {"ザ変", "サ変・−ズル", {"信ずる"}, 4},        {"カ変", "", {"来る", "くる"}, 100},
        {"サ変語幹非名", "サ変・スル", {"する"}, 100}, {"カ行五段特殊", "五段・カ行促音便", {"行く"}, 2},
        {"サ変", "サ変・スル", {"する"}, 100},         {"形容詞", "形容詞・アウオ段", {"高い"}, 2},
    };
    const std::string jiritsu = Euc("自立");
    for (const EndingSource& s : sources) {
      auto& endings = typeEndings[b.types.Find(Euc(s.type))];
      std::set<std::pair<int, std::string>> seen;
      for (const char* base : s.bases) {
        const std::string baseEuc = Euc(base);
        const std::size_t strip = std::min(s.strip, baseEuc.size());
        const std::string stem = baseEuc.substr(0, baseEuc.size() - strip);
        // Two passes: independent words first, so their connection numbers win.
        for (int pass = 0; pass < 2; ++pass) {
          for (const Ipadic& w : b.all) {
            if (w.base != baseEuc || (pass == 0) != (w.pos2 == jiritsu)) continue;
            if (*s.ipadicType && w.type != Euc(s.ipadicType)) continue;
            if (w.surface.compare(0, stem.size(), stem) != 0) continue;
            const int form = b.forms.Index(WidenEuc(w.form));
            const std::string text = w.surface.substr(stem.size());
            if (!seen.insert({form, text}).second) continue;
            endings.push_back({form, kIdBase + w.right, text});
          }
        }
      }
      if (seen.empty()) Fail(std::string("no endings for ") + s.type);
    }
    {
      // An adjectival noun stem stands alone and connects like ipadic's 形容動詞語幹.
      const Ipadic* adjv = b.FindIds("名詞", "形容動詞語幹");
      typeEndings[b.types.Find(Euc("形動ノ型特殊"))].push_back(
          {b.forms.Find(Euc("語幹")), kIdBase + adjv->right, ""});
    }

    // Connection numbers and matrix.
    const int numbers = kIdBase + b.ids;
    std::vector<std::uint8_t> matrix(static_cast<std::size_t>(numbers) * numbers, 0);
    const auto at = [&](int right, int left) -> std::uint8_t& {
      return matrix[static_cast<std::size_t>(right) * numbers + left];
    };
    for (int r = 0; r < b.ids; ++r) {
      for (int l = 0; l < b.ids; ++l) at(kIdBase + r, kIdBase + l) = b.cost[r][l] < b.maxCost ? 1 : 0;
    }
    const auto copyColumn = [&](int to, int fromId) {
      for (int r = 0; r < numbers; ++r) at(r, to) = at(r, kIdBase + fromId);
    };
    const auto orRow = [&](int to, int fromId) {
      for (int l = 0; l < numbers; ++l) at(to, l) |= at(kIdBase + fromId, l);
    };
    const Ipadic* noun = b.FindIds("名詞", "一般");
    const Ipadic* sahen = b.FindIds("名詞", "サ変接続");
    const Ipadic* adverb = b.FindIds("副詞", "一般");
    const Ipadic* determiner = b.FindIds("連体詞");
    const Ipadic* conjunction = b.FindIds("接続詞");
    const Ipadic* prefix = b.FindIds("接頭詞", "名詞接続");
    const Ipadic* counter = b.FindIds("名詞", "接尾", "助数詞");
    const Ipadic* adjv = b.FindIds("名詞", "形容動詞語幹");
    const Ipadic* verb = b.FindIds("動詞", "自立");
    const Ipadic* adjective = b.FindIds("形容詞", "自立");
    // Left numbers of user words, and of the pseudo words (95 head, 77 end, 88 unknown stretch).
    copyColumn(1, noun->left);
    copyColumn(5, adverb->left);
    copyColumn(6, determiner->left);
    copyColumn(8, verb->left);
    copyColumn(9, adjective->left);
    copyColumn(10, adjv->left);
    copyColumn(70, prefix->left);
    copyColumn(75, counter->left);
    copyColumn(90, conjunction->left);
    copyColumn(95, 0);
    copyColumn(77, 0);
    copyColumn(88, noun->left);
    // Right numbers of the fixed names.
    orRow(1, 0);  // HEAD: the sentence start
    orRow(2, noun->right);
    orRow(3, noun->right);
    orRow(4, sahen->right);
    orRow(5, adverb->right);
    orRow(6, determiner->right);
    orRow(6, conjunction->right);
    orRow(7, prefix->right);
    orRow(8, counter->right);
    // The fixed left numbers follow the fixed right numbers as their classes do.
    for (int to : {1, 5, 6, 8, 9, 10, 70, 75, 90, 77, 88}) {
      for (int from = 1; from <= 8; ++from) at(from, to) = 0;
    }
    const std::vector<std::pair<int, int>> fixedLefts = {
        {1, noun->left},         {5, adverb->left}, {6, determiner->left}, {8, verb->left},
        {9, adjective->left},    {10, adjv->left},  {70, prefix->left},    {75, counter->left},
        {90, conjunction->left}, {77, 0},           {88, noun->left}};
    const std::vector<std::pair<int, int>> fixedRights = {{1, 0},
                                                          {2, noun->right},
                                                          {3, noun->right},
                                                          {4, sahen->right},
                                                          {5, adverb->right},
                                                          {6, determiner->right},
                                                          {7, prefix->right},
                                                          {8, counter->right}};
    for (const auto& [right, rightId] : fixedRights) {
      for (const auto& [left, leftId] : fixedLefts) {
        at(right, left) = b.cost[rightId][leftId] < b.maxCost ? 1 : 0;
      }
    }

    Source source;
    for (const char* c : kCategories) source.categories.emplace_back(c);
    for (int r = 0; r < numbers; ++r) {
      source.rightNames.push_back(r < static_cast<int>(std::size(kFixedRightNames)) ? kFixedRightNames[r]
                                  : r < kIdBase                                     ? "-"
                                                : "R" + std::to_string(r - kIdBase));
    }
    source.leftNumbers = numbers;
    source.types = b.types.Names();
    source.endings = std::move(typeEndings);
    source.forms = b.forms.Names();
    source.propertyNames = b.properties.Names();
    source.matrix = std::move(matrix);
    for (Word& w : b.words) {
      SourceWord sw;
      sw.surface = std::move(w.surface);
      sw.lexical = std::move(w.lexical);
      sw.category = w.category;
      sw.type = w.type;
      sw.form = w.form;
      sw.left = w.left;
      sw.right = w.right;
      sw.properties = std::move(w.properties);
      source.words.push_back(std::move(sw));
    }
    if (headwords) *headwords = b.words.size();
    return source;
  } catch (const BadSource& bad) {
    *error = bad.why;
  }
  return std::nullopt;
}

}  // namespace classic::morphology
