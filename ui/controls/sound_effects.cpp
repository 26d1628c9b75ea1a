#include "ui/controls/sound_effects.h"

#include <QSoundEffect>
#include <QUrl>
#include <array>

#include "ui/controls/skin.h"

namespace tallomere {

namespace {
constexpr std::array<std::string_view, 7> kNames = {"CORRECT", "WRONG",   "STAR",   "PAUSE",
                                                    "DECCNT",  "IMPOCHK", "MOUTCHK"};
}

CSoundEffects::CSoundEffects(QObject* parent) : QObject(parent) { InitUiResources(); }

CSoundEffects::~CSoundEffects() = default;

bool CSoundEffects::IsKnown(std::string_view name) {
  for (std::string_view known : kNames)
    if (known == name) return true;
  return false;
}

void CSoundEffects::Play(std::string_view name) {
  if (!IsKnown(name)) return;
  const QString key = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  QSoundEffect*& effect = effects_[key];
  if (!effect) {  // made at the first use: most runs never play most sounds
    effect = new QSoundEffect(this);
    effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(key)));
  }
  if (playing_ && playing_ != effect) playing_->stop();
  playing_ = effect;
  lastPlayed_ = key;
  effect->play();
}

}  // namespace tallomere
