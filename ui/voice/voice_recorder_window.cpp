/*
 * Builds the recorder window and joins its widgets to a VoiceRecorder, which holds the logic.
 * Clicks call the recorder; the recorder answers through the view methods, which set captions,
 * states and the meter, and through the host methods, which reach the Study screen, the file
 * dialog and the opener. After a command that may have changed a voice, VoiceChanged tells the
 * other windows. The recorder is created after the widgets its callbacks use, and Open must give
 * it a word before the buttons have one to act on.
 */
#include "ui/voice/voice_recorder_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QSpinBox>

#include "base/code_page.h"
#include "base/language.h"
#include "dictionary/dictionary_index.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_texts.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

constexpr QColor kTextColour(0, 0, 102);
constexpr QColor kFrameColour(115, 140, 156);
// The two engraved frames around the buttons.
constexpr QRect kRegisteredFrame(QPoint(10, 25), QPoint(140, 65));
// Built from two corner points, which QRect takes as both inside: the width is 275 - 10 + 1 = 266.
constexpr QRect kNewRecordingFrame(QPoint(10, 95), QPoint(275, 170));

}  // namespace

CVoiceRecorderWindow::CVoiceRecorderWindow(IProgramWindows& windows, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      windows_(windows) {
  InitUiResources();
  setObjectName(QStringLiteral("VoiceRecorder"));
  // Closing destroys the window, so a window that will be closed must be created with new, and
  // pointers to it are stale afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);

  playRegistered_ = MakeButton("PlayRegistered", "&Play", 15, 35);
  deleteRegistered_ = MakeButton("DeleteRegistered", "&Del.", 76, 35);
  // Made in the order Tab takes them: the top row (with M at its end), then the
  // recording's row.
  menuButton_ = new CSkinButton(QStringLiteral("&M"), this);
  menuButton_->setObjectName(QStringLiteral("MenuButton"));
  menuButton_->SetSkin(skin::kSquareBlue, 3, 3);
  menuButton_->move(242, 33);
  record_ = MakeButton("Record", recorder::kRecordCaption, 15, 105);
  playNew_ = MakeButton("PlayNew", recorder::kPlayCaption, 79, 105);
  register_ = MakeButton("Register", "&3 Reg", 143, 105);
  next_ = MakeButton("Next", "&4 Next", 207, 105);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("RecorderMenu"));
  // The recorder does the work; the window only passes on that the current word's voice may be
  // different now.
  menu_->addAction(QStringLiteral("&Refresh Voice Dictionary..."), this, [this] {
    recorder_->RefreshVoiceDictionary();
    VoiceChanged();
  });
  menu_->addAction(QStringLiteral("&Import Voice Data File (*.VDF)..."), this, [this] {
    recorder_->ImportVoiceDataFile();
    VoiceChanged();
    windows_.WordsChanged();  // the words on view may have voices from the file now
  });
  menu_->addAction(QStringLiteral("&Close"), this, &QWidget::close);
  PressButtonsOnEnter(this, nullptr);  // the button Tab (or a failed recording) gave the focus
  // Opens the menu at the button's lower left corner. popup returns at once, so the click is
  // finished while the menu is still open.
  connect(menuButton_, &QAbstractButton::clicked, this,
          [this] { menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });

  meter_ = new QProgressBar(this);
  meter_->setObjectName(QStringLiteral("InputLevel"));
  // The recorder reports the level in percent, so its values go in as they are.
  meter_->setRange(0, 100);
  meter_->setValue(0);
  meter_->setTextVisible(false);
  meter_->setToolTip(tr("Input level"));
  meter_->setGeometry(15, 129, 252, 8);
  meter_->setStyleSheet(QStringLiteral(
      "QProgressBar { border: 1px solid #738c9c; background: #f4f7fa; border-radius: 2px; }"
      "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3a9a3a, "
      "stop:0.75 #d8c030, stop:1 #c83020); }"));

  noInput_ = new QLabel(QString::fromLatin1(recorder::kNoInputText), this);
  noInput_->setObjectName(QStringLiteral("NoInputDevice"));
  noInput_->setStyleSheet(QStringLiteral("color: #a00000;"));
  noInput_->setGeometry(15, 174, 265, 20);
  noInput_->hide();

  timeLimit_ = new QSpinBox(this);
  timeLimit_->setObjectName(QStringLiteral("TimeLimit"));
  timeLimit_->setRange(recorder::kMinMaxSeconds, recorder::kMaxMaxSeconds);
  timeLimit_->setSingleStep(1);
  timeLimit_->setGeometry(190, 141, 50, 22);

  // The recorder gets this window twice, as its view and as its host. The widget pointers have no
  // value until the lines above set them, so no callback may come earlier.
  recorder_ = std::make_unique<VoiceRecorder>(*this, *this);
  // Connected only now: setRange has already lifted the spin box from its default 0 to the
  // minimum, and with this connection in place that change would have gone to a recorder not yet
  // created.
  connect(timeLimit_, &QSpinBox::valueChanged, this,
          [this](int seconds) { recorder_->SetTimeLimit(seconds); });
  connect(playRegistered_, &QAbstractButton::clicked, this,
          [this] { recorder_->PlayRegistered(); });
  // Deleting can be refused, for a supplied voice, or declined by the user. The playable voice is
  // compared before and after, so only a real change is reported.
  connect(deleteRegistered_, &QAbstractButton::clicked, this, [this] {
    const std::int64_t before = FindPlayableVoice(recorder_->Word());
    recorder_->DeleteRegistered();
    if (FindPlayableVoice(recorder_->Word()) != before) VoiceChanged();
  });
  connect(record_, &QAbstractButton::clicked, this, [this] { recorder_->Record(); });
  connect(playNew_, &QAbstractButton::clicked, this, [this] { recorder_->PlayNew(); });
  connect(register_, &QAbstractButton::clicked, this, [this] {
    // Read before Register is called, because registering plays the new voice and the recorder
    // would no longer be idle afterwards.
    const bool idle = !recorder_->IsRecording() && !recorder_->IsPlaying();
    recorder_->Register();
    if (idle) VoiceChanged();
  });
  connect(next_, &QAbstractButton::clicked, this, [this] { recorder_->Next(); });

  // Without a main window the position is left to the window system.
  if (mainWindow) {
    QRect frame(QPoint(), size());
    frame.moveCenter(mainWindow->frameGeometry().center());
    move(frame.topLeft());
  }
}

