// Engraving rules of staff notation measured on the regenerated scene of a fixture, in both
// writing directions: stems, beams, ledger lines, accidentals, dots, seconds, cross-staff
// beams and glissandi split over a system break; clefs of every sign and line with the notes
// and key signatures they place, note heads of other shapes, the rarer accidentals.

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/mypath.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QTest>

#include <utility>

namespace {

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Measures of the fixture (from 0).
constexpr int firstScaleUp = 0;
constexpr int firstScaleDown = 5;
constexpr int chords = 10;
constexpr int risingFalling = 11;
constexpr int levelAndFar = 12;
constexpr int graceAndDots = 13;
constexpr int tremolos = 14;
constexpr int glissStart = 15;
constexpr int glissStop = 16;
constexpr int crossStaff = 17;
constexpr int wholeChord = 18;

class Engraving
{
public:
    explicit Engraving(bool horizontal, const QString &name = QStringLiteral("staff-engraving.xml"))
    {
        score.setXml(name, readTextFile(testDataPath(name)));
        score.parseScoreXml(false, false);
        score.page->scoreHorizontalQ = horizontal;
        score.generateScore();
        fs = score.parts[0]->noteFontSize;
        step = fs / 8;
    }

    Flow flow() const { return score.page->flow(); }
    const QList<Note *> &notes(int m, int voice = 0) const { return score.measures[m]->voice(0, voice)->notes; }
    QList<AlignItem *> &items(int m) const { return *score.measures[m]->alignItems(0, 0); }
    QRectF rectOf(const QGraphicsItem *item) const
    {
        const QRectF r = item->sceneBoundingRect();
        const double k = score.page->pixelPerMillimeter;
        return QRectF(r.topLeft() / k, r.size() / k);
    }
    QRectF headRect(int m, const Note *note) const
    {
        return rectOf(score.measures[m]->getItem(0, note->voice - 1, note->topNoteItem));
    }
    // Pitch height of an across coordinate: larger is higher.
    double pitch(double across) const { return -flow().acrossSign() * across; }
    double alongStart(const QRectF &r) const { return flow().start(r); }
    double alongEnd(const QRectF &r) const { return flow().end(r); }
    double alongCentre(const QRectF &r) const { return flow().along(r.center()); }
    double acrossCentre(const QRectF &r) const { return flow().across(r.center()); }
    // The pitch range of a rectangle.
    QPair<double, double> pitchRange(const QRectF &r) const
    {
        const double a = pitch(flow().across(r.topLeft()));
        const double b = pitch(flow().across(r.bottomRight()));
        return {std::min(a, b), std::max(a, b)};
    }
    double stemEnd(int m, const Note *note) const
    {
        return pitch(score.measures[m]->staffCenter(note->staff, 0) + note->stemEndLoc);
    }
    // The item of the note named `prefix` (in this direction), after its head.
    const AlignItem *after(int m, const Note *note, const QString &prefix) const
    {
        const QList<AlignItem *> &list = items(m);
        for (int i = note->topNoteItem + 1; i < list.size(); ++i) {
            if (list[i]->name.startsWith(prefix))
                return list[i];
        }
        return nullptr;
    }

    // The glyphs put straight into the scene (clefs, keys) whose names begin with one of
    // `prefixes` (in this direction), inside measure m along.
    QList<const FontGlyphItem *> sceneGlyphs(int m, const QStringList &prefixes) const
    {
        QList<const FontGlyphItem *> found;
        const QRectF measure = score.measures[m]->measureRect;
        for (const QGraphicsItem *item : score.scene->items()) {
            const auto *svg = dynamic_cast<const FontGlyphItem *>(item);
            if (!svg || Scene::parentOf(svg))
                continue;
            const QString id = svg->elementId();
            const bool named = std::any_of(prefixes.begin(), prefixes.end(), [&](const QString &prefix) {
                return id == flow().glyphName(prefix) || id.startsWith(prefix + QLatin1Char('_'))
                    || (id.startsWith(prefix) && id.endsWith(flow().glyphSuffix()));
            });
            const double along = alongStart(rectOf(svg));
            if (named && along >= flow().start(measure) - 0.01 && along < flow().end(measure))
                found.append(svg);
        }
        return found;
    }
    // The staff lines drawn across measure m, in staff steps above its middle line, lowest first.
    QList<double> staffLineSteps(int m) const
    {
        const Measure *measure = score.measures[m];
        const double along = flow().along(measure->measureRect.center());
        QList<double> found;
        for (const QGraphicsItem *item : score.scene->items()) {
            if (!qgraphicsitem_cast<const QGraphicsRectItem *>(item))
                continue;
            const QRectF r = rectOf(item);
            const double steps = stepsAt(r, m);
            if (flow().across(r.size()) < 0.05 * fs && flow().start(r) < along && flow().end(r) > along
                && qAbs(steps) < 5)
                found.append(steps);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Staff steps above the middle line of the first staff: the centre and range of an item.
    double stepsAt(const QRectF &r, int m = 0) const
    {
        return pitch(acrossCentre(r) - score.measures[m]->staffCenter(0, 0)) / step;
    }
    QPair<double, double> stepRange(const QRectF &r, int m = 0) const
    {
        const double middle = pitch(score.measures[m]->staffCenter(0, 0));
        const QPair<double, double> range = pitchRange(r);
        return {(range.first - middle) / step, (range.second - middle) / step};
    }

    ScriptedPrompter prompter;
    Score score {QString(), 0, false};
    double fs = 0.0;
    double step = 0.0;
};

} // namespace

class TstStaffEngraving : public QObject
{
    Q_OBJECT

private slots:
    void stemsBesideHeads_data() { addDirections(); }
    void stemsBesideHeads();
    void chordStemsSpanTheChord_data() { addDirections(); }
    void chordStemsSpanTheChord();
    void beamsFollowTheGroup_data() { addDirections(); }
    void beamsFollowTheGroup();
    void beamsClearHeads_data() { addDirections(); }
    void beamsClearHeads();
    void ledgerLinesOutsideTheStaff_data() { addDirections(); }
    void ledgerLinesOutsideTheStaff();
    void accidentalsBeforeHeads_data() { addDirections(); }
    void accidentalsBeforeHeads();
    void secondsDoNotOverlap_data() { addDirections(); }
    void secondsDoNotOverlap();
    void dotsInSpaces_data() { addDirections(); }
    void dotsInSpaces();
    void crossStaffStemsMeetBetweenStaves_data() { addDirections(); }
    void crossStaffStemsMeetBetweenStaves();
    void glissandoSplitOverABreak_data() { addDirections(); }
    void glissandoSplitOverABreak();
    void tremoloStrokesMoveTheBeam_data() { addDirections(); }
    void tremoloStrokesMoveTheBeam();
    void malformedBeamGroupsDrawNothing_data();
    void malformedBeamGroupsDrawNothing();
    void clefsPlaceNotesAndKeys_data();
    void clefsPlaceNotesAndKeys();
    void clefChangeInsideAPart_data() { addDirections(); }
    void clefChangeInsideAPart();
    void clefChangeAfterLastNote_data();
    void clefChangeAfterLastNote();
    void voicesAfterAPartialBackup_data() { addDirections(); }
    void voicesAfterAPartialBackup();
    void statedHeadsAndAccidentals_data();
    void statedHeadsAndAccidentals();
    void unstatedStemsChosen_data();
    void unstatedStemsChosen();
    void unstatedBeamsDrawn_data() { addDirections(); }
    void unstatedBeamsDrawn();
    void chosenStemsAreNotWritten();
    void wholeMeasureRestsCentred_data();
    void wholeMeasureRestsCentred();
    void timeSymbolsDrawn_data();
    void timeSymbolsDrawn();
};

void TstStaffEngraving::stemsBesideHeads()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    int checked = 0;
    for (int m = firstScaleUp; m < chords; ++m) {
        for (const Note *note : e.notes(m)) {
            if (note->rest)
                continue;
            const AlignItem *stem = e.after(m, note, QStringLiteral("Stem"));
            QVERIFY(stem);
            const QRectF head = e.headRect(m, note);
            const QRectF stemRect = e.rectOf(stem->item);
            const bool up = note->stemType == StemUp;
            QCOMPARE(up, m < firstScaleDown);
            // Going up on the head's right, going down on its left.
            if (up)
                QVERIFY(e.alongCentre(stemRect) > e.alongCentre(head));
            else
                QVERIFY(e.alongCentre(stemRect) < e.alongCentre(head));
            // From the head to its free end, nearly three spaces long at least.
            const auto range = e.pitchRange(stemRect);
            const double headPitch = e.pitch(e.acrossCentre(head));
            QVERIFY(range.first <= headPitch + 0.1 * e.fs && range.second >= headPitch - 0.1 * e.fs);
            QVERIFY2(range.second - range.first >= 5.5 * e.step, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(m).arg(note->step).arg(note->octave).arg((range.second - range.first) / e.step)));
            const double freeEnd = up ? range.second : range.first;
            QVERIFY(qAbs(freeEnd - e.stemEnd(m, note)) < 0.1 * e.fs);
            ++checked;
        }
    }
    QCOMPARE(checked, 36);
}

