#ifndef XMLSAVE_H
#define XMLSAVE_H

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// Whether a saved text starts with its XML declaration: every file has one but the
// environment file, whose format has none.
enum class XmlDeclaration { Written, Omitted };

// The text of `document` as every file of the program stores it: indented by one space, as
// QDomDocument::toString(1) would, but declared as UTF-8 whatever the read file declared (the
// text is written as UTF-8), and with each element's attributes in name order, so that the
// same document gives the same bytes in every run of the program.
QString xmlSaveText(const QDomDocument &document, XmlDeclaration declaration = XmlDeclaration::Written);

// The one way the program writes a file: `bytes` become the whole file at `path`, through a
// temporary that replaces the file only after every step (open, each write, the flush, the
// rename) succeeded. False, with the system's reason in `error`, when one failed: the old file
// is then untouched and no temporary is left.
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *error);

#endif
