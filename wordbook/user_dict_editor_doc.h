// The user dictionary editor's document: finds the user and system dictionaries that the E-to-J
// settings name, opens the user dictionary and owns its entry cache.
//
// Plain class: the editor's window (wordbook/ GUI) creates one, calls OnNewDocument at start-up
// and ends the start-up when it answers false; the messages it shows go through
// EditorMessages, so tests read them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "wordbook/user_dict_entry_cache.h"
#include "wordbook/velza_preferences.h"

namespace wordbook {

enum class MessageIcon { None, Exclamation };

/// Where the document's messages go: a message box in the editor.
class EditorMessages {
 public:
  virtual ~EditorMessages() = default;
  /// `text` is code page 932.
  virtual void Show(const std::string& text, MessageIcon icon) = 0;
};

class CVZUserDictEditorDoc {
 public:
  /// Makes the settings client; may throw the HRESULT as a `long`, or anything else.
  using PreferencesMaker = std::function<std::unique_ptr<VelzaPreferences>()>;

  /// `messages` must outlive the document.
  CVZUserDictEditorDoc(PreferencesMaker makePreferences, EditorMessages& messages);
  ~CVZUserDictEditorDoc();
  CVZUserDictEditorDoc(const CVZUserDictEditorDoc&) = delete;
  CVZUserDictEditorDoc& operator=(const CVZUserDictEditorDoc&) = delete;

  /// Start-up: asks the settings for their dictionary files, takes the last ".VLZu" as the user
  /// dictionary and the last ".VLZs" as the system dictionary (extensions compared without
  /// case), opens the user dictionary and fills the cache. False, after its message, when the
  /// settings cannot be read, either dictionary is missing or the user dictionary cannot be
  /// opened.
  bool OnNewDocument();

  /// Code page 932 paths; empty before a successful start-up.
  const std::string& UserDictionaryPath() const { return userPath_; }
  const std::string& SystemDictionaryPath() const { return systemPath_; }

  UserDictEntryCache& Entries() { return entries_; }
  const UserDictEntryCache& Entries() const { return entries_; }

 private:
  bool FindDictionaries();

  PreferencesMaker makePreferences_;
  EditorMessages& messages_;
  std::string userPath_;
  std::string systemPath_;
  UserDictEntryCache entries_;
};

}  // namespace wordbook