// A chord's one stem runs from its far head past its near one, by the stem's length.
void TstStaffEngraving::chordStemsSpanTheChord()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    const QList<Note *> &notes = e.notes(chords);
    int checked = 0;
    for (int n = 0; n < notes.size(); n += notes[n]->numChordNotes) {
        const Note *base = notes[n];
        QCOMPARE(base->numChordNotes, 3);
        double low = 1e9;
        double high = -1e9;
        for (int i = n; i < n + base->numChordNotes; ++i) {
            const double head = e.pitch(e.acrossCentre(e.headRect(chords, notes[i])));
            low = std::min(low, head);
            high = std::max(high, head);
        }
        const AlignItem *stem = e.after(chords, notes[n + base->numChordNotes - 1], QStringLiteral("Stem"));
        QVERIFY(stem);
        const auto range = e.pitchRange(e.rectOf(stem->item));
        const bool up = base->stemType == StemUp;
        const double far = up ? low : high;
        const double near = up ? high : low;
        QVERIFY2(qAbs((up ? range.first : range.second) - far) < 0.1 * e.fs, qPrintable(QString::number(n)));
        const double beyond = up ? range.second - near : near - range.first;
        // Three spaces at least past the near head.
        QVERIFY2(beyond > 6 * e.step, qPrintable(QStringLiteral("%1: %2").arg(n).arg(beyond / e.step)));
        QVERIFY(qAbs((up ? range.second : range.first) - e.stemEnd(chords, base)) < 0.1 * e.fs);
        ++checked;
    }
    QCOMPARE(checked, 4);
    // Quarters have no flag; a chord of whole notes, which the file gives no stem, has none.
    const auto named = [&](int m, const QString &prefix) {
        return std::count_if(e.items(m).begin(), e.items(m).end(),
                             [&](const AlignItem *item) { return item->name.startsWith(prefix); });
    };
    QCOMPARE(named(chords, QStringLiteral("Flag")), 0);
    QCOMPARE(e.notes(wholeChord).size(), 3);
    QCOMPARE(named(wholeChord, QStringLiteral("WholeNote")), 3);
    QCOMPARE(named(wholeChord, QStringLiteral("Stem")), 0);
    QCOMPARE(named(wholeChord, QStringLiteral("Flag")), 0);
}

void TstStaffEngraving::beamsFollowTheGroup()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    const auto slope = [&](int m, int first) {
        return e.stemEnd(m, e.notes(m)[first + 3]) - e.stemEnd(m, e.notes(m)[first]);
    };
    QVERIFY(slope(risingFalling, 0) > 0.0);
    QVERIFY(slope(risingFalling, 4) < 0.0);
    QCOMPARE(slope(levelAndFar, 0), 0.0);
    // A level group's stems end on one line.
    for (int n = 0; n < 4; ++n)
        QCOMPARE(e.stemEnd(levelAndFar, e.notes(levelAndFar)[n]),
                 e.stemEnd(levelAndFar, e.notes(levelAndFar)[0]));
    int polygons = 0;
    for (QGraphicsItem *item : e.score.scene->items())
        polygons += qgraphicsitem_cast<QGraphicsPolygonItem *>(item) != nullptr;
    // Four one-level groups, the grace pair, the dotted pair with its hook, two levels of
    // sixteenths and the cross-staff group.
    QCOMPARE(polygons, 4 + 1 + 2 + 2 + 1);
}

