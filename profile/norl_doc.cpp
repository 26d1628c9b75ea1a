#include "profile/norl_doc.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/binary_file.h"
#include "base/coding.h"
#include "base/file_recovery.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/settings_store.h"
#include "base/user_interface.h"
#include "study/study_options.h"
#include "wordlists/backup.h"
#include "wordlists/desk.h"

namespace tallomere {

namespace {

// String lists: a WORD count below 65535, else 65535 and a DWORD count.
constexpr std::uint16_t kLongListMark = 0xFFFF;

// Field 10, the general flags.
constexpr std::uint16_t kSoundFlag = 0x0001;
constexpr std::uint16_t kExtendedDictionaryFlag = 0x0002;

// The version gates: a file of a lower version ends before the field.
constexpr std::uint16_t kFromVersion21 = 21;  // fields 14..19
constexpr std::uint16_t kFromVersion33 = 33;  // field 20
constexpr std::uint16_t kFromVersion39 = 39;  // fields 21..23
constexpr std::uint16_t kFromVersion42 = 42;  // field 24, the fonts
constexpr std::uint16_t kFromVersion50 = 50;  // fields 25..28
constexpr std::uint16_t kFromVersion55 = 55;  // fields 29..34
constexpr std::uint16_t kFromVersion62 = 62;  // field 35
constexpr std::uint16_t kFromVersion63 = 63;  // fields 36, 37

void PutWord(std::string& out, std::uint16_t v) { AppendLe16(out, v); }
void PutDword(std::string& out, std::uint32_t v) { AppendLe32(out, v); }

void PutStringList(std::string& out, const std::vector<std::string>& list) {
  if (list.size() < kLongListMark) {
    PutWord(out, static_cast<std::uint16_t>(list.size()));
  } else {
    PutWord(out, kLongListMark);
    PutDword(out, static_cast<std::uint32_t>(list.size()));
  }
  for (const std::string& s : list) AppendLengthPrefixed(out, s);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : source_(bytes) {}

  bool Word(std::uint16_t& v) { return ReadLe16(source_, v); }
  bool Dword(std::uint32_t& v) { return ReadLe32(source_, v); }
  bool String(std::string& s) {
    // No text can be longer than what is left of the file.
    return ReadLengthPrefixed(source_, s, source_.Remaining());
  }
  bool StringList(std::vector<std::string>& list) {
    std::uint16_t shortCount = 0;
    if (!Word(shortCount)) return false;
    std::uint32_t count = shortCount;
    if (shortCount == kLongListMark && !Dword(count)) return false;
    // Every String takes at least one byte: a count beyond the bytes left is corrupt.
    if (count > source_.Remaining()) return false;
    list.clear();
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string s;
      if (!String(s)) return false;
      list.push_back(std::move(s));
    }
    return true;
  }
  ByteSource& Source() { return source_; }

 private:
  MemoryByteSource source_;
};

}  // namespace

void CNorlDoc::ResetToDefaults() {
  // The spare font slots 24..29 and the dictionary-window size switch keep
  // what they hold.
  const DisplayFonts held = fonts;
  const bool extended = dictionaryExtended;
  static_cast<ProfileFields&>(*this) = ProfileFields{};
  std::copy(held.begin() + kDisplayFontCount, held.end(), fonts.begin() + kDisplayFontCount);
  dictionaryExtended = extended;

  desk.entries.clear();
  desk.ClearPools();
  desk.currentWord = kNoWord;
  records_.Close();
}

