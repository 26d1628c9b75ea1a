/*
 * Turns a wordlist into DDF text: a header with a word count and the field names, then a block of
 * lines for each exported word, closed by an empty line. The list from DdfExportItems sets the
 * order of both the names and the lines of a record, so the two match by position. All text goes
 * through LineWriter, which remembers a failed write, and ExportDdf commits the replacing file
 * only when that state is still good.
 */
#include "dictionary/ddf_exporter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/code_page.h"
#include "base/messages.h"
#include "base/replacing_file.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/ddf_format.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"

namespace tallomere {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kWriteBuffer = 64 * 1024;
// The words left out for their long texts that the message names.
constexpr std::size_t kNamedLeftOut = 20;

// Buffered writing of lines to the file.
class LineWriter {
 public:
  // The extra 1024 bytes hold the line that crosses the flush limit, so a record line of up to 999
  // bytes with its line end causes no reallocation.
  explicit LineWriter(ReplacingFile& file) : file_(file) { buffer_.reserve(kWriteBuffer + 1024); }
  void Line(std::string_view text) {
    buffer_ += text;
    buffer_ += kLineEnd;
    if (buffer_.size() >= kWriteBuffer) Flush();
  }
  // A failure is sticky: later text is discarded without another write, and the buffer is still
  // emptied so it cannot grow.
  bool Flush() {
    if (!buffer_.empty() && ok_) ok_ = file_.Write(buffer_);
    buffer_.clear();
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  ReplacingFile& file_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace

// Numbers out of range and repeats are dropped: {4, 0, 4, -1} gives {0, 4}.
std::vector<int> DdfExportItems(const std::vector<int>& appliedItems) {
  std::vector<int> items{kDdfWordItem};
  for (const int item : appliedItems)
    if (item >= 0 && item < kDdfItemCount &&
        std::find(items.begin(), items.end(), item) == items.end())
      items.push_back(item);
  return items;
}

int ExportDdf(const DdfExportOptions& options) {
  const std::vector<int> items = DdfExportItems(options.appliedItems);
  // Checked before the file is opened, so a refused export has not touched the dictionary.
  if (IsDictionaryFile(options.path)) {
    ShowMessage(MessageWith(msg::kExportOverDictionary, options.path), MessageIcon::kExclamation);
    return -1;
  }
  ReplacingFile file;
  if (!file.Open(options.path)) {
    ShowMessage(MessageWith(msg::kCantOpenFile, options.path), MessageIcon::kExclamation);
    return -1;
  }
  LineWriter out(file);
  out.Line(kDdfHeaderBegin);
  out.Line(kDdfHeaderCount);
  // Written before any record is read, so it counts the words asked for. Skipped words or a Stop
  // leave fewer records than this.
  out.Line(std::to_string(options.words.size()));
  out.Line(kDdfHeaderField);
  std::string names;
  for (const int item : items) names += kDdfItemNames[static_cast<std::size_t>(item)];
  out.Line(names);
  out.Line(kDdfHeaderEnd);
  out.Line("");
  out.Line(kDdfVocaBegin);

  auto progress = Ui().OpenProgress(caption::kExportingWordData);
  progress->SetButtonCaption(caption::kStop);
  progress->SetRange(0, static_cast<int>(options.words.size()));
  progress->SetStep(1);
  int written = 0;
  std::vector<std::string> tooLong;  // spellings of the words left out
  CNorlVoca word;
  std::vector<std::string> lines;
  for (const WordNumber number : options.words) {
    // Stopping only ends the loop: the end mark is still written and the file committed with the
    // records so far.
    if (progress->Poll() && Ui().Ask(MessageText(msg::kAskStopProcessing), Buttons::kYesNo,
                                     MessageIcon::kQuestion) == Answer::kYes)
      break;
    progress->Step();
    if (word.Load(number) != WordIo::kOk || word.spelling.empty()) continue;
    // The record is gathered in full before any of it is written, so one overlong text leaves out
    // the whole word and not just a line of it.
    lines.clear();
    for (const int item : items) {
      if (item == kDdfWordItem) {
        lines.push_back(word.spelling);
      } else if (item == kDdfPartItem) {
        lines.push_back(PartsToText(word.partBits));
      } else {
        // DdfItemDetailIndex gives -1 for the word and part items, so the two branches above must
        // take them first.
        lines.push_back(
            EncodeDdfValue(*word.DetailTexts(DdfItemDetailIndex(item)), !options.plain));
      }
    }
    // The import reads no more of a line than its buffer holds.
    if (std::any_of(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.size() >= kDdfRecordBuffer; })) {
      tooLong.push_back(word.spelling);
      continue;
    }
    for (const std::string& line : lines) out.Line(line);
    out.Line("");
    ++written;
    // Lines are buffered, so a failed write shows up here only after the flush that met it.
    if (!out.Ok()) break;
  }
  out.Line(kDdfVocaEnd);
  // Flush comes first because the last lines are still in the buffer; if it fails, Commit is not
  // called.
  const bool ok = out.Flush() && file.Commit();
  progress.reset();
  if (!ok) {
    ShowMessage(MessageWith(msg::kCantWriteData, options.path), MessageIcon::kExclamation);
    return -1;
  }
  ShowMessage(MessagePrintf(msg::kTotalItemsProcessed, written));
  if (!tooLong.empty()) {
    std::string spellings;
    // With 25 words left out, the message gives the count 25, lists 20 spellings and ends with
    // "...".
    for (std::size_t i = 0; i < tooLong.size() && i < kNamedLeftOut; ++i)
      spellings += ToUtf8(tooLong[i]) + "\n";
    if (tooLong.size() > kNamedLeftOut) spellings += "...";
    ShowMessage(
        MessagePrintf(msg::kDdfWordsTooLong, static_cast<int>(tooLong.size()), spellings.c_str()),
        MessageIcon::kExclamation);
  }
  return written;
}

}  // namespace tallomere