void TstStaffEngraving::beamsClearHeads()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    for (const int m : {risingFalling, levelAndFar, tremolos}) {
        for (const Note *note : e.notes(m)) {
            if (note->beams[0] == BeamNone)
                continue;
            const auto head = e.pitchRange(e.headRect(m, note));
            const double end = e.stemEnd(m, note);
            // The beam lies beyond every head, at least a stem's short length from it.
            if (note->stemType == StemUp)
                QVERIFY2(end - head.second > 0.4 * e.fs, qPrintable(QString::number(end - head.second)));
            else
                QVERIFY2(head.first - end > 0.4 * e.fs, qPrintable(QString::number(head.first - end)));
        }
    }
    // The far note of an upward group lifts the whole beam above itself.
    const QList<Note *> &far = e.notes(levelAndFar);
    QVERIFY(e.stemEnd(levelAndFar, far[4]) > e.pitchRange(e.headRect(levelAndFar, far[6])).second);
    // The sixteenths with three tremolo strokes keep room for them.
    const Note *trem = e.notes(tremolos)[2];
    QVERIFY(e.stemEnd(tremolos, trem) - e.pitch(e.acrossCentre(e.headRect(tremolos, trem)))
            > 0.9 * e.fs);
}

void TstStaffEngraving::ledgerLinesOutsideTheStaff()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    int lines = 0;
    for (int m = 0; m < e.score.measures.size(); ++m) {
        const Measure *measure = e.score.measures[m];
        for (const AlignItem *item : e.items(m)) {
            if (!item->name.startsWith(QLatin1String("AddedLine")))
                continue;
            const double centre = e.pitch(e.acrossCentre(e.rectOf(item->item))
                                          - measure->staffCenter(item->staff, 0));
            // Outside the five lines (two spaces from the middle), near an even index.
            QVERIFY2(qAbs(centre) > 2.5 * 2 * e.step, qPrintable(item->name));
            const double steps = centre / e.step;
            QVERIFY2(qAbs(steps - 2 * std::round(steps / 2)) < 0.5, qPrintable(QString::number(steps)));
            ++lines;
        }
    }
    // G3 (two), A3, B3, C4 twice each scale, A5, B5, C6 (two) twice, the chord's C4 and A3,
    // and the far C6.
    QVERIFY(lines >= 20);
}

void TstStaffEngraving::accidentalsBeforeHeads()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    const QList<Note *> &notes = e.notes(chords);
    for (int n = 0; n < notes.size(); n += notes[n]->numChordNotes) {
        double headsStart = 1e9;
        for (int j = n; j < n + notes[n]->numChordNotes; ++j)
            headsStart = std::min(headsStart, e.alongStart(e.headRect(chords, notes[j])));
        for (int i = notes[n]->firstNoteItem; i < notes[n]->topNoteItem; ++i) {
            const AlignItem *item = e.items(chords)[i];
            if (item->name.startsWith(QLatin1String("Sharp")) || item->name.startsWith(QLatin1String("Flat"))
                || item->name.startsWith(QLatin1String("Natural")))
                QVERIFY2(e.alongEnd(e.rectOf(item->item)) <= headsStart + 0.05 * e.fs,
                         qPrintable(item->name));
        }
    }
}

void TstStaffEngraving::secondsDoNotOverlap()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    const QList<Note *> &notes = e.notes(chords);
    int seconds = 0;
    for (int a = 0; a < notes.size(); ++a) {
        for (int b = a + 1; b < notes.size() && notes[b]->chord; ++b) {
            const int ia = e.score.getNote5LineIndex(e.score.measures[chords], 0, notes[a]);
            const int ib = e.score.getNote5LineIndex(e.score.measures[chords], 0, notes[b]);
            if (qAbs(ia - ib) > 1)
                continue;
            const QRectF ra = e.headRect(chords, notes[a]);
            const QRectF rb = e.headRect(chords, notes[b]);
            const double overlap = std::min(e.alongEnd(ra), e.alongEnd(rb))
                - std::max(e.alongStart(ra), e.alongStart(rb));
            QVERIFY2(overlap < 0.1 * e.fs, qPrintable(QString::number(overlap)));
            ++seconds;
        }
        if (notes[a]->numChordNotes > 1 && notes[a]->nthChord == 0) {
            // Heads of a second stand on both sides of the stem.
            bool left = false;
            bool right = false;
            const double stemAlong = e.alongCentre(e.rectOf(e.after(chords, notes[a + notes[a]->numChordNotes - 1], QStringLiteral("Stem"))->item));
            for (int j = a; j < a + notes[a]->numChordNotes; ++j) {
                const double c = e.alongCentre(e.headRect(chords, notes[j]));
                left = left || c < stemAlong;
                right = right || c > stemAlong;
            }
            QCOMPARE(left && right, notes[a]->flipExists);
        }
    }
    QCOMPARE(seconds, 6);
}

void TstStaffEngraving::dotsInSpaces()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    int dots = 0;
    const Measure *measure = e.score.measures[graceAndDots];
    for (const AlignItem *item : e.items(graceAndDots)) {
        if (!item->name.startsWith(QLatin1String("Dot")))
            continue;
        const double centre = e.pitch(e.acrossCentre(e.rectOf(item->item)) - measure->staffCenter(item->staff, 0));
        const double steps = centre / e.step;
        // A space is an odd staff index.
        QVERIFY2(qAbs(steps - (2 * std::floor(steps / 2) + 1)) < 0.5, qPrintable(QString::number(steps)));
        ++dots;
    }
    QCOMPARE(dots, 2);
}

void TstStaffEngraving::crossStaffStemsMeetBetweenStaves()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    const Measure *measure = e.score.measures[crossStaff];
    const double upper = e.pitch(measure->staffCenter(0, 0));
    const double lower = e.pitch(measure->staffCenter(1, 0));
    for (int n = 0; n < 4; ++n) {
        const Note *note = e.notes(crossStaff)[n];
        QCOMPARE(note->staff, n % 2);
        const double end = e.stemEnd(crossStaff, note);
        QVERIFY(end < upper && end > lower);
        const double head = e.pitch(e.acrossCentre(e.headRect(crossStaff, note)));
        if (note->staff == 0)
            QVERIFY(end < head);
        else
            QVERIFY(end > head);
    }
}

