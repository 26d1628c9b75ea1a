// plugins check

#include <iostream>

#include "app/tool/tool_command.h"
#include "base/shared_library.h"
#include "base/string_table.h"
#include "ui/controls/print_support.h"
#include "voice/audio_plugin.h"

namespace tallomere::tool {

namespace {

// Loads each plug-in the desktop program loads at first use, from the folders
// it looks in, without making anything.
int PluginsCheck(ArgList& args) {
  args.Positional(0, 0);
  struct Plugin {
    const char* file;
    const char* factory;
    int message;
  };
  const Plugin plugins[] = {{kAudioPluginFile, kAudioPluginFactory, msg::kSoundPartMissing},
                            {kPrintPluginFile, kPrintPluginFactory, msg::kPrintingPartMissing}};
  int status = 0;
  for (const Plugin& plugin : plugins) {
    if (LoadPluginFunction(plugin.file, plugin.factory, plugin.message))
      std::cout << plugin.file << ": loaded\n";
    else
      status = 1;
  }
  return status;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"plugins check", "",
                          "load the sound and printing plug-ins the desktop program uses; exit 1 "
                          "when one cannot be loaded",
                          PluginsCheck}),
};

}  // namespace

}  // namespace tallomere::tool
