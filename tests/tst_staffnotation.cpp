// Translation of staff-notation notes into align items, in both writing directions: staff
// indices, heads and seconds, accidental columns, dots, rests, arpeggios, stems and flags,
// tremolo strokes and ledger lines.

#include "modelbuilder.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Builds a small score in memory, puts notes through the staff-notation translation and compares
// the align items that come out with expected glyph names, places, scales and frames. A test gets
// a StaffVoice from staffVoice(), adds notes, sets any further note fields, calls translate() and
// only then reads the items, because the items are made from the fields as they stand at that
// call. Expected places are counted in staff steps from the middle line, and Flow turns them into
// page coordinates, so one table serves both writing directions. staffIndex and stemLength skip
// the translation and call Score directly.
void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Owns the score and keeps raw pointers to one measure and one voice of it. The score lives on the
// heap, so those pointers stay good when the struct is returned or moved, but they must not be
// used after it is destroyed. The unique_ptr makes the struct movable and not copyable.
struct StaffVoice
{
    std::unique_ptr<Score> score;
    Measure *measure = nullptr;
    Voice *voice = nullptr;
    // Note font size of the part, copied once by staffVoice(). A staff step is an eighth of it,
    // and the expected values below are written as fractions of it. Changing the part's size later
    // would leave this copy behind.
    double fs = 0.0;

    Flow flow() const { return score->page->flow(); }
    // The live list for part 0, voice 0, the same slot that staffVoice() picks and translate()
    // fills. Notes refer to entries by position (topNoteItem), so tests index straight into it.
    QList<AlignItem *> &items() const { return *measure->alignItems(0, 0); }
    QStringList names() const
    {
        QStringList result;
        for (const AlignItem *item : items())
            result << item->name;
        return result;
    }
    // Along runs with the writing direction and across runs along the pitch axis. Flow picks which
    // of x and y is which, so the tests never read the offsets directly.
    double along(const AlignItem *item) const { return flow().alongOf(item->xOffset, item->yOffset); }
    double across(const AlignItem *item) const { return flow().acrossOf(item->xOffset, item->yOffset); }
    // The position of `steps` staff steps above the middle line, in mm.
    double at(double steps) const { return -flow().acrossSign() * steps * fs / 8; }
    // Glyph names go through Flow because they can depend on the writing direction. "Spacer" is
    // compared as it stands, without this step.
    QString glyph(const QString &name) const { return flow().glyphName(name); }
    // Finds items by their undirected glyph name, in list order. The pointers are borrowed from
    // the voice's list. Callers take value(0), which gives null for an empty result, and check it
    // before use.
    QList<AlignItem *> named(const QString &name) const
    {
        QList<AlignItem *> result;
        for (AlignItem *item : items()) {
            if (item->name == glyph(name))
                result << item;
        }
        return result;
    }

    // Appends a single note that counts as its own chord of one. The type is the note value's
    // denominator: 1 for a whole, 4 for a quarter, 8 for an eighth. noteName is worked out from
    // the fields set so far, so a test that makes the note a grace note afterwards has to work it
    // out again.
    Note *add(const QString &step, int octave, int type = 4, StemType stem = StemUp)
    {
        auto *note = new Note;
        note->step = step;
        note->octave = octave;
        note->type = type;
        note->stemType = stem;
        note->numChordNotes = 1;
        note->noteName = Score::noteNameSN(note);
        voice->notes.append(note);
        return note;
    }
    // The notes of one chord, lowest first.
    void chord(const QList<QPair<QString, int>> &pitches, StemType stem, int type = 4)
    {
        const int size = int(pitches.size());
        for (int n = 0; n < size; ++n) {
            Note *note = add(pitches[n].first, pitches[n].second, type, stem);
            // The lowest note keeps chord false, which marks it as the base of the chord.
            // translate() starts from that note, and the others carry their place in nthChord.
            // add() has set numChordNotes to 1, so it is replaced here by the full size.
            note->chord = n > 0;
            note->nthChord = n;
            note->numChordNotes = size;
        }
    }
    // Calls the translation once per chord or single note, passing the index of its base note.
    // Chord members are skipped because the base note's call also places their heads: chordSeconds
    // reads topNoteItem from all three notes after one call.
    void translate()
    {
        for (int i = 0; i < voice->notes.size(); ++i) {
            if (!voice->notes[i]->chord)
                score->addNoteTranslateStaffNotation(measure, 0, 0, i, voice->notes[i]->time);
        }
    }
};

