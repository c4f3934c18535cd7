/*
 * Holds the constant tables that turn a stored part-of-speech name into readings and an object
 * particle into its kana and case frame, with plain linear searches over them. Verb names are
 * split into a family prefix and a slot suffix in one place, and both the two-way test and the
 * case-frame kind build on that split.
 */
#include "engine/dictionary/user/user_dict_tables.h"

namespace ej {

// Counting from 0, a "V_PAST" record flagged "Y" fits rows 10 and 11, and one without the flag
// rows 30 and 31. A single row inserted above index 6 would shift the even intransitive "V_" rows
// to odd places and break the parity rule.
const std::array<UDFinePOSRow, 34> UDFinePOSTable = {{
    {"ADJ", "adj.", 0, 0, 0},
    {"ADV", "adv.", 0, 0, 0},
    {"N_SING", "sb.", 0, 0, 2},
    {"N_PLURAL", "PL_N", 0, 0, 2},
    {"N_SING", "PN_SING", 0, 0, 1},
    {"N_PLURAL", "UD_PN_PL", 0, 0, 1},
    {"V_INF", "intr.", 0, 0, 0},
    {"V_INF", "trans.", 1, 0, 0},
    {"V_3RD", "INTR_3RD", 0, 0, 0},
    {"V_3RD", "TRANS_3RD", 1, 0, 0},
    {"V_PAST", "INTR_PAST", 0, 1, 0},
    {"V_PAST", "TRANS_PAST", 1, 1, 0},
    {"V_PASTP", "INTR_PPL_ONLY", 0, 1, 0},
    {"V_PASTP", "TRANS_PPL_ONLY", 1, 1, 0},
    {"V_GER", "INTR_GERUND", 0, 0, 0},
    {"V_GER", "TRANS_GERUND", 1, 0, 0},
    {"VI_INF", "intr.", 0, 0, 0},
    {"VI_3RD", "INTR_3RD", 0, 0, 0},
    {"VI_PAST", "INTR_PAST", 0, 1, 0},
    {"VI_PASTP", "INTR_PPL_ONLY", 0, 1, 0},
    {"VI_GER", "INTR_GERUND", 0, 0, 0},
    {"VT_INF", "trans.", 1, 0, 0},
    {"VT_3RD", "TRANS_3RD", 1, 0, 0},
    {"VT_PAST", "TRANS_PAST", 1, 1, 0},
    {"VT_PASTP", "TRANS_PPL_ONLY", 1, 1, 0},
    {"VT_GER", "TRANS_GERUND", 1, 0, 0},
    {"CONJ", "CONJ", 0, 0, 0},
    {"PREPADJ", "PREPADJ", 0, 0, 0},
    {"PREPADV", "PREPADV", 0, 0, 0},
    {"PP", "PP", 0, 0, 0},
    {"V_PAST", "INTR_PPL", 0, 2, 0},
    {"V_PAST", "TRANS_PPL", 1, 2, 0},
    {"VI_PAST", "INTR_PPL", 0, 2, 0},
    {"VT_PAST", "TRANS_PPL", 1, 2, 0},
}};

namespace {
constexpr std::string_view kVerbFamilies[] = {"VT_", "VI_", "V_"};
constexpr std::string_view kVerbSlots[] = {"INF", "PAST", "PASTP", "3RD", "GER"};
}  // namespace

bool IsTwoWayVerbName(std::string_view stored) {
  int family = 0;
  int slot = 0;
  return VerbNameSlot(stored, &family, &slot) && family == 2;
}

// The outputs are written only on success: "V_PASTP" gives family 2, slot 2, while an unknown
// ending returns false and leaves both alone. The rest of the name is compared whole, so "PASTP"
// is not taken for "PAST".
bool VerbNameSlot(std::string_view stored, int* family, int* slot) {
  for (int f = 0; f < 3; ++f) {
    if (!stored.starts_with(kVerbFamilies[f])) {
      continue;
    }
    const std::string_view rest = stored.substr(kVerbFamilies[f].size());
    for (int s = 0; s < 5; ++s) {
      if (rest == kVerbSlots[s]) {
        *family = f;
        *slot = s;
        return true;
      }
    }
  }
  return false;
}

int RecordCaseFrameKind(std::string_view stored) {
  int family = 0;
  int slot = 0;
  if (stored == "ADJ" || stored == "PP") return 0;
  if (stored == "ADV") return 1;
  if (stored == "N_SING" || stored == "N_PLURAL") return 2;
  if (VerbNameSlot(stored, &family, &slot)) return 3;
  if (stored == "CONJ") return 4;
  if (stored == "PREPADJ") return 5;
  if (stored == "PREPADV") return 6;
  return -1;
}

const std::array<UDParticle, 10> UDParticleTable = {{
    {"wo", "\x82\xf0", "(NP* : +wo:Acc)"},
    {"ni", "\x82\xc9", "(NP* : +ni:PostP)"},
    {"kara", "\x82\xa9\x82\xe7", "(NP* : +kara:PostP)"},
    {"to", "\x82\xc6", "(NP* : +to:PostP)"},
    {"de", "\x82\xc5", "(NP* : +de:PostP)"},
    {"he", "\x82\xd6", "(NP* : +he:PostP)"},
    {"made", "\x82\xdc\x82\xc5", "(NP* : +made:PostP)"},
    {"yori", "\x82\xe6\x82\xe8", "(NP* : +yori:PostP)"},
    {"no", "\x82\xcc", "(NP* : +no:Gen)"},
    {"ga", "\x82\xaa", "(NP* : +ga:Nom)"},
}};

// The result points into the static table, so the caller must not free it; null means an unknown
// key.
const UDParticle* FindParticleByKey(std::string_view key) {
  for (const UDParticle& p : UDParticleTable) {
    if (key == p.key) return &p;
  }
  return nullptr;
}

// The kana must match whole: the bytes of "made" end with those of "de", so a suffix match would
// confuse the two.
const UDParticle* FindParticleByKana(std::string_view kana) {
  for (const UDParticle& p : UDParticleTable) {
    if (kana == p.kana) return &p;
  }
  return nullptr;
}

}  // namespace ej
