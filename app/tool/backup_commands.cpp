// backup | restore

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"

namespace tallomere::tool {

namespace {

int Backup(ArgList& args) {
  const std::string archive = args.Positional(1, 1)[0];
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  return doc.BackupData(archive) ? 0 : 1;
}

int Restore(ArgList& args) {
  const std::string archive = args.Positional(1, 1)[0];
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  return doc.RestoreData(archive) ? 0 : 1;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar(
        {"backup", "FILE.VBK", "back up the language folder into an archive", Backup}),
    ToolCommandRegistrar(
        {"restore", "FILE.VBK", "restore the language folders of an archive", Restore}),
};

}  // namespace

}  // namespace tallomere::tool
