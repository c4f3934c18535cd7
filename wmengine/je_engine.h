// The engine behind wmengine's entry points: the classic J-to-E translator (analyzer and
// transfer engine in this process) with its word services, over the engine profile that tzcore
// shares (HKCU\Software\Quorel\tzcore\Wmcl\C1, DICP "dir" naming the dictionary folder).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classic/common/engine_profile.h"
#include "wmengine/wmengine_abi.h"

namespace classic {
class ClassicJeTranslator;
class WordServices;
}  // namespace classic

namespace wmengine {

class JeEngine {
 public:
  JeEngine();
  ~JeEngine();

  // Loads the dictionaries and the grammar from DICP "dir"; false when the engine cannot work.
  bool Init();
  bool Ready() const { return translator_ != nullptr; }

  // One sentence (word: one word) of Shift-JIS, at most kInputLimit bytes: the code and the
  // English (at most kOutputBuffer - 1 bytes).
  Code Translate(std::string_view japanese, bool word, std::string* english);
  // Asks a running translation to stop at its next check.
  void Interrupt();

  // The alternatives of the word at English byte `position` of the last result: its span there
  // and the alternatives separated by 0x01; false when it has none.
  bool OtherWord(int position, int* start, int* end, std::string* alternatives);
  // The word OtherWord named now has a text of `newLength` bytes (its old length `oldLength`).
  void SetOtherWord(int oldLength, int newLength);
  // The links of the word at English byte `position` / Japanese character `index`: groups
  // "Estart,Elength Jstart,Jlength" of every word of the last result it links.
  std::string LinksFromEnglish(int position) const;
  std::string LinksFromJapanese(int index) const;

  Settings* CurrentSettings() { return &settings_; }
  // Takes the settings; false when a value is out of its range.
  bool SetSettings(const Settings& settings);
  // Uses (path) or releases (null) technical dictionary n (1 or 2): 1, or negative on failure.
  int SetTechnicalDictionary(int n, const char* path);
  // Looks a word up (flag 1: exactly, 0: as a prefix); the hits go to DIC_DISP\BDIC.
  void LookUp(std::string_view word, int flag);

 private:
  struct Word {
    int englishStart, englishLength, japaneseStart, japaneseLength;
  };
  std::vector<Word> Words() const;
  bool Start();

  classic::EngineProfile profile_;
  class Host;
  std::unique_ptr<Host> host_;
  std::unique_ptr<classic::ClassicJeTranslator> translator_;
  std::unique_ptr<classic::WordServices> words_;
  Settings settings_;
  bool restart_ = false;
};

}  // namespace wmengine
