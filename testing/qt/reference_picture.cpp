/*
 * Compares two pictures pixel by pixel and returns the outcome as text, where an empty string
 * means a match.
 */
#include "testing/qt/reference_picture.h"

#include <QFileInfo>
#include <cstdlib>

namespace tallomere {

QString CompareWithReference(const QImage& shot, const QString& referencePath, double tolerance) {
  const QImage actual = shot.convertToFormat(QImage::Format_RGB32);
  // Saved before any check, so a shot is written even when its reference does not exist yet.
  if (const QByteArray dir = qgetenv("TALLOMERE_RENDER_DIR"); !dir.isEmpty())
    actual.save(QString::fromLocal8Bit(dir) + "/" + QFileInfo(referencePath).fileName());
  if (referencePath.isEmpty() || !QFileInfo::exists(referencePath))
    return "the reference picture " + referencePath + " is missing";
  // Both pictures get the same format, which leaves alpha out of the comparison.
  const QImage expected = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
  if (actual.size() != expected.size())
    return QString("size %1 x %2, the reference is %3 x %4")
        .arg(actual.width())
        .arg(actual.height())
        .arg(expected.width())
        .arg(expected.height());
  qsizetype differing = 0;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y), b = expected.pixel(x, y);
      // A channel that is off by exactly 48 still counts as equal.
      if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
          std::abs(qBlue(a) - qBlue(b)) > 48)
        ++differing;
    }
  // In a 400 x 300 picture with a tolerance of 0.03, 3,000 differing pixels give 0.025 and pass;
  // 3,600 give 0.03 and fail.
  const double share = double(differing) / double(actual.width() * actual.height());
  if (share < tolerance) return {};
  return QString("%1% of the pixels differ from %2").arg(share * 100).arg(referencePath);
}

}  // namespace tallomere
