/*
 * Turns a stream of byte tokens into HTML tokens by feeding a generated scanner. NextToken calls
 * ScanToken, which runs yylex; yylex pulls its characters through LexerInput and calls the action
 * methods, which gather the source text of a tag or element in collected_. NextToken then stores
 * that text under the new token and queues it. Upstream tokens that are not bytes wait in held_
 * under the count of bytes read before them, and are released against the count of bytes emitted,
 * so both counters must measure the same input.
 */
#include "engine/pipeline/html/html_tokenizer.h"

#include <array>
#include <cctype>
#include <map>
#include <string_view>

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/scanners/scanner_error.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "platform/text/ascii.h"

namespace ej {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes from 0x80 up would give where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The tag names with scanner rules, and those among them with no end-tag rule.
constexpr std::array<std::string_view, 92> kTagNames = {
    "html",     "head",      "title",    "isindex",  "base",    "meta",    "link",     "body",       "h1",
    "h2",       "h3",        "h4",       "h5",       "h6",      "address", "p",        "ul",         "ol",
    "li",       "dl",        "dt",       "dd",       "pre",     "div",     "center",   "blockquote", "form",
    "input",    "select",    "textarea", "hr",       "table",   "caption", "tr",       "th",         "td",
    "tt",       "i",         "b",        "u",        "s",       "strike",  "big",      "small",      "sub",
    "sup",      "em",        "strong",   "dfn",      "code",    "samp",    "kbd",      "var",        "cite",
    "a",        "img",       "applet",   "font",     "br",      "map",     "abstract", "bgsound",    "col",
    "colgroup", "dir",       "embed",    "listing",  "marquee", "menu",    "multicol", "object",     "option",
    "param",    "plaintext", "tbody",    "tfoot",    "thead",   "wbr",     "area",     "basefont",   "blink",
    "nextid",   "frame",     "frameset", "noframes", "span",    "person",  "arg",      "abbrev",     "cmd",
    "iframe",   "nobr"};
constexpr std::array<std::string_view, 17> kNoEndRule = {
    "isindex", "base",     "meta",  "link",  "input", "hr",   "img",      "br",   "bgsound",
    "col",     "colgroup", "param", "thead", "wbr",   "area", "basefont", "blink"};

// Lookup tables from lower-case tag name to kind, built by comparing each name with the registered
// kind names without regard to case. emplace keeps the first match, so the lowest kind wins if two
// would fit. Callers must lower the name before they look it up.
struct NameKinds {
  std::map<std::string, int> start;
  std::map<std::string, int> end;
  NameKinds() {
    for (std::string_view name : kTagNames) {
      for (int kind = tk::HTMLHTML; kind <= tk::HTMLCERnumber; ++kind) {
        const std::string_view registered = TokenKindName(kind);
        if (registered.starts_with("HTMLEnd")) {
          if (platform::text::SameAsciiNoCase(registered.substr(7), name)) end.emplace(name, kind);
        } else if (platform::text::SameAsciiNoCase(registered.substr(4), name)) {
          start.emplace(name, kind);
        }
      }
    }
    // Removes end kinds that are registered but have no scanner rule. EndKindOfName("br") is
    // therefore 0, and StartTag treats "</br" as an unknown end tag.
    for (std::string_view name : kNoEndRule) end.erase(std::string(name));
  }
};

// Built on first use; the language guarantees that concurrent first calls build it once, and it is
// constant afterwards.
const NameKinds& Names() {
  static const NameKinds names;
  return names;
}

// Script, style and comment elements are scanned whole.
int ElementKindOfName(std::string_view lowerName) {
  if (lowerName == "script") return tk::HTMLScript;
  if (lowerName == "style") return tk::HTMLStyle;
  if (lowerName == "comment") return tk::HTMLComment;
  return 0;
}

}  // namespace

std::mutex& HTMLScanLock() {
  static std::mutex lock;
  return lock;
}

HTMLTokenizer::HTMLTokenizer(Producer* upstream, TokenFactory* factory, TokenTextStore* store)
    : store_(store) {
  SetProducer(upstream);
  SetTokenFactory(factory);
}

int HTMLTokenizer::StartKindOfName(std::string_view name) {
  auto it = Names().start.find(Lower(name));
  return it == Names().start.end() ? 0 : it->second;
}

int HTMLTokenizer::EndKindOfName(std::string_view name) {
  auto it = Names().end.find(Lower(name));
  return it == Names().end.end() ? 0 : it->second;
}

int HTMLTokenizer::tk_unknown() { return tk::HTMLUnknown; }
int HTMLTokenizer::tk_end_unknown() { return tk::HTMLEndUnknown; }

// Fills the scanner's buffer one byte token at a time; a return of 0 tells the scanner that the
// input has ended. Once endSeen_ is set, upstream is not pulled again. Other tokens take no buffer
// space: a mark after the bytes "ab" is held at position 2.
int HTMLTokenizer::LexerInput(char* buf, int max_size) {
  int n = 0;
  while (n < max_size && !endSeen_) {
    const Token t = PullUpstream();
    const int kind = TokenKindOf(t);
    if (kind == tk::Byte) {
      buf[n++] = static_cast<char>(ByteOf(t));
      ++bytesRead_;
    } else if (kind == tk::EndOfText) {
      endSeen_ = true;
    } else {
      held_.Hold(bytesRead_, t);
    }
  }
  return n;
}

