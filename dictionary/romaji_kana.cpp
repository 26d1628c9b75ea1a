/*
 * Turns keystrokes into kana with a fixed table of romaji keys and a small state machine. The
 * table is written as UTF-8 literals and becomes a map of two-byte kana on first use. Type adds
 * each letter to the pending romaji, and LookUp decides whether they give a conversion; a ready
 * one is held until further typing, a mode change or Commit releases it, or Backspace cancels it.
 * The pending kana counts just while the ready flag is set. Callers must insert the returned text
 * before they handle the character itself.
 */
#include "dictionary/romaji_kana.h"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "base/code_page.h"

namespace tallomere {

namespace {

// One family of the table: its keys and their kana, each list separated by
// single spaces, kana written in UTF-8 here and turned into code page 949 once.
struct Family {
  // Entry n of keys belongs to entry n of kana, so both lists need the same length; one entry may
  // be two kana long, as for kya.
  const char* keys;
  const char* kana;
};

// 326 keys in 71 families, in the order they are searched.
constexpr std::array<Family, 71> kFamilies = {{
    {"a i u e o", "あ い う え お"},
    {"la li lu le lo", "ぁ ぃ ぅ ぇ ぉ"},
    {"xa xi xu xe xo", "ぁ ぃ ぅ ぇ ぉ"},
    {"wha whi whu whe who", "うぁ うぃ う うぇ うぉ"},
    {"ka ki ku ke ko", "か き く け こ"},
    {"ca ci cu ce co", "か し く せ こ"},
    {"kya kyi kyu kye kyo", "きゃ きぃ きゅ きぇ きょ"},
    {"qya qyi qyu qye qyo", "くゃ くぃ くゅ くぇ くょ"},
    {"kwa kwi kwu kwe kwo", "くぁ くぃ くぅ くぇ くぉ"},
    {"qwa qwi qwu qwe qwo", "くぁ くぃ くぅ くぇ くぉ"},
    {"qa qi qu qe qo", "くぁ くぃ く くぇ くぉ"},
    {"lka lke", "ヵ ヶ"},
    {"ga gi gu ge go", "が ぎ ぐ げ ご"},
    {"gya gyi gyu gye gyo", "ぎゃ ぎぃ ぎゅ ぎぇ ぎょ"},
    {"gwa gwi gwu gwe gwo", "ぐぁ ぐぃ ぐぅ ぐぇ ぐぉ"},
    {"sa si su se so", "さ し す せ そ"},
    {"sya syi syu sye syo", "しゃ しぃ しゅ しぇ しょ"},
    {"sha shi shu she sho", "しゃ し しゅ しぇ しょ"},
    {"swa swi swu swe swo", "すぁ すぃ すぅ すぇ すぉ"},
    {"za zi zu ze zo", "ざ じ ず ぜ ぞ"},
    {"jya jyi jyu jye jyo", "じゃ じぃ じゅ じぇ じょ"},
    {"zya zyi zyu zye zyo", "じゃ じぃ じゅ じぇ じょ"},
    {"ja ji ju je jo", "じゃ じ じゅ じぇ じょ"},
    {"jwa jwi jwu jwe jwo", "ずぁ ずぃ ずぅ ずぇ ずぉ"},
    {"zwa zwi zwu zwe zwo", "ずぁ ずぃ ずぅ ずぇ ずぉ"},
    {"ta ti tu te to", "た ち つ て と"},
    {"ltu", "っ"},
    {"xtu", "っ"},
    {"tya tyi tyu tye tyo", "ちゃ ちぃ ちゅ ちぇ ちょ"},
    {"cya cyi cyu cye cyo", "ちゃ ちぃ ちゅ ちぇ ちょ"},
    {"cha chi chu che cho", "ちゃ ち ちゅ ちぇ ちょ"},
    {"tsa tsi tsu tse tso", "つぁ つぃ つ つぇ つぉ"},
    {"tha thi thu the tho", "てゃ てぃ てゅ てぇ てょ"},
    {"twa twi twu twe two", "とぁ とぃ とぅ とぇ とぉ"},
    {"da di du de do", "だ ぢ づ で ど"},
    {"dya dyi dyu dye dyo", "ぢゃ ぢぃ ぢゅ ぢぇ ぢょ"},
    {"dsa dsi dsu dse dso", "づぁ づぃ づ づぇ づぉ"},
    {"dha dhi dhu dhe dho", "でゃ でぃ でゅ でぇ でょ"},
    {"dwa dwi dwu dwe dwo", "どぁ どぃ どぅ どぇ どぉ"},
    {"na ni nu ne no", "な に ぬ ね の"},
    {"nya nyi nyu nye nyo", "にゃ にぃ にゅ にぇ にょ"},
    {"nwa nwi nwu nwe nwo", "ぬぁ ぬぃ ぬぅ ぬぇ ぬぉ"},
    {"ha hi hu he ho", "は ひ ふ へ ほ"},
    {"hya hyi hyu hye hyo", "ひゃ ひぃ ひゅ ひぇ ひょ"},
    {"fya fyi fyu fye fyo", "ふゃ ふぃ ふゅ ふぇ ふょ"},
    {"hwa hwi hwu hwe hwo", "ふぁ ふぃ ふぅ ふぇ ふぉ"},
    {"fwa fwi fwu fwe fwo", "ふぁ ふぃ ふぅ ふぇ ふぉ"},
    {"fa fi fu fe fo", "ふぁ ふぃ ふ ふぇ ふぉ"},
    {"ba bi bu be bo", "ば び ぶ べ ぼ"},
    {"bya byi byu bye byo", "びゃ びぃ びゅ びぇ びょ"},
    {"bwa bwi bwu bwe bwo", "ぶぁ ぶぃ ぶぅ ぶぇ ぶぉ"},
    {"pa pi pu pe po", "ぱ ぴ ぷ ぺ ぽ"},
    {"pya pyi pyu pye pyo", "ぴゃ ぴぃ ぴゅ ぴぇ ぴょ"},
    {"pwa pwi pwu pwe pwo", "ぷぁ ぷぃ ぷぅ ぷぇ ぷぉ"},
    {"ma mi mu me mo", "ま み む め も"},
    {"mya myi myu mye myo", "みゃ みぃ みゅ みぇ みょ"},
    {"mwa mwi mwu mwe mwo", "むぁ むぃ むぅ むぇ むぉ"},
    {"ya yi yu ye yo", "や い ゆ いぇ よ"},
    {"lya lyi lyu lye lyo", "ゃ ぃ ゅ ぇ ょ"},
    {"xya xyi xyu xye xyo", "ゃ ぃ ゅ ぇ ょ"},
    {"ra ri ru re ro", "ら り る れ ろ"},
    {"rya ryi ryu rye ryo", "りゃ りぃ りゅ りぇ りょ"},
    {"rwa rwi rwu rwe rwo", "るぁ るぃ るぅ るぇ るぉ"},
    {"wa wi wu we wo", "わ うぃ う うぇ を"},
    {"lwa", "ゎ"},
    {"xwa", "ゎ"},
    {"nn", "ん"},
    {"xn", "ん"},
    {"wyi wyu wye", "ゐ ゑ ゑ"},
    {"va vi vu ve vo", "ヴぁ ヴぃ ヴ ヴぇ ヴぉ"},
    {"vya vyi vyu vye vyo", "ヴゃ ヴぃ ヴゅ ヴぇ ヴょ"},
}};

// KS X 1001 places hiragana U+3041..U+3093 and katakana U+30A1..U+30F6 in
// rows 0xAA and 0xAB from trail byte 0xA1 on, in Unicode order.
constexpr char32_t kFirstHiragana = 0x3041;
constexpr char32_t kLastHiragana = 0x3093;
constexpr char32_t kFirstKatakana = 0x30A1;
constexpr char32_t kLastKatakana = 0x30F6;
// The trail byte is this plus the distance from the first kana of the row: ka, U+304B, lies 10
// after U+3041 and gets 0xAB. The furthest, U+30F6, gets 0xF6, so the sum fits in a byte.
constexpr unsigned char kFirstTrail = 0xA1;

// UTF-8 kana of the table to code-page bytes.
std::string ToKsKana(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if ((b0 & 0xF0) != 0xE0 || i + 2 >= utf8.size())
      throw std::logic_error("romaji table: kana must be 3-byte UTF-8");
    const char32_t cp =
        (static_cast<char32_t>(b0 & 0x0F) << 12) |
        (static_cast<char32_t>(static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
        static_cast<char32_t>(static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
    i += 3;
    if (cp >= kFirstHiragana && cp <= kLastHiragana) {
      out.push_back(static_cast<char>(RomajiKana::kHiraganaRow));
      out.push_back(static_cast<char>(kFirstTrail + (cp - kFirstHiragana)));
    } else if (cp >= kFirstKatakana && cp <= kLastKatakana) {
      out.push_back(static_cast<char>(RomajiKana::kKatakanaRow));
      out.push_back(static_cast<char>(kFirstTrail + (cp - kFirstKatakana)));
    } else {
      throw std::logic_error("romaji table: not a kana");
    }
  }
  return out;
}

// The parts are views into the text, which must outlive them; the literals of kFamilies do.
std::vector<std::string_view> SplitSpaces(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    parts.push_back(text.substr(0, space));
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return parts;
}

// The table as a map from key to code-page kana. The search order only
// matters for a key listed twice; the first one listed wins.
const std::map<std::string, std::string, std::less<>>& Table() {
  // Built once, on the first call, and const afterwards, so views into its strings stay valid. The
  // std::less<> lets find take a string_view without making a string.
  static const auto table = [] {
    std::map<std::string, std::string, std::less<>> t;
    for (const Family& family : kFamilies) {
      const auto keys = SplitSpaces(family.keys);
      const auto kana = SplitSpaces(family.kana);
      if (keys.size() != kana.size()) throw std::logic_error("romaji table: family mismatch");
      for (std::size_t i = 0; i < keys.size(); ++i)
        t.emplace(std::string(keys[i]), ToKsKana(kana[i]));
    }
    return t;
  }();
  return table;
}

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Small tsu, the conversion of a doubled consonant.
const std::string& SmallTsu() {
  static const std::string tsu(RomajiTableLookUp("xtu"));
  return tsu;
}

}  // namespace

std::string_view RomajiTableLookUp(std::string_view romaji) {
  const auto& table = Table();
  const auto it = table.find(romaji);
  return it == table.end() ? std::string_view() : std::string_view(it->second);
}

std::size_t RomajiTableKeyCount() { return Table().size(); }
std::size_t RomajiTableFamilyCount() { return kFamilies.size(); }

// Pending kana already carry the row of the old mode, so they are committed rather than taken over
// into the new one.
std::string RomajiKana::SetMode(KanaMode mode) {
  std::string committed = Commit();
  mode_ = mode;
  return committed;
}

std::string RomajiKana::CycleMode() {
  switch (mode_) {
    case KanaMode::kOff:
      return SetMode(KanaMode::kHiragana);
    case KanaMode::kHiragana:
      return SetMode(KanaMode::kKatakana);
    case KanaMode::kKatakana:
      break;
  }
  return SetMode(KanaMode::kOff);
}

std::string RomajiKana::Commit() {
  // The flag decides, not the string: Backspace clears ready_ but leaves the old kana in
  // pendingKana_. Without a ready conversion the letters vanish, so a lone "k" commits as nothing.
  std::string inserted = ready_ ? pendingKana_ : std::string();
  pendingRomaji_.clear();
  pendingKana_.clear();
  ready_ = false;
  return inserted;
}

// Tries the whole pending text as a key, then the vowel alone, then a doubled first letter. The
// order matters: "nn" is a key and also a doubled letter, and must give the syllabic n, not small
// tsu. "sta" is no key, so it gives the kana of a. A text that fits no case, such as "ky", stays
// pending and leaves ready_ false.
void RomajiKana::LookUp(char typed) {
  if (const std::string_view kana = RomajiTableLookUp(pendingRomaji_); !kana.empty()) {
    pendingKana_ = std::string(kana);
  } else if (IsVowel(typed)) {
    // The vowel alone; the letters before it go with it at the commit.
    pendingKana_ = std::string(RomajiTableLookUp(std::string_view(&typed, 1)));
  } else if (pendingRomaji_.size() >= 2 && pendingRomaji_[0] == pendingRomaji_[1]) {
    pendingKana_ = SmallTsu();
  } else {
    // Six letters without a conversion start over: "bcdfg" stays pending, and a following h
    // empties it, h included.
    if (pendingRomaji_.size() >= kMaxPendingLetters) pendingRomaji_.clear();
    return;
  }
  // Steps by two to change the lead bytes and leave the trail bytes alone: kya, AA AD AA E3,
  // becomes AB AD AB E3.
  if (mode_ == KanaMode::kKatakana)
    for (std::size_t i = 0; i < pendingKana_.size(); i += 2)
      pendingKana_[i] = static_cast<char>(kKatakanaRow);
  ready_ = true;
}

RomajiKana::KeyResult RomajiKana::Type(char c) {
  KeyResult result;
  if (mode_ == KanaMode::kOff) return result;
  if (c == kBackspace && !pendingRomaji_.empty()) {
    // No new look-up is needed: letters are added only while nothing is ready, so the shorter text
    // has already failed to convert. After "ka" this leaves "k", and an i then gives ki.
    pendingRomaji_.pop_back();
    ready_ = false;
    result.handled = true;
    return result;
  }
  // Must run before the letter is added, so that the letter starts a new syllable: after "ka", an
  // i inserts ka and is pending alone. It also takes the ready text before the Commit at the end,
  // whose return value is dropped.
  if (ready_) result.insert = Commit();
  if (IsAsciiLetter(c)) {
    pendingRomaji_.push_back(AsciiLower(c));
    LookUp(pendingRomaji_.back());
    result.handled = true;
    return result;
  }
  // Any other character goes in as typed; unready romaji are dropped.
  Commit();
  return result;
}

std::string TypeKanaKeys(KanaMode mode, std::string_view keys) {
  RomajiKana engine;
  engine.SetMode(mode);
  std::string text;
  for (const char c : keys) {
    const RomajiKana::KeyResult r = engine.Type(c);
    text += r.insert;
    if (r.handled) continue;
    if (c == RomajiKana::kBackspace) {
      // Deletes the character before the caret, two bytes for a double-byte one.
      std::size_t last = 0;
      std::size_t i = 0;
      // Walks from the start, because a byte seen from the end could be a lead or a trail byte.
      // For AA A2 AA A4, i goes 0, 2, 4 and last stays at 2, the start of the second kana.
      while (i < text.size()) {
        last = i;
        i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
      }
      if (!text.empty()) text.erase(last);
    } else {
      text.push_back(c);
    }
  }
  // Releases a conversion after which no further key came. "kan" ends as ka alone, since the n is
  // not ready.
  text += engine.Commit();
  return text;
}

}  // namespace tallomere
