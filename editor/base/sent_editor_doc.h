// The editor's document with text pads: text buffers, one of which the view shows, that are
// saved when the document closes and read back when a new document starts, so that the editor
// reopens with the text the user left. With no pads (the count is 0 here; the editor's main
// document sets its own) it is a plain text document.
//
// The pads' files are in the user's data folder (see pad_file.h) and are replaced only by a
// complete new file, so a failed save keeps the previous one.
#pragma once

#include <string>
#include <vector>

#include "editor/base/text_document.h"

namespace editor {

class CSentEditorDoc : public TextDocument {
 public:
  CSentEditorDoc();
  ~CSentEditorDoc() override;

  int PadCount() const { return padCount_; }
  int CurrentPad() const { return currentPad_; }
  const std::vector<std::string>& Pads() const { return pads_; }

  // Writes every pad (first the view's text into the current one, with storeCurrent); stops at
  // the first that cannot be written, after telling the user.
  virtual void SaveAllPads(bool storeCurrent);
  // Reads every pad; a damaged file is told and its pad starts empty. With show, the current
  // pad goes into the view.
  virtual void LoadAllPads(bool show);
  // "<user data folder><program>_<index + 1, two digits>.txt".
  virtual std::string PadFilePath(int index) const;
  virtual bool SavePadFile(int index, const std::string& path);
  // True also when there is no file yet (the pad is empty); false for a file that cannot be
  // read (the pad is empty too).
  virtual bool LoadPadFile(int index, const std::string& path);
  virtual void SelectPad(int index);
  virtual void StoreCurrentPad();
  virtual void ShowCurrentPad();

  bool OnNewDocument() override;
  void OnCloseDocument() override;
  bool SaveModified() override;

 protected:
  bool ValidPad(int index) const {
    return index >= 0 && index < padCount_ && index < static_cast<int>(pads_.size());
  }

  int padCount_ = 0;
  int currentPad_ = 0;
  std::vector<std::string> pads_;
};

}  // namespace editor
