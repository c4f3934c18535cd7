// Descriptors of the engine's interfaces, and their proxies between apartments.
#include "engine/server/contract/engine_interfaces.h"

#include <mutex>

#include "platform/com/proxy.h"

namespace ej {

// The method table is a compile-time constant and the descriptor is made on the first call, which
// C++ guarantees happens once even with several threads. Callers get a reference to that one
// object. Each entry ties a member pointer to its Automation name and DISPID; Retval marks a
// method whose last parameter is the result, so Translate, DISPID 4, hands late-bound callers its
// translated text as the value of the call.
const desc::Interface& ITranslationEngine::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ITranslationEngine::GetPreferences>("GetPreferences", 1, desc::Retval),
      desc::method<&ITranslationEngine::SetPreferences>("SetPreferences", 2),
      desc::method<&ITranslationEngine::GetDefaultPreferences>("GetDefaultPreferences", 3, desc::Retval),
      desc::method<&ITranslationEngine::Translate>("Translate", 4, desc::Retval),
      desc::method<&ITranslationEngine::Translate1>("Translate1", 5, desc::Retval),
      desc::method<&ITranslationEngine::StartTranslation>("StartTranslation", 6, desc::Retval),
  };
  static const desc::Interface d{iid, "ITranslationEngine", &desc::dispatchBase(), m};
  return d;
}

// The four methods shared with ITranslationEngine keep their DISPIDs 3 to 6, while 1 and 2 are not
// used because the Preferences property does that work. Its getter and setter share 0x69 on
// purpose: Automation tells them apart by the kind of call, not by the number.
const desc::Interface& ITranslationEngine2::descriptor() {
  static constexpr desc::Method m[] = {
      desc::propget<&ITranslationEngine2::get_ShortVersionString>("ShortVersionString", 0x65),
      desc::propget<&ITranslationEngine2::get_LongVersionString>("LongVersionString", 0x66),
      desc::propget<&ITranslationEngine2::get_SourceLanguageName>("SourceLanguageName", 0x67),
      desc::propget<&ITranslationEngine2::get_TargetLanguageName>("TargetLanguageName", 0x68),
      desc::propget<&ITranslationEngine2::get_Preferences>("Preferences", 0x69),
      desc::propput<&ITranslationEngine2::put_Preferences>("Preferences", 0x69),
      desc::method<&ITranslationEngine2::GetDefaultPreferences>("GetDefaultPreferences", 3, desc::Retval),
      desc::method<&ITranslationEngine2::Translate>("Translate", 4, desc::Retval),
      desc::method<&ITranslationEngine2::Translate1>("Translate1", 5, desc::Retval),
      desc::method<&ITranslationEngine2::StartTranslation>("StartTranslation", 6, desc::Retval),
  };
  static const desc::Interface d{iid, "ITranslationEngine2", &desc::dispatchBase(), m};
  return d;
}

// Neither method is marked Retval because each fills four output parameters, and Automation allows
// a single return value per method.
const desc::Interface& IAlternateWord::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IAlternateWord::GenerateAlternateWords>("GenerateAlternateWords", 1),
      desc::method<&IAlternateWord::GenerateChosenInflection>("GenerateChosenInflection", 2),
  };
  static const desc::Interface d{iid, "IAlternateWord", &desc::dispatchBase(), m};
  return d;
}

// On a TranslationEngine object IDispatch is served by ITranslationEngine, so a caller has to ask
// for ISentenceEndFinder itself before this DISPID means anything.
const desc::Interface& ISentenceEndFinder::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ISentenceEndFinder::FindNextEnd>("FindNextEnd", 0xc9, desc::Retval),
  };
  static const desc::Interface d{iid, "ISentenceEndFinder", &desc::dispatchBase(), m};
  return d;
}

// Progress and Running are listed under their property names, without the get_ of the C++ methods,
// since the property name is what Automation clients look up. The error interface is a pair of
// ordinary methods instead, so reading and setting it take two DISPIDs, 5 and 6.
const desc::Interface& IBackgroundTranslation::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IBackgroundTranslation::Terminate>("Terminate", 1),
      desc::propget<&IBackgroundTranslation::get_Progress>("Progress", 2),
      desc::propget<&IBackgroundTranslation::get_Running>("Running", 3),
      desc::method<&IBackgroundTranslation::Start>("Start", 4),
      desc::method<&IBackgroundTranslation::GetErrorInterface>("GetErrorInterface", 5, desc::Retval),
      desc::method<&IBackgroundTranslation::SetErrorInterface>("SetErrorInterface", 6),
  };
  static const desc::Interface d{iid, "IBackgroundTranslation", &desc::dispatchBase(), m};
  return d;
}