CVoiceRecorderWindow::~CVoiceRecorderWindow() = default;

// The button becomes a child of the window, which deletes it. The order of the calls sets the Tab
// order, and the object name is the one by which findChild reaches the button.
CSkinButton* CVoiceRecorderWindow::MakeButton(const char* name, const char* caption, int x, int y) {
  auto* button = new CSkinButton(QString::fromLatin1(caption), this);
  button->setObjectName(QString::fromLatin1(name));
  button->SetSkin(skin::kColumnBlue, 4, 3);
  button->move(x, y);
  return button;
}

void CVoiceRecorderWindow::Open(const std::string& spelling, RecorderOpener kind, QWidget* opener) {
  // An empty spelling changes nothing: the earlier word and opener stay. A second call with
  // another word retargets the open window, which is how Next moves on.
  if (spelling.empty()) return;
  opener_ = opener;
  recorder_->Open(spelling, kind);
}

void CVoiceRecorderWindow::VoiceChanged() {
  // A word can have a voice without being in the dictionary. FindWord is then negative and there
  // is no number to report.
  if (const std::int64_t number = FindWord(recorder_->Word()); number >= 0)
    windows_.WordChanged(static_cast<std::uint32_t>(number));
}

// --- IVoiceRecorderView ---------------------------------------------------

