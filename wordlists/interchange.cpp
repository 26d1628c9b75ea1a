#include "wordlists/interchange.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/code_page.h"
#include "base/language.h"
#include "dictionary/ddf_format.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "wordlists/item_path.h"
#include "wordlists/wordlist_file.h"

namespace tallomere {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// The fields of an entry by the names files give them.
using EntryField = std::string InterchangeEntry::*;

struct NamedField {
  const char* name;
  EntryField field;
};

constexpr NamedField kFieldNames[] = {
    {"word", &InterchangeEntry::word},
    {"front", &InterchangeEntry::word},
    {"term", &InterchangeEntry::word},
    {"pronunciation", &InterchangeEntry::pronunciation},
    {"part", &InterchangeEntry::part},
    {"meaning", &InterchangeEntry::meaning},
    {"back", &InterchangeEntry::meaning},
    {"definition", &InterchangeEntry::meaning},
    {"translation", &InterchangeEntry::meaning},
    {"2nd meaning", &InterchangeEntry::meaning2},
    {"meaning2", &InterchangeEntry::meaning2},
    {"example", &InterchangeEntry::example},
    {"2nd example", &InterchangeEntry::example2},
    {"example2", &InterchangeEntry::example2},
    {"reference", &InterchangeEntry::reference},
    {"comment", &InterchangeEntry::reference},
    {"lesson", &InterchangeEntry::lesson},
    {"deck", &InterchangeEntry::lesson},
    {"tags", nullptr},
};

// The fields of a file without names, and the columns written.
constexpr EntryField kDefaultOrder[] = {
    &InterchangeEntry::word,     &InterchangeEntry::meaning,  &InterchangeEntry::meaning2,
    &InterchangeEntry::example,  &InterchangeEntry::example2, &InterchangeEntry::pronunciation,
    &InterchangeEntry::reference};
constexpr NamedField kWrittenColumns[] = {
    {"word", &InterchangeEntry::word},
    {"pronunciation", &InterchangeEntry::pronunciation},
    {"part", &InterchangeEntry::part},
    {"meaning", &InterchangeEntry::meaning},
    {"2nd meaning", &InterchangeEntry::meaning2},
    {"example", &InterchangeEntry::example},
    {"2nd example", &InterchangeEntry::example2},
    {"reference", &InterchangeEntry::reference},
    {"lesson", &InterchangeEntry::lesson},
};

// The field a column name stands for; nullopt for an unknown name, a null
// field for a known column the program keeps nothing of.
std::optional<EntryField> FieldNamed(std::string_view name) {
  const std::string lowered = AsciiLowered(Trimmed(name));
  for (const NamedField& named : kFieldNames)
    if (lowered == named.name) return named.field;
  return std::nullopt;
}

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t extra = c < 0x80             ? 0
                              : (c & 0xE0) == 0xC0 ? 1
                              : (c & 0xF0) == 0xE0 ? 2
                              : (c & 0xF8) == 0xF0 ? 3
                                                   : 4;
    if (extra == 4 || text.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Splits delimited text into records of fields. A field that begins with a
// double quote runs to the closing quote, "" standing for one quote, and may
// hold separators and line ends. A record longer than the limit is reported
// and skipped to the end of its line.
struct Record {
  std::vector<std::string> fields;
  int line = 0;
};

// The text, its lines ended by a CR alone (as Macintosh programs save them,
// with no LF anywhere) ended by LFs instead; kept in storage when changed.
std::string_view WithLfLineEnds(std::string_view text, std::string& storage) {
  if (text.find('\n') != std::string_view::npos || text.find('\r') == std::string_view::npos)
    return text;
  storage.assign(text);
  std::replace(storage.begin(), storage.end(), '\r', '\n');
  return storage;
}

std::vector<Record> SplitRecords(std::string_view text, char separator,
                                 std::vector<std::string>& problems, std::size_t start = 0) {
  std::vector<Record> records;
  std::size_t i = start;
  int line = 1;
  for (std::size_t k = 0; k < start; ++k)
    if (text[k] == '\n') ++line;
  while (i < text.size()) {
    Record record;
    record.line = line;
    const std::size_t recordStart = i;
    std::string field;
    bool tooLong = false, unterminated = false, ended = false;
    while (i < text.size() && !ended) {
      if (i - recordStart > kLongestInterchangeRecord) {
        tooLong = true;
        break;
      }
      char c = text[i];
      if (c == '"' && field.empty()) {
        ++i;
        bool closed = false;
        while (i < text.size()) {
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (text[i] == '\n') ++line;
          if (i - recordStart > kLongestInterchangeRecord) break;
          field.push_back(text[i++]);
        }
        if (!closed) {
          if (i - recordStart > kLongestInterchangeRecord)
            tooLong = true;
          else
            unterminated = true;
          break;
        }
        continue;
      }
      ++i;
      if (c == separator) {
        record.fields.push_back(std::move(field));
        field.clear();
      } else if (c == '\n' || c == '\r') {
        // LF, CR LF, or a CR alone (lines of another system pasted in) end the record.
        if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
        ++line;
        ended = true;
      } else {
        field.push_back(c);
      }
    }
    if (tooLong || unterminated) {
      problems.push_back("line " + std::to_string(record.line) +
                         (tooLong ? ": longer than a word's texts can be; skipped"
                                  : ": a quoted field is not closed; skipped"));
      if (unterminated) break;  // the rest of the file is inside the quotes
      const std::size_t end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
      ++line;
      continue;
    }
    record.fields.push_back(std::move(field));
    const bool blank = record.fields.size() == 1 && Trimmed(record.fields[0]).empty();
    if (!blank) records.push_back(std::move(record));
  }
  return records;
}

std::size_t SkipBom(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

// Entries of records under a column map.
void MakeEntries(const std::vector<Record>& records, const std::vector<EntryField>& columns,
                 bool html, InterchangeRead& read) {
  for (const Record& record : records) {
    InterchangeEntry entry;
    bool valid = true;
    for (std::size_t k = 0; k < record.fields.size() && k < columns.size(); ++k) {
      if (!columns[k]) continue;
      // A NUL byte is no character: it is left out, and the text around it kept.
      std::string field = record.fields[k];
      std::erase(field, '\0');
      if (!ValidUtf8(field)) valid = false;
      entry.*columns[k] = Trimmed(html ? HtmlToText(field) : field);
    }
    if (!valid) {
      read.problems.push_back("line " + std::to_string(record.line) + ": not UTF-8 text; skipped");
    } else if (entry.word.empty()) {
      read.problems.push_back("line " + std::to_string(record.line) + ": no word; skipped");
    } else {
      read.entries.push_back(std::move(entry));
    }
  }
}

std::vector<EntryField> DefaultColumns() {
  return std::vector<EntryField>(std::begin(kDefaultOrder), std::end(kDefaultOrder));
}

// The columns of a header row, or nullopt when it is no header (a name no
// column has, or no word column).
std::optional<std::vector<EntryField>> HeaderColumns(const std::vector<std::string>& names) {
  std::vector<EntryField> columns;
  bool word = false;
  for (const std::string& name : names) {
    const auto field = FieldNamed(name);
    if (!field) return std::nullopt;
    if (*field == &InterchangeEntry::word) word = true;
    columns.push_back(*field);
  }
  if (!word) return std::nullopt;
  return columns;
}

std::optional<char> SeparatorNamed(std::string_view name) {
  const std::string lowered = AsciiLowered(Trimmed(name));
  if (lowered == "tab") return '\t';
  if (lowered == "comma") return ',';
  if (lowered == "semicolon") return ';';
  if (lowered == "pipe") return '|';
  if (lowered == "space") return ' ';
  if (lowered.size() == 1) return lowered[0];
  return std::nullopt;
}

// A field that begins with '#' is quoted too: at the top of a TSV file the
// line would be read as a header line.
bool NeedsQuotes(std::string_view field, char separator) {
  return field.starts_with('#') ||
         field.find_first_of(std::string("\"\r\n") + separator) != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view field, char separator) {
  if (!NeedsQuotes(field, separator)) {
    out += field;
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

std::string WriteDelimited(const std::vector<InterchangeEntry>& entries, char separator,
                           std::string_view lineEnd, bool headerRow) {
  std::string out;
  const auto row = [&](const auto& value) {
    bool first = true;
    for (const NamedField& column : kWrittenColumns) {
      if (!first) out.push_back(separator);
      first = false;
      AppendField(out, value(column), separator);
    }
    out += lineEnd;
  };
  if (headerRow) row([](const NamedField& column) { return std::string(column.name); });
  for (const InterchangeEntry& entry : entries)
    row([&](const NamedField& column) { return entry.*column.field; });
  return out;
}

// The columns written to the DDF as texts (the word and the part have
// lines of their own, the lesson none).
bool IsDdfTextColumn(EntryField field) {
  return field != &InterchangeEntry::word && field != &InterchangeEntry::part &&
         field != &InterchangeEntry::lesson;
}

// The longest file or folder name the file systems here take, in bytes of
// UTF-8, less room for a "(n)" that makes it unique and the ".wlf".
constexpr std::size_t kLongestItemName = 255 - 16;

// A wordlist name the file system and the Bookstand take: no separators and
// no NUL byte (a file name ends there), not empty, not "." or "..", cut
// (never inside a character) to a length the disk takes.
std::string SafeItemName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '-');
  std::replace(name.begin(), name.end(), '\\', '-');
  std::replace(name.begin(), name.end(), '\0', '-');
  while (ToUtf8(name).size() > kLongestItemName)
    name = std::string(CutAtCharacter(name, name.size() - 1, CurrentCodePage()));
  name = Trimmed(name);
  if (name.empty() || name == "." || name == "..") return {};
  return name;
}

std::string UniqueWordlistPath(const std::string& folderItemPath, const std::string& name) {
  for (int n = 1;; ++n) {
    const std::string candidate =
        folderItemPath + "\\" + name + (n == 1 ? "" : "(" + std::to_string(n) + ")") + ".wlf";
    std::error_code ec;
    if (!fs::exists(ItemDiskPath(candidate), ec)) return candidate;
  }
}

}  // namespace

void PrintTo(const InterchangeEntry& entry, std::ostream* out) {
  *out << '{';
  for (const NamedField& column : kWrittenColumns)
    if (!(entry.*column.field).empty()) *out << column.name << '=' << entry.*column.field << "; ";
  *out << '}';
}

std::optional<InterchangeFormat> InterchangeFormatNamed(std::string_view name) {
  const std::string lowered = AsciiLowered(name);
  if (lowered == "tsv" || lowered == "txt") return InterchangeFormat::kTsv;
  if (lowered == "csv") return InterchangeFormat::kCsv;
  if (lowered == "kvtml") return InterchangeFormat::kKvtml;
  return std::nullopt;
}

std::optional<InterchangeFormat> InterchangeFormatOfPath(std::string_view path) {
  const std::string extension = fs::path(std::string(path)).extension().string();
  if (extension.size() < 2) return std::nullopt;
  return InterchangeFormatNamed(std::string_view(extension).substr(1));
}

std::string HtmlToText(std::string_view html) {
  std::string out;
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string_view::npos) {
        // No tag: a '<' standing for itself, as hand-made files hold it.
        out.append(html.substr(i));
        break;
      }
      std::string tag = AsciiLowered(html.substr(i + 1, end - i - 1));
      if (tag.rfind("br", 0) == 0 || tag == "/div" || tag == "/p" || tag == "/li")
        out.push_back('\n');
      i = end + 1;
      continue;
    }
    if (html[i] == '&') {
      const std::size_t end = html.find(';', i);
      if (end != std::string_view::npos && end - i <= 10) {
        const std::string entity(html.substr(i + 1, end - i - 1));
        static const std::map<std::string, char32_t> kNamed = {{"amp", U'&'},   {"lt", U'<'},
                                                               {"gt", U'>'},    {"quot", U'"'},
                                                               {"apos", U'\''}, {"nbsp", U' '}};
        char32_t code = 0;
        if (const auto it = kNamed.find(entity); it != kNamed.end()) {
          code = it->second;
        } else if (entity.size() > 1 && entity[0] == '#') {
          const bool hex = entity[1] == 'x' || entity[1] == 'X';
          code = static_cast<char32_t>(
              std::strtoul(entity.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
        }
        if (code != 0 && code < 0x110000) {
          AppendUtf8(out, code);
          i = end + 1;
          continue;
        }
      }
    }
    out.push_back(html[i++]);
  }
  return Trimmed(out);
}

InterchangeRead ReadTsv(std::string_view text) {
  std::string storage;
  text = WithLfLineEnds(text, storage);
  InterchangeRead read;
  std::size_t pos = SkipBom(text);
  char separator = '\t';
  bool html = false;
  std::optional<std::vector<EntryField>> columns;
  std::vector<std::pair<std::size_t, EntryField>> specialColumns;
  // Header lines "#name:value" at the top.
  while (pos < text.size() && text[pos] == '#') {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos + 1, end - pos - 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) break;
    const std::string name = AsciiLowered(line.substr(0, colon));
    std::string value = Trimmed(line.substr(colon + 1));
    if (name == "separator") {
      if (const auto named = SeparatorNamed(value)) separator = *named;
    } else if (name == "html") {
      html = AsciiLowered(value) == "true";
    } else if (name == "columns") {
      std::vector<std::string> names;
      std::size_t start = 0;
      for (std::size_t k = 0; k <= value.size(); ++k)
        if (k == value.size() || value[k] == separator) {
          names.push_back(value.substr(start, k - start));
          start = k + 1;
        }
      std::vector<EntryField> fields;
      for (const std::string& n : names) fields.push_back(FieldNamed(n).value_or(nullptr));
      columns = fields;
    } else if (name == "deck column" || name == "notetype column" || name == "tags column" ||
               name == "guid column") {
      // Columns of the export's own bookkeeping; the deck becomes the lesson.
      // A record holds fewer columns than bytes, so a larger number names no
      // column of the file.
      const long n = std::strtol(value.c_str(), nullptr, 10);
      if (n > 0 && static_cast<unsigned long>(n) <= kLongestInterchangeRecord)
        specialColumns.emplace_back(static_cast<std::size_t>(n - 1),
                                    name == "deck column" ? &InterchangeEntry::lesson : nullptr);
    }
    pos = std::min(end + 1, text.size());  // the last line may have no line end
  }
  std::vector<EntryField> fields = columns.value_or(std::vector<EntryField>{});
  if (!columns) {
    // The note's own fields in the default order, around the special columns.
    std::size_t next = 0;
    for (const EntryField field : kDefaultOrder) {
      while (std::any_of(specialColumns.begin(), specialColumns.end(),
                         [&](const auto& special) { return special.first == next; }))
        ++next;
      if (fields.size() <= next) fields.resize(next + 1, nullptr);
      fields[next++] = field;
    }
  }
  for (const auto& [column, field] : specialColumns) {
    if (fields.size() <= column) fields.resize(column + 1, nullptr);
    fields[column] = field;
  }
  MakeEntries(SplitRecords(text, separator, read.problems, pos), fields, html, read);
  return read;
}

