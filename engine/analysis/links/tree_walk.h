// A depth-first walk over a tree whose links a damaged tree may share or loop.
#pragma once

#include <unordered_set>
#include <vector>

namespace ej {

/// Calls `visit(node, push)` once for every node reachable from `root` (a null root gives none);
/// `visit` hands the node's links, null or not, to `push`, and the one pushed last is walked
/// first. An explicit stack keeps deep trees off the call stack; a node met twice is visited once.
template <class Node, class Visit>
void WalkTreeOnce(const Node* root, Visit visit) {
  std::vector<const Node*> pending;
  std::unordered_set<const Node*> seen;
  const auto push = [&pending](const Node* link) {
    if (link != nullptr) pending.push_back(link);
  };
  push(root);
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (!seen.insert(node).second) continue;
    visit(*node, push);
  }
}

}  // namespace ej
