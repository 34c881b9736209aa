// Note translation read back from the align items, without the scene build: the glyphs,
// glyph tags, sizes and item indices of the TimeValue styles, directive glyphs beside notes,
// breath marks, arpeggios and beat spacers, in both writing directions.

#include "glyphwalker.h"

#include "scene/glyphitem.h"
#include "scene/graphicsitemtype.h"
#include "scene/itemtags.h"

#include <QSvgRenderer>
#include <QTest>

namespace {

const QList<int> timeValueStyles {KinkoSimple, TozanSimple, Fue,        KotoSeiha, SangenYamada,
                                  ShamisenBunka, Doremi,    Percussion, Traverso};

bool drawsTieStopBar(int style)
{
    return style != SangenYamada && style != ShamisenBunka;
}

void addStylesAndDirections()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style : timeValueStyles) {
        for (bool horizontal : {true, false})
            QTest::addRow("style %d %s", style, horizontal ? "horizontal" : "vertical")
                << style << horizontal;
    }
}

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

QString vertical(const QString &name, bool horizontal)
{
    return horizontal ? name : name + QStringLiteral("_V");
}

// The glyph a note's name is drawn with: Fue names take their vertical forms.
QString drawnName(const Note *note, int style, bool horizontal)
{
    return style == Fue ? vertical(note->noteName, horizontal) : note->noteName;
}

// The glyph tag of the octave mark, where the naming left one that is written.
QString octaveTag(const Note *note)
{
    const QString &mark = note->octaveInstruction;
    return mark == QLatin1String("Kan") || mark == QLatin1String("Otsu") ? QLatin1Char(':') + mark
                                                                        : QString();
}

QGraphicsItem *glyphAt(const Score &score, int measure, int index)
{
    return walkedItems(score, measure).value(index)->item;
}

int itemKind(const QGraphicsItem *item)
{
    return itemTag(item, KeyItemType).toInt();
}

} // namespace

class TstTranslate : public QObject
{
    Q_OBJECT
private slots:
    void lengthMarksAndRests_data() { addStylesAndDirections(); }
    void lengthMarksAndRests();
    void compoundRestsAndDottedLengths_data() { addStylesAndDirections(); }
    void compoundRestsAndDottedLengths();
    void idsWrittenOut_data() { addDirections(); }
    void idsWrittenOut();
    void chordAndTremolo_data() { addStylesAndDirections(); }
    void chordAndTremolo();
    void repeatMarks_data();
    void repeatMarks();
    void directiveGlyphs_data() { addDirections(); }
    void directiveGlyphs();
    void grayGlyphs();
    void breathMark_data() { addDirections(); }
    void breathMark();
    void arpeggio_data() { addDirections(); }
    void arpeggio();
    void beatSpacers_data();
    void beatSpacers();
    void noSpacersWhenOff();
    void hostileCounts();
    void indicesInsideVoice_data() { addStylesAndDirections(); }
    void indicesInsideVoice();
    void pizzicatoCircle_data() { addDirections(); }
    void pizzicatoCircle();
    void ikutaTieStop_data() { addDirections(); }
    void ikutaTieStop();
    void orphanTremoloStop();
    void missingGlyph_data();
    void missingGlyph();
};