std::string CNorlDoc::Serialize() const {
  std::string out;
  PutWord(out, kProfileVersion);
  PutWord(out, languageIndex);
  AppendLengthPrefixed(out, reservedText1);
  AppendLengthPrefixed(out, reservedText2);
  PutStringList(out, openWordbooks);
  PutStringList(out, desk.entries);
  PutWord(out, testFlags);
  PutWord(out, meaningDisplay);
  PutWord(out, extractChoicesFromDesk);
  PutWord(out, static_cast<std::uint16_t>((soundOn ? kSoundFlag : 0) |
                                          (dictionaryExtended ? kExtendedDictionaryFlag : 0)));
  PutWord(out, testAttribute);
  PutWord(out, testStyle);
  PutDword(out, studyOptions);
  PutWord(out, displaySwitches);
  PutWord(out, printFlags);
  PutWord(out, showPeriod);
  PutDword(out, numberColour);
  PutDword(out, backgroundColour);
  AppendLengthPrefixed(out, printHeader);
  PutWord(out, showPeriod2);
  PutDword(out, checkColour);
  AppendLengthPrefixed(out, studyWordlistName);
  PutWord(out, reservedFlag);
  for (const CFontObject& font : fonts) font.Store(out);
  for (const std::uint16_t size : printFontSizes) PutWord(out, size);
  PutWord(out, lastScreen);
  PutWord(out, reservedWord);
  for (const std::uint16_t margin : margins) PutWord(out, margin);
  PutWord(out, voiceRepeat);
  PutWord(out, voiceInterval);
  for (const std::uint16_t w : reservedWords) PutWord(out, w);
  return out;
}

bool CNorlDoc::Deserialize(std::string_view bytes) {
  ResetToDefaults();
  if (bytes.empty()) return true;
  Reader in(bytes);
  std::uint16_t generalFlags = 0;
  if (!in.Word(version) || !in.Word(languageIndex) || !in.String(reservedText1) ||
      !in.String(reservedText2) || !in.StringList(openWordbooks) || !in.StringList(desk.entries) ||
      !in.Word(testFlags) || !in.Word(meaningDisplay) || !in.Word(extractChoicesFromDesk) ||
      !in.Word(generalFlags) || !in.Word(testAttribute) || !in.Word(testStyle) ||
      !in.Dword(studyOptions))
    return false;
  soundOn = (generalFlags & kSoundFlag) != 0;
  dictionaryExtended = (generalFlags & kExtendedDictionaryFlag) != 0;
  if (version < kFromVersion21) return true;
  if (!in.Word(displaySwitches) || !in.Word(printFlags) || !in.Word(showPeriod) ||
      !in.Dword(numberColour) || !in.Dword(backgroundColour) || !in.String(printHeader))
    return false;
  if (version < kFromVersion33) return true;
  if (!in.Word(showPeriod2)) return false;
  if (version < kFromVersion39) return true;
  if (!in.Dword(checkColour) || !in.String(studyWordlistName) || !in.Word(reservedFlag))
    return false;
  reservedFlag &= 1;
  if (version < kFromVersion42) return true;
  for (CFontObject& font : fonts)
    if (!font.Load(in.Source())) return false;
  if (version < kFromVersion50) return true;
  for (std::uint16_t& size : printFontSizes)
    if (!in.Word(size)) return false;
  if (version < kFromVersion55) return true;
  if (!in.Word(lastScreen) || !in.Word(reservedWord)) return false;
  for (std::uint16_t& margin : margins)
    if (!in.Word(margin)) return false;
  if (version < kFromVersion62) return true;
  if (!in.Word(voiceRepeat)) return false;
  voiceRepeat = static_cast<std::uint16_t>(StoredVoiceRepeat(voiceRepeat));
  if (version < kFromVersion63) return true;
  if (!in.Word(voiceInterval)) return false;
  voiceInterval = static_cast<std::uint16_t>(StoredVoiceInterval(voiceInterval));
  for (std::uint16_t& w : reservedWords)
    if (!in.Word(w)) return false;
  return true;  // bytes after field 37 are ignored
}

