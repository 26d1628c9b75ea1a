// Draws the program's pictures into resources/pictures/: the skin, the tree
// icons, the LCD face with its digits and lamps, the toolbar pictures, the
// title picture and the mouse pointer. The pictures are kept in the
// repository; run this again after changing a drawing:
//
//   g++ -std=c++20 -fPIC -O1 resources/make_pictures.cpp \
//       $(pkg-config --cflags --libs Qt6Gui zlib) -o /tmp/make_pictures
//   QT_QPA_PLATFORM=offscreen /tmp/make_pictures resources/pictures
//
// Skin layout (500 x 200; ui/skin.h names every piece for the screens):
//   y   0  yellow set: rounded 56x40 (2 states) at x 0, oval 48x24 (off normal,
//          off pressed, on normal, on pressed) at x 112, circle 24x24 (2) at
//          x 304, square 33x24 (2) at x 352, triangles 16x16 right (2) at x 418
//          and left (2) at x 450
//   y  40  the blue set, same pieces at the same x
//   y 100  columns 60x20 (normal, pressed, disabled downwards): yellow at x 0,
//          blue at x 60; wide bars 120x24 (normal, pressed downwards): yellow
//          at (120, 100), blue at (120, 148)
//   y 100  paper textures 100x100: yellow at x 300, blue at x 400
// Drawing the pieces in the states they name is all the program relies on.

#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

// The tables below fill these by position, so the order of the fields matters. A raised face runs
// light, mid, dark from top to bottom and a pressed one runs pressedMid to pressedLight; edge is
// the outline of both.
struct Palette {
  QColor light, mid, dark, edge, pressedLight, pressedMid;
};

const Palette kYellow{QColor(255, 248, 214), QColor(246, 222, 150), QColor(222, 186, 92),
                      QColor(150, 110, 40),  QColor(236, 206, 128), QColor(222, 184, 96)};
const Palette kBlue{QColor(236, 244, 255), QColor(190, 212, 242), QColor(140, 170, 220),
                    QColor(60, 84, 140),   QColor(170, 196, 232), QColor(140, 168, 214)};

// One button face: a paper-like raised (or pressed) shape.
void DrawFace(QPainter& p, const QRectF& r, const QPainterPath& shape, const Palette& c,
              bool pressed, bool on = false, bool disabled = false) {
  // Paired with the restore at the end, so that the clip, pen and brush set here do not leak into
  // the next face drawn with the same painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Soft drop shadow under a raised face.
  if (!pressed) {
    // The shadow goes down first; the face then covers all of it but a sliver at the right and
    // bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 60, 20, 60));
    p.drawPath(shape.translated(1.0, 1.5));
  }
  // The gradient is fixed to r, not to the shape, so r has to be the rectangle the shape was built
  // from.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  // A pressed face has its darker colour at the top, the reverse of a raised one, which makes it
  // look sunk.
  if (pressed) {
    g.setColorAt(0, c.pressedMid);
    g.setColorAt(1, c.pressedLight);
  } else {
    g.setColorAt(0, c.light);
    g.setColorAt(0.55, c.mid);
    g.setColorAt(1, c.dark);
  }
  // Setting a colour at a position that already has one replaces it, so only the two ends change
  // here; a raised face keeps its middle stop at 0.55.
  if (on) {
    g.setColorAt(0, c.mid.darker(104));
    g.setColorAt(1, c.dark.darker(108));
  }
  if (disabled) {
    g.setColorAt(0, QColor(238, 236, 230));
    g.setColorAt(1, QColor(212, 210, 204));
  }
  p.setBrush(g);
  p.setPen(QPen(disabled ? QColor(160, 158, 150) : c.edge, 1.0));
  p.drawPath(shape);
  // A gloss line along the top edge, or an inner shadow when pressed.
  p.setClipPath(shape);
  // The outline is drawn again slightly shifted, and the clip keeps only what falls inside the
  // shape. Shifted right and down, the dark line shows along the top and left; shifted straight
  // down, the white one shows along the top. The brush is still g, whose coordinates do not move
  // with the path, so the fill repaints the same colours.
  if (pressed) {
    p.setPen(QPen(QColor(0, 0, 0, 50), 2.0));
    p.drawPath(shape.translated(0.8, 0.8));
  } else {
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    p.drawPath(shape.translated(0, 1.2));
  }
  if (on) {  // a small lamp at the left shows the switch is on
    // The lamp is drawn without the clip, on top of the finished face.
    p.setClipping(false);
    const QPointF lamp(r.left() + 9, r.center().y());
    QRadialGradient lg(lamp, 4);
    lg.setColorAt(0, QColor(255, 255, 200));
    lg.setColorAt(1, QColor(220, 70, 40));
    p.setPen(QPen(QColor(120, 30, 10), 0.8));
    p.setBrush(lg);
    p.drawEllipse(lamp, 3.2, 3.2);
  }
  p.restore();
}

QPainterPath Rounded(const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// A corner radius of half the height turns the short sides into half circles: a face 45 x 21 gets
// a radius of 10.5.
QPainterPath Oval(const QRectF& r) {
  QPainterPath path;
  path.addRoundedRect(r, r.height() / 2, r.height() / 2);
  return path;
}

QPainterPath Circle(const QRectF& r) {
  QPainterPath path;
  path.addEllipse(r);
  return path;
}

// The tip is at the middle of the side pointed to, and the other two corners are on the opposite
// side. Closing the path gives the third side an outline too.
QPainterPath Triangle(const QRectF& r, bool right) {
  QPainterPath path;
  if (right) {
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.left(), r.bottom());
  } else {
    path.moveTo(r.right(), r.top());
    path.lineTo(r.left(), r.center().y());
    path.lineTo(r.right(), r.bottom());
  }
  path.closeSubpath();
  return path;
}

