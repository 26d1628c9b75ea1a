/*
 * Builds the Print dialog at fixed positions from the profile's print settings and writes the
 * edited settings back on request. While it is open the widgets hold the edited state, and flags_
 * keeps the original bits. A closing button records its Choice and accepts; the profile is not
 * written until StoreInto is called, so a cancelled dialog leaves it as it was. Radio buttons,
 * size boxes, kColumnCounts and the profile's font sizes share one slot index.
 */
#include "ui/study/print_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

#include "profile/norl_doc.h"
#include "study/wordlist_print_layout.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/paper_painting.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/text_fields.h"
#include "ui/controls/word_texts.h"

namespace tallomere {

namespace {
const QColor kInk(0, 0, 102);
constexpr int kHeaderLength = 25;
// The slot is not the count minus one: slot 3 stands for eight columns.
constexpr std::array<int, 4> kColumnCounts = {1, 2, 3, 8};
}  // namespace

CPrintOptionsDialog::CPrintOptionsDialog(const CNorlDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), flags_(doc.printFlags) {
  using namespace print_item;
  setObjectName(QStringLiteral("PrintOptionsDialog"));
  setWindowTitle(QStringLiteral("Print"));
  setFixedSize(430, 330);
  itemsFrame_ = QRect(12, 20, 150, 250);
  columnsFrame_ = QRect(174, 20, 244, 130);
  pageFrame_ = QRect(174, 166, 244, 104);

  auto check = [this](const char* text, int y, std::uint16_t bit) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setGeometry(24, y, 130, 22);
    box->setChecked((flags_ & bit) != 0);
    StyleOnPaper(box, kInk);
    return box;
  };
  word = check("&Word", 30, kWord);
  pronunciation = check("&Pronunciation", 56, kPronunciation);
  origin = check("&Origin", 82, kOriginPart);
  meaning = check("&Meaning", 108, kMeaning);
  meaning2 = check("2&nd Meaning", 134, kMeaning2);
  example = check("&Example", 160, kExample);
  example2 = check("2n&d Example", 186, kExample2);
  reference = check("&Reference", 212, kReference);
  checkMark = check("&Check Mark", 238, kCheckMark);

  static constexpr const char* kColumnTexts[4] = {"&1 Column", "2 Columns", "&3 Columns",
                                                  "&8 Columns"};
  auto* group = new QButtonGroup(this);
  const int chosen = PrintColumnSlot(PrintColumnCount(flags_));
  for (std::size_t i = 0; i < 4; ++i) {
    const int y = 30 + static_cast<int>(i) * 28;
    columns[i] = new QRadioButton(QString::fromLatin1(kColumnTexts[i]), this);
    columns[i]->setGeometry(186, y, 110, 22);
    StyleOnPaper(columns[i], kInk);
    group->addButton(columns[i]);
    sizes[i] = new QSpinBox(this);
    // The range comes before the value because a spin box starts with 0 to 99 and would cut a
    // stored 120 to 99. It is kept wide on purpose of StoreInto, which replaces values that do not
    // fit.
    sizes[i]->setRange(-999, 999);
    sizes[i]->setValue(doc.printFontSizes[i]);
    sizes[i]->setGeometry(300, y, 56, 22);
    sizes[i]->setToolTip(QStringLiteral("Font size"));
    columns[i]->setChecked(static_cast<int>(i) == chosen);
    // Connected after setChecked, because the slot walks through all four size boxes and those
    // after slot i are still null in this loop. The constructor calls it once at its end instead.
    connect(columns[i], &QRadioButton::toggled, this, &CPrintOptionsDialog::ApplyEnablingRules);
  }
  auto* sizeCaption = new QLabel(QStringLiteral("Size"), this);
  sizeCaption->setGeometry(362, 30, 50, 22);
  StyleOnPaper(sizeCaption, kInk);

  auto* headerLabel = new QLabel(QStringLiteral("&Header:"), this);
  headerLabel->setGeometry(186, 176, 60, 22);
  StyleOnPaper(headerLabel, kInk);
  header = MakeLineField(this);
  header->setText(WordText(doc.printHeader));
  // A stored heading longer than 25 characters is cut to 25 here, and the cut text is what
  // StoreInto later writes.
  header->setMaxLength(kHeaderLength);
  header->setGeometry(250, 176, 156, 22);
  headerLabel->setBuddy(header);

  static constexpr const char* kMarginTexts[4] = {"&Left", "Ri&ght", "&Top", "&Bottom"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Two by two: left and right share the first row, top and bottom the second. For i = 3 this
    // gives x = 186 + 116 = 302 and y = 208 + 28 = 236.
    const int x = 186 + static_cast<int>(i % 2) * 116;
    const int y = 208 + static_cast<int>(i / 2) * 28;
    auto* label = new QLabel(QString::fromLatin1(kMarginTexts[i]), this);
    label->setGeometry(x, y, 50, 22);
    StyleOnPaper(label, kInk);
    margins[i] = new QSpinBox(this);
    margins[i]->setRange(-999, 999);
    margins[i]->setSuffix(QStringLiteral(" mm"));
    margins[i]->setValue(doc.margins[i]);
    margins[i]->setGeometry(x + 50, y, 62, 22);
    label->setBuddy(margins[i]);
  }