// Sets up a score with one part and one voice in the given writing direction. The order matters:
// style and font name are set before the SVG renderer is made, and the font size is read from the
// part before it is copied into the score's maximum.
StaffVoice staffVoice(bool horizontal)
{
    StaffVoice s;
    s.score = newScore(horizontal);
    Part *part = addPart(s.score.get());
    part->notationstyle = StaffNotation;
    part->noteFontName = Part::noteFontNames(Part::noteFontFolder(StaffNotation)).value(0);
    part->setSvgRenderer();
    s.fs = part->noteFontSize;
    s.score->maxNoteFontSize = s.fs;
    s.measure = addMeasure(s.score.get());
    s.voice = voiceOf(s.measure, 0, 0);
    return s;
}

} // namespace

// Qt Test runs each slot once for every row added by the function of the same name ending in
// _data. Slots that need nothing but the writing direction share addDirections() as their table.
class TstStaffNotation : public QObject
{
    Q_OBJECT

private slots:
    void staffIndex_data();
    void staffIndex();
    void stemLength_data();
    void stemLength();
    void chordSeconds_data();
    void chordSeconds();
    void accidentalColumns_data();
    void accidentalColumns();
    void restDotsByVoice_data();
    void restDotsByVoice();
    void wholeMeasureRest_data();
    void wholeMeasureRest();
    void arpeggioSpan_data() { addDirections(); }
    void arpeggioSpan();
    void stemAndFlag_data();
    void stemAndFlag();
    void chordStem_data();
    void chordStem();
    void tremoloStrokes_data();
    void tremoloStrokes();
    void ledgerLines_data();
    void ledgerLines();
    void ledgerLinesBesideSeconds_data();
    void ledgerLinesBesideSeconds();
    void dotBesideSecond_data() { addDirections(); }
    void dotBesideSecond();
    void spacerAfterFlag_data() { addDirections(); }
    void spacerAfterFlag();
};

// The index counts diatonic steps from the middle line, positive upwards, with seven to an octave.
// In the treble clef B4 is 0, so C4 is six steps below at -6 and C6 is eight above at 8.
void TstStaffNotation::staffIndex_data()
{
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("index");
    QTest::newRow("B4 treble") << "G" << "B" << 4 << 0 << 0;
    QTest::newRow("C4 treble") << "G" << "C" << 4 << 0 << -6;
    QTest::newRow("G4 treble") << "G" << "G" << 4 << 0 << -2;
    QTest::newRow("F5 treble") << "G" << "F" << 5 << 0 << 4;
    QTest::newRow("C6 treble") << "G" << "C" << 6 << 0 << 8;
    QTest::newRow("D3 bass") << "F" << "D" << 3 << 0 << 0;
    QTest::newRow("F3 bass") << "F" << "F" << 3 << 0 << 2;
    QTest::newRow("G2 bass") << "F" << "G" << 2 << 0 << -4;
    // The octave shift is added to the index: G4 is -2 in the treble clef, and -2 - 7 gives -9.
    QTest::newRow("under an octave line") << "G" << "G" << 4 << -7 << -9;
    QTest::newRow("C4 alto") << "C" << "C" << 4 << 0 << 0;
    // C4 is 0 in this clef, E5 lies an octave and a third above it at 9, and the shift of 7 brings
    // it to 16.
    QTest::newRow("alto, shifted") << "C" << "E" << 5 << 7 << 16;
    QTest::newRow("percussion as treble") << "percussion" << "G" << 4 << 0 << -2;
    QTest::newRow("no clef sign as treble") << "" << "B" << 4 << 0 << 0;
    // A step name that is not a letter of the scale falls back to the middle line.
    QTest::newRow("unknown step") << "G" << "X" << 4 << 0 << 0;
    // A file may state any octave; the place stays far off the staff rather than wrapping.
    QTest::newRow("lowest octave a file can state") << "G" << "C" << int(INT_MIN) << 0 << -1000;
    QTest::newRow("highest octave a file can state") << "G" << "C" << int(INT_MAX) << 0 << 1000;
}

void TstStaffNotation::staffIndex()
{
    QFETCH(QString, clef);
    QFETCH(QString, step);
    QFETCH(int, octave);
    QFETCH(int, shift);
    QFETCH(int, index);
    StaffVoice s = staffVoice(true);
    Note *note = s.add(step, octave);
    note->clef.sign = clef;
    note->octaveShiftIndex = shift;
    QCOMPARE(s.score->getNote5LineIndex(s.measure, 0, note), index);
}

