#include "modeldigest.h"
#include "testsupport.h"
#include "xmlcounting.h"
#include "xmltext.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every suite file that the reader takes is given a fixed pattern of hand adjustments, saved,
// and read back into the same model; its clean export holds no extension element and is
// valid MusicXML wherever the file itself is.
class TestWriteSweep : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void exportStructure();
    void exportValidates();

private:
    QTemporaryDir exportDir;
    // Suite file → its clean export, for every file that the reader took.
    QList<QPair<QString, QString>> exports;
};

namespace {

const QString version = QStringLiteral("5.0.8");

QStringList suiteFiles()
{
    const QString folder = corpusPath();
    if (folder.isEmpty())
        return {};
    QStringList paths;
    for (const QFileInfo &file : QDir(folder).entryInfoList({"*.xml", "*.musicxml"}, QDir::Files, QDir::Name))
        paths.append(file.absoluteFilePath());
    return paths;
}

std::unique_ptr<Score> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto score = std::make_unique<Score>(version, 0, false);
    score->fileText = xmlTextFromBytes(file.readAll());
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    return score;
}

void adjustSettings(Score *score)
{
    score->page->pageText = QStringLiteral("Page %1");
    score->page->paperSize = 6;
    score->page->paperCustom = QSizeF(210, 297.5);
    score->page->marginTop = 12.5;
    score->page->measureScale = 1.5;
    score->page->scoreHorizontalQ = !score->page->scoreHorizontalQ;
    score->page->measureDisplayBarline = false;
    score->style->slurOffset = -0.5;
    score->style->rehearsalMarkSize = 1.23456;
    score->style->dynamicsScale = 1.5;
    score->style->timeTickRatio = 0.2;
    score->style->staffNoteFontSize = 11;
    score->style->setTextFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    for (int p = 0; p < score->parts.size(); ++p) {
        Part *part = score->parts[p];
        part->partName = QStringLiteral("Part %1\nsecond line").arg(p);
        part->partabbre = QStringLiteral("P%1").arg(p);
        part->notationstyle = NotationStyle(p % 14);
        part->instKey = -2;
        part->noteInterval = 1.25;
        part->lyricsFont = QFont(QStringLiteral("DejaVu Sans"), 12);
        part->staffNoteLyricStart = 2;
    }
    for (int i = 0; i < score->credits.size(); ++i) {
        Credit *credit = score->credits[i];
        credit->setOffsetRatio(0.25 * i, -0.5);
        credit->rotation = Rotation(i % 4);
        credit->ownFont = i % 2 == 0;
        credit->font = QFont(QStringLiteral("DejaVu Sans"), 11 + i);
    }
}

// What the reader keeps of a notation: visibility and scale only where it reads them.
void adjustNotation(const Note *note, Notation *notation, int j)
{
    notation->setOffsetRatio(0.25, -0.5 - j);
    const int type = notation->notationType;
    const bool slur = type == 6;
    const bool slurStart = slur && std::find(note->slurStartNotation.cbegin(), note->slurStartNotation.cend(), notation)
                                       != note->slurStartNotation.cend();
    const bool wavy = type == 11 || type == 12 || type == -1;
    if ((!slur || slurStart) && !wavy)
        notation->visibility = VisibilityInvisible;
    if (type == 10 || wavy)
        notation->scale = 1.5;
    if (slurStart) {
        notation->slurShiftY1 = 0.5;
        notation->slurShiftY2 = -0.25;
    }
}

void adjustNote(Note *note, int k)
{
    if (k % 5 == 0)
        note->setOffsetRatio(0.5, -0.25);
    if (k % 7 == 1) {
        note->noteShiftMajor = 0.5;
        note->noteShiftSub = -1;
    }
    if (k % 4 == 2)
        note->tieReverse = true;
    for (int j = 0; j < note->notations.size(); ++j)
        adjustNotation(note, note->notations[j], j);
    for (int j = 0; j < note->fingerings.size(); j += 2)
        note->fingerings[j]->setOffsetRatio(-0.75, 0.25);
    if (k % 3 == 0 && !note->directives.isEmpty())
        note->directives.first()->deleted = true;
    if (!note->rest && k % 6 == 3) {
        auto *fingering = new Fingering;
        fingering->text = QStringLiteral("3");
        fingering->setOffsetRatio(0.5, 0.5);
        note->fingerings.append(fingering);
    }
    if (!note->rest && k % 6 == 0) {
        auto *directive = new Directive;
        directive->text = QStringLiteral(".noPrev");
        directive->type = Score::directiveType(directive->text);
        directive->trimmedText = Score::directiveTrimmedText(directive->text);
        if (k % 12 == 0)
            directive->setOffsetRatio(1, -1);
        note->directives.append(directive);
    }
    if (!note->lyrics.isEmpty()) {
        if (k % 4 == 1)
            note->lyrics.first()->deleted = true;
        else
            note->lyrics.first()->setOffsetRatio(0.25, 0.75);
    }
    for (OffsetRatio *mark : std::initializer_list<OffsetRatio *>{note->upBowObj, note->stoppedObj, note->harmonicObj}) {
        if (mark)
            mark->setOffsetRatio(-0.5, 0.5);
    }
}

