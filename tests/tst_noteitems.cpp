// Note glyphs put into the scene: positions and frame positions after the aligner has spaced
// a measure, visibility, the output switches, collapsed lines, outline frames, glyph ownership
// and, through the regeneration, the note items of every TimeValue style in reading order.

#include "glyphwalker.h"

#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"

#include <QGraphicsRectItem>
#include <QTest>

#include <algorithm>

namespace {

constexpr double partWidth = 20.0;

const QList<int> timeValueStyles {KinkoSimple, TozanSimple, Fue,        KotoSeiha, SangenYamada,
                                  ShamisenBunka, Doremi,    Percussion, Traverso};

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Spaces measure `m` of a translated score `stretch` times its natural width and gives it a
// frame; answers where the frame starts along time.
double spaceMeasure(Score &score, int m, double stretch)
{
    const bool horizontal = score.page->flow().horizontal();
    Measure *measure = score.measures[m];
    for (int p = 0; p < score.numParts; ++p) {
        measure->meParts[p]->partWidth = partWidth;
        measure->meParts[p]->partOrigin = horizontal ? p * partWidth : -(p + 1) * partWidth;
    }
    measure->aligner->alignPartsMerge(measure);
    const double width = measure->aligner->getMaxWidth() * stretch;
    const double start = 10.0;
    measure->measureRect = horizontal ? QRectF(start, 10, width, 100) : QRectF(100, start, 100, width);
    measure->aligner->scaleWidth(width);
    return start;
}

void place(Score &score, int m, double start, bool visible)
{
    Measure *measure = score.measures[m];
    const double centre = measure->partCenter(0);
    if (score.page->flow().horizontal())
        score.genNoteItemsHori(measure, 0, 0, start, centre, visible);
    else
        score.genNoteItemsVert(measure, 0, 0, centre, start, visible);
}

std::unique_ptr<Score> placedScore(bool horizontal, int m, double stretch, bool visible = true,
                                   const std::function<void(Score &)> &change = {})
{
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    setUpFixture(*score, horizontal, KinkoSimple);
    if (change)
        change(*score);
    translateAll(*score);
    place(*score, m, spaceMeasure(*score, m, stretch), visible);
    return score;
}

// The fixture regenerated whole, every part in `style`, no measures joined into rest runs.
std::unique_ptr<Score> regeneratedFixture(int style, bool horizontal)
{
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    score->page->scoreHorizontalQ = horizontal;
    for (Part *part : std::as_const(score->parts))
        useNotationStyle(part, style);
    score->style->multiMeasureRestsOn = false;
    score->generateScore();
    return score;
}

int rectCount(const Score &score)
{
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items())
        count += qgraphicsitem_cast<const QGraphicsRectItem *>(item) != nullptr;
    return count;
}

} // namespace

class TstNoteItems : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void hiddenStaysHidden_data() { addDirections(); }
    void hiddenStaysHidden();
    void noteOutputOff_data() { addDirections(); }
    void noteOutputOff();
    void collapsedLine_data() { addDirections(); }
    void collapsedLine();
    void outlineFrames_data() { addDirections(); }
    void outlineFrames();
    void glyphsFreedWithTheirList();
    void throughTheDriver_data();
    void throughTheDriver();
    void marksEvenlySpaced_data();
    void marksEvenlySpaced();
    void multiMeasureRestCount_data();
    void multiMeasureRestCount();
    void wholeRestWithoutDivisions_data();
    void wholeRestWithoutDivisions();
};

void TstNoteItems::positions_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("stretch");
    for (bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        QTest::addRow("%s, natural width", direction) << horizontal << 1.0;
        QTest::addRow("%s, roomy measure", direction) << horizontal << 1.4;
    }
}