// Lengths are in staff steps. They depend on the note type, the stem direction, the distance of
// the head from the middle line and the number of tremolo strokes.
void TstStaffNotation::stemLength_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<double>("length");
    QTest::newRow("quarter on the middle line, up") << 4 << true << 0 << 0 << 6.0;
    QTest::newRow("quarter on the middle line, down") << 4 << false << 0 << 0 << 6.0;
    QTest::newRow("quarter at 5 keeps the minimum") << 4 << true << 5 << 0 << 6.0;
    // An upward stem from -10 needs ten steps to reach the middle line, which is more than the
    // minimum of six. At 5 the same stem already points away from the middle, so it keeps the six.
    QTest::newRow("quarter far below reaches the middle") << 4 << true << -10 << 0 << 10.0;
    QTest::newRow("quarter far below, three strokes") << 4 << true << -10 << 3 << 11.0;
    QTest::newRow("half, four strokes") << 2 << true << 0 << 4 << 9.5;
    QTest::newRow("half, eight strokes count as four") << 2 << true << 0 << 8 << 9.5;
    // The expected value keeps the rounding of the float. 6.6f widened to double differs from 6.6
    // by about 1e-7, and QCOMPARE on doubles allows only about 1e-12 of the value.
    QTest::newRow("eighth on the middle line") << 8 << true << 0 << 0 << double(6.6f);
    // A flagged stem far from the staff grows by a fixed two steps and is not stretched to the
    // middle: from -9 it is 8.6 long, not 9.
    QTest::newRow("eighth far below") << 8 << true << -9 << 0 << double(6.6f) + 2;
    // Two strokes lengthen an eighth's stem by 2.7 steps, while a single stroke, in the next row,
    // adds nothing.
    QTest::newRow("eighth, two strokes") << 8 << true << 0 << 2 << double(6.6f) + 2.7;
    QTest::newRow("eighth down, one stroke") << 8 << false << 0 << 1 << double(6.6f);
    QTest::newRow("eighth down far above") << 8 << false << 9 << 0 << double(6.6f) + 2;
    QTest::newRow("128th") << 128 << true << 0 << 0 << double(10.6f);
}

void TstStaffNotation::stemLength()
{
    QFETCH(int, type);
    QFETCH(bool, up);
    QFETCH(int, index);
    QFETCH(int, strokes);
    QFETCH(double, length);
    Note note;
    note.type = type;
    QCOMPARE(Score::getStemLengthSingle0(&note, up, index, strokes), length);
}

// The moved column tells which heads stand 3 mm along from the note's own place. D4 is the flipped
// note in both cases. With the stem up it is the one that moves right, and with the stem down it
// stays while C4 and E4 move.
void TstStaffNotation::chordSeconds_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<bool>>("moved");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("stem up, %s", d) << h << true << QList<bool> {false, true, false};
        QTest::addRow("stem down, %s", d) << h << false << QList<bool> {true, false, true};
    }
}

void TstStaffNotation::chordSeconds()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, up);
    QFETCH(QList<bool>, moved);
    StaffVoice s = staffVoice(horizontal);
    s.chord({{"C", 4}, {"D", 4}, {"E", 4}}, up ? StemUp : StemDown);
    s.translate();
    const QList<Note *> &notes = s.voice->notes;
    QVERIFY(!notes[0]->flipped && notes[1]->flipped && !notes[2]->flipped);
    // The base note records that its chord holds a flipped head somewhere, even though it is not
    // flipped itself.
    QVERIFY(notes[0]->flipExists);
    const QList<int> index {-6, -5, -4};
    for (int n = 0; n < 3; ++n) {
        const AlignItem *head = s.items()[notes[n]->topNoteItem];
        QCOMPARE(head->name, s.glyph("QuarterNote"));
        QCOMPARE(s.along(head), moved[n] ? 3.0 : 0.0);
        // The head's origin lies an eighth of the font size, one staff step, before the note's
        // place in page coordinates. The offset has the same sign in both directions, so it is not
        // passed through at().
        QCOMPARE(s.across(head), s.at(index[n]) - 0.125 * s.fs);
        QCOMPARE(head->frameSize, 0.58 * 1.39 * s.fs);
        QCOMPARE(head->frameAlign, n == 0 ? AlignTime : AlignWithPrevious);
    }
    // The stem stands beside the heads that did not move: right of them going up; going
    // down, on the right of the unmoved (flipped) head as well.
    const AlignItem *stem = s.named(QStringLiteral("Stem")).value(0);
    QVERIFY(stem);
    QCOMPARE(s.along(stem), 3.0);
}

