#include "io/scorefilecheck.h"

#include <QDomDocument>

ScoreFileCheck checkScoreFileText(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    const QDomElement root = document.firstChildElement(QStringLiteral("score-partwise"));
    if (root.isNull())
        return ScoreFileCheck::NotScore;
    const QDomElement creator = root.firstChildElement(QStringLiteral("vorne-property"))
                                    .firstChildElement(QStringLiteral("creation-program"));
    const QString version = creator.isNull() ? QStringLiteral("1.0x") : creator.attribute(QStringLiteral("version"));
    return version.startsWith(QLatin1String("1.")) ? ScoreFileCheck::TooOld : ScoreFileCheck::Accepted;
}
