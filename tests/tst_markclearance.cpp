#include "collisions.h"
#include "io/xmltext.h"
#include "layout/alignitem.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsItemGroup>
#include <QTest>

// What a mark keeps clear of on whole pages of hand-made scores, measured on the drawn items:
// words too deep for their row go past their notes, not onto them; words start at their note;
// a mark at the low end of a rising slur stands by its note, not past the slur's peak; a
// rehearsal mark keeps off the bar lines, repeat dots and time signature it stands by.
class TstMarkClearance : public QObject
{
    Q_OBJECT

private slots:
    void marksPastTheirNotes_data();
    void marksPastTheirNotes();
    void wordsAtTheirNote_data();
    void wordsAtTheirNote();
    void dynamicAtSlurLowEnd_data();
    void dynamicAtSlurLowEnd();
    void wordsOverSlurRunningOn_data();
    void wordsOverSlurRunningOn();
    void rehearsalClearOfBarAndTime_data();
    void rehearsalClearOfBarAndTime();
    void rehearsalMarksInRow_data();
    void rehearsalMarksInRow();

private:
    ScriptedPrompter prompter;
};

namespace {

std::unique_ptr<Score> built(const QString &name, bool horizontal, int style)
{
    return sweep::builtText(xmlTextFromBytes(fileBytes(testDataPath(name))), horizontal, NotationStyle(style));
}

std::unique_ptr<Score> builtRow()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    return built(file, horizontal, style);
}

// Every notation style and writing direction the placement is written once for, for each file
// (named in the row where there are several).
void addEveryWay(std::initializer_list<const char *> files)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (const char *file : files) {
        const QByteArray named = files.size() > 1 ? QByteArray(file) + ' ' : QByteArray();
        for (const NotationStyle style : {StaffNotation, TozanTrad}) {
            for (const bool horizontal : {true, false}) {
                QTest::addRow("%s%s %s", named.constData(), style == StaffNotation ? "staff" : "Tozan",
                              horizontal ? "horizontal" : "vertical")
                    << QString::fromLatin1(file) << int(style) << horizontal;
            }
        }
    }
}

// The drawn words of the score with the note each stands at, by measure and part: the words'
// letters and the box of that note's glyph.
struct WordsAtNote
{
    QString text;
    int measure;
    int part;
    QRectF letters;
    QRectF note;
};

QList<WordsAtNote> wordsAtNotes(const Score &score)
{
    QList<WordsAtNote> found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = measure->voice(p, v);
                for (const Direction *direction : slot ? slot->directions : QList<Direction *>()) {
                    const Note *note = slot->notes.value(direction->refNoteNo);
                    const QGraphicsItem *text = direction->item;
                    if (direction->directionType != DirectionWords || !note || !text || text->scene() != score.scene
                        || !measure->alignItemExists(p, v, note->topNoteItem))
                        continue;
                    const QGraphicsItem *head = measure->getItem(p, v, note->topNoteItem);
                    if (head && head->scene() == score.scene)
                        found.append({direction->text, m, p, collisions::inkOf(*text), head->sceneBoundingRect()});
                }
            }
        }
    }
    return found;
}

// A rehearsal mark's box as drawn: the group its grip stands on.
QList<QRectF> rehearsalBoxes(const Score &score)
{
    QList<QRectF> found;
    for (const Measure *measure : score.measures) {
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < MaxVoices; ++v) {
                const Voice *slot = measure->voice(p, v);
                for (const Direction *direction : slot ? slot->directions : QList<Direction *>()) {
                    const QGraphicsItem *grip = direction->item;
                    if (direction->directionType != DirectionRehearsal || !grip || grip->scene() != score.scene
                        || !grip->isVisible())
                        continue;
                    for (const QGraphicsItem *item : score.scene->items(grip->sceneBoundingRect())) {
                        if (!Scene::parentOf(item) && qgraphicsitem_cast<const QGraphicsItemGroup *>(item)
                            && item->pos() == grip->pos())
                            found.append(item->sceneBoundingRect());
                    }
                }
            }
        }
    }
    return found;
}

// What a bar line is drawn with, by the box of its ink: its lines, its repeat dots, and the time
// signatures set beside it.
QList<std::pair<QString, QRectF>> barFurniture(const Score &score)
{
    QList<std::pair<QString, QRectF>> found;
    for (const QRectF &line : collisions::barLines(score))
        found.append({QStringLiteral("bar line"), line});
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible())
            continue;
        if (qgraphicsitem_cast<const QGraphicsEllipseItem *>(item) && item->zValue() == 0 && !Scene::parentOf(item))
            found.append({QStringLiteral("repeat dot"), item->sceneBoundingRect()});
        else if (collisions::isTimeSignature(*item))
            found.append({QStringLiteral("time signature"), item->sceneBoundingRect()});
    }
    return found;
}

