// Refusals raised by dictionary kinds and entry reps.
#pragma once

#include <stdexcept>

namespace ej {

// An operation the dictionary kind does not offer. Carries a handle on the dictionary.
template <class D>
class NotSupportedOnDictionary : public std::runtime_error {
 public:
  explicit NotSupportedOnDictionary(D dictionary)
      : std::runtime_error("operation not supported on this dictionary"),
        dictionary_(std::move(dictionary)) {}
  const D& GetDictionary() const noexcept { return dictionary_; }

 private:
  D dictionary_;
};

// A change (setter, add, remove) asked of a read-only dictionary or of an entry of one.
template <class D>
class NotSupportedOnReadOnlyDictionary : public std::runtime_error {
 public:
  explicit NotSupportedOnReadOnlyDictionary(D dictionary)
      : std::runtime_error("the dictionary is read-only"), dictionary_(std::move(dictionary)) {}
  const D& GetDictionary() const noexcept { return dictionary_; }

 private:
  D dictionary_;
};

// Paraphrases added or code pairs set on a conjugated-form record.
class CannotSetThatOnCF : public std::runtime_error {
 public:
  CannotSetThatOnCF() : std::runtime_error("cannot set that on a conjugated-form record") {}
};

}  // namespace ej
