/*
 * Edits a score, has its own document read again, and checks that undo and redo still reach the
 * right records. Each test opens a fixture in its own edit::View, keeps snapshots as string lists
 * or saved file text, pushes commands on the undo stack, re-reads, steps back and compares. The
 * commands name their records by SymbolRef, so a record must keep its index across the re-read,
 * even while it is marked as removed. The order matters: the snapshot comes before the edit, and
 * the re-read comes between the edit and its undo.
 */
#include "edit/directivecommands.h"
#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/symbolcommands.h"
#include "editfixture.h"
#include "io/scoreread.h"
#include "model/directive.h"
#include "model/credit.h"
#include "model/lyrics.h"
#include "model/style.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Re-reads of a score's own document (after joined multi-measure rests, after an export, a
// clean refresh) rebuild every record; the undo steps that name records by index must still
// find theirs, the removed directives and lyrics among them, and what an undo brings back
// must be saved again.
class TestRereads : public QObject
{
    Q_OBJECT
private slots:
    void undoAfterReread_data();
    void undoAfterReread();
    void lyricSavedAgainAfterUndo_data();
    void lyricSavedAgainAfterUndo();
    void undoBringsBackWholeRecord_data();
    void undoBringsBackWholeRecord();
    void stepsOfRemovedMeasuresDoNothing_data();
    void stepsOfRemovedMeasuresDoNothing();
    void blankCreditAfterUndo_data();
    void blankCreditAfterUndo();
    void unreadableSaveKeepsModel();
};

namespace {

// It has five measures. The tests edit the first note of measures 0 and 4, which stand before and
// after the rests; the first note of measure 0 holds the lyrics "a" and "x".
const QString fixture = QStringLiteral("rereads-rests.xml");

// The test tables hold these as int and the test casts them back, so the enum needs no metatype
// registration.
enum Reread { SaveAndReread, ExportRestore, JoinedRests };

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("vertical") << false;
    QTest::newRow("horizontal") << true;
}

// Reaches only the first note of a measure: the fifth field, where other tests put their note
// number, stays 0. An index of -1 is passed when the note itself is meant.
SymbolRef refOf(GraphicsItemType kind, int measure, int index)
{
    return {kind, measure, 0, 0, 0, index};
}

// The directive of the first note of a measure with that text.
SymbolRef directiveRef(const Score &score, int measure, const QString &text)
{
    const Note *note = score.noteAt(refOf(ItemNote, measure, -1));
    // The null check stands in the loop condition, so a measure without such a note ends in the
    // default reference below. Only the text is compared and the first match wins; the deleted
    // flag plays no part.
    for (int i = 0; note && i < note->directives.size(); ++i) {
        if (note->directives[i]->text == text)
            return refOf(ItemDirective, measure, i);
    }
    return {};
}

// The children of a note element in the own save of the score, in document order: lyrics
// with their number, syllabic, text and offset, other elements by their tag; then the note's
// fingerings.
QStringList savedNote(Score &score, int measure, int index = 0)
{
    QDomDocument document;
    // This is a real save of the score, which is why the score is not const. A call between an
    // edit and its undo is therefore a step of the test, not just a look at the state.
    document.setContent(score.updateSaveXml(ExportOwn));
    const QDomElement part = document.documentElement().firstChildElement(QStringLiteral("part"));
    QDomElement element = part.firstChildElement(QStringLiteral("measure"));
    // Walking past the last measure gives a null element, and lookups on it give null elements
    // again, so a measure that does not exist yields an empty list.
    for (int m = 0; m < measure; ++m)
        element = element.nextSiblingElement(QStringLiteral("measure"));
    QDomElement note = element.firstChildElement(QStringLiteral("note"));
    for (int n = 0; n < index; ++n)
        note = note.nextSiblingElement(QStringLiteral("note"));
    QStringList lines;
    for (QDomElement child = note.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() != QLatin1String("lyric")) {
            // Only the tag is kept, so a change inside such an element does not show in the
            // comparison.
            lines.append(child.tagName());
            continue;
        }
        const QDomElement offset = child.firstChildElement(QStringLiteral("vorne-offset"));
        // The arguments go in with one arg() call, so a percent sign in a lyric text is not taken
        // for a placeholder. Missing children and attributes give empty strings: number 1,
        // syllabic single and text a, without an offset, end as "single a" and two blanks. The
        // tests pick these lines out by the word "lyric".
        lines.append(QStringLiteral("lyric %1 %2 %3 %4 %5 %6 %7")
                         .arg(child.attribute(QStringLiteral("number")), child.attribute(QStringLiteral("name")),
                              child.attribute(QStringLiteral("placement")),
                              child.firstChildElement(QStringLiteral("syllabic")).text(),
                              child.firstChildElement(QStringLiteral("text")).text(),
                              offset.attribute(QStringLiteral("x")), offset.attribute(QStringLiteral("y"))));
    }
    // The search covers all depths below the note. The texts of directives are saved in these
    // elements, which is how the tests see whether a directive was written.
    const QDomNodeList fingerings = note.elementsByTagName(QStringLiteral("fingering"));
    for (int i = 0; i < fingerings.size(); ++i)
        lines.append(QStringLiteral("fingering ") + fingerings.at(i).toElement().text());
    return lines;
}