// Whole and dotted half notes show their further beats as bars; measure rests one mark per
// beat, dotted marks in compound time, a whole-rest sign in other time.
void TstTranslate::lengthMarksAndRests()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, style);
    const QString bar = vertical(QStringLiteral("QuarterBar"), horizontal);
    const QString rest = QStringLiteral("QuarterRest");
    const QString dot = QStringLiteral("Dot");

    const Note *whole = walkedNote(*score, 0, 0);
    QCOMPARE(walkedNames(*score, 0), QStringList({drawnName(whole, style, horizontal), bar, bar, bar}));
    QCOMPARE(whole->noteGlyph, whole->noteName + QStringLiteral(":NBar3") + octaveTag(whole));

    const Note *tied = walkedNote(*score, 1, 0);
    const QString head = drawsTieStopBar(style) ? bar : drawnName(tied, style, horizontal);
    QCOMPARE(walkedNames(*score, 1),
             QStringList({head, bar, bar, QStringLiteral("Spacer"), rest}));
    const QString base = drawsTieStopBar(style) ? vertical(QStringLiteral("Bar"), horizontal)
                                                : tied->noteName;
    QCOMPARE(tied->noteGlyph, base + QStringLiteral(":NBar2") + octaveTag(tied)
                                  + QStringLiteral(":TieStop"));
    QCOMPARE(walkedNote(*score, 1, 1)->noteGlyph, QStringLiteral("QuarterRestKinko"));

    QCOMPARE(walkedNames(*score, 2), QStringList({rest, rest, rest}));
    QCOMPARE(walkedNote(*score, 2, 0)->noteGlyph, QStringLiteral("QuarterRestKinko:Rest2"));
    QCOMPARE(walkedNames(*score, 3), QStringList({rest, dot, rest, dot}));
    QCOMPARE(walkedNote(*score, 3, 0)->noteGlyph, QString());
    QCOMPARE(walkedNames(*score, 4), QStringList({rest, rest, dot}));
    QCOMPARE(walkedNote(*score, 4, 0)->noteGlyph, QString());
    QCOMPARE(walkedNames(*score, 5), QStringList({vertical(QStringLiteral("WholeRest"), horizontal)}));
    QCOMPARE(walkedNote(*score, 5, 0)->noteGlyph, QStringLiteral("QuarterRestKinko"));

    // Only the first mark of a run stands for the rest.
    const QList<AlignItem *> &marks = walkedItems(*score, 2);
    QCOMPARE(itemKind(marks[0]->item), int(ItemNote));
    QVERIFY(marks[0]->item->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(marks[1]->item->flags() & QGraphicsItem::ItemIsSelectable));
    // The marks of a 3/4 measure rest stand a beat apart.
    const int dv = score->measures[2]->divisions;
    QCOMPARE(QList<int>({marks[0]->timeIndex, marks[1]->timeIndex, marks[2]->timeIndex}),
             QList<int>({0, dv, 2 * dv}));
    // The bars of a whole note stand at its second, third and fourth beat.
    const QList<AlignItem *> &bars = walkedItems(*score, 0);
    const int d = whole->duration;
    QCOMPARE(QList<int>({bars[1]->timeIndex, bars[2]->timeIndex, bars[3]->timeIndex}),
             QList<int>({d / 4, 2 * d / 4, 3 * d / 4}));
}

// Compound measure rests take one dotted mark per three eighths; a dotted half rest three
// marks a beat apart; a dotted whole note five bars over its six beats.
void TstTranslate::compoundRestsAndDottedLengths()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, style);
    const QString rest = QStringLiteral("QuarterRest");
    const QString dot = QStringLiteral("Dot");
    const auto times = [&](int m, const QString &name) {
        QList<int> found;
        for (const AlignItem *item : walkedItems(*score, m)) {
            if (item->name == name)
                found.append(item->timeIndex);
        }
        return found;
    };

    QCOMPARE(walkedNames(*score, 10), QStringList({rest, dot}));
    QCOMPARE(walkedNames(*score, 12), QStringList({rest, dot, rest, dot, rest, dot}));
    QCOMPARE(times(12, rest), QList<int>({0, 3, 6}));

    QCOMPARE(walkedNames(*score, 11).mid(0, 3), QStringList({rest, rest, rest}));
    QVERIFY(!walkedNames(*score, 11).mid(3).contains(rest));
    QCOMPARE(times(11, rest), QList<int>({0, 2, 4}));
    QCOMPARE(walkedNote(*score, 11, 0)->noteGlyph, QStringLiteral("QuarterRestKinko:Rest2"));

    const QString bar = vertical(QStringLiteral("QuarterBar"), horizontal);
    const Note *whole = walkedNote(*score, 13, 0);
    QCOMPARE(walkedNames(*score, 13), QStringList({drawnName(whole, style, horizontal), bar, bar, bar, bar, bar}));
    QCOMPARE(times(13, bar), QList<int>({2, 4, 6, 8, 10}));
    QCOMPARE(whole->noteGlyph, whole->noteName + QStringLiteral(":NBar5") + octaveTag(whole));
}