bool CNorlDoc::Open(const std::string& path) {
  path_ = path;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const bool exists = std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status)) {
    ResetToDefaults();
    // A folder or device can never hold the profile.
    ShowMessage(MessageWith(msg::kCantOpenFile, path), MessageIcon::kStop);
    return false;
  }
  std::string bytes;
  if (!exists) {
    ResetToDefaults();
  } else if (!ReadWholeFile(path, bytes) || !Deserialize(bytes)) {
    // A damaged profile is kept aside, never emptied; the defaults stand in
    // for it until the program saves.
    ResetToDefaults();
    const std::string aside = KeepDamagedFile(path);
    if (aside.empty())
      ShowMessage(MessageWith(msg::kProfileDamagedNotKept, path), MessageIcon::kExclamation);
    else
      ShowMessage(MessagePrintf(msg::kProfileDamaged, path.c_str(), aside.c_str()),
                  MessageIcon::kExclamation);
  }
  languageIndex = static_cast<std::uint16_t>(Program().languageIndex);
  modified_ = false;
  // The study records are read and written by every study step: without them
  // (a folder in the file's place, a disk too full to make the file) the
  // profile cannot be used.
  const std::string records = LanguageFile(".smk");
  if (records_.Open(records)) return true;
  ShowMessage(MessageWith(msg::kCantOpenFile, records), MessageIcon::kStop);
  return false;
}

bool CNorlDoc::Save(const std::string& path) {
  // Written only when its bytes differ from the file's: a close after a start
  // that changed nothing costs no sync to the disk.
  const std::string bytes = Serialize();
  std::string stored;
  const bool same = ReadWholeFile(path, stored) && stored == bytes;
  if (!same && !WriteFileAtomically(path, bytes)) return false;
  records_.Close();
  Settings().WriteInt("Language", "Idx", Program().languageIndex);
  modified_ = false;
  return true;
}

void CNorlDoc::SetStoredTestOptions(const StoredQuizOptions& stored) {
  testStyle = stored.style;
  testAttribute = stored.attribute;
  testFlags = stored.flags;
  meaningDisplay = stored.meaningDisplay;
  extractChoicesFromDesk = stored.choicesFromDesk;
  SetModified();
}

std::string CNorlDoc::Title() const { return LanguageName(Program().languageIndex); }

StudyRecord CNorlDoc::ApplyStudyAction(WordNumber number, StudyAction action, bool* failed) {
  StudyContext context = MakeStudyContext();
  return tallomere::ApplyStudyAction(context, number, action, failed);
}

void CNorlDoc::RebuildDeskWords() { tallomere::RebuildDeskWords(desk, records_, *events_); }

InitializeResult CNorlDoc::InitializeStudyRecords(InitializeScope scope,
                                                  const InitializeChoices& choices) {
  return tallomere::InitializeStudyRecords(
      records_, scope, choices,
      [this](std::vector<WordNumber>& words) { CollectDeskWords(desk.entries, words); },
      [this] { RebuildDeskWords(); });
}

namespace {

// Around backup and restore: the profile saved (which closes the study-record
// file) and the dictionary closed, so every file of the language folder is
// complete and closed; afterwards both opened again.
class DocumentArchiveHost final : public IArchiveHost {
 public:
  explicit DocumentArchiveHost(CNorlDoc& doc) : doc_(doc) {}
  bool Suspend() override {
    if (!doc_.Save()) return false;
    doc_.desk.reloadNeeded = true;
    CloseDictionary(false);
    return true;
  }
  bool Resume() override {
    if (OpenDictionary(true) != 0) {
      CloseDictionary(false);
      return false;
    }
    doc_.desk.reloadNeeded = true;
    if (doc_.Open(doc_.Path())) return true;
    CloseDictionary(false);  // the profile or the study records cannot be opened
    return false;
  }
  bool OpensLanguage(int language) override {
    const int current = Program().languageIndex;
    Program().languageIndex = language;
    bool opens = OpenDictionary(true) == 0;
    CloseDictionary(false);
    if (opens) {
      CNorlDoc probe;
      opens = probe.Open(LanguageFile(".usr"));
    }
    Program().languageIndex = current;
    return opens;
  }

 private:
  CNorlDoc& doc_;
};

}  // namespace

bool CNorlDoc::BackupData(const std::string& archivePath) {
  DocumentArchiveHost host(*this);
  return BackupLanguageFolder(archivePath, host) == ArchiveResult::kDone;
}

bool CNorlDoc::RestoreData(const std::string& archivePath) {
  DocumentArchiveHost host(*this);
  return RestoreBackup(archivePath, host) == ArchiveResult::kDone;
}

}  // namespace tallomere
