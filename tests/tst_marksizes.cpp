#include "collisions.h"
#include "edit/stepstack.h"
#include "layout/markrules.h"
#include "editfixture.h"

#include "model/direction.h"
#include "scene/movableitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace edit;

// Marks of every kind the size commands and Set Visibility take, on the page: one of each in a
// fixture, scaled up by Layout > Scale up and hidden by Set Visibility > Invisible, as drawn on
// the screen, in the exported PDF and SVG, and after the score is saved and opened again.
class TestMarkSizes : public QObject
{
    Q_OBJECT
private slots:
    void scaledAsDrawn_data();
    void scaledAsDrawn();
    void hiddenLeftOffPaper_data();
    void hiddenLeftOffPaper();
    void noStepPastTheLimits();
};

namespace {

const QString fixture = QStringLiteral("marks-each-kind.xml");

// The kinds the fixture holds one of, and whether a kind is drawn as a line along time, which
// keeps its length and grows across only.
struct Kind
{
    const char *name;
    DirectionType type;
    bool line;
};

const Kind kinds[] = {{"words", DirectionWords, false},
                      {"dynamic", DirectionDynamics, false},
                      {"tempo", DirectionMetronome, false},
                      {"rehearsal", DirectionRehearsal, false},
                      {"segno", DirectionSegno, false},
                      {"hairpin", DirectionWedgeCrescendo, true},
                      {"bracket", DirectionBracketStart, true},
                      {"octave line", DirectionOctaveShiftDown, true}};

// The selectable item of the fixture's mark of a kind.
QGraphicsItem *markItem(const Score &score, DirectionType type)
{
    for (QGraphicsItem *item : selectableItems(score, ItemDirection)) {
        const Direction *direction = score.directionAt(symbolRefOf(item));
        if (direction && direction->directionType == type)
            return item;
    }
    return nullptr;
}

// What a mark's item draws: the item itself, or for a grip the drawing it stands over, the
// untagged item set where it is.
QGraphicsItem *drawing(const Score &score, QGraphicsItem *item)
{
    if (!dynamic_cast<MovableItem *>(item))
        return item;
    for (QGraphicsItem *other : score.scene->items()) {
        if (other != item && !Scene::parentOf(other) && !itemTag(other, KeyItemType).isValid() && other->pos() == item->pos())
            return other;
    }
    return nullptr;
}

// Where an item draws ink: a group by its pieces, leaving out a line drawn with no colour,
// which only widens the box a grip is made from.
QRectF drawnInk(const QGraphicsItem &item)
{
    const auto *line = dynamic_cast<const QGraphicsLineItem *>(&item);
    if (line && line->pen().color().alpha() == 0)
        return {};
    if (item.childItems().isEmpty())
        return item.sceneBoundingRect();
    QRectF box;
    for (const QGraphicsItem *child : item.childItems())
        box |= drawnInk(*child);
    return box;
}

QRectF drawnBox(const Score &score, DirectionType type)
{
    QGraphicsItem *item = markItem(score, type);
    QGraphicsItem *drawn = item ? drawing(score, item) : nullptr;
    return drawn ? drawnInk(*drawn) : QRectF();
}

void open(Score &score, const QString &path, bool horizontal)
{
    score.readFile(path);
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    score.generateScore();
}

// The darkest grey of `page` (the raster of the first sheet) in the pixels wholly inside `box`
// (scene units).
int darkestIn(const Score &score, const QImage &page, const QRectF &box)
{
    const QRectF sheet = exportSheets(score, twoPageSheet(score.page->paperSize)).value(0).source;
    const double sx = page.width() / sheet.width();
    const double sy = page.height() / sheet.height();
    const QPoint first(int(std::ceil((box.left() - sheet.left()) * sx)), int(std::ceil((box.top() - sheet.top()) * sy)));
    const QPoint last(int(std::floor((box.right() - sheet.left()) * sx)) - 1,
                      int(std::floor((box.bottom() - sheet.top()) * sy)) - 1);
    const QRect pixels = QRect(first, last).intersected(page.rect());
    int darkest = 255;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    return darkest;
}

// The texts and glyph names an SVG page shows.
QStringList svgShows(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    QStringList shown;
    const QDomNodeList texts = document.elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < texts.size(); ++i)
        shown.append(texts.at(i).toElement().text().simplified());
    const QDomNodeList uses = document.elementsByTagName(QStringLiteral("use"));
    for (int i = 0; i < uses.size(); ++i)
        shown.append(uses.at(i).toElement().attribute(QStringLiteral("xlink:href")));
    return shown;
}