// The whole glyph strings of a shakuhachi part, as the note-name lyrics read them.
void TstTranslate::idsWrittenOut()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, KinkoSimple);
    QCOMPARE(walkedNote(*score, 0, 0)->noteGlyph, QStringLiteral("Ro:NBar3:Otsu"));
    QCOMPARE(walkedNote(*score, 1, 0)->noteGlyph,
             vertical(QStringLiteral("Bar"), horizontal) + QStringLiteral(":NBar2:Kan:TieStop"));
    QCOMPARE(walkedNote(*score, 6, 0)->noteGlyph, QStringLiteral("Re:NBar2:Dot1:Otsu"));
    QCOMPARE(walkedNote(*score, 6, 2)->noteGlyph, QStringLiteral("Chi:Tremolo"));
    QCOMPARE(walkedNote(*score, 7, 1)->noteGlyph, QStringLiteral("Ro:Breath"));
}

// A chord draws one glyph per note, and only its first note gets length marks; a two-note
// tremolo draws its partner as a small glyph right after the start.
void TstTranslate::chordAndTremolo()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, style);
    const QString bar = vertical(QStringLiteral("QuarterBar"), horizontal);
    const QList<Note *> &notes = score->measures[6]->voice(0, 0)->notes;
    QCOMPARE(walkedNames(*score, 6),
             QStringList({drawnName(notes[0], style, horizontal),
                          drawnName(notes[1], style, horizontal), bar, bar, QStringLiteral("Dot"),
                          drawnName(notes[2], style, horizontal), notes[3]->noteName}));
    QCOMPARE(notes[0]->noteGlyph, notes[0]->noteName + QStringLiteral(":NBar2:Dot1") + octaveTag(notes[0]));
    QCOMPARE(QList<int>({notes[0]->topNoteItem, notes[1]->topNoteItem}), QList<int>({0, 1}));
    QCOMPARE(notes[1]->mainNoteItem, 1);
    QCOMPARE(notes[0]->mainNoteItem, 4);

    const Note *start = notes[2];
    const Note *partner = notes[3];
    QCOMPARE(start->noteGlyph, start->noteName + QStringLiteral(":Tremolo") + octaveTag(start));
    QCOMPARE(start->topNoteItem, 5);
    QCOMPARE(QList<int>({partner->topNoteItem, partner->firstNoteItem, partner->mainNoteItem,
                         partner->lastNoteItem, start->mainNoteItem}),
             QList<int>({6, 6, 6, 6, 6}));
    const AlignItem *small = walkedItems(*score, 6)[6];
    QCOMPARE(small->frameAlign, AlignAfterPrevious);
    QGraphicsItem *glyph = small->item;
    int m = -1, p = -1, v = -1, n = -1;
    Score::getItemDataNote(glyph, &m, &p, &v, &n);
    QCOMPARE(QList<int>({itemKind(glyph), m, p, v, n}), QList<int>({int(ItemNote), 6, 0, 0, 3}));
    // A grace glyph is drawn smaller than the start's.
    const double startScale = glyphAt(*score, 6, 5)->transform().m22();
    QVERIFY(std::abs(glyph->transform().m22()) < std::abs(startScale));
}

void TstTranslate::repeatMarks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("KinkoSimple") << int(KinkoSimple) << false;
    QTest::newRow("Fue") << int(Fue) << false;
    QTest::newRow("KotoSeiha") << int(KotoSeiha) << false;
    QTest::newRow("SangenYamada") << int(SangenYamada) << true;
}