// The part whose staff or row centre stands nearest `across` in `measure` (scene units).
int nearestPart(const Score &score, int measure, const QRectF &letters)
{
    // By what the reader sees beside the words: the nearest notes across, in their measure,
    // with the octave marks drawn at them.
    const Flow flow = score.page->flow();
    const auto [low, high] = std::minmax(flow.across(letters.topLeft()), flow.across(letters.bottomRight()));
    int nearest = -1;
    double distance = 0.0;
    for (const collisions::Placed &note : collisions::placedSymbols(score)) {
        if ((note.kind != ItemNote && note.kind != ItemOctaveInstruction) || note.measure != measure)
            continue;
        const auto [noteLow, noteHigh] = std::minmax(flow.across(note.box.topLeft()), flow.across(note.box.bottomRight()));
        const double d = std::max({0.0, noteLow - high, low - noteHigh});
        if (nearest < 0 || d < distance) {
            nearest = note.part;
            distance = d;
        }
    }
    return nearest;
}

} // namespace

void TstMarkClearance::marksPastTheirNotes_data()
{
    addEveryWay({"marks-drum-words.xml", "marks-words-accidentals.xml"});
}

// Words of two lines and two words side by side over a drum part at the top of its line, beamed
// above and below, whose row makes room for one line of words: each stands past the notes,
// stems and beams, off the bar lines and off the other words, out of its row if need be. Words
// over a chord whose flats stand high before its heads, the words ending between the two: they
// keep off the flats too, which are drawn as glyphs of their own.
void TstMarkClearance::marksPastTheirNotes()
{
    const auto score = builtRow();
    QVERIFY(score);
    using namespace collisions;
    const Faults own = findMarksOverOwnPart(*score);
    QVERIFY(own.examined >= 3);
    const Faults faults = own + findBarLinesThroughMarks(*score) + findMarksOverMarks(*score);
    const QStringList found = faults.select({Fault::MarkOverNote, Fault::MarkOverLine, Fault::BarLineThroughMark,
                                             Fault::MarkOverMark});
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

void TstMarkClearance::wordsAtTheirNote_data()
{
    addEveryWay({"marks-words-after-rest.xml"});
}

// A piano's words at the chord after two rests, over the line's first row, and three voices'
// words at their first note after two rests, in a measure wide enough to hold them but not from
// their note on. They run on past the bar line, which in every row stops short of them: each
// starts at its note, not drawn back over the rests, and stands by its own part, nearer it than
// any other.
void TstMarkClearance::wordsAtTheirNote()
{
    const auto score = builtRow();
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const QList<WordsAtNote> words = wordsAtNotes(*score);
    QCOMPARE(words.size(), 4);
    QStringList faults;
    for (const WordsAtNote &w : words) {
        const double before = flow.start(w.note) - flow.start(w.letters);
        if (before > 0.5 * k)
            faults.append(QStringLiteral("%1 (part %2) %3 mm before its note").arg(w.text).arg(w.part).arg(before / k, 0, 'f', 1));
        const int by = nearestPart(*score, w.measure, w.letters);
        if (by != w.part)
            faults.append(QStringLiteral("%1 (part %2) by part %3").arg(w.text).arg(w.part).arg(by));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkClearance::dynamicAtSlurLowEnd_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("measure");
    QTest::addColumn<bool>("horizontal");
    for (const bool horizontal : {true, false}) {
        const char *way = horizontal ? "horizontal" : "vertical";
        QTest::addRow("rising from it, staff %s", way) << QStringLiteral("marks-slur-low-end.xml") << 0 << horizontal;
        QTest::addRow("falling to it from the measure before, staff %s", way)
            << QStringLiteral("marks-slur-carried-low-end.xml") << 1 << horizontal;
    }
}

// A dynamic over the low end of a slur whose other end stands on the first measure's last note,
// far higher: a slur rising from the dynamic's note over three notes, each a fourth higher, or
// one falling to it from the measure before. At its note the slur stands hardly past the note,
// so the dynamic stands just past the slur's low end, well short of the high note, and clear of
// the slur and notes.
void TstMarkClearance::dynamicAtSlurLowEnd()
{
    QFETCH(QString, file);
    QFETCH(int, measure);
    QFETCH(bool, horizontal);
    const auto score = built(file, horizontal, StaffNotation);
    QVERIFY(score);
    QVERIFY(score->measures.size() > measure);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const Voice *voice = score->measures[measure]->voice(0, 0);
    const Voice *first = score->measures.first()->voice(0, 0);
    QVERIFY(voice && voice->directions.size() == 1 && first && first->notes.size() == 4);
    const Direction &dynamic = *voice->directions.first();
    const Note *atMark = voice->notes.value(dynamic.refNoteNo);
    QVERIFY(atMark);
    const QGraphicsItem *mark = dynamic.item;
    const QGraphicsItem *low = score->measures[measure]->getItem(0, 0, atMark->topNoteItem);
    const QGraphicsItem *high = score->measures.first()->getItem(0, 0, first->notes.last()->topNoteItem);
    QVERIFY(mark && low && high);
    // How far out towards the first part's edge a box reaches (mm).
    const auto outOf = [&](const QRectF &box, bool nearSide) {
        const double a = -flow.acrossSign() * flow.across(box.topLeft());
        const double b = -flow.acrossSign() * flow.across(box.bottomRight());
        return (nearSide ? std::min(a, b) : std::max(a, b)) / k;
    };
    const double markNear = outOf(collisions::inkOf(*mark), true);
    const double lowTop = outOf(low->sceneBoundingRect(), false);
    const double highTop = outOf(high->sceneBoundingRect(), false);
    QVERIFY2(markNear < highTop, qPrintable(QStringLiteral("the dynamic stands %1 mm past its note, the high note's head %2 mm")
                                                .arg(markNear - lowTop, 0, 'f', 1).arg(highTop - lowTop, 0, 'f', 1)));
    const QStringList faults = collisions::findMarksOverOwnPart(*score).select({collisions::Fault::MarkOverNote, collisions::Fault::MarkOverLine});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkClearance::wordsOverSlurRunningOn_data()
{
    addEveryWay({"marks-slur-running-on.xml"});
}

// Words over the last note of a measure, where a slur starts that rises steeply to a high note
// opening the next measure: the words run on over the slur's rise, and stand past it there, not
// only past where it starts.
void TstMarkClearance::wordsOverSlurRunningOn()
{
    const auto score = builtRow();
    QVERIFY(score);
    const collisions::Faults own = collisions::findMarksOverOwnPart(*score);
    QVERIFY(own.examined >= 1);
    const QStringList faults = own.select({collisions::Fault::MarkOverNote, collisions::Fault::MarkOverLine});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkClearance::rehearsalClearOfBarAndTime_data()
{
    addEveryWay({"marks-rehearsal-repeat.xml"});
}

// A rehearsal mark at a measure that opens with a repeat bar line and a new time signature keeps
// off the bar line's strokes and dots and off the signature.
void TstMarkClearance::rehearsalClearOfBarAndTime()
{
    const auto score = builtRow();
    QVERIFY(score);
    const double slack = 0.1 * score->page->pixelPerMillimeter;
    const QList<QRectF> marks = rehearsalBoxes(*score);
    QCOMPARE(marks.size(), 1);
    const QList<std::pair<QString, QRectF>> furniture = barFurniture(*score);
    QVERIFY(std::any_of(furniture.cbegin(), furniture.cend(), [](const auto &f) { return f.first == QLatin1String("repeat dot"); }));
    QStringList faults;
    for (const auto &[what, box] : furniture) {
        if (collisions::overlaps(marks.first(), box, slack))
            faults.append(QStringLiteral("rehearsal mark over a ") + what);
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstMarkClearance::rehearsalMarksInRow_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (const NotationStyle style : {StaffNotation, TozanTrad}) {
        for (const bool horizontal : {true, false}) {
            const char *way = horizontal ? "horizontal" : "vertical";
            const char *notation = style == StaffNotation ? "staff" : "Tozan";
            QTest::addRow("two, %s %s", notation, way) << QStringList {"A", "B"} << int(style) << horizontal;
            QTest::addRow("three, %s %s", notation, way) << QStringList {"A", "Test", "Crc"} << int(style) << horizontal;
        }
    }
}

// Several rehearsal marks at one note of a high-lying measure stand one after the other along
// time, in their order and apart, at the line's edge past the notes: none on a note, and each
// inside the frame.
void TstMarkClearance::rehearsalMarksInRow()
{
    QFETCH(QStringList, texts);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QString marks;
    for (const QString &text : std::as_const(texts))
        marks += QStringLiteral("<direction placement=\"above\"><direction-type><rehearsal>%1</rehearsal></direction-type></direction>").arg(text);
    const QString note = QStringLiteral("<note><pitch><step>C</step><octave>6</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>");
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list>"
                                       "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                                       "<clef><sign>G</sign><line>2</line></clef></attributes>%1%2%2%2%2</measure></part></score-partwise>")
                            .arg(marks, note);
    ScriptedPrompter prompter;
    const auto score = sweep::builtText(xml, horizontal, NotationStyle(style));
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double air = 0.5 * score->page->pixelPerMillimeter;
    const QList<QRectF> boxes = rehearsalBoxes(*score);
    QCOMPARE(boxes.size(), texts.size());
    for (int i = 1; i < boxes.size(); ++i)
        QVERIFY2(flow.start(boxes[i]) >= flow.end(boxes[i - 1]) + air,
                 qPrintable(QStringLiteral("%1 starts %2 mm after the mark before it").arg(texts[i]).arg((flow.start(boxes[i]) - flow.end(boxes[i - 1])) / score->page->pixelPerMillimeter)));
    const collisions::Faults faults = collisions::runChecks(*score, collisions::pageAndRoomChecks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstMarkClearance)
#include "tst_markclearance.moc"
