#include "lexview/ej_dictionary.h"

#include "platform/text/cp932.h"

namespace lexview {

namespace {
constexpr size_t kTitleLimit = 259;
constexpr size_t kLabelLimit = 260;
}  // namespace

std::string CutAtCharacter(const std::string& text, size_t size) {
  if (text.size() <= size) return text;
  size_t i = 0;
  while (i < size) {
    const size_t step = platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > size) break;
    i += step;
  }
  return text.substr(0, i);
}

std::string DictionaryFileTitle(const std::string& path) {
  // Paths come with either separator: Windows-style names from old settings, ours with "/".
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (platform::text::IsCp932LeadByte(c) && i + 1 < path.size()) {
      ++i;  // a trail byte may be 0x5C and is no separator
      continue;
    }
    if (c == '\\' || c == '/') start = i + 1;
  }
  std::string title = path.substr(start);
  const size_t dot = title.find('.');
  if (dot != std::string::npos) title.resize(dot);
  return CutAtCharacter(title, kTitleLimit);
}

std::string EtoJDictionaryLabel(int type, const std::string& dictionaryPath) {
  switch (type) {
    case 0:
      return platform::text::Utf8ToCp932("英和基本辞書");
    case 1:
      return platform::text::Utf8ToCp932("英和ユーザ辞書");
    default:
      return DictionaryFileTitle(dictionaryPath);
  }
}

CEJDictionary::CEJDictionary(Factory factory) : factory_(std::move(factory)) {}

CEJDictionary::~CEJDictionary() = default;

int CEJDictionary::Initialize() {
  try {
    dictionary_ = factory_ ? factory_() : std::make_unique<vzclient::CVelzaDictionary>();
    if (!dictionary_) return 0;
    dictionary_->vzInitializeDictionary();
  } catch (...) {
    // The client has shown its message; the browser goes on without this direction.
    dictionary_.reset();
    return 0;
  }
  hitCount_ = 0;
  hits_.clear();
  return 1;
}

void CEJDictionary::Terminate() {
  if (dictionary_) {
    try {
      dictionary_->vzTerminateDictionary();
    } catch (...) {
    }
  }
  dictionary_.reset();
  hitCount_ = 0;
  cursor_ = -1;
  hits_.clear();
}

int CEJDictionary::Search(const std::string& word, int maxCount, int prefix) {
  if (!dictionary_) return 0;
  hitCount_ = dictionary_->vzGetEntry(word.c_str(), maxCount, hits_, prefix);
  if (hitCount_ < 0 || static_cast<size_t>(hitCount_) > hits_.size())
    hitCount_ = static_cast<int>(hits_.size());
  cursor_ = 0;
  return hitCount_;
}

short CEJDictionary::NextHit(std::string& headword) {
  if (!dictionary_ || cursor_ < 0 || cursor_ >= hitCount_) return -1;
  headword = hits_[static_cast<size_t>(cursor_)];
  int type = -1;
  std::string detail;
  if (!dictionary_->vzGetDetail(static_cast<unsigned>(cursor_), type, dictionaryName_, detail)) {
    dictionaryName_.clear();
    type = -1;
  }
  ++cursor_;
  // A hit whose details cannot be read still has its row; its dictionary is left unnamed.
  return static_cast<short>(type < 0 ? 2 : type);
}

int CEJDictionary::GetDictionaryName(int /*type*/, std::string& out, size_t size) const {
  if (!dictionary_) return 0;
  out = CutAtCharacter(dictionaryName_, size);
  return 1;
}

short CEJDictionary::PositionAt(const std::string& word, int maxCount) {
  if (!dictionary_) return -1;
  cursor_ = -1;
  for (int i = 0; i < hitCount_; ++i) {
    if (hits_[static_cast<size_t>(i)] == word) {
      cursor_ = i;
      break;
    }
  }
  if (cursor_ < 0) Search(word, maxCount, 0);
  return static_cast<short>(hitCount_);
}

short CEJDictionary::NextDetail(const std::string& word, std::string& out, size_t size) {
  if (!dictionary_ || cursor_ < 0 || cursor_ >= hitCount_) return -1;
  while (cursor_ < hitCount_ && hits_[static_cast<size_t>(cursor_)] != word) ++cursor_;
  if (cursor_ >= hitCount_) return -1;
  int type = -1;
  std::string detail;
  if (!dictionary_->vzGetDetail(static_cast<unsigned>(cursor_), type, dictionaryName_, detail)) {
    ++cursor_;
    return -1;
  }
  // The label, the line break and the entry all stay within `size` bytes: a long entry is cut
  // rather than written past the end.
  out = CutAtCharacter(EtoJDictionaryLabel(type, dictionaryName_), kLabelLimit) + "\r\n";
  out = CutAtCharacter(out + detail, size);
  ++cursor_;
  return static_cast<short>(type);
}

}  // namespace lexview
