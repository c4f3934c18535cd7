// The program vzwordbook: one instance per user, the document that finds and opens the user
// dictionary the E-to-J settings name, and the main window over it.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/application.h"
#include "wordbook/user_dict_editor_doc.h"

namespace wordbook {

class CMainFrame;

class CVzwordbookApp : public platform::ui::Application {
  Q_OBJECT

 public:
  CVzwordbookApp(int& argc, char** argv);
  ~CVzwordbookApp() override;

  CMainFrame* Frame() const { return frame_.get(); }
  // Hands a word from another program to the list (code page 932): looked up, or offered as a
  // new entry's headword.
  void Command(const std::string& word);

  // The window over a cache that the caller opened (the self-test's own dictionary).
  CMainFrame* MakeFrame(UserDictEntryCache& cache, const std::string& systemDictionaryPath);

 protected:
  bool InitInstance() override;
  int ExitInstance(int code) override;

 private:
  int SelfTest();

  std::unique_ptr<EditorMessages> messages_;
  std::unique_ptr<CVZUserDictEditorDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
  int selfTestResult_ = -1;
};

}  // namespace wordbook