InterchangeRead ReadCsv(std::string_view text) {
  std::string storage;
  text = WithLfLineEnds(text, storage);
  InterchangeRead read;
  std::vector<Record> records = SplitRecords(text, ',', read.problems, SkipBom(text));
  std::vector<EntryField> columns = DefaultColumns();
  if (!records.empty()) {
    if (const auto header = HeaderColumns(records.front().fields)) {
      columns = *header;
      records.erase(records.begin());
    }
  }
  MakeEntries(records, columns, false, read);
  return read;
}

std::string WriteTsv(const std::vector<InterchangeEntry>& entries) {
  std::string out = "#separator:tab\n#html:false\n#columns:";
  bool first = true;
  for (const NamedField& column : kWrittenColumns) {
    if (!first) out.push_back('\t');
    first = false;
    out += column.name;
  }
  out.push_back('\n');
  return out + WriteDelimited(entries, '\t', "\n", false);
}

std::string WriteCsv(const std::vector<InterchangeEntry>& entries) {
  return WriteDelimited(entries, ',', "\r\n", true);
}

std::optional<std::string> ReadInterchangeFile(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(fs::u8path(path), ec);
  std::ifstream in(fs::u8path(path), std::ios::binary);
  if (ec || !in) {
    error = "Can't open '" + path + "'.";
    return std::nullopt;
  }
  // 60,000 words with all their texts stay far below this.
  constexpr std::uintmax_t kLargestFile = 512u << 20;
  if (size > kLargestFile) {
    error = "'" + path + "' is larger than any vocabulary file can be.";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = "Can't read '" + path + "'.";
    return std::nullopt;
  }
  const std::string_view head(bytes.data(), std::min<std::size_t>(bytes.size(), 4));
  const bool utf16 = head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF" ||
                     (head.size() >= 2 && (head[0] == '\0' || head[1] == '\0'));
  if (utf16) {
    error = "'" + path + "' is UTF-16 or UTF-32 text; save it as UTF-8 and import it again.";
    return std::nullopt;
  }
  return bytes;
}

