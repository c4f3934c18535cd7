/*
 * Turns a dictionary word entry into the text of its record and back. A record is the
 * pronunciation and a slash, followed by properties of the form "NAME,value/"; EncodeRecord builds
 * it with RecordWriter, and DecodeRecord picks the properties out again by name through
 * GetProperty. Both directions share the same tables of names, so an entry's numeric codes and the
 * words in the record stay in step. The word class decides which properties are written and read,
 * and the two switches have to be changed together. Nothing is kept between calls.
 */
#include "classic/analyzer/record_codec.h"

#include <array>
#include <cstdio>

#include "classic/common/kanji_code.h"

namespace classic {

namespace {

// Handed to the conversion in Widen as its limit.
constexpr std::size_t kValueLimit = 4000;

// In this table and those below, a name's place is the code kept in WordEntry. The code compares
// such codes with plain numbers, as in comparison == 3 for "IRRE", so reordering a table or
// inserting a name in the middle breaks those checks.
constexpr std::array<const char*, 2> kPronunciation = {"CON", "VOWEL"};
constexpr std::array<const char*, 2> kSubcategory = {"NOUN", "VERBN"};
// Code 0 is no article: PutNumber leaves the property out, and a missing property reads back as 0.
constexpr std::array<const char*, 4> kArticle = {"", "THE", "A", "NONE"};
constexpr std::array<const char*, 3> kNumberType = {"C", "U", "P"};
constexpr std::array<const char*, 2> kPlural = {"REGULAR", "IRRE"};
constexpr std::array<const char*, 3> kCaseType = {"I", "T", "TI"};
constexpr std::array<const char*, 3> kPastForms = {"REGULAR", "DOUBLE", "IRRE"};
constexpr std::array<const char*, 2> kIngForm = {"REGULAR", "DOUBLE"};
// "IRRE" (3) is the only code that brings forms of its own into the record; "NO_CHANGE" (4) also
// turns the compare property to "N".
constexpr std::array<const char*, 5> kComparison = {"ER", "DE", "MO", "IRRE", "NO_CHANGE"};
constexpr std::array<const char*, 10> kSemanticCategory = {"QUA", "SHL", "SHAPE", "AGE", "TEMP",
                                                           "COL", "MAT", "PART",  "NOL", "DESC"};
constexpr std::array<const char*, 12> kDeepCase = {"FRE", "ETC", "TOO", "MAN", "STO", "DIR",
                                                   "SPA", "DUR", "DEG", "TIM", "TTO", "VIE"};

// J_INF_TYPE names in EUC-JP by code.
struct TypeName {
  int code;
  const char* euc;
};
// The codes jump from 14 to 20, so each name carries its number instead of relying on its place.
const TypeName kInflectionTypes[] = {
    {1, "\xa5\xab\xb9\xd4\xb8\xde\xc3\xca"},                   // カ行五段
    {2, "\xa5\xac\xb9\xd4\xb8\xde\xc3\xca"},                   // ガ行五段
    {3, "\xa5\xb5\xb9\xd4\xb8\xde\xc3\xca"},                   // サ行五段
    {4, "\xa5\xbf\xb9\xd4\xb8\xde\xc3\xca"},                   // タ行五段
    {5, "\xa5\xca\xb9\xd4\xb8\xde\xc3\xca"},                   // ナ行五段
    {6, "\xa5\xd0\xb9\xd4\xb8\xde\xc3\xca"},                   // バ行五段
    {7, "\xa5\xde\xb9\xd4\xb8\xde\xc3\xca"},                   // マ行五段
    {8, "\xa5\xe9\xb9\xd4\xb8\xde\xc3\xca"},                   // ラ行五段
    {9, "\xa5\xef\xb9\xd4\xb8\xde\xc3\xca"},                   // ワ行五段
    {10, "\xb0\xec\xc3\xca"},                                  // 一段
    {11, "\xa5\xb6\xca\xd1"},                                  // ザ変
    {12, "\xa5\xab\xca\xd1"},                                  // カ変
    {13, "\xa5\xb5\xca\xd1\xb8\xec\xb4\xb4\xc8\xf3\xcc\xbe"},  // サ変語幹非名
    {14, "\xa5\xab\xb9\xd4\xb8\xde\xc3\xca\xc6\xc3\xbc\xec"},  // カ行五段特殊
    {20, "\xa5\xb5\xca\xd1"},                                  // サ変
};

struct SemanticGroup {
  // Written in full for a flag that is set; a code may belong to several groups, as OM does to
  // those of GX and GV.
  const char* codes;
  // The one code that sets the flag again on reading, so it must not occur in another group's
  // list.
  const char* marker;
};
// The marker is usually the first code of its group. The group "MA,MS,MU,AN,AU" uses MS instead,
// because MA also stands in the group of FM and would set both flags.
constexpr SemanticGroup kSemanticTable[kSemanticGroups] = {
    {"OH,LH,OG,OC,OS", "OH"},
    {"LA,OB,LP", "LA"},
    {"CC,CP", "CC"},
    {"GX,GT,FF,OM", "GX"},
    {"GF,CM", "GF"},
    {"GV,OM", "GV"},
    {"GR", "GR"},
    {"NE,CM,GM", "NE"},
    {"FM,MA", "FM"},
    {"VV,VA,VT", "VV"},
    {"PN,PB,PS,PP", "PN"},
    {"DO,DH,DM,DX", "DO"},
    {"MA,MS,MU,AN,AU", "MS"},
    {"AF,AM,AC,AP", "AF"},
    {"IT,IS,IM,IC,IG,II,AS", "IT"},
    {"TP,TD,TX", "TP"},
    {"SL,OA", "SL"},
    {"BB,BI,BX,NN,SG,SP,SN,SI,SX", "BB"},
    {"IH", "IH"},
};

// Gives the place of a name in its table, or the fallback when the text is unknown or the property
// was missing. An empty table name is skipped, so an empty text also ends in the fallback.
template <std::size_t N>
int CodeOf(const std::array<const char*, N>& names, std::string_view text, int fallback = 0) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == names[i] && *names[i]) return static_cast<int>(i);
  }
  return fallback;
}

