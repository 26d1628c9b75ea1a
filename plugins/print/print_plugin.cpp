// The printing plug-in: Qt's printer, the Print and Page Setup dialogs and the
// preview window, made by one exported factory. It links Qt only and calls no
// code of the program.

#include <QDialog>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "ui/controls/print_support.h"

namespace tallomere {
namespace {

// Whether a PDF file was written to its end: the printer writes nothing
// back when a write fails, so a full disk leaves a file without its last
// bytes ("startxref", the offset of the cross-reference table, "%%EOF") or
// with that offset past what reached the disk.
bool IsWholePdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  constexpr qint64 kTail = 64;
  if (!file.seek(std::max<qint64>(size - kTail, 0))) return false;
  static const QRegularExpression tail(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
  const QRegularExpressionMatch match = tail.match(QString::fromLatin1(file.read(kTail)));
  if (!match.hasMatch()) return false;
  bool number = false;
  const qint64 table = match.captured(1).toLongLong(&number);
  return number && file.seek(table) && file.read(4) == "xref";
}

// The file printed to when the pages did not reach it whole; drawn: what
// IPrintPages::PrintPages gave.
QString UnwrittenFile(const QPrinter& printer, int drawn) {
  const QString file = printer.outputFileName();
  if (file.isEmpty() || drawn == 0) return {};
  return drawn > 0 && IsWholePdf(file) ? QString() : file;
}

class QtPrintSupport final : public IPrintSupport {
 public:
  QString Print(IPrintPages& pages, QWidget* parent) override {
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return UnwrittenFile(printer, pages.PrintPages(printer));
  }

  QString Preview(IPrintPages& pages, QWidget* parent) override {
    QPrinter& printer = Printer();
    // The preview shows every page, whatever range the last print had.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintPreviewDialog preview(&printer, parent);
    // The window draws the pages for itself and, after its print button,
    // once more on the printer chosen; it closes accepted only then.
    int drawn = 0;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&pages, &drawn](QPrinter* target) { drawn = pages.PrintPages(*target); });
    if (preview.exec() != QDialog::Accepted) return {};
    return UnwrittenFile(printer, drawn);
  }

  void PageSetup(QWidget* parent) override {
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.exec();
  }

 private:
  // One printer for the run: what the Page Setup and Print dialogs chose
  // (paper, orientation, the printer) holds for the next print.
  QPrinter& Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
  }

  std::unique_ptr<QPrinter> printer_;
};

}  // namespace
}  // namespace tallomere

extern "C" __attribute__((visibility("default"))) tallomere::IPrintSupport*
TallomereMakePrintSupport() {
  return new tallomere::QtPrintSupport();
}
