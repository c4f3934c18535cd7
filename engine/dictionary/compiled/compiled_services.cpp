/*
 * Answers idiom-list and grammatical-form queries straight from the mapped file. A list is decoded
 * once and then kept as owned strings, while each word query searches the sorted table afresh.
 * Both read through the dictionary's image, so an offset outside it raises CorruptDictionary.
 */
#include "engine/dictionary/compiled/compiled_services.h"

#include <stdexcept>
#include <string>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/model/headword_compare.h"

namespace ej {

namespace cf = compiled;

const AlmightyIdiomInterface_::IdiomListType& Dictionary40Compiled_AlmightyIdiomInterface::IdiomList(
    int list) {
  if (list < 0 || list >= kListCount) throw std::out_of_range("idiom list number");
  if (!loaded_[list]) {
    const cf::CompiledImage& image = rep_->Image();
    std::uint64_t entry = rep_->Header().idiom_table + 8ull * list;
    std::uint32_t items = image.U32(entry) & cf::kOffsetMask;
    std::uint32_t count = image.U32(entry + 4);
    // Checking the whole item array first keeps a damaged count from reaching reserve.
    image.Bytes(items, std::uint64_t(count) * cf::kIdiomItemSize);
    IdiomListType read;
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint64_t item = items + std::uint64_t(i) * cf::kIdiomItemSize;
      read.emplace_back(std::string(image.Text(image.U32(item) & cf::kOffsetMask)), image.U32(item + 4));
    }
    lists_[list] = std::move(read);
    // Set only after a complete read, so a list that raised is tried again on the next request.
    loaded_[list] = true;
  }
  return lists_[list];
}

bool Dictionary40Compiled_GrammaticalFormInterface::IsGrammaticalFormWord(const char* word) {
  if (word == nullptr) return false;
  std::string key = word;
  StringToLowerSjis(key);
  const cf::CompiledImage& image = rep_->Image();
  const cf::CompiledHeader& h = rep_->Header();
  auto text = [&](std::uint32_t i) {
    return image.Text(image.TableWord(h.gram_form_table, i) & cf::kOffsetMask).data();
  };
  // The first table text t with HeadwordCompare(t, key) >= 0.
  std::uint32_t low = 0, high = h.gram_form_count;
  while (low < high) {
    std::uint32_t mid = low + (high - low) / 2;
    if (HeadwordCompare(text(mid), key.c_str()) < 0)
      low = mid + 1;
    else
      high = mid;
  }
  // The search leaves low at the first text not below key, so the reverse comparison holds only
  // when the two compare equal.
  return low < h.gram_form_count && HeadwordCompare(key.c_str(), text(low)) >= 0;
}

}  // namespace ej
