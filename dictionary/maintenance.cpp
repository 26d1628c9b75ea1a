#include "dictionary/maintenance.h"

#include <map>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace {

std::unique_ptr<IProgressWindow> OpenCancellableProgress(const char* title, std::uint32_t count) {
  auto progress = Ui().OpenProgress(title);
  progress->SetButtonCaption(caption::kCancel);
  progress->SetRange(0, static_cast<int>(count));
  progress->SetStep(1);
  return progress;
}

// Replaces the main pair by the complete temporary pair so that an interruption
// at any point leaves either the old pair or the new one: the marker is written
// only once both temporary files are on disk, and an open that finds the marker
// finishes the renames (see OpenDictionary).
bool ReplaceMainPair() {
  const std::string folder = LanguageFolder();
  const std::string marker = ReplaceMarkerPath();
  if (!SyncPath(HeaderFilePath(kTemporaryStore)) || !SyncPath(DetailFilePath(kTemporaryStore)))
    return false;
  {
    BinaryFile file;
    if (!file.Open(marker, BinaryFile::Mode::kCreate) || !file.Sync()) return false;
  }
  SyncPath(folder);
  if (!RenameFile(DetailFilePath(kTemporaryStore), DetailFilePath(kMainStore)) ||
      !RenameFile(HeaderFilePath(kTemporaryStore), HeaderFilePath(kMainStore)))
    return false;  // the marker stays: the next open finishes the job
  SyncPath(folder);
  RemoveFile(marker);
  SyncPath(folder);
  return true;
}

// Whether a word other than `number` is spelled exactly `spelling`: case twins
// share one key, so every entry of the key is looked at.
bool SpelledByAnotherWord(WordNumber number, std::string_view spelling) {
  const std::string key = DictionaryKey(spelling);
  IndexEntry entry(key, 0);
  for (int found = DictionaryIndex().SeekKey(entry); found == 1 && entry.Key() == key;
       found = DictionaryIndex().StepForward(entry)) {
    const WordNumber n = WordOfValue(entry.value);
    if (n != number && GetSpelling(n) == spelling) return true;
  }
  return false;
}

}  // namespace

bool FinishDictionaryOperation() {
  if (FlushDictionary()) return true;
  ShowMessage(MessageWith(msg::kCantWriteData, HeaderFilePath(kMainStore)),
              MessageIcon::kExclamation);
  return false;
}

bool IsWordStart(std::string_view spelling) {
  if (spelling.empty()) return false;
  const auto first = static_cast<unsigned char>(spelling[0]);
  switch (Program().languageIndex) {
    case kEnglish:
      return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    case kJapanese:
    case kKorean:
      return IsLeadByte(first) && first >= 0xA1 && first <= 0xFE;
    default:
      return false;
  }
}

std::int64_t RegisterWord(CNorlVoca& record) {
  const std::int64_t n = NextFreeNumber();
  if (n < 0) return n;
  record.number = static_cast<WordNumber>(n);
  record.store = kMainStore;
  if (const WordIo saved = record.Save(); saved != WordIo::kOk) return static_cast<int>(saved);
  if (const int indexed = IndexWord(record.number, record.spelling, true); indexed != 0)
    return indexed;
  return n;
}

int ChangeSpelling(WordNumber number, std::string_view oldSpelling, std::string_view newSpelling) {
  if (IndexWord(number, oldSpelling, false) != 0) return -4;
  if (IndexWord(number, newSpelling, true) != 0) return -3;
  return 0;
}

ChangeResult SaveChangedWord(CNorlVoca& edited, std::string_view storedSpelling) {
  const bool respelt = edited.spelling != storedSpelling;
  if (respelt) {
    const CodePage page = CurrentCodePage();
    // A change of letter case alone finds the word itself by its key; it is
    // refused only when another word is spelled exactly so (RÉSUMÉ to résumé
    // beside a résumé: the keys rÉsumÉ and résumé differ).
    const bool caseOnly =
        CodePageLowered(edited.spelling, page) == CodePageLowered(storedSpelling, page);
    if (caseOnly ? SpelledByAnotherWord(edited.number, edited.spelling)
                 : FindWord(edited.spelling) >= 0) {
      ShowMessage(MessageText(msg::kSpellingAlreadyRegistered), MessageIcon::kExclamation);
      return ChangeResult::kDuplicate;
    }
    if (!IsWordStart(edited.spelling)) {
      ShowMessage(MessageText(msg::kSpellingCannotBeRegistered), MessageIcon::kExclamation);
      return ChangeResult::kNotWordStart;
    }
    const int moved = ChangeSpelling(edited.number, storedSpelling, edited.spelling);
    if (moved == -3) return ChangeResult::kIndexAddFailed;
    if (moved != 0) return ChangeResult::kFailed;
  }
  edited.store = kMainStore;
  if (edited.Save() != WordIo::kOk) {
    // The header keeps the old spelling, and so does the index: left under the
    // new one, the entry would make a second try refuse the word as its own
    // duplicate.
    if (respelt) {
      IndexWord(edited.number, edited.spelling, false);
      IndexWord(edited.number, storedSpelling, true);
    }
    return ChangeResult::kFailed;
  }
  return FinishDictionaryOperation() ? ChangeResult::kSaved : ChangeResult::kFailed;
}

