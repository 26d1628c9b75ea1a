#include "ui/controls/text_fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tallomere {

QLineEdit* MakeLineField(QWidget* parent, FieldKind) { return new QLineEdit(parent); }

QPlainTextEdit* MakeTextField(QWidget* parent, FieldKind) { return new QPlainTextEdit(parent); }

}  // namespace tallomere
