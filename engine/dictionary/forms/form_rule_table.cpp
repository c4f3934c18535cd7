// The form-rule items of the seven kinds of Japanese word, in the order they are tried. Texts are
// code page 932; the endings of the kanji rows are written out beside them.
#include "form_rule_table.h"

namespace ej::detail {

namespace {

// Adjectives and phrases.
constexpr FormRuleForm kAdjectiveForms0[] = {
    {nullptr, nullptr, "\202\242", "-", 1},  // - / - / い
};
constexpr FormRuleForm kAdjectiveForms1[] = {
    {nullptr, nullptr, "\202\304\202\242\202\351", "-", 2},  // - / - / ている
};
constexpr FormRuleForm kAdjectiveForms2[] = {
    {"\202\265\202\304\202\242\202\351", "\202\267\202\351", "\202\265\202\304\202\242\202\351", "si-",
     3},  // している / する / している
    {"\202\265\202\304\202\242\202\351", "\202\267", "\202\265\202\304\202\242\202\351", "s-",
     4},  // している / す / している
};
constexpr FormRuleForm kAdjectiveForms3[] = {
    {nullptr, nullptr, "\202\242\202\304\202\242\202\351", "i-", 5},  // - / - / いている
};
constexpr FormRuleForm kAdjectiveForms4[] = {
    {"\202\253\202\304\202\242\202\351", "\202\255\202\351", "\202\253\202\304\202\242\202\351", "ki-",
     2},  // きている / くる / きている
    {"\202\253\202\304\202\242\202\351", "\202\253\202\351", "\202\253\202\304\202\242\202\351", "ki-",
     6},  // きている / きる / きている
};
constexpr FormRuleForm kAdjectiveForms5[] = {
    {nullptr, nullptr, "\202\242\202\305\202\242\202\351", "i-", 7},  // - / - / いでいる
};
constexpr FormRuleForm kAdjectiveForms6[] = {
    {"\202\361\202\305\202\242\202\351", "\202\336", "\202\361\202\305\202\242\202\351", "N-",
     8},  // んでいる / む / んでいる
    {"\202\361\202\305\202\242\202\351", "\202\324", "\202\361\202\305\202\242\202\351", "N-",
     9},  // んでいる / ぶ / んでいる
    {"\202\361\202\305\202\242\202\351", "\202\312", "\202\361\202\305\202\242\202\351", "N-",
     10},  // んでいる / ぬ / んでいる
};
constexpr FormRuleForm kAdjectiveForms7[] = {
    {"\202\301\202\304\202\242\202\351", "\202\351", "\202\301\202\304\202\242\202\351", "Q-",
     11},  // っている / る / っている
    {"\202\301\202\304\202\242\202\351", "\202\302", "\202\301\202\304\202\242\202\351", "Q-",
     12},  // っている / つ / っている
    {"\202\301\202\304\202\242\202\351", "\202\255", "\202\301\202\304\202\242\202\351", "Q-",
     13},  // っている / く / っている
    {"\202\301\202\304\202\242\202\351", "\202\244", "\202\301\202\304\202\242\202\351", "Q-",
     14},  // っている / う / っている
};
constexpr FormRuleForm kAdjectiveForms8[] = {
    {nullptr, nullptr, "\202\244\202\304\202\242\202\351", "w-", 15},  // - / - / うている
};
constexpr FormRuleForm kAdjectiveForms9[] = {
    {nullptr, nullptr, "\202\246\202\304\202\242\202\351", "e-", 6},  // - / - / えている
};
constexpr FormRuleForm kAdjectiveForms10[] = {
    {nullptr, nullptr, "\202\304\202\242\202\351", "-", 6},  // - / - / ている
};
constexpr FormRuleForm kAdjectiveForms11[] = {
    {nullptr, nullptr, "\202\275", "-", 16},  // - / - / た
};
constexpr FormRuleForm kAdjectiveForms12[] = {
    {"\202\265\202\275", "\202\267\202\351", "\202\265\202\275", "si-", 17},  // した / する / した
    {"\202\265\202\275", "\202\267", "\202\265\202\275", "s-", 18},           // した / す / した
};
constexpr FormRuleForm kAdjectiveForms13[] = {
    {nullptr, nullptr, "\202\242\202\275", "i-", 19},  // - / - / いた
};
constexpr FormRuleForm kAdjectiveForms14[] = {
    {"\202\253\202\275", "\202\255\202\351", "\202\253\202\275", "ki-", 16},  // きた / くる / きた
    {"\202\253\202\275", "\202\253\202\351", "\202\253\202\275", "ki-", 20},  // きた / きる / きた
};
constexpr FormRuleForm kAdjectiveForms15[] = {
    {nullptr, nullptr, "\202\242\202\276", "i-", 21},  // - / - / いだ
};
constexpr FormRuleForm kAdjectiveForms16[] = {
    {"\202\361\202\276", "\202\336", "\202\361\202\276", "N-", 22},  // んだ / む / んだ
    {"\202\361\202\276", "\202\324", "\202\361\202\276", "N-", 23},  // んだ / ぶ / んだ
    {"\202\361\202\276", "\202\312", "\202\361\202\276", "N-", 24},  // んだ / ぬ / んだ
};
constexpr FormRuleForm kAdjectiveForms17[] = {
    {"\202\301\202\275", "\202\351", "\202\301\202\275", "Q-", 25},  // った / る / った
    {"\202\301\202\275", "\202\302", "\202\301\202\275", "Q-", 26},  // った / つ / った
    {"\202\301\202\275", "\202\255", "\202\301\202\275", "Q-", 27},  // った / く / った
    {"\202\301\202\275", "\202\244", "\202\301\202\275", "Q-", 28},  // った / う / った
};
constexpr FormRuleForm kAdjectiveForms18[] = {
    {nullptr, nullptr, "\202\244\202\275", "w-", 15},  // - / - / うた
};
constexpr FormRuleForm kAdjectiveForms19[] = {
    {nullptr, nullptr, "\202\246\202\275", "e-", 20},  // - / - / えた
};
constexpr FormRuleForm kAdjectiveForms20[] = {
    {nullptr, nullptr, "\202\275", "-", 20},  // - / - / た
};
constexpr FormRuleForm kAdjectiveForms21[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms22[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms23[] = {
    {nullptr, nullptr, "\202\351", "-", 30},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms24[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms25[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms26[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms27[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms28[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms29[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms30[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms31[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms32[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms33[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms34[] = {
    {nullptr, nullptr, "\202\351", "-", 29},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms35[] = {
    {nullptr, nullptr, "\202\255", "k-", 31},  // - / - / く
};
constexpr FormRuleForm kAdjectiveForms36[] = {
    {"\202\255\202\351", "\202\253\202\275", "\202\255\202\351", "ku-", 30},  // くる / きた / くる
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 32},                   // る / った / る
};
constexpr FormRuleForm kAdjectiveForms37[] = {
    {"\202\270\202\351", "\202\266\202\275", "\202\270\202\351", "zu-", 33},  // ずる / じた / ずる
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 32},                   // る / った / る
};
constexpr FormRuleForm kAdjectiveForms38[] = {
    {"\202\351", "\202\275", "\202\351", "-", 29},           // る / た / る
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 32},  // る / った / る
};
constexpr FormRuleForm kAdjectiveForms39[] = {
    {"\202\351", "\202\275", "\202\351", "-", 29},           // る / た / る
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 32},  // る / った / る
};
constexpr FormRuleForm kAdjectiveForms40[] = {
    {"\202\267\202\351", "\202\265\202\275", "\202\267\202\351", "su-", 34},  // する / した / する
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 32},                   // る / った / る
};
constexpr FormRuleForm kAdjectiveForms41[] = {
    {"\202\255", "\202\242\202\275", "\202\255", "k-", 35},  // く / いた / く
    {"\202\255", "\202\301\202\275", "\202\255", "k-", 31},  // く / った / く
};
constexpr FormRuleForm kAdjectiveForms42[] = {
    {nullptr, nullptr, "\202\324", "b-", 36},  // - / - / ぶ
};
constexpr FormRuleForm kAdjectiveForms43[] = {
    {nullptr, nullptr, "\202\256", "g-", 37},  // - / - / ぐ
};
constexpr FormRuleForm kAdjectiveForms44[] = {
    {nullptr, nullptr, "\202\336", "m-", 38},  // - / - / む
};
constexpr FormRuleForm kAdjectiveForms45[] = {
    {nullptr, nullptr, "\202\312", "n-", 39},  // - / - / ぬ
};
constexpr FormRuleForm kAdjectiveForms46[] = {
    {nullptr, nullptr, "\202\351", "r-", 32},  // - / - / る
};
constexpr FormRuleForm kAdjectiveForms47[] = {
    {nullptr, nullptr, "\202\267", "s-", 40},  // - / - / す
};
constexpr FormRuleForm kAdjectiveForms48[] = {
    {nullptr, nullptr, "\202\302", "t-", 41},  // - / - / つ
};
constexpr FormRuleForm kAdjectiveForms49[] = {
    {"\202\244", "\202\301\202\275", "\202\244", "w-", 42},  // う / った / う
    {"\202\244", "\202\244\202\275", "\202\244", "w-", 15},  // う / うた / う
};
constexpr FormRuleForm kAdjectiveForms50[] = {
    {nullptr, nullptr, "\202\310", "-", 43},  // - / - / な
};
constexpr FormRuleForm kAdjectiveForms51[] = {
    {nullptr, nullptr, "\202\314", "-", 44},  // - / - / の
};
constexpr FormRuleForm kAdjectiveForms52[] = {
    {nullptr, nullptr, "\202\327\202\253", "beki-", 45},  // - / - / べき
};
constexpr FormRuleForm kAdjectiveForms53[] = {
    {nullptr, nullptr, "", "", 44},  // - / - / ""
};
constexpr FormRuleItem kAdjectiveItems[] = {
    {"i", true, kAdjectiveForms0},
    {"\227\210teiru", true, kAdjectiveForms1},  // 来teiru
    {"siteiru", true, kAdjectiveForms2},
    {"iteiru", true, kAdjectiveForms3},
    {"kiteiru", true, kAdjectiveForms4},
    {"ideiru", true, kAdjectiveForms5},
    {"Ndeiru", true, kAdjectiveForms6},
    {"Qteiru", true, kAdjectiveForms7},
    {"uteiru", true, kAdjectiveForms8},
    {"eteiru", true, kAdjectiveForms9},
    {"teiru", true, kAdjectiveForms10},
    {"\227\210ta", true, kAdjectiveForms11},  // 来ta
    {"sita", true, kAdjectiveForms12},
    {"ita", true, kAdjectiveForms13},
    {"kita", true, kAdjectiveForms14},
    {"ida", true, kAdjectiveForms15},
    {"Nda", true, kAdjectiveForms16},
    {"Qta", true, kAdjectiveForms17},
    {"uta", true, kAdjectiveForms18},
    {"eta", true, kAdjectiveForms19},
    {"ta", true, kAdjectiveForms20},
    {"\223\276ru", false, kAdjectiveForms21},  // 得ru
    {"\213\217ru", false, kAdjectiveForms22},  // 居ru
    {"\227\210ru", false, kAdjectiveForms23},  // 来ru
    {"\212lru", false, kAdjectiveForms24},     // 獲ru
    {"\216\313ru", false, kAdjectiveForms25},  // 射ru (lead byte 0x8E kept: see the verb rows)
    {"\222\222ru", false, kAdjectiveForms26},  // 鋳ru
    {"\222\205ru", false, kAdjectiveForms27},  // 着ru
    {"\216\227ru", false, kAdjectiveForms28},  // 似ru
    {"\214\251ru", false, kAdjectiveForms29},  // 見ru
    {"\212\261ru", false, kAdjectiveForms30},  // 干ru
    {"\216\317ru", false, kAdjectiveForms31},  // 煮ru (lead byte 0x8E kept)
    {"\220Qru", false, kAdjectiveForms32},     // 寝ru
    {"\217oru", false, kAdjectiveForms33},     // 出ru
    {"\214oru", false, kAdjectiveForms34},     // 経ru
    {"\215sku", false, kAdjectiveForms35},     // 行ku
    {"kuru", false, kAdjectiveForms36},
    {"zuru", false, kAdjectiveForms37},
    {"eru", false, kAdjectiveForms38},
    {"iru", false, kAdjectiveForms39},
    {"suru", false, kAdjectiveForms40},
    {"ku", false, kAdjectiveForms41},
    {"bu", false, kAdjectiveForms42},
    {"gu", false, kAdjectiveForms43},
    {"mu", false, kAdjectiveForms44},
    {"nu", false, kAdjectiveForms45},
    {"ru", false, kAdjectiveForms46},
    {"su", false, kAdjectiveForms47},
    {"tu", false, kAdjectiveForms48},
    {"u", true, kAdjectiveForms49},
    {"na", false, kAdjectiveForms50},
    {"no", false, kAdjectiveForms51},
    {"beki", false, kAdjectiveForms52},
    {"", false, kAdjectiveForms53},
};

// Verbs.
constexpr FormRuleForm kVerbForms0[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms1[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms2[] = {
    {nullptr, nullptr, "\202\351", "-", 49},  // - / - / る
};
constexpr FormRuleForm kVerbForms3[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms4[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms5[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms6[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms7[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms8[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms9[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms10[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms11[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms12[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms13[] = {
    {nullptr, nullptr, "\202\351", "-", 48},  // - / - / る
};
constexpr FormRuleForm kVerbForms14[] = {
    {nullptr, nullptr, "\202\255", "k-", 50},  // - / - / く
};
constexpr FormRuleForm kVerbForms15[] = {
    {"\202\255\202\351", "\202\253\202\275", "\202\255\202\351", "ku-", 49},  // くる / きた / くる
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 51},                   // る / った / る
};
constexpr FormRuleForm kVerbForms16[] = {
    {"\202\351", "\202\275", "\202\351", "-", 48},           // る / た / る
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 51},  // る / った / る
};
constexpr FormRuleForm kVerbForms17[] = {
    {"\202\351", "\202\275", "\202\351", "-", 48},           // る / た / る
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 51},  // る / った / る
};
constexpr FormRuleForm kVerbForms18[] = {
    {"\202\267\202\351", "\202\265\202\275", "\202\267\202\351", "su-", 52},  // する / した / する
    {"\202\351", "\202\301\202\275", "\202\351", "r-", 51},                   // る / った / る
};
constexpr FormRuleForm kVerbForms19[] = {
    {"\202\270\202\351", "\202\266\202\275", "\202\270\202\351", "zu-", 53},  // ずる / じた / ずる
    {"\202\270\202\351", "\202\270\202\301\202\275", "\202\270\202\351", "zur-", 51},  // ずる / ずった / ずる
};
constexpr FormRuleForm kVerbForms20[] = {
    {"\202\255", "\202\242\202\275", "\202\255", "k-", 54},  // く / いた / く
    {"\202\255", "\202\301\202\275", "\202\255", "k-", 50},  // く / った / く
};
constexpr FormRuleForm kVerbForms21[] = {
    {nullptr, nullptr, "\202\324", "b-", 55},  // - / - / ぶ
};
constexpr FormRuleForm kVerbForms22[] = {
    {nullptr, nullptr, "\202\256", "g-", 56},  // - / - / ぐ
};
constexpr FormRuleForm kVerbForms23[] = {
    {nullptr, nullptr, "\202\336", "m-", 57},  // - / - / む
};
constexpr FormRuleForm kVerbForms24[] = {
    {nullptr, nullptr, "\202\312", "n-", 58},  // - / - / ぬ
};
constexpr FormRuleForm kVerbForms25[] = {
    {nullptr, nullptr, "\202\351", "r-", 51},  // - / - / る
};
constexpr FormRuleForm kVerbForms26[] = {
    {nullptr, nullptr, "\202\267", "s-", 59},  // - / - / す
};
constexpr FormRuleForm kVerbForms27[] = {
    {nullptr, nullptr, "\202\302", "t-", 60},  // - / - / つ
};
constexpr FormRuleForm kVerbForms28[] = {
    {"\202\244", "\202\301\202\275", "\202\244", "w-", 61},  // う / った / う
    {"\202\244", "\202\244\202\275", "\202\244", "w-", 15},  // う / うた / う
};
// 射 and 煮 are 8E CB and 8E CF. Their rows keep the lead byte 0x8E: a lone trail byte never
// ends a word at a character boundary, so without it 射る and 煮る would fall through to the
// five-row "ru" item and be conjugated as 射らない, 煮らない.
constexpr FormRuleItem kVerbItems[] = {
    {"\223\276ru", false, kVerbForms0},   // 得ru
    {"\213\217ru", false, kVerbForms1},   // 居ru
    {"\227\210ru", false, kVerbForms2},   // 来ru
    {"\212lru", false, kVerbForms3},      // 獲ru
    {"\216\313ru", false, kVerbForms4},   // 射ru
    {"\222\222ru", false, kVerbForms5},   // 鋳ru
    {"\222\205ru", false, kVerbForms6},   // 着ru
    {"\216\227ru", false, kVerbForms7},   // 似ru
    {"\214\251ru", false, kVerbForms8},   // 見ru
    {"\212\261ru", false, kVerbForms9},   // 干ru
    {"\216\317ru", false, kVerbForms10},  // 煮ru
    {"\220Qru", false, kVerbForms11},     // 寝ru
    {"\217oru", false, kVerbForms12},     // 出ru
    {"\214oru", false, kVerbForms13},     // 経ru
    {"\215sku", false, kVerbForms14},     // 行ku
    {"kuru", false, kVerbForms15},       {"eru", false, kVerbForms16},  {"iru", false, kVerbForms17},
    {"suru", false, kVerbForms18},       {"zuru", false, kVerbForms19}, {"ku", false, kVerbForms20},
    {"bu", false, kVerbForms21},         {"gu", false, kVerbForms22},   {"mu", false, kVerbForms23},
    {"nu", false, kVerbForms24},         {"ru", false, kVerbForms25},   {"su", false, kVerbForms26},
    {"tu", false, kVerbForms27},         {"u", true, kVerbForms28},
};

// Adverbs, nouns, conjunctions and adverbial prepositions take any word as it is.
constexpr FormRuleForm kAdverbForms[] = {{nullptr, nullptr, "", "", form_class::kAdv}};
constexpr FormRuleForm kNounForms[] = {{nullptr, nullptr, "", "", form_class::kN}};
constexpr FormRuleForm kConjunctionForms[] = {{nullptr, nullptr, "", "", form_class::kConj}};
constexpr FormRuleItem kAdverbItems[] = {{"", false, kAdverbForms}};
constexpr FormRuleItem kNounItems[] = {{"", false, kNounForms}};
constexpr FormRuleItem kConjunctionItems[] = {{"", false, kConjunctionForms}};

// Adjectival prepositions.
constexpr FormRuleForm kPrepositionNoForms[] = {{nullptr, nullptr, "\202\314", "-", form_class::kNaNo}};
constexpr FormRuleForm kPrepositionDetForms[] = {{nullptr, nullptr, "", "", form_class::kDet}};
constexpr FormRuleItem kPrepositionAdjectivalItems[] = {{"no", false, kPrepositionNoForms},
                                                        {"", false, kPrepositionDetForms}};

}  // namespace

const std::span<const FormRuleItem> kFormRuleKinds[word_kind::kCount] = {
    kAdjectiveItems, kAdverbItems, kNounItems, kVerbItems, kConjunctionItems, kPrepositionAdjectivalItems,
    kAdverbItems,
};

}  // namespace ej::detail
