/*
 * Holds two tables: one turns the engine's codes into signed statuses, the other a status into its
 * Japanese message.
 */
#include "tzcore/statuses.h"

namespace tzcore {

std::int16_t StatusOfCode(int code) {
  switch (code) {
    case 1:
      return kStatusDone;
    case 2:
      return kStatusInterrupted;
    case 3:
      return kStatusUntranslatable;
    case 4:
      return kStatusResultTooLong;
    case 5:
      return kStatusTimeLimit;
    case 6:
      return kStatusTooLong;
    case 7:
      return kStatusUnknownWords;
    // Codes and statuses are separate scales: code -1 ends here as 0, while status -1, an
    // interruption, comes from code 2.
    default:
      return kStatusFatal;
  }
}

std::string MessageOfStatus(int status) {
  switch (status) {
    case -5:
      return "翻訳中のため翻訳できません。";
    case -4:
      return "日本語が長すぎます。（１２０文字以下）";
    case -3:
      return "翻訳結果が限界を超えました。（３１０文字）";
    case -2:
      return "翻訳不可能です。";
    case -1:
      return "ユーザにより中止されました。";
    case 0:
      return "致命的なエラーが発生しました。";
    case 1:
      return "正常に終了しました。";
    case 2:
      return "制限時間切れです。";
    case 3:
      return "未知語が含まれている可能性があります。";
    default:
      return "???";
  }
}

}  // namespace tzcore
