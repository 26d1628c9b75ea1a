#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "ui/controls/skin.h"

class QTimer;

namespace tallomere {

// A button painted from the skin: its state images are cut from the skin
// picture at (source x, source y) by its style, and its caption is drawn on
// top with a one-pixel shadow in the colours of its face.
//
// Styles: 0 and 3 a row of state images (normal, pressed); 1 a row of four
// (off, off pressed, on, on pressed); 2 a single image; 4 a column (normal,
// pressed, disabled; toggle 1 shows the pressed image). Faces 0-2 are the
// yellow set, 3-5 the blue one; face mod 3 chooses the caption font.
class CSkinButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CSkinButton(QWidget* parent = nullptr);
  CSkinButton(const QString& caption, QWidget* parent);
  ~CSkinButton() override;

  // Stores the piece and, when width and height are positive, resizes the
  // button to them without moving it.
  void SetSkin(int sourceX, int sourceY, int width, int height, int style, int face);
  // The same for a whole piece of the skin.
  void SetSkin(const skin::Piece& piece, int style, int face) {
    SetSkin(piece.x, piece.y, piece.width, piece.height, style, face);
  }
  void SetToggle(bool on);
  bool Toggle() const { return toggle_ != 0; }

  // The skin rectangle drawn now (state by pressed and enabled).
  QRect SourceRect() const;
  // The caption's colour now.
  QColor CaptionColour() const;
  int Style() const { return style_; }
  int Face() const { return face_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  int State() const;
  void StopTracking();

  int sourceX_ = 0;
  int sourceY_ = 0;
  int width_ = 0;
  int height_ = 0;
  int style_ = 0;
  int face_ = 0;
  int toggle_ = 0;
  bool disabled_ = false;  // from the last drawing
};

}  // namespace tallomere
