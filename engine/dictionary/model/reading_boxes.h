// Heap boxes that keep counted reading handles in plain containers.
#pragma once

#include <memory>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

// One FinePOS_EX (its count taken) on the heap, for the lookup code's plain containers.
class FinePOSHandleBox : public PoolAllocated<FinePOSHandleBox> {
 public:
  // A handle without a rep gives no box.
  static std::unique_ptr<FinePOSHandleBox> Make(const FinePOS_EX& record) {
    if (record.IsNull()) {
      return nullptr;
    }
    return std::unique_ptr<FinePOSHandleBox>(new FinePOSHandleBox(record));
  }
  const FinePOS_EX& Handle() const { return record_; }

 private:
  explicit FinePOSHandleBox(const FinePOS_EX& record) : record_(record) {}
  FinePOS_EX record_;
};

// The dictionary reading chosen for a translated word: a fine POS record and one of its
// paraphrases, both counted. Copies take both counts; deletion releases both.
struct FinePOSParaphrasePair : public PoolAllocated<FinePOSParaphrasePair> {
  FinePOSParaphrasePair() = default;
  FinePOSParaphrasePair(FinePOS_EX record, Paraphrase_EX paraphrase)
      : finePOS(std::move(record)), paraphrase(std::move(paraphrase)) {}

  FinePOS_EX finePOS;
  Paraphrase_EX paraphrase;
};

}  // namespace ej
