/*
 * Merges two sorted word tables in one pass, with the first table winning where both hold the same
 * word. The file-level function loads both files, puts the preferred one first, runs the table
 * merge and saves the result. During the walk a comparison may also leave a note of a partner
 * entry, which makes a later round skip that entry of the second table.
 */
#include "classic/analyzer/editor/dictionary_merge.h"

#include "classic/analyzer/record_codec.h"

namespace classic {

namespace {

// The partner of a dropped entry that goes with it: the other half of its pair.
struct DroppedPartner {
  bool active = false;
  std::string headword;
  int wordClass = 0;
};

// The table's order, except that a plain noun or verb and a サ変 noun of one key are the same
// word; `partner` then names what else of the other file goes.
int ComparePairing(const UserWord& p, const UserWord& s, DroppedPartner* partner) {
  // The result follows the usual sign convention: negative takes from p, positive from s, and 0
  // keeps p's entry and drops s's.
  if (const int keys = p.Key().compare(s.Key()); keys != 0) return keys;
  const int a = p.wordClass;
  const int b = s.wordClass;
  if (a == kNoun && b == kSahenNoun) {
    *partner = {true, p.headword, kSahenVerb};
    return 0;
  }
  if (a == kSahenNoun && b == kNoun) {
    *partner = {true, p.headword, kVerb};
    return 0;
  }
  if (a == kVerb && b == kSahenNoun) {
    *partner = {true, s.headword, kSahenVerb};
    return 0;
  }
  if (a == kSahenNoun && b == kVerb) return 0;
  return UserWordDictionary::Compare(p, s);
}

// Adding at the end does no sorting, so the merged table is in order only because the walk
// delivers its entries in order.
bool Append(UserWordDictionary* merged, const UserWord& w) {
  return merged->Add(w, merged->Count()) == UserWordDictionary::AddResult::kAdded;
}

}  // namespace

bool MergeTables(const UserWordDictionary& p, const UserWordDictionary& s, UserWordDictionary* merged) {
  merged->Clear();
  // Slots 0 and 1 stand outside the sorted part and are merged place by place; the sorted walk
  // starts at 2.
  for (int slot = 0; slot < 2; ++slot) {
    if (p.Holds(slot))
      merged->Add(p[slot], slot);
    else if (s.Holds(slot))
      merged->Add(s[slot], slot);
  }
  int i = 2;
  int j = 2;
  DroppedPartner partner;
  while (i < p.Count() || j < s.Count()) {
    // This runs before the comparison, so the partner is dropped even when p is used up. If p has
    // the plain noun X and s has X as サ変 noun and サ変 verb, the first round drops the noun of s and
    // this one drops its verb. A different key ends the wait.
    if (j < s.Count() && partner.active) {
      const UserWord& e = s[j];
      if (e.Key() != partner.headword) {
        partner.active = false;
      } else if (e.wordClass == partner.wordClass) {
        partner.active = false;
        ++j;
        continue;
      }
    }
    bool ok = true;
    if (i >= p.Count()) {
      ok = Append(merged, s[j++]);
    } else if (j >= s.Count()) {
      ok = Append(merged, p[i++]);
    } else {
      const int c = ComparePairing(p[i], s[j], &partner);
      if (c > 0) {
        ok = Append(merged, s[j++]);
      } else {
        ok = Append(merged, p[i++]);
        if (c == 0) ++j;
      }
    }
    if (!ok) return false;
  }
  return true;
}

MergeOutcome MergeDictionaryFiles(const std::string& current, const std::string& added,
                                  const std::string& output, bool preferAdded, UserWordDictionary* merged) {
  MergeOutcome out;
  if (current.empty() || added.empty() || output.empty()) {
    out.message = "ユーザー単語辞書の設定がされていません。";
    return out;
  }
  if (current == added) {
    out.result = MergeResult::kStay;
    out.message = "現在の辞書と追加する辞書が同じです。";
    return out;
  }
  UserWordDictionary tables[2];
  // Table 0 is the one that wins in MergeTables, so the preference is only a matter of load order.
  const std::string* paths[2] = {preferAdded ? &added : &current, preferAdded ? &current : &added};
  for (int k = 0; k < 2; ++k) {
    std::string why;
    switch (tables[k].Load(*paths[k], &why)) {
      case UserWordDictionary::LoadResult::kLoaded:
        break;
      case UserWordDictionary::LoadResult::kCannotOpen:
        out.message = "ユーザー単語辞書ファイルが開けません。";
        return out;
      case UserWordDictionary::LoadResult::kDamaged:
        out.message = "ユーザー単語辞書ファイルのデータが異常です。";
        return out;
    }
  }
  if (!MergeTables(tables[0], tables[1], merged)) {
    // A partial merge is not left to the caller. After a failed save, by contrast, the complete
    // merge stays in the table.
    merged->Clear();
    out.tooMany = true;
    out.message = "単語数が多すぎます。";
    return out;
  }
  std::string why;
  if (!merged->Save(output, &why)) {
    out.message = "ユーザー単語辞書が書き込めませんでした。";
    return out;
  }
  out.result = MergeResult::kMerged;
  return out;
}

}  // namespace classic
