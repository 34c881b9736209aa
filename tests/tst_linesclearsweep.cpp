#include "collisions.h"
#include "scene/scene.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

// Syllables clear of their part's rhythm lines, and octave brackets clear of the note heads
// they span: over the real scores and the suite's files that show either, and over small
// fixtures, in staff, Tozan and Kinko notation, both writing directions.
class TstLinesClearSweep : public QObject
{
    Q_OBJECT

private slots:
    void syllablesOffRhythmLines_data();
    void syllablesOffRhythmLines();
    void octaveBracketsPastNotes_data();
    void octaveBracketsPastNotes();
    void wedgesPastTheirNotes_data();
    void wedgesPastTheirNotes();
    void brokenBeamsStayInTheirMeasure_data();
    void brokenBeamsStayInTheirMeasure();
};

namespace {

// The rows: both writing directions, each in staff, Tozan and Kinko notation.
void addStyleRows()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoTrad})
            QTest::addRow("%s %s", horizontal ? "horizontal" : "vertical",
                          style == StaffNotation ? "staff" : style == TozanTrad ? "Tozan" : "Kinko")
                << horizontal << int(style);
    }
}

// The suite's files named; empty where the suite is not.
QStringList suiteFilesNamed(const QStringList &names)
{
    const QString suite = corpusPath();
    if (suite.isEmpty())
        return {};
    QStringList paths;
    for (const QString &name : names)
        paths.append(QDir(suite).absoluteFilePath(name));
    return paths;
}

// The real scores beside the suite; empty where the suite is not.
QStringList realScores()
{
    return sweep::realScoreFiles(1);
}

// What `check` finds in each file, every part in `style`, lyrics shown, each fault led by its
// file's name.
QStringList faultsIn(const QStringList &paths, bool horizontal, NotationStyle style,
                     const std::function<QStringList(const Score &)> &check)
{
    QStringList found;
    for (const QString &path : paths) {
        const std::unique_ptr<Score> score = sweep::generated(path, horizontal, style);
        const QString name = QFileInfo(path).fileName() + QStringLiteral(": ");
        if (!score) {
            found.append(name + QStringLiteral("unreadable"));
            continue;
        }
        for (const QString &fault : check(*score))
            found.append(name + fault);
    }
    return found;
}

// One fault per piece of a dashed line's group (its dashes, its hook, the 8 of an octave
// bracket) drawn over a note's octave mark, by more than the quarter millimetre of air a
// glyph's box carries.
QStringList bracketsOverOctaveMarks(const Score &score)
{
    const double air = 0.25 * score.page->pixelPerMillimeter;
    QList<QRectF> marks;
    QSet<const QGraphicsItem *> groups;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (line && line->pen().style() == Qt::DashLine && Scene::parentOf(item))
            groups.insert(Scene::parentOf(item));
        if (item->isVisible() && itemTag(item, KeyItemType).toInt() == ItemOctaveInstruction)
            marks.append(item->sceneBoundingRect().adjusted(air, air, -air, -air));
    }
    QStringList found;
    for (const QGraphicsItem *group : std::as_const(groups)) {
        for (const QGraphicsItem *piece : group->childItems()) {
            if (!collisions::inks(*piece))
                continue;
            for (const QRectF &mark : std::as_const(marks)) {
                if (piece->sceneBoundingRect().intersects(mark))
                    found.append(QStringLiteral("a dashed line's piece over an octave mark"));
            }
        }
    }
    return found;
}

} // namespace

void TstLinesClearSweep::syllablesOffRhythmLines_data()
{
    addStyleRows();
}

