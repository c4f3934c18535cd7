#include "engine/pipeline/tokens/token_text_store.h"

#include <array>
#include <cstring>

namespace ej {

namespace {

// The text of every single-byte token: its byte and a NUL.
struct ByteTexts {
  std::array<std::array<char, 2>, 256> texts{};
  constexpr ByteTexts() {
    for (int b = 0; b < 256; ++b) texts[static_cast<std::size_t>(b)] = {static_cast<char>(b), 0};
  }
};
constexpr ByteTexts kByteTexts;

// Tokens answered from the table: single-byte tokens, and kind Byte written without bit 8.
bool AnsweredFromTable(Token t) { return IsSingleByteToken(t) || (t & 0x1FFu) == tk::Byte; }

// Free space smaller than this is not worth keeping as a range.
constexpr std::size_t kSmallestRange = 3;

}  // namespace

void TokenTextStore::ForgetSerial(std::uint32_t serial) {
  std::lock_guard guard(lock_);
  texts_.erase(serial);
}

void TokenTextStore::SetText(Token t, const char* text, std::size_t length) {
  if (AnsweredFromTable(t)) return;
  std::lock_guard guard(lock_);
  char* copy = Allocate(length + 1);
  if (length > 0) std::memcpy(copy, text, length);
  copy[length] = '\0';
  // The earlier text's bytes stay in the pool: pointers handed out to it remain valid.
  texts_.insert_or_assign(SerialOf(t), copy);
}

bool TokenTextStore::GetText(Token t, const char** text) const {
  if (AnsweredFromTable(t)) {
    *text = kByteTexts.texts[ByteOf(t)].data();
    return true;
  }
  std::lock_guard guard(lock_);
  auto it = texts_.find(SerialOf(t));
  *text = it == texts_.end() ? nullptr : it->second;
  return *text != nullptr;
}

bool TokenTextStore::GetTextAndLength(Token t, const char** text, std::size_t* length) const {
  if (!GetText(t, text)) return false;
  if (length != nullptr) *length = std::strlen(*text);
  return true;
}

bool TokenTextStore::TextEquals(Token t, std::string_view s, bool* equal) const {
  const char* text = nullptr;
  std::size_t length = 0;
  if (!GetTextAndLength(t, &text, &length)) return false;
  if (equal != nullptr) *equal = std::string_view(text, length) == s;
  return true;
}

std::optional<std::string_view> TokenTextStore::TextOf(Token t) const {
  const char* text = nullptr;
  std::size_t length = 0;
  if (!GetTextAndLength(t, &text, &length)) return std::nullopt;
  return std::string_view(text, length);
}

char* TokenTextStore::Allocate(std::size_t n) {
  for (auto it = free_ranges_.begin(); it != free_ranges_.end(); ++it) {
    if (it->size < n) continue;
    char* start = it->start;
    if (it->size - n < kSmallestRange) {
      free_ranges_.erase(it);
    } else {
      it->start += n;
      it->size -= n;
    }
    return start;
  }
  // A request that would leave less than a useful range gets a block of its own size.
  const std::size_t size = n >= kBlockSize - 2 ? n : kBlockSize;
  blocks_.push_back(std::make_unique<char[]>(size));
  block_sizes_.push_back(size);
  char* block = blocks_.back().get();
  if (size > n) free_ranges_.push_back({block + n, size - n});
  return block;
}

TokenTextStore::PoolStats TokenTextStore::Stats() const {
  std::lock_guard guard(lock_);
  PoolStats stats;
  stats.blocks = blocks_.size();
  stats.block_sizes = block_sizes_;
  for (const auto& range : free_ranges_) stats.free_range_sizes.push_back(range.size);
  return stats;
}

}  // namespace ej
