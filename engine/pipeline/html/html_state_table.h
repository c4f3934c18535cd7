// The element structure of an HTML page as its tokens pass: for each recorded token the open
// element that enclosed it, for each element the end tag that closed it, and for some tokens a
// leading tag, a tag that must be written directly before the token without enclosing it (a line
// break before an end tag, an image at the end of a paragraph). The annotator uses it to put the
// source page's markup back around the translated words. It grows for the whole document.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/pipeline/tokens/token.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class HTMLStateTable {
 public:
  explicit HTMLStateTable(const TokenTextStore* store = nullptr) : store_(store) {}
  void SetTextStore(const TokenTextStore* store) { store_ = store; }

  void RecordToken(Token t);

  /// The start tags of the elements that enclosed `t`, outermost first; nothing when `t` was
  /// never recorded (an empty path is a path: the token stood at the top level).
  std::optional<std::vector<Token>> AncestorPath(Token t) const;
  /// The end tag recorded for a start tag.
  std::optional<Token> EndTagOf(Token start) const;
  /// The leading tags of `t`, in output order.
  std::vector<Token> LeadingTagsOf(Token t) const;

  std::size_t size() const { return records_.size(); }

 private:
  struct Entry {
    Token token;
    int parent;  // index of the enclosing element's entry; -1 at the top level
  };
  // One closing pass links leading tags from the newest entry backwards, each element of the
  // pass going on where the one before it stopped.
  struct LinkPass {
    int from;
    bool stopped = false;
  };

  void ProcessToken(Token t);
  void AppendRecord(Token t);
  void OpenElement(Token t);
  void CloseImpliedElements(Token t);
  void CloseElement(Token t);
  void LinkLeadingTags(int element, LinkPass& pass);
  void LinkLeading(int after, Token tag);
  int FindEntry(Token t) const;
  bool IsWhitespace(Token t) const;

  const TokenTextStore* store_;
  std::vector<Entry> records_;
  std::unordered_map<std::uint32_t, int> latest_;  // serial -> newest entry
  std::unordered_map<std::uint32_t, Token> endTags_;
  std::unordered_map<std::uint32_t, Token> leadingTags_;
  std::optional<Token> pendingLeading_;
  int current_ = -1;
  std::optional<Token> heldRowEnd_;
  std::vector<Token> deferred_;
};

}  // namespace ej