// A failed QVERIFY in here leaves only this helper: the test is marked as failed, but its caller
// runs on.
void reread(edit::View &view, Reread flow, const QString &exportPath)
{
    switch (flow) {
    case SaveAndReread:
        // The saved text must be put in fileText first, since that is what the re-read takes as
        // the document.
        view->fileText = view->updateSaveXml(ExportOwn);
        rereadOwnDocument(*view);
        break;
    case ExportRestore:
        QVERIFY(view->exportMusicXMLFile(exportPath, ExportClean));
        break;
    case JoinedRests:
        // The regeneration before joined the rests; this one reads the document anew.
        QVERIFY(view->reparseNeeded);
        break;
    }
    // For the joined rests this call does the re-read itself; for the other two flows it rebuilds
    // the score from the records just read.
    view->generateScore();
}

// The voice slots that hold a voice, part by part and measure by measure.
QStringList madeVoices(const Score &score)
{
    QStringList lines;
    for (int m = 0; m < score.measures.size(); ++m) {
        for (int p = 0; p < score.measures[m]->meParts.size(); ++p) {
            // The numbers are measure, then part, then the filled slots: "0/0: 0" says that
            // measure 0 of part 0 holds voice 0 only, and "0/0:" that it holds none. Empty slots
            // are left out, so a voice made needlessly by a re-read changes the line.
            QString line = QStringLiteral("%1/%2:").arg(m).arg(p);
            for (int v = 0; v < MaxVoices; ++v) {
                if (score.measures[m]->voice(p, v))
                    line += QStringLiteral(" %1").arg(v);
            }
            lines.append(line);
        }
    }
    return lines;
}

// A minus sign marks a removed lyric, which stays in the list: {"a", "x-"} means that both are
// there and the second is removed. The note must not be null.
QStringList lyricTexts(const Note *note)
{
    QStringList texts;
    for (const Lyrics *lyric : note->lyrics)
        texts.append(lyric->text + (lyric->deleted ? QStringLiteral("-") : QString()));
    return texts;
}

} // namespace

// Twelve rows: two directions, three flows, two measures. Measure 4 lies behind the rests, so
// joining them shifts its place among the generated measures but not its index in the file.
void TestRereads::undoAfterReread_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("flow");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("directive");
    const std::pair<const char *, Reread> flows[] = {
        {"save", SaveAndReread}, {"export", ExportRestore}, {"joined rests", JoinedRests}};
    for (const bool horizontal : {false, true}) {
        for (const auto &[name, flow] : flows) {
            const char *direction = horizontal ? "horizontal" : "vertical";
            QTest::addRow("%s %s, before the rests", name, direction)
                << horizontal << int(flow) << 0 << QStringLiteral(".(");
            QTest::addRow("%s %s, after the rests", name, direction)
                << horizontal << int(flow) << 4 << QStringLiteral(".noPrev");
        }
    }
}

