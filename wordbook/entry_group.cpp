/*
 * Finds, compares, prepares and cuts the texts of single entry groups, leaving the caller's data
 * unchanged. ForStoring returns an altered copy, whereas HeadwordOf and Cp932Prefix point into
 * their argument, so their results last only as long as it does.
 */
#include "wordbook/entry_group.h"

#include <optional>

#include "engine/dictionary/user/user_dict_keys.h"
#include "platform/text/cp932.h"

namespace wordbook {
namespace {

// The longest form the dictionary stores.
constexpr std::size_t kFormLimit = 255;

}  // namespace

const std::string& HeadwordOf(const ej::UDEntryGroupInfo_EX& group) {
  for (const std::string& form : group.forms) {
    if (!form.empty()) return form;
  }
  // Returns a string the group owns, since a reference to a temporary empty one would dangle.
  return group.forms[0];
}

bool SameStoredGroup(const ej::UDEntryGroupInfo_EX& a, const ej::UDEntryGroupInfo_EX& b) {
  return a.kind == b.kind && a.verbType == b.verbType && a.prepositionType == b.prepositionType &&
         a.forms == b.forms && a.japanese == b.japanese && a.caseFrame == b.caseFrame &&
         a.particle == b.particle && a.priority == b.priority;
}

ej::UDEntryGroupInfo_EX ForStoring(const ej::UDEntryGroupInfo_EX& group) {
  ej::UDEntryGroupInfo_EX stored = group;
  // Kind 4 with verb type 1 is the intransitive verb; other groups keep their particle.
  if (stored.kind == 4 && stored.verbType == 1) stored.particle.clear();
  for (std::string& form : stored.forms) {
    // A form too long to store stays as it is, for the dictionary to refuse.
    if (std::optional<std::string> collapsed = ej::CollapseSpaces(form, kFormLimit))
      form = std::move(*collapsed);
  }
  return stored;
}

std::string_view Cp932Prefix(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    // A lead byte with nothing after it counts as one byte, which keeps end within the text. For
    // two double-byte characters and a limit of 3, the second would end at 4, so 2 bytes are
    // returned.
    const std::size_t width =
        platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2
                                                                                                        : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  return text.substr(0, end);
}

std::string Sjis(std::string_view utf8) { return platform::text::Utf8ToCp932(utf8); }

}  // namespace wordbook