void TstStaffEngraving::glissandoSplitOverABreak()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    QVERIFY(e.score.measures[glissStart]->lineBreak);
    const auto paths = [&] {
        int count = 0;
        for (QGraphicsItem *item : e.score.scene->items())
            count += dynamic_cast<MyPath *>(item) != nullptr;
        return count;
    };
    const int before = paths();
    Note *stop = e.notes(glissStop)[0];
    const QList<QGraphicsItem *> old = e.score.scene->items();
    e.score.drawGlissandoSlideSN(e.score.measures[glissStop], 0, 0, stop, true);
    QCOMPARE(paths(), before + 2);
    // The second piece starts after the new system's start pad, tilted by 15 degrees; the
    // first one carries the "Glissando" word.
    const Measure *target = e.score.measures[glissStop];
    const double k = e.score.page->pixelPerMillimeter;
    for (QGraphicsItem *item : e.score.scene->items()) {
        if (old.contains(item) || !dynamic_cast<MyPath *>(item))
            continue;
        if (Scene::parentOf(item)) {
            QCOMPARE(Scene::parentOf(item)->childItems().size(), 2);
            continue;
        }
        const double start = e.flow().start(target->measureRect) + target->aligner->getStartPad();
        QVERIFY(qAbs(e.flow().along(item->pos()) - start * k) < 1e-6);
        QCOMPARE(qAbs(item->rotation() - (horizontal ? 0.0 : 90.0)), 15.0);
    }
    // Within a measure the line is one piece; a first note of the score has no line.
    Note *second = e.notes(glissStart)[1];
    e.score.drawGlissandoSlideSN(e.score.measures[glissStart], 0, 0, second, true);
    QCOMPARE(paths(), before + 3);
    e.score.drawGlissandoSlideSN(e.score.measures[0], 0, 0, e.notes(0)[0], true);
    QCOMPARE(paths(), before + 3);
}

void TstStaffEngraving::tremoloStrokesMoveTheBeam()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal);
    // The beam's outer edge lies twice the stem reserve less half a note-font size beyond the
    // nearest head's centre, plus the beam stack and 0.14 of the note-font size per stroke.
    const auto nearest = [&](int m, int first) {
        double distance = 1e9;
        for (int n = first; n < first + 4; ++n) {
            const Note *note = e.notes(m)[n];
            const double centre = e.pitch(e.acrossCentre(e.headRect(m, note)));
            distance = std::min(distance, e.stemEnd(m, note) - centre);
        }
        return distance / e.fs;
    };
    // Eighths, stems up: stack 0.2 + 0.12.
    QVERIFY(qAbs(nearest(levelAndFar, 0) - (0.5 + 0.32)) < 0.01);
    // Sixteenths with three strokes: stack 2 × 0.12 + 0.07, strokes 0.42.
    QVERIFY2(qAbs(nearest(tremolos, 2) - (0.5 + 0.31 + 0.42)) < 0.01,
             qPrintable(QString::number(nearest(tremolos, 2))));
}

void TstStaffEngraving::malformedBeamGroupsDrawNothing_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("restsOnly");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("reversed, %s", d) << h << 3 << 0 << false;
        QTest::addRow("before the voice, %s", d) << h << -1 << 3 << false;
        QTest::addRow("past the voice, %s", d) << h << 4 << 99 << false;
        QTest::addRow("no note to hang a stem on, %s", d) << h << 0 << 3 << true;
    }
}

void TstStaffEngraving::malformedBeamGroupsDrawNothing()
{
    QFETCH(bool, horizontal);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(bool, restsOnly);
    Engraving e(horizontal);
    if (restsOnly) {
        for (int n = 0; n < 4; ++n)
            e.notes(risingFalling)[n]->rest = true;
    }
    const int before = int(e.score.scene->items().size());
    e.score.genStaffNoteBeams(e.score.measures[risingFalling], 0, 0, begin, end);
    QCOMPARE(int(e.score.scene->items().size()), before);
}

void TstStaffEngraving::clefsPlaceNotesAndKeys_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("glyph");
    // The fixture that draws the same glyph on its usual line, and how many steps higher
    // this clef stands.
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("raised");
    // Staff indices of C4, G4, C5 and F3 (the notes of the first measure).
    QTest::addColumn<QList<int>>("notes");
    // Staff indices of the key signature's three sharps, then of its three flats.
    QTest::addColumn<QList<int>>("sharps");
    QTest::addColumn<QList<int>>("flats");
    struct Row
    {
        const char *file, *glyph, *reference;
        int raised;
        QList<int> notes, sharps, flats;
    };
    const QList<Row> rows {
        {"treble", "ClefG", "treble", 0, {-6, -2, 1, -10}, {4, 1, 5}, {0, 3, -1}},
        {"bass", "ClefF", "bass", 0, {6, 10, 13, 2}, {2, -1, 3}, {-2, 1, -3}},
        {"alto", "ClefC", "alto", 0, {0, 4, 7, -4}, {3, 0, 4}, {-1, 2, -2}},
        {"tenor", "ClefC", "alto", 2, {2, 6, 9, -2}, {-2, 2, -1}, {1, 4, 0}},
        {"soprano", "ClefC", "alto", -4, {-4, 0, 3, -8}, {-1, 3, 0}, {2, 5, 1}},
        {"mezzo-soprano", "ClefC", "alto", -2, {-2, 2, 5, -6}, {1, -2, 2}, {4, 0, 3}},
        {"baritone", "ClefF", "bass", -2, {4, 8, 11, 0}, {0, 4, 1}, {3, -1, 2}},
        {"french-violin", "ClefG", "treble", -2, {-8, -4, -1, -12}, {2, -1, 3}, {-2, 1, -3}},
        {"treble-8vb", "ClefG", "treble", 0, {1, 5, 8, -3}, {4, 1, 5}, {0, 3, -1}},
        {"percussion", "ClefPercussion", "percussion", 0, {-6, -2, 1, -10}, {4, 1, 5}, {0, 3, -1}},
    };
    for (const bool h : {true, false}) {
        for (const Row &row : rows)
            QTest::addRow("%s, %s", row.file, h ? "horizontal" : "vertical")
                << h << QString::fromLatin1(row.file) << QString::fromLatin1(row.glyph)
                << QString::fromLatin1(row.reference) << row.raised << row.notes << row.sharps
                << row.flats;
    }
}

