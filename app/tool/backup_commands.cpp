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
  // The dictionary is closed around the restore anyway, and is not opened
  // first: a restore is how a dictionary that can no longer be opened (a
  // damaged index ends every command) is put back.
  CNorlDoc doc;
  if (!OpenProfile(doc, false)) return 1;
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
