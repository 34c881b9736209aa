#include "collisions.h"
#include "model/page.h"
#include "model/part.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QTest>

using collisions::Fault;

// Small hand-written scores of the marks whose room the row fitting forecasts short on real
// pages, so that the build moves them out of their place: into the next part's row, to the
// other side of their notes, onto their own notes or onto other marks. Each is drawn in staff
// notation, Tozan and Kinko, both writing directions, with every page check and the check of the
// rows' depth: a case finds the faults its table of open faults lists, as many of each kind, and
// no other.
//
// marks-words-then-hairpin: two parts' words below a measure's first note and a crescendo below
//   from its third note to its end; the upper part's wedge is drawn over the lower part.
// marks-words-under-beam: words above a part whose high notes' stems point down, under the beam
//   of the part over it, whose low notes' stems point down too.
// marks-voices-words-lyrics: four voices with lyrics, words above each at its first note, the
//   words longer than their short measure.
// marks-piano-cres-cen-do: a piano's crescendo spelt out in three words above, two of them in
//   one short measure, ten measures to the line.
// marks-drum-words-one-note: three names of instruments above one drum note, under a flute's
//   beams below its staff.
// marks-word-below-tempo: words below at the note of the lower part where a tempo word stands
//   above.
// marks-drum-rolls-crescendo: two drum parts' crescendos below accented notes with tremolo rolls.
// marks-choir-after-rest: three voices' words at the note after their first measure's rest.
// marks-words-run-on: a voice's and a piano's words at each measure's last beat, running on
//   into the next measure, as long as the words' row allows.
// marks-words-measure-end: two parts' words after a measure's last note, one unplaced ("Fine"),
//   one named above ("Menuetto da Capo"), which down the page stands on the named side.
// marks-ties-slurs: a dynamic below a low note tied over the bar line, and words below notes
//   under a slur that bows below and closes at a note that starts one bowing above.
// marks-edge-hidden-row: a rehearsal mark, a tempo mark and a segno held by a part that rests
//   through the second line, whose row it leaves out there, over the high notes of the row
//   shown first.
// marks-in-joined-rest: words, dynamics and hairpins of two parts in measures the file joins into
//   one multi-measure rest, between measures of notes.
// marks-slur-across-staves: a piano's slur bowing below from the lower staff's first note (its
//   second voice) up to the upper staff's last note (its first voice), words above the lower
//   staff where the slur crosses the gap between the staves.
class TstMarkFixtures : public QObject
{
    Q_OBJECT

private slots:
    void staffPages_data();
    void staffPages();
    void tozanPages_data();
    void tozanPages();
    void kinkoPages_data();
    void kinkoPages();

private:
    void pagesIn(NotationStyle style);
};

namespace {

const char *const markFixtures[] = {
    "marks-words-then-hairpin.xml", "marks-words-under-beam.xml",     "marks-voices-words-lyrics.xml",
    "marks-piano-cres-cen-do.xml",  "marks-drum-words-one-note.xml",  "marks-word-below-tempo.xml",
    "marks-drum-rolls-crescendo.xml", "marks-choir-after-rest.xml", "marks-words-run-on.xml",
    "marks-words-measure-end.xml",  "marks-ties-slurs.xml",           "marks-edge-hidden-row.xml",
    "marks-in-joined-rest.xml",
    "marks-slur-across-staves.xml",
    "marks-line-sides.xml",
};

// A row per fixture and writing direction.
void addMarkRows(NotationStyle style)
{
    QStringList paths;
    for (const char *file : markFixtures)
        paths.append(testDataPath(QLatin1String(file)));
    sweep::addCaseRows(paths, style);
}

// The faults the page checks find on the fixtures, by case and kind, and how many: a fault found
// more or fewer times, or of another kind, fails its case. Each fixture shows its own: wedges,
// words and dynamics set down in the next part's row, words on their own stems, words on words,
// bar lines through words that run past their short measure. Placing each mark where the row
// fitting keeps its room mends them.
const QList<collisions::OpenFault> &openMarkFaults()
{
    static const QList<collisions::OpenFault> faults {
    };
    return faults;
}

} // namespace

void TstMarkFixtures::pagesIn(NotationStyle style)
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, style);
    QVERIFY2(score, "the file does not read");
    const collisions::Faults found = collisions::runChecks(*score, collisions::pageAndRoomChecks());
    const QStringList beyond = collisions::beyondOpenFaultsOfRow(openMarkFaults(), found);
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1String("; "))));
}

void TstMarkFixtures::staffPages_data()
{
    addMarkRows(StaffNotation);
}

void TstMarkFixtures::staffPages()
{
    pagesIn(StaffNotation);
}

void TstMarkFixtures::tozanPages_data()
{
    addMarkRows(TozanTrad);
}

void TstMarkFixtures::tozanPages()
{
    pagesIn(TozanTrad);
}

void TstMarkFixtures::kinkoPages_data()
{
    addMarkRows(KinkoTrad);
}

void TstMarkFixtures::kinkoPages()
{
    pagesIn(KinkoTrad);
}

QTEST_MAIN(TstMarkFixtures)
#include "tst_markfixtures.moc"
