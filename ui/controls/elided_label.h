#pragma once

#include <QLabel>
#include <QString>

namespace tallomere {

// A one-line label that never asks its window for more than `widest` pixels:
// a text longer than the label is cut in the middle with an ellipsis (a
// path keeps its start and its file name) and then shows whole as the
// label's tooltip.
class CElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kWidest = 600;

  explicit CElidedLabel(QWidget* parent = nullptr, int widest = kWidest);

  void SetFullText(const QString& text);
  const QString& FullText() const { return full_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Margins() const;
  void Elide();

  int widest_;
  QString full_;
};

}  // namespace tallomere
