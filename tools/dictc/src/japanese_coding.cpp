#include "dictc/japanese_coding.h"

#include "engine/dictionary/forms/form_classes.h"
#include "engine/dictionary/forms/form_rules.h"
#include "platform/text/cp932.h"

namespace dictc {
namespace {

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::size_t Length(const char* s) { return s ? std::char_traits<char>::length(s) : 0; }

// Adjectival nouns are listed by the rules with the particle that follows them in attributive
// use; authors write the noun alone.
const char* AttributiveParticle(int form_class) {
  switch (form_class) {
    case 43:
      return "\x82\xc8";  // な (NAna)
    case 44:
      return "\x82\xcc";  // の (NAno)
    default:
      return "";
  }
}

std::string OfferedTags(const ej::CodedEntryLookup& lookup) {
  std::string out;
  for (const auto& f : lookup.forms) {
    out += " :";
    out += ej::JapaneseFormClassTag(f.formClass);
  }
  return out;
}

}  // namespace

std::optional<std::string> CodeJapaneseText(const std::string& text, std::string_view tag,
                                            std::string& error) {
  const int wanted = ej::JapaneseFormClassNumber(":" + std::string(tag));
  if (wanted == 0 || wanted == ej::form_class::kN || wanted == ej::form_class::kAdv ||
      wanted == ej::form_class::kDet || wanted == ej::form_class::kConj)
    return text;
  if (text.find('{') != std::string::npos || IsAscii(text)) return text;
  // Verb classes (V..., but not the verbal adjectives VADJ...) follow the verb rules; the rest
  // the adjective-and-phrase rules.
  const bool verb = tag.size() > 1 && tag[0] == 'V' && tag.substr(0, 4) != "VADJ";
  const int kind = verb ? ej::word_kind::kVerb : ej::word_kind::kAdjective;
  const std::string word = text + AttributiveParticle(wanted);
  ej::CodedEntryLookup lookup;
  const std::string shown = platform::text::Cp932ToUtf8(text);
  if (ej::LookupCodedEntry(lookup, kind, word) != 0) {
    error = "'" + shown + "' has no form :" + std::string(tag) + "; the form rules know no ending of it";
    return std::nullopt;
  }
  for (const auto& form : lookup.forms) {
    if (form.formClass != wanted) continue;
    std::string coded = "{";
    coded.append(word, 0, word.size() - Length(form.formEnding));
    coded += '}';
    coded += form.tail ? form.tail : "";
    return coded;
  }
  error = "'" + shown + "' has no form :" + std::string(tag) + "; the rules offer" + OfferedTags(lookup);
  return std::nullopt;
}

}  // namespace dictc
