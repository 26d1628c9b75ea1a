#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "dictionary/norl_voca.h"
#include "study/wordlist_print_layout.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QWidget;

namespace tallomere {

class CNorlDoc;
class IProgramWindows;
class StudySession;

// CWordlistPrinter: the pages of a printed study wordlist. Begin measures
// every entry on the device and breaks them into columns (an entry taller than
// a column goes on in the next one); each page holds the
// heading with the page note and its columns of entries: the number (with
// "(i)" for a check mark), the word, the pronunciation under it and the body
// to the right (under them when the column leaves too little room there).
class CWordlistPrinter {
 public:
  // flags: the working copy of the print item flags (an eight-column print
  // leaves out the body items).
  CWordlistPrinter(CNorlDoc& doc, const std::vector<WordNumber>& words, bool uppercase,
                   std::uint16_t flags);

  // Computes the geometry and the column breaks on the device; the page count.
  int Begin(QPaintDevice& device, int screenDpiY);
  // Draws page p (from 1) on a painter of the device Begin measured.
  void PrintPage(QPainter& painter, int page) const;
  // Begin and the pages of the device's page ranges (every page when it has
  // none); the number of pages drawn, or -1 when the printer failed.
  int Print(QPagedPaintDevice& printer, int screenDpiY);

  const PrintGeometry& Geometry() const { return geometry_; }
  // The column breaks and heights of the pieces, one piece an entry but for
  // an entry taller than a column.
  const ColumnBreaks& Breaks() const { return breaks_; }
  const std::vector<int>& Heights() const { return heights_; }
  int PageCount() const { return pageCount_; }

 private:
  // What one column holds of an entry: all of it, or, of an entry taller
  // than a column, a run of its body's lines that goes on in the next column
  // (the first piece with the number, the word and the pronunciation).
  struct Piece {
    std::size_t entry = 0;
    int bodyStart = 0;  // in the body's text
    int bodyLength = 0;
    int bodyTop = 0;  // below the piece's top: under the word and pronunciation
  };

  // Places the heading: the header and the page note on one line, the note
  // under the header when the line cannot hold both; the bar under them and
  // the columns under the bar.
  void LayOutHeading(QPaintDevice& device);
  void DrawPiece(QPainter& painter, std::size_t piece, int x, int y) const;

  const CNorlDoc& doc_;
  std::vector<CNorlVoca> entries_;
  std::vector<std::string> bodies_;
  std::vector<bool> checked_;  // the words' check marks
  bool uppercase_;
  std::uint16_t flags_;
  PrintGeometry geometry_;
  std::vector<Piece> pieces_;
  ColumnBreaks breaks_;
  std::vector<int> heights_;
  int pageCount_ = 0;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  int averageWidth_ = 1;
  int bodyIndent_ = 0;  // in average character widths
  int bodyWidth_ = 1;
  QString printDate_;  // the same on every page
  int headingRight_ = 0;
  int headerHeight_ = 0;
  int noteTop_ = 0;
  int noteHeight_ = 0;
  int barTop_ = 0;
  int columnTop_ = 0;  // the top margin, or lower, under the bar
};

// The print options flags as an eight-column printout uses them.
std::uint16_t WorkingPrintFlags(std::uint16_t flags);

// More than 200 entries ask "It will take some time ..." (OK/Cancel); false
// on Cancel.
bool ConfirmPrintPreparation(std::size_t entries);

// "&Print Wordlist...": the Print dialog, then printing through the print
// dialog or the preview window; the main window knows printing is under way.
void RunWordlistPrinting(CNorlDoc& doc, const StudySession& session, IProgramWindows& windows,
                         QWidget* parent);

}  // namespace tallomere
