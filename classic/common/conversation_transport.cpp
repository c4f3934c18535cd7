#include "classic/common/conversation_transport.h"

#include "classic/common/conversation_message.h"
#include "platform/win/global_atoms.h"
#include "platform/win/window_directory.h"

namespace classic {

namespace win = platform::win;

bool PostPieces(win::HWND target, const std::vector<std::string>& pieces, win::UINT message) {
  win::ATOM atoms[3] = {0, 0, 0};
  bool made = !pieces.empty() && pieces.size() <= 3;
  for (std::size_t i = 0; made && i < pieces.size(); ++i) {
    atoms[i] = win::GlobalAddAtom(pieces[i]);
    made = atoms[i] != 0;
  }
  // The receiver deletes the atoms: they are its to hold, so that they outlive a sender that
  // ends right after posting.
  win::ipc::WindowOwner owner;
  if (made && win::ipc::WindowDirectory::instance().Lookup(win::toLong(target), &owner) &&
      owner.process != win::ipc::SelfKey()) {
    for (win::ATOM atom : atoms)
      if (atom) win::GlobalGiveAtom(atom, owner.process);
  }
  const auto lParam = static_cast<win::LPARAM>(atoms[1] | static_cast<std::uint32_t>(atoms[2]) << 16);
  if (made && win::PostMessage(target, message, atoms[0], lParam)) return true;
  // Nobody will read them: the atoms would otherwise stay until this process ends.
  for (win::ATOM atom : atoms)
    if (atom) win::GlobalDeleteAtom(atom);
  return false;
}

bool PostTranslatorText(win::HWND target, std::string_view text) {
  const auto pieces = SplitTranslatorText(text);
  return pieces && PostPieces(target, *pieces);
}

bool PostAnalyzerText(win::HWND target, std::string_view text) {
  return PostPieces(target, SplitAnalyzerText(text));
}

std::optional<std::string> ReceiveText(win::WPARAM wParam, win::LPARAM lParam) {
  const auto low = static_cast<win::ATOM>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
  const auto high = static_cast<win::ATOM>(static_cast<std::uint32_t>(lParam) >> 16);
  std::vector<std::string> pieces;
  const auto take = [&](win::ATOM atom) {
    char buffer[255];
    const win::UINT n = win::GlobalGetAtomName(atom, buffer, sizeof buffer);
    pieces.emplace_back(buffer, n);
    win::GlobalDeleteAtom(atom);
  };
  const auto first = static_cast<win::ATOM>(wParam);
  if (first) take(first);
  if (low) {
    take(low);
    if (high) take(high);
  } else if (high) {
    win::GlobalDeleteAtom(high);  // not part of the text, but named by the message
  }
  if (!first) return std::nullopt;
  return JoinPieces(pieces);
}

}  // namespace classic
