/*
 * Settles on one encoding for the bytes, then decodes them all with it.
 */
#include "xmltext.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>

QString xmlTextFromBytes(const QByteArray &bytes)
{
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding) {
        // Only the first token is read, enough for the declaration. A declaration without an
        // encoding leaves the choice to the fallback.
        QXmlStreamReader reader(bytes);
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::StartDocument)
            encoding = QStringConverter::encodingForName(reader.documentEncoding().toLatin1().constData());
    }
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}
