// desk show | load | unload

#include <iostream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "wordlists/bookstand.h"
#include "wordlists/item_path.h"

namespace tallomere::tool {

namespace {

int DeskShow(ArgList& args) {
  args.Positional(0, 0);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Desk desk(doc.desk, doc.StudyRecords(), doc.StudyEvents());
  // The Desk works on doc.desk itself, so the entries, pools and word count printed below are read
  // from the document after Show has run. Nothing is saved.
  desk.Show();
  for (std::size_t i = 0; i < doc.desk.entries.size(); ++i)
    std::cout << Printable(doc.desk.entries[i]) << '\n';
  for (int p = 0; p < kDeskPoolCount; ++p) {
    const DeskPool& pool = doc.desk.pools[static_cast<std::size_t>(p)];
    // The size stands before the numbers: a pool 0 holding words 15 and 340 prints "pool 0: 2: 15
    // 340", and an empty one "pool 0: 0:".
    std::cout << "pool " << p << ": " << pool.size() << ':';
    for (const WordNumber n : pool) std::cout << ' ' << n;
    std::cout << '\n';
  }
  std::cout << "words: " << doc.desk.wordCount << '\n';
  return 0;
}

int DeskLoad(ArgList& args) {
  const std::string path = ItemPathArg(args.Positional(1, 1)[0]);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Bookstand bookstand(doc.openWordbooks);
  bookstand.Build();
  const BookstandItem* item = bookstand.Find(path);
  if (!item) {
    std::cerr << "no Bookstand item " << Printable(path) << '\n';
    return 1;
  }
  Desk desk(doc.desk, doc.StudyRecords(), doc.StudyEvents());
  // An item that is on the Desk already is only mentioned on stderr: the profile is still saved
  // and the exit code can be 0.
  if (!Bookstand::LoadItem(*item, desk))
    std::cerr << Printable(path) << " is on the Desk already\n";
  return SaveProfile(doc) ? 0 : 1;
}

// The path is matched against the Desk entries and not looked up on the Bookstand, so an entry can
// be unloaded even when no Bookstand item has its path any more.
int DeskUnload(ArgList& args) {
  const std::string path = ItemPathArg(args.Positional(1, 1)[0]);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Desk desk(doc.desk, doc.StudyRecords(), doc.StudyEvents());
  std::vector<std::size_t> selected;
  // Collects the indices of all matching entries in ascending order. With no match the list is
  // empty, and the result of Unload alone decides how that counts.
  for (std::size_t i = 0; i < doc.desk.entries.size(); ++i)
    if (ItemPathsEqual(doc.desk.entries[i], path)) selected.push_back(i);
  const bool unloaded = desk.Unload(selected);
  // Saved whether or not the unload succeeded; held in its own variable so that a failed unload
  // does not skip the save.
  const bool saved = SaveProfile(doc);
  return unloaded && saved ? 0 : 1;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"desk show", "",
                          "print the Desk entries, the nine pools and the Desk word count",
                          DeskShow}),
    ToolCommandRegistrar({"desk load", "PATH", "load a Bookstand item onto the Desk", DeskLoad}),
    ToolCommandRegistrar({"desk unload", "PATH", "unload a Desk entry", DeskUnload}),
};

}  // namespace

}  // namespace tallomere::tool
