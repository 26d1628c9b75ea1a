#include <QPoint>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "base/code_page.h"
#include "base/language.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/word_label.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class WordLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void pickingAtAnIndex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("picked");
    QTest::addRow("hyphen_passed_rightwards") << "a well-known fact" << 3 << "well-known";
    QTest::addRow("hyphen_stops_leftwards") << "a well-known fact" << 8 << "known";
    QTest::addRow("apostrophe_passed_rightwards") << "I don't" << 2 << "don't";
    QTest::addRow("after_apostrophe") << "I don't" << 6 << "t";
    QTest::addRow("first_word") << "apple pie" << 0 << "apple";
    QTest::addRow("last_letter") << "apple pie" << 8 << "pie";
    QTest::addRow("blank") << "apple pie" << 5 << "";
    QTest::addRow("digit") << "route 66 east" << 6 << "";
    QTest::addRow("on_the_hyphen") << "a well-known fact" << 6 << "";
    QTest::addRow("latin1_letters") << Utf8("un café noir") << 5 << Utf8("café");
    QTest::addRow("starts_with_accent") << Utf8("ébène noir") << 0 << "";
    QTest::addRow("hangul_word") << Utf8("나무 tree") << 0 << "";
    QTest::addRow("hangul_ends_the_word") << Utf8("tree나무") << 1 << "tree";
    QTest::addRow("line_end") << "one\ntwo" << 3 << "";
    QTest::addRow("past_the_end") << "one" << 3 << "";
  }
  void pickingAtAnIndex() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, picked);
    const PickedSpan span = PickWordAt(text, index);
    QCOMPARE(span.IsPicked() ? text.mid(span.start, span.length) : QString(), picked);
  }

  // Right clicks at points of a real label; the points are found from the
  // font's own measures.
  void rightClickPicksTheWordUnderThePointer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");        // line of the label
    QTest::addColumn<QString>("before");  // the text of the line before the point
    QTest::addColumn<QString>("picked");
    QTest::addRow("word") << "apple pie" << 0 << 0 << "app"
                          << "apple";
    QTest::addRow("second_word") << "apple pie" << 1 << 0 << "apple p"
                                 << "pie";
    QTest::addRow("blank") << "apple pie" << 0 << 0 << "apple"
                           << "";
    QTest::addRow("digit") << "route 66 east" << 0 << 0 << "route 6"
                           << "";
    QTest::addRow("beyond_the_line_end") << "apple\npie" << 0 << 1 << "pie   "
                                         << "";
    QTest::addRow("second_line") << "apple\npie" << 0 << 1 << "p"
                                 << "pie";
    QTest::addRow("hangul_word") << Utf8("나무 tree") << 0 << 0 << ""
                                 << "";
    QTest::addRow("kind_2_never_picks") << "apple pie" << 2 << 0 << "app"
                                        << "";
  }
  void rightClickPicksTheWordUnderThePointer() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(QString, before);
    QFETCH(QString, picked);
    QWidget owner;
    owner.resize(600, 300);
    CWordLabel label(&owner);
    const QFont font = FaceFont("Arial", 20);
    label.SetFont(font, Qt::black);
    label.SetTextIn(text, QRect(10, 10, 400, 100), kind);
    const QFontMetrics metrics(font);
    QSignalSpy notices(&label, &CWordLabel::notice);
    const QPoint point(metrics.horizontalAdvance(before) + 2,
                       line * metrics.lineSpacing() + metrics.height() / 2);
    QTest::mouseClick(&label, Qt::RightButton, {}, point);
    if (picked.isEmpty()) {
      QCOMPARE(notices.count(), 0);
      return;
    }
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toInt(), CWordLabel::kCodeLookUp);
    QCOMPARE(label.PickedWord(), picked);
    const int start = text.section(QLatin1Char('\n'), line, line).indexOf(picked);
    const QString lead = text.section(QLatin1Char('\n'), line, line).left(start);
    QVERIFY(qAbs(label.PickedPosition().x() - metrics.horizontalAdvance(lead)) <= 1);
    QCOMPARE(label.PickedLineHeight(), metrics.height());
    // The position is taken one line lower, below the word.
    QVERIFY(label.PickedPosition().y() >= (line + 1) * metrics.height() - 1);
  }

  void wrappedTextPicksOnItsSecondLine() {
    QWidget owner;
    CWordLabel label(&owner);
    const QFont font = FaceFont("Arial", 20);
    const QFontMetrics metrics(font);
    label.SetFont(font, Qt::black);
    const QString text = QStringLiteral("alpha beta gamma");
    const int width = metrics.horizontalAdvance(QStringLiteral("alpha beta")) + 4;
    label.SetTextIn(text, QRect(0, 0, width, 200), CWordLabel::kPlain);
    QVERIFY(label.height() >= 2 * metrics.height());
    QVERIFY(label.height() < 3 * metrics.height());
    QVERIFY(label.PickWordAtPoint(QPoint(3, metrics.lineSpacing() + metrics.height() / 2)));
    QCOMPARE(label.PickedWord(), QStringLiteral("gamma"));
    // Right of "beta" on the first line is past the line's end.
    QVERIFY(!label.PickWordAtPoint(QPoint(width - 1, metrics.height() / 2)));
  }

  void oneHiddenEditBoxServesEveryLabel() {
    QWidget owner;
    CWordLabel first(&owner);
    CWordLabel second(&owner);
    first.SetTextAt(QStringLiteral("apple"), 0, 0, CWordLabel::kPlain);
    second.SetTextAt(QStringLiteral("pear"), 0, 40, CWordLabel::kVoiceWord);
    QVERIFY(first.PickWordAtPoint(QPoint(2, first.height() / 2)));
    QVERIFY(second.PickWordAtPoint(QPoint(2, second.height() / 2)));
    const auto edits =
        owner.findChildren<QTextEdit*>(QString::fromLatin1(CWordLabel::kPickEditName));
    QCOMPARE(edits.size(), 1);
    QVERIFY(edits.front()->isHidden());
  }

  void oneLineLabelTakesTheTextsExtent() {
    QWidget owner;
    CWordLabel label(&owner);
    const QFont font = FaceFont("Times New Roman", 24);
    label.SetFont(font, Qt::red);
    label.SetTextAt(QStringLiteral("orange juice"), 50, 16, CWordLabel::kVoiceWord);
    const QFontMetrics metrics(font);
    QCOMPARE(label.pos(), QPoint(50, 16));
    QVERIFY(qAbs(label.width() - metrics.horizontalAdvance(QStringLiteral("orange juice"))) <= 1);
    QCOMPARE(label.height(), metrics.height());
  }

  void leftClickAsksToPlayOnlyForVoiceKinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("asks");
    QTest::addRow("plain") << 0 << false;
    QTest::addRow("voice_word") << 1 << true;
    QTest::addRow("no_picking") << 2 << false;
    QTest::addRow("play_label") << 3 << true;
  }
  void leftClickAsksToPlayOnlyForVoiceKinds() {
    QFETCH(int, kind);
    QFETCH(bool, asks);
    QWidget owner;
    CWordLabel label(&owner);
    label.SetTextAt(QStringLiteral("Click Here!"), 0, 0, kind);
    QSignalSpy notices(&label, &CWordLabel::notice);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(notices.count(), asks ? 1 : 0);
    if (asks) QCOMPARE(notices.at(0).at(0).toInt(), CWordLabel::kCodePlay);
  }

  // The owner's answers: the look-up gets the code-page bytes and the point
  // below the word; a play plays the word's recorded voice on the device.
  void ownerLooksUpAndPlaysThroughTheCore() {
    testing::TempProgramFolder folder(kEnglish);
    testing::VoiceTestEnvironment env;
    QCOMPARE(OpenVoiceStore(), 0);
    const std::string plain = testing::SampleBytes(testing::ToneSamples(3000));
    const std::string body = OldVoiceFormatActive() ? plain : testing::Stored(plain);
    folder.WriteFile("rec.wav", testing::WaveFile(CurrentVoiceFormat(), body));
    QCOMPARE(RegisterVoiceFromWave("caf\xE9", folder.Path() + "rec.wav"), 0);

    QWidget owner;
    owner.move(100, 100);
    CWordLabel label(&owner);
    testing::RecordingProgramWindows windows;
    connect(&label, &CWordLabel::notice, &owner, [&](int code, CWordLabel* sender) {
      if (code == CWordLabel::kCodeLookUp) LookUpPickedWord(*sender, windows);
      if (code == CWordLabel::kCodePlay) PlayLabelVoice(*sender, true);
    });
    label.SetTextAt(Utf8("café"), 20, 30, CWordLabel::kVoiceWord);
    QCOMPARE(label.WordBytes(), std::string("caf\xE9"));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(2, label.height() / 2));
    QCOMPARE(windows.lookUps, std::vector<std::string>{"caf\xE9"});
    QCOMPARE(windows.lookUpPoints.front(), label.mapToGlobal(QPoint(0, label.LineHeight())));

    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    env.RunUntilIdle();
    QCOMPARE(env.Audio().Played().size(), plain.size());
    QCOMPARE(PlayLabelVoice(label, false), -1);  // sounds off: nothing
    VoiceDevice().ClosePlayback();
    CloseVoiceStore();
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::WordLabelTest)
#include "word_label_test.moc"