// A 100 x 100 tile of paper that repeats without seams: fibre noise, faint
// ruled lines (yellow) or a fine grid (blue).
void DrawPaper(QImage& img, int x0, int y0, QColor base, QColor rule, bool grid, quint32 seed) {
  // A fixed seed gives the same paper at each run. The numbers are drawn in sequence, so adding or
  // moving a call to rnd changes everything painted after it.
  QRandomGenerator rnd(seed);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // One offset from -4 to 4 serves all three channels, so the grain changes the brightness and
      // hardly the hue. The clamp is needed near white: a base red of 252 plus 4 would be 256 and
      // becomes 255.
      const int n = static_cast<int>(rnd.bounded(9)) - 4;
      img.setPixelColor(
          x0 + x, y0 + y,
          QColor(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                 std::clamp(base.blue() + n - 1, 0, 255)));
    }
  // Fibres: short faint strokes wrapped around the tile's edges.
  for (int i = 0; i < 70; ++i) {
    // Each stroke has 3 to 8 steps and is wholly dark or wholly light. At step k the pixel lies
    // either on row y or k rows below it, so at k = 5 it is on y or y + 5. The remainder by 100
    // carries strokes over the tile's edges, which keeps the repeat seamless.
    int x = static_cast<int>(rnd.bounded(100)), y = static_cast<int>(rnd.bounded(100));
    const int len = 3 + static_cast<int>(rnd.bounded(6));
    const bool dark = rnd.bounded(2) == 0;
    for (int k = 0; k < len; ++k) {
      const int px = (x + k) % 100, py = (y + (k * static_cast<int>(rnd.bounded(2)))) % 100;
      QColor c = img.pixelColor(x0 + px, y0 + py);
      // The change is small and works on the pixel as it now is, so crossing fibres add up.
      c = dark ? c.darker(104) : c.lighter(103);
      img.setPixelColor(x0 + px, y0 + py, c);
    }
  }
  // Mixes c into a pixel of the tile with weight a: 0 keeps the old colour, 1 replaces it. The
  // result is cut to a whole number: red 252 under a rule of red 150 at 0.42 gives 209.16, stored
  // as 209.
  auto blend = [&](int x, int y, QColor c, double a) {
    QColor o = img.pixelColor(x0 + x, y0 + y);
    img.setPixelColor(x0 + x, y0 + y,
                      QColor(static_cast<int>(o.red() * (1 - a) + c.red() * a),
                             static_cast<int>(o.green() * (1 - a) + c.green() * a),
                             static_cast<int>(o.blue() * (1 - a) + c.blue() * a)));
  };
  // The rules fall on rows 19, 39, 59, 79 and 99. Their spacing of 20 divides 100, so it stays
  // even from one tile to the next; another spacing must divide 100 too.
  for (int y = 0; y < 100; y += 20)
    for (int x = 0; x < 100; ++x) blend(x, (y + 19) % 100, rule, grid ? 0.26 : 0.42);
  // The grid adds columns at the same spacing, then faint dotted rows at 9, 19 and so on to 99,
  // with every second pixel set. Where lines meet, the blends add up and the crossing is darker.
  if (grid) {
    for (int x = 0; x < 100; x += 20)
      for (int y = 0; y < 100; ++y) blend((x + 19) % 100, y, rule, 0.22);
    for (int y = 0; y < 100; y += 10)
      for (int x = 0; x < 100; x += 2) blend(x, (y + 9) % 100, rule, 0.08);
  }
}

// The order matters: the two paper tiles are made first, then copied over the bare areas, and the
// button faces are painted last on top of the paper.
QImage MakeSkin() {
  QImage img(500, 200, QImage::Format_RGB32);
  img.fill(QColor(240, 236, 224));
  DrawPaper(img, 300, 100, QColor(252, 246, 222), QColor(150, 176, 214), false, 7);
  DrawPaper(img, 400, 100, QColor(234, 242, 252), QColor(120, 156, 210), true, 11);
  // Fill the rest of the picture with the yellow paper so nothing stays bare.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) img.setPixel(x, y, img.pixel(300 + x % 100, 100 + y % 100));
  // The area above the two tiles gets the yellow paper as well. Neither copy loop writes to the
  // tile at (300, 100) that it reads from, so the source stays intact.
  for (int y = 0; y < 100; ++y)
    for (int x = 300; x < 500; ++x) img.setPixel(x, y, img.pixel(300 + x % 100, 100 + y % 100));

  QPainter p(&img);
  const Palette* sets[2] = {&kYellow, &kBlue};
  // The yellow set (s = 0) starts at y 0 and the blue set at y 40; each uses the same x positions.
  for (int s = 0; s < 2; ++s) {
    const Palette& c = *sets[s];
    const int y = 40 * s;
    for (int st = 0; st < 2; ++st) {
      // The face is smaller than its 56 x 40 cell to leave room for the outline and shadow. In the
      // first cell it ends at x 54.5, and the shadow, 1 further right, at 55.5, just short of the
      // next state at 56.
      const QRectF r(0 + st * 56 + 1.5, y + 2.5, 53, 35);
      DrawFace(p, r, Rounded(r, 8), c, st == 1);
    }
    for (int st = 0; st < 4; ++st) {
      // The remainder of st chooses pressed and the upper half chooses on: st = 2 is the raised
      // face with the lamp, at x 112 + 96 = 208.
      const QRectF r(112 + st * 48 + 1.5, y + 1.5, 45, 21);
      DrawFace(p, r, Oval(r), c, st % 2 == 1, st >= 2);
    }
    for (int st = 0; st < 2; ++st) {
      const QRectF r(304 + st * 24 + 1.5, y + 1.5, 21, 21);
      DrawFace(p, r, Circle(r), c, st == 1);
    }
    for (int st = 0; st < 2; ++st) {
      const QRectF r(352 + st * 33 + 1.5, y + 1.5, 30, 21);
      DrawFace(p, r, Rounded(r, 3), c, st == 1);
    }
    for (int dir = 0; dir < 2; ++dir)
      for (int st = 0; st < 2; ++st) {
        // Each direction takes two 16-pixel states, hence the step of 32: right at x 418 and 434,
        // left at 450 and 466.
        const QRectF r(418 + dir * 32 + st * 16 + 2, y + 2, 12, 12);
        DrawFace(p, r, Triangle(r, dir == 0), c, st == 1);
      }
    // Column pieces: normal, pressed, disabled downwards (60 x 20).
    for (int st = 0; st < 3; ++st) {
      // Here the two sets stand side by side, so s moves the piece across by 60 and the state
      // moves it down by 20.
      const QRectF r(60 * s + 1.5, 100 + st * 20 + 1.5, 57, 17);
      DrawFace(p, r, Rounded(r, 5), c, st == 1, false, st == 2);
    }
    // Wide bars 120 x 24: normal, pressed downwards.
    for (int st = 0; st < 2; ++st) {
      // Each colour takes two bars of 24, so blue starts 48 lower. The last one, blue pressed,
      // begins at 100 + 48 + 24 = 172 and its cell ends at 196, inside the 200 rows.
      const QRectF r(120 + 1.5, 100 + s * 48 + st * 24 + 1.5, 117, 21);
      DrawFace(p, r, Rounded(r, 7), c, st == 1);
    }
  }
  return img;
}

