// The editor's document as a document of the program: its file, its single view whose text is
// its content, new/open/save/close, and the question whether to save changes before it closes.
// The stored form is the view's text bytes as they stand (code page 932, no header).
#pragma once

#include <string>
#include <string_view>

namespace editor {

class CSentEditorView;

class TextDocument {
 public:
  TextDocument();
  virtual ~TextDocument();
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;

  // The view whose text the document holds (not owned).
  void SetView(CSentEditorView* view) { view_ = view; }
  CSentEditorView* GetView() const { return view_; }

  // The file (programs' form, code page 932), empty for a new document.
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  // The file's name, or "無題" for a new document.
  std::string GetTitle() const;

  bool IsModified() const;
  void SetModifiedFlag(bool modified = true);

  // An empty text; the document has no file.
  virtual bool OnNewDocument();
  // Reads the file into the view; false (after telling the user) when it cannot be read.
  virtual bool OnOpenDocument(const std::string& path);
  // Writes the view's text to the file, replacing the old one only once the new one is whole;
  // false (after telling the user) when it cannot be written.
  virtual bool OnSaveDocument(const std::string& path);
  virtual void OnCloseDocument();
  // Before the document closes: asks whether to save a changed text (yes saves, no goes on,
  // cancel stops the close); true when the close may go on.
  virtual bool SaveModified();
  // The stored form: loading makes `bytes` the view's text, storing gives the view's text.
  virtual void Serialize(bool storing, std::string& bytes);

 protected:
  // Saves to the document's file; without one, nothing is saved and the answer is false.
  virtual bool DoFileSave();

 private:
  CSentEditorView* view_ = nullptr;
  std::string pathName_;
};

}  // namespace editor