int DeleteWord(WordNumber number, std::string_view spelling) {
  if (IndexWord(number, spelling, false) != 0) return -1;
  CNorlVoca freed;
  freed.number = number;
  freed.store = kMainStore;
  freed.detailOffset = -1;
  if (freed.SaveHeader() != WordIo::kOk) return -1;
  SetNextFreeStart(number);
  return FinishDictionaryOperation() ? 0 : -1;
}

void RepairEntry(WordNumber number, std::string_view listedSpelling) {
  ShowMessage(MessageText(msg::kRegistrationNotNormal), MessageIcon::kExclamation);
  IndexWord(number, listedSpelling, false);
}

int RefreshDictionary() {
  if (Ui().Ask(MessageText(msg::kAskRefreshDictionary), Buttons::kOkCancel,
               MessageIcon::kQuestion) != Answer::kOk)
    return -1;
  const std::uint32_t count = StoreCount(kMainStore);
  CloseDictionary(true);
  bool stopped = false;
  {
    auto progress = OpenCancellableProgress(caption::kArrangingDictionary, count);
    if (OpenDictionary(false) != 0) {
      stopped = true;
    } else {
      WriteBatch batch;
      for (WordNumber i = StoreFirst(kMainStore);
           StoreCount(kMainStore) > 0 && i <= StoreLast(kMainStore); ++i) {
        if (progress->Poll()) {
          stopped = true;
          break;
        }
        progress->Step();
        CNorlVoca word;
        word.number = i;
        if (word.Load() != WordIo::kOk) {
          // An unreadable record keeps its number: its header (spelling and
          // parts) is copied without details, or a free record when even the
          // header cannot be read, so every later word keeps its number too.
          if (word.LoadHeader() != WordIo::kOk) word.spelling.clear();
          for (int t = 0; t < kDetailTextCount; ++t) word.DetailTexts(t)->clear();
        }
        CNorlVoca copy;
        copy.CopyFrom(i, word);
        copy.store = kTemporaryStore;
        if (copy.Save() != WordIo::kOk) {
          stopped = true;
          break;
        }
      }
      if (!batch.Finish()) {
        ShowMessage(MessageWith(msg::kCantWriteData, batch.FailedFile()),
                    MessageIcon::kExclamation);
        stopped = true;
      }
    }
    CloseDictionary(false);
    if (!stopped && !ReplaceMainPair()) stopped = true;
  }
  OpenDictionary(true);
  if (stopped) return -1;
  return RebuildIndex();
}

int RebuildIndex() {
  CloseDictionary(true);
  if (OpenDictionary(true) != 0) return -1;
  bool built = false;
  {
    auto progress = OpenCancellableProgress(caption::kArrangingIndex, StoreCount(kMainStore));
    built = RebuildIndexFile(progress.get(), true);
  }
  const bool flushed = FlushDictionary();
  return built && flushed ? 0 : -1;
}

std::vector<std::string> CheckDictionary() {
  std::vector<std::string> problems;
  // Every entry of the index, by word number.
  std::map<WordNumber, std::vector<std::pair<std::string, std::uint32_t>>> entries;
  DictionaryIndex().Walk([&](std::string_view key, std::uint32_t value) {
    entries[WordOfValue(value)].emplace_back(std::string(key), value);
    return true;
  });

  const auto describe = [](WordNumber n, std::string_view spelling) {
    return std::to_string(n) + " '" + ToUtf8(spelling) + "'";
  };
  for (WordNumber n = 0; StoreCount(kMainStore) > 0 && n <= StoreLast(kMainStore); ++n) {
    const std::string spelling = GetSpelling(n);
    const auto it = entries.find(n);
    const std::size_t found = it == entries.end() ? 0 : it->second.size();
    if (spelling.empty()) continue;
    const std::string key = DictionaryKey(spelling);
    const std::uint32_t value = DictionaryValue(n, spelling);
    std::size_t matching = 0;
    if (it != entries.end()) {
      for (const auto& [k, v] : it->second) {
        if (k == key && v == value)
          ++matching;
        else
          problems.push_back("word " + describe(n, spelling) + ": stale index entry '" + ToUtf8(k) +
                             "'");
      }
      entries.erase(it);
    }
    if (matching == 0) problems.push_back("word " + describe(n, spelling) + ": no index entry");
    if (matching > 1)
      problems.push_back("word " + describe(n, spelling) + ": " + std::to_string(found) +
                         " index entries");
  }
  for (const auto& [n, list] : entries)
    for (const auto& [k, v] : list)
      problems.push_back("index entry '" + ToUtf8(k) + "' for word " + std::to_string(n) +
                         ": the word's header is free");
  return problems;
}

}  // namespace tallomere
