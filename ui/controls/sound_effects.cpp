/*
 * Plays one of a fixed table of sounds by name. A name outside the table ends the call; otherwise
 * the player is created on first need, kept for later calls and given a resource address built
 * from the name.
 */
#include "ui/controls/sound_effects.h"

#include <array>

#include "ui/controls/skin.h"
#include "voice/audio_plugin.h"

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
  if (!player_) {
    IAudioPlugin* plugin = AudioPlugin();
    // Without a plug-in nothing is recorded as played, and the next call asks again.
    if (!plugin) return;
    player_ = plugin->MakeSoundEffectPlayer();
  }
  lastPlayed_ = key;
  player_->Play(QStringLiteral("qrc:/sounds/%1.wav").arg(key).toStdString());
}

}  // namespace tallomere