// DISPIDs run without a gap from 1 to 0xb, which is 11. Compiled Automation clients may have these
// numbers built in, so a new method needs a new number and the existing ones must not move.
const desc::Interface& ITranslationPreferences::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ITranslationPreferences::GetPreference>("GetPreference", 1, desc::Retval),
      desc::method<&ITranslationPreferences::SetPreference>("SetPreference", 2),
      desc::method<&ITranslationPreferences::ClearPreference>("ClearPreference", 3),
      desc::method<&ITranslationPreferences::ClearAllPreferences>("ClearAllPreferences", 4),
      desc::method<&ITranslationPreferences::GetIthPreferenceTag>("GetIthPreferenceTag", 5, desc::Retval),
      desc::method<&ITranslationPreferences::IncrementChangeCount>("IncrementChangeCount", 6),
      desc::method<&ITranslationPreferences::GetChangeCount>("GetChangeCount", 7, desc::Retval),
      desc::method<&ITranslationPreferences::Clone>("Clone", 8, desc::Retval),
      desc::method<&ITranslationPreferences::MergeInPreferences>("MergeInPreferences", 9),
      desc::method<&ITranslationPreferences::Validate>("Validate", 0xa),
      desc::method<&ITranslationPreferences::ValidateDictionary>("ValidateDictionary", 0xb),
  };
  static const desc::Interface d{iid, "ITranslationPreferences", &desc::dispatchBase(), m};
  return d;
}

// NotificationFrequency has a getter and no setter, so to Automation clients it is a read-only
// property.
const desc::Interface& ISimpleTranslationProgress::descriptor() {
  static constexpr desc::Method m[] = {
      desc::propget<&ISimpleTranslationProgress::get_NotificationFrequency>("NotificationFrequency", 1),
      desc::method<&ISimpleTranslationProgress::NoteBytesProcessed>("NoteBytesProcessed", 2),
      desc::method<&ISimpleTranslationProgress::Done>("Done", 3),
  };
  static const desc::Interface d{iid, "ISimpleTranslationProgress", &desc::dispatchBase(), m};
  return d;
}

// SpecifyDispatchHandle further down has the same DISPID. That is no clash, because a DISPID has
// to be unique only within its own interface.
const desc::Interface& IXlateProgressHelper::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IXlateProgressHelper::SpecifyWaitHandle>("SpecifyWaitHandle", 0x60020000),
  };
  static const desc::Interface d{iid, "IXlateProgressHelper", &desc::dispatchBase(), m};
  return d;
}

// With Retval the text read becomes the value of the call for a late-bound client, though in C++
// it arrives through the BSTR pointer.
const desc::Interface& ITranslationSource::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ITranslationSource::ReadCharacters>("ReadCharacters", 1, desc::Retval),
  };
  static const desc::Interface d{iid, "ITranslationSource", &desc::dispatchBase(), m};
  return d;
}

// The text only goes in, so nothing is marked as a result and the HRESULT is all a caller gets
// back.
const desc::Interface& ITranslationSink::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ITranslationSink::WriteCharacters>("WriteCharacters", 1),
  };
  static const desc::Interface d{iid, "ITranslationSink", &desc::dispatchBase(), m};
  return d;
}

// No row in engineClasses lists this interface, so contractMismatches reports any engine object
// that answers it. It is nevertheless described in the type library.
const desc::Interface& IFancyTranslationSink::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IFancyTranslationSink::WriteSentence>("WriteSentence", 1),
  };
  static const desc::Interface d{iid, "IFancyTranslationSink", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& IHackToPassInterfaceToPrivateObject::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IHackToPassInterfaceToPrivateObject::SpecifyDispatchHandle>("SpecifyDispatchHandle",
                                                                                0x60020000),
  };
  static const desc::Interface d{iid, "IHackToPassInterfaceToPrivateObject", &desc::dispatchBase(), m};
  return d;
}

// This interface is left out of engineTypeLibrary, so registerEngineInterfaces is what makes its
// descriptor available to lookups such as the one in nameOf.
const desc::Interface& ITranslationError::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ITranslationError::LogError>("LogError", 1),
  };
  static const desc::Interface d{iid, "ITranslationError", &desc::dispatchBase(), m};
  return d;
}