// The reverse of CodeOf. A code outside the table gives the first name, so the record still gets a
// word that can be read back: code 7 in kPlural is written as "REGULAR".
template <std::size_t N>
const char* NameOf(const std::array<const char*, N>& names, int code) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? names[static_cast<std::size_t>(code)] : names[0];
}

// If the conversion fails, the value becomes empty rather than half converted; the property is
// still written and reads back as an empty text.
std::string Widen(std::string_view sjis) {
  std::string text(sjis);
  if (!SjisToEucFullwidth(text, kValueLimit)) text.clear();
  return text;
}

// Undoes Widen in the opposite order: the text is narrowed while it is still EUC and only then
// converted to Shift-JIS.
std::string Narrow(std::string_view euc) { return EucToSjis(NarrowEuc(euc)); }

class RecordWriter {
 public:
  // The pronunciation opens the record without a name of its own, which is why PropertiesOf skips
  // to the first slash.
  explicit RecordWriter(int pronunciation) {
    text_ = std::string(NameOf(kPronunciation, pronunciation)) + "/";
  }
  // Put("PAST_PP", "IRRE") adds "PAST_PP,IRRE/". A value may contain commas, since the reader
  // splits at the first one only, but a slash would end it early.
  void Put(std::string_view name, std::string_view value) {
    text_ += name;
    text_ += ',';
    text_ += value;
    text_ += '/';
  }
  // Moves the text out, so it is the last call on a writer.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// The properties of a record text (after its first "/").
std::string_view PropertiesOf(std::string_view record) {
  // Without a slash there are no properties, only a pronunciation.
  const auto slash = record.find('/');
  return slash == std::string_view::npos ? std::string_view{} : record.substr(slash + 1);
}

// A missing property and an empty one look alike to DecodeRecord; both lead to the fallback code
// or an empty text.
std::string Value(std::string_view record, std::string_view name) {
  return GetProperty(record, name).value_or("");
}

// The property names are parameters because an adjective's record can hold two sets of forms, its
// own and those of its adverb.
void PutComparisonForms(RecordWriter& w, int comparison, const std::string& comparative,
                        const std::string& superlative, const char* comparativeName,
                        const char* superlativeName) {
  if (comparison == 3) {
    w.Put(comparativeName, Widen(comparative));
    w.Put(superlativeName, Widen(superlative));
  }
}

void PutNumber(RecordWriter& w, const WordEntry& e) {
  if (e.article != 0) w.Put("E_ARTICLE", NameOf(kArticle, e.article));
  w.Put("E_NUMBER_TYPE", NameOf(kNumberType, e.numberType));
  // Only number type 0 ("C") has a plural, and only an irregular one is spelled out.
  if (e.numberType == 0) {
    w.Put("INFLECTION", NameOf(kPlural, e.plural));
    if (e.plural == 1) w.Put("PLURAL", Widen(e.pluralText));
  } else {
    // "NO_PL" is not in kPlural, so it reads back as plural code 0; E_NUMBER_TYPE is what tells
    // such a word from a regular one.
    w.Put("INFLECTION", "NO_PL");
  }
}

// Reads a list separated by commas and skips pieces that do not start with a number: "1,,3" gives
// 1 and 3, and an empty list gives none.
std::vector<std::int16_t> Numbers(std::string_view list) {
  std::vector<std::int16_t> numbers;
  std::size_t i = 0;
  while (i < list.size()) {
    std::size_t end = list.find(',', i);
    if (end == std::string_view::npos) end = list.size();
    int value = 0;
    // The piece is copied into a string because sscanf needs a terminating null, which a
    // string_view does not promise.
    if (std::sscanf(std::string(list.substr(i, end - i)).c_str(), "%d", &value) == 1) {
      numbers.push_back(static_cast<std::int16_t>(value));
    }
    i = end + 1;
  }
  return numbers;
}

}  // namespace

