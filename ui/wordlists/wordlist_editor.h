#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QMenu;
class QPlainTextEdit;

namespace tallomere {

class CSkinButton;
class IProgramWindows;

// CWordlistEditor (a name kept from the program's design): the small tool
// window in which a wordlist file is edited as text, one word per line. The
// same window is the memo pad when the file is a ".mlf" (memo mode, ended by
// saving under a ".wlf" name). The find field with its history at the top,
// the text field below it, and the buttons "&M" (the menu), "&S" (save) and
// "&E" (edit the word of the caret's line; with Shift, find the next word the
// dictionary does not hold) at the right, on the blue paper. The main window
// keeps at most one; it deletes itself when closed.
class CWordlistEditor final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 230;
  static constexpr int kClientHeight = 375;
  static constexpr const char* kNoCaretWord = "First, put the caret on the word to be edited";

  // The file dialogs of the menu commands.
  enum class FileChoice { kSaveAs, kOpen, kInsert };
  using FileChooser = std::function<QString(FileChoice choice, const QString& folder)>;

  CWordlistEditor(IProgramWindows& windows, QWidget* parent);
  ~CWordlistEditor() override;

  // Reads the file into the emptied editor; false (and the text as it was)
  // when it cannot be read.
  bool OpenFile(const std::string& path);
  // Word Memo: the word and a line end at the start of the caret's line.
  void InsertWord(const std::string& spelling);
  // The open file got another name on the disk: the editor saves under it and
  // shows it in its title.
  void FileRenamed(const std::string& path);

  // The commands of the menu ("&M") and the buttons. A save that fails says
  // so and keeps the text; closing and opening another file then do nothing.
  bool Save(const std::string& path);
  void SaveAs();
  void OpenOther();
  void InsertTextFile();
  void SortWords();
  void RemoveDuplicatedWords();
  void FindUnregisteredWords();
  void EditWordData();
  // Enter in the find field.
  void Find();

  const std::string& Path() const { return path_; }
  bool MemoMode() const { return memoMode_; }
  bool IsModified() const;
  // The editor's text as code-page bytes, lines ended by '\n'.
  std::string TextBytes() const;
  std::vector<std::string> FindHistory() const { return history_; }

  QComboBox* FindField() const { return findField_; }
  QPlainTextEdit* TextField() const { return text_; }
  CSkinButton* MenuButton() const { return menuButton_; }
  CSkinButton* SaveButton() const { return saveButton_; }
  CSkinButton* EditButton() const { return editButton_; }
  QMenu* Menu() const { return menu_; }

  // Replaces the file dialogs (tests).
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  // Called after a wordlist inside the language folder was saved (not in memo
  // mode): the main window refreshes the Bookstand when the Desk is shown.
  void SetAfterSave(std::function<void()> hook) { afterSave_ = std::move(hook); }

 signals:
  // The editor is closing (after its save question), before it is destroyed.
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunMenuCommand(std::uint16_t command);
  void CommitTyping();
  void UpdateTitle();
  // Each line separator (U+2028) in the text becomes a line end.
  void SplitAtLineSeparators();
  void SetTextBytes(const std::string& bytes);
  // Puts the cleaned-up lines back and marks the text changed.
  std::vector<std::string> CleanUp();
  // Sort and Remove Duplicated Words: clean up, then reorder two lines or more.
  void ReorderLines(void (*reorder)(std::vector<std::string>&));
  // Asks about a changed text and saves it on yes; false when that save failed.
  bool AskToSave();
  QString ChooseFile(FileChoice choice) const;
  std::size_t CaretLine() const;
  std::string CaretLineWord() const;
  void OpenWordEditorOn(const std::string& spelling);
  void OnLineDoubleClicked(const QString& line);
  void FillHistory();

  IProgramWindows& windows_;
  QComboBox* findField_;
  QPlainTextEdit* text_;
  CSkinButton* menuButton_;
  CSkinButton* saveButton_;
  CSkinButton* editButton_;
  QMenu* menu_;
  std::string path_;
  bool memoMode_ = false;
  std::vector<std::string> history_;
  FileChooser chooseFile_;
  std::function<void()> afterSave_;
};

}  // namespace tallomere
