/*
 * Keeps one list row for each display font and writes an accepted change straight into the
 * document's font array. A row's number is also the index into doc_.fonts, so the rows are made in
 * item order and are not sorted. Change hands the selected entry to a replaceable chooser, and
 * Reset rewrites the whole array after a question. Both then mark the document modified, refill
 * the rows concerned from the array and emit fontsChanged.
 */
#include "ui/fonts/font_setup_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/string_table.h"
#include "base/user_interface.h"
#include "profile/norl_doc.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/word_texts.h"
#include "ui/fonts/display_font_chooser.h"

namespace tallomere {

CFontSetupDialog::CFontSetupDialog(CNorlDoc& doc, QWidget* owner)
    : QDialog(owner), doc_(doc), list_(new QTreeWidget(this)), chooser_(ChooseDisplayFont) {
  setObjectName(QStringLiteral("FontSetup"));
  setWindowTitle(QStringLiteral("Font Setup"));
  list_->setObjectName(QStringLiteral("DisplayItems"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({tr("Item"), tr("Face"), tr("Size")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->header()->setStretchLastSection(false);
  list_->setColumnWidth(0, 170);
  list_->setColumnWidth(1, 150);
  list_->setColumnWidth(2, 45);
  for (int item = 0; item < kDisplayFontCount; ++item) {
    // The empty row has to be in the list before FillRow runs, which fetches it by its index and
    // writes into it.
    list_->addTopLevelItem(new QTreeWidgetItem);
    FillRow(item);
  }
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Change(); });

  auto* group = new QGroupBox(QStringLiteral("Display Items"), this);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(list_);

  auto* change = new QPushButton(QStringLiteral("&Change..."), this);
  auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  change->setObjectName(QStringLiteral("Change"));
  reset->setObjectName(QStringLiteral("Reset"));
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  connect(change, &QPushButton::clicked, this, &CFontSetupDialog::Change);
  connect(reset, &QPushButton::clicked, this, &CFontSetupDialog::Reset);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(change);
  buttons->addWidget(reset);
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addLayout(buttons);
  resize(520, 520);
}

void CFontSetupDialog::FillRow(int item) {
  const CFontObject& font = doc_.fonts[static_cast<std::size_t>(item)];
  // The row's text is the core's "%s\t%s\t%2d": one column per field.
  const QStringList fields = WordText(FontListRow(item, font)).split(QLatin1Char('\t'));
  QTreeWidgetItem* row = list_->topLevelItem(item);
  // A row text with fewer than three fields leaves the other columns as they were. Trimming drops
  // the pad of a one-digit size, so " 8" is shown as "8".
  for (int column = 0; column < 3 && column < fields.size(); ++column)
    row->setText(column, fields[column].trimmed());
  row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  QPixmap swatch(12, 12);
  swatch.fill(FontColour(font));
  QPainter frame(&swatch);  // white and pale colours stay visible
  frame.setPen(QColor(96, 96, 96));
  // With a one-pixel pen drawRect reaches one pixel past the given width and height, so 11 by 11
  // frames the whole 12 by 12 swatch.
  frame.drawRect(0, 0, 11, 11);
  frame.end();
  row->setIcon(0, QIcon(swatch));
}

void CFontSetupDialog::Change() {
  QTreeWidgetItem* current = list_->currentItem();
  // A tree's current item need not be selected, so both are tested before the chooser opens.
  if (!current || !current->isSelected()) {
    ShowMessage(MessageText(msg::kSelectFontItem), MessageIcon::kInformation);
    return;
  }
  const int item = list_->indexOfTopLevelItem(current);
  // A reference into the document: the assignment below changes the profile's own entry, and a
  // cancelled chooser returns before it.
  CFontObject& font = doc_.fonts[static_cast<std::size_t>(item)];
  const std::optional<CFontObject> chosen = chooser_(font, this);
  if (!chosen) return;
  font = *chosen;
  doc_.SetModified();
  FillRow(item);
  emit fontsChanged();
  list_->setCurrentItem(list_->topLevelItem(item));
}

void CFontSetupDialog::Reset() {
  if (Ui().Ask(MessageText(msg::kAskResetFonts), Buttons::kOkCancel, MessageIcon::kQuestion) !=
      Answer::kOk)
    return;
  ResetDisplayFonts(doc_.fonts);
  doc_.SetModified();
  for (int item = 0; item < kDisplayFontCount; ++item) FillRow(item);
  emit fontsChanged();
  // The owner may be null.
  if (parentWidget()) parentWidget()->update();
}

}  // namespace tallomere
