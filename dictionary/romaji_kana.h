#pragma once

// The romaji-to-kana conversion of the program's text box: with a kana mode on,
// Latin letters typed are collected as pending romaji (up to five letters, lower
// case) and looked up, as a whole, in a table of 326 keys; a match, a vowel or
// a doubled consonant makes a conversion ready, which is inserted when the next
// letter comes or at the next commit. So the letters after a ready conversion
// always start a new syllable: "kka" gives small tsu then "a", "kkka" small tsu
// then "ka". A single "n" is no key: "nn" gives the syllabic n.
//
// Kana are code-page text, two bytes each, as in KS X 1001 (code page 949):
// hiragana in row 0xAA, katakana in row 0xAB, the same trail byte for the same
// sound. In katakana mode every lead byte of a conversion becomes 0xAB. Three
// conversions are katakana in both modes: small ka, small ke and vu.
//
// The edit control owns the text; this class only tells it what to insert.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallomere {

enum class KanaMode { kOff = 0, kHiragana = 1, kKatakana = 2 };

class RomajiKana {
 public:
  static constexpr std::size_t kMaxPendingLetters = 6;  // the sixth discards them
  static constexpr unsigned char kHiraganaRow = 0xAA;
  static constexpr unsigned char kKatakanaRow = 0xAB;
  static constexpr char kBackspace = '\b';

  // What the edit does with a character it was given.
  struct KeyResult {
    std::string insert;    // text to insert at the caret first (may be empty)
    bool handled = false;  // true: the character itself is taken; false: the
                           // edit handles it normally after inserting
  };

  KanaMode Mode() const { return mode_; }
  // Sets the mode after committing what is pending; returns the committed text.
  std::string SetMode(KanaMode mode);
  // Ctrl+Space, Shift+Space: off -> hiragana -> katakana -> off.
  std::string CycleMode();

  // A character event (a letter, Backspace or any other character).
  KeyResult Type(char c);

  // Inserts a ready conversion (returned), drops the pending romaji.
  std::string Commit();

  // The letters the popup shows; empty when there is no popup.
  const std::string& PendingRomaji() const { return pendingRomaji_; }
  bool IsReady() const { return ready_; }
  const std::string& PendingKana() const { return pendingKana_; }

 private:
  void LookUp(char typed);

  KanaMode mode_ = KanaMode::kOff;
  std::string pendingRomaji_;
  std::string pendingKana_;
  bool ready_ = false;
};

// The table itself, in the order it is searched: the kana (hiragana form, code
// page 949) of a romaji key, or an empty view when the key is not in it.
std::string_view RomajiTableLookUp(std::string_view romaji);
// Number of keys and of families of the table.
std::size_t RomajiTableKeyCount();
std::size_t RomajiTableFamilyCount();

// The text a fresh edit would hold after the keys ('\b' is Backspace), with the
// pending romaji committed at the end. Code-page bytes.
std::string TypeKanaKeys(KanaMode mode, std::string_view keys);

}  // namespace tallomere
