#ifndef XMLTEXT_H
#define XMLTEXT_H

#include <QByteArray>
#include <QString>

// The text of an XML file's bytes, decoded as its byte-order mark or, failing that, its XML
// declaration says; UTF-8 when neither names an encoding this system knows.
QString xmlTextFromBytes(const QByteArray &bytes);

#endif
