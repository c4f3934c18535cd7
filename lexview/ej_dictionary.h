// CEJDictionary: the browser's hold on the E-to-J dictionaries, through vzclient's
// CVelzaDictionary: the headwords of the last search, and a cursor over them from which the hit
// list reads each hit's dictionary and the detail pane each hit's entry text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clients/vzclient/velza_dictionary.h"

namespace lexview {

class CEJDictionary {
 public:
  using Factory = std::function<std::unique_ptr<vzclient::CVelzaDictionary>()>;
  // `factory` makes the client object (tests pass one over a fake); null: vzclient's own.
  explicit CEJDictionary(Factory factory = nullptr);
  ~CEJDictionary();
  CEJDictionary(const CEJDictionary&) = delete;
  CEJDictionary& operator=(const CEJDictionary&) = delete;

  // 1, or 0 when the client object cannot be made or opened (the client has shown why).
  int Initialize();
  void Terminate();
  bool HasDictionary() const { return dictionary_ != nullptr; }

  // The headwords that begin with `word` (prefix 1) or equal it (0), at most maxCount.
  int Search(const std::string& word, int maxCount, int prefix);
  // The next cached hit: its headword and its dictionary type; -1 at the end.
  short NextHit(std::string& headword);
  // The dictionary of the hit last read; 0 without a client object.
  int GetDictionaryName(int type, std::string& out, size_t size) const;
  // Puts the cursor on the first cached hit equal to `word`; when none is, searches the whole
  // word afresh. The number of cached hits (-1 without a client object).
  short PositionAt(const std::string& word, int maxCount);
  // The next hit equal to `word` from the cursor on: its dictionary label, a line break and
  // its entry text, all within `size` bytes; its type, or -1 when none is left.
  short NextDetail(const std::string& word, std::string& out, size_t size);

  int HitCount() const { return hitCount_; }
  const std::vector<std::string>& Hits() const { return hits_; }

 private:
  Factory factory_;
  std::unique_ptr<vzclient::CVelzaDictionary> dictionary_;
  int hitCount_ = 0;
  int cursor_ = -1;
  std::vector<std::string> hits_;
  std::string dictionaryName_;
};

// The label of an E-to-J hit by the type its dictionary reports.
std::string EtoJDictionaryLabel(int type, const std::string& dictionaryPath);
// The file title of a dictionary path: after the last separator, up to the first "." after it,
// at most 259 bytes.
std::string DictionaryFileTitle(const std::string& path);
// `text` cut to at most `size` bytes, never inside a double-byte character.
std::string CutAtCharacter(const std::string& text, size_t size);

}  // namespace lexview
