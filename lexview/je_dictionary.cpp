/*
 * Defines the virtual destructor out of line; it adds no cleanup.
 */
#include "lexview/je_dictionary.h"

namespace lexview {

CJEDictionary::~CJEDictionary() = default;

}  // namespace lexview
