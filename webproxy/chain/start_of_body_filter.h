// The last stage before the browser in every page the proxy translates. It adapts the page to
// its new address: where the head ends or the body begins it inserts, once, the markup the page
// handler gives and a BASE tag that points at the page's address at its origin (so that
// relative links, images and forms resolve there); it gives the page's fragment links ("#part")
// the page's own proxied address, which the BASE tag would otherwise send to the origin; and it
// rewrites the SRC of frames and inline frames so that they too come through the proxy in the
// page's mode. It also drops a META tag that names a character set: the proxy sends every page
// in Shift-JIS and says so in the reply's Content-Type. Everything else passes unchanged and in
// order.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace webgate {

class HTMLStartOfBodyFilter : public ej::Filter {
 public:
  HTMLStartOfBodyFilter(ej::Producer* upstream, ej::TokenFactory* factory, ej::TokenTextStore* store);

  // Set before the first token is pulled.
  void SetTextToInsertInHeader(std::string text) { header_ = std::move(text); }
  // "http://" is put in front when the URL does not begin with it (in any case).
  void SetBaseURL(std::string url);
  // The page's proxied address ("http://e2j|host/page"); kept in link form (MakeLinkURL).
  void SetThisPageURL(std::string_view url);
  void SetFramePrefix(std::string text) { framePrefix_ = std::move(text); }
  void SetFrameTranslationPrefix(std::string text) { frameTranslationPrefix_ = std::move(text); }

  ej::Token NextToken() override;

  const std::string& BaseURL() const { return baseURL_; }
  const std::string& ThisPageLinkURL() const { return thisPageURL_; }

 private:
  ej::Token NewToken(int kind, std::string_view text);
  void InsertBase();
  void RewriteBase(ej::Token t);
  void RewriteFragmentLink(ej::Token t);
  void RewriteFrameSource(ej::Token t);
  // The address a frame's SRC value stands for, through the proxy in the page's mode; empty
  // when the value is left alone (another scheme than http).
  std::string FrameURL(std::string_view value) const;

  ej::TokenFactory* factory_;
  ej::TokenTextStore* store_;
  std::string header_;
  std::string baseURL_;
  std::string thisPageURL_;
  std::string framePrefix_;
  std::string frameTranslationPrefix_;
  bool baseHandled_ = false;
  bool rewriteFragmentLinks_ = false;
  std::deque<ej::Token> pending_;
};

// Finds the attribute `name` (ASCII case ignored) of a tag's text: the value's start and length
// (0 for an attribute without '='). Values may be in double or single quotes (the quotes are not
// part of the value) or bare (up to white space or '>'); Shift-JIS characters are stepped over
// whole.
bool FindTagAttribute(std::string_view tag, std::string_view name, size_t& valueStart, size_t& valueLength);

// A URL as it may stand in an attribute of the page and be followed by a browser: the mode
// prefix of its host in label form ("http://e2j--host:8080/a?b=c"), the port, path and query
// kept, and only what cannot stand in an attribute or a URL escaped (blanks, quotes, angle
// brackets, the back quote, control bytes and bytes from 0x80 as %XX; '\' as '/').
std::string MakeLinkURL(std::string_view url);

}  // namespace webgate
