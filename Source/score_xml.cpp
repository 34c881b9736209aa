/*
 * Reads a score's MusicXML text into a DOM document and steers the parsing. The order is fixed:
 * build the DOM, find the partwise root, strip the "vorne-" elements if asked, collect the part
 * elements, create and parse the measures, and read the environment settings last.
 */
#include "score.h"

QString Score::parseScoreXml(bool readEnv, bool strip)
{
    readError.clear();
    setupDom(fileText);
    QDomElement root = domDocument.firstChildElement(QStringLiteral("score-partwise"));
    if (root.isNull()) {
        readError = tr("The file holds no partwise MusicXML score.");
        return QString();
    }
    // The root is a handle on the tree of domDocument, so stripped elements are also gone from any
    // text written from that document later.
    if (strip)
        deleteVorneElements(root);
    const QString software = parseFirtChildren();
    createMeasures();
    parseMeasures();
    if (readEnv)
        readKolvarineEnv();
    return software;
}

bool Score::setupDom(const QString &text)
{
    domDocument.setContent(text);
    return true;
}

QString Score::parseFirtChildren()
{
    // Emptied first, so that a second parse does not add to the parts of the one before.
    partElements.clear();
    const QDomElement root = domDocument.firstChildElement(QStringLiteral("score-partwise"));
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("part"))
            partElements.append(child);
    }
    return QStringLiteral("Unknow");
}

bool Score::deleteVorneElements(QDomNode &node)
{
    // Matches are gathered during the walk and removed after it, because a removed node no longer
    // leads to its next sibling. Their own children need no search, as they go with them.
    QList<QDomNode> found;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.toElement().tagName().startsWith(QLatin1String("vorne-")))
            found.append(child);
        else
            deleteVorneElements(child);
    }
    for (QDomNode &child : found)
        node.removeChild(child);
    return true;
}

QString Score::duplicateScoreXmlPart(int)
{
    return domDocument.toString(1);
}

bool Score::parseMeasureDirection(Measure *, int, int, int, const QDomElement &)
{
    return true;
}

bool Score::readKolvarineEnv()
{
    return false;
}

QPointF Score::parseOffset(const QDomElement &)
{
    return QPointF();
}

QString Score::trimOffsetInfo(QString text, bool *found, QPointF *)
{
    if (found)
        *found = false;
    return text;
}
