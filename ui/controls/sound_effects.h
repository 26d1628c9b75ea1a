#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string_view>

namespace tallomere {

class ISoundEffectPlayer;

// The seven short sounds held in the program ("CORRECT", "WRONG", "STAR",
// "PAUSE", "DECCNT", "IMPOCHK", "MOUTCHK"), played asynchronously, one at a
// time: a new sound stops the one playing. Unknown names play nothing. The
// player comes from the audio plug-in, loaded at the first sound.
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
  std::unique_ptr<ISoundEffectPlayer> player_;
  QString lastPlayed_;
};

}  // namespace tallomere
