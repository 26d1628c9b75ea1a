#include "voice/qt/qt_sound_effect_player.h"

#include <QSoundEffect>
#include <QUrl>

namespace tallomere {

QtSoundEffectPlayer::QtSoundEffectPlayer() = default;

QtSoundEffectPlayer::~QtSoundEffectPlayer() = default;

void QtSoundEffectPlayer::Play(const std::string& url) {
  const QString key = QString::fromStdString(url);
  std::unique_ptr<QSoundEffect>& effect = effects_[key];
  if (!effect) {  // made at the first use: most runs never play most sounds
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl(key));
  }
  if (playing_ && playing_ != effect.get()) playing_->stop();
  playing_ = effect.get();
  effect->play();
}

}  // namespace tallomere
