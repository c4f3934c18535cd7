// The stored lists of the 39 word classes, each sorted by grammar code.
#include "grammar_tables.h"

namespace ej::detail {

namespace {
// class 0
constexpr GrammarCode kClass0[] = {
    35,  39,  40,  45,  210, 286, 287, 288, 296, 304, 344,  435,  460,  507,  510,
    513, 635, 637, 721, 753, 754, 851, 852, 996, 997, 1048, 1056, 1057, 1259, 1261,
};
// class 1
constexpr GrammarCode kClass1[] = {
    43, 345, 350, 720, 721, 1001, 1006, 1012, 1049, 1050,
};
// class 2
constexpr GrammarCode kClass2[] = {
    4, 7, 26, 52, 508, 1265, 1266,
};
// class 3
constexpr GrammarCode kClass3[] = {
    29,
    32,
    687,
};
// class 4
constexpr GrammarCode kClass4[] = {
    34,   35,   39,   40,   42,   43,   44,   222,  286,  287,  345,  350,  507,
    635,  637,  685,  721,  753,  753,  754,  755,  760,  852,  859,  1001, 1005,
    1006, 1011, 1012, 1048, 1057, 1117, 1122, 1150, 1153, 1155, 1259, 1261,
};
// class 5
constexpr GrammarCode kClass5[] = {
    52, 53, 281, 348, 994, 1000, 1010, 1042,
};
// class 6
constexpr GrammarCode kClass6[] = {
    9, 10, 191, 193, 385, 410, 506, 1280,
};
// class 7
constexpr GrammarCode kClass7[] = {
    212,
    468,
    522,
    628,
};
// class 8
constexpr GrammarCode kClass8[] = {
    210, 296, 304, 435, 510, 513,
};
// class 9
constexpr GrammarCode kClass9[] = {
    8,
    27,
    306,
};
// class 10
constexpr GrammarCode kClass10[] = {
    33, 392, 709, 1058, 1059, 1064, 1072, 1087,
};
// class 12
constexpr GrammarCode kClass12[] = {
    12,  22,   26,   27,   30,   33,   57,   58,   78,   81,   124,  130,  131,  176,  290, 311, 369, 380,
    392, 411,  412,  426,  505,  519,  556,  562,  572,  573,  574,  578,  598,  602,  603, 604, 606, 607,
    628, 649,  652,  656,  662,  664,  683,  693,  709,  722,  723,  772,  774,  775,  823, 837, 838, 853,
    854, 860,  863,  864,  867,  868,  869,  870,  871,  879,  881,  906,  908,  909,  910, 913, 914, 985,
    991, 1058, 1059, 1064, 1072, 1087, 1159, 1161, 1162, 1163, 1214, 1223, 1265, 1422,
};
// class 13
constexpr GrammarCode kClass13[] = {
    39,   40,   51,   52,   53,   281,  289,  344,  345,  346,  348,  349,  350,  635,  637,
    686,  748,  749,  750,  753,  754,  849,  850,  851,  852,  961,  994,  1000, 1005, 1006,
    1010, 1011, 1012, 1055, 1056, 1057, 1070, 1071, 1285, 1406, 1407, 1408, 1409,
};
// class 14
constexpr GrammarCode kClass14[] = {
    54,
};
// class 15
constexpr GrammarCode kClass15[] = {
    3,   4,   141, 162, 165, 166, 183, 262, 276, 324, 327, 340, 341, 347, 423,  640,  650,  654,
    655, 691, 726, 728, 733, 734, 735, 740, 742, 743, 765, 766, 782, 956, 1024, 1026, 1202, 1266,
};
// class 16
constexpr GrammarCode kClass16[] = {
    422,
};
// class 17
constexpr GrammarCode kClass17[] = {
    31,
};
// class 18
constexpr GrammarCode kClass18[] = {
    22,
    33,
};
// class 19
constexpr GrammarCode kClass19[] = {
    54,
};
// class 20
constexpr GrammarCode kClass20[] = {
    3,
};
// class 21
constexpr GrammarCode kClass21[] = {
    5,
};
// class 22
constexpr GrammarCode kClass22[] = {
    22, 26, 176, 369, 505,
};
// class 23
constexpr GrammarCode kClass23[] = {
    52,
};
// class 24
constexpr GrammarCode kClass24[] = {
    4,
};
// class 25
constexpr GrammarCode kClass25[] = {
    7,
};
// class 26
constexpr GrammarCode kClass26[] = {
    30,
};
// class 27
constexpr GrammarCode kClass27[] = {
    22, 26, 33, 130, 176, 369, 429, 455, 622,
};
// class 28
constexpr GrammarCode kClass28[] = {
    52, 53, 281, 348, 686, 994, 1000, 1010, 1285,
};
// class 29
constexpr GrammarCode kClass29[] = {
    3, 4, 183, 341, 347, 423, 640, 726, 733, 735, 740, 782, 956, 1024, 1202,
};
// class 30
constexpr GrammarCode kClass30[] = {
    9,
};
// class 31
constexpr GrammarCode kClass31[] = {
    30,
};
// class 37
constexpr GrammarCode kClass37[] = {
    10,
    137,
    410,
};
// class 38
constexpr GrammarCode kClass38[] = {
    23,
    325,
};
}  // namespace

// The position in this array is the class number. Classes 11 and 32 to 36 have no codes and need
// their {} as placeholders: without the one for class 11, the 86 codes of class 12 would move to
// index 11 and the last entry would silently become empty, with no compile error. Each span takes
// its length from its array, so a code can be added without changing a count here. It must go in
// at its sorted place, because IsCodeInWordClass searches by halves; a repeated code, such as 753
// in class 4, does no harm.
const std::span<const GrammarCode> kWordClassLists[kWordClassCount] = {
    kClass0,  kClass1,  kClass2,  kClass3,  kClass4,  kClass5,  kClass6,  kClass7,  kClass8,  kClass9,
    kClass10, {},       kClass12, kClass13, kClass14, kClass15, kClass16, kClass17, kClass18, kClass19,
    kClass20, kClass21, kClass22, kClass23, kClass24, kClass25, kClass26, kClass27, kClass28, kClass29,
    kClass30, kClass31, {},       {},       {},       {},       {},       kClass37, kClass38,
};

}  // namespace ej::detail
