// The compiled-in form-rule items (private to this library).
#pragma once

#include <span>

#include "engine/dictionary/forms/form_classes.h"
#include "engine/dictionary/forms/form_rules.h"

namespace ej::detail {

extern const std::span<const FormRuleItem> kFormRuleKinds[word_kind::kCount];

}  // namespace ej::detail