// The base is IUnknown and the method has DISPID_UNKNOWN, so it can be called through the vtable
// but not by name through IDispatch. Its descriptor also differs from that of the memory sink in
// the first of the two closing flags, and no proxy class is registered for it below.
const desc::Interface& IMemoryTranslationSource::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IMemoryTranslationSource::SpecifySourceText>("SpecifySourceText", DISPID_UNKNOWN),
  };
  static const desc::Interface d{iid, "IMemoryTranslationSource", &desc::unknownBase(), m, true, false};
  return d;
}

// Like the memory source this is a plain vtable interface, which is why its proxy below derives
// from InterfaceProxy and not from DualProxy.
const desc::Interface& IMemoryTranslationSink::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IMemoryTranslationSink::ExtractTranslatedText>("ExtractTranslatedText", DISPID_UNKNOWN),
  };
  static const desc::Interface d{iid, "IMemoryTranslationSink", &desc::unknownBase(), m, false, false};
  return d;
}

namespace {

// Each override hands its arguments, in their declared order, to forward, whose template argument
// names the interface method to run on the real object. The classes hold no state of their own and
// leave the methods of IDispatch to the DualProxy base. A method added to the interface needs an
// override here and an entry in the descriptor.
class ITranslationEngineProxy final : public DualProxy<ITranslationEngine> {
 public:
  using DualProxy::DualProxy;
  HRESULT GetPreferences(IUnknown** prefs) override {
    return forward<&ITranslationEngine::GetPreferences>(prefs);
  }
  HRESULT SetPreferences(IUnknown* prefs) override {
    return forward<&ITranslationEngine::SetPreferences>(prefs);
  }
  HRESULT GetDefaultPreferences(IUnknown** prefs) override {
    return forward<&ITranslationEngine::GetDefaultPreferences>(prefs);
  }
  HRESULT Translate(BSTR sourceText, BSTR* translatedText) override {
    return forward<&ITranslationEngine::Translate>(sourceText, translatedText);
  }
  HRESULT Translate1(BSTR sourceText, IUnknown* errorInterface, BSTR* translatedText) override {
    return forward<&ITranslationEngine::Translate1>(sourceText, errorInterface, translatedText);
  }
  HRESULT StartTranslation(IUnknown* translationSource, IUnknown* translationSink,
                           IUnknown* translationProgress, IUnknown* errorInterface,
                           IDispatch** backgroundTranslation) override {
    // The first four arguments all have type IUnknown*, so the compiler would accept them in any
    // order; they must stay as source, sink, progress, error.
    return forward<&ITranslationEngine::StartTranslation>(
        translationSource, translationSink, translationProgress, errorInterface, backgroundTranslation);
  }
};

// Every member pointer here must name ITranslationEngine2, even where ITranslationEngine has a
// method of the same name and parameters. The two are separate interfaces, each with its own IID
// and vtable.
class ITranslationEngine2Proxy final : public DualProxy<ITranslationEngine2> {
 public:
  using DualProxy::DualProxy;
  HRESULT get_ShortVersionString(BSTR* verString) override {
    return forward<&ITranslationEngine2::get_ShortVersionString>(verString);
  }
  HRESULT get_LongVersionString(BSTR* verString) override {
    return forward<&ITranslationEngine2::get_LongVersionString>(verString);
  }
  HRESULT get_SourceLanguageName(BSTR* langName) override {
    return forward<&ITranslationEngine2::get_SourceLanguageName>(langName);
  }
  HRESULT get_TargetLanguageName(BSTR* langName) override {
    return forward<&ITranslationEngine2::get_TargetLanguageName>(langName);
  }
  // The property deals in IDispatch pointers while GetDefaultPreferences gives an IUnknown. The
  // types have to follow the interface exactly, or override would not compile.
  HRESULT get_Preferences(IDispatch** prefs) override {
    return forward<&ITranslationEngine2::get_Preferences>(prefs);
  }
  HRESULT put_Preferences(IDispatch* prefs) override {
    return forward<&ITranslationEngine2::put_Preferences>(prefs);
  }
  HRESULT GetDefaultPreferences(IUnknown** prefs) override {
    return forward<&ITranslationEngine2::GetDefaultPreferences>(prefs);
  }
  HRESULT Translate(BSTR sourceText, BSTR* translatedText) override {
    return forward<&ITranslationEngine2::Translate>(sourceText, translatedText);
  }
  HRESULT Translate1(BSTR sourceText, IUnknown* errorInterface, BSTR* translatedText) override {
    return forward<&ITranslationEngine2::Translate1>(sourceText, errorInterface, translatedText);
  }
  HRESULT StartTranslation(IUnknown* translationSource, IUnknown* translationSink,
                           IUnknown* translationProgress, IUnknown* errorInterface,
                           IDispatch** backgroundTranslation) override {
    return forward<&ITranslationEngine2::StartTranslation>(
        translationSource, translationSink, translationProgress, errorInterface, backgroundTranslation);
  }
};

class IAlternateWordProxy final : public DualProxy<IAlternateWord> {
 public:
  using DualProxy::DualProxy;
  // The first five parameters describe the word pair and go in; the four VARIANT pointers are for
  // the real object to fill. All four have the same type, so a swap here would silently exchange
  // the result lists.
  HRESULT GenerateAlternateWords(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                 VARIANT* alternatesTexts, VARIANT* alternatesPOSes,
                                 VARIANT* alternatesDictWordLens, VARIANT* alternatesDictIDs) override {
    return forward<&IAlternateWord::GenerateAlternateWords>(srcWord, srcPOS, trgWord, trgPOS, dictWordLen,
                                                            alternatesTexts, alternatesPOSes,
                                                            alternatesDictWordLens, alternatesDictIDs);
  }
  // Takes the same five inputs plus an index, and returns single values where the method above
  // returns VARIANTs. Three of the four outputs are UINT pointers, so only their order keeps part
  // of speech, length and dictionary ID apart.
  HRESULT GenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                   INT chosenIdx, BSTR* alternateText, UINT* alternatePOS,
                                   UINT* alternatesDictWordLen, UINT* alternateDictID) override {
    return forward<&IAlternateWord::GenerateChosenInflection>(srcWord, srcPOS, trgWord, trgPOS, dictWordLen,
                                                              chosenIdx, alternateText, alternatePOS,
                                                              alternatesDictWordLen, alternateDictID);
  }
};

