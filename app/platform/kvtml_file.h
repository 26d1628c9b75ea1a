#pragma once

// KVTML 2, the XML vocabulary format of KDE's vocabulary trainers:
//
//   <kvtml version="2.0">
//     <information><generator/><title/></information>
//     <identifiers>                     one per language column
//       <identifier id="0"><name/><locale/></identifier> ...
//     </identifiers>
//     <entries>
//       <entry id="N">
//         <translation id="0">           the word: text, pronunciation,
//           <text/><pronunciation/>      example, comment
//           <example/><comment/>
//         </translation>
//         <translation id="1"><text/><example/></translation>   the meaning
//         <translation id="2"><text/></translation>             a 2nd meaning
//       </entry> ...
//     </entries>
//     <lessons>
//       <container><name/><entry id="N"/> ... <container>...</container></container>
//     </lessons>
//   </kvtml>
//
// A lesson is the innermost container naming an entry; its name becomes the
// entry's lesson (a wordlist on import). The comment of the word is the
// reference.

#include <QByteArray>
#include <QString>
#include <vector>

#include "wordlists/interchange.h"

namespace tallomere {

// Reads a KVTML document; a malformed one is refused with the line and the
// parser's reason. The title, if any, goes to `title`.
InterchangeRead ReadKvtml(const QByteArray& xml, QString* title = nullptr);

// Writes entries as a KVTML 2 document titled `title`, with the word column
// named after `language`; entries with a lesson go into containers of that
// name.
QByteArray WriteKvtml(const std::vector<InterchangeEntry>& entries, const QString& title,
                      const QString& language);

}  // namespace tallomere
