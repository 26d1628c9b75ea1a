#include "ui/controls/text_fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/controls/kana_edit.h"

namespace tallomere {

QLineEdit* MakeLineField(QWidget* parent, FieldKind kind) {
  auto* field = new QLineEdit(parent);
  new CKanaEdit(field, kind);
  return field;
}

QPlainTextEdit* MakeTextField(QWidget* parent, FieldKind kind) {
  auto* field = new QPlainTextEdit(parent);
  new CKanaEdit(field, kind);
  return field;
}

}  // namespace tallomere