void TestRereads::undoAfterReread()
{
    QFETCH(bool, horizontal);
    QFETCH(int, flow);
    QFETCH(int, measure);
    QFETCH(QString, directive);
    QTemporaryDir folder;
    edit::View view(fixture, horizontal);
    // The rests are joined before the snapshots, so that these show the joined state the undo must
    // return to. The smaller generated list proves that measures were really joined.
    if (flow == JoinedRests) {
        view->style->multiMeasureRestsOn = true;
        view->generateScore();
        QVERIFY(view->measuresGen.size() < view->measures.size());
    }
    const QStringList model = edit::modelLines(*view);
    const QStringList scene = edit::sceneLines(*view);
    const QStringList saved = savedNote(*view, measure);
    // Without this check, the one after the redo that the fingering is gone could pass for a
    // directive that was never saved.
    QVERIFY(saved.contains(QStringLiteral("fingering ") + directive));
    // Only the slots the file uses hold voices, however the model is read again.
    const QStringList voices = madeVoices(*view);
    QVERIFY(voices.contains(QStringLiteral("0/0: 0")));

    // Both references are taken once, before the edit, and used unchanged after the re-read; that
    // they still fit is the point of the test.
    const SymbolRef directiveAt = directiveRef(*view, measure, directive);
    const SymbolRef lyricAt = refOf(ItemLyric, measure, 0);
    const QString lyricText = view->lyricAt(lyricAt)->text;
    QVERIFY(directiveAt.index >= 0);
    // Pushing a command runs it at once, and the stack owns it from then on. The directive goes
    // first and the lyric second, so the undo brings them back the other way round.
    view->undoStack->push(new DirectiveDelete(view.operator->(), directiveAt));
    view->undoStack->push(new DeleteLyric(view.operator->(), lyricAt));
    view->generateScore();

    reread(view, Reread(flow), folder.filePath(QStringLiteral("out.musicxml")));
    // The removed records stand where they stood, still removed.
    const Directive *carried = view->directiveAt(directiveAt);
    // A removed record is flagged, not taken out of its list; otherwise the indexes of the records
    // behind it would shift.
    QVERIFY(carried && carried->deleted);
    QCOMPARE(carried->text, directive);
    const Lyrics *carriedLyric = view->lyricAt(lyricAt);
    QVERIFY(carriedLyric && carriedLyric->deleted);
    QCOMPARE(carriedLyric->text, lyricText);
    // Taken after the re-read with both records removed; the redo below must lead back to exactly
    // this.
    const QStringList changed = edit::modelLines(*view);
    QCOMPARE(madeVoices(*view), voices);

    view->undo();
    view->undo();
    QVERIFY(view->directiveAt(directiveAt) && !view->directiveAt(directiveAt)->deleted);
    QVERIFY(view->lyricAt(lyricAt) && !view->lyricAt(lyricAt)->deleted);
    QCOMPARE(edit::modelLines(*view), model);
    // There is no generateScore() between the undo and this line, so the scene has to be up to
    // date as soon as undo() returns.
    QCOMPARE(edit::sceneLines(*view), scene);
    QCOMPARE(savedNote(*view, measure), saved);
    QCOMPARE(madeVoices(*view), voices);

    view->redo();
    view->redo();
    QCOMPARE(edit::modelLines(*view), changed);
    QVERIFY(!savedNote(*view, measure).contains(QStringLiteral("fingering ") + directive));
    // The removed lyric was the one at index 0, so the saved lyric lines must be the old ones
    // without their first.
    QCOMPARE(savedNote(*view, measure).filter(QStringLiteral("lyric")), saved.filter(QStringLiteral("lyric")).mid(1));
}

void TestRereads::lyricSavedAgainAfterUndo_data()
{
    // Both numbers are indexes in measure 0: its first note has two lyrics, its second has one.
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("lyric");
    QTest::addColumn<bool>("moved");
    QTest::newRow("first of two") << 0 << 0 << false;
    QTest::newRow("second of two") << 0 << 1 << false;
    QTest::newRow("first of two, moved") << 0 << 0 << true;
    QTest::newRow("only lyric") << 1 << 0 << false;
    QTest::newRow("only lyric, moved") << 1 << 0 << true;
}