// Every clef draws its glyph on its line, puts the notes on the lines their pitches name
// and its key signatures where engravers put them: the treble shape moved up or down where
// it fits, one accidental after another where the clef has its own order (tenor sharps).
void TstStaffEngraving::clefsPlaceNotesAndKeys()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, file);
    QFETCH(QString, glyph);
    QFETCH(QString, reference);
    QFETCH(int, raised);
    QFETCH(QList<int>, notes);
    QFETCH(QList<int>, sharps);
    QFETCH(QList<int>, flats);
    const auto fixture = [](const QString &name) { return QStringLiteral("clefs/%1.xml").arg(name); };
    Engraving e(horizontal, fixture(file));
    Engraving ref(horizontal, fixture(reference));
    const QList<const FontGlyphItem *> clefs = e.sceneGlyphs(0, {glyph});
    const QList<const FontGlyphItem *> refClefs = ref.sceneGlyphs(0, {glyph});
    QCOMPARE(clefs.size(), 1);
    QCOMPARE(refClefs.size(), 1);
    QCOMPARE(clefs[0]->elementId(), e.flow().glyphName(glyph));
    QVERIFY2(qAbs(e.stepsAt(e.rectOf(clefs[0])) - ref.stepsAt(ref.rectOf(refClefs[0])) - raised) < 0.05,
             qPrintable(QString::number(e.stepsAt(e.rectOf(clefs[0])))));
    // The C clef is centred on its line, the percussion clef on the middle line.
    if (reference == QLatin1String("alto") || reference == QLatin1String("percussion"))
        QVERIFY(qAbs(e.stepsAt(e.rectOf(clefs[0])) - raised) < 0.05);

    QCOMPARE(e.notes(0).size(), notes.size());
    for (int n = 0; n < notes.size(); ++n) {
        const Note *note = e.notes(0)[n];
        QCOMPARE(e.score.getNote5LineIndex(e.score.measures[0], 0, const_cast<Note *>(note)), notes[n]);
        QVERIFY2(qAbs(e.stepsAt(e.headRect(0, note)) - notes[n]) < 0.05,
                 qPrintable(QStringLiteral("note %1 at %2").arg(n).arg(e.stepsAt(e.headRect(0, note)))));
        // Ledger lines stand on the even indices from the staff out to the head.
        int ledger = 0;
        for (int i = note->topNoteItem + 1; i < e.items(0).size(); ++i) {
            const AlignItem *item = e.items(0)[i];
            if (item->name.startsWith(QLatin1String("AddedLine")))
                ++ledger;
            if (item->name.contains(QLatin1String("Note")))
                break;
        }
        QCOMPARE(ledger, std::abs(notes[n]) >= 6 ? (std::abs(notes[n]) - 4) / 2 : 0);
    }

    // The places are counted from the lines drawn (a line's thickness, 0.12 steps, lies to one
    // side of its place).
    const QList<double> lines = e.staffLineSteps(0);
    QCOMPARE(lines.size(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(qAbs(lines[i] - (2 * i - 4)) < 0.1, qPrintable(QString::number(lines[i])));

    // Keys are measured from the treble clef's, so that the bass and alto clefs' own places
    // count too.
    Engraving treble(horizontal, fixture(QStringLiteral("treble")));
    // The F clef's line, where F3 stands, carries the key's first sharp.
    const QString fClef = QStringLiteral("ClefF");
    if (glyph == fClef) {
        const double f3 = e.stepsAt(e.headRect(0, e.notes(0)[3]));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [&](double line) { return qAbs(line - f3) < 0.1; }));
        const QString whole = QStringLiteral("KeySharp3");
        QList<const FontGlyphItem *> key = e.sceneGlyphs(0, {whole, QStringLiteral("Sharp")});
        const QList<const FontGlyphItem *> trebleKey = treble.sceneGlyphs(0, {whole});
        QVERIFY(!key.isEmpty());
        QCOMPARE(trebleKey.size(), 1);
        std::sort(key.begin(), key.end(), [&](const FontGlyphItem *a, const FontGlyphItem *b) {
            return e.alongStart(e.rectOf(a)) < e.alongStart(e.rectOf(b));
        });
        // One accidental after another, or the treble shape whose first sharp stands on the
        // top line.
        const double firstSharp = key.size() > 1
            ? e.stepsAt(e.rectOf(key[0]))
            : e.stepsAt(e.rectOf(key[0])) - treble.stepsAt(treble.rectOf(trebleKey[0])) + treble.staffLineSteps(0)[4];
        QVERIFY2(qAbs(firstSharp - f3) < 0.1, qPrintable(QString::number(firstSharp)));
    }
    for (const auto &[m, places, single] : {std::make_tuple(0, sharps, QStringLiteral("Sharp")),
                                            std::make_tuple(1, flats, QStringLiteral("Flat"))}) {
        const QString whole = QStringLiteral("Key") + single + QLatin1Char('3');
        const QList<const FontGlyphItem *> keys = e.sceneGlyphs(m, {whole, single});
        const QList<const FontGlyphItem *> trebleKeys = treble.sceneGlyphs(m, {whole});
        QCOMPARE(trebleKeys.size(), 1);
        const int trebleFirst = single == QLatin1String("Sharp") ? 4 : 0;
        if (keys.size() == 1) {
            // The treble shape, moved.
            QCOMPARE(keys[0]->elementId(), e.flow().glyphName(whole));
            QVERIFY2(qAbs(e.stepsAt(e.rectOf(keys[0])) - treble.stepsAt(treble.rectOf(trebleKeys[0]))
                          - (places[0] - trebleFirst)) < 0.05,
                     qPrintable(whole));
        } else {
            QCOMPARE(keys.size(), places.size());
            QList<const FontGlyphItem *> ordered = keys;
            std::sort(ordered.begin(), ordered.end(), [&](const FontGlyphItem *a, const FontGlyphItem *b) {
                return e.alongStart(e.rectOf(a)) < e.alongStart(e.rectOf(b));
            });
            for (int i = 0; i < places.size(); ++i) {
                const QPair<double, double> range = e.stepRange(e.rectOf(ordered[i]));
                QVERIFY2(range.first < places[i] && places[i] < range.second, qPrintable(single));
                if (single == QLatin1String("Sharp"))
                    QVERIFY(qAbs(e.stepsAt(e.rectOf(ordered[i])) - places[i]) < 0.05);
            }
        }
    }
}

