// The stage before the plain translator's terminal consumer; it hands every token on unchanged.
#pragma once

#include "engine/pipeline/tokens/pipeline_roles.h"

namespace ej {

class POSRetriever : public Filter {
 public:
  Token NextToken() override { return PullFromUpstream(); }
};

}  // namespace ej
