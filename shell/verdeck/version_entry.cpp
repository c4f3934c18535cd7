/*
 * Lists the registered components, asks them for title and version over COM, and words the outcome
 * for the user. CollectEntries fills each entry from the registry, GetEntryVersion then replaces
 * its result with what the server answers, and the text functions read `found` and `status` from
 * there. InstallInformation is separate and reads only its own registry key.
 */
#include "shell/verdeck/version_entry.h"

#include <cstdio>

#include "platform/com/activation.h"
#include "platform/com/types.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"
#include "shell/components/component_key.h"
#include "shell/version/zorv_version.h"

namespace shell::verdeck {

using namespace platform::com;

std::string StatusText(int status) {
  static const char* const kTexts[] = {
      "「正常です。」",
      "「エラー：正しいProgIDではありません。」",
      "「エラー：正しいCLSIDではありません。」",
      "「エラー：コンポーネントパスの情報が取得できません。」",
      "「エラー：コンポーネントが存在しません。」",
      "「エラー：共通インターフェースの取得に失敗しました。」",
      "「エラー：不正なメソッドです。」",
      "「修復：不正なコンポーネント情報は削除されました。」",
  };
  // The status is the index, so the order of the texts must follow the status values. 7 gives the
  // last text; 8 and -1 give an empty string.
  return status >= 0 && status < 8 ? kTexts[status] : std::string();
}

VersionList CollectEntries() {
  VersionList list;
  for (const std::string& progId : ComponentProgIds(kMaker)) {
    auto entry = std::make_unique<VersionEntry>();
    entry->Locate(progId);
    // Kept apart from `status`, which GetEntryVersion overwrites, so the server is still refused
    // on a later call.
    entry->outsideSuite = entry->status == kServerOutsideSuite;
    list.push_back(std::move(entry));
  }
  return list;
}

int GetEntryVersion(VersionEntry& entry) {
  // Clears `found` as well, since RepairEntry sets it before asking. An earlier title and version
  // stay in the entry.
  auto fail = [&](int status) {
    entry.found = false;
    entry.status = status;
    return 0;
  };
  if (entry.outsideSuite) return fail(kVersionNoInterface);
  // The interface's description (and with it its proxy) must be known to call another process.
  static const bool described = [] {
    // Runs once in the process, at the first call that gets here; the language guards a local
    // static against two threads arriving together.
    desc::registerInterface(version::IZorvVersion::descriptor());
    return true;
  }();
  (void)described;
  CLSID clsid{};
  const std::u16string progId = platform::text::Utf8ToUtf16(entry.progId);
  if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) return fail(kVersionBadProgId);
  ComPtr<version::IZorvVersion> object;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              version::IZorvVersion::iid, object.putVoid())) ||
      !object)
    return fail(kVersionNoInterface);
  Bstr title, path, version;
  if (FAILED(object->GetVersion(title.Receive(), path.Receive(), version.Receive())))
    return fail(kVersionBadMethod);
  entry.title = platform::text::Utf16ToUtf8(title.View());
  entry.version = platform::text::Utf16ToUtf8(version.View());
  entry.found = true;
  entry.status = kVersionOk;
  return 1;
}

std::vector<std::string> InstallInformation() {
  namespace reg = platform::registry;
  std::vector<std::string> lines;
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, "Software\\Quorel\\InstallInformation", 0, 0, &key) !=
      reg::ERROR_SUCCESS)
    return lines;
  for (reg::DWORD i = 0;; ++i) {
    char name[1024];
    // `nameSize` goes in as the buffer size and comes back as the name's length, so it must be set
    // anew for each value.
    reg::DWORD nameSize = sizeof name, type = 0, size = 0;
    if (reg::RegEnumValue(key, i, name, &nameSize, &type, nullptr, &size) != reg::ERROR_SUCCESS) break;
    if (type != reg::REG_SZ && type != reg::REG_EXPAND_SZ) continue;
    std::string data;
    // The value's bytes are taken as CP932 and converted, as the dialog expects UTF-8. A value
    // that cannot be read is left out and the loop goes on.
    if (reg::RegGetString(key, name, &data) == reg::ERROR_SUCCESS)
      lines.push_back(platform::text::Cp932ToUtf8(data));
  }
  reg::RegCloseKey(key);
  return lines;
}

int CountFaulty(const VersionList& list) {
  int n = 0;
  // Entries whose key was deleted count too, because their `found` stays false.
  for (const auto& e : list)
    if (!e->found) ++n;
  return n;
}

std::string ResultText(const VersionList& list) {
  if (list.empty()) return "インストールされているコンポーネントはありません。";
  if (CountFaulty(list) == 0) return "すべてのコンポーネントは正常にインストールされています。";
  return "いくつかのコンポーネント情報が取得できません。\r\n「詳細」ボタンを押して内容を確認してください。";
}

std::string DetailsText(const VersionList& list) {
  char head[160];
  // The total comes first, then the faulty ones: 3 entries with 2 faulty give "3 個中 2 個". The
  // fixed text takes a little over 100 bytes in UTF-8, which leaves room in `head` for both
  // numbers.
  std::snprintf(
      head, sizeof head,
      "%d 個中 %d 個のコンポーネントに異常がみられます。\r\n\r\n------------------------------\r\n\r\n",
      static_cast<int>(list.size()), CountFaulty(list));
  std::string text = head;
  for (const auto& e : list) {
    text += e->progId + "\r\n";
    if (e->found)
      text += "    " + e->title + "\r\n    " + e->version + "\r\n\r\n";
    else
      text += "    " + StatusText(e->status) + "\r\n\r\n";
  }
  return text;
}

}  // namespace shell::verdeck
