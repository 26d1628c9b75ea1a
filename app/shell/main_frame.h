#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "study/study_events.h"
#include "ui/controls/help_window.h"
#include "ui/controls/program_windows.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/dictionary/word_editor.h"
#include "ui/wordlists/wordlist_editor.h"

class QLabel;
class QMenu;
class QToolBar;

namespace tallomere {

class CNorlDoc;
class CSoundEffects;
class CStatisticPanel;
class CVoiceRecorderWindow;
class IScreen;
class MainActions;

// CMainFrame (a name kept from the program's design, like every C-prefixed
// name): the main window. Its title is the language name, " - " and the application
// title; it carries the instance marker, a hidden child with identifier 55555
// and the text "Pelorus".
//
// It holds one screen at a time (Desk & Bookstand, Study, Test), owns the menu
// bar with the screen's popup third, the toolbar with the screen's buttons,
// the status bar with its clock, the statistic panel, the sound effects and
// the help window, keeps its placement in the settings store ("Main Frame":
// LEFT, TOP, WIDTH = right edge, HEIGHT = bottom edge, IsZoomed and the bar
// switches SPANEL, STATUSBAR, TOOLBAR), and closes the program in order.
class CMainFrame final : public QMainWindow, public IStudyEvents, public IProgramWindows {
  Q_OBJECT

 public:
  static constexpr int kInstanceMarkerId = 55555;
  static constexpr const char* kInstanceMarkerText = "Pelorus";
  static constexpr int kClockMilliseconds = 1000;

  // Makes a screen other than the Desk on the profile document; the screen
  // reaches the windows beside it through `windows`.
  using ScreenFactory =
      std::function<std::unique_ptr<IScreen>(CNorlDoc&, IProgramWindows& windows, QWidget* parent)>;

  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // The profile document; builds the Desk & Bookstand screen on it. Called
  // once, before the window is shown. The frame sets itself as the document's
  // study events (sounds and statistic panel).
  void SetDocument(CNorlDoc* doc);
  CNorlDoc* Document() const { return doc_; }

  // Start-up enables the title picture, shown once when the window first shows.
  void SetTitlePictureAtStart(bool show) { titleAtStart_ = show; }

  // Brings the window to the front for a second start of the program.
  void BringToFront();

  // The Study and Test screens register here with their "&Study" / "&Test"
  // popup and the commands they enable; until then a switch that passes its
  // checks stays on the Desk.
  void RegisterScreen(std::uint16_t screenCommand, ScreenFactory factory, QMenu* popup);
  // Where the homepage command sends its address (tests replace the browser);
  // false when no browser could be started.
  void SetUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }
  // While a wordlist is printed a close request is ignored.
  void SetPrinting(bool printing) override { printing_ = printing; }
  void HideDictionary() override;  // when shown
  bool IsDictionaryShown() const override;
  bool IsVoiceRecorderShown() const override;

  // Runs a command as its menu entry, key or toolbar button does.
  void OnCommand(std::uint16_t command);
  // Enables and ticks the actions again, when a screen's state changed
  // without a command (a word shown, the list built).
  void RefreshCommandUi() { UpdateCommandUi(); }
  // Switches to the screen (cmd::kDesk, kStudy or kTest).
  void SwitchScreen(std::uint16_t screenCommand);

  // "I&mport Words...": the dialog (with the path filled in when given; a
  // given path skips the dialog), the import, and a summary of what came in.
  void ImportWords(const QString& path = {});
  // "Expor&t Wordlist...": the selected wordlist to a file (asked for when
  // no path is given) in the format of its extension.
  void ExportWordlist(const QString& path = {});

