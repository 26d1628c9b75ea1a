#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string_view>

class QSoundEffect;

namespace tallomere {

// The seven short sounds held in the program ("CORRECT", "WRONG", "STAR",
// "PAUSE", "DECCNT", "IMPOCHK", "MOUTCHK"), played asynchronously, one at a
// time: a new sound stops the one playing. Unknown names play nothing.
class CSoundEffects final : public QObject {
  Q_OBJECT

 public:
  explicit CSoundEffects(QObject* parent = nullptr);
  ~CSoundEffects() override;

  static bool IsKnown(std::string_view name);
  void Play(std::string_view name);
  // The name of the last sound started, for tests.
  const QString& LastPlayed() const { return lastPlayed_; }

 private:
  std::map<QString, QSoundEffect*> effects_;
  QSoundEffect* playing_ = nullptr;
  QString lastPlayed_;
};

}  // namespace tallomere