// A save removes the element of a removed lyric; the undo brings the lyric back, and the
// next saves write it at its place, once.
void TestRereads::lyricSavedAgainAfterUndo()
{
    QFETCH(int, note);
    QFETCH(int, lyric);
    QFETCH(bool, moved);
    edit::View view(fixture, true);
    const SymbolRef lyricAt{ItemLyric, 0, 0, 0, note, lyric};
    if (moved)
        view->lyricAt(lyricAt)->setOffsetRatio(0.5, -1.25);
    const QStringList before = savedNote(*view, 0, note);
    // Makes sure that the index into the filtered lines below is in range.
    QVERIFY(before.filter(QStringLiteral("lyric")).size() > lyric);

    view->undoStack->push(new DeleteLyric(view.operator->(), lyricAt));
    QStringList removed = before;
    removed.removeAt(before.indexOf(before.filter(QStringLiteral("lyric"))[lyric]));
    // The save made here drops the lyric's element from the document; without it the undo would
    // have nothing to put back.
    QCOMPARE(savedNote(*view, 0, note), removed);
    view->undo();
    QCOMPARE(savedNote(*view, 0, note), before);
    // Repeated on purpose: this save works on a document that already has the element back, and
    // would show a lyric written twice.
    QCOMPARE(savedNote(*view, 0, note), before);

    // What was saved reads back as the same lyric.
    const QStringList model = edit::modelLines(*view);
    view->fileText = view->updateSaveXml(ExportOwn);
    rereadOwnDocument(*view);
    QCOMPARE(edit::modelLines(*view), model);
}

void TestRereads::undoBringsBackWholeRecord_data()
{
    QTest::addColumn<int>("flow");
    QTest::addColumn<bool>("lyric");
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("moved");
    // The row stores the position in this list, and the switch in the test goes by the same
    // numbers, with 3 as its default case. Keep both in step when adding a flow.
    const char *const flows[] = {"clean export", "note-name export", "export to MuseScore", "clean refresh"};
    for (int flow = 0; flow < 4; ++flow) {
        QTest::addRow("%s, lyric", flows[flow]) << flow << true << 0 << false;
        QTest::addRow("%s, last lyric", flows[flow]) << flow << true << 2 << false;
        QTest::addRow("%s, moved lyric", flows[flow]) << flow << true << 1 << true;
        QTest::addRow("%s, elided lyric", flows[flow]) << flow << true << 3 << false;
        QTest::addRow("%s, directive", flows[flow]) << flow << false << 1 << false;
        QTest::addRow("%s, moved directive", flows[flow]) << flow << false << 1 << true;
    }
}

// A removed lyric or directive carried across a re-read comes back with all its element held:
// its place, colour, placement, extender, font and language, and the offset it was moved by.
void TestRereads::undoBringsBackWholeRecord()
{
    QFETCH(int, flow);
    QFETCH(bool, lyric);
    QFETCH(int, note);
    QFETCH(bool, moved);
    QTemporaryDir folder;
    edit::View view(QStringLiteral("rereads-whole.xml"), true);
    const SymbolRef lyricAt{ItemLyric, 0, 0, 0, note, 0};
    const SymbolRef directiveAt{ItemDirective, 0, 0, 0, note, 0};
    // The offset is set on the record directly and not by a command, so it belongs to the state
    // before the edit and the single undo below does not touch it.
    if (moved && lyric)
        view->lyricAt(lyricAt)->setOffsetRatio(0.5, -1.25);
    else if (moved)
        view->directiveAt(directiveAt)->setOffsetRatio(-0.75, 2);
    // Gives the whole saved file without its time of saving, which would differ between two saves.
    // A failed save or open gives an empty string, which the checks on the first file and the
    // comparison at the end do not let pass.
    const auto saved = [&](const QString &name) {
        const QString path = folder.filePath(name);
        if (!view->saveAs(path))
            return QString();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? withoutSaveTime(QString::fromUtf8(file.readAll())) : QString();
    };
    const QString first = saved(QStringLiteral("first.vtcx"));
    QVERIFY(first.contains(QStringLiteral("xml:lang=\"it\"")));
    // In rows without a move the file holds no offset at all, so a stray one after the undo would
    // show.
    QCOMPARE(first.contains(QStringLiteral("vorne-offset")), moved);

    if (lyric) {
        view->undoStack->push(new DeleteLyric(view.operator->(), lyricAt));
    } else {
        QVERIFY(view->directiveAt(directiveAt));
        QCOMPARE(view->directiveAt(directiveAt)->text, QStringLiteral(".noPrev"));
        view->undoStack->push(new DirectiveDelete(view.operator->(), directiveAt));
    }
    view->generateScore();
    const QString exported = folder.filePath(QStringLiteral("out.musicxml"));
    switch (flow) {
    case 0:
        QVERIFY(view->exportMusicXMLFile(exported, ExportClean));
        break;
    case 1:
        QVERIFY(view->exportMusicXMLFile(exported, ExportNoteNameLyrics));
        break;
    case 2:
        QVERIFY(view->exportToMuseScore(ExportClean));
        break;
    default:
        view->cleanRefresh();
    }
    view->generateScore();
    view->undo();
    // Compares the whole file, so it also catches a loss in attributes that savedNote() does not
    // list.
    QCOMPARE(saved(QStringLiteral("second.vtcx")), first);
}