// 16 x 16 tree icons, ten side by side.
QImage MakeTreeIcons() {
  QImage img(160, 16, QImage::Format_ARGB32);
  // The icons are drawn on a transparent ground, so whatever they are laid over shows around them.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  auto markAt = [&](int i) {  // a red ribbon bookmark on the right edge
    const qreal x = i * 16;
    QPainterPath path;
    path.moveTo(x + 10.5, 0);
    path.lineTo(x + 15.5, 0);
    path.lineTo(x + 15.5, 10);
    // The middle point lies 2.5 above the two lower corners, which cuts the notch in the ribbon's
    // end.
    path.lineTo(x + 13, 7.5);
    path.lineTo(x + 10.5, 10);
    path.closeSubpath();
    p.setPen(QPen(QColor(120, 0, 0), 0.8));
    p.setBrush(QColor(220, 30, 30));
    p.drawPath(path);
  };
  auto house = [&](int i) {
    const qreal x = i * 16;
    QPainterPath roof;
    roof.moveTo(x + 1, 8);
    roof.lineTo(x + 8, 1.5);
    roof.lineTo(x + 15, 8);
    roof.closeSubpath();
    p.setPen(QPen(QColor(110, 40, 20), 1));
    p.setBrush(QColor(200, 70, 40));
    p.drawPath(roof);
    p.setBrush(QColor(250, 236, 190));
    p.drawRect(QRectF(x + 3.5, 8, 9, 7));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(x + 7, 10.5, 3, 4.5));
  };
  auto book = [&](int i, bool open) {
    const qreal x = i * 16;
    p.setPen(QPen(QColor(70, 40, 10), 1));
    // The closed book is built from back to front: the page block first, then the cover shifted up
    // and to the left, so that pages show at the right and bottom.
    if (!open) {
      p.setBrush(QColor(240, 234, 214));
      p.drawRect(QRectF(x + 3.5, 3.5, 10, 11.5));
      p.setBrush(QColor(60, 110, 170));
      p.drawRoundedRect(QRectF(x + 2.5, 1.5, 10, 12), 1, 1);
      p.setPen(QPen(QColor(230, 200, 90), 1.2));
      p.drawLine(QPointF(x + 4.5, 1.8), QPointF(x + 4.5, 13.2));
      p.drawLine(QPointF(x + 6.5, 5.5), QPointF(x + 10.5, 5.5));
    } else {
      p.setBrush(QColor(60, 110, 170));
      p.drawRoundedRect(QRectF(x + 0.5, 4.5, 15, 10), 1, 1);
      p.setBrush(QColor(252, 248, 234));
      QPainterPath left, right;
      left.moveTo(x + 8, 5);
      left.quadTo(x + 4.5, 2, x + 1.5, 3.5);
      left.lineTo(x + 1.5, 12.5);
      left.quadTo(x + 4.5, 11, x + 8, 13.5);
      left.closeSubpath();
      right = left;
      // Mirrors the left page about the spine at x + 8. Qt applies the scale to a point first and
      // the translation after it, so a point at px goes to 2 * (x + 8) - px. For icon 4, x is 64
      // and the spine 72, and the outer edge at 65.5 lands on 78.5.
      QTransform t;
      t.translate(2 * (x + 8), 0);
      t.scale(-1, 1);
      right = t.map(left);
      p.setPen(QPen(QColor(90, 70, 40), 0.8));
      p.drawPath(left);
      p.drawPath(right);
      p.setPen(QPen(QColor(150, 170, 200), 0.7));
      // The lines drop by 0.5 towards the spine on both pages, following the curve of the paper.
      for (int k = 0; k < 3; ++k) {
        p.drawLine(QPointF(x + 3, 6 + k * 2.2), QPointF(x + 6.5, 6.5 + k * 2.2));
        p.drawLine(QPointF(x + 9.5, 6.5 + k * 2.2), QPointF(x + 13, 6 + k * 2.2));
      }
    }
  };
  auto sheet = [&](int i) {
    const qreal x = i * 16;
    QPainterPath path;
    path.moveTo(x + 3.5, 1.5);
    path.lineTo(x + 10, 1.5);
    // The slanted step from (10, 1.5) to (13.5, 5) cuts off the sheet's top right corner.
    path.lineTo(x + 13.5, 5);
    path.lineTo(x + 13.5, 14.5);
    path.lineTo(x + 3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 80, 60), 1));
    p.setBrush(QColor(255, 253, 240));
    p.drawPath(path);
    p.setPen(QPen(QColor(120, 150, 200), 0.9));
    for (int k = 0; k < 4; ++k)
      p.drawLine(QPointF(x + 5, 6 + k * 2.2), QPointF(x + 12, 6 + k * 2.2));
    p.setPen(QPen(QColor(220, 100, 100), 0.8));
    p.drawLine(QPointF(x + 5.5, 2.5), QPointF(x + 5.5, 14));
  };
  // Slots 0 to 7 come in pairs: the even one is plain and the odd one after it is the same icon
  // with the ribbon. The ribbon is drawn after its icon because it has to lie on top.
  house(0);
  house(1);
  markAt(1);
  book(2, false);
  book(3, false);
  markAt(3);
  book(4, true);
  book(5, true);
  markAt(5);
  sheet(6);
  sheet(7);
  markAt(7);
  {  // 8: disk
    const qreal x = 8 * 16;
    p.setPen(QPen(QColor(30, 30, 60), 1));
    p.setBrush(QColor(60, 70, 120));
    p.drawRoundedRect(QRectF(x + 1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(QColor(230, 230, 236));
    p.drawRect(QRectF(x + 4, 1.5, 8, 5));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(x + 3.5, 9, 9, 5.5));
  }
  {  // 9: check mark
    const qreal x = 9 * 16;
    p.setPen(QPen(QColor(200, 20, 20), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(x + 2.5, 8.5);
    path.lineTo(x + 6.5, 12.5);
    path.lineTo(x + 13.5, 3);
    // drawPath fills an open path as if it were closed, so without this the tick would be filled
    // with the near-white brush left over from the disk.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  return img;
}

// The LCD face 72 x 152, the eleven 6 x 9 digits and the four 9 x 9 lamps.
QImage MakeLcdFace() {
  QImage img(72, 152, QImage::Format_RGB32);
  // The format has no transparency, so this dark colour is what remains visible outside the
  // rounded corners.
  img.fill(QColor(30, 30, 30));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 72, 0);
  g.setColorAt(0, QColor(150, 154, 160));
  g.setColorAt(0.4, QColor(196, 200, 206));
  g.setColorAt(1, QColor(128, 132, 140));
  p.setPen(QPen(QColor(60, 62, 66), 1));
  p.setBrush(g);
  // The half-pixel offsets centre a 1-wide pen on whole pixels, which keeps the straight edges
  // sharp; the light line that follows sits exactly one pixel further in.
  p.drawRoundedRect(QRectF(0.5, 0.5, 71, 151), 7, 7);
  p.setPen(QPen(QColor(235, 238, 242), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1.5, 1.5, 69, 149), 6, 6);
  // Separator between the level rows and the mark rows.
  p.setPen(QPen(QColor(110, 112, 118), 1));
  // A dark line with a light one directly below it looks like a groove cut into the metal.
  p.drawLine(QPointF(5, 101.5), QPointF(67, 101.5));
  p.setPen(QPen(QColor(225, 228, 232), 1));
  p.drawLine(QPointF(5, 102.5), QPointF(67, 102.5));

  QFont f("Liberation Sans");
  f.setPixelSize(9);
  f.setBold(true);
  p.setFont(f);
  const char* labels[7] = {"-3", "-2", "-1", "0", "+1", "+2", "+3"};
  // Gives the top of a row's digits, in steps of 13. Rows 0 to 6 climb from y 86 up to y 8, so -3
  // is at the bottom and +3 at the top. Rows 7 to 9 go down at 109, 122 and 135. The wider step
  // between 86 and 109 makes room for the separator.
  auto rowY = [](int row) { return row <= 6 ? 86 - 13 * row : 13 * row + 18; };
  for (int row = 0; row < 10; ++row) {
    const int y = rowY(row);
    // The display field behind five digit cells, x 24..54.
    p.setPen(QPen(QColor(90, 92, 96), 1));
    p.setBrush(QColor(12, 14, 12));
    // The field reaches from y - 2.5 to y + 10.5, so digits 9 high placed at y have a margin above
    // and below.
    p.drawRoundedRect(QRectF(21.5, y - 2.5, 35, 13), 2, 2);
    p.setPen(QColor(40, 40, 60));
    const QRectF label(3, y - 2, 18, 13);
    if (row <= 6) {
      p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(labels[row]));
    } else if (row == 7) {  // check mark with I
      p.setPen(QPen(QColor(180, 20, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawPolyline(QPolygonF({QPointF(4, y + 4), QPointF(6.5, y + 7), QPointF(11, y + 0.5)}));
      // Text takes the colour of the pen, so it has to be set back from the red of the tick before
      // the letter is drawn.
      p.setPen(QColor(40, 40, 60));
      p.drawText(QRectF(11, y - 2, 10, 13), Qt::AlignCenter, "I");
    } else if (row == 8) {  // pen with M
      p.setPen(QPen(QColor(30, 60, 140), 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, y + 8), QPointF(10, y + 1));
      p.setPen(QPen(QColor(30, 30, 30), 1));
      p.drawPoint(QPointF(3.6, y + 8.6));
      p.setPen(QColor(40, 40, 60));
      p.drawText(QRectF(10, y - 2, 12, 13), Qt::AlignCenter, "M");
    } else {
      p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, "T");
    }
    // Lamp socket.
    if (row <= 8) {
      // Rows 0 to 8 get a socket and the T row does not. It is 11 wide, which leaves one pixel
      // around a 9 x 9 lamp placed at (58, y).
      p.setPen(QPen(QColor(80, 82, 86), 1));
      p.setBrush(QColor(40, 40, 44));
      p.drawEllipse(QRectF(57, y - 1, 11, 11));
    }
  }
  return img;
}

QImage MakeLcdDigits() {
  QImage img(66, 9, QImage::Format_RGB32);
  // The same colour as the display fields in MakeLcdFace, so the digit cells merge with the field
  // behind them. A change to one needs the same change in the other.
  img.fill(QColor(12, 14, 12));
  // Seven segments: a top, b top right, c bottom right, d bottom, e bottom
  // left, f top left, g middle.
  const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const QColor on(255, 214, 40), off(34, 32, 18);
  for (int d = 0; d < 11; ++d) {
    // The eleventh cell lights nothing and serves as the blank digit, with all seven segments in
    // the unlit colour.
    const int bits = d < 10 ? segments[d] : 0;
    const int x = d * 6;
    // Fills one segment, with both end coordinates included. Unlit segments are painted as well,
    // in the dim colour. The segments use columns 0 to 4 of the 6-wide cell, and the free column 5
    // separates neighbouring digits.
    auto seg = [&](int bit, int x1, int y1, int x2, int y2) {
      const QColor c = (bits >> bit) & 1 ? on : off;
      for (int yy = y1; yy <= y2; ++yy)
        for (int xx = x1; xx <= x2; ++xx) img.setPixelColor(x + xx, yy, c);
    };
    seg(0, 1, 0, 3, 0);
    seg(1, 4, 1, 4, 3);
    seg(2, 4, 5, 4, 7);
    seg(3, 1, 8, 3, 8);
    seg(4, 0, 5, 0, 7);
    seg(5, 0, 1, 0, 3);
    seg(6, 1, 4, 3, 4);
  }
  return img;
}

QImage MakeLcdLamps() {
  QImage img(36, 9, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[4][2] = {{QColor(90, 120, 200), QColor(20, 40, 110)},
                                {QColor(200, 255, 170), QColor(30, 170, 40)},
                                {QColor(150, 60, 60), QColor(70, 10, 10)},
                                {QColor(255, 210, 190), QColor(230, 20, 20)}};
  // The gradient's centre lies above and to the left of the middle of the lamp, which gives a
  // highlight there. The first colour of a pair is at that centre and the second at the rim.
  for (int i = 0; i < 4; ++i) {
    QRadialGradient g(QPointF(i * 9 + 3.4, 3.2), 5.5);
    g.setColorAt(0, colours[i][0]);
    g.setColorAt(1, colours[i][1]);
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(g);
    p.drawEllipse(QRectF(i * 9 + 0.5, 0.5, 8, 8));
  }
  return img;
}

// Toolbar pictures 43 x 44, twelve side by side: 0 Desk, 1 Study, 2 Test,
// 3 Dictionary, 4 Save Wordlist, 5 Check Mark, 6 Master Mark, 7 Voice,
// 8 Options, 9 Print, 10 Previous Question, 11 Next Question.
QImage MakeToolbar() {
  QImage img(12 * 43, 44, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(60, 40, 20);
  auto pen = [&](QColor c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  };
  // Leaves the pen on the blue of the ruled lines and the brush on cream, so a caller sets its own
  // pen afterwards. The lines start 6 below the top and stop before the last 2 pixels: a page at y
  // 4 with height 34 gets lines at 10, 15, 20, 25, 30 and 35.
  auto page = [&](qreal x, qreal y, qreal w, qreal h) {
    pen(ink, 1.2);
    p.setBrush(QColor(255, 252, 236));
    p.drawRect(QRectF(x, y, w, h));
    pen(QColor(140, 170, 210), 1);
    for (qreal ly = y + 6; ly < y + h - 2; ly += 5)
      p.drawLine(QPointF(x + 3, ly), QPointF(x + w - 3, ly));
  };
  for (int i = 0; i < 12; ++i) {
    // Each picture is drawn in its own coordinates, from 0 to 43 across. The restore after the
    // switch takes back this shift and also the rotations made inside some cases; without it the
    // shifts would add up from picture to picture.
    p.save();
    p.translate(i * 43, 0);
    switch (i) {
      case 0: {  // Desk: a desk with a stack of books
        pen(ink, 1.4);
        p.setBrush(QColor(170, 110, 60));
        p.drawRect(QRectF(4, 26, 35, 5));
        p.drawRect(QRectF(6, 31, 4, 10));
        p.drawRect(QRectF(33, 31, 4, 10));
        const QColor books[3] = {QColor(200, 60, 50), QColor(60, 120, 190), QColor(90, 160, 80)};
        for (int k = 0; k < 3; ++k) {
          p.setBrush(books[k]);
          // Each book lies 6 higher than the last and is 2 narrower. The lowest one ends at y 26,
          // where the desk top begins.
          p.drawRoundedRect(QRectF(9 + k * 1.5, 20 - k * 6, 22 - k * 2, 6), 1, 1);
        }
        break;
      }
      case 1: {  // Study: an open book
        pen(ink, 1.3);
        p.setBrush(QColor(60, 110, 170));
        p.drawRoundedRect(QRectF(3, 12, 37, 24), 2, 2);
        QPainterPath left;
        left.moveTo(21.5, 13);
        left.quadTo(12, 6, 5, 9);
        left.lineTo(5, 32);
        left.quadTo(12, 29, 21.5, 35);
        left.closeSubpath();
        // Mirrors the left page about the middle of the picture: x goes to 43 - x, so the spine at
        // 21.5 stays in place and the two halves meet there.
        QTransform t;
        t.translate(43, 0);
        t.scale(-1, 1);
        p.setBrush(QColor(255, 252, 236));
        p.drawPath(left);
        p.drawPath(t.map(left));
        pen(QColor(140, 170, 210), 1);
        for (int k = 0; k < 4; ++k) {
          p.drawLine(QPointF(8, 15 + k * 4.5), QPointF(18.5, 16 + k * 4.5));
          p.drawLine(QPointF(24.5, 16 + k * 4.5), QPointF(35, 15 + k * 4.5));
        }
        break;
      }
      case 2: {  // Test: a sheet with ticked answers and a pencil
        page(8, 4, 24, 34);
        pen(QColor(200, 30, 30), 2);
        p.drawPolyline(QPolygonF({QPointF(11, 12), QPointF(13, 14.5), QPointF(17, 9)}));
        p.drawPolyline(QPolygonF({QPointF(11, 22), QPointF(13, 24.5), QPointF(17, 19)}));
        // The circle is filled with the cream that page() left in the brush, so it hides the ruled
        // line at y 30 behind it.
        p.drawEllipse(QRectF(11, 28, 5, 5));
        // The pencil is drawn upright around the origin, which is moved to (30, 22) and then
        // turned 35 degrees clockwise. That takes the point from (0, 13) to about (22.5, 32.6),
        // down and to the left over the sheet.
        p.translate(30, 22);
        p.rotate(35);
        pen(ink, 1);
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(-2.5, -14, 5, 22));
        p.setBrush(QColor(250, 220, 180));
        p.drawPolygon(QPolygonF({QPointF(-2.5, 8), QPointF(2.5, 8), QPointF(0, 13)}));
        break;
      }
      case 3: {  // Dictionary: a thick book with "Aa"
        pen(ink, 1.3);
        // The page block is drawn first and the cover over it, shifted up and left, so the pages
        // show at the right and bottom.
        p.setBrush(QColor(245, 240, 222));
        p.drawRect(QRectF(10, 8, 25, 30));
        p.setBrush(QColor(140, 40, 40));
        p.drawRoundedRect(QRectF(7, 5, 25, 31), 2, 2);
        pen(QColor(230, 190, 80), 1.4);
        p.drawLine(QPointF(10, 6), QPointF(10, 35));
        QFont f("Liberation Serif");
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(11, 10, 21, 20), Qt::AlignCenter, "Aa");
        break;
      }
      case 4: {  // Save Wordlist: a floppy disk
        pen(QColor(30, 30, 60), 1.3);
        p.setBrush(QColor(60, 80, 140));
        p.drawRoundedRect(QRectF(7, 6, 30, 32), 2, 2);
        p.setBrush(QColor(220, 222, 230));
        p.drawRect(QRectF(13, 6, 17, 11));
        // The opening in the metal slide is painted in the colour of the disk's body so that it
        // looks cut through.
        p.setBrush(QColor(60, 80, 140));
        p.drawRect(QRectF(24, 8, 4, 7));
        p.setBrush(QColor(255, 252, 236));
        p.drawRect(QRectF(11, 23, 22, 15));
        pen(QColor(140, 170, 210), 1);
        for (int k = 0; k < 2; ++k) p.drawLine(QPointF(14, 28 + k * 5), QPointF(30, 28 + k * 5));
        break;
      }
      case 5: {  // Check Mark
        page(9, 5, 26, 34);
        pen(QColor(200, 20, 20), 4);
        p.drawPolyline(QPolygonF({QPointF(12, 22), QPointF(19, 30), QPointF(33, 10)}));
        break;
      }
      case 6: {  // Master Mark: a pen over a page with an M
        page(6, 5, 26, 34);
        QFont f("Liberation Sans");
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        pen(QColor(30, 60, 150), 1);
        p.drawText(QRectF(6, 10, 22, 24), Qt::AlignCenter, "M");
        // As with the test pencil, moving the origin before turning makes the pen rotate about
        // (32, 20) and not about the corner of the picture. Its tip ends near (26, 30.4).
        p.translate(32, 20);
        p.rotate(30);
        pen(ink, 1);
        p.setBrush(QColor(40, 70, 160));
        p.drawRoundedRect(QRectF(-3, -16, 6, 22), 1.5, 1.5);
        p.setBrush(QColor(230, 200, 90));
        p.drawPolygon(QPolygonF({QPointF(-3, 6), QPointF(3, 6), QPointF(0, 12)}));
        break;
      }
      case 7: {  // Voice: a speaker with sound waves
        pen(ink, 1.3);
        p.setBrush(QColor(90, 90, 100));
        p.drawPolygon(QPolygonF({QPointF(6, 17), QPointF(12, 17), QPointF(20, 9), QPointF(20, 35),
                                 QPointF(12, 27), QPointF(6, 27)}));
        pen(QColor(40, 110, 190), 2.2);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -50 and spanning 100 degrees gives a wave that opens evenly to the right,
        // away from the speaker.
        p.drawArc(QRectF(14, 14, 16, 16), -50 * 16, 100 * 16);
        p.drawArc(QRectF(12, 8, 26, 28), -50 * 16, 100 * 16);
        break;
      }
      case 8: {  // Options: three sliders
        for (int k = 0; k < 3; ++k) {
          pen(ink, 2);
          const qreal y = 11 + k * 11;
          p.drawLine(QPointF(7, y), QPointF(36, y));
          pen(ink, 1);
          p.setBrush(QColor(246, 222, 150));
          // The three knobs stand at different places along their lines, at x 26, 13 and 22.
          const qreal kx = k == 0 ? 26 : k == 1 ? 13 : 22;
          p.drawRoundedRect(QRectF(kx - 3.5, y - 5, 7, 10), 2, 2);
        }
        break;
      }
      case 9: {  // Print: a printer with a sheet
        // The sheet goes first so that the printer's body, which starts at y 17, covers its lower
        // end; the printed sheet is drawn later, over the body.
        page(12, 3, 19, 16);
        pen(ink, 1.3);
        p.setBrush(QColor(170, 174, 184));
        p.drawRoundedRect(QRectF(4, 17, 35, 14), 3, 3);
        p.setBrush(QColor(255, 252, 236));
        p.drawRect(QRectF(11, 26, 21, 13));
        p.setBrush(QColor(60, 190, 60));
        p.drawEllipse(QRectF(32, 20, 4, 4));
        break;
      }
      case 10:
      case 11: {  // Previous / Next Question: an arrow
        const bool next = i == 11;
        QPainterPath arrow;
        arrow.moveTo(6, 17);
        arrow.lineTo(22, 17);
        arrow.lineTo(22, 8);
        arrow.lineTo(38, 22);
        arrow.lineTo(22, 36);
        arrow.lineTo(22, 27);
        arrow.lineTo(6, 27);
        arrow.closeSubpath();
        if (!next) {
          // Both arrows share one outline, and Previous is its mirror image. x goes to 44 - x,
          // which maps the span from 6 to 38 onto itself, so both arrows sit at the same place in
          // their cells.
          QTransform t;
          t.translate(44, 0);
          t.scale(-1, 1);
          arrow = t.map(arrow);
        }
        QLinearGradient g(0, 8, 0, 36);
        g.setColorAt(0, QColor(130, 200, 120));
        g.setColorAt(1, QColor(40, 130, 50));
        pen(QColor(20, 70, 20), 1.3);
        p.setBrush(g);
        p.drawPath(arrow);
        break;
      }
    }
    p.restore();
  }
  return img;
}

// The title picture 350 x 215: a notebook cover.
QImage MakeTitle() {
  QImage img(350, 215, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient g(0, 0, 350, 215);
  g.setColorAt(0, QColor(44, 78, 132));
  g.setColorAt(1, QColor(22, 42, 84));
  // A new QImage holds undefined pixels, so the whole picture has to be painted before anything
  // reads from it, as the grain below does.
  p.fillRect(img.rect(), g);
  // Cloth grain.
  QRandomGenerator rnd(5);
  // The grain goes on before the spine and the plate, which then cover it, so only the cloth is
  // speckled. The fixed seed repeats the same pattern at each run, and a spot may be hit more than
  // once.
  for (int i = 0; i < 5000; ++i) {
    const int x = static_cast<int>(rnd.bounded(350)), y = static_cast<int>(rnd.bounded(215));
    QColor c = img.pixelColor(x, y);
    img.setPixelColor(x, y, rnd.bounded(2) ? c.lighter(110) : c.darker(110));
  }
  // Spine band and the label plate.
  p.fillRect(QRectF(0, 0, 26, 215), QColor(120, 30, 30));
  p.setPen(QPen(QColor(230, 190, 90), 1.5));
  p.drawLine(QPointF(26.5, 0), QPointF(26.5, 215));
  // Gold bands across the spine at y 20, 60, 100, 140 and 180.
  for (int y = 20; y < 215; y += 40) p.drawLine(QPointF(4, y), QPointF(22, y));
  QRectF plate(58, 46, 262, 112);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  // The plate's shadow, 3 to the right and 4 down, has to come before the plate, which hides most
  // of it.
  p.drawRoundedRect(plate.translated(3, 4), 10, 10);
  QLinearGradient pg(plate.topLeft(), plate.bottomLeft());
  pg.setColorAt(0, QColor(255, 250, 228));
  pg.setColorAt(1, QColor(240, 226, 184));
  p.setBrush(pg);
  p.setPen(QPen(QColor(180, 140, 60), 2));
  p.drawRoundedRect(plate, 10, 10);
  p.setPen(QPen(QColor(180, 140, 60), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(plate.adjusted(5, 5, -5, -5), 7, 7);
  // Ruled lines on the plate.
  p.setPen(QPen(QColor(150, 176, 214, 120), 1));
  // With the plate from y 46 to 158, the rules fall at 68, 86, 104, 122 and 140.
  for (qreal y = plate.top() + 22; y < plate.bottom() - 10; y += 18)
    p.drawLine(QPointF(plate.left() + 12, y), QPointF(plate.right() - 12, y));
  QFont title("Liberation Serif");
  title.setPixelSize(44);
  title.setBold(true);
  title.setItalic(true);
  p.setFont(title);
  p.setPen(QColor(255, 255, 255));
  // The white copy is one pixel lower and further right than the dark one drawn over it, and so
  // leaves a light edge along the letters. The two rectangles must keep that difference if the
  // title is moved.
  p.drawText(plate.adjusted(1, 1, 1, -36), Qt::AlignHCenter | Qt::AlignBottom, "Tallomere");
  p.setPen(QColor(102, 20, 10));
  p.drawText(plate.adjusted(0, 0, 0, -37), Qt::AlignHCenter | Qt::AlignBottom, "Tallomere");
  QFont sub("Liberation Sans");
  sub.setPixelSize(13);
  sub.setBold(true);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(sub);
  p.setPen(QColor(40, 60, 110));
  p.drawText(plate.adjusted(0, 0, 0, -14), Qt::AlignHCenter | Qt::AlignBottom,
             "VOCABULARY NOTEBOOK");
  QFont small("Liberation Sans");
  small.setPixelSize(11);
  p.setFont(small);
  p.setPen(QColor(230, 210, 150));
  // The text area starts at x 30, clear of the spine band, and the text is set against its right
  // end.
  p.drawText(QRectF(30, 180, 310, 20), Qt::AlignRight | Qt::AlignVCenter,
             "Version 6.7  \u00b7  Kestrane");
  p.drawText(QRectF(30, 14, 310, 20), Qt::AlignRight | Qt::AlignVCenter,
             "Words \u00b7 Wordbooks \u00b7 Study \u00b7 Test");
  return img;
}

// The program's mouse pointer over the screens, 32 x 32 with the hot spot at
// the top left: an arrow with a pencil-yellow body.
QImage MakePointer() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The tip is at (1, 1) and not at the very corner, which leaves room for half the width of the
  // outline. drawPolygon joins the last point to the first.
  const QPolygonF arrow({QPointF(1, 1), QPointF(1, 21), QPointF(6, 16.5), QPointF(9.5, 24.5),
                         QPointF(13, 23), QPointF(9.5, 15.5), QPointF(16, 15.5)});
  p.setPen(QPen(QColor(60, 36, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient body(QPointF(1, 1), QPointF(12, 22));
  body.setColorAt(0, QColor(255, 246, 200));
  body.setColorAt(1, QColor(236, 190, 84));
  p.setBrush(body);
  p.drawPolygon(arrow);
  return img;
}

// PNG stores its integers with the highest byte first, whatever the machine's own order. The cast
// keeps the low 8 bits of each shifted value: 500 is written as 00 00 01 F4.
void AppendBigEndian(QByteArray& out, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>(value >> shift));
}

// Writes one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data, which is why those two are joined first. The type must
// have four characters, since four bytes are read from it.
void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  AppendBigEndian(out, static_cast<quint32>(data.size()));
  const QByteArray typed = QByteArray(type, 4) + data;
  out.append(typed);
  AppendBigEndian(out, static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

// PNG with every row unfiltered: the program decodes these pictures at each
// start, and unfiltered rows take half the time of the rows Qt's writer
// filters, at about the same size for drawings of flat colours.
QByteArray EncodePng(const QImage& img) {
  // This depends on the image's format and not on its pixels: the ARGB32 pictures are written as
  // RGBA and the RGB32 ones as RGB.
  const bool alpha = img.hasAlphaChannel();
  // Both target formats hold their bytes in the order red, green, blue and, where present, alpha.
  // PNG wants the same order, so rows can be copied without rearranging them.
  const QImage pixels =
      img.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  // The length without padding. QImage pads its rows to a multiple of 4 bytes, so the 66-wide
  // digits have 198 bytes of pixels in a row of 200; copying the padding as well would shift all
  // later rows.
  const qsizetype rowBytes = static_cast<qsizetype>(pixels.width()) * (alpha ? 4 : 3);
  QByteArray rows;
  for (int y = 0; y < pixels.height(); ++y) {
    // Each PNG row begins with a byte that names its filter, and 0 means none.
    rows.append('\0');
    rows.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
  }
  // compressBound gives the largest size the result can have. compress2 takes packedSize as the
  // room available and sets it to the size actually used.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  QByteArray packed(static_cast<qsizetype>(packedSize), Qt::Uninitialized);
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(rows.constData()), static_cast<uLong>(rows.size()), 9);
  // Cuts off the unused end of the buffer, which was never initialised and must not get into the
  // file.
  packed.truncate(static_cast<qsizetype>(packedSize));

  QByteArray header;
  AppendBigEndian(header, static_cast<quint32>(pixels.width()));
  AppendBigEndian(header, static_cast<quint32>(pixels.height()));
  header.append(static_cast<char>(8));              // bits per sample
  header.append(static_cast<char>(alpha ? 6 : 2));  // RGBA or RGB
  header.append(QByteArray(3, '\0'));               // deflate, adaptive filtering, no interlace
  // The PNG signature. The length is passed explicitly so that exactly these 8 bytes are taken.
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // PNG requires this order: the header first, then the pixel data, and an empty IEND to close the
  // file.
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", QByteArray());
  return png;
}

// Replaces a file of the same name. If the file cannot be opened, the picture is not encoded at
// all; either failure names the path on stderr and returns false, which ends the chain in main.
bool Save(const QImage& img, const QString& folder, const char* name) {
  const QString path = folder + "/" + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(EncodePng(img)) < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt needs the application object before fonts can be used, and several of the pictures draw
  // text.
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  // Creates missing parent folders as well and does nothing if the folder exists.
  QDir().mkpath(folder);
  // The chain stops at the first failure: later pictures are neither drawn nor written, those
  // already saved stay, and the program exits with 1.
  const bool ok =
      Save(MakeSkin(), folder, "bttn256.png") && Save(MakeTreeIcons(), folder, "tree_icons.png") &&
      Save(MakeLcdFace(), folder, "lcd_face.png") &&
      Save(MakeLcdDigits(), folder, "lcd_digits.png") &&
      Save(MakeLcdLamps(), folder, "lcd_lamps.png") &&
      Save(MakeToolbar(), folder, "toolbarhi.png") && Save(MakeTitle(), folder, "title.png") &&
      Save(MakePointer(), folder, "pointer.png");
  return ok ? 0 : 1;
}
