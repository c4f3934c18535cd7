// Right behind the HTML tokenizer: turns character references into the characters they stand
// for, so that the word tokenizer sees plain text. Named references (quot, amp, gt, lt, nbsp)
// when the translator asks for them; numeric references always.
//
// A numeric reference names a Unicode character. It becomes that character in code page 932
// (one or two single-byte tokens), or the full-width black square when code page 932 has no such
// character or the character is a control character: a page can never smuggle a NUL, a control
// byte or half of a double-byte character into the text this way. The values 145-151 are read
// as the quotes and dashes that pages written in Windows code pages mean by them.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class HTMLRefSubstituter : public Filter {
 public:
  HTMLRefSubstituter() = default;
  HTMLRefSubstituter(Producer* upstream, TokenFactory* factory, TokenTextStore* store, bool namedReferences);

  void SetTextStore(TokenTextStore* store) { store_ = store; }
  void SetNamedReferences(bool on) { named_ = on; }

  Token NextToken() override;

  /// The code page 932 bytes of a numeric reference's text ("&#233;"); empty when the text is
  /// no decimal reference.
  static std::string DecodeNumericReference(std::string_view text);

 protected:
  virtual Token MakeByteToken(unsigned char b);

 private:
  TokenTextStore* store_ = nullptr;
  bool named_ = true;
  std::deque<Token> pending_;
};

}  // namespace ej
