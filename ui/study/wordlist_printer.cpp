#include "ui/study/wordlist_printer.h"

#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <climits>
#include <cmath>
#include <ctime>
#include <functional>

#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/pronunciation.h"
#include "profile/norl_doc.h"
#include "study/study_session.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/painter_pronunciation_canvas.h"
#include "ui/controls/print_support.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/word_texts.h"
#include "ui/study/print_options_dialog.h"

namespace tallomere {

namespace {

// The notice of the page note after the program's title.
constexpr const char* kProductNotice = "Vocabulary Notebook";
// Average character widths: the word after 5, the body from 27 to 2 before
// the column's right edge; the heading's note ends 4 before the page's edge.
constexpr int kWordIndent = 5;
constexpr int kBodyIndent = 27;
// A body that would have fewer average character widths than this right of
// the word (large fonts in narrow columns) goes under the word instead, from
// the word's indent.
constexpr int kNarrowestBody = 12;
constexpr int kBodyRightGap = 2;
constexpr int kNoteRightGap = 4;
constexpr int kBarRightGap = 3;

QString BodyText(const std::string& body) {
  QString text = WordText(body);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // A last line break starts no line of its own.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

// Lays the body out wrapped to the width, each line break starting a line;
// a word longer than the width is broken where it reaches the edge instead
// of running past it. `each` gets the start of every line in the body, its
// top and the line (nullptr for an empty paragraph); the lines' height.
int WrapBody(const QString& body, const QFont& font, int width, QPaintDevice& device,
             const std::function<void(int, int, const QTextLine*)>& each) {
  int top = 0;
  int offset = 0;
  for (const QString& paragraph : body.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lineTop = top;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max(width, 1));
      line.setPosition(QPointF(0, lineTop));
      lineTop += static_cast<int>(std::lround(line.height()));
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      each(offset + line.textStart(), static_cast<int>(line.y()), &line);
    }
    if (layout.lineCount() == 0) {
      each(offset, top, nullptr);
      lineTop += QFontMetrics(font, &device).height();
    }
    top = lineTop;
    offset += static_cast<int>(paragraph.size()) + 1;
  }
  return top;
}

// Where each line of the body starts, and the body's end.
std::vector<int> BodyLineStarts(const QString& body, const QFont& font, int width,
                                QPaintDevice& device) {
  std::vector<int> starts;
  WrapBody(body, font, width, device,
           [&](int start, int, const QTextLine*) { starts.push_back(start); });
  starts.push_back(static_cast<int>(body.size()));
  return starts;
}

// The body's lines from one line start to another, without the line break
// that ends the last of them.
QString LinesText(const QString& body, int from, int to) {
  QString text = body.mid(from, to - from);
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

QFont EntryFont(int height) {
  return FaceFont(Program().languageIndex == kMongolian ? "Danzan Arial" : "Arial", height);
}

QString PrintDate() {
  char date[64] = {};
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now))
    std::strftime(date, sizeof date, "%y/%m/%d  %p%I:%M", local);
  return QString::fromLatin1(date);
}

QString PageNote(const QString& date, int page, int pages) {
  return QStringLiteral("%1  %2  %3  page %4/%5")
      .arg(QString::fromUtf8(kApplicationTitle.data(),
                             static_cast<qsizetype>(kApplicationTitle.size())))
      .arg(QString::fromLatin1(kProductNotice))
      .arg(date)
      .arg(page)
      .arg(pages);
}

QFont HeadingFont(int f) { return EntryFont(std::max(f * 3 / 4, 1)); }

// The height of a text word-wrapped to the width.
int WrappedHeight(const QFontMetrics& metrics, int width, const QString& text) {
  return metrics.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 2), Qt::TextWordWrap, text)
      .height();
}

// The pronunciation in its braces as wide as the width at most: cut where it
// would pass it and marked there by "...", or nothing when not even that
// fits. Its codes are a byte each, so a cut splits no stress pair.
std::string FittedPronunciation(IPronunciationCanvas& canvas, int size, const std::string& codes,
                                int width) {
  const auto fits = [&](const std::string& text) {
    return MeasurePronunciation(canvas, size, text).width <= width;
  };
  if (fits("{" + codes + "}")) return "{" + codes + "}";
  const auto cut = [&](std::size_t length) { return "{" + codes.substr(0, length) + "...}"; };
  if (!fits(cut(0))) return {};
  std::size_t low = 0;
  std::size_t high = codes.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(cut(middle)))
      low = middle;
    else
      high = middle - 1;
  }
  return cut(low);
}

}  // namespace

