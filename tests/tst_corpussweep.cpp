#include "io/scorefile.h"
#include "io/xmltext.h"
#include "layoutrun.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/measureitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QGraphicsPathItem>
#include <cmath>
#include <tuple>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QTest>

// Every file of the public MusicXML test suite is read whole: a model whose part, measure
// and note counts match the file, or a refusal with a message. Never a crash, hang or exit.
// Every file read is then named and laid out, multi-measure rests off and on, in both writing
// directions and all three size modes: every frame, part place and width a finite number.
class TestCorpusSweep : public QObject
{
    Q_OBJECT
private slots:
    void readEveryFile_data();
    void readEveryFile();
    void layOutEveryFile_data();
    void layOutEveryFile();
    void regenerateEveryFile_data();
    void regenerateEveryFile();
    void staffClefsEveryFile();
};

namespace {

struct FileCounts
{
    QString root;
    int listedParts = 0;
    int firstPartMeasures = 0;
    QList<int> notesPerPart;
};

// Counts what the reader should find, with a reader of its own.
FileCounts countFile(const QByteArray &bytes)
{
    FileCounts counts;
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = reader.name();
        if (depth == 1)
            counts.root = name.toString();
        else if (depth == 2 && name == QLatin1String("part"))
            counts.notesPerPart.append(0);
        else if (depth == 3 && name == QLatin1String("score-part"))
            ++counts.listedParts;
        else if (depth == 3 && name == QLatin1String("measure") && counts.notesPerPart.size() == 1)
            ++counts.firstPartMeasures;
        else if (depth == 4 && name == QLatin1String("note") && !counts.notesPerPart.isEmpty())
            ++counts.notesPerPart.last();
    }
    return counts;
}

int modelNotes(const Score &score)
{
    int notes = 0;
    for (const Measure *measure : score.measures) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices)
                notes += voice ? voice->notes.size() : 0;
        }
    }
    return notes;
}

// A slur start or stop of one slot number, in the order of time: a measure's notes by their
// time, a grace note before the note it leads to, a chord's stops before its starts.
struct SlurEvent
{
    int measure;
    int time;
    int main;
    int start;
    int voice;
    int note;
    const Notation *notation;

    bool operator<(const SlurEvent &other) const
    {
        return std::tie(measure, time, main, start, voice, note)
            < std::tie(other.measure, other.time, other.main, other.start, other.voice, other.note);
    }
};

// The slur starts of the drawn parts that a stop of their number closes: each stop closes the
// latest open start of its own voice, else the latest open start of another voice of its part.
QSet<const Notation *> closedSlurStarts(const Score &score)
{
    QSet<const Notation *> closed;
    for (int p = 0; p < score.parts.size(); ++p) {
        const Part *part = score.parts[p];
        if (!part->partOutput || !part->noteOutput || !part->slurOutput)
            continue;
        for (int i = 0; i < MaxSlurs; ++i) {
            QList<SlurEvent> events;
            for (int m = 0; m < score.measures.size(); ++m) {
                for (int v = 0; v < MaxVoices; ++v) {
                    const Voice *voice = score.measures[m]->voice(p, v);
                    for (int n = 0; voice && n < voice->notes.size(); ++n) {
                        const Note *note = voice->notes[n];
                        const int state = note->slur[i];
                        const SlurEvent event {m, note->time, note->grace ? 0 : 1, 0, v, n, nullptr};
                        if (state == SpanStop || state == SpanStopAndStart)
                            events.append(event);
                        if (state == SpanStart || state == SpanStopAndStart) {
                            events.append(event);
                            events.last().start = 1;
                            events.last().notation = note->slurStartNotation[i];
                        }
                    }
                }
            }
            std::sort(events.begin(), events.end());
            QList<SlurEvent> open;
            for (const SlurEvent &event : std::as_const(events)) {
                if (event.start) {
                    open.append(event);
                    continue;
                }
                auto own = std::find_if(open.rbegin(), open.rend(), [&](const SlurEvent &e) { return e.voice == event.voice; });
                if (own == open.rend() && !open.isEmpty())
                    own = open.rbegin();
                if (own == open.rend())
                    continue;
                closed.insert(own->notation);
                open.erase(std::next(own).base());
            }
        }
    }
    return closed;
}

