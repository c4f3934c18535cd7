/*
 * Turns conjugation rules into a flat byte block plus a pool of texts that the block refers to by
 * offset. The build function walks the forms and then the classes, and a small writer places the
 * numbers and hands out pool offsets. Slots without a rule are left as the zeros the buffer starts
 * with.
 */
#include "engine/transfer/conjugation/conjugation_image.h"

#include <map>
#include <stdexcept>

namespace ej {

namespace {

using namespace conjugation_layout;

class ImageWriter {
 public:
  ImageWriter() : bytes_(kImageSize, 0), pool_(1, '\0') {}

  void U16(std::size_t at, std::uint16_t v) {
    bytes_[at] = static_cast<std::uint8_t>(v);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  void U32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  // The offset is the pool size before the text is appended: "Present" gets 1 and a following
  // "Past" gets 1 + 7 + 1 = 9. An empty text gets a nonzero offset too, which keeps a rule with an
  // empty ending apart from an empty slot.
  std::uint32_t Text(const std::string& text) {
    const auto [it, added] = offsets_.try_emplace(text, static_cast<std::uint32_t>(pool_.size()));
    if (added) {
      pool_ += text;
      pool_.push_back('\0');
    }
    return it->second;
  }
  ConjugationImage Done() { return {std::move(bytes_), std::move(pool_)}; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::string pool_;
  std::map<std::string, std::uint32_t> offsets_;
};

}  // namespace

ConjugationImage BuildConjugationImage(const ConjugationTableRules& rules) {
  if (rules.forms.size() > static_cast<std::size_t>(kMaxForms) ||
      rules.classCodes.size() > static_cast<std::size_t>(kMaxClasses))
    throw std::length_error("conjugation table too large");
  ImageWriter w;
  for (std::size_t f = 0; f < rules.forms.size(); ++f) w.U32(4 * f, w.Text(rules.forms[f]));
  w.U16(kFormCountOffset, static_cast<std::uint16_t>(rules.forms.size()));
  for (std::size_t c = 0; c < rules.classCodes.size(); ++c) {
    for (std::size_t f = 0; f < rules.forms.size(); ++f) {
      const std::pair<std::size_t, const std::optional<ConjugationRule>*> blocks[] = {
          {kMainBlockOffset, &rules.main[c][f]}, {kVariantBlockOffset, &rules.variant[c][f]}};
      for (const auto& [block, slot] : blocks) {
        if (!*slot) continue;
        // Rows are 45 forms wide however few are in use: class 1, form 2 of the main block lies at
        // 182 + (45 + 2) * 10 = 652.
        const std::size_t at = EntryOffset(block, static_cast<int>(c), static_cast<int>(f));
        w.U32(at, w.Text((*slot)->stemChange));
        w.U32(at + 4, w.Text((*slot)->ending));
        w.U16(at + 8, (*slot)->flags);
      }
    }
    w.U32(kClassCodesOffset + 4 * c, rules.classCodes[c]);
  }
  w.U16(kClassCountOffset, static_cast<std::uint16_t>(rules.classCodes.size()));
  return w.Done();
}

}  // namespace ej