// Equal chords repeat as "Prev" only in the styles that write repeat marks, never after a
// rest, and not for a chord marked so.
void TstTranslate::repeatMarks()
{
    QFETCH(int, style);
    QFETCH(bool, repeats);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), true, style);
    const QString first = walkedNote(*score, 9, 0)->noteName;
    const QString prev = repeats ? QStringLiteral("Prev") : first;
    const QString spacer = QStringLiteral("Spacer");
    QCOMPARE(walkedNames(*score, 9),
             QStringList({first, spacer, prev, spacer, prev, spacer, QStringLiteral("QuarterRest")}));
    QCOMPARE(walkedNote(*score, 9, 1)->repeatMark, repeats);
    // In the directive measure: the second note repeats the first, the third says no.
    const QStringList names = walkedNames(*score, 8);
    QCOMPARE(names[5], repeats ? QStringLiteral("Prev") : walkedNote(*score, 8, 1)->noteName);
    QCOMPARE(names[8], walkedNote(*score, 8, 2)->noteName);
}

// Parentheses, white space, "Suru" and the Kinko rest stand in the line of the note, tagged
// with their directives; the spacer before the Kinko rest carries no tag.
void TstTranslate::directiveGlyphs()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, KinkoSimple);
    const QString ro = walkedNote(*score, 8, 0)->noteName;
    const QString spacer = QStringLiteral("Spacer");
    QCOMPARE(walkedNames(*score, 8),
             QStringList({vertical(QStringLiteral("LPar"), horizontal), ro,
                          vertical(QStringLiteral("RPar"), horizontal),
                          vertical(QStringLiteral("GrayLPar"), horizontal), spacer, ro,
                          QStringLiteral("Suru"), spacer, ro,
                          vertical(QStringLiteral("GrayRPar"), horizontal),
                          vertical(QStringLiteral("WhiteSpace"), horizontal), spacer, ro, spacer,
                          QStringLiteral("RestKinko")}));
    const QList<AlignItem *> &items = walkedItems(*score, 8);
    const Measure *measure = score->measures[8];
    const double fs = score->parts[0]->noteFontSize;
    const double position = measure->layouter->voiceNoteLocation(0, 0, 1, 0, false);
    const Flow flow = score->page->flow();
    for (int i : {0, 2}) {
        const AlignItem *paren = items[i];
        QCOMPARE(paren->frameSize, 0.6 * fs);
        QCOMPARE(paren->itemSizeMain, 0.6 * fs);
        QCOMPARE(paren->timeIndex, -1);
        QCOMPARE(flow.across(QPointF(paren->xOffset, paren->yOffset)), position);
        QCOMPARE(flow.along(QPointF(paren->xOffset, paren->yOffset)), 0.0);
        QCOMPARE(paren->frameAlign, i == 0 ? AlignBeforeNext : AlignAfterPrevious);
    }
    QCOMPARE(items[10]->frameSize, 1.2 * fs);
    // Each glyph leads back to its own directive.
    const QList<QPair<int, QPair<int, int>>> tagged {{0, {0, 0}}, {2, {0, 1}}, {3, {1, 0}},
                                                     {6, {1, 1}}, {9, {2, 1}}, {10, {2, 2}},
                                                     {14, {3, 1}}};
    for (const auto &entry : tagged) {
        QGraphicsItem *glyph = items[entry.first]->item;
        int m = -1, p = -1, v = -1, n = -1, d = -1;
        Score::getItemDataDirective(glyph, &m, &p, &v, &n, &d);
        QCOMPARE(itemKind(glyph), int(ItemDirective));
        QCOMPARE(QList<int>({m, p, v, n, d}),
                 QList<int>({8, 0, 0, entry.second.first, entry.second.second}));
        QVERIFY(glyph->flags() & QGraphicsItem::ItemIsSelectable);
    }
    QVERIFY(!(items[13]->item->flags() & QGraphicsItem::ItemIsSelectable));
    // "Suru" stands 0.3 note sizes off the voice's line; the Kinko rest after it of another
    // note starts again from the line.
    QCOMPARE(items[6]->shiftRatio, position - 0.3 * fs + 0.05 * fs);
}

