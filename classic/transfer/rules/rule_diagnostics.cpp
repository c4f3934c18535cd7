/*
 * Turns the engine's error numbers into trace text and decides which of them end the sentence.
 * RuleError is the main path: it records the number, traces the text, and for a fatal number goes
 * on to FatalTranslationError, which sets the stop flag and calls the hook. Other parts of the
 * engine, such as the symbol table, call Trace and FatalTranslationError directly, so a sentence
 * can be aborted with no number in the error list. Nothing here resets the flag, the list or the
 * trace.
 */
#include "classic/transfer/rules/rule_diagnostics.h"

#include <map>

namespace classic {

namespace {

// Counted in bytes, not characters; a kanji or kana takes two bytes in EUC-JP.
constexpr std::size_t kTraceKept = 64 * 1024;

// The texts are EUC-JP, the engine's own code for the texts it handles.
const std::map<int, const char*>& ErrorTexts() {
  // Built at the first call and shared by later ones. When editing a text, note that a \x escape
  // swallows every hex digit after it: a byte directly followed by a letter such as E needs the
  // literal split between them. Some texts end in a newline and others do not, and they are traced
  // just as they stand.
  static const std::map<int, const char*> texts = {
      {1, "Tree input file not found\n"},
      {2, "Tree file error"},
      // 3: ファイル未完成
      {3, "\xa5\xd5\xa5\xa1\xa5\xa4\xa5\xeb\xcc\xa4\xb4\xb0\xc0\xae"},
      // 4: ノード先頭が '[' でない
      {4, "\xa5\xce\xa1\xbc\xa5\xc9\xc0\xe8\xc6\xac\xa4\xac '[' \xa4\xc7\xa4\xca\xa4\xa4"},
      // 5: ノードバッファオーバー
      {5, "\xa5\xce\xa1\xbc\xa5\xc9\xa5\xd0\xa5\xc3\xa5\xd5\xa5\xa1\xa5\xaa\xa1\xbc\xa5\xd0\xa1\xbc"},
      // 6: 出力ファイル Tree.out Open error.
      {6, "\xbd\xd0\xce\xcf\xa5\xd5\xa5\xa1\xa5\xa4\xa5\xeb Tree.out Open error."},
      // 7: ノードプロパティー allocate error.
      {7, "\xa5\xce\xa1\xbc\xa5\xc9\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc allocate error."},
      {8, "System error Active Property table."},
      // 9: ルートノード削除エラー
      {9, "\xa5\xeb\xa1\xbc\xa5\xc8\xa5\xce\xa1\xbc\xa5\xc9\xba\xef\xbd\xfc\xa5\xa8\xa5\xe9\xa1\xbc"},
      // 10: プロパティーの情報が足りません。
      {10,
       "\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa4\xce\xbe\xf0\xca\xf3\xa4\xac\xc2\xad\xa4\xea\xa4"
       "\xde\xa4\xbb\xa4\xf3\xa1\xa3"},
      // 11: 登録されていないプロパティーが存在します。
      {11,
       "\xc5\xd0\xcf\xbf\xa4\xb5\xa4\xec\xa4\xc6\xa4\xa4\xa4\xca\xa4\xa4\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5"
       "\xa3\xa1\xbc\xa4\xac\xc2\xb8\xba\xdf\xa4\xb7\xa4\xde\xa4\xb9\xa1\xa3"},
      {12, "Error of (Property_type or Value_type)."},
      // 13: 初期設定ファイル定義エラー
      {13,
       "\xbd\xe9\xb4\xfc\xc0\xdf\xc4\xea\xa5\xd5\xa5\xa1\xa5\xa4\xa5\xeb\xc4\xea\xb5\xc1\xa5\xa8\xa5\xe9\xa1"
       "\xbc"},
      // 14: パラメーターが見つかりません。
      {14,
       "\xa5\xd1\xa5\xe9\xa5\xe1\xa1\xbc\xa5\xbf\xa1\xbc\xa4\xac\xb8\xab\xa4\xc4\xa4\xab\xa4\xea\xa4\xde\xa4"
       "\xbb\xa4\xf3\xa1\xa3"},
      // 15: Break point 設定 Error. (System error)
      {15, "Break point \xc0\xdf\xc4\xea Error. (System error)"},
      {16, "Set struct error."},
      // 17: Append する Struct が Independ されていません。
      {17,
       "Append \xa4\xb9\xa4\xeb Struct \xa4\xac Independ "
       "\xa4\xb5\xa4\xec\xa4\xc6\xa4\xa4\xa4\xde\xa4\xbb\xa4\xf3\xa1\xa3"},
      // 18: Struct 削除 Error.
      {18, "Struct \xba\xef\xbd\xfc Error."},
      {19, "Struct size Over flow."},
      // 20: ルール名が存在していません。
      {20,
       "\xa5\xeb\xa1\xbc\xa5\xeb\xcc\xbe\xa4\xac\xc2\xb8\xba\xdf\xa4\xb7\xa4\xc6\xa4\xa4\xa4\xde\xa4\xbb\xa4"
       "\xf3\xa1\xa3"},
      {21, "Rule return value UNDEF Error.\n"},
      {22, "X or G sequence option unexpected.\n"},
      // 23: プロパティー変数領域オーバー
      {23,
       "\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xca\xd1\xbf\xf4\xce\xce\xb0\xe8\xa5\xaa\xa1\xbc\xa5"
       "\xd0\xa1\xbc\n"},
      {24, "Length stack Over flow.\n"},
      // 25: Lengrh label でないノードラベルを Restore or Prop_set.
      {25,
       "Lengrh label \xa4\xc7\xa4\xca\xa4\xa4\xa5\xce\xa1\xbc\xa5\xc9\xa5\xe9\xa5\xd9\xa5\xeb\xa4\xf2 "
       "Restore or Prop_set.\n"},
      {26, "Can not restore length label no more.\n"},
      // 27: 未登録の変数の値を参照しようとした。
      {27,
       "\xcc\xa4\xc5\xd0\xcf\xbf\xa4\xce\xca\xd1\xbf\xf4\xa4\xce\xc3\xcd\xa4\xf2\xbb\xb2\xbe\xc8\xa4\xb7\xa4"
       "\xe8\xa4\xa6\xa4\xc8\xa4\xb7\xa4\xbf\xa1\xa3\n"},
      {118, "Property index Over flow.\n"},
      // 147: 未定義の Property が存在します。
      {147,
       "\xcc\xa4\xc4\xea\xb5\xc1\xa4\xce Property "
       "\xa4\xac\xc2\xb8\xba\xdf\xa4\xb7\xa4\xde\xa4\xb9\xa1\xa3\n"},
  };
  return texts;
}

// Each number that IsFatal lets pass is also in this set; 2 and 13 report the line and are fatal
// as well.
bool ReportsLine(int number) {
  return number == 2 || (number >= 10 && number <= 14) || number == 20 || number == 147;
}

}  // namespace

void RuleDiagnostics::Trace(const std::string& text) {
  trace_ += text;
  // Cut back only once it has grown to twice what is kept: cutting at every line would move
  // the whole kept text for each line traced.
  if (trace_.size() > 2 * kTraceKept) trace_.erase(0, trace_.size() - kTraceKept);
}

std::string RuleDiagnostics::RuleErrorText(int number) {
  const auto& texts = ErrorTexts();
  if (auto it = texts.find(number); it != texts.end()) return it->second;
  // Numbers without a text are still reported by value, as 114 gives "Error number = 114".
  return "Error number = " + std::to_string(number);
}

bool RuleDiagnostics::IsFatal(int number) {
  // Only the listed numbers warn. A number added elsewhere, or one unknown to the table, is fatal
  // unless it is put in this list.
  return !(number == 10 || number == 11 || number == 12 || number == 14 || number == 20 || number == 147);
}

void RuleDiagnostics::RuleError(int number) {
  errors.push_back(number);
  std::string text = RuleErrorText(number);
  if (ReportsLine(number)) text += "\nLine number = " + std::to_string(lineCounter);
  Trace(text);
  // Comes last, so that the hook already finds the number in errors and the text in the trace.
  if (IsFatal(number)) FatalTranslationError();
}

void RuleDiagnostics::FatalTranslationError() {
  // Set before the hook runs, so the hook sees the aborted state. It replaces an earlier flag such
  // as kInternalLimit.
  stopFlag = kAborted;
  // Calling an empty std::function would throw, hence the test. When the hook returns, control
  // goes back to the code that raised the error, which must itself stop and return, as
  // InternSymbol does with kNoSymbol.
  if (onFatal) onFatal();
}

}  // namespace classic