// Whether two boxes are as large, but for the scale's three significant digits in the file.
bool sameSize(const QRectF &a, const QRectF &b)
{
    return std::abs(a.width() / b.width() - 1.0) < 0.005 && std::abs(a.height() / b.height() - 1.0) < 0.005;
}

QStringList faultsOf(const Score &score)
{
    return collisions::runChecks(score, collisions::readerChecks() + QList<collisions::Check> {
                                                {"marks over their own part", collisions::findMarksOverOwnPart}});
}

} // namespace

void TestMarkSizes::scaledAsDrawn_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("line");
    for (const bool horizontal : {true, false}) {
        for (const Kind &kind : kinds)
            QTest::addRow("%s, %s", kind.name, horizontal ? "horizontal" : "vertical")
                << horizontal << int(kind.type) << kind.line;
    }
}

// Ten steps of Scale up draw the mark 1.1^10 times as large across, and along too but for a
// line, whose length its notes set; the page makes room for it, and it comes back so from
// its file.
void TestMarkSizes::scaledAsDrawn()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(bool, line);
    const DirectionType kind = DirectionType(type);
    View view(fixture, horizontal);
    QVERIFY(view.exposed);
    const QStringList faultsBefore = faultsOf(*view);
    const QRectF before = drawnBox(*view, kind);
    QVERIFY(!before.isEmpty());
    constexpr int steps = 10;
    for (int n = 0; n < steps; ++n) {
        QVERIFY(view.select({markItem(*view, kind)}));
        view->scaleSelectedItems(true, false);
    }
    QCOMPARE(view->undoStack->count(), steps);
    const QRectF after = drawnBox(*view, kind);
    const Flow flow = view->page->flow();
    const double factor = std::pow(1.1, steps);
    const double across = flow.across(after.size()) / flow.across(before.size());
    QVERIFY2(std::abs(across / factor - 1.0) < 0.08, qPrintable(QStringLiteral("across %1 times").arg(across)));
    if (!line) {
        const double along = flow.along(after.size()) / flow.along(before.size());
        QVERIFY2(std::abs(along / factor - 1.0) < 0.08, qPrintable(QStringLiteral("along %1 times").arg(along)));
    }
    // What a reader checks holds as it did at the plain size: the line makes room for the mark.
    QCOMPARE(faultsOf(*view), faultsBefore);

    // Undone, the mark is drawn at its plain size again.
    for (int n = 0; n < steps; ++n)
        view->undo();
    QCOMPARE(drawnBox(*view, kind).size(), before.size());
    for (int n = 0; n < steps; ++n)
        view->redo();

    const QString path = QDir::homePath() + QStringLiteral("/scaled.xml");
    QVERIFY(view->saveAs(path));
    Score reopened(QString(), 0, false);
    open(reopened, path, horizontal);
    QVERIFY2(sameSize(drawnBox(reopened, kind), after), "read back at its scale");
}

void TestMarkSizes::hiddenLeftOffPaper_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

namespace {

// Clicks the fixture's marks, one of each kind, as the items of the screen's last build.
bool selectMarks(const View &view)
{
    QList<QGraphicsItem *> marks;
    for (const Kind &kind : kinds)
        marks.append(markItem(*view, kind.type));
    return view.select(marks);
}

// Whether every mark of the fixture shows faintly.
bool everyMarkDimmed(const Score &score)
{
    return std::all_of(std::begin(kinds), std::end(kinds), [&score](const Kind &kind) {
        QGraphicsItem *item = markItem(score, kind.type);
        const QGraphicsItem *drawn = item ? drawing(score, item) : nullptr;
        return drawn && drawn->isVisible() && drawn->opacity() == 0.5;
    });
}

} // namespace

