/*
 * Shows how far a long job has come while the job itself keeps the window thread busy. The job
 * sets the texts, the range and the position, and calls Poll between its steps, where Qt gets to
 * repaint the window and take clicks. The button, Esc and a request to close all just set
 * pressed_, which the next Poll hands to the job. The window the job runs over stays disabled from
 * the constructor to the destructor.
 */
#include "ui/controls/progress_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include "base/string_table.h"
#include "ui/controls/elided_label.h"
#include "ui/controls/paper_painting.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"

namespace tallomere {

namespace {
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

ProgressWindow::ProgressWindow(QWidget* mainWindow, const QString& title)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      mainWindow_(mainWindow),
      text_(new CElidedLabel(this)),
      bar_(new QProgressBar(this)),
      percent_(new QLabel(this)),
      secondText_(new CElidedLabel(this)),
      button_(new CSkinButton(this)) {
  setWindowTitle(title.isEmpty() ? QString(caption::kProcessing) : title);
  setModal(false);
  InitUiResources();
  const skin::Piece& face = skin::kColumnYellow;
  button_->SetSkin(face, 4, 0);
  button_->setFixedSize(face.width, face.height);
  for (QLabel* label : std::initializer_list<QLabel*>{text_, percent_, secondText_})
    StyleOnPaper(label, QColor(60, 40, 20));
  bar_->setStyleSheet(QStringLiteral(
      "QProgressBar { border: 1px solid #b4965a; border-radius: 3px; background: #fffbea; "
      "min-height: 14px; }"
      "QProgressBar::chunk { border-radius: 2px; background: qlineargradient(x1:0, y1:0, "
      "x2:0, y2:1, stop:0 #f8e3a0, stop:1 #d6a640); }"));
  bar_->setTextVisible(false);
  // The bar has a fixed scale of 1000 steps whatever the job's range is; UpdateBar converts to it.
  bar_->setRange(0, 1000);
  // Room for the longest text, so that the bar keeps its width as the digits grow.
  percent_->setMinimumWidth(fontMetrics().horizontalAdvance("100%") + 8);
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* barRow = new QHBoxLayout;
  barRow->addWidget(bar_, 1);
  barRow->addWidget(percent_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(barRow);
  layout->addWidget(secondText_);
  layout->addWidget(button_, 0, Qt::AlignHCenter);
  // The window follows its layout, growing and shrinking as the bar, the second line and the
  // button come and go.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  bar_->setMinimumWidth(300);
  button_->hide();
  connect(button_, &QAbstractButton::clicked, this, [this] { pressed_ = true; });
  UpdateBar();
  if (mainWindow_) mainWindow_->setEnabled(false);
  // Disabling a window disables its children too, this dialog among them. Being a window itself it
  // can be enabled again, which has to come after the line above or its button would be dead.
  setEnabled(true);
  show();
  // Lets the window appear now, not only at the job's first Poll.
  QApplication::processEvents();
}

ProgressWindow::~ProgressWindow() {
  if (mainWindow_) mainWindow_->setEnabled(true);
}

void ProgressWindow::SetText(std::string_view text) { text_->SetFullText(ToQString(text)); }

void ProgressWindow::SetSecondText(std::string_view text) {
  secondText_->SetFullText(ToQString(text));
  secondText_->show();
}

void ProgressWindow::SetButtonCaption(std::string_view caption) {
  button_->setText(ToQString(caption));
  // An empty caption takes the button away, but Esc still counts as a press.
  button_->setVisible(!caption.empty());
}

// Starts a new phase: the position goes back to low and the second line is hidden, so
// SetSecondText has to come after this call. With both ends negative, as in (-1, -1), only the
// text line is left.
void ProgressWindow::SetRange(int low, int high) {
  low_ = low;
  high_ = high;
  position_ = low;
  const bool visible = !(low < 0 && high < 0);
  bar_->setVisible(visible);
  percent_->setVisible(visible);
  secondText_->hide();
  UpdateBar();
}

void ProgressWindow::SetPosition(int position) {
  position_ = position;
  UpdateBar();
}

// In the range 0 to 250, position 50 gives 50 * 1000 / 250 = 200 on the bar. A range running
// downwards works too: from 10 to 0, position 4 gives -6 * 1000 / -10 = 600. The product is taken
// in long long because it could overflow an int, and an empty range shows 0.
void ProgressWindow::UpdateBar() {
  const int span = high_ - low_;
  const int clamped = std::clamp(position_, std::min(low_, high_), std::max(low_, high_));
  bar_->setValue(
      span == 0 ? 0 : static_cast<int>(static_cast<long long>(clamped - low_) * 1000 / span));
  percent_->setText(QString::fromStdString(ProgressPercentText(position_, low_, high_)));
}

bool ProgressWindow::Poll() {
  // A job polls after every step; the window is repainted and the button read
  // a few dozen times a second, so that short steps are not slowed down by
  // painting each one.
  if (!lastEvents_.isValid() || lastEvents_.elapsed() >= kEventInterval.count()) {
    QApplication::processEvents();
    // Restarted after the events, so that the time spent painting does not count towards the
    // interval.
    lastEvents_.restart();
  }
  // Read and cleared together, so one press is reported by one Poll only.
  return std::exchange(pressed_, false);
}

QString ProgressWindow::PercentText() const { return percent_->text(); }
// isHidden tells what was set for the bar itself, even while the whole window is not on the
// screen.
bool ProgressWindow::BarVisible() const { return !bar_->isHidden(); }
bool ProgressWindow::SecondTextVisible() const { return !secondText_->isHidden(); }
bool ProgressWindow::ButtonVisible() const { return !button_->isHidden(); }

void ProgressWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TileSkin(p, rect(), skin::kYellowPaper);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    pressed_ = true;
    return;
  }
  QDialog::keyPressEvent(event);
}

// QDialog's own reject would hide the window under a job that still runs. Here it stays until its
// owner destroys it.
void ProgressWindow::reject() { pressed_ = true; }

}  // namespace tallomere