std::uint16_t WorkingPrintFlags(std::uint16_t flags) {
  if (PrintColumnCount(flags) == 8) flags &= static_cast<std::uint16_t>(~print_item::kBodyItems);
  return flags;
}

bool ConfirmPrintPreparation(std::size_t entries) {
  if (entries <= kPrintQuestionLimit) return true;
  return Ui().Ask(MessageText(msg::kAskPreparePrinting), Buttons::kOkCancel,
                  MessageIcon::kQuestion) == Answer::kOk;
}

CWordlistPrinter::CWordlistPrinter(CNorlDoc& doc, const std::vector<WordNumber>& words,
                                   bool uppercase, std::uint16_t flags)
    : doc_(doc), uppercase_(uppercase), flags_(flags) {
  entries_.resize(words.size());
  bodies_.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    entries_[i].Load(words[i]);
    bodies_.push_back(PrintEntryBody(entries_[i], flags_));
    checked_.push_back(doc.StudyRecords().IsOpen() &&
                       ReadStudyRecord(doc.StudyRecords(), words[i]).checkMark);
  }
}

int CWordlistPrinter::Begin(QPaintDevice& device, int screenDpiY) {
  const int columns = PrintColumnCount(flags_);
  const int size = doc_.printFontSizes[static_cast<std::size_t>(PrintColumnSlot(columns))];
  const std::array<int, 4> margins = {doc_.margins[0], doc_.margins[1], doc_.margins[2],
                                      doc_.margins[3]};
  pageWidth_ = device.width();
  pageHeight_ = device.height();
  geometry_ = ComputePrintGeometry(device.logicalDpiX(), device.logicalDpiY(), pageWidth_,
                                   pageHeight_, margins, size, screenDpiY, columns);
  const int f = geometry_.fontHeight;
  const QFont font = EntryFont(f);
  const QFontMetrics metrics(font, &device);
  averageWidth_ = std::max(metrics.averageCharWidth(), 1);
  LayOutHeading(device);
  // The columns start under the heading's bar, lower than the top margin
  // when the heading is taller than it.
  const int columnHeight = geometry_.height - (columnTop_ - geometry_.top);
  const int besideWidth = geometry_.columnWidth - (kBodyIndent + kBodyRightGap) * averageWidth_;
  bodyIndent_ = besideWidth < kNarrowestBody * averageWidth_ ? kWordIndent : kBodyIndent;
  bodyWidth_ = std::max(geometry_.columnWidth - (bodyIndent_ + kBodyRightGap) * averageWidth_, 1);
  const bool bodyBelow = bodyIndent_ == kWordIndent;
  pieces_.clear();
  heights_.clear();
  const auto measure = [&](const QString& text) {
    return text.isEmpty()
               ? 0
               : WrapBody(text, font, bodyWidth_, device, [](int, int, const QTextLine*) {});
  };
  const bool pronunciationOn = (flags_ & print_item::kPronunciation) != 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const QString body = BodyText(bodies_[i]);
    const bool underWord = pronunciationOn && !entries_[i].pronunciation.empty();
    // Under the word the body starts below the word and its pronunciation.
    const int bodyTop = bodyBelow && !body.isEmpty() ? (underWord ? 2 : 1) * f : 0;
    const auto heightOf = [&](int bodyHeight, bool first) {
      if (first && bodyTop > 0) return bodyTop + PrintEntryHeight(bodyHeight, f, false);
      return PrintEntryHeight(bodyHeight, f, first && underWord);
    };
    const int height = heightOf(measure(body), true);
    if (height <= columnHeight) {
      pieces_.push_back({i, 0, static_cast<int>(body.size()), bodyTop});
      heights_.push_back(height);
      continue;
    }
    // Taller than a column: each piece takes the most lines that fit (at
    // least one) and the next column goes on where a line starts.
    const std::vector<int> starts = BodyLineStarts(body, font, bodyWidth_, device);
    const auto pieceText = [&](std::size_t from, std::size_t to) {
      return LinesText(body, starts[from], starts[to]);
    };
    const auto pieceHeight = [&](std::size_t from, std::size_t to) {
      return heightOf(measure(pieceText(from, to)), from == 0);
    };
    for (std::size_t from = 0; from + 1 < starts.size();) {
      std::size_t low = from + 1;
      std::size_t high = starts.size() - 1;
      while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (pieceHeight(from, middle) <= columnHeight)
          low = middle;
        else
          high = middle - 1;
      }
      pieces_.push_back({i, starts[from], static_cast<int>(pieceText(from, low).size()),
                         from == 0 ? bodyTop : 0});
      heights_.push_back(pieceHeight(from, low));
      from = low;
    }
  }
  breaks_ = MakeColumnBreaks(heights_, columnHeight);
  pageCount_ = PrintPageCount(static_cast<int>(breaks_.first.size()), columns);
  return pageCount_;
}

