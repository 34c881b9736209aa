#include "io/xmldocument.h"

#include "io/xmlsave.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Values up to this length are looked up in the table: names, numbers, and the words of a
// closed list ("start", "stop", "up", "quarter") that make up most of a score's values.
constexpr qsizetype sharedLength = 16;

// Whether `text` is XML white space only: spaces, tabs, carriage returns and line feeds.
bool isXmlWhiteSpace(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

// How many elements stand above `node`: 0 for the root element.
int elementDepth(const QDomNode &node)
{
    int depth = 0;
    for (QDomNode parent = node.parentNode(); parent.isElement(); parent = parent.parentNode())
        ++depth;
    return depth;
}

// A message of the document parser, in its words.
QString parserMessage(const char *text)
{
    return QCoreApplication::translate("QDomParser", text);
}

// A node of the prolog, kept until the document type is known: the document is made with it.
struct PrologNode
{
    QXmlStreamReader::TokenType kind;
    QString first;
    QString second;
};

// One read's builder. It follows the document parser of QDom step by step (the prolog, then
// the body), so that what it keeps, drops and refuses is the same.
class Builder
{
public:
    explicit Builder(const QString &text) : reader(text) { reader.setNamespaceProcessing(false); }

    XmlDocumentRead read()
    {
        if (readProlog()) {
            makeDocument();
            readBody();
        }
        return std::move(result);
    }

    // Whether the document type holds what only the document parser can build.
    bool typeNeedsParser() const { return needsParser; }

private:
    // The shared copy of `value`; the key views the stored copy's characters.
    QString shared(QStringView value)
    {
        if (value.size() > sharedLength)
            return value.toString();
        const auto found = table.constFind(value);
        if (found != table.cend())
            return *found;
        const QString stored = value.toString();
        table.insert(QStringView(stored), stored);
        return stored;
    }

    void fail(const QString &message)
    {
        result.ok = false;
        result.error = message;
        result.line = int(reader.lineNumber());
        result.column = int(reader.columnNumber());
    }

    // The declaration, the document type, and the comments and instructions before the root.
    bool readProlog()
    {
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                fail(reader.errorString());
                return false;
            }
            switch (reader.tokenType()) {
            case QXmlStreamReader::StartDocument:
                if (!reader.documentVersion().isEmpty())
                    prolog.append({QXmlStreamReader::ProcessingInstruction, QStringLiteral("xml"), declaration()});
                break;
            case QXmlStreamReader::DTD:
                if (typeFound) {
                    fail(parserMessage("Multiple DTD sections are not allowed"));
                    return false;
                }
                readDocumentType();
                if (needsParser)
                    return false;
                break;
            case QXmlStreamReader::Comment:
                prolog.append({QXmlStreamReader::Comment, reader.text().toString(), QString()});
                break;
            case QXmlStreamReader::ProcessingInstruction:
                prolog.append({QXmlStreamReader::ProcessingInstruction,
                               reader.processingInstructionTarget().toString(),
                               reader.processingInstructionData().toString()});
                break;
            default:
                return true;
            }
        }
        return true;
    }

    QString declaration() const
    {
        QString value = QStringLiteral("version='");
        value += reader.documentVersion();
        value += QLatin1Char('\'');
        if (!reader.documentEncoding().isEmpty()) {
            value += QStringLiteral(" encoding='");
            value += reader.documentEncoding();
            value += QLatin1Char('\'');
        }
        if (reader.isStandaloneDocument())
            value += QStringLiteral(" standalone='yes'");
        return value;
    }

    // External entities and notations become nodes of the document type, which only the
    // document parser can make; such a document is read by it.
    void readDocumentType()
    {
        const auto entities = reader.entityDeclarations();
        for (const QXmlStreamEntityDeclaration &entity : entities) {
            if (!entity.publicId().isEmpty() || !entity.systemId().isEmpty())
                needsParser = true;
        }
        if (!reader.notationDeclarations().isEmpty())
            needsParser = true;
        typeFound = true;
        typeName = reader.dtdName().toString();
        publicId = reader.dtdPublicId().toString();
        systemId = reader.dtdSystemId().toString();
    }

    void makeDocument()
    {
        result.document = typeFound
            ? QDomDocument(QDomImplementation().createDocumentType(typeName, publicId, systemId))
            : QDomDocument(QString());
        for (const PrologNode &node : std::as_const(prolog)) {
            if (node.kind == QXmlStreamReader::Comment)
                result.document.appendChild(result.document.createComment(node.first));
            else
                result.document.appendChild(result.document.createProcessingInstruction(node.first, node.second));
        }
        prolog.clear();
    }

    void readBody()
    {
        QDomDocument &document = result.document;
        QDomNode node = document;
        while (!reader.atEnd() && !reader.hasError()) {
            switch (reader.tokenType()) {
            case QXmlStreamReader::StartElement: {
                // This program keeps its own settings of a text element in children after the
                // text, so a blank text before them is still the element's whole text; unless
                // it is the layout the program's save gives an element without text.
                if (reader.name().startsWith(QLatin1String("vorne-"))) {
                    if (blank == xmlChildLayout(elementDepth(node)))
                        blank.clear();
                    keepBlankContent(node);
                }
                blank.clear();
                QDomElement element = document.createElement(shared(reader.qualifiedName()));
                node.appendChild(element);
                node = element;
                const QXmlStreamAttributes attributes = reader.attributes();
                for (const QXmlStreamAttribute &attribute : attributes)
                    element.setAttribute(shared(attribute.qualifiedName()), shared(attribute.value()));
                break;
            }
            case QXmlStreamReader::EndElement:
                keepBlankContent(node);
                node = node.parentNode();
                break;
            case QXmlStreamReader::Characters:
                // Text of XML white space only (space, tab, carriage return, line feed) is
                // left out unless it is all the element holds; other blanks, such as a no-break
                // space, are text. A CDATA section is kept whatever it holds.
                if (!reader.isCDATA() && isXmlWhiteSpace(reader.text())) {
                    if (!node.hasChildNodes())
                        blank += reader.text();
                } else {
                    blank.clear();
                    if (node == document) {
                        fail(parserMessage("Error occurred while processing the characters"));
                        return;
                    }
                    if (reader.isCDATA())
                        node.appendChild(document.createCDATASection(reader.text().toString()));
                    else
                        node.appendChild(document.createTextNode(shared(reader.text())));
                }
                break;
            case QXmlStreamReader::Comment:
                blank.clear();
                node.appendChild(document.createComment(reader.text().toString()));
                break;
            case QXmlStreamReader::ProcessingInstruction:
                blank.clear();
                node.appendChild(document.createProcessingInstruction(
                    reader.processingInstructionTarget().toString(), reader.processingInstructionData().toString()));
                break;
            case QXmlStreamReader::EntityReference:
                blank.clear();
                node.appendChild(document.createEntityReference(reader.name().toString()));
                break;
            default:
                fail(parserMessage("Unexpected token"));
                return;
            }
            reader.readNext();
        }
        if (reader.hasError()) {
            fail(reader.errorString());
            return;
        }
        result.ok = true;
    }

    // An element whose whole content is a blank keeps it: a lyric's elision of one space, a
    // part name or words of one blank. A blank across lines is the layout of an empty
    // element written over two lines, and is left out as between elements; but the words of a
    // credit print their line breaks, so a blank line of a credit is kept.
    void keepBlankContent(QDomNode &element)
    {
        const bool lines = blank.contains(QLatin1Char('\n')) || blank.contains(QLatin1Char('\r'));
        if (!blank.isEmpty() && !element.hasChildNodes()
            && (!lines || element.toElement().tagName() == QLatin1String("credit-words")))
            element.appendChild(result.document.createTextNode(shared(blank)));
        blank.clear();
    }

    QXmlStreamReader reader;
    // The blank text read since the current element's start, while it has no other content.
    QString blank;
    QHash<QStringView, QString> table;
    QList<PrologNode> prolog;
    bool typeFound = false;
    bool needsParser = false;
    QString typeName;
    QString publicId;
    QString systemId;
    XmlDocumentRead result;
};

} // namespace

XmlDocumentRead readXmlDocument(const QString &text)
{
    Builder builder(text);
    XmlDocumentRead read = builder.read();
    if (builder.typeNeedsParser()) {
        read = XmlDocumentRead();
        read.ok = read.document.setContent(text, &read.error, &read.line, &read.column);
    }
    return read;
}
