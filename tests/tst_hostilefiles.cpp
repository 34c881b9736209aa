#include "testsupport.h"

#include "layout/aligner.h"
#include "layout/layouter.h"
#include "layoutrun.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "score.h"

#include <QDir>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QtTest>

// Damaged and hostile variants of real scores: numbers out of every range, elements lost or
// doubled, texts cut off. Reading, naming, the per-measure placement set-up and the layout
// must neither crash nor hang on any of them, and the layout leaves only finite numbers; a
// refused file only needs a message.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void mutatedScores_data();
    void mutatedScores();
};

namespace {

constexpr int mutantsPerFile = 6;

const QStringList hostileValues = {
    QStringLiteral("-2147483648"), QStringLiteral("2147483647"), QStringLiteral("0"),
    QStringLiteral("-1"),          QStringLiteral("99999999999"), QStringLiteral("nan"),
    QStringLiteral("inf"),         QStringLiteral("abc"),         QString(),
    QStringLiteral("33"),          QStringLiteral("9"),           QStringLiteral("1e308"),
};

QList<QDomElement> allElements(const QDomElement &root)
{
    QList<QDomElement> elements;
    QList<QDomElement> pending = {root};
    while (!pending.isEmpty()) {
        const QDomElement element = pending.takeLast();
        elements.append(element);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            pending.append(child);
    }
    return elements;
}

// One random damage to the document: a hostile value in a leaf element or attribute, a lost
// element, or a doubled one.
void damage(QDomDocument &document, QRandomGenerator &random)
{
    const QList<QDomElement> elements = allElements(document.documentElement());
    QDomElement target = elements[random.bounded(int(elements.size()))];
    const QString value = hostileValues[random.bounded(int(hostileValues.size()))];
    switch (random.bounded(4)) {
    case 0:
        if (target.firstChildElement().isNull()) {
            while (target.hasChildNodes())
                target.removeChild(target.firstChild());
            target.appendChild(document.createTextNode(value));
        }
        break;
    case 1:
        if (target.attributes().count() > 0)
            target.setAttribute(target.attributes().item(random.bounded(target.attributes().count())).nodeName(),
                                value);
        break;
    case 2:
        if (target != document.documentElement())
            target.parentNode().removeChild(target);
        break;
    default:
        if (target != document.documentElement())
            target.parentNode().insertAfter(target.cloneNode(true), target);
        break;
    }
}

void exercise(Score &score)
{
    const QList<NotationStyle> styles = {KinkoTrad, TozanTrad, Fue, KotoSeiha, SangenIkuta,
                                         SangenYamada, ShamisenBunka, Doremi, Percussion};
    for (const NotationStyle style : styles) {
        for (Part *part : std::as_const(score.parts))
            part->notationstyle = style;
        score.setNoteScales();
        score.setNoteNames();
        score.setOctaveInstruction();
        score.setLongRepeatNoteVisibility();
    }
    for (Measure *measure : std::as_const(score.measures)) {
        measure->layouter->setUpLayouter();
        measure->aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions,
                                     measure->measureDuration);
    }
    // The whole regeneration, in both writing directions, lyrics joined by held lines in one
    // and by hyphens in the other.
    for (const bool horizontal : {true, false}) {
        score.page->scoreHorizontalQ = horizontal;
        score.style->lyricsLine = horizontal;
        QVERIFY(score.generateScore());
    }
}

} // namespace

void TestHostileFiles::mutatedScores_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
}

void TestHostileFiles::mutatedScores()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QDomDocument original;
    QVERIFY(original.setContent(readTextFile(path)));
    // The same damage on every run, so that a failure can be repeated.
    QRandomGenerator random(qHash(QFileInfo(path).fileName()));
    for (int mutant = 0; mutant < mutantsPerFile; ++mutant) {
        QDomDocument document = original.cloneNode(true).toDocument();
        const int damages = 1 + random.bounded(8);
        for (int d = 0; d < damages; ++d)
            damage(document, random);
        QString text = document.toString(1);
        if (mutant == mutantsPerFile - 1)
            text.truncate(random.bounded(int(text.size())));

        Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
        score.setXml(path, text);
        score.parseScoreXml(false, false);
        if (score.readFailed()) {
            // Damage can only break the XML or lose the root; the refusal says which.
            const bool named = score.readError.startsWith(QLatin1String("The file is not well-formed XML (line "))
                || score.readError.contains(QLatin1String("holds no \"score-partwise\""))
                || score.readError.contains(QLatin1String("holds no MusicXML score"));
            QVERIFY2(named, qPrintable(score.readError));
            QVERIFY(score.measures.isEmpty() && score.parts.isEmpty());
            continue;
        }
        exercise(score);
        const QString fault = layOutEveryWay(score);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("mutant %1: %2").arg(mutant).arg(fault)));
    }
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