// The lower note is C4 at -6 throughout. A sixth up, A4 at -1, is five steps away and may share
// its column. A fifth, G4 at -2, is four steps away and may not.
void TstStaffNotation::accidentalColumns_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("upperStep");
    QTest::addColumn<int>("upperOctave");
    QTest::addColumn<int>("align");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("an octave apart share a column, %s", d) << h << "C" << 5 << int(AlignWithPrevious);
        QTest::addRow("a third apart take two, %s", d) << h << "E" << 4 << int(AlignBeforeNext);
        QTest::addRow("a fifth apart take two, %s", d) << h << "G" << 4 << int(AlignBeforeNext);
        QTest::addRow("a sixth apart share a column, %s", d) << h << "A" << 4 << int(AlignWithPrevious);
    }
}

void TstStaffNotation::accidentalColumns()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, upperStep);
    QFETCH(int, upperOctave);
    QFETCH(int, align);
    StaffVoice s = staffVoice(horizontal);
    s.chord({{"C", 4}, {upperStep, upperOctave}}, StemUp);
    s.voice->notes[0]->accidental = 2;
    s.voice->notes[1]->accidental = 4;
    s.translate();
    const AlignItem *sharp = s.named(QStringLiteral("Sharp")).value(0);
    const AlignItem *flat = s.named(QStringLiteral("Flat")).value(0);
    QVERIFY(sharp && flat);
    QCOMPARE(sharp->frameAlign, AlignBeforeNext);
    // AlignWithPrevious puts the flat in the column already taken by the sharp, while
    // AlignBeforeNext gives it a column of its own.
    QCOMPARE(int(flat->frameAlign), align);
    QCOMPARE(s.across(sharp), s.at(-6) - 0.265 * s.fs);
    // Accidentals come before the heads in the voice's list.
    QVERIFY(s.items().indexOf(const_cast<AlignItem *>(flat))
            < s.voice->notes[0]->topNoteItem);
}

// The lane is an extra shift of the dot, as a fraction of the font size. For voice 2 it is 0.25,
// which is two staff steps; voices 1 and 5 have none.
void TstStaffNotation::restDotsByVoice_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("voice");
    QTest::addColumn<double>("lane");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("voice 1, %s", d) << h << 1 << 0.0;
        QTest::addRow("voice 2, %s", d) << h << 2 << 0.25;
        QTest::addRow("voice 5, %s", d) << h << 5 << 0.0;
    }
}

void TstStaffNotation::restDotsByVoice()
{
    QFETCH(bool, horizontal);
    QFETCH(int, voice);
    QFETCH(double, lane);
    StaffVoice s = staffVoice(horizontal);
    Note *rest = s.add(QString(), 0, 4);
    rest->rest = true;
    rest->dots = 1;
    // The lane follows the voice number stored in the note, not the slot the note lies in, which
    // is the first voice in every row.
    rest->voice = voice;
    s.translate();
    QCOMPARE(s.names(), (QStringList {"Spacer", s.glyph("QuarterRest"), s.glyph("Dot")}));
    const AlignItem *restItem = s.items()[1];
    const AlignItem *dot = s.items()[2];
    QCOMPARE(restItem->frameSize, 0.556 * 0.65 * s.fs);
    QCOMPARE(dot->frameSize, restItem->frameSize);
    QCOMPARE(s.across(dot), s.at(1) - 0.05 * s.fs + lane * s.fs);
    // The one dot is counted as the rest's extension, and topNoteItem points at the rest, which
    // comes second after the spacer.
    QCOMPARE(rest->extensionCount, 1);
    QCOMPARE(rest->topNoteItem, 1);
}

// Type 0 means that the file gave no note value. That alone is enough for a whole-measure rest.
// With a stated type, here a quarter, it is the measureRest flag that overrides the type.
void TstStaffNotation::wholeMeasureRest_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("measureRest");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("no type, %s", d) << h << 0 << false;
        QTest::addRow("no type, measure rest, %s", d) << h << 0 << true;
        QTest::addRow("quarter type, measure rest, %s", d) << h << 4 << true;
    }
}