// The marks scaled up together and then hidden in one step show faintly on the screen, and
// are left off the PDF and the SVG pages where they stood, as in the file read back.
void TestMarkSizes::hiddenLeftOffPaper()
{
    QFETCH(bool, horizontal);
    View view(fixture, horizontal);
    QVERIFY(view.exposed);
    const QString folder = QDir::homePath() + (horizontal ? QStringLiteral("/h") : QStringLiteral("/v"));
    QDir().mkpath(folder);
    constexpr int steps = 3;
    for (int n = 0; n < steps; ++n) {
        QVERIFY(selectMarks(view));
        view->scaleSelectedItems(true, false);
    }
    QList<QRectF> boxes;
    for (const Kind &kind : kinds)
        boxes.append(drawnBox(*view, kind.type));
    QVERIFY(view->exportPdfFile(folder + QStringLiteral("/scaled.pdf")));
    const QImage shown = pdfFirstPage(folder + QStringLiteral("/scaled.pdf"), 100);
    QVERIFY2(!shown.isNull(), "pdftoppm (poppler-utils) draws the page");
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(darkestIn(*view, shown, boxes[i]) < 128, kinds[i].name);

    // The export drew the page anew: the items to click are those of the screen's last build.
    QVERIFY(selectMarks(view));
    view->setInvisibleCommand();
    QCOMPARE(view->undoStack->count(), steps + 1);
    QVERIFY(everyMarkDimmed(*view));
    QVERIFY(view->exportPdfFile(folder + QStringLiteral("/hidden.pdf")));
    const QImage hidden = pdfFirstPage(folder + QStringLiteral("/hidden.pdf"), 100);
    QVERIFY(!hidden.isNull());
    // Inside the box a mark was drawn in: a line that starts with its line of measures meets the
    // line bounding it there, and a bracket's hooks reach to the notes' rhythm lines.
    const double trim = 0.6 * view->page->pixelPerMillimeter;
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(darkestIn(*view, hidden, boxes[i].adjusted(trim, trim, -trim, -trim)) > 200, kinds[i].name);
    const QString text = popplerOutput(QStringLiteral("pdftotext"), {folder + QStringLiteral("/hidden.pdf"), QStringLiteral("-")});
    QVERIFY(!text.contains(QLatin1String("dolce")));
    QVERIFY(view->exportSvgFile(folder + QStringLiteral("/hidden.svg")));
    const QStringList pages = QDir(folder).entryList({QStringLiteral("hidden*.svg")}, QDir::Files);
    QVERIFY(!pages.isEmpty());
    QStringList onPaper;
    for (const QString &page : pages)
        onPaper += svgShows(folder + QLatin1Char('/') + page);
    QVERIFY(!onPaper.isEmpty());
    for (const QString &hiddenMark : {QStringLiteral("dolce"), QStringLiteral("Z")})
        QVERIFY2(!onPaper.contains(hiddenMark), qPrintable(hiddenMark));
    for (const QLatin1String glyph : {QLatin1String("_tempo"), QLatin1String("Metronome"), QLatin1String("Segno"),
                                      QLatin1String("8_Italic")})
        QVERIFY2(onPaper.filter(glyph).isEmpty(), glyph.data());
    // The screen shows the marks faintly again, at their size.
    QVERIFY(everyMarkDimmed(*view));
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(drawnBox(*view, kinds[i].type).size(), boxes[i].size());

    const QString path = folder + QStringLiteral("/hidden.xml");
    QVERIFY(view->saveAs(path));
    Score reopened(QString(), 0, false);
    open(reopened, path, horizontal);
    QVERIFY(everyMarkDimmed(reopened));
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(sameSize(drawnBox(reopened, kinds[i].type), boxes[i]), kinds[i].name);
}

// A mark is drawn at ten times its size at the most and a tenth at the least: Scale up or down
// once it is there changes nothing, takes no step and says so.
void TestMarkSizes::noStepPastTheLimits()
{
    View view(fixture, true);
    QVERIFY(view.exposed);
    for (const bool larger : {true, false}) {
        int steps = 0;
        for (;;) {
            QVERIFY(view.select({markItem(*view, DirectionWords)}));
            const int before = view->undoStack->count();
            view->scaleSelectedItems(larger, false);
            if (view->undoStack->count() == before)
                break;
            QVERIFY2(++steps < 60, "a step at every press");
        }
        const double scale = MarkRules::markScale(*view->directionAt(symbolRefOf(markItem(*view, DirectionWords))));
        QCOMPARE(scale, larger ? 10.0 : 0.1);
        QVERIFY2(view->logText.contains(QStringLiteral("changed nothing")), qPrintable(view->logText.right(300)));
    }
}

QTEST_MAIN(TestMarkSizes)
#include "tst_marksizes.moc"
