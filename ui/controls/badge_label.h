#pragma once

#include <QWidget>

namespace tallomere {

// A small painted label.
// Kind 1: white text on a black ellipse. Kind 2: white text on a navy ellipse;
// a left click reports codeClicked to the owner. Kind 3: a mark (1 blue
// circle, -1 red cross, 0 green triangle). Kind 4: an engraved caption (white
// under dark blue).
class CBadgeLabel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCodeClicked = 8;  // the owner notice of a click on kind 2

  explicit CBadgeLabel(int kind, QWidget* parent = nullptr);

  int Kind() const { return kind_; }
  int Mark() const { return mark_; }
  const QString& Text() const { return text_; }

  void SetText(const QString& text);
  // Moves the label to (x, y) with the width of the text in Arial 14 bold plus
  // 20 and the height of the text.
  void SetTextAndFit(int x, int y, const QString& text);
  void SetMark(int mark);
  // Kind 2 draws its text for a meaning language: weight, face and position.
  void SetLanguage(int languageIndex) {
    languageIndex_ = languageIndex;
    update();
  }

 signals:
  // The owner notice: code 8 with the label.
  void notice(int code, CBadgeLabel* label);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int kind_;
  int mark_ = 0;
  int languageIndex_ = 0;
  QString text_;
};

}  // namespace tallomere
