/*
 * Turns KVTML text into entries and entries into KVTML text. The reader makes one pass over the
 * XML, keeping the path of open elements, the current entry and translation, and the open
 * containers; lessons are held by entry id and joined to the entries only after the pass, since
 * they stand in another part of the document. The writer numbers the entries by their position and
 * repeats those numbers in the lesson containers, which is the link the reader follows back.
 */
#include "app/platform/kvtml_file.h"

#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tallomere {

namespace {

std::string Std(const QString& text) { return text.trimmed().toStdString(); }

// The field of a translation's child element: the word's own for
// translation 0, the meaning's for 1, the 2nd meaning for 2.
std::string* FieldOf(InterchangeEntry& entry, int translation, QStringView element) {
  if (translation == 0) {
    if (element == u"text") return &entry.word;
    if (element == u"pronunciation") return &entry.pronunciation;
    if (element == u"example") return &entry.example;
    if (element == u"comment") return &entry.reference;
  } else if (translation == 1) {
    if (element == u"text") return &entry.meaning;
    if (element == u"example") return &entry.example2;
  } else if (translation == 2 && element == u"text") {
    return &entry.meaning2;
  }
  // An element with no field here, such as an example in translation 2, gives null; the reader
  // still consumes its text and drops it.
  return nullptr;
}

}  // namespace

InterchangeRead ReadKvtml(const QByteArray& xml, QString* title) {
  InterchangeRead read;
  QXmlStreamReader reader(xml);
  QMap<QString, InterchangeEntry> entries;
  // The map sorts ids as text, with "10" before "2"; this list keeps the order of the document.
  QStringList order;
  QMap<QString, QString> lessonOf;
  QStringList path;            // element names from the root
  QStringList containerNames;  // the names of the open containers
  QString entryId;
  int translation = -1;
  bool kvtml = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const QString name = reader.name().toString();
      path << name;
      if (path.size() == 1) {
        kvtml = name == u"kvtml";
        if (!kvtml) break;
      } else if (name == u"entry" && path.size() == 3 && path[1] == u"entries") {
        entryId = reader.attributes().value("id").toString();
        // A repeated id is listed once, and its later fields overwrite the earlier ones in the
        // same entry.
        if (!entries.contains(entryId)) order << entryId;
        // Creates the entry even if no translation follows, so that it is reported below as having
        // no word.
        entries[entryId];
      } else if (name == u"translation" && !entryId.isEmpty()) {
        // A missing or non-numeric id gives 0, so the translation is read as the word's own.
        translation = reader.attributes().value("id").toInt();
      } else if (name == u"container") {
        // Holds a place until the name is read, so each open container has one item here and the
        // end of a container removes its own.
        containerNames << QString();
      } else if (name == u"name" && path.size() >= 2 && path[path.size() - 2] == u"container") {
        containerNames.back() = reader.readElementText();
        // readElementText has already consumed the end tag, so the loop will not see it; the name
        // must leave the path here or every later depth check would be off by one.
        path.removeLast();
      } else if (name == u"entry" && !containerNames.isEmpty()) {
        // Entries under <entries> were taken by the earlier branch, so this one is a reference
        // from a lesson. With "Verbs" inside "Unit 1", an entry named in "Verbs" gets "Verbs"; if
        // several containers name an entry, the last one read wins.
        lessonOf[reader.attributes().value("id").toString()] = containerNames.back();
      } else if (name == u"title" && path.size() == 3 && path[1] == u"information") {
        // Read also when the title is not wanted: the element's end is taken here.
        const QString text = reader.readElementText().trimmed();
        if (title) *title = text;
        path.removeLast();
      } else if (translation >= 0 && path.size() >= 2 && path[path.size() - 2] == u"translation") {
        std::string* field = FieldOf(entries[entryId], translation, name);
        // Text inside nested markup is kept as part of the field; without this option a child
        // element would be a parse error and refuse the whole file.
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (field) *field = Std(text);
        path.removeLast();
      }
    } else if (reader.isEndElement()) {
      const QStringView name = reader.name();
      if (name == u"translation") translation = -1;
      if (name == u"entry" && path.size() == 3) entryId.clear();
      if (name == u"container" && !containerNames.isEmpty()) containerNames.removeLast();
      if (!path.isEmpty()) path.removeLast();
    }
  }
  // Tested before the root element, so broken or empty XML is reported with its line; a
  // well-formed start with another root left the loop without a reader error and gets the message
  // below.
  if (reader.hasError()) {
    read.error = "not a readable KVTML file (line " + std::to_string(reader.lineNumber()) + ": " +
                 reader.errorString().toStdString() + ")";
    return read;
  }
  if (!kvtml) {
    read.error = "not a KVTML file (no <kvtml> element)";
    return read;
  }
  for (const QString& id : order) {
    InterchangeEntry entry = entries[id];
    entry.lesson = Std(lessonOf.value(id));
    if (entry.word.empty())
      read.problems.push_back("entry " + id.toStdString() + ": no word; skipped");
    else
      read.entries.push_back(std::move(entry));
  }
  return read;
}

