/*
 * Counts live glyphs and follows pointers to check which side deletes a drawn item: the align item
 * that made it or the QGraphicsScene it was added to. Each test builds a small model through
 * Fixture or SymbolModel, then clears the voice, the scene or the model and looks at what is left.
 * The reference tests address that model by position through SymbolRef and expect null once a
 * position holds nothing. Order matters where a scene is cleared: that deletes its items, so the
 * model has to drop its pointers to them first.
 */
#include "io/scoreread.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/fingering.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/upbow.h"
#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "testsupport.h"

#include <QGraphicsRectItem>
#include <QSvgRenderer>
#include <QTest>

// Lets QVariant carry a SymbolRef, which addColumn and QFETCH need; it has to stand at global
// scope, ahead of their use.
Q_DECLARE_METATYPE(SymbolRef)

// Who frees what a regeneration makes, and how references to the model behave once the
// model has changed under them.
class TestOwnership : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test takes the rows of a test from the slot of the same name with _data added, so the two
    // names have to change together.
    void regeneratingFreesTheGlyphsNoSceneTook_data();
    void regeneratingFreesTheGlyphsNoSceneTook();
    void forgettingSceneItems();
    void referencesResolve();
    void staleReferencesResolveToNull_data();
    void staleReferencesResolveToNull();
    void referencesAfterARereadResolveToNull();
};

namespace {

struct Fixture
{
    std::unique_ptr<Score> score;
    // A bare pointer into the score's list of measures; a test that deletes the measure must take
    // it out of that list first.
    Measure *measure;

    explicit Fixture(bool horizontal = true) : score(newScore(horizontal))
    {
        Part *part = addPart(score.get());
        part->renderer.reset(new QSvgRenderer(testDataPath(QStringLiteral("glyph-fixture.svg"))));
        measure = addMeasure(score.get());
        // Called for its effect on the measure: the result is dropped, and voice() reads the same
        // slot later.
        voiceOf(measure, 0, 0);
    }

    Voice *voice() const { return measure->voice(0, 0); }

    // One generation of the voice's align items: three glyphs.
    QList<QGraphicsItem *> generate() const
    {
        // Ends the previous generation: glyphs that no scene took are freed here, before new ones
        // are made.
        voice()->clearAlignItems();
        QList<QGraphicsItem *> glyphs;
        // Only t differs between the calls, and each gives its own align item, so alignItems[i]
        // goes with glyphs[i]; forgettingSceneItems relies on that.
        for (int t = 0; t < 3; ++t)
            glyphs.append(measure->addNoteItem3(0, 0, QStringLiteral("Note"), 4, false, AlignTime, false,
                                                KindPlain, 0, t, 1, 1));
        return glyphs;
    }
};

// A model of one note carrying one record of each addressable kind, and one credit.
struct SymbolModel : Fixture
{
    Note *note = new Note;
    Direction *direction = new Direction;
    Notation *notation = new Notation;
    Lyrics *lyric = new Lyrics(QStringLiteral("ka"));
    Fingering *fingering = new Fingering;
    Credit *credit = new Credit(QDomDocument(), QString());

    // The Fixture base is complete by now, so voice() can be used. Each list gets one entry, which
    // makes index 0 valid and index 1 the first stale one.
    SymbolModel()
    {
        voice()->notes.append(note);
        voice()->directions.append(direction);
        note->notations.append(notation);
        note->lyrics.append(lyric);
        note->fingerings.append(fingering);
        score->credits.append(credit);
    }
};

// Positions run from the outermost level to the innermost. Callers pass -1 for a level the lookup
// does not need, as in ref(0, 0, 0, -1, 0) for a direction, which belongs to the voice and not to
// a note.
SymbolRef ref(int measure, int part, int voice, int note, int index)
{
    SymbolRef r;
    r.measure = measure;
    r.part = part;
    r.voice = voice;
    r.note = note;
    r.index = index;
    return r;
}

} // namespace

void TestOwnership::regeneratingFreesTheGlyphsNoSceneTook_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestOwnership::regeneratingFreesTheGlyphsNoSceneTook()
{
    QFETCH(bool, horizontal);
    Fixture f(horizontal);
    // The count is static, not per fixture, so the checks are made relative to this starting
    // value.
    const int before = FontGlyphItem::liveCount();
    const QList<QGraphicsItem *> first = f.generate();
    // The scene build takes one of them.
    f.score->scene->addItem(first[1]);

    // The two that no scene took go with the next generation.
    const QList<QGraphicsItem *> second = f.generate();
    // Three made, two freed, three made again: 3 - 2 + 3 = 4, one in the scene and three with the
    // align items.
    QCOMPARE(FontGlyphItem::liveCount(), before + 1 + 3);
    QCOMPARE(first[1]->scene(), f.score->scene);
    for (QGraphicsItem *glyph : second)
        QVERIFY(!glyph->scene());

    f.generate();
    QCOMPARE(FontGlyphItem::liveCount(), before + 1 + 3);

    // The voice's own end frees the glyphs of the last generation too.
    f.generate();
    // Leaving the list comes before the delete, or the score would keep a dangling pointer.
    // f.voice() must not be called after this.
    f.score->measures.removeOne(f.measure);
    delete f.measure;
    QCOMPARE(FontGlyphItem::liveCount(), before + 1);
    QCOMPARE(first[1]->scene(), f.score->scene);
    // The scene frees the one it took, after the align item that made it is gone.
    f.score->scene->clear();
    QCOMPARE(FontGlyphItem::liveCount(), before);
}