// The slur starts whose piece the scene holds, tagged as their notation.
QSet<const Notation *> drawnSlurStarts(const Score &score)
{
    QSet<const Notation *> drawn;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!qgraphicsitem_cast<const QGraphicsPathItem *>(item) || itemTag(item, KeyItemType).toInt() != ItemNotation)
            continue;
        int m = -1, p = -1, v = -1, n = -1, k = -1;
        Score::getItemDataNotation(item, &m, &p, &v, &n, &k);
        const Voice *voice = score.measures.value(m) ? score.measures[m]->voice(p, v) : nullptr;
        const Note *note = voice ? voice->notes.value(n) : nullptr;
        const Notation *notation = note ? note->notations.value(k) : nullptr;
        if (notation && notation->notationType == Slur
            && std::find(note->slurStartNotation.cbegin(), note->slurStartNotation.cend(), notation)
                != note->slurStartNotation.cend())
            drawn.insert(notation);
    }
    return drawn;
}

// Where the closed slur starts that the scene does not draw stand.
QStringList undrawnSlurStarts(const Score &score)
{
    const QSet<const Notation *> drawn = drawnSlurStarts(score);
    const QSet<const Notation *> closed = closedSlurStarts(score);
    QStringList missing;
    for (int m = 0; m < score.measures.size(); ++m) {
        for (int p = 0; p < score.parts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *voice = score.measures[m]->voice(p, v);
                for (int n = 0; voice && n < voice->notes.size(); ++n) {
                    for (const Notation *start : voice->notes[n]->slurStartNotation) {
                        if (start && closed.contains(start) && !drawn.contains(start))
                            missing.append(QStringLiteral("measure %1 part %2 voice %3 note %4").arg(m).arg(p).arg(v).arg(n));
                    }
                }
            }
        }
    }
    return missing;
}

} // namespace

void TestCorpusSweep::readEveryFile_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QFileInfoList files = QDir(folder).entryInfoList({"*.xml", "*.musicxml", "*.mxl"}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        QSKIP("The MusicXML test suite folder holds no files.");
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
}

void TestCorpusSweep::readEveryFile()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    QVERIFY2(takeFileBytes(score, bytes), qPrintable(score.readError));
    score.parseScoreXml(false, false);
    QVERIFY(prompter.asked.isEmpty());

    const FileCounts counts = countFile(bytes);
    if (!score.readError.isEmpty()) {
        // Only what the reader cannot hold may be refused: compressed and timewise files.
        const bool refusable = path.endsWith(QLatin1String(".mxl")) || counts.root == QLatin1String("score-timewise");
        QVERIFY2(refusable, qPrintable(score.readError));
        QVERIFY(score.measures.isEmpty());
        qInfo("Refused: %s", qPrintable(score.readError));
        return;
    }
    QCOMPARE(counts.root, QStringLiteral("score-partwise"));
    // Parts that the part list does not name are left out, with a log line.
    QCOMPARE(score.parts.size(), counts.listedParts);
    QVERIFY(score.parts.size() == counts.notesPerPart.size() || !score.logText.isEmpty());
    QCOMPARE(score.measures.size(), counts.firstPartMeasures);
    int notes = 0;
    for (int p = 0; p < qMin(counts.listedParts, int(counts.notesPerPart.size())); ++p)
        notes += counts.notesPerPart[p];
    QCOMPARE(modelNotes(score), notes);
}

void TestCorpusSweep::layOutEveryFile_data()
{
    readEveryFile_data();
}

void TestCorpusSweep::layOutEveryFile()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    Score score(QStringLiteral("1.0.0"), 0, false);
    score.fileText = xmlTextFromBytes(file.readAll());
    score.parseScoreXml(false, false);
    if (score.readFailed())
        return;
    const QString fault = layOutEveryWay(score);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestCorpusSweep::regenerateEveryFile_data()
{
    readEveryFile_data();
}

// Every file that reads is regenerated twice (the second build may read the model again) in
// both writing directions, its parts in staff notation and in traditional notations, with
// lyrics shown, joined by hyphens in the first build and by held lines in the second: pages
// and a frame per generated measure, every slur start that a stop closes drawn, never a crash
// or hang.
void TestCorpusSweep::regenerateEveryFile()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = xmlTextFromBytes(file.readAll());
    for (const sweep::SceneCase &sceneCase : sweep::sceneCases()) {
        Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
        if (!sweep::readForCase(score, path, text, sceneCase))
            QSKIP("The reader refuses this file.");
        for (int build = 0; build < 2; ++build) {
            score.style->lyricsLine = build == 1;
            QVERIFY(score.generateScore());
            QVERIFY(pageCount(score) >= 1);
            int frames = 0;
            for (const QGraphicsItem *item : score.scene->items()) {
                if (itemTag(item, KeyItemType).toInt() == ItemMeasure && dynamic_cast<const MeasureItem *>(item))
                    ++frames;
            }
            QCOMPARE(frames, int(score.measuresGen.size()));
            QVERIFY(score.scene->sceneRect().isValid());
            const QStringList undrawn = undrawnSlurStarts(score);
            QVERIFY2(undrawn.isEmpty(), qPrintable(QStringLiteral("slurs not drawn from ") + undrawn.join(QStringLiteral(", "))));
        }
    }
}