// Joins the codes of all set groups in table order and writes a shared code once: the groups of GX
// and GV together give "GX,GT,FF,OM,GV".
std::string SemanticCodes(const std::bitset<kSemanticGroups>& flags) {
  std::vector<std::string> codes;
  for (int g = 0; g < kSemanticGroups; ++g) {
    if (!flags[g]) continue;
    std::string_view list = kSemanticTable[g].codes;
    while (!list.empty()) {
      // Without a further comma, substr takes the whole rest, so the last code is handled before
      // the loop ends.
      const auto comma = list.find(',');
      const std::string code(list.substr(0, comma));
      bool seen = false;
      for (const auto& c : codes) seen = seen || c == code;
      if (!seen) codes.push_back(code);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < codes.size(); ++i) text += (i ? "," : "") + codes[i];
  return text;
}

// Looks at markers only and passes over other codes. "GX,GT,FF,OM,GV" sets the groups of GX and
// GV, and OM sets neither, so the flags given to SemanticCodes come back unchanged.
std::bitset<kSemanticGroups> SemanticFlags(std::string_view codes) {
  std::bitset<kSemanticGroups> flags;
  while (!codes.empty()) {
    const auto comma = codes.find(',');
    const std::string_view code = codes.substr(0, comma);
    for (int g = 0; g < kSemanticGroups; ++g) {
      if (code == kSemanticTable[g].marker) flags.set(static_cast<std::size_t>(g));
    }
    if (comma == std::string_view::npos) break;
    codes.remove_prefix(comma + 1);
  }
  return flags;
}

// A code that is not in the table, 0 included, gives three question marks, which
// InflectionTypeCode reads back as 0.
std::string InflectionTypeName(int code) {
  for (const auto& t : kInflectionTypes) {
    if (t.code == code) return t.euc;
  }
  return "\xa1\xa9\xa1\xa9\xa1\xa9";  // ？？？
}

int InflectionTypeCode(std::string_view eucName) {
  for (const auto& t : kInflectionTypes) {
    if (eucName == t.euc) return t.code;
  }
  return 0;
}

// Gives the bytes of the headword that stay the same when the word is inflected, counting two
// bytes for each character of the ending. 勉強する as kSahenVerb has 8 bytes and keeps 4; 泳ぐ as a verb
// of type 2 has 4 and keeps 2.
std::size_t KeyLength(std::uint8_t wordClass, std::size_t headwordBytes, int inflectionType) {
  std::size_t ending = 0;
  switch (wordClass) {
    case kVerb:
      // These types, named ザ変, カ変 and サ変 in kInflectionTypes, lose two characters; the other verbs
      // lose one.
      ending = (inflectionType == 11 || inflectionType == 12 || inflectionType == 13 || inflectionType == 20)
                   ? 4
                   : 2;
      break;
    case kAdjective:
    case kAdjectivalNoun:
      ending = 2;
      break;
    case kSahenVerb:
      ending = 4;
      break;
    default:
      ending = 0;
  }
  // The lengths are unsigned, so a headword no longer than its ending must give 0 here instead of
  // wrapping to a huge number.
  return headwordBytes > ending ? headwordBytes - ending : 0;
}

// The headword, the English word and the word class are not part of the record; they have to be
// kept beside it and handed to DecodeRecord again.
std::string EncodeRecord(const WordEntry& e) {
  RecordWriter w(e.pronunciation);
  switch (e.wordClass) {
    case kNoun:
    case kSahenNoun: {
      w.Put("J_SUBCAT", NameOf(kSubcategory, e.subcategory));
      w.Put("J_SEM", SemanticCodes(e.semantics));
      // A first position of 0 means none, and the property is left out. Later zeros are dropped
      // one by one: 2, 0, 3 is written as "2,3".
      if (!e.headPositions.empty() && e.headPositions[0] != 0) {
        std::string positions = std::to_string(e.headPositions[0]);
        for (std::size_t i = 1; i < e.headPositions.size(); ++i) {
          if (e.headPositions[i] != 0) positions += "," + std::to_string(e.headPositions[i]);
        }
        w.Put("HEAD_POSITION", positions);
      }
      PutNumber(w, e);
      break;
    }
    case kVerb:
    case kSahenVerb:
      w.Put("J_INF_TYPE", InflectionTypeName(e.inflectionType));
      w.Put("J_SAHEN_CASE_TYPE", NameOf(kCaseType, e.caseType));
      if (!e.modifier.empty()) w.Put("E_ADV", Widen(e.modifier));
      // The sense is reversed: 0 writes "PASS", and a record without the property reads back as 1.
      if (e.passive == 0) w.Put("E_FORM_PAT", "PASS");
      if (!e.headPositions.empty() && e.headPositions[0] > 0)
        w.Put("HEAD_POSITION", std::to_string(e.headPositions[0]));
      w.Put("PAST_PP", NameOf(kPastForms, e.pastForms));
      // Only irregular verbs (2) spell out their past forms; for the others the name in PAST_PP is
      // all that is written.
      if (e.pastForms == 2) {
        w.Put("PAST", Widen(e.past));
        w.Put("PAST_PARTICIPLE", Widen(e.pastParticiple));
      }
      w.Put("ING_FORM", NameOf(kIngForm, e.ingForm));
      break;
    case kAdjective:
    case kAdjectivalNoun:
      w.Put("E_SEM_CAT", NameOf(kSemanticCategory, e.semanticCategory));
      if (!e.adverbForm.empty()) w.Put("E_ADV_LEX", Widen(e.adverbForm));
      w.Put("INFLECTION", NameOf(kComparison, e.comparison));
      PutComparisonForms(w, e.comparison, e.comparative, e.superlative, "COMPARATIVE", "SUPERLATIVE");
      // Derived from the comparison code; DecodeRecord does not read it back but takes the code
      // from INFLECTION.
      w.Put("J_COMPARE", e.comparison == 4 ? "N" : "T");
      // The adverb made from the adjective is described only if it has a form, and DecodeRecord
      // applies the same test before reading these properties.
      if (!e.adverbForm.empty()) {
        w.Put("E_DEEP_CASE", NameOf(kDeepCase, e.adverbDeepCase));
        w.Put("ADV_INFLECT", NameOf(kComparison, e.adverbComparison));
        PutComparisonForms(w, e.adverbComparison, e.adverbComparative, e.adverbSuperlative, "ADV_COMPARA",
                           "ADV_SUPERLA");
        w.Put("ADV_HEAD_PRO", NameOf(kPronunciation, e.adverbPronunciation));
      }
      break;
    case kAdverb:
      w.Put("E_DEEP_CASE", NameOf(kDeepCase, e.deepCase));
      w.Put("INFLECTION", NameOf(kComparison, e.comparison));
      PutComparisonForms(w, e.comparison, e.comparative, e.superlative, "COMPARATIVE", "SUPERLATIVE");
      w.Put("J_ADV_COMPARE", e.comparison == 4 ? "N" : "T");
      break;
    case kDeterminer:
      w.Put("E_SEM_CAT", NameOf(kSemanticCategory, e.semanticCategory));
      w.Put("INFLECTION", NameOf(kComparison, e.comparison));
      PutComparisonForms(w, e.comparison, e.comparative, e.superlative, "COMPARATIVE", "SUPERLATIVE");
      w.Put("J_COMPARE", e.comparison == 4 ? "N" : "T");
      break;
    case kCounter:
      PutNumber(w, e);
      break;
    default:  // conjunctions and prefixes carry only the pronunciation
      break;
  }
  return w.Take();
}

// Does not fail on a damaged record: what is missing or unknown becomes a fallback code or an
// empty text. Fields that the word class does not use keep the defaults of WordEntry.
WordEntry DecodeRecord(std::uint8_t wordClass, std::string_view headwordEuc, std::string_view english,
                       std::string_view record) {
  WordEntry e;
  e.wordClass = wordClass;
  e.headword = EucToSjis(headwordEuc);
  e.english = std::string(english);
  // If there is no slash, the whole record is taken as the pronunciation.
  e.pronunciation = CodeOf(kPronunciation, record.substr(0, record.find('/')));
  switch (wordClass) {
    case kNoun:
    case kSahenNoun:
    case kCounter:
      e.pluralText = Narrow(Value(record, "PLURAL"));
      // Counters share only the number properties with nouns, as in EncodeRecord.
      if (wordClass != kCounter) {
        e.headPositions = Numbers(Value(record, "HEAD_POSITION"));
        e.subcategory = CodeOf(kSubcategory, Value(record, "J_SUBCAT"));
        e.semantics = SemanticFlags(Value(record, "J_SEM"));
      }
      e.article = CodeOf(kArticle, Value(record, "E_ARTICLE"));
      e.numberType = CodeOf(kNumberType, Value(record, "E_NUMBER_TYPE"));
      e.plural = CodeOf(kPlural, Value(record, "INFLECTION"));
      break;
    case kVerb:
    case kSahenVerb: {
      e.modifier = Narrow(Value(record, "E_ADV"));
      e.past = Narrow(Value(record, "PAST"));
      e.pastParticiple = Narrow(Value(record, "PAST_PARTICIPLE"));
      e.inflectionType = InflectionTypeCode(Value(record, "J_INF_TYPE"));
      const auto positions = Numbers(Value(record, "HEAD_POSITION"));
      // Verbs keep a single head position, so further numbers in the list are dropped.
      if (!positions.empty()) e.headPositions = {positions[0]};
      e.caseType = CodeOf(kCaseType, Value(record, "J_SAHEN_CASE_TYPE"));
      e.passive = Value(record, "E_FORM_PAT") == "PASS" ? 0 : 1;
      e.pastForms = CodeOf(kPastForms, Value(record, "PAST_PP"));
      e.ingForm = CodeOf(kIngForm, Value(record, "ING_FORM"));
      break;
    }
    case kAdjective:
    case kAdjectivalNoun:
      e.comparative = Narrow(Value(record, "COMPARATIVE"));
      e.superlative = Narrow(Value(record, "SUPERLATIVE"));
      e.adverbForm = Narrow(Value(record, "E_ADV_LEX"));
      // A missing or unknown category becomes 9, "DESC", not the first name of the table.
      e.semanticCategory = CodeOf(kSemanticCategory, Value(record, "E_SEM_CAT"), 9);
      e.comparison = CodeOf(kComparison, Value(record, "INFLECTION"));
      if (!e.adverbForm.empty()) {
        // The record names no headword for the adverb, so it takes the adjective's, and its
        // English is the adverb form itself.
        e.adverbHeadword = e.headword;
        e.adverbEnglish = e.adverbForm;
        // The fallback 3 is "MAN"; plain adverbs below use the same one.
        e.adverbDeepCase = CodeOf(kDeepCase, Value(record, "E_DEEP_CASE"), 3);
        e.adverbComparison = CodeOf(kComparison, Value(record, "ADV_INFLECT"));
        e.adverbComparative = Narrow(Value(record, "ADV_COMPARA"));
        e.adverbSuperlative = Narrow(Value(record, "ADV_SUPERLA"));
        e.adverbPronunciation = CodeOf(kPronunciation, Value(record, "ADV_HEAD_PRO"));
      }
      break;
    case kAdverb:
      e.deepCase = CodeOf(kDeepCase, Value(record, "E_DEEP_CASE"), 3);
      e.comparative = Narrow(Value(record, "COMPARATIVE"));
      e.superlative = Narrow(Value(record, "SUPERLATIVE"));
      e.comparison = CodeOf(kComparison, Value(record, "INFLECTION"));
      break;
    case kDeterminer:
      e.comparative = Narrow(Value(record, "COMPARATIVE"));
      e.superlative = Narrow(Value(record, "SUPERLATIVE"));
      e.semanticCategory = CodeOf(kSemanticCategory, Value(record, "E_SEM_CAT"), 9);
      e.comparison = CodeOf(kComparison, Value(record, "INFLECTION"));
      break;
    default:
      break;
  }
  return e;
}

// Walks the properties from the front and returns the first with exactly this name. In
// "CON/J_SUBCAT,NOUN/J_SEM,OH,LH/" the name J_SEM gives "OH,LH": the key ends at the first comma
// and the value at the next slash.
std::optional<std::string> GetProperty(std::string_view record, std::string_view name) {
  std::string_view rest = PropertiesOf(record);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    // No comma in the rest means that no further property can follow.
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view key = rest.substr(0, comma);
    // A last property without its closing slash is still accepted, and its value runs to the end.
    const auto slash = rest.find('/', comma + 1);
    const std::string_view value =
        rest.substr(comma + 1, slash == std::string_view::npos ? std::string_view::npos : slash - comma - 1);
    if (key == name) return std::string(value);
    if (slash == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(slash + 1);
  }
  return std::nullopt;
}

// Reads from a whole line, where three fields ending in commas stand before the record. In
// "X,N,desk,CON/J_SUBCAT,NOUN/" the name E_LEX gives "desk", HEAD_PRONUNCIATION "CON" and J_SUBCAT
// "NOUN". With fewer than three commas nothing is returned, not even the first field.
std::optional<std::string> GetRecordField(std::string_view line, std::string_view name) {
  if (line.empty()) return std::nullopt;
  std::string_view fields[3];
  std::string_view rest = line;
  for (auto& field : fields) {
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  if (name == "J_LEX") return std::string(fields[0]);
  if (name == "J_CAT") return std::string(fields[1]);
  if (name == "E_LEX") return std::string(fields[2]);
  if (name == "HEAD_PRONUNCIATION") return std::string(rest.substr(0, rest.find('/')));
  return GetProperty(rest, name);
}

// The titles are Shift-JIS bytes, unlike the inflection type names above, which are EUC-JP.
std::string ClassTitle(int wordClass) {
  switch (wordClass) {
    case 1:
      return "\x96\xbc\x8e\x8c";  // 名詞
    case 2:
      return "\x83\x54\x95\xcf\x96\xbc\x8e\x8c";  // サ変名詞
    case 3:
      return "\x93\xae\x8e\x8c";  // 動詞
    case 4:
      return "\x8c\x60\x97\x65\x8e\x8c";  // 形容詞
    case 5:
      return "\x8c\x60\x97\x65\x93\xae\x8e\x8c";  // 形容動詞
    case 6:
      return "\x95\x9b\x8e\x8c";  // 副詞
    case 7:
      return "\x98\x41\x91\xcc\x8e\x8c";  // 連体詞
    case 8:
      return "\x95\xb6\x93\xaa\x90\xda\x91\xb1\x8e\x8c";  // 文頭接続詞
    case 9:
      return "\x90\xda\x93\xaa\x8e\xab";  // 接頭辞
    case 10:
      return "\x8f\x95\x90\x94\x8e\x8c";  // 助数詞
    case 20:
      return "\x83\x54\x95\xcf\x93\xae\x8e\x8c";  // サ変動詞
    default:
      return "\x81\x48\x81\x48\x81\x48";  // ？？？
  }
}

// Several classes share a symbol, 1 and 2 as well as 3 and 20, so the class cannot be recovered
// from it. An unknown class gives an empty text. The views point to literals and stay valid.
std::string_view ClassSymbol(int wordClass) {
  switch (wordClass) {
    case 1:
    case 2:
      return "N";
    case 3:
    case 20:
      return "V";
    case 4:
      return "ADJ";
    case 5:
      return "ADJV";
    case 6:
      return "ADV";
    case 7:
      return "DET";
    case 8:
      return "CONJ";
    case 9:
      return "PREFIX";
    case 10:
      return "SUFFIX";
    default:
      return "";
  }
}

}  // namespace classic
