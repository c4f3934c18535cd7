/*
 * Holds the dialog's layout, window sizes, size-button icons and accelerators in constant tables
 * and answers questions about them. ButtonLooks starts each button from its table row and then
 * adjusts it by the DialogState passed in. Nothing is kept between calls except the accelerator
 * lists, which are built once. The spans, pointers and references returned refer to static data,
 * so callers can hold on to them.
 */
#include "interp/interpreter/dialog_model.h"

namespace interp {

namespace {

// The log has no row here; its place comes from LogRect.
constexpr DialogControl kControls[] = {
    {kIdInput, 9, 42, 285, 16, 0, 143, "文章を入力します"},
    {kIdQuickReply, 13, 8, 24, 24, 138, 102, "クイック･リプライ（応答例）を表示します [Ctrl+R]"},
    {kIdQuickReference, 38, 8, 24, 24, 261, 103,
     "クイック･リファレンス（目的別文例集）を表示します [Ctrl+K]"},
    {kIdTranslate, 67, 8, 24, 24, 282, 147, "英和・和英翻訳をします [Ctrl+T]"},
    {kIdSettings, 92, 8, 24, 24, 139, 105, "翻訳設定をします [Ctrl+E]"},
    {kIdLookup, 121, 8, 24, 24, kIconLookupBoth, 150, "辞書引きをします [Ctrl+D]"},
    {kIdChooseBrowser, 133, 20, 11, 11, kIconChooseBrowser, 154, "辞書ブラウザを選択します [Ctrl+M]"},
    {kIdQuickRefProgram, 146, 8, 24, 24, 137, 104, "「ワールド早見表」を起動します [Ctrl+U]"},
    {kIdSpeak, 196, 16, 16, 16, kIconSilent, 109, "英語読み上げモードに切り替えます　[Ctrl+B]"},
    {kIdSpeechSettings, 212, 16, 16, 16, 325, 156, "音声設定をします [Ctrl+I]"},
    {kIdSmall, 234, 16, 12, 16, 284, 151, "ウィンドウを小さいサイズにします　[F2]"},
    {kIdStandard, 246, 16, 12, 16, 285, 152, "ウィンドウを標準サイズにします　[F3]"},
    {kIdLarge, 258, 16, 12, 16, 286, 153, "ウィンドウを大きいサイズにします　[F4]"},
    {kIdHelp, 275, 16, 16, 16, 309, 202, "ヘルプを表示します [F1]"},
    {kIdClose, 121, 247, 64, 24, kBitmapClose, 149, "Parlanを終了します [Ctrl+Q] / [Alt+F4]"},
};

// SizeOf indexes by value - 1, so the rows must stay in order of value. From one row to the next
// the client height, log bottom and close-button top each grow by 140, which keeps the button 18
// below the log.
constexpr WindowSize kSizes[] = {
    {1, 420, 350, 368, 336},
    {2, 560, 490, 508, 337},
    {3, 700, 630, 648, 338},
};

// The normal icons repeat those in kControls, which ButtonLooks uses, so a change has to be made
// in both tables.
constexpr SizeButton kSizeButtons[] = {
    {kIdSmall, 1, 284, 287},
    {kIdStandard, 2, 285, 289},
    {kIdLarge, 3, 286, 288},
};

// Both tables; the entries marked scrivelOnly are in 288 alone.
struct TableEntry {
  Accelerator accelerator;
  bool scrivelOnly;
};
// Of the 18 entries, G, L and M are scrivelOnly, which leaves 15 for table 287. Ctrl+D and Ctrl+L
// both give kCmdLookup.
constexpr TableEntry kAccelerators[] = {
    {{'B', false, kCmdSpeak}, false},
    {{'D', false, kCmdLookup}, false},
    {{'E', false, kCmdSettings}, false},
    {{'F', false, kCmdLogFont}, false},
    {{'G', false, kCmdLookupScrivel}, true},
    {{'H', false, kCmdHelpKey}, false},
    {{'I', false, kCmdSpeechSettings}, false},
    {{'K', false, kCmdQuickReference}, false},
    {{'L', false, kCmdLookup}, true},
    {{'M', false, kCmdChooseBrowser}, true},
    {{'Q', false, kCmdClose}, false},
    {{'R', false, kCmdQuickReply}, false},
    {{'T', false, kCmdTranslate}, false},
    {{'U', false, kCmdQuickRefProgram}, false},
    {{'1', true, kCmdHelp}, false},
    {{'2', true, kCmdSmall}, false},
    {{'3', true, kCmdStandard}, false},
    {{'4', true, kCmdLarge}, false},
};

}  // namespace

std::span<const DialogControl> DialogControls() { return kControls; }

const DialogControl* FindControl(int id) {
  for (const DialogControl& c : kControls)
    if (c.id == id) return &c;
  return nullptr;
}

// Value 2 gives kSizes[1]; 0 or 4 falls back to the small row.
const WindowSize& SizeOf(int value) { return value >= 1 && value <= 3 ? kSizes[value - 1] : kSizes[0]; }

// Only the bottom depends on the size: 2 gives {14, 96, 444, 490}.
Rect LogRect(int size) { return {14, 96, 444, SizeOf(size).logBottom}; }

std::span<const SizeButton> SizeButtons() { return kSizeButtons; }

std::map<int, ButtonLook> ButtonLooks(const DialogState& s) {
  std::map<int, ButtonLook> looks;
  for (const DialogControl& c : kControls)
    if (c.id != kIdInput) looks[c.id] = {true, true, c.icon};
  const bool engines = s.ejReady && s.jeReady;
  looks[kIdSettings].enabled = engines;
  looks[kIdTranslate].enabled = engines;
  looks[kIdQuickRefProgram].enabled = s.quickReference;
  // With neither browser installed this also picks the one-browser icon, but the next line
  // disables the button.
  looks[kIdLookup].icon = s.dictionaryBrowser && s.scrivelBrowser ? kIconLookupBoth : kIconLookupOne;
  looks[kIdLookup].enabled = s.dictionaryBrowser || s.scrivelBrowser;
  looks[kIdChooseBrowser].visible = s.scrivelBrowser;
  for (int id : {kIdSpeak, kIdSpeechSettings}) {
    ButtonLook& look = looks[id];
    look.visible = !s.speechHidden;
    look.enabled = s.speechReady;
  }
  // Speak mode alone is not enough; until speech is ready the icon stays silent.
  looks[kIdSpeak].icon = s.speechReady && s.speak ? kIconSpeaking : kIconSilent;
  looks[kIdClose].icon = kBitmapClose;
  return looks;
}

int AcceleratorTable(bool scrivelBrowser) { return scrivelBrowser ? 288 : 287; }

std::span<const Accelerator> Accelerators(int table) {
  // Static, so the spans returned below stay valid after the call.
  static const auto tables = [] {
    std::array<std::vector<Accelerator>, 2> t;
    for (const TableEntry& e : kAccelerators) {
      t[1].push_back(e.accelerator);
      if (!e.scrivelOnly) t[0].push_back(e.accelerator);
    }
    return t;
  }();
  // Any number other than 288 gets the shorter list.
  return table == 288 ? std::span<const Accelerator>(tables[1]) : std::span<const Accelerator>(tables[0]);
}

}  // namespace interp