// Songs, chorales and madrigals, the suite's two voices on a staff and lyrics over two staves:
// no syllable lies on a rhythm line of its part, neither a Kinko bundle carried on into a
// measure from the one before, nor a Tozan line of a beam whose file leaves it open.
void TstLinesClearSweep::syllablesOffRhythmLines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const QStringList paths = realScores()
        + suiteFilesNamed({"42a-MultiVoice-TwoVoicesOnStaff-Lyrics.xml", "43f-MultiStaff-Lyrics.xml"});
    if (paths.isEmpty())
        QSKIP("The MusicXML suite is not there.");
    const QStringList found = faultsIn(paths, horizontal, NotationStyle(style), [](const Score &score) {
        return collisions::findOverlaps(score).select({collisions::Fault::LyricOverRhythmLine});
    });
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(found.size()) + found.mid(0, 12).join(u"; ")));
}

void TstLinesClearSweep::octaveBracketsPastNotes_data()
{
    addStyleRows();
}

// An 8va over notes on many ledger lines and an 8vb under low ones, and both over two voices
// and chords: each bracket stands past the note heads it spans and their octave marks, and
// the page still reads: nothing off its paper or over another part.
void TstLinesClearSweep::octaveBracketsPastNotes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    QStringList paths {testDataPath(QStringLiteral("octave-high.xml")), testDataPath(QStringLiteral("octave-voices.xml"))};
    paths += suiteFilesNamed({"33da-Spanners-OctaveShifts-before.xml", "33db-Spanners-OctaveShifts-after.xml"});
    const QStringList found = faultsIn(paths, horizontal, NotationStyle(style), [](const Score &score) {
        collisions::Faults faults = collisions::findDashesOverNotes(score);
        faults += collisions::runChecks(score, collisions::readerChecks());
        return QStringList(faults) + collisions::findOverlaps(score).select({collisions::Fault::OverOtherPart})
            + bracketsOverOctaveMarks(score);
    });
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(found.size()) + found.mid(0, 12).join(u"; ")));
}

void TstLinesClearSweep::wedgesPastTheirNotes_data()
{
    addStyleRows();
}

// The real scores' hairpins and dashed lines that run over several measures, a piano's under
// its upper staff among them: each stands past the notes of every measure it crosses, and
// past those of its own staff alone.
void TstLinesClearSweep::wedgesPastTheirNotes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const QStringList paths = realScores();
    if (paths.isEmpty())
        QSKIP("The MusicXML suite is not there.");
    const QStringList found = faultsIn(paths, horizontal, NotationStyle(style), [](const Score &score) {
        return collisions::findMarksOverOwnPart(score).select({collisions::Fault::WedgeOverNote})
            + collisions::findDashesOverNotes(score);
    });
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(found.size()) + found.mid(0, 12).join(u"; ")));
}

void TstLinesClearSweep::brokenBeamsStayInTheirMeasure_data()
{
    addStyleRows();
}

// A beam the file opens and never ends, and ends twice measures later: each rhythm line of the
// part runs inside the measure it is drawn for, none from the open begin to the late end.
void TstLinesClearSweep::brokenBeamsStayInTheirMeasure()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(testDataPath(QStringLiteral("beams-broken.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    const Flow flow = score->page->flow();
    const double ppm = score->page->pixelPerMillimeter;
    // A line's pen reaches past its ends by less than a quarter millimetre.
    const double air = 0.25 * ppm;
    int lines = 0;
    for (const collisions::Placed &line : collisions::placedSymbols(*score)) {
        if (line.kind != collisions::RhythmLine)
            continue;
        ++lines;
        const QRectF measure = score->measures[line.measure]->measureRect;
        QVERIFY2(flow.start(line.box) >= flow.start(measure) * ppm - air && flow.end(line.box) <= flow.end(measure) * ppm + air,
                 qPrintable(QStringLiteral("a line of measure %1 runs out of it").arg(line.measure + 1)));
    }
    // Staff notation draws its beams as no rhythm lines; the others draw the eighths' lines.
    QVERIFY(style == StaffNotation || lines > 0);
}

QTEST_MAIN(TstLinesClearSweep)
#include "tst_linesclearsweep.moc"
