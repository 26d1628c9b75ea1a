#pragma once

#include <cstdint>
#include <string>

class QPoint;
class QWidget;

namespace tallomere {

// What the windows beside the main window ask of it. The main window keeps at
// most one word editor, wordlist editor, voice recorder and mini-dictionary
// popup, and routes these requests to them. Texts are code-page bytes.
class IProgramWindows {
 public:
  virtual ~IProgramWindows() = default;

  // Opens the word editor on a word, or reuses the open one: `number` is the
  // word number, or kNoWord for a new word spelt `spelling`. The editor is
  // placed beside `caller` and gives the focus back to it when it closes.
  virtual void OpenWordEditor(const std::string& spelling, std::uint32_t number,
                              QWidget* caller) = 0;
  // Opens the voice recorder on a word, or re-targets the open one; nothing
  // for an empty word. `opener` is the window that asked (the Study screen's
  // recorder steps with "&4 Next"); it gets the focus back when the recorder
  // closes. A window beside the main window names its kind to the recorder by
  // the property kRecorderOpenerProperty (a RecorderOpener value) on itself.
  virtual void OpenVoiceRecorder(const std::string& spelling, QWidget* opener) = 0;
  // Opens a wordlist file (or the memo pad, a .mlf) in the wordlist editor.
  virtual void OpenWordlistEditor(const std::string& diskPath) = 0;
  // Shows the mini-dictionary popup for a word under a point of the screen
  // (the word's left edge, one line below its top), the word's line being
  // lineHeight pixels high.
  virtual void LookUpWord(const std::string& word, const QPoint& globalPoint, int lineHeight) = 0;
  // Word Memo: puts a word on the memo pad; false after message 61257.
  virtual bool AddWordMemo(const std::string& spelling) = 0;
  // Puts a word into the dictionary window's find box (the mini-dictionary
  // note's star), so that Enter there looks it up.
  virtual void SetDictionaryFindText(const std::string& /*spelling*/) {}
  // A word's record, study record or voice changed: the dictionary window and
  // the current screen show it again.
  virtual void WordChanged(std::uint32_t number) = 0;
  // Many words changed at once (an import): the current screen's word, the
  // dictionary window's word and an untouched word editor's word are shown again.
  virtual void WordsChanged() {}
  // A word was respelt: an open voice recorder on it takes the new spelling.
  virtual void WordRespelt(const std::string& /*before*/, const std::string& /*now*/) {}
  // The voice recorder's "&4 Next": the Study screen steps to its next word.
  virtual void StepStudyScreen() {}
  // The Study screen shows a new word: an open voice recorder takes it.
  virtual void StudyWordShown(const std::string& /*spelling*/, QWidget* /*screen*/) {}
  // While a wordlist is printed (its print dialog open too) the main window
  // refuses to close.
  virtual void SetPrinting(bool /*printing*/) {}
  // The pages begin to be printed or previewed: the dictionary window is
  // hidden.
  virtual void HideDictionary() {}
  // Whether the dictionary window, the voice recorder is shown now.
  virtual bool IsDictionaryShown() const { return false; }
  virtual bool IsVoiceRecorderShown() const { return false; }
  // Shows a word in the dictionary window; a hidden window opens on it.
  virtual void ShowInDictionary(std::uint32_t /*number*/) {}
};

// The property of a window that opens the voice recorder: its RecorderOpener
// value as an int (the dictionary window 2, the word editor 4). The Study and
// Test screens need none.
inline constexpr const char* kRecorderOpenerProperty = "recorderOpener";

}  // namespace tallomere
