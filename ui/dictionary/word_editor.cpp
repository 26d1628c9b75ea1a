#include "ui/dictionary/word_editor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <limits>

#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/new_word.h"
#include "dictionary/pronunciation.h"
#include "profile/norl_doc.h"
#include "study/study_actions.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/painter_pronunciation_canvas.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/text_fields.h"
#include "ui/controls/word_texts.h"
#include "ui/wordlists/wordlist_editor.h"
#include "voice/voice_recorder.h"

namespace tallomere {

namespace {

bool autoSaveOn = false;

constexpr std::uint16_t kPartBits[4] = {kNoun, kVerb, kAdjective, kOtherPart};

// The keys of the pronunciation symbols: each vowel symbol above the code it
// becomes with an apostrophe after it.
QPixmap KeyboardMapPicture() {
  constexpr const char* kVowels = "aeiouAO@^JE";
  constexpr const char* kStressed = "12456789BCD";
  QPixmap picture(150, 36);
  picture.fill(QColor(255, 251, 234));
  QPainter p(&picture);
  p.setPen(QColor(180, 150, 90));
  p.drawRect(0, 0, 149, 35);
  p.setPen(QColor(60, 40, 20));
  p.setFont(FaceFont("Arial", -11, QFont::Bold));
  for (int i = 0; i < 11; ++i) {
    const QRect key(3 + i * 13, 2, 13, 16);
    p.drawText(key, Qt::AlignCenter, QString(QChar::fromLatin1(kVowels[i])));
    p.setFont(CPainterPronunciationCanvas::FontFor(kPronunciationFace, -12));
    p.drawText(key.translated(0, 16), Qt::AlignCenter, QString(QChar::fromLatin1(kStressed[i])));
    p.setFont(FaceFont("Arial", -11, QFont::Bold));
  }
  return picture;
}

}  // namespace

bool CWordEditor::AutoSave() { return autoSaveOn; }
void CWordEditor::SetAutoSave(bool on) { autoSaveOn = on; }

void CWordEditor::Open(QPointer<CWordEditor>& editor, CNorlDoc& doc, IProgramWindows& windows,
                       QWidget* mainWindow, const std::string& spelling, WordNumber number,
                       QWidget* caller) {
  // A changed word that was to be saved and is not stored as shown keeps the
  // editor with its texts; the message has said why.
  if (editor && !editor->SaveBeforeLeaving()) return;
  bool isNew = false;
  std::string trimmed;
  if (number == kNoWord) {
    trimmed = TrimmedSpelling(spelling);
    if (trimmed.empty()) return;
    const std::int64_t found = FindWord(trimmed);
    if (found < 0 && !IsWordStart(trimmed)) {
      ShowMessage(MessageText(msg::kSpellingCannotBeRegistered), MessageIcon::kExclamation);
      return;
    }
    isNew = found < 0;
    if (!isNew) number = static_cast<WordNumber>(found);
  }
  const bool created = !editor;
  if (created) {
    editor = new CWordEditor(doc, windows, mainWindow);
    QRect area(0, 0, 1024, 768);
    if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    QRect frame(0, 0, kWidth, kHeight);
    frame.moveCenter(area.center());
    const QWidget* callerWindow = caller ? caller->window() : nullptr;
    if (qobject_cast<const CWordlistEditor*>(callerWindow) && callerWindow->isVisible())
      frame.moveTopLeft(PlaceBesideWordlistEditor(callerWindow->frameGeometry(), area));
    editor->move(frame.topLeft());
  }
  // A word that cannot be read (the message has said why) leaves an open
  // editor as it was, and opens no empty one.
  if (!(isNew ? editor->LoadNewWord(trimmed) : editor->LoadWord(number)) && created) {
    delete editor;
    return;
  }
  editor->show();
  editor->raise();
  editor->activateWindow();
  editor->SetCaller(caller);
}

QPoint CWordEditor::PlaceBesideWordlistEditor(const QRect& wordlistEditor, const QRect& screen) {
  QPoint at(wordlistEditor.right() + 1, wordlistEditor.top());
  if (at.x() + kWidth > screen.right() + 1) at.setX(screen.left() + (screen.width() - kWidth) / 2);
  if (wordlistEditor.bottom() >= screen.bottom())
    at.setY(screen.top() + (screen.height() - kHeight) / 2);
  return at;
}

CWordEditor::CWordEditor(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window),
      doc_(doc),
      windows_(windows),
      word_(MakeLineField(this)),
      pronunciation_(MakeLineField(this, FieldKind::kPlain)),
      origin_(MakeLineField(this)),
      meaning_(MakeLineField(this)),
      meaning2_(MakeLineField(this)),
      example_(MakeTextField(this)),
      example2_(MakeTextField(this)),
      reference_(MakeLineField(this)),
      save_(new CSkinButton(QStringLiteral("&Save"), this)),
      delete_(new CSkinButton(QStringLiteral("&Del."), this)),
      voice_(new CSkinButton(QStringLiteral("&Voice"), this)),
      autoSave_(new CSkinButton(QStringLiteral("&!"), this)) {
  setObjectName(QStringLiteral("WordEditor"));
  setProperty(kRecorderOpenerProperty, static_cast<int>(RecorderOpener::kWordEditor));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  InitUiResources();

  struct Placed {
    QWidget* field;
    const char* label;
    QRect at;
  };
  const Placed fields[] = {
      {word_, "word", {50, 10, 305, 25}},        {pronunciation_, "pronun.", {50, 45, 305, 25}},
      {origin_, "origin", {50, 80, 305, 25}},    {meaning_, "mean.1", {50, 115, 500, 45}},
      {meaning2_, "mean.2", {50, 170, 500, 45}}, {example_, "ex.1", {50, 225, 500, 55}},
      {example2_, "ex.2", {50, 290, 500, 55}},   {reference_, "refer.", {50, 355, 500, 45}}};
  for (const Placed& f : fields) {
    f.field->setGeometry(f.at);
    auto* label = new QLabel(QString::fromLatin1(f.label), this);
    label->setGeometry(5, f.at.y(), 45, 25);
    label->setBuddy(f.field);
  }
  for (QPlainTextEdit* field : {example_, example2_}) {
    field->setTabChangesFocus(true);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  // Latin input where the language's words are typed in Latin letters; the
  // second meaning and example take the user's own language.
  const int language = Program().languageIndex;
  if (language == kEnglish || language == kMongolian)
    for (QWidget* field : std::initializer_list<QWidget*>{word_, pronunciation_, origin_, meaning_,
                                                          example_, reference_})
      field->setInputMethodHints(Qt::ImhLatinOnly);
  if (language == kJapanese) word_->installEventFilter(this);
  pronunciation_->setFont(FaceFont(kPronunciationFace, 14));
  // The pronunciation font's codes are single bytes.
  pronunciation_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[\\x{20}-\\x{FF}]*")), pronunciation_));
  pronunciation_->setAttribute(Qt::WA_InputMethodEnabled, false);
  if (Program().languageIndex == kMongolian)
    for (QLineEdit* field : {word_, meaning_, meaning2_})
      field->setFont(FaceFont("Danzan Arial", 14));
  const char* names[] = {"WordField",    "PronunciationField", "OriginField",
                         "MeaningField", "SecondMeaningField", "ReferenceField"};
  int n = 0;
  for (QLineEdit* field : {word_, pronunciation_, origin_, meaning_, meaning2_, reference_}) {
    field->setObjectName(QString::fromLatin1(names[n++]));
    // A line edit keeps 32,767 characters unless told otherwise; a stored text
    // may be longer and must come back whole when another field is saved.
    field->setMaxLength(std::numeric_limits<int>::max());
  }
  example_->setObjectName(QStringLiteral("ExampleField"));
  example2_->setObjectName(QStringLiteral("SecondExampleField"));

  int x = 370;
  for (CSkinButton* button : {save_, delete_, voice_}) {
    button->move(x, 10);
    button->SetSkin(skin::kColumnYellow.x, skin::kColumnYellow.y, 60, 20, 4, 2);
    x += 63;
  }
  connect(save_, &QAbstractButton::clicked, this, [this] {
    if (IsChanged()) SaveWord();
  });
  connect(delete_, &QAbstractButton::clicked, this, &CWordEditor::DeleteWord);
  connect(voice_, &QAbstractButton::clicked, this, [this] {
    if (isNew_)
      ShowMessage(MessageText(msg::kSaveWordBeforeVoice), MessageIcon::kExclamation);
    else
      windows_.OpenVoiceRecorder(record_.spelling, this);
  });
  autoSave_->move(370, 49);
  autoSave_->SetSkin(skin::kSquareBlue.x, skin::kSquareBlue.y - skin::kBlueOffset, 33, 24, 4, 2);
  autoSave_->setToolTip(QStringLiteral("Automatic Save"));
  connect(autoSave_, &QAbstractButton::clicked, this, [this] {
    SetAutoSave(!AutoSave());
    autoSave_->SetToggle(AutoSave());
  });
  auto* keyboardMap = new QLabel(this);
  keyboardMap->setObjectName(QStringLiteral("KeyboardMap"));
  keyboardMap->setPixmap(KeyboardMapPicture());
  keyboardMap->move(411, 42);
  keyboardMap->resize(keyboardMap->pixmap().size());
  keyboardMap->setToolTip(QStringLiteral("Pronunciation Character Keyboard Map"));

  const char* partCaptions[] = {"&n", "&v", "&a", "&e"};
  const char* partTips[] = {"Noun", "Verb", "Adjective", "Etc"};
  for (int i = 0; i < 4; ++i) {
    parts_[i] = new CSkinButton(QString::fromLatin1(partCaptions[i]), this);
    parts_[i]->move(370 + 47 * i, 84);
    parts_[i]->SetSkin(skin::kSquareYellow.x, skin::kSquareYellow.y, 33, 24, 3, 2);
    parts_[i]->setToolTip(QString::fromLatin1(partTips[i]));
    connect(parts_[i], &QAbstractButton::clicked, this,
            [this, i] { parts_[i]->SetToggle(!parts_[i]->Toggle()); });
  }
  for (CSkinButton* button : {save_, delete_, voice_, autoSave_})
    button->setFocusPolicy(Qt::TabFocus);
}

QLineEdit* CWordEditor::Field(int index) const {
  QLineEdit* fields[] = {word_, pronunciation_, origin_, meaning_, meaning2_, reference_};
  return fields[index];
}

QPlainTextEdit* CWordEditor::Example(int index) const { return index == 0 ? example_ : example2_; }

CSkinButton* CWordEditor::Button(const char* caption) const {
  for (CSkinButton* button : {save_, delete_, voice_, autoSave_})
    if (button->text() == QString::fromLatin1(caption)) return button;
  return nullptr;
}

// --- Loading ------------------------------------------------------------------

bool CWordEditor::LoadNewWord(const std::string& spelling) {
  const std::int64_t free = NextFreeNumber();
  if (free < 0) return LoadWord(0);
  record_ = CNorlVoca();
  record_.number = static_cast<WordNumber>(free);
  record_.store = kMainStore;
  isNew_ = true;
  pendingSpelling_ = spelling;
  ShowRecord();
  return true;
}

bool CWordEditor::LoadWord(WordNumber number) {
  CNorlVoca word;
  if (word.Load(number) != WordIo::kOk) return false;
  record_ = word;
  isNew_ = false;
  pendingSpelling_.clear();
  ShowRecord();
  return true;
}

void CWordEditor::ShowRecord() {
  word_->setText(WordText(isNew_ ? pendingSpelling_ : record_.spelling));
  pronunciation_->setText(PronunciationText(record_.pronunciation));
  origin_->setText(WordText(record_.origin));
  meaning_->setText(WordText(record_.meaning));
  meaning2_->setText(WordText(record_.meaning2));
  example_->setPlainText(WordText(record_.example));
  example2_->setPlainText(WordText(record_.example2));
  RememberShownTexts();
  reference_->setText(WordText(record_.reference));
  // A line field shows the end of a text set into it: the start of a long
  // meaning, origin or reference is what the reader needs.
  for (QLineEdit* field : {pronunciation_, origin_, meaning_, meaning2_, reference_})
    field->setCursorPosition(0);
  autoSave_->SetToggle(AutoSave());
  for (int i = 0; i < 4; ++i) parts_[i]->SetToggle((record_.partBits & kPartBits[i]) != 0);
  UpdateTitle();
  word_->setFocus();
}

void CWordEditor::RememberShownTexts() {
  shownSpelling_ = word_->text();
  shownPronunciation_ = pronunciation_->text();
  shownExamples_[0] = example_->toPlainText();
  shownExamples_[1] = example2_->toPlainText();
}

void CWordEditor::UpdateTitle() {
  setWindowTitle(word_->text() + (isNew_ ? QStringLiteral(" (New)") : QString()) +
                 QStringLiteral(" - Word Editor"));
}

// --- Saving -------------------------------------------------------------------

CNorlVoca CWordEditor::Edited() {
  // Romaji still pending go in first: the buttons take no focus, so a click
  // on Save does not end the typing the way leaving the field does.
  if (CKanaEdit* kana = CKanaEdit::Of(focusWidget())) kana->Commit();
  CNorlVoca edited = record_;
  const auto bytes = [](const QString& text) { return WordBytes(text).value_or(std::string()); };
  // A stored spelling left as it was shown stays as stored (a data file may
  // have left a tab at its end); one typed is trimmed.
  edited.spelling = !isNew_ && word_->text() == shownSpelling_
                        ? record_.spelling
                        : TrimmedSpelling(bytes(word_->text()));
  edited.pronunciation = PronunciationCodes(pronunciation_->text());
  edited.origin = bytes(origin_->text());
  edited.meaning = bytes(meaning_->text());
  edited.meaning2 = bytes(meaning2_->text());
  // An example field gives its lines back ended by LF alone: one left as it
  // was shown keeps the stored text, CR LF line ends and all.
  const auto example = [&](const QPlainTextEdit* field, int i, const std::string& stored) {
    const QString text = field->toPlainText();
    return text == shownExamples_[i] ? stored : bytes(text);
  };
  edited.example = example(example_, 0, record_.example);
  edited.example2 = example(example2_, 1, record_.example2);
  edited.reference = bytes(reference_->text());
  edited.partBits = 0;
  for (int i = 0; i < 4; ++i)
    if (parts_[i]->Toggle()) edited.partBits |= kPartBits[i];
  return edited;
}

bool CWordEditor::IsChanged() {
  // A pronunciation left as it was shown stays as stored: one kept in the
  // typed notation (by the tool or a data file) is no change of the word.
  if (pronunciation_->text() != shownPronunciation_)
    pronunciation_->setText(
        PronunciationText(ConvertPronunciation(PronunciationCodes(pronunciation_->text()))));
  if (isNew_) return true;
  const CNorlVoca edited = Edited();
  for (int t = 0; t < kDetailTextCount; ++t)
    if (*edited.DetailTexts(t) != *record_.DetailTexts(t)) return true;
  return edited.spelling != record_.spelling || edited.partBits != record_.partBits;
}

int CWordEditor::SaveWord() {
  CNorlVoca edited = Edited();
  // A refused spelling gives way to the stored one; a new word has none yet
  // and goes back to the spelling it started with.
  const auto putBackSpelling = [this] {
    word_->setText(WordText(isNew_ ? pendingSpelling_ : record_.spelling));
  };
  if (!CheckSpellingLength(edited.spelling)) {
    putBackSpelling();
    return -1;
  }
  if (isNew_) {
    switch (AddNewWord(edited)) {
      case NewWordResult::kRegistered:
        break;
      case NewWordResult::kAlreadyRegistered:
        putBackSpelling();
        return 0;
      case NewWordResult::kSpellingNotProper:
      case NewWordResult::kNotWordStart:
        return -1;
      case NewWordResult::kNotRegistered:
        return -4;
    }
  } else {
    switch (SaveChangedWord(edited, record_.spelling)) {
      case ChangeResult::kSaved:
        break;
      case ChangeResult::kDuplicate:
        putBackSpelling();
        return 0;
      case ChangeResult::kNotWordStart:
        return -1;
      case ChangeResult::kIndexAddFailed:
        return -3;
      case ChangeResult::kFailed:
        return -4;
    }
  }
  const std::string before = isNew_ ? std::string() : record_.spelling;
  record_ = edited;
  isNew_ = false;
  word_->setText(WordText(record_.spelling));
  RememberShownTexts();
  UpdateTitle();
  windows_.WordChanged(record_.number);
  // A voice recorder on the word registers its recording under the spelling
  // the word has now.
  if (!before.empty() && before != record_.spelling) windows_.WordRespelt(before, record_.spelling);
  return 0;
}

bool CWordEditor::SaveWanted() {
  raise();
  return AutoSave() || Ui().Ask(MessageText(msg::kAskSaveChangedWord), Buttons::kOkCancel,
                                MessageIcon::kQuestion) == Answer::kOk;
}

int CWordEditor::SaveIfChanged() {
  if (!IsChanged()) return 0;
  return SaveWanted() ? SaveWord() : -1;
}

bool CWordEditor::SaveBeforeLeaving() {
  if (!IsChanged() || !SaveWanted()) return true;
  SaveWord();
  return !IsChanged();  // else not stored as shown: the message has said why
}

bool CWordEditor::CloseSavingFirst() {
  if (closing_) return true;  // closed already, its question answered
  if (!SaveBeforeLeaving()) return false;
  CloseWithoutAsking();
  return true;
}

void CWordEditor::DeleteWord() {
  if (isNew_) {
    CloseWithoutAsking();
    return;
  }
  if (Ui().Ask(MessageText(msg::kAskDeleteWord), Buttons::kYesNo, MessageIcon::kQuestion) !=
      Answer::kYes)
    return;
  const WordNumber number = record_.number;
  if (tallomere::DeleteWord(number, record_.spelling) != 0) return;
  if (doc_.StudyRecords().IsOpen()) {
    StudyContext context = doc_.MakeStudyContext();
    ApplyStudyAction(context, number, StudyAction::kReset);
    doc_.SetModified();
  }
  windows_.WordChanged(number);
  CloseWithoutAsking();
}

// --- Closing ------------------------------------------------------------------

void CWordEditor::CloseWithoutAsking() {
  closing_ = true;
  close();
}

void CWordEditor::closeEvent(QCloseEvent* event) {
  // A changed word that was to be saved and is not stored as shown keeps the
  // editor open with its texts; the message has said why.
  if (!closing_ && !SaveBeforeLeaving()) {
    event->ignore();
    return;
  }
  closing_ = true;
  if (caller_ && caller_->isVisible()) {
    caller_->window()->raise();
    caller_->window()->activateWindow();
    caller_->setFocus();
  }
  event->accept();
}

void CWordEditor::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter presses the command button Tab has reached; elsewhere, on a
      // field or a two-state switch, it saves.
      if (QWidget* focus = focusWidget(); focus == delete_ || focus == voice_)
        static_cast<CSkinButton*>(focus)->click();
      else
        save_->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool CWordEditor::eventFilter(QObject* watched, QEvent* event) {
  // A Japanese word field types hiragana for a word that begins with one,
  // else katakana.
  if (watched == word_ && event->type() == QEvent::FocusIn) {
    if (CKanaEdit* kana = CKanaEdit::Of(word_)) {
      const std::string word = word_->text().isEmpty()
                                   ? record_.spelling
                                   : WordBytes(word_->text()).value_or(std::string());
      const bool hiragana =
          !word.empty() && static_cast<unsigned char>(word[0]) == RomajiKana::kHiraganaRow;
      kana->SetMode(hiragana ? KanaMode::kHiragana : KanaMode::kKatakana);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CWordEditor::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  TileSkin(p, rect(), skin::kYellowPaper);
  QWidget::paintEvent(event);
}

}  // namespace tallomere
