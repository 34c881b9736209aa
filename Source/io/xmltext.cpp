#include "io/xmltext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

constexpr auto strict = QStringConverter::Flag::Stateless;

// The encoding named by the document's XML declaration; empty when there is none. Read from
// the bytes themselves, since the stream reader rejects a declaration it cannot decode.
QString declaredEncoding(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf("?>");
    if (!bytes.startsWith("<?xml") || end < 0)
        return QString();
    static const QRegularExpression pattern(
        QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    return pattern.match(QString::fromLatin1(bytes.left(end))).captured(2);
}

bool declaresWideEncoding(const QString &name)
{
    for (const char *wide : {"UTF-16", "UTF-32", "UCS-2", "UCS-4", "UTF16", "UTF32"}) {
        if (name.startsWith(QLatin1String(wide), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Decodes all of `bytes`; false when some of them are no text in the decoder's encoding.
// A replacement character may also stand in the file itself: the bytes then encode it again.
bool decodeAll(QStringDecoder &decoder, const QByteArray &bytes, QString *text)
{
    *text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    if (!text->contains(QChar::ReplacementCharacter))
        return true;
    QStringEncoder encoder(decoder.name());
    return encoder.isValid() && bytes.endsWith(QByteArray(encoder.encode(*text)));
}

// Reads `bytes` as `name` text; `how` tells the user where that name came from.
XmlText decodeAs(QStringDecoder &decoder, const QByteArray &bytes, const QString &name, const QString &how)
{
    XmlText result;
    if (!decodeAll(decoder, bytes, &result.text)) {
        result.text.clear();
        result.refusal = QCoreApplication::translate(
                             "XmlText", "The file's bytes are not valid %1 text (%2); it is not read.")
                             .arg(name, how);
    }
    return result;
}

// Some exporters declare UTF-16 and write 8-bit text: without a UTF-16 byte-order mark or
// zero bytes, a document that begins with "<?xml" in ASCII is no UTF-16 text.
XmlText decodeMislabelled(const QByteArray &bytes, const QString &declared)
{
    QStringDecoder utf8(QStringConverter::Utf8, strict);
    XmlText result;
    if (decodeAll(utf8, bytes, &result.text)) {
        result.note = QCoreApplication::translate(
                          "XmlText", "The file declares the encoding %1, but its bytes are 8-bit text; "
                                     "it is read as UTF-8.")
                          .arg(declared);
    } else {
        result.text.clear();
        result.refusal = QCoreApplication::translate(
                             "XmlText", "The file declares the encoding %1, but its bytes are 8-bit text "
                                        "that is not valid UTF-8 either; it is not read.")
                             .arg(declared);
    }
    return result;
}

// Decoded text is no longer in the encoding its declaration names: the declaration names
// UTF-8 instead, in which the program writes all text, so that no later parse or save of
// the text takes it for the old encoding.
QString declaredAsUtf8(QString text)
{
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (!text.startsWith(QLatin1String("<?xml")) || end < 0)
        return text;
    static const QRegularExpression pattern(QStringLiteral("(\\sencoding\\s*=\\s*)([\"'])[^\"']*\\2"));
    const QRegularExpressionMatch match = pattern.match(text.left(end));
    if (match.hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + QStringLiteral("\"UTF-8\""));
    return text;
}

XmlText decodeText(const QByteArray &bytes)
{
    // A zip archive is no text at all; the reader names it for what it is.
    if (bytes.startsWith("PK\x03\x04"))
        return {QString::fromUtf8(bytes), QString(), QString()};
    // A byte-order mark, or "<" written in UTF-16 or UTF-32, tells the encoding by itself.
    const std::optional<QStringConverter::Encoding> found =
        QStringConverter::encodingForData(bytes, char16_t('<'));
    if (found) {
        QStringDecoder decoder(*found, strict);
        return decodeAs(decoder, bytes, QString::fromLatin1(decoder.name()),
                        QCoreApplication::translate("XmlText", "as its first bytes show"));
    }
    const QString declared = declaredEncoding(bytes);
    if (declared.isEmpty()) {
        QStringDecoder decoder(QStringConverter::Utf8, strict);
        return decodeAs(decoder, bytes, QStringLiteral("UTF-8"),
                        QCoreApplication::translate("XmlText", "no encoding is declared, so UTF-8 is assumed"));
    }
    if (declaresWideEncoding(declared) && bytes.startsWith("<?xml"))
        return decodeMislabelled(bytes, declared);
    QStringDecoder decoder(declared.toLatin1().constData(), strict);
    if (!decoder.isValid()) {
        const QString why = QCoreApplication::translate(
            "XmlText", "The file declares the encoding %1, which this program cannot decode; it is not read.");
        return {QString(), QString(), why.arg(declared)};
    }
    return decodeAs(decoder, bytes, declared,
                    QCoreApplication::translate("XmlText", "the encoding the file declares"));
}

} // namespace

XmlText decodeXmlBytes(const QByteArray &bytes)
{
    XmlText decoded = decodeText(bytes);
    decoded.text = declaredAsUtf8(decoded.text);
    return decoded;
}

QString xmlTextFromBytes(const QByteArray &bytes)
{
    const XmlText decoded = decodeXmlBytes(bytes);
    return decoded.refusal.isEmpty() ? decoded.text : QString::fromUtf8(bytes);
}