// Each glyph stands at its frame's place along time, moved by its offset and the note shift,
// which a roomy measure never enlarges; its frame position lies on the part's centre line
// moved by its cross shift.
void TstNoteItems::positions()
{
    QFETCH(bool, horizontal);
    QFETCH(double, stretch);
    auto score = placedScore(horizontal, 8, stretch);
    const Measure *measure = score->measures[8];
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const double fs = score->parts[0]->noteFontSize;
    const double scale = std::min(measure->aligner->getScale(), 1.0);
    if (stretch > 1.0)
        QVERIFY(measure->aligner->getScale() > 1.0);
    const double shift = scale * fs * score->style->noteOffset;
    const double centre = measure->partCenter(0);
    const double start = flow.start(measure->measureRect);
    const QList<AlignItem *> &items = walkedItems(*score, 8);
    QVERIFY(!items.isEmpty());
    for (int i = 0; i < items.size(); ++i) {
        const AlignItem *item = items[i];
        const double loc = measure->getLocation(0, 0, i);
        const QPointF offset(item->xOffset, item->yOffset);
        const QPointF expectedFrame = flow.point(start + loc + shift, centre + item->shiftRatio);
        QVERIFY(std::abs(flow.along(item->finalPos) - flow.along(expectedFrame)) < 1e-9);
        QVERIFY(std::abs(flow.across(item->finalPos) - flow.across(expectedFrame)) < 1e-9);
        const QPointF expected = flow.point(start + loc + flow.along(offset) * scale + shift,
                                            centre + flow.across(offset)) * k;
        QVERIFY2(QLineF(item->item->pos(), expected).length() < 1e-6, qPrintable(item->name));
        QCOMPARE(item->item->scene(), score->scene);
        QVERIFY(item->item->acceptHoverEvents());
        QCOMPARE(item->item->cursor().shape(), Qt::ArrowCursor);
    }
}

// A glyph hidden before placing stays hidden; with the voice invisible every glyph is hidden
// but still in the scene and placed.
void TstNoteItems::hiddenStaysHidden()
{
    QFETCH(bool, horizontal);
    auto shown = placedScore(horizontal, 7, 1.0, true, [](Score &) {});
    for (const AlignItem *item : walkedItems(*shown, 7))
        QVERIFY(item->item->isVisible());

    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    setUpFixture(*score, horizontal, KinkoSimple);
    translateAll(*score);
    walkedItems(*score, 7)[0]->item->setVisible(false);
    place(*score, 7, spaceMeasure(*score, 7, 1.0), true);
    QVERIFY(!walkedItems(*score, 7)[0]->item->isVisible());
    QVERIFY(walkedItems(*score, 7)[1]->item->isVisible());

    auto hidden = placedScore(horizontal, 7, 1.0, false);
    for (const AlignItem *item : walkedItems(*hidden, 7)) {
        QVERIFY(!item->item->isVisible());
        QCOMPARE(item->item->scene(), hidden->scene);
        QVERIFY(item->finalPos != QPointF());
    }
}

// With note output off the glyphs are placed, so that symbols find them, but never shown.
void TstNoteItems::noteOutputOff()
{
    QFETCH(bool, horizontal);
    auto score = placedScore(horizontal, 0, 1.0, true,
                             [](Score &s) { s.parts[0]->noteOutput = false; });
    for (const AlignItem *item : walkedItems(*score, 0)) {
        QCOMPARE(item->item->scene(), nullptr);
        QVERIFY(item->finalPos != QPointF());
    }
}

// A part's voice on a line of rests only draws nothing; its items still stand where the line's
// layout set them, where the marks the part holds on that line are drawn from.
void TstNoteItems::collapsedLine()
{
    QFETCH(bool, horizontal);
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    setUpFixture(*score, horizontal, KinkoSimple);
    translateAll(*score);
    const double start = spaceMeasure(*score, 2, 1.0);
    Measure *measure = score->measures[2];
    measure->meParts[0]->restOnlyLine = true;
    QVERIFY(horizontal ? score->genNoteItemsHori(measure, 0, 0, start, 0, true)
                       : score->genNoteItemsVert(measure, 0, 0, 0, start, true));
    for (const AlignItem *item : walkedItems(*score, 2)) {
        QCOMPARE(item->item->scene(), nullptr);
        QVERIFY(item->finalPos != QPointF());
    }
}

// The outline view frames each item twice, only for parts that are output.
void TstNoteItems::outlineFrames()
{
    QFETCH(bool, horizontal);
    auto score = placedScore(horizontal, 0, 1.0, true, [](Score &s) { s.outlineView = true; });
    const QList<AlignItem *> &items = walkedItems(*score, 0);
    QCOMPARE(rectCount(*score), 2 * int(items.size()));
    const double k = score->page->pixelPerMillimeter;
    const double fs = score->parts[0]->noteFontSize;
    const Flow flow = score->page->flow();
    const AlignItem *first = items[0];
    QList<QRectF> frames;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (const auto *rect = qgraphicsitem_cast<const QGraphicsRectItem *>(item))
            frames.append(rect->rect());
    }
    const QRectF blue(first->finalPos * k, flow.size(first->frameSize, fs) * k);
    QVERIFY(std::any_of(frames.begin(), frames.end(), [&](const QRectF &r) {
        return QLineF(r.topLeft(), blue.topLeft()).length() < 1e-6
            && std::abs(r.width() - blue.width()) < 1e-6 && std::abs(r.height() - blue.height()) < 1e-6;
    }));

    auto silent = placedScore(horizontal, 0, 1.0, true, [](Score &s) {
        s.outlineView = true;
        s.parts[0]->partOutput = false;
    });
    QCOMPARE(rectCount(*silent), 0);
}

