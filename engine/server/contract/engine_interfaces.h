// The automation interfaces of the E-to-J engine server: identifiers, method order (the order
// of the declarations below), dispatch identifiers and parameter types are a contract that
// other programs are built against. Properties are get_/put_ pairs.
#pragma once

#include "engine/server/contract/translation_error.h"
#include "platform/com/dispatch.h"

namespace ej {

using namespace platform::com;

// The engine class serves this interface and ITranslationEngine2 from one object, and one body
// overrides each of the four methods they share, so a signature changed here must be changed there
// too. The object's IDispatch is this interface's, so a late-bound client cannot look up by name a
// member that only the second interface has.
struct ITranslationEngine : IDispatch {
  static constexpr IID iid = guid("{63E4E4D1-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // Makes and stores default preferences when none are stored, so a later call gives the same
  // object. If making them fails, the result is null with S_OK, so callers test the pointer as
  // well as the code.
  virtual HRESULT GetPreferences(IUnknown** prefs) = 0;                  // 1
  // Null clears the stored preferences. So does an object that lacks ITranslationPreferences,
  // still with S_OK.
  virtual HRESULT SetPreferences(IUnknown* prefs) = 0;                   // 2
  // Builds a new object on each call and leaves the stored one alone. A null result pointer gives
  // E_INVALIDARG here, where GetPreferences gives E_POINTER.
  virtual HRESULT GetDefaultPreferences(IUnknown** prefs) = 0;           // 3
  virtual HRESULT Translate(BSTR sourceText, BSTR* translatedText) = 0;  // 4
  // Blocks until the translation has ended. The string can be set even when the call returns
  // E_FAIL, because text written before a failure is kept, so the caller frees it in both cases.
  virtual HRESULT Translate1(BSTR sourceText, IUnknown* errorInterface,
                             BSTR* translatedText) = 0;  // 5
  // The caller supplies the objects that text is read from and written to, and gets back the job
  // to control it with. A null errorInterface means the job is given no error object. Letting go
  // of the job can block, since its release waits for the worker to end.
  virtual HRESULT StartTranslation(IUnknown* translationSource, IUnknown* translationSink,
                                   IUnknown* translationProgress, IUnknown* errorInterface,
                                   IDispatch** backgroundTranslation) = 0;  // 6
};

// The default interface of the engine class; its last four entries repeat ITranslationEngine's.
struct ITranslationEngine2 : IDispatch {
  static constexpr IID iid = guid("{63E4E4D2-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT get_ShortVersionString(BSTR* verString) = 0;           // 0x65
  virtual HRESULT get_LongVersionString(BSTR* verString) = 0;            // 0x66
  virtual HRESULT get_SourceLanguageName(BSTR* langName) = 0;            // 0x67
  virtual HRESULT get_TargetLanguageName(BSTR* langName) = 0;            // 0x68
  // Gives null with S_OK when nothing is stored, unlike ITranslationEngine::GetPreferences, which
  // would make defaults. The get and the put share identifier 0x69, and a late-bound call chooses
  // between them by its property-get or property-put flag.
  virtual HRESULT get_Preferences(IDispatch** prefs) = 0;                // 0x69
  virtual HRESULT put_Preferences(IDispatch* prefs) = 0;                 // 0x69
  virtual HRESULT GetDefaultPreferences(IUnknown** prefs) = 0;           // 3
  virtual HRESULT Translate(BSTR sourceText, BSTR* translatedText) = 0;  // 4
  virtual HRESULT Translate1(BSTR sourceText, IUnknown* errorInterface,
                             BSTR* translatedText) = 0;  // 5
  virtual HRESULT StartTranslation(IUnknown* translationSource, IUnknown* translationSink,
                                   IUnknown* translationProgress, IUnknown* errorInterface,
                                   IDispatch** backgroundTranslation) = 0;  // 6
};

struct IAlternateWord : IDispatch {
  static constexpr IID iid = guid("{63E4E4DA-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // The first five parameters describe the word pair and are bundled in this order for both
  // methods, so a change to one list has to be made in the other. The engine answers with whatever
  // preferences are stored, which may be none.
  virtual HRESULT GenerateAlternateWords(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                         UINT dictWordLen, VARIANT* alternatesTexts, VARIANT* alternatesPOSes,
                                         VARIANT* alternatesDictWordLens,
                                         VARIANT* alternatesDictIDs) = 0;  // 1
  virtual HRESULT GenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                           UINT dictWordLen, INT chosenIdx, BSTR* alternateText,
                                           UINT* alternatePOS, UINT* alternatesDictWordLen,
                                           UINT* alternateDictID) = 0;  // 2
};

// Served by the engine object itself, which adds its stored preferences to the caller's arguments.
// The source is an IDispatch here, while StartTranslation takes an IUnknown.
struct ISentenceEndFinder : IDispatch {
  static constexpr IID iid = guid("{63E4E4D6-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT FindNextEnd(IDispatch* translationSource, INT startFrom,
                              INT* sentenceEnd) = 0;  // 0xC9
};

struct IBackgroundTranslation : IDispatch {
  static constexpr IID iid = guid("{63E4E4D5-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT Terminate() = 0;              // 1
  virtual HRESULT get_Progress(INT* pVal) = 0;  // 2
  virtual HRESULT get_Running(LONG* pVal) = 0;  // 3
  // The preferences come first and are passed in explicitly, so the job does not have to ask the
  // engine for them.
  virtual HRESULT Start(IUnknown* TranslationPreferences, IUnknown* translationSource,
                        IUnknown* translationSink, IUnknown* translationProgress) = 0;  // 4
  virtual HRESULT GetErrorInterface(IUnknown** errorInterface) = 0;                     // 5
  // Called before Start when the engine sets up a job, so that a report made early in the run
  // already has somewhere to go.
  virtual HRESULT SetErrorInterface(IUnknown* errorInterface) = 0;                      // 6
};

// Preferences are pairs of strings, a name and a value, so a new one needs no new method and
// leaves this contract as it is.
struct ITranslationPreferences : IDispatch {
  static constexpr IID iid = guid("{63E4E4D3-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT GetPreference(BSTR prefName, BSTR* prefValue) = 0;                      // 1
  virtual HRESULT SetPreference(BSTR prefName, BSTR prefValue) = 0;                       // 2
  virtual HRESULT ClearPreference(BSTR prefName) = 0;                                     // 3
  virtual HRESULT ClearAllPreferences() = 0;                                              // 4
  virtual HRESULT GetIthPreferenceTag(INT index, BSTR* prefName) = 0;                     // 5
  virtual HRESULT IncrementChangeCount() = 0;                                             // 6
  // An object freshly filled with the defaults reports 18, a number the engine's test checks.
  virtual HRESULT GetChangeCount(INT* changeCount) = 0;                                   // 7
  virtual HRESULT Clone(IUnknown** copiedPreferenceObject) = 0;                           // 8
  virtual HRESULT MergeInPreferences(IUnknown* copyFromPreferenceObject) = 0;             // 9
  virtual HRESULT Validate(IUnknown* errorInterface) = 0;                                 // 10
  virtual HRESULT ValidateDictionary(BSTR dictionaryName, IUnknown* errorInterface) = 0;  // 11
};

struct ISimpleTranslationProgress : IDispatch {
  static constexpr IID iid = guid("{63E4E4D4-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT get_NotificationFrequency(float* pVal) = 0;  // 1
  virtual HRESULT NoteBytesProcessed(INT nCharacters) = 0;     // 2
  // The engine's blocking translation sleeps until this call signals its event, so a job has to
  // make it however it ends, failure included. A path that skipped it would leave the caller
  // waiting.
  virtual HRESULT Done(LONG terminatedNormally) = 0;           // 3
};

// Hidden.
struct IXlateProgressHelper : IDispatch {
  static constexpr IID iid = guid("{63E4E4EC-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // Takes the number that RegisterWaitHandle returned for an event, not the event handle itself.
  // It has to be given before the job starts, or Done could arrive with no event to signal.
  virtual HRESULT SpecifyWaitHandle(UINT theWaitHandle) = 0;  // 0x60020000
};

// The reader pulls the text piece by piece, so a source with nothing ready yet must not answer
// with an empty string, which would end the translation early.
struct ITranslationSource : IDispatch {
  static constexpr IID iid = guid("{63E4E4D7-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // An empty string means the end of the input.
  virtual HRESULT ReadCharacters(BSTR* data) = 0;  // 1
};

struct ITranslationSink : IDispatch {
  static constexpr IID iid = guid("{63E4E4D8-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // The string stays the caller's, as for any input parameter in COM, so a sink that needs it
  // after returning keeps a copy.
  virtual HRESULT WriteCharacters(BSTR data) = 0;  // 1
};

// Word data and output text come in one call, so a receiver has no separate calls to match up. The
// arrays are two for the shared entries, four for the source words and four for the target words,
// 2 + 4 + 4 = 10.
struct IFancyTranslationSink : IDispatch {
  static constexpr IID iid = guid("{63E4E4D9-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // Ten parallel arrays of unsigned 32-bit integers, one element per translated word.
  virtual HRESULT WriteSentence(VARIANT sharedWordEntryArray_DictID, VARIANT sharedWordEntryArray_DictWordLen,
                                VARIANT srcWordsArray_Start, VARIANT srcWordsArray_Length,
                                VARIANT srcWordsArray_PartOfSpeech,
                                VARIANT srcWordsArray_WhichSharedWordEntry, VARIANT trgWordsArray_Start,
                                VARIANT trgWordsArray_Length, VARIANT trgWordsArray_PartOfSpeech,
                                VARIANT trgWordsArray_WhichSharedWordEntry, INT inputTextConsumed,
                                BSTR outputText) = 0;  // 1
};

// Custom and hidden; never leaves the engine's process (it passes raw bytes).
struct IMemoryTranslationSource : IUnknown {
  // The base is IUnknown because a raw byte pointer with a separate length is not an automation
  // type, so late-bound clients cannot call this interface.
  static constexpr IID iid = guid("{63E4E4ED-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // The whole source text, as bytes of code page 932.
  virtual HRESULT SpecifySourceText(INT nBytes, const uint8_t* data) = 0;
};

// Custom and hidden.
struct IMemoryTranslationSink : IUnknown {
  static constexpr IID iid = guid("{63E4E4EE-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // Called once the job has signalled its end, since before that the text may still be growing.
  // The caller frees the string.
  virtual HRESULT ExtractTranslatedText(BSTR* data) = 0;
};

// Hidden.
struct IHackToPassInterfaceToPrivateObject : IDispatch {
  static constexpr IID iid = guid("{63E4E4EF-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  // The dispatch-only client object that a proxy source or sink forwards to.
  virtual HRESULT SpecifyDispatchHandle(IDispatch* dispatch) = 0;  // 0x60020000
};

// Makes every interface of the family findable by IID and callable across apartments; safe to
// call more than once.
void registerEngineInterfaces();

}  // namespace ej
