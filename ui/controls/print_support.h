#pragma once

// Printing lives in a plug-in (libtallomere_print.so) loaded at the first
// print or page setup: the printer, its dialogs and the preview window. The
// plug-in calls no code of the program; the program draws the pages through
// IPrintPages.

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace tallomere {

// A print job's pages, drawn by the program on the printer the user chose.
class IPrintPages {
 public:
  virtual ~IPrintPages() = default;
  // Draws the pages the device's page ranges ask for (every page when it
  // has none), starting each after the first with newPage(); the number of
  // pages drawn, or -1 when the device could not be painted on.
  virtual int PrintPages(QPagedPaintDevice& printer) = 0;
};

class IPrintSupport {
 public:
  virtual ~IPrintSupport() = default;
  // Print and Preview give the file the user printed to when it could not be
  // written whole (a folder that cannot be written, a full disk), otherwise
  // an empty string.
  // All three work on the program's one high-resolution printer, so what one
  // dialog chose holds for the next.
  // The Print dialog, then the pages on the printer chosen; nothing on Cancel.
  virtual QString Print(IPrintPages& pages, QWidget* parent) = 0;
  // The preview window of the pages.
  virtual QString Preview(IPrintPages& pages, QWidget* parent) = 0;
  // The Page Setup dialog.
  virtual void PageSetup(QWidget* parent) = 0;
};

inline constexpr char kPrintPluginFile[] = "libtallomere_print.so";
// extern "C" IPrintSupport* TallomereMakePrintSupport()
inline constexpr char kPrintPluginFactory[] = "TallomereMakePrintSupport";
using MakePrintSupportFunction = IPrintSupport* (*)();

// The plug-in, loaded at the first call. When it cannot be loaded the call
// says so in a message and gives nullptr, and the next call tries again: the
// program goes on without printing, and every print asked for is told why.
IPrintSupport* PrintSupport();

}  // namespace tallomere
