#include "io/xmlsave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <filesystem>

namespace {

constexpr int indentWidth = 1;

// The declaration the text is saved under: the read declaration's version and standalone
// flag, and UTF-8, since the saved text is always written as UTF-8.
QString declaration(const QDomDocument &document)
{
    QString version = QStringLiteral("1.0");
    QString standalone;
    const QDomNode first = document.firstChild();
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml")) {
        static const QRegularExpression versionPattern(QStringLiteral("version\\s*=\\s*([\"'])([^\"']*)\\1"));
        static const QRegularExpression standalonePattern(
            QStringLiteral("standalone\\s*=\\s*([\"'])([^\"']*)\\1"));
        const QString data = first.nodeValue();
        const QRegularExpressionMatch readVersion = versionPattern.match(data);
        if (readVersion.hasMatch())
            version = readVersion.captured(2);
        standalone = standalonePattern.match(data).captured(2);
    }
    QString text = QStringLiteral("<?xml version=\"%1\" encoding=\"UTF-8\"").arg(version);
    if (!standalone.isEmpty())
        text += QStringLiteral(" standalone=\"%1\"").arg(standalone);
    return text + QStringLiteral("?>\n");
}

// Escapes as QDom does: in attribute values also quotes and white space other than blanks,
// so that a reader gets back the same value.
QString escaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'>' && i >= 2 && text[i - 1] == u']' && text[i - 2] == u']')
            out += QLatin1String("&gt;");
        else if (attribute && c == u'"')
            out += QLatin1String("&quot;");
        else if (c == u'\r')
            out += QLatin1String("&#xd;");
        else if (attribute && c == u'\n')
            out += QLatin1String("&#xa;");
        else if (attribute && c == u'\t')
            out += QLatin1String("&#x9;");
        else
            out += c;
    }
    return out;
}

class Writer
{
public:
    explicit Writer(QString *out) : stream(out) {}

    void document(const QDomDocument &document, XmlDeclaration kind)
    {
        if (kind == XmlDeclaration::Written)
            stream << declaration(document);
        bool typeWritten = false;
        for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
            if (node.isProcessingInstruction() && node.nodeName() == QLatin1String("xml"))
                continue;
            if (!typeWritten) {
                // The document type stands before the first node after the declaration.
                document.doctype().save(stream, indentWidth);
                typeWritten = true;
            }
            write(node, 0);
        }
    }

private:
    QTextStream stream;

    void indent(const QDomNode &node, int depth)
    {
        // No blanks go into the text that the node follows.
        if (!node.previousSibling().isText())
            stream << QString(depth * indentWidth, u' ');
    }

    void lineEnd(const QDomNode &node)
    {
        if (!node.nextSibling().isText())
            stream << '\n';
    }

    void write(const QDomNode &node, int depth)
    {
        // A CDATA section is text too: test it first.
        if (node.isCDATASection()) {
            QString data = node.nodeValue();
            stream << "<![CDATA[" << data.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>")) << "]]>";
        } else if (node.isText()) {
            text(node, depth);
        } else if (node.isElement()) {
            element(node.toElement(), depth);
        } else if (node.isComment()) {
            indent(node, depth);
            stream << "<!--" << node.nodeValue() << (node.nodeValue().endsWith(u'-') ? " -->" : "-->");
            lineEnd(node);
        } else if (node.isProcessingInstruction()) {
            stream << "<?" << node.nodeName() << ' ' << node.nodeValue() << "?>\n";
        } else if (node.isEntityReference()) {
            stream << '&' << node.nodeName() << ';';
        }
    }

    // A blank text that the line break and indent before a first child would stand for is
    // written as a CDATA section, which a reader keeps as the element's own text.
    void text(const QDomNode &node, int depth)
    {
        const QString value = node.nodeValue();
        if (node.nextSibling().isElement() && depth > 0 && value == xmlChildLayout(depth - 1))
            stream << "<![CDATA[" << value << "]]>";
        else
            stream << escaped(value, false);
    }

    void element(const QDomElement &element, int depth)
    {
        indent(element, depth);
        stream << '<' << element.tagName();
        const QDomNamedNodeMap map = element.attributes();
        QList<QDomNode> attributes;
        for (int i = 0; i < map.count(); ++i)
            attributes.append(map.item(i));
        std::sort(attributes.begin(), attributes.end(),
                  [](const QDomNode &a, const QDomNode &b) { return a.nodeName() < b.nodeName(); });
        for (const QDomNode &attribute : std::as_const(attributes))
            stream << ' ' << attribute.nodeName() << "=\"" << escaped(attribute.nodeValue(), true) << '"';
        if (!element.hasChildNodes()) {
            stream << "/>";
        } else {
            stream << '>';
            if (!element.firstChild().isText())
                stream << '\n';
            for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
                write(child, depth + 1);
            if (!element.lastChild().isText())
                stream << QString(depth * indentWidth, u' ');
            stream << "</" << element.tagName() << '>';
        }
        lineEnd(element);
    }
};

} // namespace

// The line end written after the start tag, then the indent that indent() gives the child.
QString xmlChildLayout(int depth)
{
    return QLatin1Char('\n') + QString((depth + 1) * indentWidth, u' ');
}

QString xmlSaveText(const QDomDocument &document, XmlDeclaration declaration)
{
    QString text;
    Writer(&text).document(document, declaration);
    return text;
}

namespace {

// Writes all of `bytes` to the open `file`. A short write is tried again: the system says why
// only when a write fails outright.
bool writeAllOf(QFileDevice &file, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return file.flush();
}

// The file a write to `path` replaces: a symbolic link's target, as a saved file's.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the system and its failure is seen here: a
    // buffered QSaveFile flushes in commit(), which (Qt 6.4) renames the cut temporary over the
    // old file and returns true when that last flush fails, as on a full disk.
    const auto fail = [&file, error]() {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    if (!writeAllOf(file, bytes) || !file.commit())
        return fail();
    return true;
}

WholeFiles::~WholeFiles()
{
    for (const Written &file : files)
        QFile::remove(file.temporary);
}

bool WholeFiles::add(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString target = finalTarget(path);
    const QFileInfo info(target);
    if (info.exists() && !info.isWritable()) {
        *error = QSaveFile::tr("Existing file %1 is not writable").arg(target);
        return false;
    }
    // A name of its own beside the file, hidden, made new so that nothing else is overwritten;
    // it gets the permissions a new file gets.
    QFile file;
    for (int n = 0;; ++n) {
        file.setFileName(info.dir().filePath(QStringLiteral(".%1.%2.part").arg(info.fileName()).arg(n)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!file.exists() || n == 999) {
            *error = file.errorString();
            return false;
        }
    }
    if (!writeAllOf(file, bytes)) {
        *error = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    file.close();
    files.push_back({path, target, file.fileName()});
    return true;
}

bool WholeFiles::replaceAll(QStringList *replaced, QString *error)
{
    while (!files.empty()) {
        const Written &file = files.front();
        // A file that was there keeps its permissions, as a saved file does.
        if (QFileInfo::exists(file.target))
            QFile::setPermissions(file.temporary, QFile::permissions(file.target));
        std::error_code failure;
        std::filesystem::rename(QFile::encodeName(file.temporary).toStdString(),
                                QFile::encodeName(file.target).toStdString(), failure);
        if (failure) {
            *error = QString::fromLocal8Bit(failure.message().c_str());
            return false;
        }
        replaced->append(file.path);
        files.erase(files.begin());
    }
    return true;
}
