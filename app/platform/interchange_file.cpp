/*
 * Moves word entries between files and dictionary or wordlist in three formats. Import has the
 * format's reader turn the file's bytes into entries, fills in the target names left empty and
 * passes the entries on. Export goes the other way: it collects a wordlist's entries, turns them
 * into bytes in memory and only then touches the output file. Both stop at the first step that
 * fails.
 */
#include "app/platform/interchange_file.h"

#include <QFileInfo>
#include <algorithm>

#include "app/platform/kvtml_file.h"
#include "base/atomic_file.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/word_store.h"

namespace tallomere {

bool ImportInterchangeFile(const std::string& path, InterchangeFormat format,
                           InterchangeImportOptions options, InterchangeImportResult& result,
                           std::string& error) {
  const std::optional<std::string> bytes = ReadInterchangeFile(path, error);
  if (!bytes) return false;
  QString title;
  InterchangeRead read;
  switch (format) {
    case InterchangeFormat::kTsv:
      read = ReadTsv(*bytes);
      break;
    case InterchangeFormat::kCsv:
      read = ReadCsv(*bytes);
      break;
    case InterchangeFormat::kKvtml:
      read = ReadKvtml(QByteArray::fromStdString(*bytes), &title);
      break;
  }
  if (!read.error.empty()) {
    error = "'" + path + "' is " + read.error + ".";
    return false;
  }
  const std::string base = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
  // Only the last suffix is dropped: "/a/unit.1.csv" gives the wordlist "unit.1".
  if (options.wordlist.empty()) options.wordlist = base;
  const bool lessons = std::any_of(read.entries.begin(), read.entries.end(),
                                   [](const InterchangeEntry& e) { return !e.lesson.empty(); });
  // A wordbook is named only when some entry has a lesson to put in it. Only the KVTML reader
  // fills `title`, so TSV and CSV files use the base name.
  if (options.wordbook.empty() && lessons)
    options.wordbook = title.isEmpty() ? base : title.toStdString();
  result = ImportInterchangeEntries(read.entries, options);
  // The reader's problems go in front, so the list follows the order of the steps: reading, then
  // importing.
  result.problems.insert(result.problems.begin(), read.problems.begin(), read.problems.end());
  // Importing 0 entries still counts as success; only a negative count gives false.
  return result.imported >= 0;
}

int ExportInterchangeFile(const std::string& wordlistPath, const std::string& outPath,
                          InterchangeFormat format, std::string& error) {
  // Refused before anything is read, so the file at `outPath` stays as it was.
  if (IsDictionaryFile(outPath)) {
    error = MessageWith(msg::kExportOverDictionary, outPath);
    return -1;
  }
  std::vector<InterchangeEntry> entries;
  if (!CollectWordlistEntries(wordlistPath, entries)) {
    error = "Can't read the wordlist '" + wordlistPath + "'.";
    return -1;
  }
  const QString title = QFileInfo(QString::fromStdString(wordlistPath)).completeBaseName();
  QByteArray bytes;
  switch (format) {
    case InterchangeFormat::kTsv:
      bytes = QByteArray::fromStdString(WriteTsv(entries));
      break;
    case InterchangeFormat::kCsv:
      bytes = QByteArray::fromStdString(WriteCsv(entries));
      break;
    case InterchangeFormat::kKvtml:
      bytes = WriteKvtml(entries, title, LanguageName(Program().languageIndex));
      break;
  }
  if (!WriteFileAtomically(
          outPath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    error = "Can't write '" + outPath + "'.";
    return -1;
  }
  return static_cast<int>(entries.size());
}

}  // namespace tallomere
