/*
 * Turns a kept tree into nested brackets by mutual recursion: one function opens a bracket with
 * the symbol's name, the other fills it with the node's words or with its children. Codes from
 * kFirstInnerNodeCode up open no bracket, so their children land in the bracket above.
 */
#include "engine/analysis/ranking/parse_tree_text.h"

namespace ej {
namespace {

constexpr int kMaxDepth = 400;

std::string Words(const SentenceContext& context, const ParseTreeNode& node) {
  std::string text;
  // The span begins extraLength words before lastWord: lastWord 3 with extraLength 1 gives words 2
  // and 3.
  for (std::size_t w = node.lastWord - node.extraLength; w <= node.lastWord && w < context.words.size(); ++w)
    text += (text.empty() ? "" : " ") + context.words[w].text;
  return text;
}

std::string Node(const SentenceContext& context, const ParseTreeNode& node, int depth);

std::string Children(const SentenceContext& context, const ParseTreeNode& node, int depth) {
  // Bounds the recursion, since each tree level adds two stack frames.
  if (depth > kMaxDepth) return "...";
  if (node.IsReading() || node.HasFlag(tree_flag::kUncovered)) return Words(context, node);
  std::string text;
  for (const ParseTreeNode* child : {node.Left(), node.Right()}) {
    if (!child) continue;
    if (!text.empty()) text += " ";
    text += Node(context, *child, depth + 1);
  }
  return text;
}

std::string Node(const SentenceContext& context, const ParseTreeNode& node, int depth) {
  if (node.code >= kFirstInnerNodeCode) return Children(context, node, depth);
  std::string name = GrammarSymbolName(node.code);
  if (node.HasFlag(tree_flag::kEdgeKeyBit)) name += "'";
  return "(" + name + " " + Children(context, node, depth) + ")";
}

}  // namespace

std::string ParseTreeText(const SentenceContext& context, const ParseTreeNode* node) {
  return node ? Node(context, *node, 0) : "-";
}

}  // namespace ej
