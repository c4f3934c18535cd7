// The engine's word services for editing clients: the alternatives of one translated word and
// the chosen one in the replaced word's form, answered from the dictionaries the engine's stored
// preferences name. The methods of the engine object call these with its stored preferences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/server/contract/engine_interfaces.h"
#include "engine/transfer/alternates/alternate_words.h"

namespace ej {

/// One alternative as handed out, in the order handed out.
struct CollectedAlternative {
  std::u16string phrase;
  std::u16string text;
  std::uint32_t partOfSpeech = 0;  // the equivalent's form class
  std::uint32_t dictionaryWordLength = 0;
  std::uint32_t dictionaryId = 0;  // the kind code of the dictionary that holds it
  AlternateReading reading;
};

/// The five word arguments of both requests.
struct AlternateWordsRequest {
  BSTR srcWord = nullptr;
  UINT srcPOS = 0;
  BSTR trgWord = nullptr;
  UINT trgPOS = 0;
  UINT dictWordLen = 0;
};

/// What one request found: the alternatives, and what the chosen inflection needs of it.
struct AlternateWordsResult {
  // Declared first so that it goes last: its dictionary keeps open the dictionaries that the
  // alternatives' readings belong to.
  std::unique_ptr<SynthesisContext> context;
  std::vector<CollectedAlternative> alternatives;
  std::string targetWord;  // code page 932
  WordInfo info;
};

/// The alternatives of the request from the dictionaries that `prefs` names (opened for this
/// call and closed at its end). The caller holds the translation-core lock. Raises the
/// configuration's failures, and HResultError{E_FAIL} without preferences.
AlternateWordsResult AlternateWordsCore(ITranslationPreferences* prefs, const AlternateWordsRequest& request);

/// IAlternateWord::GenerateAlternateWords over `prefs` (null: no stored preferences).
HRESULT GenerateAlternateWordsFor(ITranslationPreferences* prefs, const AlternateWordsRequest& request,
                                  VARIANT* alternatesTexts, VARIANT* alternatesPOSes,
                                  VARIANT* alternatesDictWordLens, VARIANT* alternatesDictIDs);

/// IAlternateWord::GenerateChosenInflection over `prefs`.
HRESULT GenerateChosenInflectionFor(ITranslationPreferences* prefs, const AlternateWordsRequest& request,
                                    INT chosenIdx, BSTR* alternateText, UINT* alternatePOS,
                                    UINT* alternatesDictWordLen, UINT* alternateDictID);

}  // namespace ej