class ISentenceEndFinderProxy final : public DualProxy<ISentenceEndFinder> {
 public:
  using DualProxy::DualProxy;
  // The source is an IDispatch here, although StartTranslation takes its source as an IUnknown; an
  // implementation cannot treat the two parameters as the same pointer type.
  HRESULT FindNextEnd(IDispatch* translationSource, INT startFrom, INT* sentenceEnd) override {
    return forward<&ISentenceEndFinder::FindNextEnd>(translationSource, startFrom, sentenceEnd);
  }
};

class IBackgroundTranslationProxy final : public DualProxy<IBackgroundTranslation> {
 public:
  using DualProxy::DualProxy;
  HRESULT Terminate() override { return forward<&IBackgroundTranslation::Terminate>(); }
  HRESULT get_Progress(INT* pVal) override { return forward<&IBackgroundTranslation::get_Progress>(pVal); }
  HRESULT get_Running(LONG* pVal) override { return forward<&IBackgroundTranslation::get_Running>(pVal); }
  // The order differs from StartTranslation: preferences come first and there is no error
  // interface, which is set separately through SetErrorInterface. Arguments copied from one call
  // to the other would compile and reach the wrong parameters.
  HRESULT Start(IUnknown* TranslationPreferences, IUnknown* translationSource, IUnknown* translationSink,
                IUnknown* translationProgress) override {
    return forward<&IBackgroundTranslation::Start>(TranslationPreferences, translationSource, translationSink,
                                                   translationProgress);
  }
  // By COM rules an interface pointer returned this way carries a reference that the caller must
  // release.
  HRESULT GetErrorInterface(IUnknown** errorInterface) override {
    return forward<&IBackgroundTranslation::GetErrorInterface>(errorInterface);
  }
  HRESULT SetErrorInterface(IUnknown* errorInterface) override {
    return forward<&IBackgroundTranslation::SetErrorInterface>(errorInterface);
  }
};