// Between the gray parentheses every glyph of the notes is smaller and pale; the parentheses
// themselves are not.
void TstTranslate::grayGlyphs()
{
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), true, KinkoSimple);
    const auto opacity = [&](int i) { return glyphAt(*score, 8, i)->opacity(); };
    QCOMPARE(opacity(1), 1.0);
    QCOMPARE(opacity(3), 1.0);
    QCOMPARE(opacity(5), 0.6);
    QCOMPARE(opacity(8), 0.6);
    QCOMPARE(opacity(9), 1.0);
    QCOMPARE(opacity(12), 1.0);
    const double plain = glyphAt(*score, 8, 1)->transform().m22();
    QVERIFY(std::abs(glyphAt(*score, 8, 5)->transform().m22() - 0.9 * plain) < 1e-9);
    // The next build starts without the gray state.
    translateAll(*score);
    QCOMPARE(glyphAt(*score, 0, 0)->opacity(), 1.0);
}

void TstTranslate::breathMark()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, KinkoSimple);
    const AlignItem *breath = walkedItems(*score, 7)[2];
    const double fs = score->parts[0]->noteFontSize;
    const double position = score->measures[7]->layouter->voiceNoteLocation(0, 0, 1, 0, false);
    QCOMPARE(breath->name, vertical(QStringLiteral("Breath"), horizontal));
    QCOMPARE(breath->frameSize, 0.36 * fs);
    QCOMPARE(breath->frameAlign, AlignBeforeNext);
    if (horizontal) {
        QCOMPARE(breath->shiftRatio, -fs);
        QCOMPARE(QPointF(breath->xOffset, breath->yOffset), QPointF(0.0, -fs));
    } else {
        QCOMPARE(breath->shiftRatio, position);
        QCOMPARE(QPointF(breath->xOffset, breath->yOffset), QPointF(position, 0.25 * 0.36 * fs));
    }
    QCOMPARE(itemTag(breath->item, KeyItemType), QVariant());
    const Note *note = walkedNote(*score, 7, 1);
    QCOMPARE(note->lastNoteItem, 2);
    QCOMPARE(note->mainNoteItem, 1);
}

// The arpeggio sign stretches across the chord.
void TstTranslate::arpeggio()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, KinkoSimple);
    const AlignItem *sign = walkedItems(*score, 7)[5];
    QCOMPARE(sign->name, vertical(QStringLiteral("Arpeggio"), horizontal));
    QCOMPARE(sign->frameAlign, AlignAfterPrevious);
    const Layouter *layouter = score->measures[7]->layouter;
    const double k = layouter->voiceNoteScale(0, 0, 2);
    const double expected = layouter->voiceNoteLocation(0, 0, 2, horizontal ? 1 : 0, false);
    QCOMPARE(sign->shiftRatio, expected);
    const Flow flow = score->page->flow();
    const QTransform t = sign->item->transform();
    const double across = flow.acrossOf(t.m11(), t.m22());
    QVERIFY(std::abs(across - score->parts[0]->noteFontSize * score->page->glyphScale * k * 2) < 1e-9);
    QCOMPARE(walkedNote(*score, 7, 2)->lastNoteItem, 5);
}

void TstTranslate::beatSpacers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QList<int>>("before");
    QTest::newRow("4/4 quarters and beamed eighths") << int(KinkoSimple) << 0 << QList<int>({1, 3, 5});
    QTest::newRow("6/8") << int(KinkoSimple) << 1 << QList<int>({1});
    QTest::newRow("9/8") << int(KinkoSimple) << 2 << QList<int>({1, 2});
    QTest::newRow("5/8") << int(KinkoSimple) << 3 << QList<int>();
    QTest::newRow("2/2") << int(KinkoSimple) << 4 << QList<int>();
    QTest::newRow("6/8, one division per quarter") << int(KinkoSimple) << 5 << QList<int>();
    QTest::newRow("off-beat quarter") << int(KinkoSimple) << 6 << QList<int>();
    QTest::newRow("TozanTrad off-beat quarter") << int(TozanTrad) << 6 << QList<int>({1});
    // Notes off the beat: a spacer only before the note on the dotted-quarter beat.
    QTest::newRow("6/8 off the beat") << int(KinkoSimple) << 7 << QList<int>({2});
    QTest::newRow("9/8 off the beat") << int(KinkoSimple) << 8 << QList<int>({2, 4});
    QTest::newRow("KinkoTrad") << int(KinkoTrad) << 0 << QList<int>();
    QTest::newRow("KotoIkuta") << int(KotoIkuta) << 0 << QList<int>();
}

