// bookstand; bookstand new-wordlist | new-wordbook | rename | delete

#include <iostream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "wordlists/bookstand.h"

namespace tallomere::tool {

namespace {

// Gives null, after a line on stderr, when no item has the path, so a caller has only to stop.
BookstandItem* FindItem(Bookstand& bookstand, const std::string& path) {
  BookstandItem* item = bookstand.Find(path);
  if (!item) std::cerr << "no Bookstand item " << Printable(path) << '\n';
  return item;
}

// The profile opened and the Bookstand built, for a command on one item.
struct BookstandSession {
  // Members are initialised in the order written: doc must stay above bookstand, which is
  // constructed from doc.openWordbooks.
  CNorlDoc doc;
  Bookstand bookstand{doc.openWordbooks};
  BookstandItem* item = nullptr;
  // False (after a message) when the profile cannot be opened or no item has
  // the path.
  bool Open(const std::string& path) {
    if (!OpenProfile(doc)) return false;
    // The Bookstand was constructed while the document was still unopened, so its tree is built
    // only once OpenProfile has succeeded, and only then can an item be looked up.
    bookstand.Build();
    item = FindItem(bookstand, path);
    return item != nullptr;
  }
};

int BookstandShow(ArgList& args) {
  // The result is dropped: the call is made to refuse stray arguments before anything is opened.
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

// Shared by both creating commands, which differ only in the flag. PATH names an existing item and
// the new one gets a name of its own choosing, so the printed path is how the caller learns it.
// When no name is free, the command ends with 1 and the profile is not saved.
int BookstandNew(ArgList& args, bool wordbook) {
  BookstandSession s;
  if (!s.Open(ItemPathArg(args.Positional(1, 1)[0]))) return 1;
  BookstandItem* item =
      wordbook ? s.bookstand.NewWordbook(s.item) : s.bookstand.NewWordlist(s.item);
  if (!item) {
    std::cerr << "every new name is taken\n";
    return 1;
  }
  std::cout << Printable(Bookstand::ItemPath(*item)) << '\n';
  // Has to come before SaveProfile, so that the open state it records is part of what is written.
  s.bookstand.RecordOpenWordbooks();  // the parent is shown open now
  return SaveProfile(s.doc) ? 0 : 1;
}

int BookstandNewWordlist(ArgList& args) { return BookstandNew(args, false); }
int BookstandNewWordbook(ArgList& args) { return BookstandNew(args, true); }

int BookstandRename(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  const std::string path = ItemPathArg(pos[0]);
  // A name and not a path, so it does not go through ItemPathArg, which would turn a '/' into a
  // separator.
  const std::string name = TextArg(pos[1], "NAME");
  BookstandSession s;
  if (!s.Open(path)) return 1;
  // The Desk works on the document's own desk data, study records and events, so what Rename
  // changes through it is in s.doc when the profile is saved.
  Desk desk(s.doc.desk, s.doc.StudyRecords(), s.doc.StudyEvents());
  std::string newPath;
  // Rename reports a refusal by its outcome and fills newPath for the success case. A refusal
  // returns before the save below.
  if (const RenameOutcome outcome = s.bookstand.Rename(s.item, name, &desk, &newPath);
      outcome != RenameOutcome::kRenamed) {
    std::cerr << "cannot rename " << Printable(path) << " to " << Printable(name) << ": "
              << RenameRefusalText(outcome) << '\n';
    return 1;
  }
  std::cout << Printable(newPath) << '\n';
  s.bookstand.RecordOpenWordbooks();  // an open wordbook stays open under its new name
  return SaveProfile(s.doc) ? 0 : 1;
}

int BookstandDelete(ArgList& args) {
  BookstandSession s;
  if (!s.Open(ItemPathArg(args.Positional(1, 1)[0]))) return 1;
  Desk desk(s.doc.desk, s.doc.StudyRecords(), s.doc.StudyEvents());
  // The two results are kept apart on purpose: in one "Delete && SaveProfile" expression a failed
  // delete would skip the save, and Desk changes already made would not be written. The exit code
  // is 0 only when both succeeded.
  const bool deleted = s.bookstand.Delete(s.item, desk);
  const bool saved = SaveProfile(s.doc);
  return deleted && saved ? 0 : 1;
}

// No code refers to this array by name: constructing its elements during static initialisation is
// what makes the commands known to the tool.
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
