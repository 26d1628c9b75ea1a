/*
 * Reads the word records of a DDF and merges them into the open dictionary. One DdfImport object
 * serves one import: Run finds the start of the records, then calls ImportRecord until it returns
 * false or the user stops. ImportRecord walks the field map, one line per item, and leaves it to
 * ReadWord to find or start the word. The loop runs inside a write batch, which is finished before
 * the dictionary is flushed, closed and reopened.
 */
#include "dictionary/ddf_importer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_line_reader.h"
#include "dictionary/word_store.h"

namespace tallomere {

namespace {

constexpr std::string_view kFieldSeparator = "; ";

// One word record being read: the record object and whether it is taken.
struct RecordInProgress {
  CNorlVoca word;
  bool taken = false;
  bool isNew = false;
};

// An empty value never erases a text, whatever the method.
void MergeText(std::string& field, const std::string& value, DdfMethod method) {
  switch (method) {
    case DdfMethod::kFillEmpty:
      if (field.empty()) field = value;
      break;
    case DdfMethod::kOverwrite:
      if (!value.empty()) field = value;
      break;
    case DdfMethod::kAppend:
      // The test is for a substring, so a value appended before is not appended again. With "big"
      // in the field, "large" gives "big; large", after which "big" or "large" changes nothing.
      if (value.empty() || field.find(value) != std::string::npos) break;
      if (!field.empty()) field += kFieldSeparator;
      field += value;
      break;
  }
}

void MergeParts(std::uint16_t& bits, unsigned lineBits, DdfMethod method) {
  switch (method) {
    case DdfMethod::kFillEmpty:
      if (bits == 0) bits = static_cast<std::uint16_t>(lineBits);
      break;
    case DdfMethod::kOverwrite:
      if (lineBits != 0) bits = static_cast<std::uint16_t>(lineBits);
      break;
    case DdfMethod::kAppend:
      bits = static_cast<std::uint16_t>(bits | lineBits);
      break;
  }
}

class DdfImport {
 public:
  explicit DdfImport(const DdfImportOptions& options)
      : options_(options),
        words_(options.words.value_or(DdfWords::kAll)),
        method_(options.method.value_or(DdfMethod::kFillEmpty)) {
    applied_.fill(false);
    for (const int item : options.appliedItems)
      if (item >= 0 && item < kDdfItemCount) applied_[static_cast<std::size_t>(item)] = true;
  }

  int Run() {
    if (!IsDictionaryOpen()) return -1;
    if (!reader_.Open(options_.path)) {
      ShowMessage(MessageWith(msg::kCantOpenFile, options_.path), MessageIcon::kExclamation);
      return -1;
    }
    if (!SkipToVocaBegin()) {
      ShowMessage(MessageWith(msg::kDdfTagNotFound, kDdfVocaBegin), MessageIcon::kExclamation);
      return -1;
    }
    progress_ = Ui().OpenProgress(caption::kImportingWordData);
    progress_->SetButtonCaption(caption::kStop);
    progress_->SetRange(-1, -1);
    ShowCount();
    bool flushed = false;
    // Named in the message when the batch finishes well but the flush fails.
    std::string failedFile = DetailFilePath(kMainStore);
    {
      WriteBatch batch;
      while (!StopAsked() && ImportRecord()) {
      }
      flushed = batch.Finish();
      if (!flushed) failedFile = batch.FailedFile();
    }
    reader_.Close();
    // The flush stands first so that it runs even when the batch failed; either failure makes the
    // result -1.
    flushed = FlushDictionary() && flushed;
    CloseDictionary(false);
    OpenDictionary(true);
    progress_.reset();
    if (!flushed)
      ShowMessage(MessageWith(msg::kCantWriteData, failedFile), MessageIcon::kExclamation);
    if (failed_ || !flushed) return -1;
    if (options_.reportTotal) ShowMessage(MessagePrintf(msg::kTotalItemsProcessed, imported_));
    return imported_;
  }

  bool EndedAtBadWord() const { return endedAtBadWord_; }

 private:
  bool SkipToVocaBegin() {
    std::string line;
    while (ReadWordLine(kDdfRecordBuffer, reader_, line))
      if (line.find(kDdfVocaBegin) != std::string::npos) return true;
    return false;
  }

