#include "ui/fonts/display_font_chooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/code_page.h"
#include "profile/font_object.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/font_faces.h"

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

std::optional<CFontObject> ChooseDisplayFont(const CFontObject& font, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QObject::tr("Font"));
  auto* fonts = new QFontDialog(&dialog);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  // The dialog lists installed families: start on the one the stored face maps to.
  // Its style list names the installed faces, so the start names the face the
  // stored weight and slant are drawn in; a style made up from the weight alone
  // ("Extra Light" for the face "ExtraLight") would open on the normal face.
  QFont start = DisplayFont(font);
  const QFontInfo drawn(start);
  const QString startFamily = drawn.family();
  start.setFamily(startFamily);
  start.setStyleName(drawn.styleName());
  if (font.pointSize > 0) start.setPointSizeF(font.pointSize / 10.0);
  fonts->setCurrentFont(start);
  // A display font keeps no strike-out, so the font part's box for it is left out.
  const QString strikeOut = QCoreApplication::translate("QFontDialog", "Stri&keout");
  for (auto* box : fonts->findChildren<QCheckBox*>())
    if (box->text() == strikeOut) box->hide();

  QColor colour = FontColour(font);
  auto* colourButton = new QPushButton(QObject::tr("C&olor..."), &dialog);
  ShowSwatch(colourButton, colour);
  QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
    const QColor chosen = QColorDialog::getColor(colour, &dialog, QObject::tr("Color"));
    if (chosen.isValid()) {
      colour = chosen;
      ShowSwatch(colourButton, colour);
    }
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The embedded font part ends itself on Escape and on Enter in its lists, and
  // takes Enter in its size box without a word; each now ends the chooser as
  // Cancel or OK does, where the part would have hidden itself in the chooser.
  QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
  QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
  PressButtonsOnEnter(fonts, buttons->button(QDialogButtonBox::Ok));
  auto* row = new QHBoxLayout;
  row->addWidget(colourButton);
  row->addStretch();
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(row);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  const QFont chosen = fonts->currentFont();
  CFontObject result = font;
  // A face left as it was keeps its stored name (not the family it maps to).
  // The face name is kept in the language's code page, as the list shows it.
  if (chosen.family() != startFamily)
    result.SetFaceName(FromUtf8OrQuestionMarks(chosen.family().toStdString()));
  result.pointSize = static_cast<std::int32_t>(std::lround(chosen.pointSizeF() * 10));
  // The character height in pixels, as a negative height.
  const double dpi = dialog.logicalDpiY();
  result.height =
      -static_cast<std::int32_t>(std::lround(chosen.pointSizeF() * dpi / kPointsPerInch));
  result.weight = chosen.weight();
  result.italic = chosen.italic() ? 1 : 0;
  result.underline = chosen.underline() ? 1 : 0;
  result.colour = ToRgbValue(colour);
  return result;
}

}  // namespace tallomere