// Several methods here share a signature, such as MergeInPreferences and Validate, which both take
// one IUnknown pointer. Naming the wrong one in forward would still compile, so the member pointer
// has to be checked by eye against the override around it.
class ITranslationPreferencesProxy final : public DualProxy<ITranslationPreferences> {
 public:
  using DualProxy::DualProxy;
  HRESULT GetPreference(BSTR prefName, BSTR* prefValue) override {
    return forward<&ITranslationPreferences::GetPreference>(prefName, prefValue);
  }
  // Name and value are both BSTR, so it is their order alone that tells them apart.
  HRESULT SetPreference(BSTR prefName, BSTR prefValue) override {
    return forward<&ITranslationPreferences::SetPreference>(prefName, prefValue);
  }
  HRESULT ClearPreference(BSTR prefName) override {
    return forward<&ITranslationPreferences::ClearPreference>(prefName);
  }
  HRESULT ClearAllPreferences() override { return forward<&ITranslationPreferences::ClearAllPreferences>(); }
  HRESULT GetIthPreferenceTag(INT index, BSTR* prefName) override {
    return forward<&ITranslationPreferences::GetIthPreferenceTag>(index, prefName);
  }
  HRESULT IncrementChangeCount() override {
    return forward<&ITranslationPreferences::IncrementChangeCount>();
  }
  HRESULT GetChangeCount(INT* changeCount) override {
    return forward<&ITranslationPreferences::GetChangeCount>(changeCount);
  }
  // The copy comes back as an IUnknown, so a caller has to query it for ITranslationPreferences
  // before reading any values.
  HRESULT Clone(IUnknown** copiedPreferenceObject) override {
    return forward<&ITranslationPreferences::Clone>(copiedPreferenceObject);
  }
  HRESULT MergeInPreferences(IUnknown* copyFromPreferenceObject) override {
    return forward<&ITranslationPreferences::MergeInPreferences>(copyFromPreferenceObject);
  }
  HRESULT Validate(IUnknown* errorInterface) override {
    return forward<&ITranslationPreferences::Validate>(errorInterface);
  }
  HRESULT ValidateDictionary(BSTR dictionaryName, IUnknown* errorInterface) override {
    return forward<&ITranslationPreferences::ValidateDictionary>(dictionaryName, errorInterface);
  }
};

class ISimpleTranslationProgressProxy final : public DualProxy<ISimpleTranslationProgress> {
 public:
  using DualProxy::DualProxy;
  HRESULT get_NotificationFrequency(float* pVal) override {
    return forward<&ISimpleTranslationProgress::get_NotificationFrequency>(pVal);
  }
  // The count is handed over as it is, with no conversion between bytes and characters on the way.
  HRESULT NoteBytesProcessed(INT nCharacters) override {
    return forward<&ISimpleTranslationProgress::NoteBytesProcessed>(nCharacters);
  }
  HRESULT Done(LONG terminatedNormally) override {
    return forward<&ISimpleTranslationProgress::Done>(terminatedNormally);
  }
};

class IXlateProgressHelperProxy final : public DualProxy<IXlateProgressHelper> {
 public:
  using DualProxy::DualProxy;
  // The handle travels as a plain 32-bit number. This override does not duplicate it or take
  // ownership, so the number must still mean something where the real object runs.
  HRESULT SpecifyWaitHandle(UINT theWaitHandle) override {
    return forward<&IXlateProgressHelper::SpecifyWaitHandle>(theWaitHandle);
  }
};

class ITranslationSourceProxy final : public DualProxy<ITranslationSource> {
 public:
  using DualProxy::DualProxy;
  // Under COM's memory rules the BSTR placed in data belongs to the caller, who frees it with
  // SysFreeString.
  HRESULT ReadCharacters(BSTR* data) override { return forward<&ITranslationSource::ReadCharacters>(data); }
};

class ITranslationSinkProxy final : public DualProxy<ITranslationSink> {
 public:
  using DualProxy::DualProxy;
  // As an input the BSTR remains the caller's property; an implementation that wants to keep the
  // text has to copy it.
  HRESULT WriteCharacters(BSTR data) override { return forward<&ITranslationSink::WriteCharacters>(data); }
};

class IFancyTranslationSinkProxy final : public DualProxy<IFancyTranslationSink> {
 public:
  using DualProxy::DualProxy;
  // Ten VARIANTs in a row are passed by value, two for the shared word entries and four each for
  // source and target words. Nothing but their position identifies them, so this list, the forward
  // call and the interface declaration must agree exactly.
  HRESULT WriteSentence(VARIANT sharedWordEntryArray_DictID, VARIANT sharedWordEntryArray_DictWordLen,
                        VARIANT srcWordsArray_Start, VARIANT srcWordsArray_Length,
                        VARIANT srcWordsArray_PartOfSpeech, VARIANT srcWordsArray_WhichSharedWordEntry,
                        VARIANT trgWordsArray_Start, VARIANT trgWordsArray_Length,
                        VARIANT trgWordsArray_PartOfSpeech, VARIANT trgWordsArray_WhichSharedWordEntry,
                        INT inputTextConsumed, BSTR outputText) override {
    return forward<&IFancyTranslationSink::WriteSentence>(
        sharedWordEntryArray_DictID, sharedWordEntryArray_DictWordLen, srcWordsArray_Start,
        srcWordsArray_Length, srcWordsArray_PartOfSpeech, srcWordsArray_WhichSharedWordEntry,
        trgWordsArray_Start, trgWordsArray_Length, trgWordsArray_PartOfSpeech,
        trgWordsArray_WhichSharedWordEntry, inputTextConsumed, outputText);
  }
};