// A rest that stands for the whole measure, typed or not, is a whole rest centred in the
// measure, at the place of a whole rest.
void TstStaffNotation::wholeMeasureRest()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(bool, measureRest);
    // Returns the rest's item, or null if topNoteItem lies outside the list. The item belongs to
    // the StaffVoice passed in, so that one must outlive the pointer.
    const auto restItem = [&](StaffVoice &s, int restType, bool whole) {
        Note *rest = s.add(QString(), 0, restType);
        rest->rest = true;
        rest->measureRest = whole;
        s.translate();
        return s.items().value(rest->topNoteItem);
    };
    StaffVoice s = staffVoice(horizontal);
    const AlignItem *item = restItem(s, type, measureRest);
    QVERIFY(item);
    QCOMPARE(item->name, s.glyph("WholeRestFull"));
    QCOMPARE(item->frameAlign, AlignCenter);
    // A second score holds a rest typed as a whole, so the expected place and frame come from the
    // translation itself and not from constants repeated here.
    StaffVoice reference = staffVoice(horizontal);
    const AlignItem *typed = restItem(reference, 1, true);
    QCOMPARE(s.across(item), reference.across(typed));
    QCOMPARE(item->frameSize, typed->frameSize);
}

void TstStaffNotation::arpeggioSpan()
{
    QFETCH(bool, horizontal);
    StaffVoice s = staffVoice(horizontal);
    // E4 is at -4 and G4 at -2, two steps apart. The glyph covers three steps more than that, five
    // in all, and at full size it stands for eight: 5 / 8 = 0.625.
    s.chord({{"E", 4}, {"G", 4}}, StemUp);
    s.voice->notes[0]->arpeggio = true;
    s.translate();
    const AlignItem *arpeggio = s.named(QStringLiteral("Arpeggio2")).value(0);
    QVERIFY2(arpeggio, qPrintable(s.names().join(' ')));
    // Five steps of 0.625 mm: the glyph stretches to 0.625 of its size across.
    const QTransform t = arpeggio->item->transform();
    const double k = s.fs * 0.095;
    QCOMPARE(s.flow().acrossOf(t.m11(), t.m22()), k * 0.625);
    QCOMPARE(s.flow().alongOf(t.m11(), t.m22()), k);
    // The origin lies one step beyond an outer head, and the writing direction decides which one:
    // beyond G4 at -1 when horizontal, beyond E4 at -5 when vertical.
    QCOMPARE(s.across(arpeggio), horizontal ? s.at(-1) : s.at(-5));
}

// stemEnd is signed: positive for a stem that goes up, negative for one that goes down. An empty
// flag name means that no flag may appear.
void TstStaffNotation::stemAndFlag_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("grace");
    QTest::addColumn<bool>("slash");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<double>("stemEnd");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // B4 (index 0): stem ends at 6 or 6.6 steps from the head; grace stems are 5 long.
        QTest::addRow("quarter up, %s", d) << h << false << false << true << 4 << "Stem" << "" << 6.0;
        QTest::addRow("eighth up, %s", d) << h << false << false << true << 8 << "Stem" << "Flag_Up_8" << double(6.6f);
        QTest::addRow("sixteenth down, %s", d) << h << false << false << false << 16 << "Stem" << "Flag_Down_16" << -double(6.6f);
        QTest::addRow("grace eighth up, %s", d) << h << true << false << true << 8 << "Grace_Stem" << "Grace_Flag_Up_8" << 5.0;
        QTest::addRow("slashed grace up, %s", d) << h << true << true << true << 8 << "Grace_Stem" << "Grace_Flag_Up_8_Slash" << 5.0;
        QTest::addRow("slashed grace down, %s", d) << h << true << true << false << 8 << "Grace_Stem" << "Grace_Flag_Down_8_Slash" << -5.0;
    }
}