// Glyphs that never entered a scene go with their voice's list, once.
void TstNoteItems::glyphsFreedWithTheirList()
{
    auto score = placedScore(true, 0, 1.0, true, [](Score &s) { s.parts[0]->noteOutput = false; });
    int owned = 0;
    for (const AlignItem *item : walkedItems(*score, 0))
        owned += item->ownedGlyph && !item->ownedGlyph->scene();
    QVERIFY(owned > 0);
    const int before = FontGlyphItem::liveCount();
    score->measures[0]->voice(0, 0)->clearAlignItems();
    QCOMPARE(FontGlyphItem::liveCount(), before - owned);
    // Translating again after the list was emptied leaves nothing of the old build.
    translateAll(*score);
    QVERIFY(!walkedItems(*score, 0).isEmpty());
}

void TstNoteItems::throughTheDriver_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style : timeValueStyles) {
        for (bool horizontal : {true, false})
            QTest::addRow("style %d %s", style, horizontal ? "horizontal" : "vertical")
                << style << horizontal;
    }
}

// A whole regeneration puts the glyphs that stand for notes into the scene, tagged, in
// reading order.
void TstNoteItems::throughTheDriver()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    auto score = regeneratedFixture(style, horizontal);

    struct Tagged
    {
        int measure;
        int note;
        double along;
        QString id;
    };
    QList<Tagged> tagged;
    const Flow flow = score->page->flow();
    for (QGraphicsItem *item : score->scene->items()) {
        const auto *svg = dynamic_cast<FontGlyphItem *>(item);
        if (!svg || itemTag(item, KeyItemType).toInt() != ItemNote)
            continue;
        int m = -1, p = -1, v = -1, n = -1;
        Score::getItemDataNote(item, &m, &p, &v, &n);
        tagged.append({m, n, flow.along(item->scenePos()), svg->elementId()});
    }
    std::sort(tagged.begin(), tagged.end(), [](const Tagged &a, const Tagged &b) {
        return std::tie(a.measure, a.note, a.along) < std::tie(b.measure, b.note, b.along);
    });
    QStringList ids;
    for (const Tagged &t : std::as_const(tagged)) {
        if (t.measure <= 6)
            ids.append(t.id);
    }
    const auto name = [&](int m, int n) {
        const QString plain = walkedNote(*score, m, n)->noteName;
        return style == Fue && !horizontal ? plain + QStringLiteral("_V") : plain;
    };
    const QString bar = horizontal ? QStringLiteral("QuarterBar") : QStringLiteral("QuarterBar_V");
    const bool tieBar = style != SangenYamada && style != ShamisenBunka;
    const QString rest = QStringLiteral("QuarterRest");
    const QStringList expected {name(0, 0), tieBar ? bar : name(1, 0), rest, rest, rest, rest,
                                horizontal ? QStringLiteral("WholeRest") : QStringLiteral("WholeRest_V"),
                                name(6, 0), name(6, 1), name(6, 2),
                                walkedNote(*score, 6, 3)->noteName};
    QCOMPARE(ids, expected);
}

void TstNoteItems::marksEvenlySpaced_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("mark");
    // The marks' starts, with the note's own glyph first where it has one, and the dots
    // each mark is followed by.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("dots");
    for (int style : {int(KinkoSimple), int(KotoSeiha), int(ShamisenBunka)}) {
        for (bool horizontal : {true, false}) {
            const char *d = horizontal ? "horizontal" : "vertical";
            QTest::addRow("9/8 measure rest, style %d %s", style, d) << style << horizontal << 12 << "QuarterRest" << 3 << 1;
            QTest::addRow("dotted half rest, style %d %s", style, d) << style << horizontal << 11 << "QuarterRest" << 3 << 0;
            QTest::addRow("3/4 measure rest, style %d %s", style, d) << style << horizontal << 2 << "QuarterRest" << 3 << 0;
            QTest::addRow("dotted whole note, style %d %s", style, d) << style << horizontal << 13 << "QuarterBar" << 5 << 0;
            QTest::addRow("whole note, style %d %s", style, d) << style << horizontal << 0 << "QuarterBar" << 3 << 0;
        }
    }
}