InterchangeImportResult ImportInterchangeEntries(const std::vector<InterchangeEntry>& entries,
                                                 const InterchangeImportOptions& options) {
  InterchangeImportResult result;
  // The entries in the code page; the others are reported and left out.
  std::vector<InterchangeEntry> taken;
  for (const InterchangeEntry& entry : entries) {
    InterchangeEntry bytes;
    bool fits = true;
    bool longText = false;
    for (const NamedField& column : kWrittenColumns) {
      const auto converted = FromUtf8(entry.*column.field);
      if (!converted) fits = false;
      bytes.*column.field = converted.value_or("");
      // The texts go through the DDF import, which reads no more of a line.
      if (IsDdfTextColumn(column.field) &&
          EncodeDdfValue(bytes.*column.field, false).size() >= kDdfRecordBuffer)
        longText = true;
    }
    if (!fits) {
      result.problems.push_back(entry.word + ": holds characters " +
                                LanguageName(Program().languageIndex) +
                                " cannot write; not imported");
    } else if (bytes.word.empty() || bytes.word.size() > kMaxSpellingLength ||
               bytes.word.find_first_of("\r\n\t") != std::string::npos) {
      result.problems.push_back(entry.word + ": a word has 1 to " +
                                std::to_string(kMaxSpellingLength) +
                                " characters on one line; not imported");
    } else if (!IsWordStart(bytes.word)) {
      result.problems.push_back(entry.word + ": does not begin as a word can; not imported");
    } else if (longText) {
      result.problems.push_back(entry.word + ": holds a text longer than " +
                                std::to_string(kDdfRecordBuffer - 1) + " bytes; not imported");
    } else {
      taken.push_back(std::move(bytes));
    }
  }
  if (taken.empty()) {
    result.imported = 0;
    return result;
  }

  // The entries as a Dictionary Data File, imported the way a DDF is.
  const std::string ddfPath = LanguageFolder() + "interchange.ddf.part";
  {
    std::ofstream ddf(ddfPath, std::ios::binary | std::ios::trunc);
    ddf << kDdfHeaderBegin << "\r\n"
        << kDdfHeaderCount << "\r\n"
        << taken.size() << "\r\n"
        << kDdfHeaderField << "\r\n";
    for (const std::string_view name : kDdfItemNames) ddf << name;
    ddf << "\r\n" << kDdfHeaderEnd << "\r\n\r\n" << kDdfVocaBegin << "\r\n";
    for (const InterchangeEntry& e : taken) {
      const std::array<const std::string*, kDdfItemCount> items = {
          &e.word,     &e.pronunciation, &e.part,     nullptr,     &e.meaning,
          &e.meaning2, &e.example,       &e.example2, &e.reference};
      for (int item = 0; item < kDdfItemCount; ++item) {
        const std::string* text = items[static_cast<std::size_t>(item)];
        if (item == kDdfWordItem)
          ddf << *text;
        else if (item == kDdfPartItem)
          ddf << PartsToText(TextToParts(*text));
        else if (text)
          ddf << EncodeDdfValue(*text, false);
        ddf << "\r\n";
      }
      ddf << "\r\n";
    }
    ddf << kDdfVocaEnd << "\r\n";
    if (!ddf.flush()) {
      result.problems.push_back("Can't write '" + ddfPath + "'.");
      std::error_code ec;
      fs::remove(ddfPath, ec);
      return result;
    }
  }
  DdfImportOptions ddf;
  ddf.path = ddfPath;
  for (int item = 0; item < kDdfItemCount; ++item) {
    ddf.fieldMap.items.push_back(item);
    ddf.appliedItems.push_back(item);
  }
  ddf.words = options.words;
  ddf.method = options.method;
  result.imported = ImportDdf(ddf);
  std::error_code ec;
  fs::remove(ddfPath, ec);
  if (result.imported < 0) return result;

  // One wordlist per lesson, in the order the lessons first appear, of the
  // words the dictionary now holds: an import stopped halfway, or one that
  // took only the words already registered, leaves the others out.
  std::string folder = LanguageName(Program().languageIndex);
  if (const auto book = FromUtf8(options.wordbook); book && !SafeItemName(*book).empty()) {
    folder += "\\" + SafeItemName(*book);
    fs::create_directories(ItemDiskPath(folder), ec);
  }
  std::vector<std::string> lessons;
  std::map<std::string, std::vector<std::string>> words;
  for (const InterchangeEntry& e : taken) {
    if (FindWord(e.word) < 0) continue;
    std::string lesson = SafeItemName(e.lesson);
    if (lesson.empty()) lesson = SafeItemName(FromUtf8(options.wordlist).value_or(""));
    if (lesson.empty()) lesson = "Imported";
    if (!words.count(lesson)) lessons.push_back(lesson);
    words[lesson].push_back(e.word);
  }
  for (const std::string& lesson : lessons) {
    const std::string itemPath = UniqueWordlistPath(folder, lesson);
    if (WriteWordlist(ItemDiskPath(itemPath), words[lesson]))
      result.wordlists.push_back(itemPath);
    else {
      result.problems.push_back("Can't write '" + ItemDiskPath(itemPath) + "'.");
      ++result.unwrittenWordlists;
    }
  }
  return result;
}

bool CollectWordlistEntries(const std::string& wordlistPath,
                            std::vector<InterchangeEntry>& entries) {
  std::vector<WordNumber> numbers;
  if (ReadWordlist(wordlistPath, numbers) < 0) return false;
  for (const WordNumber number : numbers) {
    CNorlVoca word;
    if (word.Load(number) != WordIo::kOk) continue;
    InterchangeEntry entry;
    entry.word = ToUtf8(word.spelling);
    entry.pronunciation = ToUtf8(word.pronunciation);
    entry.part = PartsToText(word.partBits);
    entry.meaning = ToUtf8(word.meaning);
    entry.meaning2 = ToUtf8(word.meaning2);
    entry.example = ToUtf8(word.example);
    entry.example2 = ToUtf8(word.example2);
    entry.reference = ToUtf8(word.reference);
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace tallomere