void CWordlistPrinter::LayOutHeading(QPaintDevice& device) {
  const int f = geometry_.fontHeight;
  const int avg = averageWidth_;
  const QFontMetrics metrics(HeadingFont(f), &device);
  printDate_ = PrintDate();
  headingRight_ = std::max(pageWidth_ - kNoteRightGap * avg, 2 * avg);
  const int width = headingRight_ - avg;
  const QString header = WordText(doc_.printHeader);
  // As wide as the widest page note: no page count has more digits than
  // the entries.
  const int most = static_cast<int>(std::max<std::size_t>(entries_.size(), 1));
  const QString note = PageNote(printDate_, most, most);
  // A header without a blank is broken where it reaches the page's edge.
  headerHeight_ =
      WrapBody(header, HeadingFont(f), width, device, [](int, int, const QTextLine*) {});
  noteHeight_ = WrappedHeight(metrics, width, note);
  // The note goes under the header when the line cannot hold both apart.
  const bool oneLine =
      metrics.horizontalAdvance(header) + avg + metrics.horizontalAdvance(note) <= width;
  noteTop_ = oneLine ? f : f + headerHeight_;
  const int headingBottom =
      oneLine ? f + std::max(headerHeight_, noteHeight_) : noteTop_ + noteHeight_;
  barTop_ = 2 * f + std::max(headingBottom - (f + metrics.height()), 0);
  const int bar = std::max(f / 6, 1);
  columnTop_ = std::max(geometry_.top, barTop_ + 2 * bar);
}

void CWordlistPrinter::PrintPage(QPainter& painter, int page) const {
  const int f = geometry_.fontHeight;
  const int avg = averageWidth_;
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(Qt::black);

  // The heading, its page note and the bar under them.
  const QFont heading = HeadingFont(f);
  painter.setFont(heading);
  const int width = headingRight_ - avg;
  WrapBody(WordText(doc_.printHeader), heading, width, *painter.device(),
           [&](int, int, const QTextLine* line) {
             if (line) line->draw(&painter, QPointF(avg, f));
           });
  painter.drawText(QRect(avg, noteTop_, width, noteHeight_),
                   Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap,
                   PageNote(printDate_, page, pageCount_));
  painter.fillRect(
      QRect(avg, barTop_, std::max(pageWidth_ - kBarRightGap * avg - avg, 0), std::max(f / 6, 1)),
      Qt::black);

  const int columns = geometry_.columns;
  const std::size_t firstColumn = static_cast<std::size_t>((page - 1) * columns);
  const int bottom = geometry_.top + geometry_.height;
  for (int k = 0; k < columns; ++k) {
    const std::size_t column = firstColumn + static_cast<std::size_t>(k);
    if (column >= breaks_.first.size()) break;
    const int x = geometry_.left + k * geometry_.columnWidth;
    int y = columnTop_;
    for (int i = breaks_.first[column]; i <= breaks_.last[column]; ++i) {
      if (y >= bottom) break;
      DrawPiece(painter, static_cast<std::size_t>(i), x, y);
      y += heights_[static_cast<std::size_t>(i)];
    }
  }
  painter.restore();
}