QByteArray WriteKvtml(const std::vector<InterchangeEntry>& entries, const QString& title,
                      const QString& language) {
  QByteArray xml;
  QXmlStreamWriter w(&xml);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeDTD(R"(<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">)");
  w.writeStartElement("kvtml");
  w.writeAttribute("version", "2.0");
  w.writeStartElement("information");
  w.writeTextElement("generator", "Tallomere 6.7");
  w.writeTextElement("title", title);
  w.writeEndElement();
  w.writeStartElement("identifiers");
  const QString names[] = {language, QStringLiteral("Meaning"), QStringLiteral("2nd Meaning")};
  for (int id = 0; id < 3; ++id) {
    w.writeStartElement("identifier");
    w.writeAttribute("id", QString::number(id));
    w.writeTextElement("name", names[id]);
    w.writeEndElement();
  }
  w.writeEndElement();
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  // Optional fields are left out when empty, while <text> of translations 0 and 1 is written even
  // then.
  const auto element = [&](const char* name, const std::string& value) {
    if (!value.empty()) w.writeTextElement(name, text(value));
  };
  w.writeStartElement("entries");
  QStringList lessons;
  QMap<QString, QList<int>> lessonEntries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const InterchangeEntry& e = entries[i];
    w.writeStartElement("entry");
    // The position in `entries` is the id, and the containers below refer to it: the third entry
    // is "2" in both places.
    w.writeAttribute("id", QString::number(i));
    w.writeStartElement("translation");
    w.writeAttribute("id", "0");
    w.writeTextElement("text", text(e.word));
    element("pronunciation", e.pronunciation);
    element("example", e.example);
    element("comment", e.reference);
    w.writeEndElement();
    w.writeStartElement("translation");
    w.writeAttribute("id", "1");
    w.writeTextElement("text", text(e.meaning));
    element("example", e.example2);
    w.writeEndElement();
    if (!e.meaning2.empty()) {
      w.writeStartElement("translation");
      w.writeAttribute("id", "2");
      w.writeTextElement("text", text(e.meaning2));
      w.writeEndElement();
    }
    w.writeEndElement();
    // Entries without a lesson share a container named after the title, together with those whose
    // lesson has that same name. Read back, they have the title as their lesson.
    const QString lesson = e.lesson.empty() ? title : text(e.lesson);
    // `lessons` keeps the order of first use, which the map, sorted by name, would lose.
    if (!lessonEntries.contains(lesson)) lessons << lesson;
    lessonEntries[lesson] << static_cast<int>(i);
  }
  w.writeEndElement();
  w.writeStartElement("lessons");
  for (const QString& lesson : lessons) {
    w.writeStartElement("container");
    w.writeTextElement("name", lesson);
    w.writeTextElement("inpractice", "true");
    for (const int id : lessonEntries[lesson]) {
      w.writeEmptyElement("entry");
      // The attribute still belongs to the empty element just written, which stays open for
      // attributes until the next write.
      w.writeAttribute("id", QString::number(id));
    }
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return xml;
}

}  // namespace tallomere
