// Dynamics the common note font has no glyph for (a pppp, a text of the file's own such as
// "sub.") are read, drawn as their text in the dynamics' face, kept with the user's moves
// through a save and reopening, and written back as the file gave them in a clean export.

#include "edit/offsetcommands.h"
#include "editfixture.h"
#include "layout/markrules.h"
#include "model/direction.h"
#include "model/part.h"
#include "scene/glyphitem.h"
#include "scene/mytextitem.h"
#include "sweepsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral("dynamics-text.xml");

// The fixture's dynamics in file order, the mixed mark's two children one after the other.
const QStringList fixtureDynamics = {"pppp", "poco f", "pppp", "sub.", "f", "meno\nf"};

// Every dynamic of the score's first part and voice, with where it is.
QList<SymbolRef> dynamicsOf(const Score &score)
{
    QList<SymbolRef> found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Voice *voice = score.measures[m]->voice(0, 0);
        for (int i = 0; voice && i < voice->directions.size(); ++i) {
            if (voice->directions[i]->directionType == DirectionDynamics)
                found.append({ItemDirection, m, 0, 0, -1, i});
        }
    }
    return found;
}

// Each dynamic as "text@offset" where the user moved it, "text" where not.
QStringList described(const Score &score)
{
    QStringList lines;
    for (const SymbolRef &ref : dynamicsOf(score)) {
        const Direction *d = score.directionAt(ref);
        lines.append(d->edited ? QStringLiteral("%1@%2,%3").arg(d->text).arg(d->offsetFontRatioX).arg(d->offsetFontRatioY)
                               : d->text);
    }
    return lines;
}

std::unique_ptr<Score> reopened(const QString &path, bool horizontal)
{
    auto score = std::make_unique<Score>(QString(), 0, false);
    score->readFile(path);
    score->parseScoreXml(false, false);
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    return score;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 0.5;
}

} // namespace

class TestDynamicsText : public QObject
{
    Q_OBJECT
private slots:
    void keptAndMovesKept_data();
    void keptAndMovesKept();
    void cleanExportWritesThemBack();
    void drawnAsText_data();
    void drawnAsText();
};

void TestDynamicsText::keptAndMovesKept_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("across") << true;
    QTest::newRow("down") << false;
}

// Each dynamic moved by a move of its own: a save pairing a move with the wrong mark of the
// file gives it to another after reopening.
void TestDynamicsText::keptAndMovesKept()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    edit::View view(fixture, horizontal);
    QCOMPARE(described(*view), fixtureDynamics);
    const QList<SymbolRef> refs = dynamicsOf(*view);
    for (int i = 0; i < refs.size(); ++i)
        view->undoStack->push(new DirectionMove(view.operator->(), refs[i], QPointF(0.25 * (i + 1), -0.5 * (i + 1))));
    view->generateScore();
    const QStringList moved = described(*view);
    QCOMPARE(moved.size(), fixtureDynamics.size());
    const QString path = folder.filePath(QStringLiteral("dynamics.vtcx"));
    QVERIFY(view->saveAs(path));
    const auto again = reopened(path, horizontal);
    QCOMPARE(described(*again), moved);
}

// The clean export the schema takes, made from a score file that holds the user's moves, holds
// every mark as the file gave it, and reads back the same.
void TestDynamicsText::cleanExportWritesThemBack()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    edit::View view(fixture, true);
    for (const SymbolRef &ref : dynamicsOf(*view))
        view->undoStack->push(new DirectionMove(view.operator->(), ref, QPointF(1, 1)));
    const QString path = folder.filePath(QStringLiteral("dynamics.vtcx"));
    QVERIFY(view->saveAs(path));
    const auto saved = reopened(path, true);
    const QString clean = folder.filePath(QStringLiteral("clean.musicxml"));
    QVERIFY(saved->exportMusicXMLFile(clean, ExportClean));
    const QString text = readTextFile(clean);
    QCOMPARE(text.count(QLatin1String("<pppp/>")), 2);
    QCOMPARE(text.count(QLatin1String("<other-dynamics>poco f</other-dynamics>")), 1);
    QCOMPARE(text.count(QLatin1String("<other-dynamics>sub.</other-dynamics>")), 1);
    QCOMPARE(text.count(QLatin1String("<other-dynamics>meno\nf</other-dynamics>")), 1);
    QVERIFY(!text.contains(QLatin1String("<vorne-")));
    QCOMPARE(described(*reopened(clean, true)), fixtureDynamics);
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()
        || !QFileInfo::exists(sweep::schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("xmllint or the MusicXML schema is not at hand.");
    QCOMPARE(sweep::validFiles({clean}), QSet<QString> {clean});
}

void TestDynamicsText::drawnAsText_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("staff");
    QTest::newRow("across") << true << false;
    QTest::newRow("down") << false << false;
    QTest::newRow("staff, across") << true << true;
    QTest::newRow("staff, down") << false << true;
}

// A dynamic without a glyph is a text item of its own text in a bold italic face, as large as
// the layout reckons it along the line and across, in every notation, and running down the
// page in vertical writing. One with a glyph stays a glyph.
void TestDynamicsText::drawnAsText()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, staff);
    edit::View view(fixture, horizontal);
    if (staff) {
        view->parts[0]->notationstyle = StaffNotation;
        QVERIFY(view->generateScore());
    }
    const Flow flow = view->page->flow();
    const double k = view->page->pixelPerMillimeter;
    const Part &part = *view->parts[0];
    int texts = 0;
    for (const SymbolRef &ref : dynamicsOf(*view)) {
        const Direction *d = view->directionAt(ref);
        QVERIFY2(d->item && d->item->scene() == view->scene && d->item->isVisible(), qPrintable(d->text));
        if (d->text == QLatin1String("f")) {
            QVERIFY(dynamic_cast<FontGlyphItem *>(d->item));
            continue;
        }
        const auto *item = dynamic_cast<MyTextItem *>(d->item);
        QVERIFY2(item, qPrintable(d->text));
        ++texts;
        QCOMPARE(item->text, d->text);
        QVERIFY(item->font.italic() && item->font.bold());
        const QRectF drawn = item->sceneBoundingRect();
        QVERIFY2(near(flow.along(drawn.size()), MarkRules::dynamicsLength(*d, part, *view) * k), qPrintable(d->text));
        QVERIFY2(near(flow.across(drawn.size()), MarkRules::markDepth(*d, part, *view) * k), qPrintable(d->text));
        // The line of text runs along x where it stands upright, down y where it is turned.
        QCOMPARE(drawn.height() > drawn.width(), !horizontal);
    }
    QCOMPARE(texts, 5);
}

QTEST_MAIN(TestDynamicsText)
#include "tst_dynamicstext.moc"