// A spacer stands before a note that opens a beat, never inside a beamed group.
void TstTranslate::beatSpacers()
{
    QFETCH(int, style);
    QFETCH(int, measure);
    QFETCH(QList<int>, before);
    for (bool horizontal : {true, false}) {
        auto score = translateFixture(QStringLiteral("translate-spacers.xml"), horizontal, style);
        const QList<AlignItem *> &items = walkedItems(*score, measure);
        QList<int> spaced;
        const QList<Note *> &notes = score->measures[measure]->voice(0, 0)->notes;
        for (int n = 0; n < notes.size(); ++n) {
            const int top = notes[n]->topNoteItem;
            if (top > 0 && items[top - 1]->name == QLatin1String("Spacer"))
                spaced.append(n);
        }
        QCOMPARE(spaced, before);
        const double width = score->parts[0]->noteFontSize * score->style->noteSpacerRatio;
        for (const AlignItem *item : items) {
            if (item->name != QLatin1String("Spacer"))
                continue;
            QCOMPARE(item->frameSize, width);
            QCOMPARE(item->frameAlign, AlignBeforeNext);
            QCOMPARE(itemTag(item->item, KeyItemType), QVariant());
        }
    }
}

void TstTranslate::noSpacersWhenOff()
{
    auto score = readFixture(QStringLiteral("translate-spacers.xml"));
    score->style->insertNoteSpacer = false;
    setUpFixture(*score, true, KinkoSimple);
    translateAll(*score);
    for (int m = 0; m < score->measures.size(); ++m)
        QVERIFY(!walkedNames(*score, m).contains(QStringLiteral("Spacer")));
}

// Counts from a hostile file draw at most 128 marks each, with a line in the log.
void TstTranslate::hostileCounts()
{
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    Note *wholeRest = score->measures[2]->voice(0, 0)->notes[0];
    wholeRest->type = 1;
    wholeRest->duration = 1000000;
    Note *dotted = score->measures[8]->voice(0, 0)->notes[0];
    dotted->dots = 100000;
    score->measures[3]->beats = 3000000;
    setUpFixture(*score, true, KinkoSimple);
    translateAll(*score);
    QCOMPARE(walkedNames(*score, 2).count(QStringLiteral("QuarterRest")), 128);
    QCOMPARE(walkedNames(*score, 8).count(QStringLiteral("Dot")), 128);
    QCOMPARE(walkedNames(*score, 3).count(QStringLiteral("QuarterRest")), 128);
    QVERIFY(score->logText.contains(QStringLiteral("128")));
}

// Every index a note keeps lies inside its voice's list, or is -1 for a note without glyphs.
void TstTranslate::indicesInsideVoice()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    for (const QString &fixture : {QStringLiteral("translate-timevalue.xml"), QStringLiteral("translate-spacers.xml")}) {
        auto score = translateFixture(fixture, horizontal, style);
        for (int m = 0; m < score->measures.size(); ++m) {
            const int length = walkedItems(*score, m).size();
            for (const Note *note : score->measures[m]->voice(0, 0)->notes) {
                for (int index : {note->topNoteItem, note->mainNoteItem, note->firstNoteItem,
                                  note->lastNoteItem}) {
                    QVERIFY2(index >= -1 && index < length,
                             qPrintable(QStringLiteral("measure %1 index %2").arg(m).arg(index)));
                }
                QVERIFY(note->topNoteItem <= note->mainNoteItem || note->mainNoteItem < 0);
            }
        }
    }
}

