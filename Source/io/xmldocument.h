#pragma once

#include <QDomDocument>
#include <QString>

// What reading XML text into a document gives: the document, or the parser's message and
// the line and column it stopped at.
struct XmlDocumentRead
{
    QDomDocument document;
    bool ok = false;
    QString error;
    int line = 0;
    int column = 0;
};

// Reads `text` as `QDomDocument::setContent(text, &error, &line, &column)` does, into an equal
// document with the same error on malformed text, but with the names and the short values
// shared among the nodes that repeat them, so that a large score's document holds each once.
// Unlike the document parser, it keeps a text of white space on one line that is all an
// element holds (an elision of one space, a part name of one blank).
XmlDocumentRead readXmlDocument(const QString &text);
