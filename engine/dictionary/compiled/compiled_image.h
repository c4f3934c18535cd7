// A bounds-checked view over the bytes of a compiled dictionary.
//
// The file is outside input read in place, so every offset and count taken from it is checked
// against the mapping before it is used; a value that points outside raises CorruptDictionary.
// The view neither owns nor copies the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/dictionary/compiled/compiled_format.h"

namespace ej::compiled {

// Raises CorruptDictionary (no file name, error number 0).
[[noreturn]] void RaiseCorrupt();

// The header values the reader keeps.
struct CompiledHeader {
  std::int16_t kind_code = 0;
  std::uint32_t entry_table = 0;
  std::uint32_t entry_table_count = 0;
  std::uint32_t index_entry_table = 0;
  std::uint32_t index_count = 0;
  std::uint32_t idiom_table = 0;
  std::uint32_t index_headword_table = 0;
  std::uint32_t gram_form_table = 0;
  std::uint32_t gram_form_count = 0;
  std::array<std::uint32_t, 2> stamp{};
};

// Seven words of a 28-byte fine POS or paraphrase record.
using RecordWords = std::array<std::uint32_t, 7>;

class CompiledImage {
 public:
  CompiledImage() = default;
  CompiledImage(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // True when [offset, offset + length) lies inside the image.
  bool Contains(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  // The bytes at [offset, offset + length); raises CorruptDictionary when they do not fit.
  const std::uint8_t* Bytes(std::uint64_t offset, std::uint64_t length) const {
    if (!Contains(offset, length)) RaiseCorrupt();
    return data_ + offset;
  }
  std::uint32_t U32(std::uint64_t offset) const { return ReadU32LE(Bytes(offset, 4)); }
  std::uint16_t U16(std::uint64_t offset) const { return ReadU16LE(Bytes(offset, 2)); }
  std::uint8_t U8(std::uint64_t offset) const { return *Bytes(offset, 1); }

  // The NUL-terminated text at offset; its NUL lies inside the image or CorruptDictionary is
  // raised. The view's data()[size()] is that NUL.
  std::string_view Text(std::uint64_t offset) const;
  // The same text when only its start is needed: the same check, without finding its end
  // (every offset up to the image's last NUL has its NUL inside the image). The last NUL is
  // found on the first call, so that opening reads nothing beyond the header.
  const char* TextStart(std::uint64_t offset) const {
    if (textEnd_ == kTextEndUnknown) FindTextEnd();
    if (offset >= textEnd_) RaiseCorrupt();
    return reinterpret_cast<const char*>(data_ + offset);
  }

  RecordWords Record(std::uint64_t offset) const;

  // Reads the header values and applies the opening checks in their order (magic, then the
  // three table offsets and the format stamp as the format requires), then checks that the
  // tables the header announces lie inside the image. Raises CorruptDictionary.
  CompiledHeader ReadHeader() const;
  // The first check alone: the image is at least a header long and begins with the magic.
  void CheckMagic() const;

  // Element i of a table of 32-bit words.
  std::uint32_t TableWord(std::uint32_t table, std::uint64_t i) const { return U32(table + 4 * i); }

 private:
  static constexpr std::size_t kTextEndUnknown = static_cast<std::size_t>(-1);
  void FindTextEnd() const;

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  // One past the image's last NUL byte; 0 when it holds none.
  mutable std::size_t textEnd_ = kTextEndUnknown;
};

}  // namespace ej::compiled
