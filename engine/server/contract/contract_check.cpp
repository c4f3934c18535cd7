/*
 * Compares what a live object answers through QueryInterface with its row in the class table and
 * returns each difference as a line of text. The mapped interfaces are tried first, then the
 * family outside the map, then IDispatch and error information. Later steps lean on earlier ones:
 * an interface already reported as unanswered is not reported again by the checks that follow.
 */
#include "engine/server/contract/contract_check.h"

#include "engine/server/contract/engine_interfaces.h"
#include "shell/version/zorv_version.h"

namespace ej {
namespace {

void* query(IUnknown* object, const IID& iid) {
  void* p = nullptr;
  if (FAILED(object->QueryInterface(iid, &p))) return nullptr;
  // The reference is given back at once, so the returned pointer owns nothing and the caller's own
  // reference to the object must outlast its use.
  static_cast<IUnknown*>(p)->Release();  // only the address is compared
  return p;
}

bool listed(const ClassContract& c, const IID& iid) {
  for (const IID* i : c.interfaces)
    if (*i == iid) return true;
  return false;
}

std::string nameOf(const IID& iid) {
  if (iid == IUnknown::iid) return "IUnknown";
  if (iid == IDispatch::iid) return "IDispatch";
  if (iid == ISupportErrorInfo::iid) return "ISupportErrorInfo";
  if (iid == shell::version::IZorvVersion::iid) return "IZorvVersion";
  if (const desc::Interface* d = desc::findInterface(iid)) return d->name;
  return iid.str();
}

}  // namespace

std::vector<std::string> contractMismatches(IUnknown* object, const ClassContract& c) {
  // Registration comes first because nameOf finds the engine's interface names through
  // desc::findInterface; without a descriptor a message would show the bare IID.
  registerEngineInterfaces();
  std::vector<std::string> out;
  std::string cls = c.name;
  if (!object) return {cls + ": no object"};
  void* identity = query(object, IUnknown::iid);
  for (const IID* iid : c.interfaces) {
    void* p = query(object, *iid);
    if (!p) {
      out.push_back(cls + " does not answer " + nameOf(*iid));
      continue;
    }
    // COM compares objects by their IUnknown pointer, so asking through any interface has to lead
    // back to the same address.
    if (query(static_cast<IUnknown*>(p), IUnknown::iid) != identity)
      out.push_back(cls + ": IUnknown through " + nameOf(*iid) + " is another object");
  }
  // The engine's family and the component shell's version interface.
  const IID* family[] = {&ITranslationEngine::iid,
                         &ITranslationEngine2::iid,
                         &IAlternateWord::iid,
                         &ISentenceEndFinder::iid,
                         &IBackgroundTranslation::iid,
                         &ITranslationPreferences::iid,
                         &ISimpleTranslationProgress::iid,
                         &IXlateProgressHelper::iid,
                         &ITranslationSource::iid,
                         &ITranslationSink::iid,
                         &IFancyTranslationSink::iid,
                         &IMemoryTranslationSource::iid,
                         &IMemoryTranslationSink::iid,
                         &IHackToPassInterfaceToPrivateObject::iid,
                         &ITranslationError::iid,
                         &shell::version::IZorvVersion::iid,
                         &ISupportErrorInfo::iid};
  for (const IID* iid : family)
    if (!listed(c, *iid) && query(object, *iid))
      out.push_back(cls + " answers " + nameOf(*iid) + ", which is not in its map");
  // The two addresses must be equal, which shows that the named dual itself serves IDispatch. A
  // null answer is left to the map check above.
  if (void* d = query(object, IDispatch::iid); d && d != query(object, *c.dispatchVia))
    out.push_back(cls + ": IDispatch is not served by " + nameOf(*c.dispatchVia));
  ComPtr<ISupportErrorInfo> support;
  object->QueryInterface(ISupportErrorInfo::iid, support.putVoid());
  if (c.errorInfoFor) {
    if (support) {
      for (const IID* iid : c.interfaces) {
        // S_FALSE is a success code, so the exact value is compared. For TranslationEngine,
        // ITranslationEngine must give S_OK and the other five mapped interfaces S_FALSE.
        HRESULT want = *iid == *c.errorInfoFor ? S_OK : S_FALSE;
        if (support->InterfaceSupportsErrorInfo(*iid) != want)
          out.push_back(cls + ": error information answer for " + nameOf(*iid) + " is wrong");
      }
    }
  }
  return out;
}

}  // namespace ej