// What the reader keeps of a direction differs by kind.
void adjustDirection(Direction *direction)
{
    const DirectionType type = direction->directionType;
    if (type == DirectionWedgeStop)
        return;
    direction->setOffsetRatio(0.75, -0.25);
    const bool words = type == DirectionWords || (type >= DirectionDC && type <= DirectionDSalFine)
                    || type == DirectionToCoda;
    const bool sign = type == DirectionCoda || type == DirectionSegno;
    const bool line = type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo || type == DirectionNone
                   || (type >= DirectionBracketStart && type <= DirectionOctaveShiftStop);
    if (words || line)
        direction->visibility = VisibilityInvisible;
    if (words || sign) {
        direction->rotation = RotationVertical;
        direction->scale = 1.5;
    }
    if (words) {
        direction->ownFont = true;
        direction->font = QFont(QStringLiteral("DejaVu Sans"), 10);
    }
}

void adjustMeasures(Score *score)
{
    int k = 0;
    for (int m = 0; m < score->measures.size(); ++m) {
        Measure *measure = score->measures[m];
        if (m % 3 == 1)
            measure->userScale = 0.5;
        measure->userBreakType = BreakKind(m % 7);
        if (measure->endingType == 1 || measure->endingType == 4 || measure->endingType == 5)
            measure->endingOffset = QPointF(0.5, 0.25);
        for (MePart *mePart : measure->meParts) {
            for (Voice *voice : mePart->voices) {
                for (Note *note : voice->notes)
                    adjustNote(note, k++);
                for (Direction *direction : voice->directions)
                    adjustDirection(direction);
            }
        }
    }
}

void adjust(Score *score)
{
    adjustSettings(score);
    adjustMeasures(score);
}

// The document as text that does not depend on attribute order, without the save's time.
void canonical(const QDomNode &node, QString *out)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        // The reader drops a rights element of the identification at every read.
        if (element.tagName() == QLatin1String("rights"))
            return;
        QStringList attributes;
        const QDomNamedNodeMap map = element.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
        attributes.sort();
        *out += QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '))
              + QLatin1Char('>');
        if (element.tagName() == QLatin1String("last-update-date-time"))
            return;
    } else if (node.isCharacterData()) {
        *out += node.nodeValue();
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        canonical(child, out);
    *out += QStringLiteral("</>");
}

QString canonicalText(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    QString out;
    canonical(document.documentElement(), &out);
    return out;
}

// MusicXML's order of a note's children, by rank; children not listed are not checked.
int noteChildRank(const QString &tag)
{
    static const QStringList order = {
        "grace", "cue", "chord", "pitch", "unpitched", "rest", "duration", "tie", "instrument", "footnote",
        "level", "voice", "type", "dot", "accidental", "time-modification", "stem", "notehead",
        "notehead-text", "staff", "beam", "notations", "lyric", "play", "listen",
    };
    return order.indexOf(tag);
}

QString noteOrderFault(const QDomDocument &document)
{
    const QDomNodeList notes = document.elementsByTagName(QStringLiteral("note"));
    for (int i = 0; i < notes.count(); ++i) {
        int rank = -1;
        for (QDomElement child = notes.item(i).firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const int next = noteChildRank(child.tagName());
            if (next >= 0 && next < rank)
                return QStringLiteral("note %1: %2 out of order").arg(i).arg(child.tagName());
            rank = qMax(rank, next);
        }
        const QDomNodeList pitches = notes.item(i).toElement().elementsByTagName(QStringLiteral("pitch"));
        for (int p = 0; p < pitches.count(); ++p) {
            const QDomElement pitch = pitches.item(p).toElement();
            QStringList names;
            for (QDomElement child = pitch.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
                names.append(child.tagName());
            names.removeAll(QStringLiteral("alter"));
            if (names != QStringList({"step", "octave"}))
                return QStringLiteral("note %1: pitch holds %2").arg(i).arg(names.join(QLatin1Char(',')));
        }
    }
    return QString();
}

QString schemaFolder()
{
    const QString corpus = corpusPath();
    return corpus.isEmpty() ? QString() : QDir(corpus).absoluteFilePath(QStringLiteral("../../schema"));
}

// The files of the batch that xmllint finds valid.
QSet<QString> validFiles(const QStringList &paths)
{
    const QString folder = schemaFolder();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XML_CATALOG_FILES"), folder + QStringLiteral("/catalog.xml"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xmllint"), QStringList({"--noout", "--nonet", "--schema",
                                                          folder + QStringLiteral("/musicxml.xsd")})
                                                 + paths);
    process.waitForFinished(-1);
    QSet<QString> valid;
    const QString report = QString::fromUtf8(process.readAllStandardError());
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1String(" validates")))
            valid.insert(line.chopped(int(qstrlen(" validates"))));
    }
    return valid;
}