void TstStaffNotation::stemAndFlag()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, grace);
    QFETCH(bool, slash);
    QFETCH(bool, up);
    QFETCH(int, type);
    QFETCH(QString, stem);
    QFETCH(QString, flag);
    QFETCH(double, stemEnd);
    StaffVoice s = staffVoice(horizontal);
    Note *note = s.add(QStringLiteral("B"), 4, type, up ? StemUp : StemDown);
    note->grace = grace;
    note->graceSlash = slash;
    // add() named the note before it became a grace note, so the name has to be taken again before
    // the translation.
    note->noteName = Score::noteNameSN(note);
    s.translate();
    const AlignItem *stemItem = s.named(stem).value(0);
    QVERIFY2(stemItem, qPrintable(s.names().join(' ')));
    // The filter looks for "Flag" anywhere in the name, so it catches a wrong flag as well as an
    // extra one. The next check then asks for the right glyph.
    QCOMPARE(s.names().filter(QStringLiteral("Flag")).size(), flag.isEmpty() ? 0 : 1);
    if (!flag.isEmpty())
        QCOMPARE(s.named(flag).size(), 1);
    // The free end lies the stem's length from the head, within the glyph's small offsets.
    QVERIFY2(qAbs(note->stemEndLoc - s.at(stemEnd)) < 0.07 * s.fs,
             qPrintable(QString::number(note->stemEndLoc)));
    // The stem glyph is scaled along the pitch axis to its length.
    const QTransform t = stemItem->item->transform();
    // Full scale stands for eight steps, so a stem of six is scaled to 0.75. This pins the length
    // itself, where the check above lets the free end miss by 0.07 of the font size, about half a
    // step.
    QCOMPARE(s.flow().acrossOf(t.m11(), t.m22()), s.fs * 0.095 * qAbs(stemEnd) / 8);
    if (!flag.isEmpty()) {
        const AlignItem *flagItem = s.named(flag).value(0);
        // The slashed flag glyphs start further left than the stem, so that the slash can cross
        // it. Plain flags start exactly at the stem.
        const double shift = slash ? (up ? -1.3 : (horizontal ? -1.35 : -1.3)) : 0.0;
        QCOMPARE(s.along(flagItem), s.along(stemItem) + shift);
    }
}

// With the stem up, the length runs from C4 at -6 to six steps past G5 at 5, which is 11. With the
// stem down it runs from 5 to -12. Both make 17.
void TstStaffNotation::chordStem_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("type");
    // In staff steps; none for whole notes.
    QTest::addColumn<double>("length");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        // C4 (-6) and G5 (5): eleven steps between the heads and six beyond the far one.
        QTest::addRow("quarters up, %s", d) << h << true << 4 << 17.0;
        QTest::addRow("quarters down, %s", d) << h << false << 4 << 17.0;
        QTest::addRow("halves up, %s", d) << h << true << 2 << 17.0;
        QTest::addRow("eighths down, %s", d) << h << false << 8 << 17.0;
        QTest::addRow("wholes up, %s", d) << h << true << 1 << 0.0;
        QTest::addRow("wholes down, %s", d) << h << false << 1 << 0.0;
    }
}

// A chord's stem runs from its far head past its near head, so it spans the whole chord; a
// chord of whole notes has none.
void TstStaffNotation::chordStem()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, up);
    QFETCH(int, type);
    QFETCH(double, length);
    StaffVoice s = staffVoice(horizontal);
    s.chord({{"C", 4}, {"G", 5}}, up ? StemUp : StemDown, type);
    s.translate();
    const QList<AlignItem *> stems = s.named(QStringLiteral("Stem"));
    // Zero is the table's mark for a chord without a stem. Such a chord must have no flag either,
    // and there is no stem item to measure, so the test ends here.
    if (length == 0.0) {
        QVERIFY2(stems.isEmpty() && s.names().filter(QStringLiteral("Flag")).isEmpty(),
                 qPrintable(s.names().join(' ')));
        return;
    }
    QCOMPARE(stems.size(), 1);
    const double head = up ? -6 : 5;
    const double free = up ? 5 + 6 : -6 - 6;
    // The end of the shared stem is read from the base note, whichever way the stem goes.
    const Note *base = s.voice->notes[0];
    QVERIFY2(qAbs(base->stemEndLoc - s.at(free)) < 0.07 * s.fs, qPrintable(QString::number(base->stemEndLoc)));
    QVERIFY2(qAbs(s.across(stems[0]) - std::min(s.at(head), s.at(free))) < 0.07 * s.fs,
             qPrintable(QString::number(s.across(stems[0]))));
    const QTransform t = stems[0]->item->transform();
    QCOMPARE(s.flow().acrossOf(t.m11(), t.m22()), s.fs * 0.095 * length / 8);
    // A chord gets one flag in all, not one per head, and only for types shorter than a quarter.
    QCOMPARE(s.names().filter(QStringLiteral("Flag")).size(), type > 4 ? 1 : 0);
}

