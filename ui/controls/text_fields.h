#pragma once

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tallomere {

// Every text field of the program comes from here, so a control with special
// input is swapped in at one place. The kinds are those of the program's text
// box: ordinary, multi-line list editor, edit part of a combo box, answer box
// and plain box. Each field carries its CKanaEdit (kana_edit.h: romaji input,
// the look-up on a right click or F1 that reaches the main window, and the
// notices of list editors and answer boxes); CKanaEdit::Of(field) gives it.
// Every kind but the plain box also refuses, as it is typed or pasted, a
// character the current language's code page cannot hold: the field keeps its
// text before the edit and a short note under it says why (the core stores
// code-page bytes, so nothing is ever kept as '?'). Plain boxes hold paths and
// pronunciation codes and take any character.
enum class FieldKind { kOrdinary = 0, kListEditor = 1, kComboEdit = 2, kAnswer = 3, kPlain = 4 };

QLineEdit* MakeLineField(QWidget* parent, FieldKind kind = FieldKind::kOrdinary);
QPlainTextEdit* MakeTextField(QWidget* parent, FieldKind kind = FieldKind::kOrdinary);

// The note shown when a typed character is refused.
inline constexpr const char* kNotInCodePageHint =
    "This character cannot be stored in the words of this language.";

}  // namespace tallomere
