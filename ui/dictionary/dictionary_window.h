#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "dictionary/norl_voca.h"
#include "ui/dictionary/ddf_dialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;

namespace tallomere {

class CNorlDoc;
class CSkinButton;
class IProgramWindows;

// The dictionary window "Dictionary": a modeless window beside the main
// window, made at its first use and from then on only shown and hidden. It
// shows one word (spelling, pronunciation, parts and origin drawn, then the
// meanings, examples and reference) and a list of the words around a spelling
// in index order, and reaches the word editor, the voice, the study marks, the memo pad
// and the dictionary's maintenance commands. Without extended size the
// examples and reference are hidden.
class CDictionaryWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;
  static constexpr int kShortHeight = 200;
  static constexpr int kExtendedHeight = 330;

  CDictionaryWindow(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent);

  // Moves the window when x and y are both given, shows the word (0 when
  // below 0), plays its voice (play) or looks it up while sound is on, and
  // fills the list around it.
  void ShowDictionaryWord(WordNumber number, int x = -1, int y = -1, bool play = false);
  // Loads and displays one word; a word that cannot be read shows empty.
  void ShowWord(WordNumber number);
  // Fills the list around the spelling; true when it is in the index (the
  // found word is then selected).
  bool FillWordList(WordNumber number, const std::string& spelling);
  // Looks the find text up, as Enter does.
  void Find();
  // Puts a text into the find box, not yet looked up.
  void SetFindText(const std::string& text);
  // Shows the window as the main window's toggle does: the screen's current
  // word, or word 0 with its voice from the Desk (kNoWord).
  void ShowFor(WordNumber currentWord);
  // A word's record or marks changed elsewhere: shown again when visible.
  void WordChanged(WordNumber number);

  // Where the DDF dialogs ask for files (tests answer without a dialog).
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  const CNorlVoca& ShownWord() const { return shown_; }
  QComboBox* FindBox() const { return findBox_; }
  QListWidget* WordList() const { return list_; }
  QMenu* WindowMenu() const { return menu_; }
  CSkinButton* Button(char caption) const;
  QPlainTextEdit* MeaningsBox() const { return meanings_; }
  QPlainTextEdit* ExamplesBox() const { return examples_; }
  QLineEdit* ReferenceBox() const { return reference_; }
  void SetExtendedSize(bool extended);

 signals:
  // The close box or Escape hid the window.
  void hidden();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class WordArea;
  void BuildMenu();
  void SelectEntry(QListWidgetItem* item);
  void OpenEntry(QListWidgetItem* item);
  void PutIntoHistory(const QString& text);
  void CheckVoice(bool play);
  void ShowMarks();
  void ToggleMark(bool master);
  void VoiceCommand();
  std::string FindText();
  void ApplySize();
  void AfterImport();

  CNorlDoc& doc_;
  IProgramWindows& windows_;
  CNorlVoca shown_;
  QComboBox* findBox_;
  CSkinButton* memo_;
  CSkinButton* register_;
  CSkinButton* menuButton_;
  CSkinButton* voice_;
  CSkinButton* edit_;
  CSkinButton* check_;
  CSkinButton* master_;
  WordArea* area_;
  QListWidget* list_;
  QPlainTextEdit* meanings_;
  QPlainTextEdit* examples_;
  QLineEdit* reference_;
  QMenu* menu_ = nullptr;
  QAction* extendedAction_ = nullptr;
  FileChooser chooser_;
  std::vector<QString> historyKeys_;  // the find history's entries, case-folded
  // Where the list was last filled: the word number and spelling it was
  // filled around.
  WordNumber listNumber_ = kNoWord;
  std::string listSpelling_;
  bool filling_ = false;
};

}  // namespace tallomere