  void ShowCount() {
    char text[64];
    std::snprintf(text, sizeof text, caption::kWordsImported, imported_);
    progress_->SetText(text);
  }

  // Asked between records, so a stop never cuts one in half; answering no lets the import go on.
  bool StopAsked() {
    if (!progress_->Poll()) return false;
    return Ui().Ask(MessageText(msg::kAskStopProcessing), Buttons::kYesNo,
                    MessageIcon::kQuestion) == Answer::kYes;
  }

  // Reads one record and saves it when taken; false when the import ends.
  bool ImportRecord() {
    RecordInProgress record;
    // The lines of a record that is not taken are read too: skipping one would shift the following
    // lines onto the wrong items. The map must hold at least one item, since a call moves on in
    // the file only by reading its lines.
    for (const int item : options_.fieldMap.items) {
      if (item == kDdfWordItem) {
        if (!ReadWord(record)) return false;
        continue;
      }
      std::string line;
      // A file that ends inside a record drops that record, as nothing of it has been saved yet.
      if (!ReadWordLine(kDdfRecordBuffer, reader_, line)) return false;
      if (!record.taken || !applied_[static_cast<std::size_t>(item)]) continue;
      if (item == kDdfPartItem) {
        MergeParts(record.word.partBits, TextToParts(line), method_);
      } else if (const int detail = DdfItemDetailIndex(item); detail >= 0) {
        MergeText(*record.word.DetailTexts(detail), DecodeDdfValue(line), method_);
      }
    }
    if (!record.taken) return true;
    // Saved first, so that the index gets an entry only for a word whose save succeeded. A merged
    // word has its entry already.
    if (record.word.Save() != WordIo::kOk ||
        (record.isNew && IndexWord(record.word.number, record.word.spelling, true) != 0)) {
      failed_ = true;
      return false;
    }
    ++imported_;
    ShowCount();
    return true;
  }

  // The "(word)" line: finds or starts the record; false when the import ends.
  bool ReadWord(RecordInProgress& record) {
    std::string line;
    do {
      if (!ReadWordLine(kDdfRecordBuffer, reader_, line)) return false;
    } while (line.empty() || line.size() > kMaxSpellingLength);
    // Tested before the word-start rule, so the closing tag ends the import without being reported
    // as a bad word.
    if (line.find(kDdfVocaEnd) != std::string::npos) return false;
    if (!IsWordStart(line)) {
      progress_.reset();
      ShowMessage(MessageText(msg::kSpellingCannotBeRegistered), MessageIcon::kExclamation);
      endedAtBadWord_ = true;
      return false;
    }
    record = RecordInProgress{};
    // The look-up ignores ASCII case, so "Polish" in the file merges into a registered "polish",
    // whose spelling is kept.
    const std::int64_t found = FindWord(line);
    if (found < 0) {
      record.word.spelling = line;
      record.word.store = kMainStore;
      record.isNew = true;
      // Not taken, yet true: ImportRecord still has to read past the record's other lines.
      if (words_ == DdfWords::kInDictionary) return true;
      const std::int64_t number = NextFreeNumber();
      if (number < 0) return true;  // the dictionary is full: skipped
      record.word.number = static_cast<WordNumber>(number);
      record.taken = true;
    } else {
      if (record.word.Load(static_cast<WordNumber>(found)) != WordIo::kOk) return true;
      record.taken = words_ != DdfWords::kNotInDictionary;
    }
    return true;
  }

  // A reference, so the options must outlive this object; ImportDdf keeps both within one call.
  const DdfImportOptions& options_;
  DdfWords words_;
  DdfMethod method_;
  std::array<bool, kDdfItemCount> applied_{};
  WordLineReader reader_;
  std::unique_ptr<IProgressWindow> progress_;
  int imported_ = 0;
  bool failed_ = false;          // a word could not be written: the import ends with -1
  bool endedAtBadWord_ = false;  // it ended at a word that fails the word-start rule
};

}  // namespace

int ImportDdf(const DdfImportOptions& options, bool* endedAtBadWord) {
  DdfImport import(options);
  const int imported = import.Run();
  if (endedAtBadWord) *endedAtBadWord = import.EndedAtBadWord();
  return imported;
}

}  // namespace tallomere
