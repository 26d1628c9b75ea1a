/*
 * Turns a stored font description into the QFont and QColor used for display, and lets the user
 * edit one in a modal dialog. The dialog starts from the same two conversions and returns a
 * changed copy, or nothing when cancelled, so the caller's object is never altered.
 */
#include "ui/fonts/display_font.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "profile/font_object.h"

namespace tallomere {

namespace {

constexpr double kPointsPerInch = 72.0;

std::uint32_t ToRgbValue(const QColor& c) {
  return Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

void ShowSwatch(QPushButton* button, const QColor& colour) {
  QPixmap swatch(16, 16);
  swatch.fill(colour);
  button->setIcon(QIcon(swatch));
}

}  // namespace

QFont DisplayQFont(const CFontObject& font) {
  QFont q(QString::fromLatin1(font.faceName.data(), static_cast<qsizetype>(font.faceName.size())));
  // Only the size of the height counts, so -16 and 16 both give 16 pixels; zero becomes 1 because
  // Qt refuses a pixel size of zero.
  q.setPixelSize(std::max(1, std::abs(font.height)));
  q.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
  q.setItalic(font.italic != 0);
  q.setUnderline(font.underline != 0);
  return q;
}

// Red sits in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
QColor DisplayColour(const CFontObject& font) {
  return QColor(static_cast<int>(font.colour & 0xFF), static_cast<int>((font.colour >> 8) & 0xFF),
                static_cast<int>((font.colour >> 16) & 0xFF));
}

std::optional<CFontObject> ChooseDisplayFont(const CFontObject& font, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QObject::tr("Font"));
  auto* fonts = new QFontDialog(&dialog);
  // As a plain widget the font dialog sits inside this one instead of opening its own window. That
  // needs Qt's own version without buttons, since a native dialog cannot be embedded.
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  QFont start = DisplayQFont(font);
  // The point size is kept in tenths, so 105 means 10.5 points; without one, the pixel size from
  // DisplayQFont stands.
  if (font.pointSize > 0) start.setPointSizeF(font.pointSize / 10.0);
  fonts->setCurrentFont(start);

  QColor colour = DisplayColour(font);
  auto* colourButton = new QPushButton(QObject::tr("C&olour..."), &dialog);
  ShowSwatch(colourButton, colour);
  // Capturing locals by reference works because exec() below returns before they go out of scope.
  // A cancelled colour choice comes back invalid and leaves the colour alone.
  QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
    const QColor chosen = QColorDialog::getColor(colour, &dialog, QObject::tr("Colour"));
    if (chosen.isValid()) {
      colour = chosen;
      ShowSwatch(colourButton, colour);
    }
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(colourButton);
  row->addStretch();
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(row);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  const QFont chosen = fonts->currentFont();
  // Starting from a copy keeps whatever the dialog does not set.
  CFontObject result = font;
  result.SetFaceName(chosen.family().toLatin1().toStdString());
  result.pointSize = static_cast<std::int32_t>(std::lround(chosen.pointSizeF() * 10));
  // The character height in pixels, as a negative height.
  const double dpi = dialog.logicalDpiY();
  // At 96 dots per inch, 12 points give 12 * 96 / 72 = 16, stored as -16.
  result.height =
      -static_cast<std::int32_t>(std::lround(chosen.pointSizeF() * dpi / kPointsPerInch));
  result.weight = chosen.weight();
  result.italic = chosen.italic() ? 1 : 0;
  result.underline = chosen.underline() ? 1 : 0;
  result.colour = ToRgbValue(colour);
  return result;
}

}  // namespace tallomere
