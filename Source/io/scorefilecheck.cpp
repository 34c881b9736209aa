#include "io/scorefilecheck.h"

#include <QXmlStreamReader>

// One streaming pass instead of a document: a large score would be built in memory whole only
// to read one attribute. What stands before a syntax error counts, as in the document the
// parser leaves: the read that follows refuses a malformed file with a message.
ScoreFileCheck checkScoreFileText(const QString &text)
{
    QXmlStreamReader reader(text);
    // Without namespaces, as the score's document is read.
    reader.setNamespaceProcessing(false);
    bool partwise = false;
    bool propertySeen = false;
    bool inProperty = false;
    bool creatorSeen = false;
    QString version = QStringLiteral("1.0x");
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth-- == 2)
                inProperty = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = reader.qualifiedName();
        if (depth == 1) {
            partwise = name == QLatin1String("score-partwise");
        } else if (depth == 2 && !propertySeen && name == QLatin1String("vorne-property")) {
            // Only the first property element counts, and in it the first creation program.
            propertySeen = true;
            inProperty = true;
        } else if (depth == 3 && inProperty && !creatorSeen && name == QLatin1String("creation-program")) {
            creatorSeen = true;
            version = reader.attributes().value(QLatin1String("version")).toString();
        }
    }
    if (!partwise)
        return ScoreFileCheck::NotScore;
    return version.startsWith(QLatin1String("1.")) ? ScoreFileCheck::TooOld : ScoreFileCheck::Accepted;
}