  auto button = [this](const char* caption, int x) {
    auto* b = new CSkinButton(QString::fromLatin1(caption), this);
    b->SetSkin(skin::kColumnBlue, 4, 3);
    b->move(x, 292);
    return b;
  };
  okButton = button("OK", 70);
  printButton = button("&Print", 140);
  previewButton = button("P&review", 210);
  cancelButton = button("Cancel", 280);
  connect(okButton, &QAbstractButton::clicked, this, [this] { Finish(kStored); });
  connect(printButton, &QAbstractButton::clicked, this, [this] { Finish(kPrint); });
  connect(previewButton, &QAbstractButton::clicked, this, [this] { Finish(kPreview); });
  connect(cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
  PressButtonsOnEnter(this, okButton);
  // The first run of the rules, now that the boxes they touch exist.
  ApplyEnablingRules();
}

int CPrintOptionsDialog::Columns() const {
  for (std::size_t i = 0; i < 4; ++i)
    if (columns[i]->isChecked()) return kColumnCounts[i];
  // Reached when no button is checked; the result is then the count of the last slot.
  return 8;
}

// Changing the count emits toggled for the button going off and for the one going on, so this runs
// twice; it depends only on the present state, so that does no harm. Disabled boxes keep their
// check marks and values, and going to eight columns and back loses nothing.
void CPrintOptionsDialog::ApplyEnablingRules() {
  const int slot = PrintColumnSlot(Columns());
  for (std::size_t i = 0; i < 4; ++i) sizes[i]->setEnabled(static_cast<int>(i) == slot);
  const bool body = Columns() != 8;
  for (QCheckBox* box : {origin, meaning, meaning2, example, example2, reference})
    box->setEnabled(body);
}

void CPrintOptionsDialog::Finish(Choice choice) {
  // Set before accept(), which ends exec(), so the caller reads the right value from Chosen().
  // After a reject it is still kCancelled.
  chosen_ = choice;
  accept();
}

void CPrintOptionsDialog::StoreInto(CNorlDoc& doc) const {
  using namespace print_item;
  // The old column bits must be cleared along with the item bits; otherwise going from one count
  // to another would leave two of them set.
  std::uint16_t flags = flags_ & ~(kWord | kPronunciation | kOriginPart | kMeaning | kMeaning2 |
                                   kExample | kExample2 | kReference | kCheckMark | kColumnBits);
  const std::pair<QCheckBox*, std::uint16_t> items[] = {
      {word, kWord},         {pronunciation, kPronunciation}, {origin, kOriginPart},
      {meaning, kMeaning},   {meaning2, kMeaning2},           {example, kExample},
      {example2, kExample2}, {reference, kReference},         {checkMark, kCheckMark}};
  // Disabled boxes are stored too, by their check marks.
  for (const auto& [box, bit] : items)
    if (box->isChecked()) flags |= bit;
  flags |= PrintColumnBit(Columns());
  doc.printFlags = flags;
  std::array<int, 4> sizeValues{};
  std::array<int, 4> marginValues{};
  for (std::size_t i = 0; i < 4; ++i) {
    sizeValues[i] = sizes[i]->value();
    marginValues[i] = margins[i]->value();
  }
  // The replacement works on int values, before the narrowing below: a -5 cast straight to 16 bits
  // would become 65531.
  const std::array<int, 4> newSizes = ReplacedPrintFontSizes(sizeValues);
  const std::array<int, 4> newMargins = ReplacedPrintMargins(marginValues);
  for (std::size_t i = 0; i < 4; ++i) {
    doc.printFontSizes[i] = static_cast<std::uint16_t>(newSizes[i]);
    doc.margins[i] = static_cast<std::uint16_t>(newMargins[i]);
  }
  // The field holds only what the code page can write.
  doc.printHeader = WordBytes(header->text()).value_or(std::string());
  // Marked as changed even if the stored values equal the old ones.
  doc.SetModified();
}

// The paper goes first since it covers the whole dialog; the frames are drawn on it, and the child
// widgets paint themselves on top.
void CPrintOptionsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TileSkin(p, rect(), skin::kBluePaper);
  DrawEngravedFrame(p, itemsFrame_, QStringLiteral("Items"));
  DrawEngravedFrame(p, columnsFrame_, QStringLiteral("Columns"));
  DrawEngravedFrame(p, pageFrame_, QStringLiteral("Page"));
}

}  // namespace tallomere
