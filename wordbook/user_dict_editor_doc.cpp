/*
 * Runs the editor's start-up: FindDictionaries gets the dictionary paths from a short-lived
 * settings client, and OnNewDocument then opens the user dictionary through the entry cache. Each
 * step that fails shows its own message and returns false, which ends the sequence. Exceptions
 * from the settings client are caught step by step, a thrown `long` being shown as an HRESULT.
 */
#include "wordbook/user_dict_editor_doc.h"

#include <cstdio>
#include <exception>

#include "platform/text/ascii.h"
#include "wordbook/entry_group.h"

namespace wordbook {
namespace {

std::string WithHResult(const char* prefix, long hr) {
  char text[96];
  // The mask keeps the low 32 bits where long has 64: -2147467259 prints as 0x80004005, without
  // leading F digits.
  std::snprintf(text, sizeof text, "%s HRESULT = 0x%08lx", prefix,
                static_cast<unsigned long>(hr) & 0xFFFFFFFFul);
  return text;
}

// The text after the last "." of a path, or empty.
std::string_view ExtensionOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
}

}  // namespace

CVZUserDictEditorDoc::CVZUserDictEditorDoc(PreferencesMaker makePreferences, EditorMessages& messages)
    : makePreferences_(std::move(makePreferences)), messages_(messages) {}

CVZUserDictEditorDoc::~CVZUserDictEditorDoc() { entries_.Close(); }

bool CVZUserDictEditorDoc::FindDictionaries() {
  std::unique_ptr<VelzaPreferences> preferences;
  try {
    preferences = makePreferences_();
    // Thrown only to reach the catch-all below, so a null client gives the same message as a
    // failed one.
    if (!preferences) throw std::runtime_error("no settings client");
  } catch (long hr) {
    messages_.Show(WithHResult("new CVelzaPref Error!", hr), MessageIcon::None);
    return false;
  } catch (...) {
    messages_.Show("new CVelzaPref Error!!", MessageIcon::None);
    return false;
  }
  try {
    preferences->vzInitializePreferences();
  } catch (long hr) {
    messages_.Show(WithHResult("vzInitializePreferences() Error!", hr), MessageIcon::None);
    return false;
  } catch (...) {
    messages_.Show("vzInitializePreferences() Error!!", MessageIcon::None);
    return false;
  }

  // Cleared so that a repeated start-up cannot keep a path the settings no longer name.
  userPath_.clear();
  systemPath_.clear();
  std::vector<std::string> paths;
  try {
    paths = preferences->vzGetDictionaries();
  } catch (long hr) {
    // Once vzInitializePreferences has succeeded, every way out has to call
    // vzTerminatePreferences; here it comes before the message.
    preferences->vzTerminatePreferences();
    messages_.Show(WithHResult("vzGetDictionaries() Error!", hr), MessageIcon::None);
    return false;
  } catch (...) {
    preferences->vzTerminatePreferences();
    messages_.Show("vzGetDictionaries() Error!!", MessageIcon::None);
    return false;
  }
  for (const std::string& path : paths) {
    const std::string_view extension = ExtensionOf(path);
    if (platform::text::SameAsciiNoCase(extension, "VLZu")) {
      userPath_ = path;
    } else if (platform::text::SameAsciiNoCase(extension, "VLZs")) {
      systemPath_ = path;
    }
  }
  preferences->vzTerminatePreferences();
  preferences.reset();

  if (userPath_.empty()) {
    messages_.Show(Sjis("ユーザ辞書が見つからない"), MessageIcon::Exclamation);
    return false;
  }
  // The system dictionary is only looked up, not opened here, yet start-up fails without it.
  if (systemPath_.empty()) {
    messages_.Show(Sjis("システム辞書が見つからない"), MessageIcon::None);
    return false;
  }
  return true;
}

bool CVZUserDictEditorDoc::OnNewDocument() {
  if (!FindDictionaries()) return false;
  if (!entries_.Open(userPath_)) {
    messages_.Show(Sjis("英和翻訳ユーザ辞書[") + userPath_ + Sjis("]のオープンに失敗しました。"),
                   MessageIcon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace wordbook