// After a whole regeneration the marks that stand for the beats of a long note or rest lie
// in the scene in time order, a beat apart, each dotted mark's dot before the next mark, and
// the next note a beat after the last mark.
void TstNoteItems::marksEvenlySpaced()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, measure);
    QFETCH(QString, mark);
    QFETCH(int, count);
    QFETCH(int, dots);
    auto score = regeneratedFixture(style, horizontal);
    const Flow flow = score->page->flow();
    QList<double> marks;
    QList<double> dotsAt;
    for (const AlignItem *item : walkedItems(*score, measure)) {
        QCOMPARE(item->item->scene(), score->scene);
        const double along = flow.start(item->item->sceneBoundingRect());
        // Bars turn in vertical writing, rest marks do not.
        if (item->name == mark || item->name == mark + QStringLiteral("_V"))
            marks.append(along);
        else if (item->name == QLatin1String("Dot"))
            dotsAt.append(along);
    }
    QCOMPARE(marks.size(), count);
    QCOMPARE(dotsAt.size(), count * dots);
    for (int i = 1; i < count; ++i) {
        const double gap = marks[i] - marks[i - 1];
        QVERIFY2(gap > 0.0, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(gap - (marks[1] - marks[0])) < 0.02 * gap, qPrintable(QString::number(gap)));
        if (dots > 0)
            QVERIFY(dotsAt[i - 1] > marks[i - 1] && dotsAt[i - 1] < marks[i]);
    }
    // A note after the marks comes a beat after the last one.
    const Note *next = score->measures[measure]->voice(0, 0)->notes.value(1);
    if (next) {
        const double along = flow.start(walkedItems(*score, measure)[next->topNoteItem]->item->sceneBoundingRect());
        const double gap = marks[1] - marks[0];
        QVERIFY2(qAbs(along - marks.last() - gap) < 0.02 * gap, qPrintable(QString::number(along - marks.last())));
    }
}

void TstNoteItems::wholeRestWithoutDivisions_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (const int style : timeValueStyles) {
        for (const bool horizontal : {true, false})
            QTest::addRow("style %d %s", style, horizontal ? "horizontal" : "vertical") << style << horizontal;
    }
}

// A file that gives no divisions counts one a quarter, as the time ticks do: its whole rest
// draws a mark for each beat of the measure, the first one standing for the rest.
void TstNoteItems::wholeRestWithoutDivisions()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    auto score = readFixture(QStringLiteral("rest-nodivisions.xml"));
    score->page->scoreHorizontalQ = horizontal;
    useNotationStyle(score->parts[0], style);
    QVERIFY(score->generateScore());
    int marks = 0;
    int tagged = 0;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        if (!glyph || !glyph->isVisible() || glyph->elementId() != QLatin1String("QuarterRest"))
            continue;
        ++marks;
        tagged += itemTag(item, KeyItemType).toInt() == ItemNote;
    }
    QCOMPARE(marks, 4);
    QCOMPARE(tagged, 1);
}

void TstNoteItems::multiMeasureRestCount_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("rotation");
    QTest::newRow("staff, horizontal") << true << int(StaffNotation) << 0.0;
    QTest::newRow("staff, vertical") << false << int(StaffNotation) << 90.0;
    QTest::newRow("KinkoSimple, vertical") << false << int(KinkoSimple) << 0.0;
}

// A run of rest measures shows its count on every staff of the part; only a staff part in
// vertical writing turns it.
void TstNoteItems::multiMeasureRestCount()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(double, rotation);
    auto score = readFixture(QStringLiteral("translate-timevalue.xml"));
    setUpFixture(*score, horizontal, style);
    score->parts[0]->nStaves = 2;
    translateAll(*score);
    spaceMeasure(*score, 2, 1.0);
    QVERIFY(score->genMutipleRestNumber(score->measures[2], 0, 12));
    QList<const MyTextItem *> counts;
    int bars = 0;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (const auto *text = dynamic_cast<const MyTextItem *>(item))
            counts.append(text);
        bars += qgraphicsitem_cast<const QGraphicsRectItem *>(item) != nullptr;
    }
    QCOMPARE(counts.size(), 2);
    QCOMPARE(bars, 2);
    for (const MyTextItem *count : std::as_const(counts)) {
        QCOMPARE(count->text, QStringLiteral("12"));
        QCOMPARE(count->rotation(), rotation);
    }
}

QTEST_MAIN(TstNoteItems)
#include "tst_noteitems.moc"
