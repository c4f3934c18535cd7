/*
 * Turns the first byte of a text into a list number, which is its place in a string of eight
 * marks.
 */
#include <cstring>

#include "engine/dictionary/facilities/word_facilities.h"

namespace ej {

const AlmightyIdiomInterface_::IdiomListType* AlmightyIdiomInterface_::IdiomListForPunctuation(
    const char* text) {
  static constexpr char kMarks[] = ".?!-\"')]";
  // The empty text must stop here: strchr would match the NUL ending kMarks and give 8, past the
  // last list.
  if (text == nullptr || *text == '\0') return nullptr;
  const char* mark = std::strchr(kMarks, *text);
  if (mark == nullptr) return nullptr;
  return &IdiomList(static_cast<int>(mark - kMarks));
}

}  // namespace ej