// A tenor-clef passage in a bass-clef part: the clef glyph before the note it changes at,
// the notes from there on (into the next measure) placed by the tenor clef, and back.
void TstStaffEngraving::clefChangeInsideAPart()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal, QStringLiteral("clefs/tenor-passage.xml"));
    const QList<QList<int>> expected {{-1, 0, 2, 3}, {4, 5, -1, 0}};
    const QStringList changes {QStringLiteral("ClefC"), QStringLiteral("ClefF")};
    for (int m = 0; m < 2; ++m) {
        const QList<Note *> &notes = e.notes(m);
        QCOMPARE(notes.size(), 4);
        for (int n = 0; n < 4; ++n) {
            const double middle = e.pitch(e.score.measures[m]->staffCenter(0, 0)) / e.step;
            const double at = e.pitch(e.acrossCentre(e.headRect(m, notes[n]))) / e.step - middle;
            QVERIFY2(qAbs(at - expected[m][n]) < 0.05, qPrintable(QStringLiteral("%1 %2: %3").arg(m).arg(n).arg(at)));
        }
        // The change's glyph stands in the voice just before the third note's head.
        const QString name = e.flow().glyphName(changes[m]);
        int found = -1;
        for (int i = 0; i < e.items(m).size(); ++i) {
            if (e.items(m)[i]->name == name)
                found = i;
        }
        QVERIFY(found >= 0);
        QVERIFY(found < notes[2]->topNoteItem && found > notes[1]->topNoteItem);
        const QRectF clef = e.rectOf(e.items(m)[found]->item);
        QVERIFY(e.alongEnd(clef) <= e.alongStart(e.headRect(m, notes[2])) + 0.01);
        // The changed C clef is centred on the fourth line.
        if (m == 0) {
            const double middle = e.pitch(e.score.measures[m]->staffCenter(0, 0)) / e.step;
            QVERIFY(qAbs(e.pitch(e.acrossCentre(clef)) / e.step - middle - 2) < 0.05);
        }
    }
}

void TstStaffEngraving::clefChangeAfterLastNote_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("file");
    for (const bool horizontal : {true, false}) {
        for (const char *file : {"clefs/end-change-two-staves.xml", "clefs/end-change-one-part.xml"})
            QTest::addRow("%s %s", file, horizontal ? "horizontal" : "vertical") << horizontal << file;
    }
}

// A clef that changes after a staff's last note of a measure is drawn small after that note,
// ending at the bar line, and the next measures' notes stand as it places them.
void TstStaffEngraving::clefChangeAfterLastNote()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, file);
    Engraving e(horizontal, file);
    const QList<Note *> &notes = e.notes(0);
    QCOMPARE(notes.size(), 4);
    const QString name = e.flow().glyphName(QStringLiteral("ClefG"));
    const QList<AlignItem *> &items = e.items(0);
    const auto clef = std::find_if(items.cbegin() + notes[3]->topNoteItem, items.cend(),
                                   [&](const AlignItem *item) { return item->name == name; });
    QVERIFY(clef != items.cend());
    const QRectF drawn = e.rectOf((*clef)->item);
    QVERIFY(e.alongStart(drawn) >= e.alongEnd(e.headRect(0, notes[3])) - 0.01);
    QVERIFY(e.alongEnd(drawn) <= e.alongEnd(e.score.measures[0]->measureRect) + 0.01);
    // Drawn small, as a change inside a measure is, beside the line's own clef at its start.
    const QList<const FontGlyphItem *> clefs = e.sceneGlyphs(0, {QStringLiteral("ClefG")});
    const auto lineClef = std::min_element(clefs.cbegin(), clefs.cend(), [&](const auto *a, const auto *b) {
        return e.alongStart(e.rectOf(a)) < e.alongStart(e.rectOf(b));
    });
    QVERIFY(lineClef != clefs.cend() && e.alongEnd(e.rectOf(*lineClef)) < e.alongStart(e.headRect(0, notes[0])));
    QVERIFY(e.flow().across(drawn.size()) < e.flow().across(e.rectOf(*lineClef).size()));
    // E5 on the treble staff's top space, three steps above its middle line.
    for (int m = 1; m < 3; ++m) {
        const double at = e.stepsAt(e.headRect(m, e.notes(m).first()), m);
        QVERIFY2(qAbs(at - 3) < 0.05, qPrintable(QStringLiteral("measure %1: %2").arg(m + 1).arg(at)));
    }
}

// A voice after a backup of part of the measure stands at its notes' times: beside the other
// voice's notes of the same beats.
void TstStaffEngraving::voicesAfterAPartialBackup()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal, QStringLiteral("partial-backup.xml"));
    const QList<Note *> &first = e.notes(0);
    const QList<Note *> &second = e.notes(0, 1);
    QCOMPARE(first.size(), 3);
    QCOMPARE(second.size(), 3);
    for (const auto &[upper, lower] : {std::pair(1, 0), std::pair(2, 2)}) {
        const double a = e.alongCentre(e.headRect(0, first[upper]));
        const double b = e.alongCentre(e.headRect(0, second[lower]));
        QVERIFY2(qAbs(a - b) < 0.05 * e.fs, qPrintable(QStringLiteral("%1 against %2").arg(a).arg(b)));
    }
    QVERIFY(e.alongCentre(e.headRect(0, second[0])) > e.alongCentre(e.headRect(0, first[0])) + 0.5 * e.fs);
}

void TstStaffEngraving::statedHeadsAndAccidentals_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("file");
    // Per note in order: its head glyph and the glyph of its accidental (empty: none).
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QStringList>("accidentals");
    const QStringList shapes {"QuarterNote_X", "QuarterNote_Diamond", "QuarterNote_Triangle",
                              "QuarterNote_Slash", "HalfNote_Square", "HalfNote_CircleX",
                              "WholeNote_X", "QuarterNote_Diamond", "HalfNote", "QuarterNote",
                              "HalfNote_Triangle", "GraceNote_X"};
    const QStringList accidentals {"TripleSharp", "TripleFlat", "QuarterSharp", "QuarterFlat",
                                   "ThreeQuartersSharp", "ThreeQuartersFlat", "SharpUp",
                                   "SharpDown", "NaturalUp", "NaturalDown", "FlatUp", "FlatDown",
                                   "Sharp", "Flat", ""};
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("heads, %s", d) << h << "staff-noteheads.xml" << shapes
                                      << QStringList(shapes.size(), QString());
        QTest::addRow("accidentals, %s", d) << h << "staff-accidentals.xml"
                                            << QStringList(accidentals.size(), "QuarterNote")
                                            << accidentals;
    }
}