void CVoiceRecorderWindow::SetTitle(std::string_view title) { setWindowTitle(WordText(title)); }

void CVoiceRecorderWindow::SetRecordCaption(std::string_view caption) {
  record_->setText(WordText(caption));
}

void CVoiceRecorderWindow::SetPlayCaption(std::string_view caption) {
  playNew_->setText(WordText(caption));
}

void CVoiceRecorderWindow::EnableRegisteredVoice(bool enabled) {
  playRegistered_->setEnabled(enabled);
  deleteRegistered_->setEnabled(enabled);
}

void CVoiceRecorderWindow::ShowNextButton(bool shown) { next_->setVisible(shown); }

void CVoiceRecorderWindow::FocusRecordButton() { record_->setFocus(); }

void CVoiceRecorderWindow::SetTimeLimitPosition(int seconds) {
  // The value comes from the recorder, so the signal is held back; otherwise it would go straight
  // back to the recorder as a change by the user.
  const QSignalBlocker quiet(timeLimit_);
  timeLimit_->setValue(seconds);
}

void CVoiceRecorderWindow::ShowInputLevel(int percent) { meter_->setValue(percent); }

void CVoiceRecorderWindow::ShowInputMissing(bool missing) { noInput_->setVisible(missing); }

void CVoiceRecorderWindow::EnableRegister(bool enabled) { register_->setEnabled(enabled); }

// --- IVoiceRecorderHost ---------------------------------------------------

void CVoiceRecorderWindow::RecheckDictionaryVoice() {
  // The dictionary window is told at every change of a voice (VoiceChanged),
  // so its voice button is current when the recorder is targeted.
}

void CVoiceRecorderWindow::StepStudyScreen() { windows_.StepStudyScreen(); }

std::optional<std::string> CVoiceRecorderWindow::ChooseVoiceDataFile() {
  QFileDialog dialog(this, QStringLiteral("Import Voice Data File (*.vdf)"),
                     QString::fromStdString(Program().programFolder),
                     QStringLiteral("Voice Data File (*.vdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("vdf"));
  // A cancelled dialog gives no value, which the caller can tell from a path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

void CVoiceRecorderWindow::ReturnToOpener(RecorderOpener) {
  // The QPointer is null when no opener was given or when it was destroyed while this window was
  // open.
  if (!opener_) return;
  QWidget* window = opener_->window();
  // The window comes to the front first, as a widget gets the keyboard only in the active window.
  window->raise();
  window->activateWindow();
  opener_->setFocus();
}

// --- Events ---------------------------------------------------------------

void CVoiceRecorderWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TileSkin(painter, rect(), skin::kBluePaper);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(kTextColour);
  // drawText takes the baseline, so adding the ascent lets the numbers below be the top of each
  // line of text.
  const int ascent = painter.fontMetrics().ascent();
  painter.drawText(10, 10 + ascent, QStringLiteral("* Registered Voice"));
  painter.drawText(10, 80 + ascent, QStringLiteral("* New Recording"));
  painter.drawText(20, 143 + ascent, QStringLiteral("* Record Time Limit (sec.)"));
  painter.setBrush(Qt::NoBrush);
  // The white frame is drawn first, one pixel right and down, and the darker one over it, which
  // gives the engraved look. drawRect with a thin pen covers one pixel more than the rectangle's
  // size; taking 1 off puts the second frame's right edge exactly at 275.
  for (const QRect& frame : {kRegisteredFrame, kNewRecordingFrame}) {
    painter.setPen(Qt::white);
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(kFrameColour);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }
}

void CVoiceRecorderWindow::closeEvent(QCloseEvent* event) {
  // Done while the window and its widgets still exist, since the recorder may call back into them.
  // The close is then accepted in every case.
  recorder_->Close();
  event->accept();
}

void CVoiceRecorderWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape as a QDialog does. Other keys go on to the base
  // class.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tallomere
