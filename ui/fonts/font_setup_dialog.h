#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "profile/font_object.h"

class QTreeWidget;

namespace tallomere {

class CNorlDoc;

// "Font Setup": the 24 display items with their face, size and colour. Each
// change is made at once to the profile's fonts (there is nothing to cancel);
// fontsChanged asks the screen shown to remake its fonts.
class CFontSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  // Asks for a new font for an entry; nothing when cancelled.
  using FontChooser = std::function<std::optional<CFontObject>(const CFontObject&, QWidget*)>;

  CFontSetupDialog(CNorlDoc& doc, QWidget* owner);

  void SetFontChooser(FontChooser chooser) { chooser_ = std::move(chooser); }
  QTreeWidget* List() const { return list_; }

  void Change();  // "&Change..." or a double click on a row
  void Reset();   // "&Reset"

 signals:
  void fontsChanged();

 private:
  void FillRow(int item);

  CNorlDoc& doc_;
  QTreeWidget* list_;
  FontChooser chooser_;
};

}  // namespace tallomere
