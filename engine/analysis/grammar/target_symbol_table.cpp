// The Japanese word-form categories (target symbols) and the conjugation categories.
#include "grammar_tables.h"

namespace ej::detail {

// The position of a name is its target symbol number: "<<BAD>>" is 0, "<<UNKNOWN>>" 1 and "ADJ" 2.
// Inserting or moving a name renumbers those after it, and kTargetSymbolCount, which leaves out
// the closing null, has to follow the length. The names are not sorted as a whole ("ADJDAdecn2"
// stands far behind "ADJDAdecn"), so a binary search by name would fail. Case matters: "DUMMY",
// "Dummy" and "dummy" are three symbols. In the name next to last, \201 is an octal escape, which
// ends after three digits; a hexadecimal one would swallow the F that follows.
const char* const kTargetSymbolNames[] = {
    "<<BAD>>", "<<UNKNOWN>>", "ADJ", "ADJDAcb", "ADJDAcg", "ADJDAcm", "ADJDAcn", "ADJDAdecb", "ADJDAdecb2",
    "ADJDAdecg", "ADJDAdecg2", "ADJDAdecm", "ADJDAdecm2", "ADJDAdecn", "ADJGozaimasu", "ADJRUTAcr",
    "ADJRUTAcw", "ADJRUTAsu", "ADJRUTAvv", "ADJTAcik", "ADJTAck", "ADJTAcr", "ADJTAcs", "ADJTAct",
    "ADJTAcw", "ADJTAku", "ADJTAsu", "ADJTAsus", "ADJTAtecik", "ADJTAtecik2", "ADJTAteck", "ADJTAteck2",
    "ADJTAtecr", "ADJTAtecr2", "ADJTAtecs", "ADJTAtecs2", "ADJTAtect", "ADJTAtect2", "ADJTAtecw",
    "ADJTAtecw2", "ADJTAteku", "ADJTAteku2", "ADJTAtesu", "ADJTAtesu2", "ADJTAtesus", "ADJTAtesus2",
    "ADJTAtevv", "ADJTAtevv2", "ADJTAvv", "ADV", "ADVP", "ANOTHER", "AUX", "Acc", "AuxCant", "AuxCouldnt",
    "AuxMay", "AuxMayNot", "AuxMust", "AuxMustnt", "AuxWill", "AuxWont", "AuxWoudnt", "BBEENTO", "BE",
    "BE1", "BE1Neg", "BENeg", "BORN", "BULLET", "CLOSEPAREN", "CLOSEQ", "CMA", "CONJ", "Cause", "DASH",
    "DELETE", "DET", "DO", "DO-Neg", "DUMMY", "Dummy", "EITHER", "ELLIPQ", "EXMRK", "FINAL", "FORCOMP",
    "FRACTION", "Final", "GOINGTO", "Gen", "HAVE", "HAVENeg", "HOW", "HYPHEN", "IIKA", "INTERJ",
    "IdADJDarou", "IdADJPresent", "IdADJPresentQ", "IdAruNaiFuture", "IdAruNaiPast", "IdAruNaiPresent",
    "IdDearu", "IdImperVCk", "IdImperVCr", "IdImperVsu", "IdImperative", "IdNaiPast", "IdNaiPresent",
    "IdNegImp", "IdPrPerfNakaQta", "IdVCCohort", "IdVCPr", "IdVCPrQ", "IdVCPrQQ", "IdVCPrQka",
    "IdVCPresentQ", "IdVCbPresent", "IdVCmPresent", "IdVCrFuture", "IdVCrImperative", "IdVCrPast",
    "IdVCrPastka", "IdVCrPresent", "IdVCwPresent", "IdVVCohort", "IdVVPast", "IdVVPresent", "IdVsuPast",
    "IdVsuPresent", "LOC", "MASYOU", "MATH", "N", "NAbeki", "NAna", "NAnano", "NAno", "NAzero", "NOTRANS",
    "NUMBER", "NUMBERscore", "Nom", "OPENPAREN", "OPENQ", "PAREN", "PLURAL", "PLUS", "PRD", "PUNCT",
    "PostP", "PostPwith", "Q1", "QMARK", "QS", "QSwh", "QUOTE", "S0", "Should", "ShouldNeg", "TAB", "TAG",
    "TAGvcw", "TensedV", "VADJcb", "VADJcg", "VADJcik", "VADJck", "VADJcm", "VADJcn", "VADJcr", "VADJcs",
    "VADJct", "VADJcw", "VADJku", "VADJsu", "VADJsus", "VADJvv", "VADJzu", "VCb", "VCg", "VCik", "VCk",
    "VCm", "VCn", "VCr", "VCs", "VCt", "VCtNEGPres", "VCw", "VCww", "VV", "Vku", "Vsu", "Vsus", "Vsuse",
    "Vzu", "WHQADV", "XNOT", "HERE", "THERE", "Accwith", "EOSMARK", "Auxwill", "AuxFinal",
    "AuxFinal + ?Tns", "IdaNaiPresent", "DUPLIPREP", "AuxC*nt", "AuxW*nt", "Class", "Classifier", "dummy",
    "N1", "PosP", "DUMMY_gawo", "OR", "Negmo", "AdvPostP", "Conj", "ADJDAdecn2", "Negyouni", "Attr", "Cont",
    "Cohort", "Imperative", "PostPby", " <\201F>", "S",
    nullptr,
};

// Each row carries its own number, and the numbers have gaps (2 to 11, 47 to 101, 159 to 171), so
// a row must be searched for and not indexed: "VCb" is category 31 but stands at index 4. The rows
// ascend by number. These are not target symbol numbers, even where the names match: "ADJ" is 101
// here and 2 in the table above. Neither list contains the other, as "SUPPRESS" is only here and
// "VADJcb" only there. Ranges do not cover a whole family either: 118 to 144 are ADJTA forms, but
// "ADJTAcik", "ADJTAtecik" and "ADJTAtecik2" are 171 to 173.
const ConjugationCategory kConjugationCategories[] = {
    {1, "OTHER"}, {2, "SUPPRESS"}, {11, "N"}, {21, "ADV"}, {31, "VCb"}, {32, "VCg"}, {33, "VCik"},
    {34, "VCk"}, {35, "VCm"}, {36, "VCn"}, {37, "VCr"}, {38, "VCs"}, {39, "VCt"}, {40, "VCw"}, {41, "VCww"},
    {42, "VV"}, {43, "Vku"}, {44, "Vsu"}, {45, "Vsus"}, {46, "Vsuse"}, {47, "Vzu"}, {101, "ADJ"},
    {102, "ADJDAcb"}, {103, "ADJDAcg"}, {104, "ADJDAcm"}, {105, "ADJDAcn"}, {106, "ADJDAdecb"},
    {107, "ADJDAdecg"}, {108, "ADJDAdecm"}, {109, "ADJDAdecn"}, {110, "ADJDAdecb2"}, {111, "ADJDAdecg2"},
    {112, "ADJDAdecm2"}, {113, "ADJDAdecn2"}, {114, "ADJRUTAcr"}, {115, "ADJRUTAcw"}, {116, "ADJRUTAsu"},
    {117, "ADJRUTAvv"}, {118, "ADJTAck"}, {119, "ADJTAcr"}, {120, "ADJTAcs"}, {121, "ADJTAct"},
    {122, "ADJTAcw"}, {123, "ADJTAku"}, {124, "ADJTAsu"}, {125, "ADJTAsus"}, {126, "ADJTAteck"},
    {127, "ADJTAtecr"}, {128, "ADJTAtecs"}, {129, "ADJTAtect"}, {130, "ADJTAtecw"}, {131, "ADJTAteku"},
    {132, "ADJTAtesu"}, {133, "ADJTAtesus"}, {134, "ADJTAtevv"}, {135, "ADJTAteck2"}, {136, "ADJTAtecr2"},
    {137, "ADJTAtecs2"}, {138, "ADJTAtect2"}, {139, "ADJTAtecw2"}, {140, "ADJTAteku2"}, {141, "ADJTAtesu2"},
    {142, "ADJTAtesus2"}, {143, "ADJTAtevv2"}, {144, "ADJTAvv"}, {145, "NAbeki"}, {146, "NAna"},
    {147, "NAnano"}, {148, "NAno"}, {149, "VADJcik"}, {150, "VADJck"}, {151, "VADJcm"}, {152, "VADJcr"},
    {153, "VADJcs"}, {154, "VADJct"}, {155, "VADJcw"}, {156, "VADJku"}, {157, "VADJsu"}, {158, "VADJsus"},
    {159, "VADJvv"}, {171, "ADJTAcik"}, {172, "ADJTAtecik"}, {173, "ADJTAtecik2"}, {174, "NAzero"},
};

}  // namespace ej::detail
