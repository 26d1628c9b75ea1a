// The printing plug-in: Qt's printer, the Print and Page Setup dialogs and the
// preview window, made by one exported factory. It links Qt only and calls no
// code of the program.

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "ui/controls/print_support.h"

namespace tallomere {
namespace {

class QtPrintSupport final : public IPrintSupport {
 public:
  void Print(IPrintPages& pages, QWidget* parent) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    pages.PrintPages(printer);
  }

  void Preview(IPrintPages& pages, QWidget* parent) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&pages](QPrinter* target) { pages.PrintPages(*target); });
    preview.exec();
  }

  void PageSetup(QWidget* parent) override {
    if (!setupPrinter_) setupPrinter_ = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(setupPrinter_.get(), parent);
    dialog.exec();
  }

 private:
  std::unique_ptr<QPrinter> setupPrinter_;
};

}  // namespace
}  // namespace tallomere

extern "C" __attribute__((visibility("default"))) tallomere::IPrintSupport*
TallomereMakePrintSupport() {
  return new tallomere::QtPrintSupport();
}
