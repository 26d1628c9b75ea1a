#pragma once

#include <QColor>
#include <QFont>
#include <string_view>

namespace tallomere {

class CFontObject;

// The face names the program stores ("Times New Roman", "Arial", "MS San
// Serif", the Mongolian "Danzan Arial" and "Danzan Times New Roman") mapped to
// installed families, in one table per language: a serif or sans family for
// the Latin and Cyrillic letters, then a CJK family of the language (Noto CJK
// JP for Japanese, KR for Korean) for kana, hangul and hanja. Every font the
// windows make goes through here, so no text shows as boxes.
//
// Installs the table for a language as Qt's font substitutions; called at
// start and whenever the language changes. The application font becomes the
// table's "MS San Serif".
void InstallFaceSubstitutions(int languageIndex);

// The families a stored face name stands for in a language, first choice
// first. Unknown faces keep their own name, followed by the language's
// fallbacks.
QStringList FamiliesForFace(std::string_view face, int languageIndex);

// A font of a stored face at a pixel height (negative: the height of the
// characters themselves, as the display fonts hold it) and weight.
QFont FaceFont(std::string_view face, int height, int weight = QFont::Normal);

// The Qt font of a display item, made from its font description (face,
// height, weight, italic, underline).
QFont DisplayFont(const CFontObject& font);
// Its colour (stored as 0x00BBGGRR).
QColor FontColour(const CFontObject& font);

}  // namespace tallomere
