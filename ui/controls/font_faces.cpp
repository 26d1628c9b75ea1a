#include "ui/controls/font_faces.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>

#include "base/code_page.h"
#include "base/language.h"
#include "profile/font_object.h"

namespace tallomere {

namespace {

enum class Shape { kSerif, kSans };

struct StoredFace {
  const char* name;
  Shape shape;
};

// Every face name the program stores or offers.
constexpr StoredFace kStoredFaces[] = {
    {"Times New Roman", Shape::kSerif},
    {"Arial", Shape::kSans},
    {"MS San Serif", Shape::kSans},
    {"Danzan Arial", Shape::kSans},
    {"Danzan Times New Roman", Shape::kSerif},
};

// Liberation is metric-compatible with the stored faces and covers Latin and
// Cyrillic (Mongolian's Ө and Ү included); DejaVu backs it up.
QStringList LatinFamilies(Shape shape) {
  if (shape == Shape::kSerif) return {"Liberation Serif", "DejaVu Serif"};
  return {"Liberation Sans", "DejaVu Sans"};
}

// Kana, hangul and hanja: the CJK family of the language's own glyph forms.
QStringList CjkFamilies(Shape shape, int languageIndex) {
  const QString region = languageIndex == kJapanese ? "JP" : "KR";
  const QString sans = "Noto Sans CJK " + region;
  if (shape == Shape::kSerif) return {"Noto Serif CJK " + region, sans};
  return {sans};
}

// A face name is text of the language's code page, as the profile holds it.
QString FaceText(std::string_view face, int languageIndex) {
  return QString::fromStdString(ToUtf8(face, LanguageCodePage(languageIndex)));
}

const StoredFace* FindStoredFace(std::string_view face) {
  for (const StoredFace& stored : kStoredFaces)
    if (face == stored.name) return &stored;
  return nullptr;
}

}  // namespace

QStringList FamiliesForFace(std::string_view face, int languageIndex) {
  const StoredFace* stored = FindStoredFace(face);
  const Shape shape = stored ? stored->shape : Shape::kSans;
  QStringList families;
  if (!stored) families << FaceText(face, languageIndex);
  families << LatinFamilies(shape);
  // Every language may show a hanja or kana word on a label; the language's
  // own CJK face comes first, the other one after it.
  if (languageIndex == kKorean) {
    families << CjkFamilies(shape, kKorean) << CjkFamilies(shape, kJapanese);
  } else {
    families << CjkFamilies(shape, kJapanese) << CjkFamilies(shape, kKorean);
  }
  return families;
}

void InstallFaceSubstitutions(int languageIndex) {
  for (const StoredFace& stored : kStoredFaces) {
    QFont::removeSubstitutions(stored.name);
    QFont::insertSubstitutions(stored.name, FamiliesForFace(stored.name, languageIndex));
  }
  QFont application = FaceFont("MS San Serif", 0);
  application.setPointSizeF(QApplication::font().pointSizeF());
  QApplication::setFont(application);
}

QFont FaceFont(std::string_view face, int height, int weight) {
  QFont font;
  QStringList families = FamiliesForFace(face, Program().languageIndex);
  if (FindStoredFace(face)) families.prepend(FaceText(face, Program().languageIndex));
  font.setFamilies(families);
  if (height != 0) font.setPixelSize(std::abs(height));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QFont DisplayFont(const CFontObject& object) {
  const FontDescription description = MakeFontDescription(object);
  // A weight of 0 gives none; any other is drawn as it is (the chooser offers
  // light and semi-bold faces too), kept within the range fonts take.
  const int weight =
      description.weight == 0 ? QFont::Normal : std::clamp(description.weight, 1, 1000);
  QFont font = FaceFont(description.faceName, description.height, weight);
  font.setItalic(description.italic);
  font.setUnderline(description.underline);
  return font;
}

QColor FontColour(const CFontObject& font) {
  return QColor(font.colour & 0xFF, (font.colour >> 8) & 0xFF, (font.colour >> 16) & 0xFF);
}

}  // namespace tallomere