void TestRereads::stepsOfRemovedMeasuresDoNothing_data()
{
    addDirections();
}

// Both commands point into measure 4, which the re-read then takes away. Undo and redo must still
// step through the stack, but without changing the model or the scene.
void TestRereads::stepsOfRemovedMeasuresDoNothing()
{
    QFETCH(bool, horizontal);
    edit::View view(fixture, horizontal);
    const SymbolRef directiveAt = directiveRef(*view, 4, QStringLiteral(".noPrev"));
    view->undoStack->push(new DirectiveDelete(view.operator->(), directiveAt));
    view->undoStack->push(new DeleteLyric(view.operator->(), refOf(ItemLyric, 4, 0)));
    view->generateScore();

    // The document loses its last two measures.
    QDomDocument document;
    document.setContent(view->updateSaveXml(ExportOwn));
    QDomElement part = document.documentElement().firstChildElement(QStringLiteral("part"));
    for (int i = 0; i < 2; ++i)
        part.removeChild(part.lastChildElement(QStringLiteral("measure")));
    // The shortened text takes the place of the score's own document, so the re-read finds
    // measures 0 to 2 only.
    view->fileText = document.toString(1);
    rereadOwnDocument(*view);
    view->generateScore();
    // Five measures less two; index 4 of the pushed commands is now out of range.
    QCOMPARE(view->measures.size(), 3);

    const QStringList model = edit::modelLines(*view);
    const QStringList scene = edit::sceneLines(*view);
    view->undo();
    view->undo();
    // The index shows that both steps were really taken, although they had nothing to act on.
    QCOMPARE(view->undoStack->index(), 0);
    QCOMPARE(edit::modelLines(*view), model);
    QCOMPARE(edit::sceneLines(*view), scene);
    view->redo();
    view->redo();
    QCOMPARE(view->undoStack->index(), 2);
    QCOMPARE(edit::modelLines(*view), model);
    QCOMPARE(edit::sceneLines(*view), scene);

    // The stack still takes and steps new commands.
    const SymbolRef lyricAt = refOf(ItemLyric, 0, 1);
    // The two steps without effect stay on the stack below this one, so the next undo takes back
    // this command alone.
    view->undoStack->push(new DeleteLyric(view.operator->(), lyricAt));
    view->generateScore();
    QCOMPARE(lyricTexts(view->noteAt(refOf(ItemNote, 0, -1))), (QStringList{"a", "x-"}));
    view->undo();
    QCOMPARE(lyricTexts(view->noteAt(refOf(ItemNote, 0, -1))), (QStringList{"a", "x"}));
    QCOMPARE(edit::modelLines(*view), model);
    view->redo();
    QCOMPARE(lyricTexts(view->noteAt(refOf(ItemNote, 0, -1))), (QStringList{"a", "x-"}));
}

// Thirty-six rows: four flows, three edits, three credits. Flow and edit are positions in the name
// lists, and the branches of the test must follow the same order.
void TestRereads::blankCreditAfterUndo_data()
{
    QTest::addColumn<int>("flow");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("credit");
    QTest::addColumn<QString>("text");
    const char *const flows[] = {"clean export", "note-name export", "clean refresh", "save and reopen"};
    const char *const edits[] = {"moved", "turned", "own font"};
    const struct
    {
        const char *name;
        int index;
        const char *text;
    } credits[] = {{"empty", 1, ""}, {"one blank", 2, " "}, {"a blank line", 3, "\n"}};
    for (int flow = 0; flow < 4; ++flow) {
        for (int edit = 0; edit < 3; ++edit) {
            for (const auto &credit : credits)
                QTest::addRow("%s, %s, %s", flows[flow], edits[edit], credit.name)
                    << flow << edit << credit.index << QString::fromLatin1(credit.text);
        }
    }
}

