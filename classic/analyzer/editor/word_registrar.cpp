/*
 * Runs the register, modify and delete commands for user words, with dialogs and questions left to
 * the host. A command builds a form and a session and hands both to EditForm; the dialog calls
 * Accept on OK, which checks the form and, where a second word belongs to it, opens a nested
 * dialog before the first may close. The table changes after the dialogs have ended, when AddWords
 * turns the form and the partner kept in the session into records. Forms hold Shift-JIS headwords
 * and the table EUC-JP keys, so lookups go through HeadwordKey. With a view set, additions and
 * removals are passed to it, which keeps its slot numbers valid.
 */
#include "classic/analyzer/editor/word_registrar.h"

#include <algorithm>

#include "classic/common/kanji_code.h"

namespace classic {

std::string SahenVerbOf(std::string_view noun) { return std::string(noun) + ToSjis("する"); }

// Compares the last four bytes with する. A verb without that ending comes back unchanged, and する
// alone gives an empty noun.
std::string SahenNounOf(std::string_view verb) {
  const std::string suru = ToSjis("する");
  if (verb.size() >= suru.size() && verb.substr(verb.size() - suru.size()) == suru)
    return std::string(verb.substr(0, verb.size() - suru.size()));
  return std::string(verb);
}

namespace {

// Takes Shift-JIS and returns the UTF-8 the host expects; a key from the table must pass through
// EucToSjis first.
std::string Quoted(std::string_view sjis) { return "「" + FromSjis(sjis) + "」"; }

bool IsNoun(int c) { return c == kNoun || c == kSahenNoun; }
bool IsVerb(int c) { return c == kVerb || c == kSahenVerb; }

}  // namespace

bool WordRegistrar::Accept(WordEntry& form, RegistrationSession& s) {
  // Set before the checks run, because they receive the state and the pairing below reads the same
  // flag.
  s.state.unchangedModify = s.modify && form.headword == s.oldHeadword;
  std::string findings;
  if (IsNoun(form.wordClass))
    findings = CheckNoun(table_, form, s.state);
  else if (IsVerb(form.wordClass))
    findings = CheckVerb(table_, form, s.state);
  else
    findings = CheckOther(table_, form, s.state);
  if (!findings.empty()) {
    // Each finding starts its own line; the first needs no blank line above it.
    host_.Tell(findings.substr(1));
    return false;
  }
  // Stops a nested dialog here. OpenPartner sets mode 2 and AcceptAdjective sets continuativeOf;
  // without this return, the partner's OK would go on to open a dialog for the first word again.
  if (s.state.mode == 2 || s.state.defaults || s.state.continuativeOf != 0) return true;
  if (IsNoun(form.wordClass)) return AcceptNoun(form, s);
  if (IsVerb(form.wordClass)) return AcceptVerb(form, s);
  if (form.wordClass == kAdjective || form.wordClass == kAdjectivalNoun) return AcceptAdjective(form, s);
  return true;
}

// Gives the nested dialog a session of its own, so the caller's session stays as it was until the
// partner is accepted. False means the dialog did not end with OK.
bool WordRegistrar::OpenPartner(WordEntry& partner, int partnerClass) {
  RegistrationSession p;
  p.state.mode = 2;
  p.state.partnerClass = partnerClass;
  return host_.EditForm(partner, p);
}

// Leaves the form untouched when the word is not found; callers that ignore the result then go on
// with a blank entry.
bool WordRegistrar::LoadWord(std::string_view key, int wordClass, WordEntry* form) const {
  const int slot = FindWord(key, wordClass);
  if (slot < 0) return false;
  const UserWord& w = table_[slot];
  *form = DecodeRecord(w.wordClass, w.headword, w.english, w.record);
  return true;
}

// Settles what happens to the verb of a noun. A noun that stops being サ変 under the same headword
// gets its stored verb turned into a plain one; a noun that is サ変 gets the verb's dialog,
// prefilled where a verb is already stored. Returning false keeps the noun's dialog open.
bool WordRegistrar::AcceptNoun(WordEntry& noun, RegistrationSession& s) {
  const bool sahen = noun.subcategory == 1;
  const bool wasSahen = s.modify && s.oldClass == kSahenNoun;
  const bool unchanged = s.state.unchangedModify;
  // Cleared on each OK: the dialog may have been refused earlier and accepted now with other
  // fields, and a leftover partner would make AddWords store a pair.
  s.partnerPrepared = false;
  s.state.partnerClass = 0;
  if (wasSahen && !sahen) {
    // With a new headword the old pair goes (the modify command says so); the same headword
    // keeps its verb as a plain one.
    if (!unchanged) return true;
    if (!host_.Ask("サ変名詞から通常の名詞に変更されました。" + Quoted(SahenVerbOf(noun.headword)) +
                       "の活用形を「サ変」から「サ変非名詞」に変更してもよろしいですか？",
                   Question::kYesNo))
      return false;
    WordEntry verb;
    if (!LoadWord(HeadwordKey(SahenVerbOf(noun.headword)), kSahenVerb, &verb)) {
      host_.Tell(Quoted(SahenVerbOf(noun.headword)) + "が見つかりません。");
      return false;
    }
    // With 13 here and no サ変 mark on the noun, AddSahenPair finds no pair and files both words
    // under their plain classes. partnerClass makes it first remove the stored サ変 verb that this
    // entry replaces.
    verb.inflectionType = 13;
    s.partner = verb;
    s.state.partnerClass = kSahenVerb;
    s.partnerPrepared = true;
    return true;
  }
  if (!sahen) return true;
  WordEntry verb;
  const std::string verbHeadword = SahenVerbOf(noun.headword);
  // Names the class of the stored word that AddSahenPair must remove before adding; 0 removes
  // nothing.
  int partnerClass = 0;
  if (wasSahen && !unchanged) {
    // The old verb serves as a source of field values. partnerClass stays 0, since Modify itself
    // removes the old verb if the user replaces the word and keeps it if the new word is
    // registered beside it.
    LoadWord(HeadwordKey(SahenVerbOf(s.oldHeadword)), kSahenVerb, &verb);
    host_.Tell("サ変の日本語が変更されました。" + Quoted(verbHeadword) + "の情報も登録してください。");
  } else if (wasSahen) {
    if (LoadWord(HeadwordKey(verbHeadword), kSahenVerb, &verb)) partnerClass = kSahenVerb;
  } else if (FindWord(HeadwordKey(verbHeadword), kVerb) >= 0) {
    // A plain verb already has this headword, as when 勉強 becomes サ変 while 勉強する is stored as a
    // plain verb. On yes its data is carried over and partnerClass kVerb has the plain entry
    // replaced.
    if (!host_.Ask(
            Quoted(verbHeadword) + "はすでに登録済みです。\n活用形を「サ変」に変更してもよろしいですか？",
            Question::kYesNo))
      return false;
    LoadWord(HeadwordKey(verbHeadword), kVerb, &verb);
    partnerClass = kVerb;
  } else if (s.state.mode == 0) {
    host_.Tell(Quoted(verbHeadword) + "の情報も登録してください。");
  }
  // Overwrites whatever was loaded, so the verb follows the noun's present headword. AddSahenPair
  // recognises a pair by inflection type 20 together with subcategory 1 on the noun.
  verb.wordClass = kSahenVerb;
  verb.headword = verbHeadword;
  verb.inflectionType = 20;
  if (!OpenPartner(verb, partnerClass)) return false;
  s.partner = verb;
  s.state.partnerClass = partnerClass;
  s.partnerPrepared = true;
  return true;
}

// The mirror of AcceptNoun: the verb is the form and the noun, found by cutting する from the
// headword, is the partner. Inflection type 20 marks the verb as サ変.
bool WordRegistrar::AcceptVerb(WordEntry& verb, RegistrationSession& s) {
  const bool sahen = verb.inflectionType == 20;
  const bool wasSahen = s.modify && s.oldClass == kSahenVerb;
  const bool unchanged = s.state.unchangedModify;
  const std::string stem = SahenNounOf(verb.headword);
  s.partnerPrepared = false;
  s.state.partnerClass = 0;
  if (wasSahen && !sahen) {
    if (!unchanged) return true;
    if (!host_.Ask("サ変動詞から通常の動詞に変更されました。" + Quoted(stem) +
                       "をサ変名詞から通常の名詞に変更してもよろしいですか？",
                   Question::kYesNo))
      return false;
    WordEntry noun;
    if (!LoadWord(HeadwordKey(stem), kSahenNoun, &noun)) {
      host_.Tell(Quoted(stem) + "が見つかりません。");
      return false;
    }
    // Clearing the mark breaks the pair, so AddSahenPair stores a plain noun in place of the サ変
    // noun named by partnerClass.
    noun.subcategory = 0;
    s.partner = noun;
    s.state.partnerClass = kSahenNoun;
    s.partnerPrepared = true;
    return true;
  }
  if (!sahen) return true;
  WordEntry noun;
  int partnerClass = 0;
  if (wasSahen && !unchanged) {
    LoadWord(HeadwordKey(SahenNounOf(s.oldHeadword)), kSahenNoun, &noun);
    host_.Tell("サ変の日本語が変更されました。" + Quoted(stem) + "の情報も登録してください。");
  } else if (wasSahen) {
    if (LoadWord(HeadwordKey(stem), kSahenNoun, &noun)) partnerClass = kSahenNoun;
  } else if (FindWord(HeadwordKey(stem), kNoun) >= 0) {
    if (!host_.Ask(Quoted(stem) + "はすでに登録済みです。\nサ変名詞に変更してもよろしいですか？",
                   Question::kYesNo))
      return false;
    LoadWord(HeadwordKey(stem), kNoun, &noun);
    partnerClass = kNoun;
  } else if (s.state.mode == 0) {
    host_.Tell(Quoted(stem) + "の情報も登録してください。");
  }
  // The headword and the サ変 mark are forced after loading, so the noun's dialog opens with values
  // that match the verb.
  noun.wordClass = kSahenNoun;
  noun.headword = stem;
  noun.subcategory = 1;
  if (!OpenPartner(noun, partnerClass)) return false;
  s.partner = noun;
  s.state.partnerClass = partnerClass;
  s.partnerPrepared = true;
  return true;
}

// Edits the continuative adverb in a nested dialog and copies the result back into the adjective's
// own fields. The adverb is not a table word of its own, so the session's partner stays unused and
// AddWords stores a single entry.
bool WordRegistrar::AcceptAdjective(WordEntry& adjective, RegistrationSession& s) {
  if (adjective.adverbForm.empty()) {
    adjective.adverbHeadword.clear();
    adjective.adverbEnglish.clear();
    return true;
  }
  WordEntry adverb;
  adverb.wordClass = kAdverb;
  adverb.headword = ContinuativeHeadword(adjective.headword, adjective.wordClass);
  adverb.english = adjective.adverbForm;
  // A filled adverbHeadword means the adverb's details were entered before, so they are shown
  // again. Otherwise the adjective's comparison and pronunciation serve as first values.
  if (!adjective.adverbHeadword.empty()) {
    adverb.deepCase = adjective.adverbDeepCase;
    adverb.comparison = adjective.adverbComparison;
    adverb.comparative = adjective.adverbComparative;
    adverb.superlative = adjective.adverbSuperlative;
    adverb.pronunciation = adjective.adverbPronunciation;
  } else {
    adverb.comparison = adjective.comparison;
    adverb.pronunciation = adjective.pronunciation;
  }
  // Told the first time; once an adverb has been accepted, a further OK opens its dialog without
  // the message.
  if (!s.partnerPrepared && adjective.adverbHeadword.empty())
    host_.Tell((adjective.wordClass == kAdjective ? "形容詞の連用形（" : "形容動詞の連用形（") +
               FromSjis(adverb.headword) + "）に関する情報も入力してください。");
  RegistrationSession p;
  p.state.continuativeOf = adjective.wordClass;
  if (!host_.EditForm(adverb, p)) return false;
  adjective.adverbHeadword = adverb.headword;
  adjective.adverbEnglish = adverb.english;
  adjective.adverbDeepCase = adverb.deepCase;
  adjective.adverbComparison = adverb.comparison;
  adjective.adverbComparative = adverb.comparative;
  adjective.adverbSuperlative = adverb.superlative;
  adjective.adverbPronunciation = adverb.pronunciation;
  s.partnerPrepared = true;
  return true;
}

bool WordRegistrar::Register(int wordClass) {
  WordEntry form;
  RegistrationSession s;
  // A サ変 noun is edited as a plain noun with subcategory 1; it gets its own class in AddSahenPair,
  // once the verb is known.
  form.wordClass = static_cast<std::uint8_t>(wordClass == kSahenNoun ? kNoun : wordClass);
  if (wordClass == kSahenNoun) {
    form.subcategory = 1;
    s.state.mode = 1;
  }
  if (wordClass == kAdjective || wordClass == kAdjectivalNoun) form.semanticCategory = 9;
  if (!host_.EditForm(form, s)) return false;
  return AddWords(form, s);
}

// A prepared partner leads to AddSahenPair, with the arguments ordered noun then verb whichever of
// them was the form. Adjectives also set partnerPrepared, but it is not read for them.
bool WordRegistrar::AddWords(const WordEntry& form, const RegistrationSession& s) {
  if (IsNoun(form.wordClass)) {
    if (s.partnerPrepared) return AddSahenPair(form, s.partner, s.state.partnerClass);
    WordEntry noun = form;
    // Without a prepared verb the サ変 mark would point to a word that is not stored, so it is
    // dropped; the verb branch likewise turns 20 into 13.
    noun.subcategory = 0;
    return AddEntry(noun, kNoun);
  }
  if (IsVerb(form.wordClass)) {
    if (s.partnerPrepared) return AddSahenPair(s.partner, form, s.state.partnerClass);
    WordEntry verb = form;
    if (verb.inflectionType == 20) verb.inflectionType = 13;
    return AddEntry(verb, kVerb);
  }
  return AddEntry(form, form.wordClass);
}

bool WordRegistrar::AddEntry(const WordEntry& entry, int wordClass) {
  WordEntry e = entry;
  // Set before encoding, because the record and the key length are derived from the class in the
  // entry.
  e.wordClass = static_cast<std::uint8_t>(wordClass);
  UserWord w;
  w.headword = HeadwordKey(e.headword);
  w.english = e.english;
  w.wordClass = e.wordClass;
  w.record = EncodeRecord(e);
  w.keyLength = static_cast<std::uint8_t>(KeyLength(e.wordClass, w.headword.size(), e.inflectionType));
  w.extraEnglish = static_cast<std::uint8_t>(
      (IsVerb(wordClass) && !e.modifier.empty()) ||
      ((wordClass == kAdjective || wordClass == kAdjectivalNoun) && !e.adverbForm.empty()));
  // Only the irregular verbs live in the slots of a whole-ending headword.
  if (w.headword.empty() || (w.keyLength == 0 && !IsVerb(wordClass))) {
    host_.Tell("登録できませんでした。");
    return false;
  }
  // The file keeps the strings NUL-terminated.
  for (const std::string* text : {&w.headword, &w.english, &w.record}) {
    if (text->find('\0') != std::string::npos) {
      host_.Tell("登録できませんでした。");
      return false;
    }
  }
  // Verbs with key length 0 skip the search for a place: する goes to slot 0 and other such verbs to
  // slot 1.
  int position = 0;
  if (w.keyLength == 0)
    position = w.headword == HeadwordKey(ToSjis("する")) ? 0 : 1;
  else
    table_.FindInsertPosition(w, &position);
  switch (table_.Add(std::move(w), position)) {
    case UserWordDictionary::AddResult::kAdded:
      // Must follow the Add: the view shifts its slot numbers to match a table that already holds
      // the word.
      if (view_) view_->Inserted(position);
      return true;
    case UserWordDictionary::AddResult::kFull:
      host_.Tell("これ以上登録できません。");
      return false;
    default:
      host_.Tell("登録できませんでした。");
      return false;
  }
}

bool WordRegistrar::AddSahenPair(const WordEntry& noun, const WordEntry& verb, int partnerClass) {
  if (partnerClass != 0)
    RemoveWord(HeadwordKey(IsVerb(partnerClass) ? verb.headword : noun.headword), partnerClass);
  WordEntry n = noun;
  WordEntry v = verb;
  // Decided before the fields are changed. If either side has lost its mark, both words are stored
  // as plain ones.
  const bool pair = n.subcategory == 1 && v.inflectionType == 20;
  if (!pair) {
    n.subcategory = 0;
    // A verb that lost its noun conjugates like any other する verb.
    if (v.inflectionType == 20) v.inflectionType = 13;
  }
  if (!AddEntry(n, pair ? kSahenNoun : kNoun)) return false;
  if (!AddEntry(v, pair ? kSahenVerb : kVerb)) {
    // A サ変 noun must not stay without its verb, so it is taken out again; a plain noun can stand
    // alone and stays.
    if (pair) RemoveWord(HeadwordKey(n.headword), kSahenNoun);
    return false;
  }
  return true;
}

// Where the same key and class occur twice, a listed word wins over an unlisted one. The slot
// returned holds until the next addition or removal.
int WordRegistrar::FindWord(std::string_view key, int wordClass) const {
  if (view_) {
    for (int line = 0; line < view_->Count(); ++line) {
      const UserWord& w = view_->Word(line);
      if (w.wordClass == wordClass && w.headword == key) return view_->Slot(line);
    }
  }
  for (int slot = 0; slot < table_.Count(); ++slot) {
    if (!table_.Holds(slot)) continue;
    const UserWord& w = table_[slot];
    if (w.wordClass == wordClass && w.headword == key) return slot;
  }
  return -1;
}

void WordRegistrar::RemoveSlot(int slot) {
  if (view_)
    view_->RemoveSlot(slot);
  else
    table_.Remove(slot);
}

bool WordRegistrar::RemoveWord(std::string_view key, int wordClass) {
  const int slot = FindWord(key, wordClass);
  if (slot < 0) return false;
  RemoveSlot(slot);
  return true;
}

bool WordRegistrar::Delete(int line) {
  if (!view_ || line < 0 || line >= view_->Count()) return false;
  const UserWord& w = view_->Word(line);
  std::string text = Quoted(EucToSjis(w.headword)) + "を削除します。";
  std::string partner;
  int partnerClass = 0;
  if (w.wordClass == kSahenNoun) {
    // Built now, while `w` still refers to the word; removing the line takes that word out of the
    // table.
    partner = w.headword + HeadwordKey(ToSjis("する"));
    partnerClass = kSahenVerb;
  } else if (w.wordClass == kSahenVerb && w.headword.size() >= 4) {
    // Four bytes are する in EUC-JP: an eight-byte 勉強する leaves the four bytes of 勉強.
    partner = w.headword.substr(0, w.headword.size() - 4);
    partnerClass = kSahenNoun;
  }
  if (partnerClass) text += "\n" + Quoted(EucToSjis(partner)) + "も同時に削除します。";
  if (!host_.Ask(text, Question::kOkCancelDefaultCancel)) return false;
  view_->RemoveLine(line);
  // Looked up by key, because removing the line has shifted the slots. A missing partner gives a
  // warning, and the deletion still counts as done.
  if (partnerClass && !RemoveWord(partner, partnerClass))
    host_.Tell(Quoted(EucToSjis(partner)) + "が見つかりません。", true);
  view_->Select(std::min(line, view_->Count() - 1));
  return true;
}

int WordRegistrar::Modify(int line) {
  if (!view_ || line < 0 || line >= view_->Count()) return -1;
  const int slot = view_->Slot(line);
  // A copy, since the word is removed from the table before the function is finished with it.
  const UserWord old = view_->Word(line);
  const int c = old.wordClass;
  if (!((c >= kNoun && c <= kCounter) || c == kSahenVerb)) {
    host_.Tell("品詞が対応していません。");
    return -1;
  }
  RegistrationSession s;
  s.modify = true;
  s.oldClass = c;
  s.oldHeadword = EucToSjis(old.headword);
  s.state.mode = (c == kSahenNoun || c == kSahenVerb) ? 1 : 0;
  WordEntry form = DecodeRecord(old.wordClass, old.headword, old.english, old.record);
  if (!host_.EditForm(form, s)) return 0;
  const bool changed = HeadwordKey(form.headword) != old.headword;
  bool beside = false;
  // Runs just for a changed headword. Yes registers the word beside the old one, no replaces it,
  // and cancelling the warning about the lost partner asks the first question again.
  while (changed) {
    if (host_.Ask("日本語が変更されました。新規登録しますか？\n　　「はい」　―" + Quoted(form.headword) +
                      "を新規登録する。\n　　「いいえ」―" + Quoted(s.oldHeadword) + "と入れ換える。",
                  Question::kYesNo)) {
      beside = true;
      break;
    }
    if (c == kSahenNoun && form.subcategory == 0 &&
        !host_.Ask("サ変名詞を通常の名詞と入れ替えると、対応するサ変動詞（" + FromSjis(s.oldHeadword) +
                       "する）も同時に削除されます。",
                   Question::kOkCancelDefaultCancel))
      continue;
    if (c == kSahenVerb && form.inflectionType != 20 &&
        !host_.Ask("サ変動詞を通常の動詞と入れ替えると、対応するサ変名詞（" +
                       FromSjis(SahenNounOf(s.oldHeadword)) + "）も同時に削除されます。",
                   Question::kOkCancelDefaultCancel))
      continue;
    break;
  }
  if (!beside) {
    // The old word leaves before the new one is added. Its partner is removed here if the headword
    // changed; under an unchanged headword AddSahenPair removes it through partnerClass.
    RemoveSlot(slot);
    if (changed && c == kSahenNoun) RemoveWord(HeadwordKey(SahenVerbOf(s.oldHeadword)), kSahenVerb);
    if (changed && c == kSahenVerb) RemoveWord(HeadwordKey(SahenNounOf(s.oldHeadword)), kSahenNoun);
  }
  if (AddWords(form, s)) return 1;
  // No half pair stays behind.
  if (c == kSahenNoun) RemoveWord(HeadwordKey(SahenVerbOf(form.headword)), kSahenVerb);
  if (c == kSahenVerb) RemoveWord(HeadwordKey(SahenNounOf(form.headword)), kSahenNoun);
  return 0;
}

}  // namespace classic
