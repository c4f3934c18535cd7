/*
 * Describes the version interface for late binding and builds the answer to its one method from a
 * module's address and declared strings.
 */
#include "codeconv/com/zorv_version.h"

#include "platform/com/registration.h"

namespace quorel_itf {

using namespace platform::com;

const desc::Interface& IZorvVersion::descriptor() {
  static constexpr desc::Method methods[] = {
      desc::method<&IZorvVersion::GetVersion>("GetVersion", 0x65),
  };
  static const desc::Interface d{iid, "IZorvVersion", &desc::dispatchBase(), methods};
  return d;
}

HRESULT answerGetVersion(const void* address, const char* description, const char* version, BSTR* title,
                         BSTR* path, BSTR* fileVersion) {
  return guarded([&] {
    // A null or empty string becomes "--".
    auto text = [](const char* s) { return Bstr::FromCp932(s && *s ? s : "--"); };
    // All three strings are built before any is handed over, so an exception leaves the outputs
    // unset and the finished strings are freed.
    Bstr t = text(description);
    Bstr p = Bstr::FromCp932(modulePathOf(address));
    Bstr v = text(version);
    if (title) *title = t.Detach();
    if (path) *path = p.Detach();
    if (fileVersion) *fileVersion = v.Detach();
    return S_OK;
  });
}

}  // namespace quorel_itf