// Each stroke takes 1.6 steps of the block. Three strokes span 7.2 to 2.4, which is 4.8, and the
// single stroke on the eighth spans 3.6 to 2.0.
void TstStaffNotation::tremoloStrokes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stem");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<double>("along");
    // Staff steps from the middle line of the block's two ends.
    QTest::addColumn<double>("nearEnd");
    QTest::addColumn<double>("farEnd");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("quarter up, three, %s", d) << h << 4 << int(StemUp) << 3 << 1.5 << 7.2 << 2.4;
        QTest::addRow("quarter down, three, %s", d) << h << 4 << int(StemDown) << 3 << -1.5 << -7.2 << -2.4;
        QTest::addRow("eighth up, one, %s", d) << h << 8 << int(StemUp) << 1 << 1.5 << double(6.6f) - 3.0 << double(6.6f) - 4.6;
        // More than four strokes are drawn as four: 8.9 to 2.5 is 6.4 steps, four times 1.6, and
        // the glyph is Tremolo4.
        QTest::addRow("eight strokes draw four, %s", d) << h << 4 << int(StemUp) << 8 << 1.5 << 8.9 << 2.5;
    }
}

void TstStaffNotation::tremoloStrokes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(int, stem);
    QFETCH(int, strokes);
    QFETCH(double, along);
    QFETCH(double, nearEnd);
    QFETCH(double, farEnd);
    StaffVoice s = staffVoice(horizontal);
    Note *note = s.add(QStringLiteral("B"), 4, type, StemType(stem));
    note->tremoloType = TremoloSingle;
    note->tremoloUnit = strokes;
    s.translate();
    const QString name = QStringLiteral("Tremolo%1").arg(std::min(strokes, 4));
    const AlignItem *item = s.named(name).value(0);
    QVERIFY2(item, qPrintable(s.names().join(' ')));
    QCOMPARE(s.along(item), along);
    // The glyph's origin is the block's end at the smaller page coordinate.
    QCOMPARE(s.across(item), std::min(s.at(nearEnd), s.at(farEnd)));
}

// The staff's outer lines are at 4 and -4, so ledger lines fall on even indices from 6 and -6
// outwards, up to the head. B3 at -7 hangs below a single line at -6, A3 at -8 has a second line
// through it, and G5 at 5 needs none.
void TstStaffNotation::ledgerLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("grace");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QString>("glyph");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("C4, %s", d) << h << "C" << 4 << 4 << false << QList<int> {-6} << "AddedLineShort";
        QTest::addRow("B3, %s", d) << h << "B" << 3 << 4 << false << QList<int> {-6} << "AddedLineShort";
        QTest::addRow("A3, %s", d) << h << "A" << 3 << 4 << false << QList<int> {-6, -8} << "AddedLineShort";
        QTest::addRow("G5 has none, %s", d) << h << "G" << 5 << 4 << false << QList<int> {} << "AddedLineShort";
        QTest::addRow("A5, %s", d) << h << "A" << 5 << 4 << false << QList<int> {6} << "AddedLineShort";
        // D6 is at 9, so the lines are at 8 and 6. The list runs from the higher index to the
        // lower on both sides of the staff, and the comparison depends on that order.
        QTest::addRow("D6, %s", d) << h << "D" << 6 << 4 << false << QList<int> {8, 6} << "AddedLineShort";
        QTest::addRow("whole C6, %s", d) << h << "C" << 6 << 1 << false << QList<int> {8, 6} << "AddedLineShortWhole";
        QTest::addRow("grace C6, %s", d) << h << "C" << 6 << 8 << true << QList<int> {8, 6} << "AddedLineGrace";
    }
}

void TstStaffNotation::ledgerLines()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, step);
    QFETCH(int, octave);
    QFETCH(int, type);
    QFETCH(bool, grace);
    QFETCH(QList<int>, lines);
    QFETCH(QString, glyph);
    StaffVoice s = staffVoice(horizontal);
    Note *note = s.add(step, octave, type, StemUp);
    note->grace = grace;
    note->noteName = Score::noteNameSN(note);
    s.translate();
    QList<double> places;
    // Checks the glyph of every ledger line but compares places only after the loop, so a missing
    // or extra line also fails the test.
    for (const AlignItem *item : s.items()) {
        if (item->name.startsWith(QLatin1String("AddedLine"))) {
            QCOMPARE(item->name, s.glyph(glyph));
            places << s.across(item);
        }
    }
    QList<double> expected;
    for (const int k : std::as_const(lines))
        expected << s.at(k) - 0.01 * s.fs;
    QCOMPARE(places, expected);
}

