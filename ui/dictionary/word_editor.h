#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "dictionary/norl_voca.h"

class QLineEdit;
class QPlainTextEdit;

namespace tallomere {

class CNorlDoc;
class CSkinButton;
class IProgramWindows;

// The word editor: the one window in which a word's data is typed. It edits a
// registered word or prepares a new one, and saves through the dictionary's
// maintenance rules. The main window keeps at most one (Open).
class CWordEditor final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 565;
  static constexpr int kHeight = 435;

  // Opens the editor held in `editor` on a word, or reuses it after offering
  // to save its word (SaveBeforeLeaving; a word not saved keeps it): `number` is the word, or
  // kNoWord for the spelling, which is edited when registered and started as a new word when not
  // (refused with message 141 when it fails the word-start rule). A new editor belongs to
  // `mainWindow`; none opens on a word that cannot be read.
  static void Open(QPointer<CWordEditor>& editor, CNorlDoc& doc, IProgramWindows& windows,
                   QWidget* mainWindow, const std::string& spelling, WordNumber number,
                   QWidget* caller);

  // Where a new editor opened from the wordlist editor goes: to its right,
  // level with it; centred across the screen when the pair would reach the
  // right edge, centred up and down when the wordlist editor reaches the
  // bottom edge.
  static QPoint PlaceBesideWordlistEditor(const QRect& wordlistEditor, const QRect& screen);

  CWordEditor(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent);

  // A new word starts with the spelling and the next free number (with the
  // dictionary full: the full message, then word 0); a registered word is
  // read whole (when it cannot be read the editor keeps what it shows). False
  // when the word was not read.
  bool LoadNewWord(const std::string& spelling);
  bool LoadWord(WordNumber number);
  // Reads the fields (the pronunciation converted and put back); true when
  // the word is new or differs from the stored one.
  bool IsChanged();
  // 0 when saved or when the spelling belongs to another word (message 61262,
  // nothing saved); -1 for an improper spelling or one that fails the
  // word-start rule; -3 or -4 when the index or the store failed.
  int SaveWord();
  // 0 when unchanged or saved, -1 when the user cancelled "Save the changed data?".
  int SaveIfChanged();
  // The question of SaveIfChanged before the editor leaves its word; false
  // when the word was to be saved and is not stored as shown (a disk too full
  // to write it, a spelling of another word), its texts kept.
  bool SaveBeforeLeaving();
  // Closes the editor as the program ends or its words are replaced, with the
  // question of SaveIfChanged; false, and the editor stays open with its
  // texts, when the word was to be saved and is not stored as shown (a disk
  // too full to write it, a spelling of another word).
  bool CloseSavingFirst();
  void DeleteWord();

  bool IsNewWord() const { return isNew_; }
  const CNorlVoca& Record() const { return record_; }
  QWidget* Caller() const { return caller_; }
  void SetCaller(QWidget* caller) { caller_ = caller; }
  QLineEdit* Field(int index) const;  // word, pronunciation, origin, meaning, meaning 2, reference
  QPlainTextEdit* Example(int index) const;  // 0 or 1
  CSkinButton* PartButton(int index) const { return parts_[index]; }
  CSkinButton* AutoSaveSwitch() const { return autoSave_; }
  CSkinButton* Button(const char* caption) const;

  // The automatic-save switch, one setting for the program's run.
  static bool AutoSave();
  static void SetAutoSave(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowRecord();
  // The texts of the fields a save compares with the stored ones (the
  // spelling, the pronunciation, the examples) as they stand for the record
  // now.
  void RememberShownTexts();
  void UpdateTitle();
  CNorlVoca Edited();
  void CloseWithoutAsking();
  // Brings the editor forward and asks "Save the changed data?" (automatic
  // save answers OK); true for OK.
  bool SaveWanted();

  CNorlDoc& doc_;
  IProgramWindows& windows_;
  CNorlVoca record_;
  bool isNew_ = false;
  std::string pendingSpelling_;
  QPointer<QWidget> caller_;
  QLineEdit* word_;
  QLineEdit* pronunciation_;
  QLineEdit* origin_;
  QLineEdit* meaning_;
  QLineEdit* meaning2_;
  QPlainTextEdit* example_;
  QPlainTextEdit* example2_;
  QString shownSpelling_;       // the word field's text as loaded or saved
  QString shownPronunciation_;  // the pronunciation field's text as loaded or saved
  QString shownExamples_[2];    // the example fields' texts as loaded or saved
  QLineEdit* reference_;
  CSkinButton* save_;
  CSkinButton* delete_;
  CSkinButton* voice_;
  CSkinButton* autoSave_;
  CSkinButton* parts_[4];
  bool closing_ = false;
};

}  // namespace tallomere
