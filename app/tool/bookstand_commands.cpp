// bookstand; bookstand new-wordlist | new-wordbook | rename | delete

#include <iostream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "wordlists/bookstand.h"

namespace tallomere::tool {

namespace {

BookstandItem* FindItem(Bookstand& bookstand, const std::string& path) {
  BookstandItem* item = bookstand.Find(path);
  if (!item) std::cerr << "no Bookstand item " << Printable(path) << '\n';
  return item;
}

int BookstandShow(ArgList& args) {
  args.Positional(0, 0);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Bookstand bookstand(doc.openWordbooks);
  bookstand.Build();
  for (BookstandItem* item : bookstand.AllItems())
    std::cout << (item->isWordbook && item->open ? "+" : "")
              << Printable(Bookstand::ItemPath(*item)) << '\n';
  return 0;
}

int BookstandNew(ArgList& args, bool wordbook) {
  const std::string path = ItemPathArg(args.Positional(1, 1)[0]);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Bookstand bookstand(doc.openWordbooks);
  bookstand.Build();
  BookstandItem* target = FindItem(bookstand, path);
  if (!target) return 1;
  BookstandItem* item = wordbook ? bookstand.NewWordbook(target) : bookstand.NewWordlist(target);
  if (!item) {
    std::cerr << "every new name is taken\n";
    return 1;
  }
  std::cout << Printable(Bookstand::ItemPath(*item)) << '\n';
  bookstand.RecordOpenWordbooks();  // the parent is shown open now
  return SaveProfile(doc) ? 0 : 1;
}

int BookstandNewWordlist(ArgList& args) { return BookstandNew(args, false); }
int BookstandNewWordbook(ArgList& args) { return BookstandNew(args, true); }

int BookstandRename(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  const std::string path = ItemPathArg(pos[0]);
  const std::string name = TextArg(pos[1], "NAME");
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Bookstand bookstand(doc.openWordbooks);
  bookstand.Build();
  BookstandItem* item = FindItem(bookstand, path);
  if (!item) return 1;
  Desk desk(doc.desk, doc.StudyRecords(), doc.StudyEvents());
  std::string newPath;
  if (!bookstand.Rename(item, name, &desk, &newPath)) {
    std::cerr << "cannot rename " << Printable(path) << " to " << Printable(name) << '\n';
    return 1;
  }
  std::cout << Printable(newPath) << '\n';
  return SaveProfile(doc) ? 0 : 1;
}

int BookstandDelete(ArgList& args) {
  const std::string path = ItemPathArg(args.Positional(1, 1)[0]);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  Bookstand bookstand(doc.openWordbooks);
  bookstand.Build();
  BookstandItem* item = FindItem(bookstand, path);
  if (!item) return 1;
  Desk desk(doc.desk, doc.StudyRecords(), doc.StudyEvents());
  const bool deleted = bookstand.Delete(item, desk);
  const bool saved = SaveProfile(doc);
  return deleted && saved ? 0 : 1;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"bookstand", "",
                          "print the Bookstand's item paths in tree order, '+' before an open "
                          "wordbook",
                          BookstandShow}),
    ToolCommandRegistrar({"bookstand new-wordlist", "PATH",
                          "create a wordlist in the item's wordbook and print its path",
                          BookstandNewWordlist}),
    ToolCommandRegistrar({"bookstand new-wordbook", "PATH",
                          "create a wordbook in the item's wordbook and print its path",
                          BookstandNewWordbook}),
    ToolCommandRegistrar({"bookstand rename", "PATH NAME",
                          "rename a wordlist or wordbook and print its new path", BookstandRename}),
    ToolCommandRegistrar({"bookstand delete", "PATH",
                          "delete a wordlist or wordbook, and its Desk entries", BookstandDelete}),
};

}  // namespace

}  // namespace tallomere::tool