// G3 at -9 and A3 at -8 call for lines at -6 and -8, both long because the heads stand on both
// sides of the stem. D3 at -12 adds -10, still long as it is one step past G3, and -12, which is
// short.
void TstStaffNotation::ledgerLinesBesideSeconds_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("withD3");
    QTest::addColumn<QStringList>("kinds");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("G3-A3, %s", d) << h << false << QStringList {"Long", "Long"};
        QTest::addRow("D3-G3-A3, %s", d) << h << true << QStringList {"Long", "Long", "Long", "Short"};
    }
}

void TstStaffNotation::ledgerLinesBesideSeconds()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, withD3);
    QFETCH(QStringList, kinds);
    StaffVoice s = staffVoice(horizontal);
    QList<QPair<QString, int>> pitches {{"G", 3}, {"A", 3}};
    if (withD3)
        pitches.prepend({"D", 3});
    // Stem down: G3 (index -9) goes to the other side of the stem; lines reach one step past it.
    s.chord(pitches, StemDown);
    s.translate();
    QStringList found;
    for (const AlignItem *item : s.items()) {
        if (!item->name.startsWith(QLatin1String("AddedLine")))
            continue;
        const bool longLine = item->name.startsWith(QLatin1String("AddedLineLong"));
        found << (longLine ? QStringLiteral("Long") : QStringLiteral("Short"));
        // Every line of a chord with a second is framed wider below the staff.
        QCOMPARE(item->frameSize, 0.78 * s.fs);
        // Short lines follow the heads that moved across the stem.
        QCOMPARE(s.along(item), longLine ? -0.65 : -0.65 + 3.0);
    }
    QCOMPARE(found, kinds);
}

// Runs the lone note and the second in one test, since both start from the same dotted B4.
void TstStaffNotation::dotBesideSecond()
{
    QFETCH(bool, horizontal);
    // B4 on the middle line: its dot goes to the space above, unless C5 takes that space.
    for (const bool second : {false, true}) {
        StaffVoice s = staffVoice(horizontal);
        if (second)
            s.chord({{"B", 4}, {"C", 5}}, StemDown);
        else
            s.add(QStringLiteral("B"), 4, 4, StemDown);
        // Only the base note is given a dot, yet the second must show two, so the base note's
        // count serves the whole chord.
        s.voice->notes[0]->dots = 1;
        s.translate();
        const QList<AlignItem *> dots = s.named(QStringLiteral("Dot"));
        QCOMPARE(dots.size(), second ? 2 : 1);
        // With C5 at 1 holding the space above, B4's dot is pushed off its usual place. The amount
        // is 0.2 of the font size, measured from a different step in each writing direction.
        const double expected = !second ? s.at(1) - 0.05 * s.fs
                                        : (horizontal ? s.at(1) + 0.2 * s.fs : s.at(0) - 0.2 * s.fs);
        QCOMPARE(s.across(dots[0]), expected);
        QCOMPARE(dots[0]->frameAlign, AlignAfterPrevious);
        QCOMPARE(s.along(dots[0]), -1.45);
        if (second) {
            // The upper note of the second sits in a space: its dot stays there.
            QCOMPARE(s.across(dots[1]), s.at(1) - 0.04 * s.fs);
            // The second dot shares the column opened by the first, so the two stand level along
            // the writing direction.
            QCOMPARE(dots[1]->frameAlign, AlignWithPrevious);
        }
    }
}

// An upward flag reaches out past the head, so a spacer is added behind it. A downward stem leaves
// the list with its one spacer, which is not the last item.
void TstStaffNotation::spacerAfterFlag()
{
    QFETCH(bool, horizontal);
    for (const StemType stem : {StemUp, StemDown}) {
        StaffVoice s = staffVoice(horizontal);
        s.add(QStringLiteral("B"), 4, 8, stem);
        s.translate();
        const QStringList names = s.names();
        QCOMPARE(names.count(QStringLiteral("Spacer")), stem == StemUp ? 2 : 1);
        QCOMPARE(names.last() == QLatin1String("Spacer"), stem == StemUp);
    }
}

QTEST_MAIN(TstStaffNotation)
#include "tst_staffnotation.moc"
