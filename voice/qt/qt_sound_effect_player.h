#pragma once

#include <QString>
#include <map>
#include <memory>

#include "voice/audio_plugin.h"

class QSoundEffect;

namespace tallomere {

// The short sounds on QSoundEffect, each made at its first use and kept.
class QtSoundEffectPlayer final : public ISoundEffectPlayer {
 public:
  QtSoundEffectPlayer();
  ~QtSoundEffectPlayer() override;

  void Play(const std::string& url) override;

 private:
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* playing_ = nullptr;
};

}  // namespace tallomere
