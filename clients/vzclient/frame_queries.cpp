// The position queries of the frame, and its alternative words.
#include "clients/vzclient/frame_logic.h"
#include "clients/vzclient/guarded_call.h"
#include "platform/com/safearray.h"
#include "platform/text/cp932.h"

namespace vzclient {

using namespace platform::com;
using ej::IAlternateWord;
using platform::text::Utf16ToCp932;

namespace {

// The element count of a one-dimensional array held by v; E_INVALIDARG for anything else.
HRESULT VectorOf(const VARIANT& v, VARTYPE element, SAFEARRAY** array, LONG* lower, LONG* count) {
  // The array must be held by value: VT_BYREF in the mask makes a by-reference array fail the
  // comparison, since parray would then not be the member in use.
  if ((v.vt & (VT_ARRAY | VT_BYREF)) != VT_ARRAY || !v.parray || SafeArrayGetDim(v.parray) != 1)
    return E_INVALIDARG;
  VARTYPE vt = VT_EMPTY;
  HRESULT hr = SafeArrayGetVartype(v.parray, &vt);
  if (FAILED(hr)) return hr;
  // Numbers are read as 32-bit integers, signed or not.
  const bool fits = element == VT_BSTR ? vt == VT_BSTR : SafeArrayGetElemsize(v.parray) == 4 && vt != VT_BSTR;
  if (!fits) return E_INVALIDARG;
  LONG upper = -1;
  // Both bounds are inclusive, hence the + 1 below: bounds 0 and 2 give 3 elements, and an empty
  // array with bounds 0 and -1 gives 0.
  hr = SafeArrayGetLBound(v.parray, 1, lower);
  if (SUCCEEDED(hr)) hr = SafeArrayGetUBound(v.parray, 1, &upper);
  if (FAILED(hr)) return hr;
  *array = v.parray;
  *count = static_cast<LONG>(static_cast<int64_t>(upper) - *lower + 1);
  return S_OK;
}

}  // namespace

// Converts the found text to code page 932 and sets its range; position 10 and length 4 give start
// 10 and end 14. The callers come here only after a successful lookup, which is what leaves start
// and end untouched when they answer null.
const char* VelzaFrameLogic::Answer(std::u16string_view units, int32_t position, int32_t length, long& start,
                                    long& end) {
  start = position;
  end = static_cast<long>(position) + length;
  return velza_.SetResultText(Utf16ToCp932(units));
}

// The whole texts go to SetResultText as the table holds them, without the conversion that Answer
// makes for single sentences and words.
const char* VelzaFrameLogic::vzGetTranslatedE() { return velza_.SetResultText(table_.WholeSource()); }

const char* VelzaFrameLogic::vzGetTranslatedJ() { return velza_.SetResultText(table_.WholeTranslation()); }

const char* VelzaFrameLogic::vzGetSentenceE(unsigned position, long& start, long& end) {
  const Sentence_V* s = table_.GetSentenceVE(position);
  return s ? Answer(s->sourceText, s->sourcePosition, s->sourceLength, start, end) : nullptr;
}

const char* VelzaFrameLogic::vzGetSentenceJ(unsigned position, long& start, long& end) {
  const Sentence_V* s = table_.GetSentenceVJ(position);
  return s ? Answer(s->targetText, s->targetPosition, s->targetLength, start, end) : nullptr;
}

// The sentence lookup can answer null and its result is passed on unchecked, so GetWordVE has to
// accept a null sentence. The same holds for the other word queries and their lookups.
const char* VelzaFrameLogic::vzGetWordE(unsigned position, long& start, long& end) {
  Sentence_V* s = table_.GetSentenceVE(position);
  const Word_V* w = SentenceTable::GetWordVE(s, position);
  if (!w) return nullptr;
  return Answer(SentenceTable::WordUnits(s->sourceText, *w), w->textPosition, w->textLength, start, end);
}

const char* VelzaFrameLogic::vzGetWordJ(unsigned position, long& start, long& end) {
  Sentence_V* s = table_.GetSentenceVJ(position);
  const Word_V* w = SentenceTable::GetWordVJ(s, position);
  if (!w) return nullptr;
  return Answer(SentenceTable::WordUnits(s->targetText, *w), w->textPosition, w->textLength, start, end);
}

// The position is looked up in the source, but the text and the range returned belong to the
// linked word in the translation. vzGetWordJtoE goes the opposite way.
const char* VelzaFrameLogic::vzGetWordEtoJ(unsigned position, long& start, long& end) {
  Sentence_V* s = table_.GetSentenceVE(position);
  const Word_V* w = SentenceTable::GetJWordFromE(s, SentenceTable::GetWordVE(s, position));
  if (!w) return nullptr;
  return Answer(SentenceTable::WordUnits(s->targetText, *w), w->textPosition, w->textLength, start, end);
}

const char* VelzaFrameLogic::vzGetWordJtoE(unsigned position, long& start, long& end) {
  Sentence_V* s = table_.GetSentenceVJ(position);
  const Word_V* w = SentenceTable::GetEWordFromJ(s, SentenceTable::GetWordVJ(s, position));
  if (!w) return nullptr;
  return Answer(SentenceTable::WordUnits(s->sourceText, *w), w->textPosition, w->textLength, start, end);
}

void VelzaFrameLogic::vzClearInformation() {
  table_.Clear();
  // The query holds indexes into the records just destroyed, so it must end with them.
  query_ = {};
}

// Finds the source word and its linked target word, remembers both as the current query, then asks
// the engine for alternatives. The old list and query are dropped first, so an early return leaves
// nothing for vzReplaceAltWord to act on.
int VelzaFrameLogic::vzGetReplaceList(unsigned position, std::vector<std::string>& list) {
  list.clear();
  query_ = {};
  std::vector<Sentence_V>& sentences = table_.Sentences();
  Sentence_V* s = table_.GetSentenceVE(position);
  Word_V* source = SentenceTable::GetWordVE(s, position);
  Word_V* target = SentenceTable::GetJWordFromE(s, source);
  if (!target) return 0;
  // An entry index outside the sentence's entries names no dictionary entry to ask about.
  if (source->entryIndex < 0 || static_cast<size_t>(source->entryIndex) >= s->entries.size()) return 0;
  AlternativeQuery q;
  // Places are kept as indexes, not pointers, so that vzReplaceAltWord can check them against the
  // current sizes; the third sentence is stored as 2.
  q.sentence = static_cast<size_t>(s - sentences.data());
  q.sourceWord = static_cast<size_t>(source - s->sourceWords.data());
  q.targetWord = static_cast<size_t>(target - s->targetWords.data());
  q.sourceText = std::u16string(SentenceTable::WordUnits(s->sourceText, *source));
  q.targetText = std::u16string(SentenceTable::WordUnits(s->targetText, *target));
  q.sourcePartOfSpeech = source->partOfSpeech;
  q.targetPartOfSpeech = target->partOfSpeech;
  const SharedWordEntry_X& entry = s->entries[static_cast<size_t>(source->entryIndex)];
  q.dictionaryId = entry.dictionaryId;
  q.dictionaryWordLength = entry.dictionaryWordLength;
  q.valid = true;
  // Stored while its alternatives count is still 0: if the engine call or an array check below
  // throws, vzReplaceAltWord refuses every index, even 0.
  query_ = q;

  if (!alternatives_) ThrowHResult(E_NOINTERFACE);
  Variant texts, poses, lengths, ids;
  ThrowIfFailed(alternatives_->GenerateAlternateWords(
      Bstr(q.sourceText).Get(), static_cast<UINT>(q.sourcePartOfSpeech), Bstr(q.targetText).Get(),
      static_cast<UINT>(q.targetPartOfSpeech), static_cast<UINT>(q.dictionaryWordLength), &texts, &poses,
      &lengths, &ids));
  SAFEARRAY* arrays[4] = {};
  LONG lower[4] = {}, count[4] = {};
  const VARIANT* values[4] = {&texts, &poses, &lengths, &ids};
  // All four arrays are checked before an element is read. Only the texts are copied out, but the
  // other three must have the same length for the answer to be accepted.
  for (int i = 0; i < 4; ++i)
    ThrowIfFailed(VectorOf(*values[i], i == 0 ? VT_BSTR : VT_UI4, &arrays[i], &lower[i], &count[i]));
  if (count[1] != count[0] || count[2] != count[0] || count[3] != count[0]) ThrowHResult(E_INVALIDARG);
  for (LONG k = 0; k < count[0]; ++k) {
    // Elements are addressed from the array's own lower bound: with a lower bound of 1, the first
    // alternative is at index 1 and still becomes list entry 0.
    const LONG index = lower[0] + k;
    BSTR text = nullptr;
    // For a BSTR array this gives a fresh copy that the caller must free; Attach hands it to a
    // Bstr for that.
    ThrowIfFailed(SafeArrayGetElement(arrays[0], &index, &text));
    list.push_back(Bstr::Attach(text).ToCp932());
  }
  query_.alternatives = list.size();
  return static_cast<int>(list.size());
}

// Asks the engine for the inflected form of the chosen alternative and writes it over the target
// word. The query is left unchanged, so a further index from the same list can be chosen
// afterwards, and the engine is again asked with the original target text.
int VelzaFrameLogic::vzReplaceAltWord(int index, std::string& text) {
  text.clear();
  std::vector<Sentence_V>& sentences = table_.Sentences();
  if (!query_.valid || query_.sentence >= sentences.size()) return 0;
  Sentence_V& s = sentences[query_.sentence];
  if (query_.sourceWord >= s.sourceWords.size() || query_.targetWord >= s.targetWords.size()) return 0;
  // An index the last list did not have gets no alternative, the same for every engine.
  if (index < 0 || static_cast<size_t>(index) >= query_.alternatives) return 0;
  try {
    if (!alternatives_) ThrowHResult(E_NOINTERFACE);
    Bstr alternative;
    UINT partOfSpeech = 0, dictionaryWordLength = 0, dictionaryId = 0;
    ThrowIfFailed(alternatives_->GenerateChosenInflection(
        Bstr(query_.sourceText).Get(), static_cast<UINT>(query_.sourcePartOfSpeech),
        Bstr(query_.targetText).Get(), static_cast<UINT>(query_.targetPartOfSpeech),
        static_cast<UINT>(query_.dictionaryWordLength), index, alternative.Receive(), &partOfSpeech,
        &dictionaryWordLength, &dictionaryId));
    if (!alternative.Get()) return 0;
    text = alternative.ToCp932();
    Word_V& target = s.targetWords[query_.targetWord];
    // s and target are used again after this call, so ReplaceTargetWord must not move the
    // sentence's word records.
    SentenceTable::ReplaceTargetWord(s, target, alternative.ToUtf16());
    // The word's dictionary entry follows the new word, but only when its index lies within the
    // sentence's entries; otherwise just the text and part of speech change.
    if (target.entryIndex >= 0 && static_cast<size_t>(target.entryIndex) < s.entries.size()) {
      SharedWordEntry_X& entry = s.entries[static_cast<size_t>(target.entryIndex)];
      entry.dictionaryId = static_cast<int32_t>(dictionaryId);
      entry.dictionaryWordLength = static_cast<int32_t>(dictionaryWordLength);
    }
    target.partOfSpeech = static_cast<int32_t>(partOfSpeech);
    // Rebuilds the whole texts so that vzGetTranslatedJ includes the new word.
    table_.GenarateTranslatedText();
    // The length counts code page 932 bytes, not characters: a word of two kanji gives 4.
    return static_cast<int>(text.size());
  } catch (long hr) {
    ShowComError(alternatives_.get(), &IAlternateWord::iid, static_cast<HRESULT>(hr),
                 "CVelzaFrame::vzReplaceAltWord() #1");
  } catch (...) {
    ShowComError(nullptr, nullptr, 0, "CVelzaFrame::vzReplaceAltWord() #2");
  }
  // The text may have been filled before a later step threw; a failure must answer an empty text
  // together with 0.
  text.clear();
  return 0;
}

}  // namespace vzclient
