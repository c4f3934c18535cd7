// The asynchronous translation of CVelzaFrame without its window: the flags, the three inner
// objects handed to the engine, the completion road, the sentence table with its queries and
// the alternative words. The frame window owns one and gives it the window it posts to; tests
// give it a fake window.
//
// Everything runs on the frame's thread. The engine's calls on the inner objects arrive there
// too, inside the thread's message loop, also while the thread waits on a call of its own.
// Texts are code page 932; positions are byte offsets into the whole source and translation,
// ranges a start and an exclusive end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clients/vzclient/inner_objects.h"
#include "clients/vzclient/sentence_table.h"
#include "clients/vzclient/velza.h"
#include "platform/win/messages.h"

namespace vzclient {

// What the logic needs of the frame window and of the front end's class.
class VelzaFrameWindow {
 public:
  // Posts `message` (wParam 0, lParam 0) to the frame's own window; false when it is gone.
  virtual bool PostToFrame(platform::win::UINT message) = 0;
  // The front end's hooks: once a sentence, and once a completed translation.
  virtual void OnRegisterSentence(const std::u16string& source, const std::u16string& target) = 0;
  virtual void OnEndTranslation() = 0;

 protected:
  ~VelzaFrameWindow() = default;
};

class VelzaFrameLogic final : private VelzaClientFrame {
 public:
  // `velza` is the frame's own engine client; both outlive the logic.
  VelzaFrameLogic(CVelza& velza, VelzaFrameWindow& window);
  // Detaches the sink and the progress object, so that an engine still running a job finds
  // them without a frame.
  ~VelzaFrameLogic();
  VelzaFrameLogic(const VelzaFrameLogic&) = delete;
  VelzaFrameLogic& operator=(const VelzaFrameLogic&) = delete;

  // The registered message "VELZA_END_TRANSLATION_MESSAGE", one number for every frame.
  static platform::win::UINT EndTranslationMessage();

  void vzInitialize();
  void vzTerminate();
  // Starts a background translation and returns at once; ignored while one runs. A failure is
  // shown and thrown, and leaves the last translation's records as they were.
  void vzTranslateEx(const char* text);
  void vzStopTranslation();
  int vzIsTranslating() const { return translating_; }

  // The handler of the end message: completes the translation whose job has ended (a message
  // for no such translation is ignored), rebuilds the texts and calls OnEndTranslation.
  platform::win::LRESULT OnVelzaEndTranslation(platform::win::WPARAM, platform::win::LPARAM);
  // WM_DESTROY: vzTerminate, and the progress object let go of the frame.
  void OnDestroy();

  // The whole texts as rebuilt at the last completion.
  const char* vzGetTranslatedE();
  const char* vzGetTranslatedJ();
  // The sentence or word at a position, its text and its range; null (start and end untouched)
  // when nothing lies there.
  const char* vzGetSentenceE(unsigned position, long& start, long& end);
  const char* vzGetSentenceJ(unsigned position, long& start, long& end);
  const char* vzGetWordE(unsigned position, long& start, long& end);
  const char* vzGetWordJ(unsigned position, long& start, long& end);
  const char* vzGetWordEtoJ(unsigned position, long& start, long& end);
  const char* vzGetWordJtoE(unsigned position, long& start, long& end);
  // Destroys every sentence record (and the alternative query); the whole texts stay.
  void vzClearInformation();
  // The alternatives of the source word at `position`, in the engine's order; their count. The
  // engine's or the array checks' failure is thrown, not shown.
  int vzGetReplaceList(unsigned position, std::vector<std::string>& list);
  // Replaces the linked target word by alternative `index` of the last list; the byte length of
  // the new word in `text`, or 0 (failures shown).
  int vzReplaceAltWord(int index, std::string& text);

  // The frame's protected operations.
  void Done() { endFlag_ = 1; }
  int Check();
  platform::com::HRESULT RegisterMyTypeLib();
  Sentence_V* GetSentenceVE(unsigned position) { return table_.GetSentenceVE(position); }
  Sentence_V* GetSentenceVJ(unsigned position) { return table_.GetSentenceVJ(position); }
  Word_V* GetWordVE(Sentence_V* s, unsigned position) { return SentenceTable::GetWordVE(s, position); }
  Word_V* GetWordVJ(Sentence_V* s, unsigned position) { return SentenceTable::GetWordVJ(s, position); }
  Word_V* GetJWordFromE(Sentence_V* s, Word_V* w) { return SentenceTable::GetJWordFromE(s, w); }
  Word_V* GetEWordFromJ(Sentence_V* s, Word_V* w) { return SentenceTable::GetEWordFromJ(s, w); }
  std::u16string GetOriginal(int n) { return table_.GetOriginal(static_cast<uint32_t>(n)); }
  void RegisterSentence(const std::vector<SharedWordEntry_X>& entries, const std::vector<Word_V>& sourceWords,
                        const std::vector<Word_V>& targetWords, uint32_t consumed,
                        const char16_t* translated);
  void GenarateTranslatedText() { table_.GenarateTranslatedText(); }

  const SentenceTable& Table() const { return table_; }

 private:
  // The current alternative query, by place in the table (a new start or a clear ends it).
  struct AlternativeQuery {
    bool valid = false;
    size_t sentence = 0, sourceWord = 0, targetWord = 0;
    std::u16string sourceText, targetText;
    int32_t sourcePartOfSpeech = 0, targetPartOfSpeech = 0, dictionaryWordLength = 0, dictionaryId = 0;
    size_t alternatives = 0;  // the length of the list it gave
  };

  void RegisterSentence(const DecodedSentence& sentence, uint32_t consumed,
                        std::u16string_view translated) override;
  void NotifyDone() override;
  void Store(const std::vector<SharedWordEntry_X>& entries, const std::vector<Word_V>& sourceWords,
             const std::vector<Word_V>& targetWords, uint32_t consumed, std::u16string_view translated);
  void DetachAll();
  void ReleaseJob();
  void EnsureTypeLibrary();
  const char* Answer(const std::u16string_view units, int32_t position, int32_t length, long& start,
                     long& end);

  CVelza& velza_;
  VelzaFrameWindow& window_;
  platform::com::ComPtr<ej::IAlternateWord> alternatives_;
  platform::com::ComPtr<CVelzaSource> source_;
  platform::com::ComPtr<CVelzaSink> sink_;
  platform::com::ComPtr<CVelzaProgress> progress_;
  platform::com::ComPtr<ej::ISimpleTranslationProgress> progressItf_;
  platform::com::ComPtr<ej::ITranslationSource> sourceItf_;
  platform::com::ComPtr<ej::IFancyTranslationSink> sinkItf_;
  platform::com::ComPtr<ej::IBackgroundTranslation> job_;
  int32_t translating_ = 0;
  int32_t endFlag_ = 0;
  // Done has come for the running translation (the end flag may have been taken by Check).
  bool jobEnded_ = false;
  SentenceTable table_;
  AlternativeQuery query_;
};

}  // namespace vzclient
