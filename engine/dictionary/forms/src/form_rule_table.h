// The compiled-in form-rule items (private to this library).
#pragma once

#include <span>

#include "ej/forms/form_classes.h"
#include "ej/forms/form_rules.h"

namespace ej::detail {

extern const std::span<const FormRuleItem> kFormRuleKinds[word_kind::kCount];

}  // namespace ej::detail
