/*
 * Makes a late-bound call in two steps: the name is resolved to a DISPID, then Invoke runs with
 * the arguments reversed, and the HRESULT of the last step reached ends up in the outcome.
 * Exception texts are copied out before their BSTRs are freed.
 */
#include "platform/com/dispatch.h"

#include <cstring>
#include <string>
#include <vector>

namespace platform::com {

DispatchOutcome callByName(IDispatch* target, std::u16string_view name, WORD flags,
                           std::span<const VARIANT> args) {
  DispatchOutcome out;
  if (!target) {
    out.hr = E_POINTER;
    return out;
  }
  std::u16string n(name);
  OLECHAR* names[] = {n.data()};
  DISPID id = DISPID_UNKNOWN;
  out.hr = target->GetIDsOfNames(IID{}, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(out.hr)) return out;

  // Arguments go in reverse order; the callee only reads them, so shallow copies suffice.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // The named argument labels rgvarg[0], the last one the caller gave: {index, value} reverses to
  // {value, index}, so the value gets the DISPID_PROPERTYPUT label.
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  EXCEPINFO excep;
  std::memset(&excep, 0, sizeof excep);
  UINT argErr = 0;
  out.hr = target->Invoke(id, IID{}, LOCALE_USER_DEFAULT, flags, &params, &out.result, &excep, &argErr);
  if (out.hr == DISP_E_EXCEPTION) {
    // Source and description may stay null until this callback fills them in, so it runs before
    // they are read.
    if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
    out.scode = excep.scode;
    if (excep.bstrSource) out.source.assign(excep.bstrSource, SysStringLen(excep.bstrSource));
    if (excep.bstrDescription)
      out.description.assign(excep.bstrDescription, SysStringLen(excep.bstrDescription));
  }
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  return out;
}

}  // namespace platform::com