// Every file that states clefs, in staff notation: each clef a measure states (at its start)
// draws its glyph inside that measure, and every note under a C clef has its head on the
// place its pitch names under that clef's line. Prints the counts.
void TestCorpusSweep::staffClefsEveryFile()
{
    ScriptedPrompter prompter;
    static const QHash<QString, QString> glyphs {{"G", "ClefG"}, {"F", "ClefF"}, {"C", "ClefC"},
                                                 {"percussion", "ClefPercussion"}};
    int files = 0, clefs = 0, cNotes = 0;
    for (const QString &path : sweep::suiteFiles()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = xmlTextFromBytes(file.readAll());
        if (!text.contains(QLatin1String("<clef")))
            continue;
        Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
        if (!sweep::readForCase(score, path, text, {true, StaffNotation}) || !score.generateScore())
            continue;
        ++files;
        const Flow flow = score.page->flow();
        const double k = score.page->pixelPerMillimeter;
        QList<QPair<QString, double>> drawn;
        for (const QGraphicsItem *item : score.scene->items()) {
            if (const auto *svg = dynamic_cast<const FontGlyphItem *>(item); svg && !Scene::parentOf(svg))
                drawn.append({svg->elementId(), flow.along(svg->scenePos()) / k});
        }
        const QString name = QFileInfo(path).fileName();
        for (Measure *measure : std::as_const(score.measuresGen)) {
            for (int p = 0; p < score.numParts; ++p) {
                const MePart *mePart = measure->meParts.value(p);
                if (!mePart || mePart->restOnlyLine || !score.parts[p]->partOutput)
                    continue;
                for (int s = 0; s < std::min(score.parts[p]->nStaves, MaxStaves); ++s) {
                    const QString glyph = glyphs.value(mePart->clef[s].sign);
                    if (!mePart->clefGiven[s] || glyph.isEmpty())
                        continue;
                    ++clefs;
                    const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const auto &d) {
                        // Where the frame is drawn: a line deeper than its page is drawn smaller.
                        const QRectF frame = measure->drawn(measure->measureRect);
                        return d.first == glyph && d.second >= flow.start(frame) - 0.01 && d.second < flow.end(frame);
                    });
                    QVERIFY2(found, qPrintable(QStringLiteral("%1: %2 in measure %3").arg(name, glyph).arg(score.measures.indexOf(measure))));
                }
                for (int v = 0; v < MaxVoices; ++v) {
                    const Voice *voice = measure->voice(p, v);
                    if (!voice)
                        continue;
                    for (Note *note : voice->notes) {
                        const int step = int(QStringLiteral("CDEFGAB").indexOf(note->step));
                        if (note->rest || note->clef.sign != QLatin1String("C") || step < 0
                            || !measure->alignItemExists(p, v, note->topNoteItem))
                            continue;
                        const int line = note->clef.line ? note->clef.line : 3;
                        const int index = step + 7 * (note->octave - 4) + 2 * (line - 3)
                            - 7 * note->clef.octaveChange + note->octaveShiftIndex;
                        // Read where the line's full-size layout puts it: a line deeper than its
                        // page is drawn smaller.
                        const QRectF drawn = measure->getItem(p, v, note->topNoteItem)->sceneBoundingRect();
                        const QRectF head = measure->laid(QRectF(drawn.topLeft() / k, drawn.size() / k));
                        const double at = -flow.acrossSign() * (flow.across(head.center()) - measure->staffCenter(note->staff, p))
                            / (score.parts[p]->noteFontSize / 8);
                        QVERIFY2(qAbs(at - index) < 0.1, qPrintable(QStringLiteral("%1: measure %2, %3%4 at %5")
                                                                          .arg(name).arg(score.measures.indexOf(measure)).arg(note->step).arg(note->octave).arg(at)));
                        ++cNotes;
                    }
                }
            }
        }
    }
    if (files == 0)
        QSKIP("The MusicXML test suite is not beside the clone.");
    qInfo("%d files with clefs: %d stated clefs drawn, %d notes under C clefs on their lines", files, clefs, cNotes);
}

QTEST_MAIN(TestCorpusSweep)
#include "tst_corpussweep.moc"
