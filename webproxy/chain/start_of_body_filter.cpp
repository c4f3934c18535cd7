/*
 * Passes a page's tokens through and edits certain tags on the way: it drops character-set METAs,
 * points frames at the proxy, and puts the header text and a BASE tag where the head ends. New
 * tokens queue in pending_ ahead of the token that caused them. The settings must be in place
 * before the first NextToken, and a BASE address found in the page replaces baseURL_ for the
 * frames after it. Once the filter has supplied the base address itself, fragment links need this
 * page's URL in front, or the browser would resolve them against that base.
 */
#include "webproxy/chain/start_of_body_filter.h"

#include "engine/pipeline/tokens/token_kind.h"
#include "webproxy/chain/proxy_token_kinds.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace tk = ej::tk;

namespace {

constexpr std::string_view kHttp = "http://";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(std::string_view s, std::string_view part) {
  for (size_t i = 0; i + part.size() <= s.size(); ++i)
    if (EqualNoCase(s.substr(i, part.size()), part)) return true;
  return false;
}

// Escapes what cannot stand in an attribute or a URL; everything else stays, a '%' too (the URL
// may carry escapes already).
std::string EscapeForAttribute(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, because a byte from 0x80 up would be negative as a signed char and c >> 4 would
  // index outside kHex.
  for (unsigned char c : text) {
    if (c == '\\') {
      out.push_back('/');
    } else if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`') {
      out.push_back('%');
      // High half first: a space (0x20) becomes "%20", a double quote (0x22) "%22".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Splits "host[:port]/path" (no scheme) at the first '/'.
std::pair<std::string_view, std::string_view> SplitHostAndPath(std::string_view rest) {
  size_t slash = rest.find_first_of("/?#");
  // A '?' or '#' ends the host as well, and the separator stays with the second part: "host?x"
  // gives "host" and "?x".
  if (slash == std::string_view::npos) return {rest, {}};
  return {rest.substr(0, slash), rest.substr(slash)};
}

}  // namespace

// Gives the value's place in the tag without its quotes: for <A HREF="#top"> and "href", start 9
// and length 4. The first match wins, in any letter case. An attribute without a value is found
// with length 0, so callers check the length; when nothing is found the outputs stay untouched.
bool FindTagAttribute(std::string_view tag, std::string_view name, size_t& valueStart, size_t& valueLength) {
  size_t i = 0;
  while (i < tag.size() && !IsSpace(tag[i])) ++i;
  if (i >= tag.size()) return false;
  while (i < tag.size()) {
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '>') return false;
    const size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && tag[i] != '>' && !IsSpace(tag[i])) ++i;
    const bool matches = EqualNoCase(tag.substr(nameStart, i - nameStart), name);
    if (i == nameStart) ++i;  // a stray character: step over it
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    size_t start = i, length = 0;
    if (i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i++];
        start = i;
        while (i < tag.size() && tag[i] != quote) i += IsSjisLead(static_cast<unsigned char>(tag[i])) ? 2 : 1;
        // A lead byte at the very end makes the step of two overshoot; without the clamp the
        // length would reach past the tag.
        i = std::min(i, tag.size());
        length = i - start;
        if (i < tag.size()) ++i;  // the closing quote
      } else {
        start = i;
        while (i < tag.size() && tag[i] != '>' && !IsSpace(tag[i]))
          i += IsSjisLead(static_cast<unsigned char>(tag[i])) ? 2 : 1;
        i = std::min(i, tag.size());
        length = i - start;
      }
    }
    if (matches) {
      valueStart = start;
      valueLength = length;
      return true;
    }
  }
  return false;
}

std::string MakeLinkURL(std::string_view url) {
  static constexpr std::string_view kSchemes[] = {
      "ftp:", "gopher:", "http:", "mailto:", "telnet:", "news:", "rlogin:", "wais:", "tn3270:", "file:"};
  std::string out;
  // The scheme comes off as it was written, so that the "//" test below can see the host. An
  // address with a scheme not listed, such as "https:", is only escaped and its host stays as it
  // is.
  for (std::string_view scheme : kSchemes) {
    if (StartsWithNoCase(url, scheme)) {
      out.assign(url.substr(0, scheme.size()));
      url.remove_prefix(scheme.size());
      break;
    }
  }
  // The host of "//host/..." carries the mode prefix, written in label form.
  if (url.starts_with("//")) {
    out += "//";
    url.remove_prefix(2);
    auto [host, rest] = SplitHostAndPath(url);
    out += EscapeForAttribute(LabelForm(CanonicalModeLabels(host)));
    url = rest;
  }
  out += EscapeForAttribute(url);
  return out;
}

HTMLStartOfBodyFilter::HTMLStartOfBodyFilter(ej::Producer* upstream, ej::TokenFactory* factory,
                                             ej::TokenTextStore* store)
    : factory_(factory), store_(store) {
  SetProducer(upstream);
  SetTokenFactory(factory);
}

void HTMLStartOfBodyFilter::SetBaseURL(std::string url) {
  // An empty address stays empty, which switches off both InsertBase and RewriteBase.
  baseURL_ = StartsWithNoCase(url, kHttp) || url.empty() ? std::move(url) : std::string(kHttp) + url;
}

// Escaped once here, so that RewriteFragmentLink can put it inside a tag's quotes as it is.
void HTMLStartOfBodyFilter::SetThisPageURL(std::string_view url) { thisPageURL_ = MakeLinkURL(url); }

ej::Token HTMLStartOfBodyFilter::NewToken(int kind, std::string_view text) {
  ej::Token t = factory_->NewToken(kind);
  store_->SetText(t, text);
  return t;
}

ej::Token HTMLStartOfBodyFilter::NextToken() {
  // A dropped META leaves nothing to return, so the loop pulls again.
  while (pending_.empty()) {
    ej::Token t = PullFromUpstream();
    const int kind = ej::TokenKindOf(t);
    if (kind == tk::HTMLMeta) {
      // The page's own character set no longer holds: the proxy sends Shift-JIS.
      auto text = store_->TextOf(t);
      if (text && ContainsNoCase(*text, "charset")) continue;
    }
    if (kind == tk::HTMLFrame || kind == tk::HTMLIFrame) RewriteFrameSource(t);
    // Comes before the insertion below: a page with its own BASE must not get a second one.
    if (kind == tk::HTMLBase) {
      RewriteBase(t);
      baseHandled_ = true;
    }
    // The condition stays true for later tags too; clearing header_ and setting baseHandled_ make
    // each insertion happen once. Both go in front of the tag that triggered them.
    if (kind == tk::HTMLEndHead || kind == tk::HTMLBody || !MayStandBeforeBody(kind)) {
      if (!header_.empty()) {
        pending_.push_back(NewToken(tk::Newline, "\n"));
        // The whole header text travels on one token. Its kind does not matter to
        // SocketTerminalConsumer, which writes the stored text as it stands.
        pending_.push_back(NewToken(tk::HTMLIMG, header_));
        pending_.push_back(NewToken(tk::Newline, "\n"));
        header_.clear();
      }
      if (!baseHandled_) {
        InsertBase();
        baseHandled_ = true;
      }
    }
    // Follows the insertion so that an A tag which itself starts the body is already rewritten.
    if (rewriteFragmentLinks_ && kind == tk::HTMLA) RewriteFragmentLink(t);
    pending_.push_back(t);
  }
  ej::Token t = pending_.front();
  pending_.pop_front();
  return t;
}

void HTMLStartOfBodyFilter::InsertBase() {
  if (baseURL_.empty()) return;
  pending_.push_back(NewToken(tk::Newline, "\n"));
  // Quoted and escaped: the address comes from the request.
  pending_.push_back(NewToken(tk::HTMLBase, "<BASE href=\"" + EscapeForAttribute(baseURL_) + "\">"));
  pending_.push_back(NewToken(tk::Newline, "\n"));
  rewriteFragmentLinks_ = true;
}

void HTMLStartOfBodyFilter::RewriteBase(ej::Token t) {
  if (baseURL_.empty()) return;
  auto read = store_->TextOf(t);
  if (!read) return;
  const std::string text(*read);
  size_t start = 0, length = 0;
  // A BASE with an address is left as it is and only read, for FrameURL; fragment links then stay
  // unchanged.
  if (FindTagAttribute(text, "href", start, length)) {
    baseURL_ = text.substr(start, length);
    return;
  }
  // "<BASE" and what follows it, after the new attribute.
  std::string_view rest = std::string_view(text).substr(std::min<size_t>(5, text.size()));
  while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
  std::string changed = "<BASE HREF=\"" + EscapeForAttribute(baseURL_) + "\"";
  if (!rest.starts_with('>')) changed += ' ';
  changed += rest;
  store_->SetText(t, changed);
  rewriteFragmentLinks_ = true;
}

void HTMLStartOfBodyFilter::RewriteFragmentLink(ej::Token t) {
  if (thisPageURL_.empty()) return;
  auto read = store_->TextOf(t);
  if (!read) return;
  std::string text(*read);
  size_t start = 0, length = 0;
  // The length is tested before text[start], since an empty value may sit at the very end of the
  // text.
  if (!FindTagAttribute(text, "href", start, length) || length == 0 || text[start] != '#') return;
  text.insert(start, thisPageURL_);
  store_->SetText(t, text);
}

// Builds the proxy address of a frame as prefix, host and rest, with the host taken from the
// value, this page or the base URL in turn. An empty result tells RewriteFrameSource to leave the
// tag alone.
std::string HTMLStartOfBodyFilter::FrameURL(std::string_view value) const {
  const std::string prefix = LabelForm(framePrefix_ + frameTranslationPrefix_);
  std::string_view rest;
  std::string host;
  if (value.size() > kHttp.size() && StartsWithNoCase(value, kHttp)) {
    // Absolute: a mode prefix already in front of its host gives way to the page's.
    auto [hostPart, path] = SplitHostAndPath(value.substr(kHttp.size()));
    host = StripModePrefix(CanonicalModeLabels(hostPart));
    rest = path;
  } else if (size_t colon = value.find(':');
             colon != std::string_view::npos && value.find_first_of("/?#") > colon) {
    return {};  // another scheme ("https:", "about:blank", "javascript:"): the proxy cannot serve it
  } else if (value.starts_with('/')) {
    // This page's host and port, without its mode prefix.
    if (value.starts_with("//")) {
      auto [hostPart, path] = SplitHostAndPath(value.substr(2));
      host = StripModePrefix(CanonicalModeLabels(hostPart));
      rest = path;
    } else {
      ProxyURLParts page = SplitProxyURL(thisPageURL_);
      // Port 80 is the default for http and is left out; any other is written behind the host.
      host = StripModePrefix(page.host) + (page.port == 80 ? std::string() : ":" + std::to_string(page.port));
      rest = value;
    }
  } else {
    // Relative to the base URL's folder.
    std::string_view base = baseURL_;
    if (StartsWithNoCase(base, kHttp)) base.remove_prefix(kHttp.size());
    size_t slash = base.rfind('/');
    host = std::string(slash == std::string_view::npos ? base : base.substr(0, slash)) + "/";
    rest = value;
  }
  // The rest is not escaped again, since it comes straight from the tag's own attribute.
  return "http://" + EscapeForAttribute(prefix + host) + std::string(rest);
}

void HTMLStartOfBodyFilter::RewriteFrameSource(ej::Token t) {
  // Without a mode prefix there is nothing to carry over, and frames keep their addresses.
  if ((framePrefix_ + frameTranslationPrefix_).empty()) return;
  auto read = store_->TextOf(t);
  if (!read) return;
  std::string text(*read);
  size_t start = 0, length = 0;
  if (!FindTagAttribute(text, "src", start, length) || length == 0) return;
  std::string url = FrameURL(std::string_view(text).substr(start, length));
  if (url.empty()) return;
  // Only the value changes; its quotes and the rest of the tag stay.
  text.replace(start, length, url);
  store_->SetText(t, text);
}

}  // namespace webgate