  std::uint16_t CurrentScreen() const { return currentScreen_; }
  IScreen* Screen() const { return screen_.get(); }
  MainActions& Actions() const { return *actions_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QMenu* ThirdPopup() const { return thirdPopup_; }
  CStatisticPanel* StatisticPanel() const { return panel_; }
  CSoundEffects* SoundEffects() const { return sounds_; }
  CHelpWindow* HelpWindow() const { return help_; }
  // Built at its first use (it is hidden until then) and kept, with its state,
  // for the rest of the session; none without a document.
  CDictionaryWindow* DictionaryWindow();
  CWordEditor* WordEditor() const { return editor_; }
  // The wordlist editor (also the memo pad) while it is open.
  CWordlistEditor* WordlistEditor() const { return wordlistEditor_; }
  // Closes it with its save question; false when it stays open because the
  // save it was asked for failed.
  bool CloseWordlistEditor();
  CVoiceRecorderWindow* RecorderWindow() const;  // none when closed
  QString ClockText() const;
  // The commands shown as toolbar buttons now, 0 for a gap.
  QList<std::uint16_t> ToolbarCommands() const;

  // IProgramWindows
  void OpenWordEditor(const std::string& spelling, std::uint32_t number, QWidget* caller) override;
  void OpenVoiceRecorder(const std::string& spelling, QWidget* opener) override;
  void OpenWordlistEditor(const std::string& diskPath) override;
  void LookUpWord(const std::string& word, const QPoint& globalPoint, int lineHeight) override;
  bool AddWordMemo(const std::string& spelling) override;
  void SetDictionaryFindText(const std::string& spelling) override;
  void WordChanged(std::uint32_t number) override;
  void WordsChanged() override;
  void StepStudyScreen() override;
  void StudyWordShown(const std::string& spelling, QWidget* screen) override;
  void WordRespelt(const std::string& before, const std::string& now) override;
  void ShowInDictionary(std::uint32_t number) override;

  // IStudyEvents
  void PlaySound(std::string_view name) override;
  void RefreshStatisticPanel(std::uint16_t currentWordBits, const DeskState& desk) override;
  void RefreshDictionaryWord(WordNumber number) override;
  bool HandOverMarkToggle(WordNumber number, StudyAction action) override;

 signals:
  // A language was chosen in "&User" > "&Language" (never the current one).
  void languageChosen(int languageIndex);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<IScreen> MakeDeskScreen();
  void PlaceWindow();
  void SavePlacement();
  void BuildMenus();
  QMenu* BuildLanguageMenu(QWidget* parent);
  void BuildToolBar(std::uint16_t screenCommand);
  void BuildStatusBar();
  void SetThirdPopup(QMenu* popup);
  void UpdateCommandUi();
  void UpdateStatusPanes();
  void ShowBar(std::uint16_t command, bool shown);
  void ShowHelp(int topic);
  void RefreshPanelFromDesk();
  // Closes the Wordlist Editor and the Word Editor, each with its save
  // question; false when one stays open because the save asked for failed.
  bool CloseEditors();
  void ToggleDictionary();
  void DictionaryHidden();

  CNorlDoc* doc_ = nullptr;
  std::unique_ptr<MainActions> actions_;
  std::unique_ptr<IScreen> screen_;
  std::uint16_t currentScreen_;
  std::map<std::uint16_t, std::pair<ScreenFactory, QPointer<QMenu>>> screens_;
  QMenu* bookstandPopup_ = nullptr;
  QMenu* newPopup_ = nullptr;  // "&New" of the Bookstand popup, also in the tree's menu
  QMenu* thirdPopup_ = nullptr;
  QAction* thirdPopupAction_ = nullptr;
  QMenu* helpPopup_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* capsPane_ = nullptr;
  QLabel* numPane_ = nullptr;
  QLabel* clockPane_ = nullptr;
  CStatisticPanel* panel_ = nullptr;
  CSoundEffects* sounds_ = nullptr;
  QPointer<CHelpWindow> help_;
  QPointer<CDictionaryWindow> dictionary_;
  QPointer<CWordEditor> editor_;
  QPointer<CVoiceRecorderWindow> recorder_;  // at most one; forgotten when it is deleted
  bool recorderFromDictionary_ = false;
  QPointer<CWordlistEditor> wordlistEditor_;
  std::function<bool(const QUrl&)> openUrl_;
  bool panelShown_ = true;
  bool statusBarShown_ = true;
  bool toolBarShown_ = true;
  bool titleAtStart_ = false;
  bool firstShow_ = true;
  bool printing_ = false;
  bool placementWritten_ = false;
};

}  // namespace tallomere
