#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "base/language.h"
#include "profile/font_object.h"
#include "ui/controls/font_faces.h"

using namespace tallomere;

namespace {

// The characters of a text that the fonts chosen for it cannot draw: every
// glyph run of the laid-out text must hold a real glyph of its own font.
QString MissingCharacters(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QString missing;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 index : run.glyphIndexes())
      if (index == 0) missing += "?";
  }
  for (const QChar c : text) {
    if (c.isSpace()) continue;
    bool found = false;
    for (const QGlyphRun& run : layout.glyphRuns())
      if (run.rawFont().supportsCharacter(c)) found = true;
    if (!found) missing += c;
  }
  return missing;
}

}  // namespace

class FontFacesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyDisplayItemDrawsTheLanguagesText_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("sample");
    QTest::addRow("English") << kEnglish << QString("Apple caf\u00e9 na\u00efve");
    // Kana of rows 0xAA and 0xAB, and hanja that words use.
    QTest::addRow("Japanese") << kJapanese
                              << QString(
                                     "\u3055\u304f\u3089 \u30b5\u30af\u30e9 \u685c\u5b66\u6821");
    QTest::addRow("Korean") << kKorean << QString("\uc0ac\uacfc \ud55c\uad6d\uc5b4 \u5b78\u6821");
    // Mongolian Cyrillic with its two extra letters.
    QTest::addRow("Mongolian") << kMongolian
                               << QString(
                                      "\u04e8\u0432\u04e9\u043b \u04ae\u04af\u043b "
                                      "\u041c\u043e\u043d\u0433\u043e\u043b");
  }

  void everyDisplayItemDrawsTheLanguagesText() {
    QFETCH(int, language);
    QFETCH(QString, sample);
    Program().languageIndex = language;
    InstallFaceSubstitutions(language);
    for (int item = 0; item < kDisplayFontCount; ++item) {
      const CFontObject font = DefaultDisplayFont(item);
      if (font.faceName == "Pronun") continue;  // pronunciation symbols only
      const QString missing = MissingCharacters(DisplayFont(font), sample);
      QVERIFY2(
          missing.isEmpty(),
          qPrintable(
              QString("item %1 (%2): %3").arg(item).arg(kDisplayItemNames[item]).arg(missing)));
    }
    for (const char* face :
         {"MS San Serif", "Arial", "Times New Roman", "Danzan Arial", "Danzan Times New Roman"}) {
      const QString missing = MissingCharacters(FaceFont(face, 14), sample);
      QVERIFY2(missing.isEmpty(), qPrintable(QString("%1: %2").arg(face, missing)));
    }
    const QString missing = MissingCharacters(QApplication::font(), sample);
    QVERIFY2(missing.isEmpty(), qPrintable("application font: " + missing));
  }

  // The weight chosen in the font chooser is the weight drawn: DejaVu Sans has
  // an extra-light face beside its normal and bold ones. A stored 0 (no
  // weight given) draws normal.
  void aDisplayFontDrawsItsStoredWeight_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("drawn");
    QTest::newRow("extra light") << 200 << 200;
    QTest::newRow("normal") << 400 << 400;
    QTest::newRow("bold") << 700 << 700;
    QTest::newRow("none given") << 0 << 400;
  }
  void aDisplayFontDrawsItsStoredWeight() {
    QFETCH(int, stored);
    QFETCH(int, drawn);
    CFontObject font;
    font.SetFaceName("DejaVu Sans");
    font.height = -20;
    font.weight = stored;
    const QFont display = DisplayFont(font);
    QCOMPARE(QFontInfo(display).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(display).weight(), drawn);
  }
};

QTEST_MAIN(FontFacesTest)
#include "font_faces_test.moc"