// Heads of the shapes and fillings the file states and the accidentals it states are drawn
// with their own glyphs, on the note's staff place (an accidental reaching across it), before
// the head; a shape or accidental without glyphs draws the ordinary head or nothing. A save
// keeps what the file stated.
void TstStaffEngraving::statedHeadsAndAccidentals()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, file);
    QFETCH(QStringList, heads);
    QFETCH(QStringList, accidentals);
    Engraving e(horizontal, file);
    int n = 0;
    for (int m = 0; m < e.score.measures.size(); ++m) {
        for (const Note *note : e.notes(m)) {
            QVERIFY(n < heads.size());
            const AlignItem *head = e.items(m)[note->topNoteItem];
            QCOMPARE(head->name, e.flow().glyphName(heads[n]));
            QCOMPARE(static_cast<const FontGlyphItem *>(head->item)->elementId(), head->name);
            const int index = e.score.getNote5LineIndex(e.score.measures[m], 0, const_cast<Note *>(note));
            const double steps = e.stepsAt(e.headRect(m, note), m);
            QVERIFY2(qAbs(steps - index) < 0.05, qPrintable(heads[n] + QStringLiteral(" %1 %2").arg(steps).arg(index)));
            const QRectF box = e.headRect(m, note);
            QVERIFY2(qAbs(e.flow().across(box.bottomRight()) - e.flow().across(box.topLeft())
                          - (note->grace ? 9.45 / 49.72 : 0.25) * e.fs) < 0.01,
                     qPrintable(heads[n]));
            QString accidental;
            for (int i = note->firstNoteItem; i < note->topNoteItem; ++i) {
                const AlignItem *item = e.items(m)[i];
                if (item->name.startsWith(QLatin1String("Spacer")) || item->name.startsWith(QLatin1String("Clef")))
                    continue;
                accidental = item->name;
                const QPair<double, double> range = e.stepRange(e.rectOf(item->item), m);
                QVERIFY2(range.first < index && index < range.second, qPrintable(item->name));
                QVERIFY(e.alongEnd(e.rectOf(item->item)) <= e.alongStart(box) + 0.05 * e.fs);
            }
            QCOMPARE(accidental, accidentals[n].isEmpty() ? QString() : e.flow().glyphName(accidentals[n]));
            ++n;
        }
    }
    QCOMPARE(n, heads.size());

    Score reread(QString(), 0, false);
    reread.fileText = e.score.updateSaveXml(ExportOwn);
    reread.parseScoreXml(false, false);
    for (int m = 0; m < e.score.measures.size(); ++m) {
        const QList<Note *> &notes = reread.measures[m]->voice(0, 0)->notes;
        QCOMPARE(notes.size(), e.notes(m).size());
        for (int j = 0; j < notes.size(); ++j) {
            QCOMPARE(notes[j]->notehead, e.notes(m)[j]->notehead);
            QCOMPARE(notes[j]->noteheadFilled, e.notes(m)[j]->noteheadFilled);
            QCOMPARE(notes[j]->accidental, e.notes(m)[j]->accidental);
        }
    }
}

namespace {

const QString stemless = QStringLiteral("staff-stemless.xml");

// The beam polygons whose centre lies in measure m, as pitch ranges.
QList<QPair<double, double>> beamsIn(const Engraving &e, int m)
{
    const Measure *measure = e.score.measures[m];
    QList<QPair<double, double>> found;
    for (QGraphicsItem *item : e.score.scene->items()) {
        if (!qgraphicsitem_cast<QGraphicsPolygonItem *>(item))
            continue;
        const QRectF r = e.rectOf(item);
        const double at = e.alongCentre(r);
        if (at > e.flow().start(measure->measureRect) && at < e.flow().end(measure->measureRect)
            && qAbs(e.acrossCentre(r) - measure->staffCenter(0, 0)) < 2 * e.fs)
            found.append(e.pitchRange(r));
    }
    return found;
}

} // namespace

void TstStaffEngraving::unstatedStemsChosen_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("stem");
    QTest::addColumn<QString>("flag");
    const struct
    {
        const char *name;
        int measure, voice, note, stem;
        const char *flag;
    } cases[] = {
        {"below the middle line", 0, 0, 0, StemUp, ""},
        {"on the middle line", 0, 0, 1, StemDown, ""},
        {"above the middle line", 0, 0, 2, StemDown, ""},
        {"on a ledger line below", 0, 0, 3, StemUp, ""},
        {"chord below", 1, 0, 0, StemUp, ""},
        {"chord member follows its chord", 1, 0, 2, StemUp, ""},
        {"chord by its farther low head", 1, 0, 3, StemUp, ""},
        {"chord by its farther high head", 1, 0, 5, StemDown, ""},
        {"chord balanced on the line", 1, 0, 7, StemDown, ""},
        {"group below", 2, 0, 3, StemUp, ""},
        {"group above", 2, 0, 4, StemDown, ""},
        {"group by its farthest note", 3, 0, 3, StemUp, ""},
        {"unbeamed eighth above", 3, 0, 4, StemDown, "Flag_Down_8"},
        {"unbeamed eighth below", 3, 0, 5, StemUp, "Flag_Up_8"},
        {"stated none", 3, 0, 6, StemNone, ""},
        {"first voice of two", 4, 0, 0, StemUp, ""},
        {"stated side of the first voice", 4, 0, 1, StemDown, ""},
        {"second voice of two", 4, 1, 0, StemDown, ""},
    };
    for (const bool h : {true, false}) {
        for (const auto &c : cases)
            QTest::addRow("%s, %s", c.name, h ? "horizontal" : "vertical")
                << h << c.measure << c.voice << c.note << c.stem << QString::fromLatin1(c.flag);
    }
}