class IHackToPassInterfaceToPrivateObjectProxy final : public DualProxy<IHackToPassInterfaceToPrivateObject> {
 public:
  using DualProxy::DualProxy;
  // The pointer is an input, so an object that keeps it beyond the call has to add its own
  // reference.
  HRESULT SpecifyDispatchHandle(IDispatch* dispatch) override {
    return forward<&IHackToPassInterfaceToPrivateObject::SpecifyDispatchHandle>(dispatch);
  }
};

class ITranslationErrorProxy final : public DualProxy<ITranslationError> {
 public:
  using DualProxy::DualProxy;
  // The four VARIANT arguments are interchangeable to the compiler, as are the two LONG codes in
  // front of them; severity has to stay ahead of the error code.
  HRESULT LogError(LONG severityCode, LONG errorCode, VARIANT arg1, VARIANT arg2, VARIANT arg3, VARIANT arg4,
                   BSTR messageSummary) override {
    return forward<&ITranslationError::LogError>(severityCode, errorCode, arg1, arg2, arg3, arg4,
                                                 messageSummary);
  }
};

// The interface has no IDispatch part, so there is nothing for DualProxy to serve and the plain
// base is enough.
class IMemoryTranslationSinkProxy final : public InterfaceProxy<IMemoryTranslationSink> {
 public:
  using InterfaceProxy::InterfaceProxy;
  HRESULT ExtractTranslatedText(BSTR* data) override {
    return forward<&IMemoryTranslationSink::ExtractTranslatedText>(data);
  }
};

}  // namespace

// Safe to call repeatedly and from several threads: the first call does the work and others
// arriving meanwhile wait for it to finish. contractMismatches relies on this by calling it at
// every check. If a registration throws, std::call_once leaves the flag unset, and the next call
// starts again from the top of the list.
void registerEngineInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    desc::registerInterface(ITranslationEngine::descriptor());
    desc::registerInterface(ITranslationEngine2::descriptor());
    desc::registerInterface(IAlternateWord::descriptor());
    desc::registerInterface(ISentenceEndFinder::descriptor());
    desc::registerInterface(IBackgroundTranslation::descriptor());
    desc::registerInterface(ITranslationPreferences::descriptor());
    desc::registerInterface(ISimpleTranslationProgress::descriptor());
    desc::registerInterface(IXlateProgressHelper::descriptor());
    desc::registerInterface(ITranslationSource::descriptor());
    desc::registerInterface(ITranslationSink::descriptor());
    desc::registerInterface(IFancyTranslationSink::descriptor());
    desc::registerInterface(IHackToPassInterfaceToPrivateObject::descriptor());
    desc::registerInterface(ITranslationError::descriptor());
    desc::registerInterface(IMemoryTranslationSource::descriptor());
    desc::registerInterface(IMemoryTranslationSink::descriptor());
    // Fourteen proxies follow fifteen descriptors, the difference being IMemoryTranslationSource.
    // A new interface that must work between apartments needs a line in both lists, since a
    // descriptor alone registers no proxy class.
    registerProxy<ITranslationEngineProxy>();
    registerProxy<ITranslationEngine2Proxy>();
    registerProxy<IAlternateWordProxy>();
    registerProxy<ISentenceEndFinderProxy>();
    registerProxy<IBackgroundTranslationProxy>();
    registerProxy<ITranslationPreferencesProxy>();
    registerProxy<ISimpleTranslationProgressProxy>();
    registerProxy<IXlateProgressHelperProxy>();
    registerProxy<ITranslationSourceProxy>();
    registerProxy<ITranslationSinkProxy>();
    registerProxy<IFancyTranslationSinkProxy>();
    registerProxy<IHackToPassInterfaceToPrivateObjectProxy>();
    registerProxy<ITranslationErrorProxy>();
    registerProxy<IMemoryTranslationSinkProxy>();
  });
}

}  // namespace ej
