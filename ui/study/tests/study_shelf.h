#pragma once

// A language folder with a dictionary and a Desk for the Study screen's tests:
// the words given are registered with every item filled, put into one
// wordlist and loaded onto the Desk; the profile is open.

#include <QWidget>
#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/recording_study_events.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere::testing {

// The full entry of a test word: every item says whose it is.
inline CNorlVoca TestWord(const std::string& spelling) {
  CNorlVoca word;
  word.spelling = spelling;
  word.pronunciation = "pr" + spelling;
  word.partBits = kNoun | kVerb;
  word.origin = "Old " + spelling;
  word.meaning = "meaning of " + spelling;
  word.meaning2 = "second meaning of " + spelling;
  word.example = "example of " + spelling;
  word.example2 = "second example of " + spelling;
  word.reference = "reference of " + spelling;
  return word;
}

struct StudyShelf {
  TempProgramFolder folder{kEnglish};
  ScriptedUserInterface ui;
  RecordingStudyEvents events;
  RecordingProgramWindows windows;
  CNorlDoc doc;
  std::vector<WordNumber> numbers;

  explicit StudyShelf(const std::vector<std::string>& spellings) {
    if (!OpenLanguageData(kEnglish)) qFatal("the language could not be opened");
    std::string list;
    for (const std::string& spelling : spellings) {
      CNorlVoca word = TestWord(spelling);
      const std::int64_t n = RegisterWord(word);
      if (n < 0) qFatal("could not register a word");
      numbers.push_back(static_cast<WordNumber>(n));
      list += spelling + "\r\n";
    }
    folder.WriteFile("English/study.wlf", list);
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
    doc.SetStudyEvents(&events);
    doc.desk.entries = {"English\\study.wlf"};
    doc.RebuildDeskWords();
  }
  ~StudyShelf() {
    doc.SetStudyEvents(nullptr);
    CloseDictionary(true);
  }
};

inline std::vector<std::string> Spellings(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "word%02d", i + 1);
    words.emplace_back(name);
  }
  return words;
}

}  // namespace tallomere::testing
