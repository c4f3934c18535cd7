/*
 * Collects the words that may stand at each place of the sentence. Run goes over the positions
 * and, at each, over the key lengths from long to short; PickUserWords, then PickTechnicalWords,
 * then the system dictionary add word records to state.area, and AddHits turns them into hits.
 * User and technical lines are first rewritten by MorphologyRecordOfLine so that one decoder
 * serves them. Where such a word and a system word are the same, Shadowed finds it and Inherit
 * hands over the system word's grammar. Later sources are compared with earlier ones, so their
 * order matters.
 */
#include "classic/analyzer/dictionary_pickup.h"

#include <algorithm>

#include "classic/analyzer/morphology_record_decoder.h"
#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/technical_dictionary.h"
#include "classic/analyzer/user_word_lookup.h"
#include "classic/common/kanji_code.h"

namespace classic {

namespace {

// Past ten entries a user word keeps its records but no longer suppresses the same technical term.
constexpr std::size_t kUserKeyLimit = 10;
// Past twenty entries a technical term stays without being compared with the user's words or
// earlier terms.
constexpr std::size_t kTechnicalKeyLimit = 20;
constexpr std::size_t kAlternativeSlots = 20;
constexpr std::size_t kAlternativeRoom = 250;
// Lies below kHitLimit, so a sentence too rich in hits is stopped instead of silently losing some.
constexpr std::size_t kHitErrorLevel = 495;

std::string Euc(const char* sjis) { return SjisToEucKeepSingle(sjis); }

bool CategoryIs(const MorphologyDictionary& d, int category, std::string_view name) {
  return d.CategoryName(category) == name;
}

}  // namespace

// Five names are answered from the fields of the record, any other from its property list, where
// the first match wins. An unknown name and a failed load both give the empty string.
std::string WordProperty(const MorphologyDictionary& d, WordArea& area, std::size_t word,
                         std::string_view name) {
  WordRecord& w = area[word];
  if (name == "J_POST_NO") return std::string(d.RightName(w.right));
  if (name == "J_CAT") return std::string(d.CategoryName(w.category));
  if (name == "J_INF_TYPE") return std::string(d.TypeName(w.type));
  if (name == "J_INF_NAME") return std::string(d.FormName(w.form));
  if (name == "J_LEX") return std::string(area.Lexical(w.lexical));
  if (w.properties < 0 && !d.LoadProperties(w, area)) return {};
  std::string value;
  bool found = false;
  ForEachProperty(area.Properties(w.properties), [&](int index, std::string_view v) {
    if (!found && d.PropertyName(index) == name) {
      value = v;
      found = true;
    }
  });
  return value;
}

// Rewrites a user or technical line as the text of a morphology record, with surface as the key
// found in the sentence. The result is empty for a missing field or a category not handled here,
// and the callers then skip the line. secondUsage matters only for verbs.
std::string MorphologyRecordOfLine(std::string_view line, std::string_view surface, bool secondUsage) {
  const auto lex = GetRecordField(line, "J_LEX");
  const auto cat = GetRecordField(line, "J_CAT");
  const auto english = GetRecordField(line, "E_LEX");
  const auto pronunciation = GetRecordField(line, "HEAD_PRONUNCIATION");
  if (!lex || !cat || !english || !pronunciation) return {};
  // The record's properties after its pronunciation.
  std::string_view rest = line;
  // Drops three fields and then all up to the first slash: "a,N,9,b/P,1/Q,2" leaves "P,1/Q,2".
  // Where no comma is found, npos + 1 wraps to 0 and nothing is cut.
  for (int i = 0; i < 3; ++i) rest.remove_prefix(rest.find(',') + 1);
  const auto slash = rest.find('/');
  rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  const std::string j(*lex), s(surface), e(*english), h(*pronunciation), r(rest);
  const std::string tail = "E_LEX," + e + "/HEAD_PRONUNCIATION," + h + "/" + r;
  if (*cat == "N") {
    const bool verbal = GetProperty("/" + r, "J_SUBCAT") == "VERBN";
    return j + ",N,9," + s + "/J_PRE_NO,1/J_POST_NO," + (verbal ? "SAHEN" : "M") +
           "/DICT_ID,3/E_CAT,N/E_UID,9/" + tail;
  }
  if (*cat == "V") {
    const auto caseType = GetProperty("/" + r, "J_SAHEN_CASE_TYPE").value_or("");
    // T gives kind 2, TI gives 3, all else 1. So T yields 92 for both numbers below and TI yields
    // 91 for both, except that E_UID is 92 when E_FORM_PAT is PASS.
    const int kind = caseType == "T" ? 2 : caseType == "TI" ? 3 : 1;
    int u = kind == 2 ? 92 : 91;
    int en = (kind == 2 || GetProperty("/" + r, "E_FORM_PAT") == "PASS") ? 92 : 91;
    std::string text = j + ",V," + std::to_string(u) + "," + s + "/J_PRE_NO,8/DICT_ID,3/E_CAT,V/E_UID," +
                       std::to_string(en) + "/" + tail;
    // For a TI verb in sentence mode PickUserWords asks a second time with secondUsage; 91 then
    // becomes 92, so one line yields records for both numbers.
    if (secondUsage) {
      for (std::size_t at = text.find("91"); at != std::string::npos; at = text.find("91", at + 2))
        text[at + 1] = '2';
    }
    return text;
  }
  if (*cat == "ADJ") {
    return j + ",ADJ,91," + s + "/J_PRE_NO,9/J_INF_TYPE," + Euc("\x8c\x60\x97\x65\x8e\x8c") +  // 形容詞
           "/DICT_ID,3/E_CAT,ADJ/E_UID,91/" + tail;
  }
  if (*cat == "ADJV") {
    return j + ",ADJV,91," + s + "/J_PRE_NO,10/J_INF_TYPE," +
           Euc("\x8c\x60\x93\xae\x83\x6d\x8c\x5e\x93\xc1\x8e\xea") +  // 形動ノ型特殊
           "/DICT_ID,3/E_CAT,ADJ/E_UID,91/" + tail;
  }
  if (*cat == "ADV")
    return j + ",ADV,9," + s + "/J_PRE_NO,5/J_POST_NO,F/J_MODIF_CAT,VG/DICT_ID,3/E_CAT,ADV/E_UID,9/" + tail;
  if (*cat == "DET") {
    return j + ",DET,*," + s + "/J_PRE_NO,6/J_POST_NO,RS/J_SUBCAT,DETERM/DICT_ID,3/E_CAT,ADJ/E_UID,9/" + tail;
  }
  if (*cat == "CONJ") {
    return j + ",CONJ,9," + s + "/J_PRE_NO,90/J_POST_NO,RS/J_SUBCAT,SENT/DICT_ID,3/E_CAT,ADV/E_UID,9/E_LEX," +
           e + "/INFLECTION,NO_CHANGE/HEAD_PRONUNCIATION," + h + "/" + r;
  }
  if (*cat == "PREFIX") {
    return j + ",PREFIX,*," + s + "/J_PRE_NO,70/J_POST_NO,TOU/J_SUBCAT,PX1/DICT_ID,3/E_CAT,PREFIX/" + tail;
  }
  if (*cat == "SUFFIX") {
    return j + ",SUFFIX,9," + s +
           "/J_PRE_NO,75/J_POST_NO,JOSU/J_SUBCAT,JSS/DICT_ID,3/J_NUM_SUFFIX_SUBCAT,BOTH/"
           "J_JSS_NUMBER_TYPE,DECIMAL/"
           "E_CAT,N/E_UID,9/" +
           tail;
  }
  return {};
}

// The arguments are not interchangeable: a is the system word, b the user's or technical one. Only
// a's type is tested against the special types, and only a's J_ORIGINAL_VARIANT_LEX is looked up,
// so a variant of the system word can match too.
bool DictionaryPickup::SameWord(AnalysisState& state, std::size_t a, std::size_t b) {
  const WordRecord& x = state.area[a];
  const WordRecord& y = state.area[b];
  if (x.form != 0) {
    for (int special : specialTypes_) {
      if (special > 0 && x.type == special) return false;
    }
    if (y.form == 0) return false;
  }
  const std::string_view lexA = state.area.Lexical(x.lexical);
  const std::string_view lexB = state.area.Lexical(y.lexical);
  if (lexA == lexB) return true;
  return WordProperty(dictionary_, state.area, a, "J_ORIGINAL_VARIANT_LEX") == lexB;
}

bool DictionaryPickup::Shadowed(AnalysisState& state, std::size_t s, std::size_t first, std::size_t last) {
  if (first == 0) return false;
  const int category = state.area[s].category;
  if (CategoryIs(dictionary_, category, "N")) {
    const std::string sub = WordProperty(dictionary_, state.area, s, "J_SUBCAT");
    // Nouns of these four kinds stay even when the user has the same word; of the suffixes, only
    // JSS can be shadowed.
    if (sub == "ADVFORMN" || sub == "FORMN" || sub == "WHNOUN" || sub == "ROMAN") return false;
  } else if (CategoryIs(dictionary_, category, "SUFFIX")) {
    if (WordProperty(dictionary_, state.area, s, "J_SUBCAT") != "JSS") return false;
  }
  for (std::size_t u = first; u <= last; ++u) {
    if (state.area[u].category == category && SameWord(state, s, u)) return true;
  }
  return false;
}

// Completes record u from system record s, since MorphologyRecordOfLine could set only fixed
// values for its category. For adverbs and suffixes the property list is rebuilt as well.
void DictionaryPickup::Inherit(AnalysisState& state, std::size_t s, std::size_t u) {
  WordRecord& user = state.area[u];
  const WordRecord& system = state.area[s];
  const bool fixedNumbers = CategoryIs(dictionary_, user.category, "CONJ") ||
                            CategoryIs(dictionary_, user.category, "PREFIX") ||
                            CategoryIs(dictionary_, user.category, "SUFFIX");
  // Conjunctions, prefixes and suffixes keep the numbers their record text set. A right connection
  // SAHEN also stays, so a noun the user entered as verbal does not lose that to a plain system
  // noun.
  if (!fixedNumbers) {
    user.left = system.left;
    if (dictionary_.RightName(user.right) != "SAHEN") user.right = system.right;
  }
  user.type = system.type;
  user.leftSub = system.leftSub;
  user.rightSub = system.rightSub;
  user.keepPara = system.keepPara;
  const bool adverb = CategoryIs(dictionary_, user.category, "ADV");
  const bool suffix = CategoryIs(dictionary_, user.category, "SUFFIX");
  if (!adverb && !suffix) return;
  WordRecord& sys = state.area[s];
  if (sys.properties < 0) dictionary_.LoadProperties(sys, state.area);
  if (sys.properties <= 0) return;
  const auto systemValue = [&](std::string_view name) -> std::optional<std::string> {
    std::optional<std::string> value;
    ForEachProperty(state.area.Properties(sys.properties), [&](int index, std::string_view v) {
      if (!value && dictionary_.PropertyName(index) == name) value = std::string(v);
    });
    return value;
  };
  // The list holds an index byte, the text and a 0 byte for each property, and 0xff at the end.
  // Properties the dictionary has no index for are left out.
  std::string list;
  const auto put = [&](std::string_view name, std::string_view value) {
    const int index = dictionary_.PropertyIndex(name);
    if (index <= 0) return;
    list += static_cast<char>(index);
    list += value;
    list += '\0';
  };
  ForEachProperty(state.area.Properties(user.properties), [&](int index, std::string_view value) {
    const std::string_view name = dictionary_.PropertyName(index);
    if (adverb && name == "J_MODIF_CAT") {
      // The system word's value is preferred and the user's is the fallback; the three extra
      // properties are added only where the system word has them.
      put(name, systemValue("J_MODIF_CAT").value_or(std::string(value)));
      for (const char* extra : {"J_ADV_MODALITY", "J_ADV_ASPECT", "J_ADV_TENSE"}) {
        if (const auto v = systemValue(extra)) put(extra, *v);
      }
    } else if (suffix && (name == "J_NUM_SUFFIX_SUBCAT" || name == "J_JSS_NUMBER_TYPE")) {
      put(name, systemValue(name).value_or(std::string(value)));
    } else {
      put(name, value);
    }
  });
  list += '\xff';
  // The new list is added to the area and the record pointed to it. A result of 0 or less means no
  // room; as this method returns nothing, Run checks state.stop afterwards.
  if (const std::int32_t at = state.area.AddProperties(list); at > 0) {
    state.area[u].properties = at;
  } else {
    state.StopForLimit("property texts are full");
  }
}

// Decodes each user line of this key into the area and notes the range of its records in userKeys.
// In the lookup modes userKeys stays empty, so technical terms for the same word are kept beside
// the user's.
void DictionaryPickup::PickUserWords(AnalysisState& state, std::string_view key,
                                     std::vector<KeyEntry>& userKeys) {
  if (!sources_.userWords) return;
  for (auto line = sources_.userWords->Lookup(key, false); line;
       line = sources_.userWords->Lookup(key, true)) {
    const std::size_t first = state.area.Count();
    const std::string text = MorphologyRecordOfLine(*line, key);
    if (text.empty()) continue;
    RecordError error{};
    if (DecodeMorphologyRecord(text, dictionary_, state.area, &error) == 0) {
      if (error == RecordError::kNoRoom) {
        state.StopForLimit("word records are full");
        return;
      }
      continue;
    }
    if (state.mode == AnalysisMode::kSentence &&
        GetProperty("/" + text.substr(text.find('/') + 1), "J_SAHEN_CASE_TYPE") == "TI") {
      DecodeMorphologyRecord(MorphologyRecordOfLine(*line, key, true), dictionary_, state.area, &error);
    }
    if (state.mode == AnalysisMode::kSentence && userKeys.size() < kUserKeyLimit) {
      userKeys.push_back({state.area[first].category,
                          std::string(state.area.Lexical(state.area[first].lexical)), first,
                          state.area.Count() - 1});
    }
  }
}

// Keeps a repeated technical term as an alternative translation of the earlier one, given as term.
// It must run before the caller truncates the area, because E_ADV is read from record last.
void DictionaryPickup::AddAlternative(AnalysisState& state, const KeyEntry& term, std::size_t first,
                                      std::size_t last, int digit) {
  (void)first;
  (void)last;
  WordRecord& head = state.area[term.first];
  int slot = -1;
  // A number from 40 up already carries a slot, because the loop below stores number * 10 + slot.
  // A number 4 with slot 3 would become 43, and (43 - 40) % 20 gives 3 again, so a third such term
  // joins the same slot.
  if (head.dictionary >= 40) {
    slot = (head.dictionary - 40) % 20;
  } else {
    if (state.alternatives.size() >= kAlternativeSlots) return;
    slot = static_cast<int>(state.alternatives.size());
    state.alternatives.emplace_back();
    for (std::size_t w = term.first; w <= term.last; ++w) {
      state.area[w].dictionary = static_cast<std::int8_t>(state.area[w].dictionary * 10 + slot);
    }
  }
  TechnicalDictionary* found = sources_.technical[digit - 1];
  std::string text = found ? found->LastEnglish() : std::string();
  std::string adverb;
  if (CategoryIs(dictionary_, head.category, "V")) {
    const std::string e = WordProperty(dictionary_, state.area, last, "E_ADV");
    if (!e.empty()) adverb = " \xa1\xc1 " + NarrowEuc(e);
  }
  std::string& room = state.alternatives[static_cast<std::size_t>(slot)];
  // An item has 7 bytes besides its text. With 20 bytes of text and no adverb each takes 27, so
  // nine fit (243) and a tenth (270) is dropped.
  if (room.size() + text.size() + 7 + adverb.size() >= kAlternativeRoom) return;
  room += '\x01';
  room += static_cast<char>('0' + digit);
  room += "@@@@@";
  room += text;
  room += adverb;
}

// Works like PickUserWords for one technical dictionary. Run passes the same technicalKeys for
// both slots, so a term of the second dictionary can become an alternative of one from the first.
void DictionaryPickup::PickTechnicalWords(AnalysisState& state, int slot, std::string_view key,
                                          const std::vector<KeyEntry>& userKeys,
                                          std::vector<KeyEntry>& technicalKeys) {
  TechnicalDictionary* dictionary = sources_.technical[slot];
  if (!dictionary) return;
  const int number = slot == 0 ? kFirstTechnicalDictionary : kSecondTechnicalDictionary;
  for (auto line = dictionary->Lookup(key, false); line; line = dictionary->Lookup(key, true)) {
    const std::size_t first = state.area.Count();
    const std::string text = MorphologyRecordOfLine(*line, key);
    if (text.empty()) continue;
    RecordError error{};
    if (DecodeMorphologyRecord(text, dictionary_, state.area, &error) == 0) {
      if (error == RecordError::kNoRoom) {
        state.StopForLimit("word records are full");
        return;
      }
      continue;
    }
    const std::size_t last = state.area.Count() - 1;
    for (std::size_t w = first; w <= last; ++w) state.area[w].dictionary = static_cast<std::int8_t>(number);
    if (technicalKeys.size() >= kTechnicalKeyLimit) continue;
    const KeyEntry entry{state.area[first].category,
                         std::string(state.area.Lexical(state.area[first].lexical)), first, last};
    const auto same = [&](const KeyEntry& k) {
      return k.category == entry.category && k.lexical == entry.lexical;
    };
    if (std::any_of(userKeys.begin(), userKeys.end(), same)) {
      // Cutting back to first removes only the records just decoded, so the ranges noted in both
      // key lists stay valid.
      state.area.Truncate(first);
      continue;
    }
    const auto earlier = std::find_if(technicalKeys.begin(), technicalKeys.end(), same);
    if (earlier != technicalKeys.end()) {
      AddAlternative(state, *earlier, first, last, slot + 1);
      state.area.Truncate(first);
      continue;
    }
    technicalKeys.push_back(entry);
  }
}

// Position and length are in bytes, hits in two-byte characters: position 4 with 6 bytes gives 2
// to 5. False means too many hits and a stopped analysis.
bool DictionaryPickup::AddHits(AnalysisState& state, std::size_t word, int position, int bytes) {
  const WordRecord& w = state.area[word];
  WordHit hit;
  hit.start = static_cast<std::int16_t>(position / 2);
  hit.end = static_cast<std::int16_t>((position + bytes) / 2);
  hit.word = static_cast<std::int32_t>(word);
  // A type without a form marks a stem: it gets one hit for each ending that follows it in the
  // sentence, and none if no ending fits. A stem 2 to 5 with an ending of one character ends at 6.
  // The endings of a type stand together up to an entry without a form.
  if (w.type > 0 && w.form == 0) {
    const auto& endings = dictionary_.Endings();
    const std::size_t at = static_cast<std::size_t>(position + bytes);
    for (std::size_t e = dictionary_.FirstEnding(w.type); e > 0 && e < endings.size() && endings[e].form > 0;
         ++e) {
      const std::string_view text = dictionary_.EndingText(endings[e]);
      if (state.sentence.compare(at, text.size(), text) != 0) continue;
      if (state.hits.size() >= AnalysisState::kHitLimit) break;
      WordHit ending = hit;
      ending.end = static_cast<std::int16_t>(hit.end + text.size() / 2);
      ending.ending = static_cast<std::int16_t>(e);
      state.hits.push_back(ending);
    }
  } else if (state.hits.size() < AnalysisState::kHitLimit) {
    state.hits.push_back(hit);
  }
  if (state.hits.size() > kHitErrorLevel) {
    state.StopForLimit("pick_word: word_max is over 500");
    return false;
  }
  return true;
}

bool DictionaryPickup::Run(AnalysisState& state) {
  const int headerKey = dictionary_.Header().keyLength;
  if (headerKey > 100) {
    state.StopForLimit("pick_word: key_len1 is too long");
    return false;
  }
  // Keys are tried up to 40 bytes even when the system dictionary's are shorter, because user and
  // technical words may be longer than those.
  const int keyLength = std::max(headerKey, 40);
  dictionary_.FindSpecialTypes(specialTypes_);
  state.area.Reset();
  dictionary_.ResetSubLists();
  state.hits.assign(1, WordHit{});
  state.alternatives.clear();
  const int bytes = static_cast<int>(state.sentence.size()) & ~1;
  // The system words of each key length at a position: the keys beginning with a longer key lie
  // among those beginning with a shorter one, so each length narrows the range of the last.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> systemKeys;
  // With the system dictionary alone, no key is longer than the longest that begins a system key.
  const bool systemOnly = (!sources_.userWords || sources_.userWords->Empty()) && !sources_.technical[0] &&
                          !sources_.technical[1];
  for (int p = 0; p < bytes; p += 2) {
    const int n = std::min(keyLength, bytes - p);
    // Index 0 stands for no key, so {0, 0} marks a length without a system word.
    systemKeys.assign(static_cast<std::size_t>(n / 2) + 1, {0, 0});
    std::uint32_t low = 1, high = dictionary_.Slots();
    // Starts at 2 so that the one-character length is tried even where no system key begins; the
    // interrupt check runs there.
    int longest = 2;
    for (int l = 2; l <= std::min(n, headerKey); l += 2) {
      const std::string_view prefix =
          std::string_view(state.sentence).substr(static_cast<std::size_t>(p), static_cast<std::size_t>(l));
      // The range from low up to but not including high holds the keys that begin with prefix;
      // once there are none, no longer key can match.
      if (!dictionary_.PrefixRange(prefix, low, high, &low, &high, static_cast<std::size_t>(l - 2))) break;
      longest = l;
      // Keys of the range that are no longer than the prefix are the prefix itself.
      if (dictionary_.Key(low).size() != prefix.size()) continue;
      std::uint32_t last = low;
      while (last + 1 < high && dictionary_.Key(last + 1).size() == prefix.size()) ++last;
      systemKeys[static_cast<std::size_t>(l / 2)] = {low, last};
    }
    for (int l = systemOnly ? std::min(n & ~1, longest) : n & ~1; l >= 2; l -= 2) {
      const std::string_view key =
          std::string_view(state.sentence).substr(static_cast<std::size_t>(p), static_cast<std::size_t>(l));
      std::vector<KeyEntry> userKeys, technicalKeys;
      // Asked once every five characters, at p 0, 10, 20 and so on; a false answer interrupts the
      // analysis.
      if (l == 2 && p % 10 == 0 && sources_.interrupt && !sources_.interrupt()) {
        state.stop = AnalysisStop::kInterrupted;
        return false;
      }
      const std::size_t rangeFirst = state.area.Count();
      if (l <= 40) PickUserWords(state, key, userKeys);
      for (int slot = 0; slot < 2; ++slot) PickTechnicalWords(state, slot, key, userKeys, technicalKeys);
      if (state.stop == AnalysisStop::kLimit) return false;
      const std::size_t rangeLast = state.area.Count() - 1;
      const bool range = rangeLast >= rangeFirst;
      std::size_t systemFirst = 0, systemLast = 0;
      if (l <= headerKey) {
        const auto [first, last] = systemKeys[static_cast<std::size_t>(l / 2)];
        if (!state.area.WithinLimits() ||
            (first > 0 && !dictionary_.PickWords(first, last, state.area, &systemFirst, &systemLast))) {
          state.StopForLimit("word records are full");
          return false;
        }
      }
      // Only words of the user's and technical dictionaries shadow system words.
      std::vector<bool> shadowed;
      if (systemFirst > 0 && range) {
        shadowed.resize(systemLast - systemFirst + 1, false);
        // Runs from the last system word to the first, so when several hand their grammar to one
        // user word, the type of the first remains.
        for (std::size_t s = systemLast + 1; s-- > systemFirst;) {
          if (!Shadowed(state, s, rangeFirst, rangeLast)) continue;
          shadowed[s - systemFirst] = true;
          for (std::size_t u = rangeFirst; u <= rangeLast; ++u) {
            const WordRecord& uw = state.area[u];
            if (uw.category != state.area[s].category || !SameWord(state, s, u)) continue;
            // A user word with a form takes grammar only from a system word in the same form.
            if (uw.form != 0 && uw.form != state.area[s].form) continue;
            Inherit(state, s, u);
          }
        }
      }
      if (state.stop == AnalysisStop::kLimit) return false;
      // The lookup modes take all words at the start of the sentence, but further on only PREP and
      // AUX.
      const auto keep = [&](std::size_t w) {
        if (state.mode == AnalysisMode::kSentence || p == 0) return true;
        return CategoryIs(dictionary_, state.area[w].category, "PREP") ||
               CategoryIs(dictionary_, state.area[w].category, "AUX");
      };
      for (std::size_t u = rangeFirst; range && u <= rangeLast; ++u) {
        if (keep(u) && !AddHits(state, u, p, l)) return false;
      }
      for (std::size_t s = systemFirst; systemFirst > 0 && s <= systemLast; ++s) {
        // Shadowed words are left out in sentence mode only; in the lookup modes they still get
        // hits, after those of the user's and technical words.
        if (state.mode == AnalysisMode::kSentence && range && shadowed[s - systemFirst]) continue;
        if (keep(s) && !AddHits(state, s, p, l)) return false;
      }
    }
  }
  return true;
}

}  // namespace classic