void TestOwnership::forgettingSceneItems()
{
    SymbolModel m;
    const int before = FontGlyphItem::liveCount();
    const QList<QGraphicsItem *> glyphs = m.generate();
    m.score->scene->addItem(glyphs[0]);
    // Gives a model slot an item that the scene owns, the state a finished scene build leaves
    // behind.
    const auto placed = [&m](QGraphicsItem **slot) {
        *slot = new QGraphicsRectItem;
        m.score->scene->addItem(*slot);
    };
    placed(&m.measure->measureItem);
    placed(&m.measure->endingItem);
    placed(&m.note->octaveInstructionItem);
    placed(&m.direction->item);
    placed(&m.notation->item);
    placed(&m.lyric->item);
    placed(&m.fingering->item);
    placed(&m.credit->item);
    m.note->upBowObj = new UpBow;
    placed(&m.note->upBowObj->item);

    // Has to run while the scene still holds the items; after a clear these pointers would dangle.
    m.score->forgetSceneItems();
    for (QGraphicsItem *item : {m.measure->measureItem, m.measure->endingItem,
                                m.note->octaveInstructionItem, m.direction->item, m.notation->item,
                                m.lyric->item, m.fingering->item, m.credit->item,
                                m.note->upBowObj->item})
        QCOMPARE(item, nullptr);
    const QList<AlignItem *> &items = m.voice()->alignItems;
    QCOMPARE(items[0]->item, nullptr);
    // A glyph still off the scene stays with its align item.
    QCOMPARE(items[1]->item, glyphs[1]);

    // The scene frees the glyph it took, and its align item lets go of it.
    m.score->scene->clear();
    // Three glyphs less the one in the scene. The rectangles are not FontGlyphItems and do not
    // count.
    QCOMPARE(FontGlyphItem::liveCount(), before + 2);
    // If the align item still held the glyph, clearAlignItems() below would delete it a second
    // time.
    QVERIFY(!items[0]->ownedGlyph);
    m.voice()->clearAlignItems();
    QCOMPARE(FontGlyphItem::liveCount(), before);
}

void TestOwnership::referencesResolve()
{
    SymbolModel m;
    QCOMPARE(m.score->voiceAt(ref(0, 0, 0, -1, -1)), m.voice());
    QCOMPARE(m.score->noteAt(ref(0, 0, 0, 0, -1)), m.note);
    QCOMPARE(m.score->directionAt(ref(0, 0, 0, -1, 0)), m.direction);
    QCOMPARE(m.score->notationAt(ref(0, 0, 0, 0, 0)), m.notation);
    QCOMPARE(m.score->lyricAt(ref(0, 0, 0, 0, 0)), m.lyric);
    QCOMPARE(m.score->fingeringAt(ref(0, 0, 0, 0, 0)), m.fingering);
    QCOMPARE(m.score->creditAt(ref(-1, -1, -1, -1, 0)), m.credit);
}

void TestOwnership::staleReferencesResolveToNull_data()
{
    QTest::addColumn<SymbolRef>("stale");
    QTest::newRow("measure past the last") << ref(1, 0, 0, 0, 0);
    QTest::newRow("negative measure") << ref(-1, 0, 0, 0, 0);
    QTest::newRow("part past the last") << ref(0, 1, 0, 0, 0);
    QTest::newRow("negative part") << ref(0, -1, 0, 0, 0);
    // Slots run from 0 to MaxVoices - 1, so this is the first one outside.
    QTest::newRow("voice past the slots") << ref(0, 0, MaxVoices, 0, 0);
    QTest::newRow("empty voice slot") << ref(0, 0, 1, 0, 0);
    // The index is stale too, because directionAt() needs no valid note and could still find
    // direction 0.
    QTest::newRow("note past the last") << ref(0, 0, 0, 1, 1);
    QTest::newRow("record past the last") << ref(0, 0, 0, 0, 1);
    QTest::newRow("negative record") << ref(0, 0, 0, 0, -1);
}

void TestOwnership::staleReferencesResolveToNull()
{
    QFETCH(SymbolRef, stale);
    SymbolModel m;
    // voiceAt() and noteAt() are not asked here: the last two rows name a voice and a note that
    // exist.
    QCOMPARE(m.score->notationAt(stale), nullptr);
    QCOMPARE(m.score->lyricAt(stale), nullptr);
    QCOMPARE(m.score->fingeringAt(stale), nullptr);
    QCOMPARE(m.score->directionAt(stale), nullptr);
    // A credit is addressed by its index alone.
    if (stale.index != 0)
        QCOMPARE(m.score->creditAt(stale), nullptr);
}

void TestOwnership::referencesAfterARereadResolveToNull()
{
    SymbolModel m;
    // Holds positions, not pointers, so it can outlive the records it names. It resolves before
    // the clear and must give null after it.
    const SymbolRef note = ref(0, 0, 0, 0, 0);
    QVERIFY(m.score->noteAt(note));
    clearModel(*m.score);
    QCOMPARE(m.score->voiceAt(note), nullptr);
    QCOMPARE(m.score->noteAt(note), nullptr);
    QCOMPARE(m.score->directionAt(note), nullptr);
    QCOMPARE(m.score->notationAt(note), nullptr);
    QCOMPARE(m.score->lyricAt(note), nullptr);
    QCOMPARE(m.score->fingeringAt(note), nullptr);
    QCOMPARE(m.score->creditAt(note), nullptr);
}

QTEST_MAIN(TestOwnership)
#include "tst_ownership.moc"