void HTMLTokenizer::LexerError(const char* msg) { throw ScannerError(std::string("HTML scanner: ") + msg); }

void HTMLTokenizer::StartCollecting() {
  collected_.assign(YYText(), static_cast<std::size_t>(YYLeng()));
  collecting_ = true;
}

// Tests all the text gathered so far, not only this match, so a "-->" split over two matches is
// still found.
bool HTMLTokenizer::Collect() {
  collected_.append(YYText(), static_cast<std::size_t>(YYLeng()));
  return collected_.ends_with("-->");
}

bool HTMLTokenizer::StartTag(bool end) {
  const std::string_view match(YYText(), static_cast<std::size_t>(YYLeng()));
  const std::string name = Lower(match.substr(end ? 2 : 1));
  if (!collecting_) {
    collected_.clear();
    collecting_ = true;
  }
  collected_.append(match);
  // Only a start tag can open an element that is scanned whole. A "</script" outside such an
  // element falls through to the name lookup, finds no entry and counts as unknown.
  if (!end) {
    if (const int element = ElementKindOfName(name)) {
      elementKind_ = element;
      elementName_ = name;
      tagKind_ = element;
      return true;
    }
  }
  tagKind_ = end ? EndKindOfName(name) : StartKindOfName(name);
  if (tagKind_ != 0) return true;
  unknownEnd_ = end;
  return false;
}

// For "<script>x</script>" this runs twice. The first ">" returns 0 and scanning goes on;
// ElementEndStarts then sets elementClosing_ at "</script", and the second ">" returns the script
// kind for the whole text.
int HTMLTokenizer::TagEnded() {
  if (elementKind_ != 0) {
    if (!elementClosing_) return 0;  // the element's start tag: its content follows
    const int kind = elementKind_;
    elementKind_ = 0;
    elementClosing_ = false;
    return kind;
  }
  return tagKind_;
}

bool HTMLTokenizer::ElementEndStarts() {
  const std::string_view match(YYText(), static_cast<std::size_t>(YYLeng()));
  // Appended before the name is checked, so "</b" inside a script stays part of the script's text.
  collected_.append(match);
  if (Lower(match.substr(2)) != elementName_) return false;
  elementClosing_ = true;
  return true;
}

void HTMLTokenizer::StartUnknown(bool end) {
  StartCollecting();
  unknownEnd_ = end;
}

// An open element wins over the unknown kinds, so a script without its end tag still comes out as
// a script token.
int HTMLTokenizer::KindAtEnd() const {
  if (elementKind_ != 0) return elementKind_;
  return UnknownKind();
}

// Runs the scanner for one token. NextToken calls it with HTMLScanLock held, and reads collected_
// afterwards for the token's text.
Token HTMLTokenizer::ScanToken() {
  if (factory() == nullptr) throw std::logic_error("HTMLTokenizer pulled without a token factory");
  collecting_ = false;
  const int kind = yylex();
  if (kind == 0) return factory()->NewToken(tk::EndOfText);
  // Without the cast, a byte of 0x80 or more could be sign-extended and overwrite the token's
  // upper bits.
  if (kind == tk::Byte) return factory()->NewToken(tk::Byte) | static_cast<unsigned char>(YYText()[0]);
  // When no action started collecting, the last match is the token's whole text.
  if (!collecting_) collected_.assign(YYText(), static_cast<std::size_t>(YYLeng()));
  // An element cut off by the end of the input leaves these set, so they are cleared before the
  // next scan.
  elementKind_ = 0;
  elementClosing_ = false;
  return factory()->NewToken(kind);
}

Token HTMLTokenizer::NextToken() {
  while (pending_.empty()) {
    if (held_.Release(bytesEmitted_, pending_)) break;
    Token t;
    {
      // yylex pulls upstream while this lock is held. std::mutex is not recursive, so no upstream
      // stage may take the same lock on this thread.
      std::lock_guard guard(HTMLScanLock());
      t = ScanToken();
      // Asked again after the scan, because scanning may have read and held tokens that belong
      // before t.
      held_.Release(bytesEmitted_, pending_);
      const int kind = TokenKindOf(t);
      if (kind == tk::Byte) {
        ++bytesEmitted_;
      } else if (kind != tk::EndOfText) {
        if (store_ == nullptr) throw std::logic_error("HTMLTokenizer pulled without a text store");
        store_->SetText(t, collected_);
        // Advances by the source length, 4 for "<br>", to keep step with bytesRead_. collected_
        // must therefore hold every byte the token consumed.
        bytesEmitted_ += collected_.size();
      }
    }
    pending_.push_back(t);
    if (IsSentenceBreakKind(TokenKindOf(t))) pending_.push_back(factory()->NewToken(tk::TokenBreak));
  }
  const Token front = pending_.front();
  pending_.pop_front();
  return front;
}

}  // namespace ej
