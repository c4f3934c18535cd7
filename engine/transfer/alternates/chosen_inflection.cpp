/*
 * Puts a chosen equivalent into the form of the word it replaces and fills the word record to go
 * with it. The paraphrase's raw text is measured, its category picks a conjugation table, and the
 * replaced word's record gives the form and tail. If one of these is lacking, the display text is
 * handed out uninflected. Kana conversion goes through the thread's output buffer, so each result
 * is copied out before the next conversion starts.
 */
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/analysis/links/word_links.h"
#include "engine/transfer/alternates/alternate_words.h"
#include "engine/transfer/alternates/candidate_facts.h"
#include "engine/transfer/conjugation/conjugation_table.h"
#include "engine/transfer/conjugation/inflection.h"
#include "engine/transfer/kana/output_buffer.h"
#include "engine/transfer/kana/romaji_kana.h"
#include "engine/transfer/tree/reading_facts.h"

namespace ej {

namespace {

constexpr std::uint16_t kFeatureBits = 0xFC00;
constexpr std::uint16_t kTemporaryDictionaryId = 30001;

// The kana of a romanised text with the letters still pending at its end, so that a text that
// ends inside a syllable keeps its last letters.
std::string FlushedKanaOfRomaji(std::string_view romaji) {
  // Called for what it leaves in the thread's buffer. The flush and the read must follow before
  // anything else on this thread writes there.
  KanaOfRomaji(romaji);
  OutputBuffer& buffer = OutputBufferOfThread();
  buffer.FlushRomajiSyllable(false);
  return buffer.Text();
}

// Word, part of speech and length must all agree. Without such a record the first one stands in,
// so null means an empty list. The pointer leads into the context and lasts only while its list is
// unchanged.
const ReplacedWordRecord* ReplacedRecordOf(const SynthesisContext& context, std::string_view targetWord,
                                           const WordInfo& info) {
  for (const ReplacedWordRecord& r : context.replacedWords) {
    if (r.word == targetWord && r.targetPartOfSpeech == info.targetPartOfSpeech &&
        r.dictionaryWordLength == info.dictionaryWordLength)
      return &r;
  }
  return context.replacedWords.empty() ? nullptr : &context.replacedWords.front();
}

}  // namespace

void SynthesizeChosenInflection(std::string& outText, WordInfo& outInfo, std::string_view targetWord,
                                const WordInfo& info, const SynthesisContext& context,
                                AlternateReading reading) {
  outInfo = info;
  outText.clear();
  if (reading.IsNull()) {
    // Only the low byte stays: 0x0403 becomes 0x0003.
    outInfo.targetPartOfSpeech &= 0x00FF;
    outInfo.dictionaryWordLength = kNoDictionaryWordLength;
    outInfo.dictionaryId = kTemporaryDictionaryId;
    return;
  }
  const FinePOS_EX& f = reading.finePOS;
  const Paraphrase_EX& p = reading.paraphrase;
  const std::string raw = ParaphraseRawText(p);

  // The length counts romanised letters. Going to kana and back measures romanised and plain raw
  // texts alike.
  outInfo.dictionaryWordLength =
      static_cast<std::uint16_t>(RomanizeKana(FlushedKanaOfRomaji(raw)).romaji.size());
  std::uint32_t c = TargetSymbolCategoryCode(static_cast<TargetSymbol>(ParaphraseJapanesePos(p)));
  if (c <= 0xFF) {
    outInfo.targetPartOfSpeech = static_cast<std::uint16_t>(c);
  } else {
    // A code above 0xFF leaves the replaced word's part of speech in the record, and the zero
    // switches inflection off below.
    c = 0;
  }
  outInfo.sourcePartOfSpeech = GrammarSymbolCode(ReadingGrammarSymbol(f));
  const std::uint16_t kind = ReadingDictionaryKind(f);
  switch (DictionaryClassOf(kind)) {
    case 0:
    case 1:
    case 2:
      outInfo.dictionaryId = kind;
      break;
    case 4:
      outInfo.dictionaryId = kTemporaryDictionaryId;
      break;
    default:
      break;  // the other sentence dictionary keeps the id it had
  }

  const ConjugationTable* table =
      c == 0 ? nullptr : ConjugationTableOfWordClass(TargetSymbolWordClass(TargetSymbolOfCategory(c)));
  const ReplacedWordRecord* replaced = ReplacedRecordOf(context, targetWord, info);
  const int form = replaced == nullptr ? -1 : replaced->form;
  const int classIndex = table == nullptr ? -1 : table->FindClass(c);
  if (table != nullptr && form != -1 && classIndex >= 0) {
    const ConjugationEntry entry = table->Entry(ConjugationTable::kMain, classIndex, form);
    // The low byte already holds the category, so the OR adds only the form's top six bits.
    outInfo.targetPartOfSpeech =
        static_cast<std::uint16_t>(outInfo.targetPartOfSpeech | (entry.flags & kFeatureBits));
    // Inflection works on the raw text; kana are made afterwards, from the finished form.
    outText = FlushedKanaOfRomaji(InflectToForm(raw, *table, classIndex, form, replaced->tail));
    return;
  }
  // On this path the replaced word's tail is not used.
  outText = ParaphraseDisplayText(p);
}

}  // namespace ej
