#ifndef XMLTEXT_H
#define XMLTEXT_H

#include <QByteArray>
#include <QString>

// The bytes of an XML file turned into text: by their byte-order mark, else by their XML
// declaration, else as UTF-8.
struct XmlText
{
    // The decoded text, its XML declaration naming UTF-8; empty when the bytes were refused.
    QString text;
    // A line for the log when the declaration named an encoding the bytes plainly do not have.
    QString note;
    // Why the bytes are no text in the encoding they claim; empty when they were read.
    QString refusal;
};

XmlText decodeXmlBytes(const QByteArray &bytes);
// The decoded text alone, for callers that report no refusal: bytes that are no text in the
// encoding they claim come back as UTF-8 with replacement characters, which the reader refuses.
QString xmlTextFromBytes(const QByteArray &bytes);

#endif
