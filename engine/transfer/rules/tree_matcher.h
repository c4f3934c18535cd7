// The generic tree matcher: walks a transfer tree in document order and hands each node to an
// actor that knows one kind of pattern; a pattern's later elements are sought after the node
// that matched the previous one, passing over transparent nodes.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/transfer/tree/parse_node.h"

namespace ej {

/// A walk or search went deeper than the matcher allows.
class HitLimitException : public std::runtime_error {
 public:
  HitLimitException() : std::runtime_error("transfer tree nested too deeply") {}
};

inline constexpr int kMaxMatchDepth = 1000;
/// Matches applied in one walk, far more than a sentence's tree has nodes: beyond it the walk
/// is taken to be feeding on the nodes its own actions insert.
inline constexpr int kMaxMatchApplications = 20000;
inline constexpr int kMatcherRegisterCount = 5;

/// What one matcher walk keeps while it runs.
struct MatcherState {
  bool reverse = false;
  /// True while every node left behind at the current level is a GONE node.
  bool atStart = true;
  bool skip5Skip = true;
  /// Root at index 0, then each level down to the node being looked at.
  std::vector<ParseNode*> path;
  /// The node matched for each element, and its parent (null at the top level).
  std::vector<ParseNode*> matched;
  std::vector<ParseNode*> matchedParents;
  /// Nodes kept by actions for later insertion, numbered 1 to 5 (index 0 unused).
  std::array<ParseNode*, kMatcherRegisterCount + 1> registers{};
  /// The top of the tree: the link that holds the root level.
  ParseNode** top = nullptr;
};

/// Values that a node must have before an actor's first element can hold on it, known before
/// the walk: the walk does not ask the actor about other nodes. Empty parts ask nothing.
struct AnchorValues {
  enum class Text { kAny, kEqual, kPrefix, kSuffix };

  std::int32_t grammarCode = -1;
  /// Compared with the low 16 bits of a non-negative part of speech.
  std::int32_t japanesePos = -1;
  /// The grammar codes (by code) and parts of speech (by low 16 bits) admitted; codes beyond
  /// them and negative parts of speech are not.
  std::vector<bool> grammarCodes;
  std::vector<bool> japanesePosSet;
  /// The node's text equals, begins with or ends with `text`.
  Text textKind = Text::kAny;
  std::string text;
  bool reading = false;
  /// No node can have the values.
  bool none = false;

  bool AsksAnything() const { return grammarCode >= 0 || japanesePos >= 0 || AsksMore(); }
  /// Whether it asks more than an exact code and part of speech.
  bool AsksMore() const {
    return none || !grammarCodes.empty() || !japanesePosSet.empty() || textKind != Text::kAny || reading;
  }
  /// The part of the test that the codes alone decide.
  bool AdmitCodes(std::int32_t nodeGrammarCode, std::int32_t nodeJpPos) const {
    if (none) return false;
    if (grammarCode >= 0 && nodeGrammarCode != grammarCode) return false;
    if (japanesePos >= 0 && (nodeJpPos < 0 || static_cast<std::uint16_t>(nodeJpPos) != japanesePos))
      return false;
    if (!grammarCodes.empty() &&
        (nodeGrammarCode < 0 || static_cast<std::size_t>(nodeGrammarCode) >= grammarCodes.size() ||
         !grammarCodes[static_cast<std::size_t>(nodeGrammarCode)]))
      return false;
    if (!japanesePosSet.empty() &&
        (nodeJpPos < 0 || static_cast<std::uint16_t>(nodeJpPos) >= japanesePosSet.size() ||
         !japanesePosSet[static_cast<std::uint16_t>(nodeJpPos)]))
      return false;
    return true;
  }
  bool AdmitRest(const ParseNode& node) const {
    if (reading && !node.HasReading()) return false;
    const std::string_view t = node.text;
    switch (textKind) {
      case Text::kAny:
        return true;
      case Text::kEqual:
        return t == text;
      case Text::kPrefix:
        return t.starts_with(text);
      case Text::kSuffix:
        return t.ends_with(text);
    }
    return true;
  }
  bool Admit(const ParseNode& node) const {
    return AdmitCodes(node.grammarCode, node.jpPos) && AdmitRest(node);
  }
};

/// The nodes of a tree in the order a forward walk visits them, kept by the caller between walks
/// over the same tree: a walk whose actor asks for anchor values then looks only at the nodes
/// that have them, for as long as no walk has changed the tree since the order was taken.
class WalkOrder {
 public:
  struct Entry {
    ParseNode* node = nullptr;
    /// The entry of the node's parent, -1 for the top level.
    std::int32_t parent = -1;
    std::int32_t grammarCode = 0;
    /// The low 16 bits of the part of speech, or -1 for a negative one.
    std::int32_t jpKey = -1;
    /// MatcherState::atStart when the walk reaches the node.
    bool atStart = true;
  };

  bool Valid() const { return valid_; }
  void Invalidate() { valid_ = false; }
  /// Takes the order of the tree whose top level begins with `first`; false (and not valid) when
  /// the tree is deeper than a walk goes.
  bool Take(ParseNode* first);
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  bool valid_ = false;
};

/// One kind of pattern.
class AnalyzeMatcherActor {
 public:
  virtual ~AnalyzeMatcherActor() = default;
  /// Element 0: the pattern length when the node can anchor a match, else 0. Later elements:
  /// nonzero when the node satisfies the element. `path` ends with the node.
  virtual std::uint16_t Match(ParseNode& node, int element, MatcherState& state) = 0;
  /// Carries out the pattern's actions on the matched nodes (state.matched).
  virtual void Apply(MatcherState& state) = 0;
  virtual int ElementKind(int element) const = 0;
  virtual int SameNodeMode(int element) const = 0;
  /// What Match(node, 0) requires of every node it holds on; skipping the other nodes must not
  /// change what the walk does. It lasts as long as the actor.
  virtual const AnchorValues& Anchor() const;
  /// Called once when the walk ends (registers still hold what the actions left in them).
  virtual void Finish(MatcherState& state) { (void)state; }
};

/// One walk over the tree at `*tree` (the root level's sibling list). With `order`, a forward
/// walk uses it when it is valid, takes it when it is not, and invalidates it when the actor
/// changes the tree.
void RunMatcher(ParseNode** tree, bool reverse, AnalyzeMatcherActor& actor, WalkOrder* order = nullptr);

/// Helpers of the walk, for actors.
namespace matcher {
/// The node's children in walk order (reversed for a reverse walk).
std::vector<ParseNode*> ChildrenInOrder(const ParseNode& node, bool reverse);
/// The link that points to `node`: in its parent's child list, or in the top list.
ParseNode** LinkTo(ParseNode* node, ParseNode* parent, ParseNode** top);
bool HasSymbol(const ParseNode& node, const char* name);
}  // namespace matcher

}  // namespace ej