// A pizzicato koto note is circled; the circle carries no tag.
void TstTranslate::pizzicatoCircle()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, KotoSeiha);
    const Note *note = walkedNote(*score, 8, 3);
    QVERIFY(note->pizz);
    const QList<AlignItem *> &items = walkedItems(*score, 8);
    const AlignItem *circle = items[note->topNoteItem + 1];
    QCOMPARE(circle->name, QStringLiteral("PizzCircle"));
    QCOMPARE(circle->frameAlign, AlignWithPrevious);
    QCOMPARE(itemTag(circle->item, KeyItemType), QVariant());
    QCOMPARE(note->pizzCircle, 1);
    QVERIFY(note->noteGlyph.startsWith(note->noteName + QStringLiteral(":Pizz")));
}

// A tie-stopped Ikuta note shows continuation marks instead of its name, the first standing
// for the note.
void TstTranslate::ikutaTieStop()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("translate-timevalue.xml"), horizontal, KotoIkuta);
    const Note *tied = walkedNote(*score, 1, 0);
    const QList<AlignItem *> &items = walkedItems(*score, 1);
    QCOMPARE(tied->topNoteItem, 0);
    QCOMPARE(items[0]->name, QStringLiteral("QuarterExtension"));
    QCOMPARE(walkedNames(*score, 1).count(QStringLiteral("QuarterExtension")), 3);
    const int dv = score->measures[1]->divisions;
    QCOMPARE(QList<int>({items[0]->timeIndex, items[1]->timeIndex, items[2]->timeIndex}),
             QList<int>({0, dv, 2 * dv}));
    QCOMPARE(itemKind(items[0]->item), int(ItemNote));
    QCOMPARE(itemTag(items[1]->item, KeyItemType), QVariant());
    QVERIFY(tied->noteGlyph.endsWith(QStringLiteral(":TieStop")));
}

// A tremolo stop without its start before it is drawn as a plain note, not lost.
void TstTranslate::orphanTremoloStop()
{
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    Voice *voice = score->measures[6]->voice(0, 0);
    voice->notes[2]->tremoloType = TremoloNone;
    setUpFixture(*score, true, KinkoSimple);
    translateAll(*score);
    const Note *stop = voice->notes[3];
    QVERIFY(stop->topNoteItem >= 0);
    QCOMPARE(walkedNames(*score, 6).value(stop->topNoteItem), stop->noteName);
    QCOMPARE(walkedItems(*score, 6)[stop->topNoteItem]->frameAlign, AlignTime);
    QCOMPARE(stop->noteGlyph, stop->noteName + octaveTag(stop));
}

void TstTranslate::missingGlyph_data()
{
    QTest::addColumn<bool>("common");
    QTest::newRow("note font") << false;
    QTest::newRow("common font") << true;
}

// A name the font lacks shows the font's own sign for it, never the whole font; the align
// item keeps the name that was asked for.
void TstTranslate::missingGlyph()
{
    QFETCH(bool, common);
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    setUpFixture(*score, true, KinkoSimple);
    translateAll(*score);
    const QString missing = QStringLiteral("NoSuchGlyphAnywhere");
    std::unique_ptr<QGraphicsItem> made(score->makeSvgItemFromName(0, missing, common));
    const auto *svg = dynamic_cast<FontGlyphItem *>(made.get());
    QVERIFY(svg);
    QCOMPARE(svg->elementId(), QStringLiteral("Undefined"));
    QVERIFY(svg->boundingRect().size() != svg->renderer()->defaultSize());

    Measure *measure = score->measures[0];
    QGraphicsItem *glyph = measure->addNoteItem3(0, 0, missing, 4, common, AlignTime, false,
                                                 KindPlain, 0.0, 0, 1.0, 1.0);
    QCOMPARE(walkedItems(*score, 0).last()->name, missing);
    QCOMPARE(static_cast<FontGlyphItem *>(glyph)->elementId(), QStringLiteral("Undefined"));
}

QTEST_MAIN(TstTranslate)
#include "tst_translate.moc"
