#pragma once

// The skin: one picture (500 x 200) holding the painted button faces in all
// their states, in a yellow and a blue set, and two 100 x 100 paper textures
// that tile window backgrounds. Every screen takes its buttons and its
// background from it by the positions below.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QStringList>

class QPainter;
class QWidget;

namespace tallomere {

namespace skin {
// A piece of the skin: the top-left of its first state image and the size of
// one state image.
struct Piece {
  int x, y, width, height;
};
// Yellow set in the first band, the blue set 40 pixels lower.
inline constexpr int kBlueOffset = 40;
inline constexpr Piece kRoundedYellow{0, 0, 56, 40};   // normal, pressed (style 0)
inline constexpr Piece kOvalYellow{112, 0, 48, 24};    // off, off pressed, on, on pressed (style 1)
inline constexpr Piece kCircleYellow{304, 0, 24, 24};  // normal, pressed
inline constexpr Piece kSquareYellow{352, 0, 33, 24};  // normal, pressed (style 3)
inline constexpr Piece kTriangleRightYellow{418, 0, 16, 16};
inline constexpr Piece kTriangleLeftYellow{450, 0, 16, 16};
inline constexpr Piece kRoundedBlue{0, 40, 56, 40};
inline constexpr Piece kOvalBlue{112, 40, 48, 24};
inline constexpr Piece kCircleBlue{304, 40, 24, 24};
inline constexpr Piece kSquareBlue{352, 40, 33, 24};
inline constexpr Piece kTriangleRightBlue{418, 40, 16, 16};
inline constexpr Piece kTriangleLeftBlue{450, 40, 16, 16};
// Columns (style 4): normal, pressed, disabled downwards.
inline constexpr Piece kColumnYellow{0, 100, 60, 20};
inline constexpr Piece kColumnBlue{60, 100, 60, 20};
// Wide bars: normal, pressed downwards (style 4 without a disabled image).
inline constexpr Piece kBarYellow{120, 100, 120, 24};
inline constexpr Piece kBarBlue{120, 148, 120, 24};
// The paper textures.
inline constexpr QRect kYellowPaper{300, 100, 100, 100};
inline constexpr QRect kBluePaper{400, 100, 100, 100};
}  // namespace skin

// Makes the pictures, sounds and manual built into the program available.
// Called once before the first window; later calls do nothing.
void InitUiResources();

// Loads a picture of the program by resource name ("BTTN256", "TOOLBARHI",
// ...). For pictures of 8 bits per pixel or fewer, palette entry 7 becomes the
// system button-face colour and entry 220 the button-highlight colour.
QPixmap LoadProgramPicture(const QString& name);

// Pictures the first window shows, decoded ahead on another thread while the
// start does its other work. ExpectProgramPictures names them (window thread,
// before the first window; once); DecodeExpectedPictures decodes them in that
// order (any thread; must follow); LoadProgramPicture takes each expected
// picture once, waiting for it if it is not decoded yet.
void ExpectProgramPictures(const QStringList& names);
void DecodeExpectedPictures();

// The skin, loaded at the first use.
const QPixmap& Skin();

// One of the caption fonts of the skin buttons (face mod 3).
const QFont& SkinCaptionFont(int face);

// Tiles the rectangle with the 100 x 100 texture at piece of the skin; the
// tiling starts at origin (so a scrolled screen keeps its paper in place).
void TileSkin(QPainter& painter, const QRect& area, const QRect& piece, QPoint origin = {});

}  // namespace tallomere