void TstStaffEngraving::unstatedStemsChosen()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(int, voice);
    QFETCH(int, note);
    QFETCH(int, stem);
    QFETCH(QString, flag);
    Engraving e(horizontal, stemless);
    const Note *n = e.notes(measure, voice)[note];
    QCOMPARE(int(n->stemType), stem);
    int base = note;
    while (base > 0 && e.notes(measure, voice)[base]->nthChord > 0)
        --base;
    const Note *first = e.notes(measure, voice)[base];
    const QList<AlignItem *> &list = *e.score.measures[measure]->alignItems(0, voice);
    QString stemName;
    QString flagName;
    for (int i = first->firstNoteItem; i <= first->lastNoteItem && i < list.size(); ++i) {
        if (list[i]->name.startsWith(QLatin1String("Stem")))
            stemName = list[i]->name;
        if (list[i]->name.startsWith(QLatin1String("Flag")))
            flagName = list[i]->name;
    }
    const QString suffix = horizontal ? QString() : QStringLiteral("_V");
    QCOMPARE(flagName, flag.isEmpty() ? QString() : flag + suffix);
    const bool beamed = first->beams[0] != BeamNone && first->beams[0] != BeamUnbeamed;
    QCOMPARE(stemName, stem == StemNone || beamed ? QString() : QStringLiteral("Stem") + suffix);
    if (stem == StemNone)
        return;
    // The stem's free end lies on its side of the head.
    const double head = e.pitch(e.acrossCentre(e.headRect(measure, n)));
    if (voice == 0)
        QVERIFY(stem == StemUp ? e.stemEnd(measure, first) > head : e.stemEnd(measure, first) < head);
}

void TstStaffEngraving::unstatedBeamsDrawn()
{
    QFETCH(bool, horizontal);
    Engraving e(horizontal, stemless);
    // Two groups in the third measure, one in the fourth, each a one-level beam that meets the
    // four stems of its group beyond their heads.
    QCOMPARE(beamsIn(e, 2).size(), 2);
    QCOMPARE(beamsIn(e, 3).size(), 1);
    for (const int m : {2, 3}) {
        for (const auto &beam : beamsIn(e, m)) {
            int inGroup = 0;
            for (const Note *note : e.notes(m)) {
                if (note->beams[0] == BeamNone || note->beams[0] == BeamUnbeamed)
                    continue;
                const auto head = e.pitchRange(e.headRect(m, note));
                const double end = e.stemEnd(m, note);
                if (beam.first > end + 0.2 * e.fs || beam.second < end - 0.2 * e.fs)
                    continue;
                ++inGroup;
                if (note->stemType == StemUp)
                    QVERIFY(end > head.second);
                else
                    QVERIFY(end < head.first);
            }
            QCOMPARE(inGroup, 4);
        }
    }
}

void TstStaffEngraving::chosenStemsAreNotWritten()
{
    Engraving e(true, stemless);
    const QString saved = e.score.updateSaveXml(ExportOwn);
    QCOMPARE(saved.count(QStringLiteral("<stem>")), readTextFile(testDataPath(stemless)).count(QStringLiteral("<stem>")));
}

void TstStaffEngraving::wholeMeasureRestsCentred_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<bool>("centred");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("measure rest, %s", d) << h << 5 << true;
        QTest::addRow("whole rest alone, %s", d) << h << 6 << true;
        QTest::addRow("untyped rest alone, %s", d) << h << 9 << true;
        QTest::addRow("rest among notes, %s", d) << h << 0 << false;
    }
}

void TstStaffEngraving::wholeMeasureRestsCentred()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(bool, centred);
    Engraving e(horizontal, stemless);
    if (!centred) {
        // A quarter rest among notes keeps its place in time.
        Note *rest = e.notes(measure)[1];
        rest->rest = true;
        rest->type = 4;
        e.score.generateScore();
    }
    const Measure *m = e.score.measures[measure];
    const Note *rest = centred ? e.notes(measure)[0] : e.notes(measure)[1];
    const QRectF r = e.headRect(measure, rest);
    if (centred) {
        QCOMPARE(m->alignItems(0, 0)->at(rest->topNoteItem)->name,
                 QStringLiteral("WholeRestFull") + (horizontal ? QString() : QStringLiteral("_V")));
        // Hung from the line a typed whole rest hangs from.
        const int typed = 6;
        QVERIFY(qAbs(e.stepsAt(r, measure) - e.stepsAt(e.headRect(typed, e.notes(typed)[0]), typed)) < 0.05);
    }
    // The middle of the measure after its start furniture.
    const double start = e.flow().start(m->measureRect) + m->aligner->getStartPad();
    const double end = e.flow().end(m->measureRect) - m->aligner->getEndPad();
    const double off = e.alongCentre(r) - 0.5 * (start + end);
    QVERIFY2(centred ? qAbs(off) < 0.3 * e.fs : off < -0.05 * (end - start), qPrintable(QString::number(off)));
}

void TstStaffEngraving::timeSymbolsDrawn_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QStringList>("glyphs");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("common, %s", d) << h << 0 << QStringList {"TimeCommon"};
        QTest::addRow("cut, %s", d) << h << 5 << QStringList {"TimeCut"};
        QTest::addRow("single number, %s", d) << h << 7 << QStringList {"3"};
        QTest::addRow("numbers, %s", d) << h << 8 << QStringList {"4", "4"};
    }
}

// The glyphs of each time signature, read from the scene: the group standing at the measure's
// start on its staff.
void TstStaffEngraving::timeSymbolsDrawn()
{
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(QStringList, glyphs);
    Engraving e(horizontal, stemless);
    const Measure *m = e.score.measures[measure];
    const QString suffix = horizontal ? QString() : QStringLiteral("_V");
    QStringList found;
    for (QGraphicsItem *item : e.score.scene->items()) {
        auto *group = qgraphicsitem_cast<QGraphicsItemGroup *>(item);
        if (!group || group->childItems().isEmpty())
            continue;
        const QRectF r = e.rectOf(group);
        if (qAbs(e.alongCentre(r) - e.flow().start(m->measureRect)) > 2 * e.fs
            || qAbs(e.acrossCentre(r) - m->staffCenter(0, 0)) > e.fs)
            continue;
        found.clear();
        for (QGraphicsItem *child : group->childItems()) {
            if (auto *svg = dynamic_cast<FontGlyphItem *>(child))
                found.append(svg->elementId());
        }
        // A sign or a single number stands across the middle line, within the staff.
        if (glyphs.size() == 1)
            QVERIFY2(qAbs(e.acrossCentre(r) - m->staffCenter(0, 0)) < 0.1 * e.fs,
                     qPrintable(QString::number(e.acrossCentre(r) - m->staffCenter(0, 0))));
    }
    QStringList expected;
    for (const QString &glyph : std::as_const(glyphs))
        expected.append(glyph + suffix);
    QCOMPARE(found, expected);
}

QTEST_MAIN(TstStaffEngraving)
#include "tst_staffengraving.moc"
