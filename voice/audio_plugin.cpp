/*
 * Forwards requests for sound devices to the plug-in, which the first of them loads. The loader
 * hands the plug-in PostWaveNotice, so buffer notices reach the program's queue without the
 * plug-in calling the program by name.
 */
#include "voice/audio_plugin.h"

#include "base/shared_library.h"
#include "base/string_table.h"
#include "voice/notice_queue.h"

namespace tallomere {

namespace {

IAudioPlugin* LoadAudioPlugin() {
  auto make = reinterpret_cast<MakeAudioPluginFunction>(
      LoadPluginFunction(kAudioPluginFile, kAudioPluginFactory, msg::kSoundPartMissing));
  return make ? make(PostWaveNotice) : nullptr;
}

}  // namespace

// The static's initializer runs once, so a failed load is remembered as null and not tried again.
IAudioPlugin* AudioPlugin() {
  // Never destroyed: the devices it made may still be closing at exit.
  static IAudioPlugin* const plugin = LoadAudioPlugin();
  return plugin;
}

std::unique_ptr<IWaveOut> PluginAudioSystem::OpenOutput(const PcmFormat& format,
                                                        INotifyWindow* window) {
  IAudioPlugin* plugin = AudioPlugin();
  // A null plug-in looks like any other failed open, so callers handle both alike.
  return plugin ? plugin->Devices().OpenOutput(format, window) : nullptr;
}

std::unique_ptr<IWaveIn> PluginAudioSystem::OpenInput(const PcmFormat& format,
                                                      INotifyWindow* window) {
  IAudioPlugin* plugin = AudioPlugin();
  return plugin ? plugin->Devices().OpenInput(format, window) : nullptr;
}

bool PluginAudioSystem::HasInput() const {
  IAudioPlugin* plugin = AudioPlugin();
  return plugin && plugin->Devices().HasInput();
}

}  // namespace tallomere
