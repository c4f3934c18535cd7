#include "webproxy/http/mode_table.h"

#include "webproxy/http/proxy_url.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

// Labels are Shift-JIS bytes; the comment beside each shows the text. One row a line.
// clang-format off
constexpr ProxyModeEntry kModes[] = {
    {"\x83\x49\x83\x8A\x83\x57\x83\x69\x83\x8B\x83\x79\x81\x5B\x83\x57\x82\xF0\x95\x5C\x8E\xA6" /* オリジナルページを表示 */, kShowUntranslatedPage, 9, "kShowOriginal", "kShowOriginalDisabled", "/ShowOriginalPage.gif", "/ShowOriginalPageDisabled.gif", "e|", 0},
    {"\x83\x79\x81\x5B\x83\x57\x96\x7C\x96\xF3" /* ページ翻訳 */, kTranslatePage, 3, "kTranslatePage", "kTranslatePageDisabled", "/XLatePageE2J.gif", "/XLatePageE2JDisabled.gif", "e2j|", 0},
    {"\x83\x79\x81\x5B\x83\x57\x96\x7C\x96\xF3\x89\x70\x98\x61\x95\xB6" /* ページ翻訳英和文 */, kEnglishAndJapanese, 15, "kTranslateEandJPage", "kTranslateEandJPageDisabled", "/XLateBothEandJPage.gif", "/XLateBothEandJPageDisabled.gif", "ej|", 0},
    {"\x83\x79\x81\x5B\x83\x57\x91\xCE\x96\xF3" /* ページ対訳 */, kPageSideBySide, 10, "kSBSPage", "kSBSPageDisabled", "/XLatePageE2JSBS.gif", "/XLatePageE2JSBSDisabled.gif", "XLatePageE2JSBS|", 0},
    {"\x83\x77\x83\x62\x83\x5F\x81\x5B\x2F\x83\x8A\x83\x93\x83\x4E\x83\x5E\x83\x4F\x96\x7C\x96\xF3" /* ヘッダー/リンクタグ翻訳 */, kTranslateHeadersAndAnchors, 7, "kTranslateHNA", "kTranslateHNADisabled", "/XLatePageHNA.gif", "/XLatePageHNADisabled.gif", "XLatePageHNA|", 0},
    {"\x95\x94\x95\xAA\x96\x7C\x96\xF3" /* 部分翻訳 */, kTranslateSelection, 4, "kTranslateSelection", "kTranslateSelectionDisabled", "/XLateSelection.gif", "/XLateSelectionDisabled.gif", "XLateSelection|", 0x101},
    {"\x95\x94\x95\xAA\x91\xCE\x96\xF3" /* 部分対訳 */, kSelectionSideBySide, 11, "kSBSSelection", "kSBSSelectionDisabled", "/XLateSelectionSBS.gif", "/XLateSelectionSBSDisabled.gif", "XLateSelectionSBS|", 0x101},
    {"\x83\x7E\x83\x8B\x83\x89\x83\x93\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC6\x82\xB5\x82\xC4\x95\xDB\x91\xB6" /* ミルランファイルとして保存 */, kSaveAsBatchFile, 7, "kSaveAsMillrunFile", "kSaveAsMillrunFileDisabled", "/XLatePageMillrun.gif", "/XLatePageMillrunDisabled.gif", "XLatePageMillrun|", 1},
    {"\x83\x7E\x83\x8B\x83\x89\x83\x93\x88\xEA\x8A\x87\x96\x7C\x96\xF3" /* ミルラン一括翻訳 */, kOpenBatchFolder, 13, "kOpenMillrunFolder", "kOpenMillrunFolderDisabled", "/ExploreMillrunFiles.gif", "/ExploreMillrunFilesDisabled.gif", "ExploreMillrunFiles|", 1},
    {"\x8E\xAB\x8F\x91\x88\xF8\x82\xAB" /* 辞書引き */, kDictionaryLookup, 1, "kLookupWord", "kLookupWordDisabled", "/DictLookup.gif", "/DictLookupDisabled.gif", "DictLookup|", 1},
};
// clang-format on

}  // namespace

std::span<const ProxyModeEntry> ProxyModes() { return kModes; }

ProxyCommandId LookupProxyMode(std::string_view host) {
  std::string canonical = CanonicalModeLabels(host);
  std::string_view rest = canonical;
  if (rest.size() >= 2 && EqualNoCaseSjis(rest.substr(0, 2), "f|")) rest.remove_prefix(2);
  for (const ProxyModeEntry& row : kModes) {
    std::string_view prefix = row.hostPrefix;
    if (rest.size() >= prefix.size() && EqualNoCaseSjis(rest.substr(0, prefix.size()), prefix))
      return row.command;
  }
  return kNoMode;
}

}  // namespace webgate