void CWordlistPrinter::DrawPiece(QPainter& painter, std::size_t piece, int x, int y) const {
  using namespace print_item;
  const int f = geometry_.fontHeight;
  const int avg = averageWidth_;
  const Piece& part = pieces_[piece];
  const std::size_t i = part.entry;
  const CNorlVoca& entry = entries_[i];
  const QFont font = EntryFont(f);
  const QString body = BodyText(bodies_[i]).mid(part.bodyStart, part.bodyLength);
  if (!body.isEmpty()) {
    painter.setFont(font);
    const QPointF at(x + bodyIndent_ * avg, y + part.bodyTop);
    WrapBody(body, font, bodyWidth_, *painter.device(), [&](int, int, const QTextLine* line) {
      if (line) line->draw(&painter, at);
    });
  }
  if (part.bodyStart > 0) return;  // the entry goes on from the column before
  QString number;
  if (flags_ & kNumber) number = QString::number(i + 1);
  if ((flags_ & kCheckMark) && checked_[i]) number += QStringLiteral("(i)");
  if (!number.isEmpty()) {
    const QFont numberFont = EntryFont(std::max(f * 2 / 3, 1));
    painter.setFont(numberFont);
    painter.drawText(QPoint(x, y + QFontMetrics(numberFont, painter.device()).ascent()), number);
  }
  painter.setFont(font);
  const QFontMetrics metrics(font, painter.device());
  // A word or pronunciation longer than its place is cut there, marked by an
  // ellipsis: the place ends a blank before the body beside it or at the
  // column's end.
  const bool bodyBeside = bodyIndent_ == kBodyIndent && !bodies_[i].empty();
  const int end =
      bodyBeside ? x + (kBodyIndent - 1) * avg : x + geometry_.columnWidth - kBodyRightGap * avg;
  const int place = std::max(end - (x + kWordIndent * avg), 1);
  if (flags_ & kWord) {
    const std::string word =
        uppercase_ ? CodePageUppered(entry.spelling, CurrentCodePage()) : entry.spelling;
    const QString text = metrics.elidedText(WordText(word), Qt::ElideRight, place);
    painter.drawText(QPoint(x + kWordIndent * avg, y + metrics.ascent()), text);
  }
  if ((flags_ & kPronunciation) && !entry.pronunciation.empty()) {
    CPainterPronunciationCanvas canvas(painter);
    const int size = (f * 10 + 7) / 8;
    const std::string text = FittedPronunciation(canvas, size, entry.pronunciation, place);
    if (!text.empty()) DrawPronunciation(canvas, x + kWordIndent * avg, y + f, size, text);
  }
}

int CWordlistPrinter::Print(QPagedPaintDevice& printer, int screenDpiY) {
  Begin(printer, screenDpiY);
  // The pages the print dialog's range names, each page number as printed.
  const QPageRanges ranges = printer.pageRanges();
  std::vector<int> pages;
  for (int page = 1; page <= pageCount_; ++page)
    if (ranges.isEmpty() || ranges.contains(page)) pages.push_back(page);
  if (pages.empty() && pageCount_ > 0) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return -1;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) printer.newPage();
    PrintPage(painter, pages[i]);
  }
  painter.end();
  return static_cast<int>(pages.size());
}

void RunWordlistPrinting(CNorlDoc& doc, const StudySession& session, IProgramWindows& windows,
                         QWidget* parent) {
  CPrintOptionsDialog dialog(doc, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.StoreInto(doc);
  const CPrintOptionsDialog::Choice choice = dialog.Chosen();
  if (choice != CPrintOptionsDialog::kPrint && choice != CPrintOptionsDialog::kPreview) return;
  if (!ConfirmPrintPreparation(session.Words().size())) return;
  struct PrintingUnderWay {
    IProgramWindows& windows;
    explicit PrintingUnderWay(IProgramWindows& w) : windows(w) { windows.SetPrinting(true); }
    ~PrintingUnderWay() { windows.SetPrinting(false); }
  } underWay(windows);
  IPrintSupport* printing = PrintSupport();
  if (!printing) return;
  // The dictionary window goes once the pages are drawn, past the print
  // dialog: a print cancelled there leaves it as it was.
  struct Pages final : IPrintPages {
    CWordlistPrinter job;
    IProgramWindows& windows;
    int screenDpi;
    Pages(CNorlDoc& d, const StudySession& s, IProgramWindows& w, int dpi)
        : job(d, s.Words(), s.Uppercase(), WorkingPrintFlags(d.printFlags)),
          windows(w),
          screenDpi(dpi) {}
    int PrintPages(QPagedPaintDevice& printer) override {
      windows.HideDictionary();
      return job.Print(printer, screenDpi);
    }
  } pages(doc, session, windows, parent ? parent->logicalDpiY() : 96);
  const QString unwritten = choice == CPrintOptionsDialog::kPrint
                                ? printing->Print(pages, parent)
                                : printing->Preview(pages, parent);
  if (!unwritten.isEmpty())
    ShowMessage(MessageWith(msg::kCantWriteData, unwritten.toStdString()),
                MessageIcon::kExclamation);
}

}  // namespace tallomere