// A credit without text, or with blanks only, that is edited keeps its text through every
// re-read of the score's own document; the undo then gives the text back as it was read, and
// the save writes the credit as the first save did.
void TestRereads::blankCreditAfterUndo()
{
    QFETCH(int, flow);
    QFETCH(int, edit);
    QFETCH(int, credit);
    QFETCH(QString, text);
    QTemporaryDir folder;
    edit::View view(QStringLiteral("empty-credits.xml"), true);
    const auto saved = [&](const QString &name) {
        const QString path = folder.filePath(name);
        if (!view->saveAs(path))
            return QString();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? withoutSaveTime(QString::fromUtf8(file.readAll())) : QString();
    };
    // A credit belongs to no measure or note, so those fields are -1 and only the index tells
    // which one is meant.
    const SymbolRef creditAt{ItemCredit, -1, -1, -1, -1, credit};
    QVERIFY(view->creditAt(creditAt));
    // Checks that the first read already keeps blanks and line breaks, so that a later difference
    // can only come from the steps below.
    QCOMPARE(view->creditAt(creditAt)->text, text);
    // Saved before the edit; the last line of the test compares with it.
    const QString first = saved(QStringLiteral("first.vtcx"));

    Score *score = view.operator->();
    if (edit == 0)
        score->undoStack->push(new CreditMove(score, creditAt, QPointF(0.5, -1.25)));
    else if (edit == 1)
        score->undoStack->push(new SetCreditRotation(score, creditAt, RotationVertical));
    else
        score->undoStack->push(new CreditFontChange(score, creditAt, QFont(QStringLiteral("Serif"), 17)));
    view->generateScore();
    const QString exported = folder.filePath(QStringLiteral("out.musicxml"));
    switch (flow) {
    case 0:
        QVERIFY(view->exportMusicXMLFile(exported, ExportClean));
        break;
    case 1:
        QVERIFY(view->exportMusicXMLFile(exported, ExportNoteNameLyrics));
        break;
    case 2:
        view->cleanRefresh();
        break;
    default:
        // Save and reopen happens in memory: the text is handed over through fileText without
        // going through a file.
        view->fileText = view->updateSaveXml(ExportOwn);
        rereadOwnDocument(*view);
    }
    view->generateScore();
    // Checked while the edit is still in force, and again after the undo: neither the re-read nor
    // the step back may alter a blank text.
    QCOMPARE(view->creditAt(creditAt)->text, text);
    view->undo();
    QCOMPARE(view->creditAt(creditAt)->text, text);
    QCOMPARE(saved(QStringLiteral("second.vtcx")), first);
}

// A re-read whose document cannot be read leaves the model as it was, a removed lyric kept
// once, and says why.
void TestRereads::unreadableSaveKeepsModel()
{
    // Declared before the view, so it outlives the view and can record questions during the view's
    // whole life.
    ScriptedPrompter prompter;
    edit::View view(fixture, true);
    view->undoStack->push(new DeleteLyric(view.operator->(), SymbolRef{ItemLyric, 0, 0, 0, 0, 0}));
    const QStringList model = edit::modelLines(*view);
    // Forgets what was asked so far, so that the count below covers the re-read alone.
    prompter.asked.clear();
    // A MusicXML root element that the re-read turns down; the message has to name it.
    view->fileText = QStringLiteral("<score-timewise/>");
    rereadOwnDocument(*view);
    // The removed lyric is part of the snapshot, so losing it or carrying it over twice would both
    // show here.
    QCOMPARE(edit::modelLines(*view), model);
    QCOMPARE(prompter.askedTexts().size(), 1);
    QVERIFY2(prompter.askedTexts().first().contains(QLatin1String("timewise")), qPrintable(prompter.askedTexts().first()));
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included
// below, after the full class definition.
QTEST_MAIN(TestRereads)
#include "tst_rereads.moc"
