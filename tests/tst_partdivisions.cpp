// Each part counts its notes in its own divisions, whatever the other parts count in: in Kinko
// notation a part draws the time dots it draws alone and none runs past its row, and in staff
// notation the notes of parts in different divisions stand together where they sound together,
// in both writing directions, the part with the finer divisions first or last.

#include "collisions.h"
#include "layout/flow.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QMap>
#include <QTest>

#include <memory>

namespace {

// The score text with only its part of index `kept`.
QString partAlone(const QString &text, int kept)
{
    QDomDocument document;
    document.setContent(text);
    const QDomElement root = document.documentElement();
    for (const QString &tag : {QStringLiteral("score-part"), QStringLiteral("part")}) {
        const QDomNodeList found = root.elementsByTagName(tag);
        QList<QDomElement> elements;
        for (int i = 0; i < found.size(); ++i)
            elements.append(found.at(i).toElement());
        for (int i = 0; i < elements.size(); ++i) {
            if (i != kept)
                elements[i].parentNode().removeChild(elements[i]);
        }
    }
    return document.toString();
}

QList<const FontGlyphItem *> kinkoDots(const Score &score)
{
    QList<const FontGlyphItem *> dots;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        if (glyph && glyph->isVisible() && glyph->elementId().startsWith(QLatin1String("Dot")))
            dots.append(glyph);
    }
    return dots;
}

// How many dots of each kind the score draws.
QMap<QString, int> dotCounts(const Score &score)
{
    QMap<QString, int> counts;
    for (const FontGlyphItem *dot : kinkoDots(score))
        ++counts[dot->elementId()];
    return counts;
}

// The dots that lie in no part's row of any measure drawn, half a millimetre of air allowed.
int dotsOutsideRows(const Score &score)
{
    const double air = 0.5 * score.page->pixelPerMillimeter;
    int outside = 0;
    for (const FontGlyphItem *dot : kinkoDots(score)) {
        const QRectF box = dot->sceneBoundingRect();
        bool inRow = false;
        for (const Measure *measure : score.measuresGen) {
            for (int p = 0; p < score.numParts && !inRow; ++p)
                inRow = collisions::partRow(score, *measure, p).adjusted(-air, -air, air, air).contains(box);
        }
        outside += !inRow;
    }
    return outside;
}

// Where along time each note of a part in a measure starts (mm), by the note's index.
QMap<int, double> noteStarts(const Score &score, int measure, int part)
{
    const Flow flow = score.page->flow();
    QMap<int, double> starts;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible() || itemTag(item, KeyItemType).toInt() != ItemNote
            || !itemTag(item, KeyItemType).isValid() || itemTag(item, KeyMeasure).toInt() != measure
            || itemTag(item, KeyPart).toInt() != part || itemTag(item, KeyVoice).toInt() != 0)
            continue;
        const int note = itemTag(item, KeyNote).toInt();
        const double along = flow.start(item->sceneBoundingRect()) / score.page->pixelPerMillimeter;
        starts[note] = starts.contains(note) ? qMin(starts[note], along) : along;
    }
    return starts;
}

void addCases()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontal");
    for (const char *fixture : {"divisions-small-first.xml", "divisions-large-first.xml"}) {
        for (const bool horizontal : {true, false})
            QTest::addRow("%s %s", fixture, horizontal ? "horizontal" : "vertical")
                << QString::fromLatin1(fixture) << horizontal;
    }
}

} // namespace

class TstPartDivisions : public QObject
{
    Q_OBJECT

private slots:
    void kinkoDots_data();
    void kinkoDots();
    void notesTogether_data();
    void notesTogether();
};

void TstPartDivisions::kinkoDots_data()
{
    addCases();
}

void TstPartDivisions::kinkoDots()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const QString text = readTextFile(testDataPath(fixture));
    const auto both = sweep::builtInStyleFont(text, horizontal, KinkoTrad);
    QVERIFY(both);
    QMap<QString, int> alone;
    for (int p = 0; p < 2; ++p) {
        const auto one = sweep::builtInStyleFont(partAlone(text, p), horizontal, KinkoTrad);
        QVERIFY(one);
        QCOMPARE(one->numParts, 1);
        QCOMPARE(dotsOutsideRows(*one), 0);
        const QMap<QString, int> counts = dotCounts(*one);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            alone[it.key()] += it.value();
    }
    QVERIFY(!alone.isEmpty());
    QCOMPARE(dotCounts(*both), alone);
    QCOMPARE(dotsOutsideRows(*both), 0);
    const collisions::Faults found = collisions::runChecks(*both, collisions::readerChecks());
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
}

void TstPartDivisions::notesTogether_data()
{
    addCases();
}

// The first measure: a half note and two quarters in one part, eight eighths in the other;
// each note of the first stands where the eighth that starts with it does.
void TstPartDivisions::notesTogether()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const auto score = sweep::builtInStyleFont(readTextFile(testDataPath(fixture)), horizontal, StaffNotation);
    QVERIFY(score);
    const bool smallFirst = fixture.contains(QLatin1String("small-first"));
    const QMap<int, double> slow = noteStarts(*score, 0, smallFirst ? 0 : 1);
    const QMap<int, double> eighths = noteStarts(*score, 0, smallFirst ? 1 : 0);
    QCOMPARE(slow.size(), 3);
    QCOMPARE(eighths.size(), 8);
    const QList<int> together {0, 4, 6};
    for (int n = 0; n < 3; ++n) {
        const int e = together[n];
        QVERIFY2(qAbs(slow[n] - eighths[e]) < 0.5,
                 qPrintable(QStringLiteral("note %1 at %2 mm, eighth %3 at %4 mm").arg(n).arg(slow[n]).arg(e).arg(eighths[e])));
    }
}

QTEST_MAIN(TstPartDivisions)
#include "tst_partdivisions.moc"
