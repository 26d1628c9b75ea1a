// profile show

#include "app/tool/profile_commands.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/tool/tool_command.h"
#include "base/language.h"
#include "profile/startup.h"
#include "wordlists/item_path.h"

namespace tallomere::tool {

// The language step comes first, and when it fails doc is not touched and no line is added here.
// With withDictionary false a command can work on a profile whose dictionary does not open, as
// restore does.
bool OpenProfile(CNorlDoc& doc, bool withDictionary) {
  if (!(withDictionary ? OpenLanguage() : PrepareLanguageFolder(Program().languageIndex)))
    return false;
  if (!doc.Open(ProfilePath())) {
    std::cerr << "the profile or the study records of " << doc.Title() << " cannot be opened\n";
    return false;
  }
  return true;
}

// The Bookstand and Desk commands call this last and turn false into exit code 1. Changes they
// made to doc in memory are gone when the command ends if this was not reached.
bool SaveProfile(CNorlDoc& doc) {
  if (doc.Save()) return true;
  std::cerr << "the profile " << doc.Path() << " cannot be written\n";
  return false;
}

std::string ItemPathArg(const std::string& utf8) {
  std::string path = TextArg(utf8, "PATH");
  // Replaces bytes after the conversion to the code page. '/' is 0x2F, below the trail bytes of
  // the East Asian double-byte code pages, so no character is split. "Book/Verbs" becomes
  // "Book\Verbs".
  std::replace(path.begin(), path.end(), '/', kItemSeparator);
  return path;
}

namespace {

// digits is the least width and not a limit: Hex(0xff, 6) gives "0000ff", and a value above
// 0xffffff prints in full. A 32-bit value needs at most 8 digits, so the buffer is ample for the
// width of 6 used here.
std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  return text;
}

// Puts the number of items first, so an empty list prints "0" and two items print as "2 | a | b".
std::string List(const std::vector<std::string>& items) {
  std::string out = std::to_string(items.size());
  for (const std::string& item : items) out += " | " + Printable(item);
  return out;
}

int ProfileShow(ArgList& args) {
  args.Positional(0, 0);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  // Reads the document only and saves nothing. The general flags line joins two booleans into one
  // number, 1 for soundOn and 2 for dictionaryExtended, so both on prints 3.
  std::cout << "version: " << doc.version << "\nlanguage index: " << doc.languageIndex
            << "\nreserved text 1: " << Printable(doc.reservedText1)
            << "\nreserved text 2: " << Printable(doc.reservedText2)
            << "\nopen wordbooks: " << List(doc.openWordbooks)
            << "\ndesk entries: " << List(doc.desk.entries) << "\ntest flags: " << doc.testFlags
            << "\nmeaning display: " << doc.meaningDisplay
            << "\nextract choices from desk: " << doc.extractChoicesFromDesk
            << "\ngeneral flags: " << ((doc.soundOn ? 1 : 0) | (doc.dictionaryExtended ? 2 : 0))
            << "\ntest attribute: " << doc.testAttribute << "\ntest style: " << doc.testStyle
            << "\nstudy options: " << doc.studyOptions
            << "\ndisplay item switches: " << doc.displaySwitches
            << "\nprint item flags: " << doc.printFlags << "\nshow period: " << doc.showPeriod
            << "\nnumber colour: " << Hex(doc.numberColour, 6)
            << "\nbackground colour: " << Hex(doc.backgroundColour, 6)
            << "\nprint header: " << Printable(doc.printHeader)
            << "\n2nd show period: " << doc.showPeriod2
            << "\ncheck colour: " << Hex(doc.checkColour, 6)
            << "\nstudy wordlist name: " << Printable(doc.studyWordlistName)
            << "\nreserved flag: " << doc.reservedFlag << '\n';
  for (std::size_t i = 0; i < doc.fonts.size(); ++i) {
    const CFontObject& f = doc.fonts[i];
    // The int{} around italic and underline makes them print as numbers even if their type is as
    // narrow as a character. The face name comes last because it may contain spaces.
    std::cout << "font " << i << ": " << f.height << ' ' << f.weight << ' ' << int{f.italic} << ' '
              << int{f.underline} << ' ' << Hex(f.colour, 6) << ' ' << f.pointSize << ' '
              << Printable(f.faceName) << '\n';
  }
  // The index is not the column count: the four sizes are for 1, 2, 3 and 8 columns. The margins
  // below are stored left, right, top, bottom.
  std::cout << "print font size 1 column: " << doc.printFontSizes[0]
            << "\nprint font size 2 columns: " << doc.printFontSizes[1]
            << "\nprint font size 3 columns: " << doc.printFontSizes[2]
            << "\nprint font size 8 columns: " << doc.printFontSizes[3]
            << "\nlast screen: " << doc.lastScreen << "\nreserved word: " << doc.reservedWord
            << "\nleft margin: " << doc.margins[0] << "\nright margin: " << doc.margins[1]
            << "\ntop margin: " << doc.margins[2] << "\nbottom margin: " << doc.margins[3]
            << "\nvoice play repeat: " << doc.voiceRepeat
            << "\nvoice play interval: " << doc.voiceInterval << "\nreserved words:";
  for (const std::uint16_t w : doc.reservedWords) std::cout << ' ' << w;
  std::cout << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"profile show", "",
                          "print the profile's 37 fields as name: value lines (a font per line)",
                          ProfileShow}),
};

}  // namespace

}  // namespace tallomere::tool
