#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <map>
#include <vector>

namespace tallomere {

namespace {

struct Symbol {
  char code;
  char32_t shows;
  bool stressed;
};

// The symbol table the font was made from.
std::vector<Symbol> ReadSymbols() {
  std::vector<Symbol> symbols;
  QFile file(TALLOMERE_PRONUN_SYMBOLS);
  if (!file.open(QIODevice::ReadOnly)) return symbols;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QList<QByteArray> fields = line.split('\t');
    symbols.push_back({fields[0][0], static_cast<char32_t>(fields[1].toUInt(nullptr, 16)),
                       fields.size() > 2 && !fields[2].isEmpty()});
  }
  return symbols;
}

QPainterPath Outline(const QRawFont& font, char32_t character) {
  const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&character, 1));
  return glyphs.size() == 1 ? font.pathForGlyph(glyphs[0]) : QPainterPath();
}

}  // namespace

class PronunFontTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    symbols_ = ReadSymbols();
    QVERIFY(symbols_.size() >= 40);
    const int id = QFontDatabase::addApplicationFont(TALLOMERE_PRONUN_FONT);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Pronun"});
    raw_ = QRawFont(QString(TALLOMERE_PRONUN_FONT), 40);
    QVERIFY(raw_.isValid());
  }

  // Every printable code has its own glyph with an outline, not the font's
  // missing-glyph box, and the family is found by its name.
  void everyCodeHasAGlyph() {
    QFont font("Pronun");
    font.setPixelSize(40);
    QCOMPARE(QFontInfo(font).family(), QString("Pronun"));
    for (char c = 0x21; c <= 0x7E; ++c) {
      const QList<quint32> glyphs = raw_.glyphIndexesForString(QString(QChar(c)));
      QVERIFY2(glyphs.size() == 1 && glyphs[0] != 0, qPrintable(QString("code %1").arg(c)));
      QVERIFY2(!raw_.pathForGlyph(glyphs[0]).isEmpty(), qPrintable(QString("code %1").arg(c)));
    }
  }

  // The codes of the table show their symbol, as the source face draws it,
  // not the keyboard character a substitute font would show; a stressed code is
  // its vowel with a mark above it.
  void tableCodesShowTheirSymbols() {
    const QRawFont source(QString(TALLOMERE_PRONUN_SOURCE), 40);
    QVERIFY(source.isValid());
    std::map<char32_t, QPainterPath> vowels;
    for (const Symbol& symbol : symbols_)
      if (!symbol.stressed)
        vowels[symbol.shows] = Outline(raw_, static_cast<char32_t>(symbol.code));
    for (const Symbol& symbol : symbols_) {
      const QString code(QChar(symbol.code));
      const QPainterPath outline = Outline(raw_, static_cast<char32_t>(symbol.code));
      if (symbol.stressed || symbol.shows != static_cast<char32_t>(symbol.code))
        QVERIFY2(outline != Outline(source, static_cast<char32_t>(symbol.code)), qPrintable(code));
      const QPainterPath shown = Outline(source, symbol.shows);
      if (!symbol.stressed) {
        QVERIFY2(outline == shown, qPrintable(code));
        continue;
      }
      QVERIFY2(vowels.count(symbol.shows) == 1, qPrintable(code));
      const QRectF vowel = vowels[symbol.shows].boundingRect();
      const QRectF box = outline.boundingRect();
      QVERIFY2(outline != vowels[symbol.shows], qPrintable(code));
      QVERIFY2(box.top() < vowel.top() - 2 && qAbs(box.bottom() - vowel.bottom()) < 0.5,
               qPrintable(code));
    }
  }

 private:
  std::vector<Symbol> symbols_;
  QRawFont raw_;
};

}  // namespace tallomere

QTEST_MAIN(tallomere::PronunFontTest)
#include "pronun_font_test.moc"