// The notation records that the writers' counting rule finds in a note element.
int countedNotations(const QDomElement &note)
{
    int count = 0;
    for (QDomElement notations = note.firstChildElement(QStringLiteral("notations")); !notations.isNull();
         notations = notations.nextSiblingElement(QStringLiteral("notations"))) {
        for (QDomElement child = notations.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            count += tag == QLatin1String("fermata") || (tag == QLatin1String("slur") && XmlCount::isCountedSlur(child));
            for (QDomElement mark = child.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
                if (tag == QLatin1String("articulations"))
                    count += XmlCount::isArticulation(mark.tagName());
                else if (tag == QLatin1String("ornaments"))
                    count += XmlCount::isCountedOrnament(mark);
            }
        }
    }
    return count;
}

// Reader and writers agree on every note's voice slot and on its counted notations.
QString countingFault(const Score &score)
{
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                for (const Note *note : measure->meParts[p]->voices[v]->notes) {
                    if (score.noteVoiceSlot(p, note->element) != v)
                        return QStringLiteral("measure %1 part %2: a note of slot %3").arg(m).arg(p).arg(v);
                    if (countedNotations(note->element) != note->notations.size())
                        return QStringLiteral("measure %1 part %2: notations of a note of slot %3").arg(m).arg(p).arg(v);
                }
            }
        }
    }
    return QString();
}

} // namespace

void TestWriteSweep::initTestCase()
{
    QVERIFY(exportDir.isValid());
    ScriptedPrompter prompter;
    for (const QString &path : suiteFiles()) {
        std::unique_ptr<Score> score = readFile(path);
        if (!score)
            continue;
        adjust(score.get());
        const QString target = exportDir.filePath(QFileInfo(path).fileName());
        QVERIFY2(score->exportMusicXMLFile(target, ExportClean), qPrintable(path));
        exports.append({path, target});
    }
    QVERIFY(prompter.asked.isEmpty());
}

void TestWriteSweep::roundTrip_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = suiteFiles();
    if (paths.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestWriteSweep::roundTrip()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    std::unique_ptr<Score> score = readFile(path);
    if (!score)
        QSKIP("The reader does not take this file.");
    const QString fault = countingFault(*score);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    adjust(score.get());
    const QStringList expected = modelDigest(*score);
    const QString saved = score->updateSaveXml(ExportOwn);

    auto reread = std::make_unique<Score>(version, 0, false);
    reread->fileText = saved;
    reread->parseScoreXml(false, false);
    QVERIFY(!reread->readFailed());
    const QStringList actual = modelDigest(*reread);
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QCOMPARE(actual[i], expected[i]);

    // Saving again, the same model or the one read back, changes nothing but the time.
    const QString canonicalSaved = canonicalText(saved);
    QCOMPARE(canonicalText(score->updateSaveXml(ExportOwn)), canonicalSaved);
    QCOMPARE(canonicalText(reread->updateSaveXml(ExportOwn)), canonicalSaved);
    QVERIFY(prompter.asked.isEmpty());
}

void TestWriteSweep::exportStructure()
{
    if (exports.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    for (const auto &[source, target] : std::as_const(exports)) {
        const QString text = readTextFile(target);
        QVERIFY2(!text.contains(QLatin1String("<vorne-")), qPrintable(source));
        QDomDocument document;
        QVERIFY2(document.setContent(text), qPrintable(source));
        const QString fault = noteOrderFault(document);
        QVERIFY2(fault.isEmpty(), qPrintable(source + QStringLiteral(": ") + fault));
    }
}

void TestWriteSweep::exportValidates()
{
    if (exports.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed.");
    if (!QFileInfo::exists(schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("The MusicXML schema is not beside the clone.");
    QStringList sources;
    QStringList targets;
    for (const auto &[source, target] : std::as_const(exports)) {
        sources.append(source);
        targets.append(target);
    }
    const QSet<QString> validSources = validFiles(sources);
    QVERIFY(!validSources.isEmpty());
    const QSet<QString> validTargets = validFiles(targets);
    for (int i = 0; i < sources.size(); ++i) {
        if (validSources.contains(sources[i]))
            QVERIFY2(validTargets.contains(targets[i]), qPrintable(sources[i]));
    }
}

QTEST_MAIN(TestWriteSweep)
#include "tst_writesweep.moc"
