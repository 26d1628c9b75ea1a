/*
 * Checks the kana editing attached to text fields: romaji typed as keys becomes kana, and words
 * are looked up by mouse or F1. The Make functions create a field, CKanaEdit::Of finds the edit
 * that belongs to it, and keys and clicks are then sent to the field as a user would send them.
 * Typed letters wait in a small popup until the next key, a commit or a loss of focus settles
 * them, so many tests turn on when text is inserted. Look-ups arrive in a recording object that is
 * emptied after each test.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>

#include "base/code_page.h"
#include "base/language.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/text_fields.h"

namespace tallomere {

namespace {

// Types keys into the focused field: letters and punctuation as typed,
// '^' is Ctrl+K (katakana), '~' Ctrl+H (hiragana), '<' Backspace.
void TypeKeys(QWidget* field, const QString& keys) {
  // The three marker characters cannot be typed as themselves. Every key is sent singly, so the
  // edit sees the letters in the same steps as from a keyboard.
  for (const QChar c : keys) {
    if (c == u'^')
      QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    else if (c == u'~')
      QTest::keyClick(field, Qt::Key_H, Qt::ControlModifier);
    else if (c == u'<')
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, QString(c));
  }
}

// The second cast is unchecked: the field must be one of the two kinds, QLineEdit or
// QPlainTextEdit.
QString FieldText(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
  return static_cast<QPlainTextEdit*>(field)->toPlainText();
}

// The middle of the character at an index of a multi-line field, in viewport
// coordinates.
QPoint CharacterMiddle(QPlainTextEdit* field, int index) {
  // Takes the caret's place before and after the character and halves the distance. Both must be
  // on the same drawn line, and index + 1 must be a valid position, or the middle is meaningless.
  QTextCursor cursor(field->document());
  cursor.setPosition(index);
  const QRect left = field->cursorRect(cursor);
  cursor.setPosition(index + 1);
  const QRect right = field->cursorRect(cursor);
  return {(left.x() + right.x()) / 2, left.center().y()};
}

}  // namespace

class KanaEditTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before every test and every data row, so each starts with a fresh Japanese
  // program folder and the recorder installed.
  void init() {
    folder_ = std::make_unique<testing::TempProgramFolder>(kJapanese);
    SetLookUpWindows(&windows_);
  }
  void cleanup() {
    // The recorder is detached first, then emptied, so that counts in the next test start from
    // zero.
    SetLookUpWindows(nullptr);
    windows_ = testing::RecordingProgramWindows();
    folder_.reset();
  }

  void typedRomajiGiveKana_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    const int hira = static_cast<int>(KanaMode::kHiragana);
    const int kata = static_cast<int>(KanaMode::kKatakana);
    QTest::addRow("kya") << hira << "kya" << QStringLiteral("きゃ");
    // The doubled k is used up by the small tsu, leaving the vowel to stand alone; the next row
    // needs a third k to get ka.
    QTest::addRow("kka_tsu_then_a") << hira << "kka" << QStringLiteral("っあ");
    QTest::addRow("kkka_tsu_then_ka") << hira << "kkka" << QStringLiteral("っか");
    QTest::addRow("nn") << hira << "nn" << QStringLiteral("ん");
    // The apostrophe does not close a syllable here: the waiting n is dropped, the apostrophe goes
    // in as typed, and a follows by itself.
    QTest::addRow("n_apostrophe_a") << hira << "n'a" << QStringLiteral("'あ");
    QTest::addRow("tsu") << hira << "tsu" << QStringLiteral("つ");
    QTest::addRow("xtu") << hira << "xtu" << QStringLiteral("っ");
    QTest::addRow("sakura") << hira << "sakura" << QStringLiteral("さくら");
    QTest::addRow("kyou_u_pending") << hira << "kyou" << QStringLiteral("きょう");
    // No syllable matches the letters x and k together, so they are lost and only the vowel is
    // written.
    QTest::addRow("xka_vowel_alone") << hira << "xka" << QStringLiteral("あ");
    QTest::addRow("katakana_ka") << kata << "ka" << QStringLiteral("カ");
    QTest::addRow("katakana_kk") << kata << "kk" << QStringLiteral("ッ");
    QTest::addRow("switch_to_katakana") << hira << "ka^ka" << QStringLiteral("かカ");
    QTest::addRow("switch_back") << kata << "ka~ka" << QStringLiteral("カか");
    // The mode key writes the finished syllable in the old mode before switching, so it stays
    // hiragana.
    QTest::addRow("switch_commits_ready") << hira << "ki^" << QStringLiteral("き");
    QTest::addRow("capitals_lowered") << hira << "KA" << QStringLiteral("か");
    // Backspace takes away the waiting y and leaves k, which then joins with a.
    QTest::addRow("backspace_drops_letter") << hira << "ky<a" << QStringLiteral("か");
    QTest::addRow("six_letters_dropped") << hira << "bcdfgh" << QString();
    // The waiting ka is written before the full stop, which keeps the two in typing order.
    QTest::addRow("punctuation_goes_in") << hira << "ka." << QStringLiteral("か.");
  }
  void typedRomajiGiveKana() {
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QWidget window;
    // Every row runs on a single-line and a multi-line field, which must give the same text.
    QWidget* fields[] = {MakeLineField(&window), MakeTextField(&window)};
    window.show();
    for (QWidget* field : fields) {
      field->setFocus();
      CKanaEdit* edit = CKanaEdit::Of(field);
      QVERIFY(edit);
      edit->SetMode(static_cast<KanaMode>(mode));
      TypeKeys(field, keys);
      // The last syllable is still waiting after the final key, so reading the text without this
      // would miss it.
      edit->Commit();
      QCOMPARE(FieldText(field), text);
    }
  }

  void editChordsTakeThePendingRomajiFirst_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    const int ctrl = Qt::ControlModifier;
    // The k after ne writes ね, and ko is still waiting when Ctrl+V comes. It has to go in before
    // the pasted text, giving ねこxyz.
    QTest::addRow("paste_after_ready_kana") << "neko" << int(Qt::Key_V) << ctrl << "ねこxyz";
    // Here ky is not yet a syllable, so the chord discards it instead of writing it.
    QTest::addRow("paste_drops_unready") << "neky" << int(Qt::Key_V) << ctrl << "ねxyz";
    QTest::addRow("shift_insert_pastes_after")
        << "ka" << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "かxyz";
    // The waiting き must be written before everything is selected; otherwise it would escape the
    // selection and survive the paste.
    QTest::addRow("select_all_then_paste_replaces_the_kana")
        << "kaki" << int(Qt::Key_A) << ctrl << "xyz";
  }
  void editChordsTakeThePendingRomajiFirst() {
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QWidget window;
    QWidget* fields[] = {MakeLineField(&window), MakeTextField(&window)};
    window.show();
    for (QWidget* field : fields) {
      QApplication::clipboard()->setText(QStringLiteral("xyz"));
      field->setFocus();
      CKanaEdit* edit = CKanaEdit::Of(field);
      edit->SetMode(KanaMode::kHiragana);
      QTest::keyClicks(field, keys);
      QTest::keyClick(field, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
      QVERIFY(!edit->RomajiPopup());
      // Selecting all changes no text, so this row needs a paste of its own to show what was
      // selected.
      if (key == Qt::Key_A) QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(FieldText(field), text);
    }
  }

  void theLineFieldOfAComboBoxTakesTheKeysTheBoxGets() {
    QWidget window;
    auto* box = new QComboBox(&window);
    box->setEditable(true);
    QLineEdit* field = MakeLineField(box, FieldKind::kComboEdit);
    box->setLineEdit(field);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    // Without an active window there is no focus widget to ask for below.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // The keys go where the keyboard sends them: to the focus widget, the box.
    QWidget* focus = QApplication::focusWidget();
    // An editable combo box stands in for its line field as focus holder, so the edit has to act
    // on keys that are delivered to the box.
    QCOMPARE(focus, box);
    CKanaEdit* edit = CKanaEdit::Of(field);
    QTest::keyClick(focus, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(edit->Mode(), KanaMode::kHiragana);
    QTest::keyClicks(focus, QStringLiteral("neko"));
    // Only ne is in the field; ko is finished but waits in the popup until the focus leaves.
    QCOMPARE(field->text(), QStringLiteral("ね"));
    QVERIFY(edit->RomajiPopup());
    other->setFocus();  // leaving the box commits
    QCOMPARE(field->text(), QStringLiteral("ねこ"));
    QVERIFY(!edit->RomajiPopup());
  }

  void modeKeysCycleAndPlainBoxesStayOff() {
    QWidget window;
    QLineEdit* field = MakeLineField(&window);
    QLineEdit* plain = MakeLineField(&window, FieldKind::kPlain);
    window.show();
    CKanaEdit* edit = CKanaEdit::Of(field);
    // The caret's width shows the mode. With an average character width of 8 it is 8 / 2 + 1 = 5
    // for hiragana, 8 + 1 = 9 for katakana and 2 when off.
    const int average = QFontMetrics(field->font()).averageCharWidth();
    const std::pair<KanaMode, int> cycle[] = {{KanaMode::kHiragana, average / 2 + 1},
                                              {KanaMode::kKatakana, average + 1},
                                              {KanaMode::kOff, 2}};
    for (const auto& [expected, caret] : cycle) {
      QTest::keyClick(field, Qt::Key_Space, Qt::ControlModifier);
      QCOMPARE(edit->Mode(), expected);
      QCOMPARE(field->style()->pixelMetric(QStyle::PM_TextCursorWidth), caret);
    }
    // The cycle has come back to off, so Shift+Space starts it again at hiragana, just as
    // Ctrl+Space did.
    QTest::keyClick(field, Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(edit->Mode(), KanaMode::kHiragana);
    // The system's input method is kept out of the field, so that it does not compose kana from
    // the same keys.
    QVERIFY(!field->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(field->inputMethodHints(), Qt::ImhLatinOnly);
    QVERIFY(field->text().isEmpty());  // the switch key's character is not inserted

    QTest::keyClick(plain, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(CKanaEdit::Of(plain)->Mode(), KanaMode::kOff);
    // A read-only field ignores the mode keys: Ctrl+K would otherwise have given katakana.
    field->setReadOnly(true);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(edit->Mode(), KanaMode::kHiragana);
  }

  void kanaModesNeedACodePageWithKana() {
    // Replaces the Japanese folder made by init. With English set, the request for hiragana is
    // refused and the mode stays off.
    folder_ = std::make_unique<testing::TempProgramFolder>(kEnglish);
    QLineEdit field;
    CKanaEdit edit(&field, FieldKind::kOrdinary);
    edit.SetMode(KanaMode::kHiragana);
    QCOMPARE(edit.Mode(), KanaMode::kOff);
  }

  void pendingPopupShowsUnderTheCaretAndHides() {
    QWidget window;
    QLineEdit* field = MakeLineField(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    CKanaEdit* edit = CKanaEdit::Of(field);
    edit->SetMode(KanaMode::kHiragana);
    QVERIFY(!edit->RomajiPopup());
    QTest::keyClicks(field, QStringLiteral("k"));
    // The same label is followed through the next keys, so the edit must change its text and not
    // make a new one. Once the kana is committed the pointer is no longer used.
    QLabel* popup = edit->RomajiPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->text(), QStringLiteral("k"));
    QCOMPARE(popup->size(), QSize(CKanaEdit::kPopupWidth, CKanaEdit::kPopupHeight));
    QVERIFY(popup->pos().y() > field->mapToGlobal(QPoint(0, 0)).y());
    QTest::keyClicks(field, QStringLiteral("y"));
    QCOMPARE(popup->text(), QStringLiteral("ky"));  // updated in place
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(popup->text(), QStringLiteral("k"));
    QTest::keyClicks(field, QStringLiteral("a"));
    QCOMPARE(field->text(), QString());    // ready, not yet inserted
    QTest::keyClick(field, Qt::Key_Home);  // a caret key commits first
    QVERIFY(!edit->RomajiPopup());
    QCOMPARE(field->text(), QStringLiteral("か"));
    // The order shows here: had Home moved first, the caret would stand at 1, after the inserted
    // kana.
    QCOMPARE(field->cursorPosition(), 0);
  }

  void rightClickLooksUpTheWordUnderTheMouse_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("word");
    // "apple pie\nthe well-known tale": "known" starts at 19, "well" at 14.
    QTest::addRow("second_line_second_part") << 21 << "known";
    QTest::addRow("first_part_takes_the_hyphen") << 15 << "well-known";
    QTest::addRow("first_line") << 7 << "pie";
    QTest::addRow("first_character") << 0 << "apple";
    QTest::addRow("on_a_space") << 5 << QString();
  }
  void rightClickLooksUpTheWordUnderTheMouse() {
    QFETCH(int, index);
    QFETCH(QString, word);
    QWidget window;
    window.resize(300, 200);
    QPlainTextEdit* field = MakeTextField(&window, FieldKind::kListEditor);
    field->setGeometry(0, 0, 300, 200);
    field->setPlainText(QStringLiteral("apple pie\nthe well-known tale"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CKanaEdit* edit = CKanaEdit::Of(field);
    QSignalSpy spy(edit, &CKanaEdit::lookUpRequested);
    // The click goes to the viewport, because that is the widget of a multi-line field that
    // receives the mouse.
    QTest::mouseClick(field->viewport(), Qt::RightButton, {}, CharacterMiddle(field, index));
    // On a space there is no word, so neither the signal nor the window may be asked.
    if (word.isEmpty()) {
      QCOMPARE(spy.count(), 0);
      QVERIFY(windows_.lookUps.empty());
      return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), word);
    QCOMPARE(windows_.lookUps, std::vector<std::string>{word.toStdString()});
    // The point: the word's first character, one line lower.
    const int start = static_cast<int>(field->toPlainText().indexOf(word));
    QTextCursor first(field->document());
    first.setPosition(start);
    // The caret rectangle is in viewport coordinates, while the look-up window is placed on the
    // screen, so the corner is converted before a line height is added.
    const QPoint expected = field->viewport()->mapToGlobal(field->cursorRect(first).topLeft()) +
                            QPoint(0, edit->LineHeight());
    QCOMPARE(windows_.lookUpPoints.at(0), expected);
    QCOMPARE(windows_.lookUpLineHeights.at(0), edit->LineHeight());
    QCOMPARE(spy.at(0).at(1).toPoint(), expected);
    QVERIFY(field->hasFocus());
  }

  void aWordBrokenAcrossLinesIsLookedUpFromItsFirstLinesEnd() {
    QWidget window;
    window.resize(300, 200);
    QPlainTextEdit* field = MakeTextField(&window);
    field->setGeometry(0, 0, 150, 200);
    // Too long for a line: the box breaks it inside the word.
    const QString word = QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis");
    field->setPlainText(word);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The last character of the first line: where the next one starts lower.
    int last = 0;
    QTextCursor cursor(field->document());
    const int firstTop = field->cursorRect(cursor).top();
    // The position after a line's last character is drawn at the start of the next line. If
    // characters 0 to 19 fit, position 20 is the first one lower, so i is 19 and that is the last
    // character.
    for (int i = 1; i < word.size(); ++i) {
      cursor.setPosition(i + 1);
      if (field->cursorRect(cursor).top() != firstTop) {
        last = i;
        break;
      }
    }
    QVERIFY(last > 0);
    cursor.setPosition(last);
    const QRect at = field->cursorRect(cursor);
    const int width = QFontMetrics(field->font()).horizontalAdvance(word.at(last));
    // Its right part, nearer the gap after it (drawn at the next line's start).
    QVERIFY(CKanaEdit::Of(field)->LookUpAt(QPoint(at.x() + width - 2, at.center().y())));
    QCOMPARE(windows_.lookUps, std::vector<std::string>{word.toStdString()});
  }

  void lookUpTakesTheSelectionAndStopsBeyondTheLine() {
    QWidget window;
    window.resize(300, 200);
    QPlainTextEdit* field = MakeTextField(&window);
    field->setGeometry(0, 0, 300, 200);
    field->setPlainText(QStringLiteral("red apple\nb"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Beyond the end of the first line, and below the text.
    QTest::mouseClick(field->viewport(), Qt::RightButton, {},
                      CharacterMiddle(field, 8) + QPoint(120, 0));
    QTest::mouseClick(field->viewport(), Qt::RightButton, {}, QPoint(5, 150));
    QVERIFY(windows_.lookUps.empty());
    QTextCursor selection(field->document());
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    field->setTextCursor(selection);
    QTest::mouseClick(field->viewport(), Qt::RightButton, {}, CharacterMiddle(field, 8));
    // The click is outside the selected five characters, yet the selection is looked up as it
    // stands, even though it cuts through a word.
    QCOMPARE(windows_.lookUps, std::vector<std::string>{"red a"});
    // F1 looks up at the caret; kana words are not looked up.
    QTextCursor caret(field->document());
    caret.setPosition(6);
    // Setting a caret without an anchor also removes the selection, so F1 has to find the word
    // around position 6 by itself.
    field->setTextCursor(caret);
    QTest::keyClick(field, Qt::Key_F1);
    QCOMPARE(windows_.lookUps.back(), "apple");
    field->setPlainText(QStringLiteral("さくら"));
    QVERIFY(!CKanaEdit::Of(field)->LookUpAt(CharacterMiddle(field, 1)));
  }

  void lineFieldLooksUpAndPlainBoxDoesNot() {
    QWidget window;
    QLineEdit* field = MakeLineField(&window);
    QLineEdit* plain = MakeLineField(&window, FieldKind::kPlain);
    field->setGeometry(0, 0, 200, 24);
    plain->setGeometry(0, 30, 200, 24);
    field->setText(QStringLiteral("hello world"));
    plain->setText(QStringLiteral("hello world"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QFontMetrics metrics(field->font());
    // With the caret at the start, its rectangle below marks where the text begins. Adding the
    // width of "hello wo" then points into the second word.
    field->setCursorPosition(0);
    QVERIFY(CKanaEdit::Of(field)->LookUpAt(QPoint(4, 12)));
    QCOMPARE(windows_.lookUps.back(), "hello");
    const QPoint caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft();
    QTest::mouseClick(field, Qt::RightButton, {},
                      caret + QPoint(metrics.horizontalAdvance(QStringLiteral("hello wo")), 4));
    QCOMPARE(windows_.lookUps.back(), "world");
    // With this policy Qt hands the right click to the field as a mouse press and opens no menu,
    // which leaves it free for the look-up.
    QCOMPARE(field->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(plain->contextMenuPolicy(), Qt::DefaultContextMenu);
    QVERIFY(!CKanaEdit::Of(plain)->LookUpAt(QPoint(5, 12)));
    // Two look-ups came from the first field, so the plain one has added none.
    QCOMPARE(windows_.lookUps.size(), std::size_t{2});
  }

  void listEditorAndAnswerBoxNotices() {
    QWidget window;
    window.resize(300, 200);
    QPlainTextEdit* list = MakeTextField(&window, FieldKind::kListEditor);
    list->setGeometry(0, 0, 300, 150);
    list->setPlainText(QStringLiteral("apple\nbanana split"));
    QLineEdit* answer = MakeLineField(&window, FieldKind::kAnswer);
    answer->setGeometry(0, 160, 300, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CKanaEdit* listEdit = CKanaEdit::Of(list);
    QSignalSpy lines(listEdit, &CKanaEdit::lineDoubleClicked);
    QSignalSpy changes(listEdit, &CKanaEdit::changedByKey);
    // Character 9 lies inside banana, but the signal carries the whole line and not just the word.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CharacterMiddle(list, 9));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("banana split"));
    list->document()->setModified(false);
    list->setFocus();
    // Moving the caret is a key press that changes no text, so no notice may come from it.
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(changes.count(), 0);
    QTest::keyClicks(list, QStringLiteral("x"));
    QCOMPARE(changes.count(), 1);

    CKanaEdit* answerEdit = CKanaEdit::Of(answer);
    QSignalSpy answers(answerEdit, &CKanaEdit::answerEntered);
    QSignalSpy returns(answer, &QLineEdit::returnPressed);
    int number = 0;
    // The edit is given the address, not the value, and the number set later is the one reported.
    // The variable must therefore exist for as long as Enter can be pressed in the field.
    answerEdit->SetAnswerNumber(&number);
    answer->setFocus();
    // With the number still 0, Enter gives no answer notice; the later count of one covers this.
    QTest::keyClick(answer, Qt::Key_Return);
    number = 3;
    answerEdit->SetMode(KanaMode::kHiragana);
    QTest::keyClicks(answer, QStringLiteral("ka"));
    QTest::keyClick(answer, Qt::Key_Return);
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).toInt(), 3);
    QCOMPARE(answer->text(), QStringLiteral("か"));  // committed, no Enter inserted
    // The line field's own signal fires for both Enter keys, including the one that gave no
    // answer.
    QCOMPARE(returns.count(), 2);
  }

 private:
  std::unique_ptr<testing::TempProgramFolder> folder_;
  // Receives the look-ups of every test through the pointer set in init.
  testing::RecordingProgramWindows windows_;
};

}  // namespace tallomere

QTEST_MAIN(tallomere::KanaEditTest)
#include "kana_edit_test.moc"
