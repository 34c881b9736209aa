// What the user set by hand on a symbol (its place, font, rotation, scale, visibility, a
// slur's end shifts) holds through every re-read of the score: a save and reopening, a clean
// export and a Clean Refresh, each followed by undo and redo. A symbol hidden is hidden in a
// clean export as MusicXML says it, for the programs that read it.

#include "edit/directivecommands.h"
#include "edit/offsetcommands.h"
#include "edit/symbolcommands.h"
#include "editfixture.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/notation.h"
#include "sweepsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral("adjustments.xml");

enum Adjustment { Move, Font, Rotate, Scale, Hide, SlurEnds };

const char *const adjustmentNames[] = {"moved", "own font", "rotated", "scaled", "hidden", "slur ends shifted"};

enum Flow { SaveReopen, CleanExport, CleanRefresh };

// A symbol of the fixture: a direction of the kind in a measure, or the notation of the kind
// on a note. The page shows some kinds hidden (dimmed on screen) and some scaled; the others
// keep the setting in the model and the file without drawing it.
struct Kind
{
    const char *name;
    bool direction;
    int measure;
    int type;
    int note;
    bool hiddenShows;
    bool scaleShows;
    // The element that says in an export that the symbol is hidden, by its path from the
    // notations or direction-type element.
    const char *hiddenAs;
};

const Kind kinds[] = {
    {"words", true, 0, DirectionWords, 0, true, false, "words"},
    {"metronome", true, 0, DirectionMetronome, 0, false, false, "metronome"},
    {"rehearsal", true, 0, DirectionRehearsal, 0, false, false, "rehearsal"},
    {"dynamics", true, 0, DirectionDynamics, 0, false, false, "dynamics"},
    {"segno", true, 0, DirectionSegno, 0, false, true, "segno"},
    {"coda", true, 2, DirectionCoda, 0, false, true, "coda"},
    {"wedge", true, 0, DirectionWedgeCrescendo, 0, true, false, "wedge"},
    {"octave shift", true, 0, DirectionOctaveShiftDown, 0, true, false, "octave-shift"},
    {"bracket", true, 1, DirectionBracketStart, 0, true, false, "bracket"},
    {"slur start", false, 0, Slur, 0, true, false, "notations/slur"},
    {"slur stop", false, 1, Slur, 0, false, false, "notations/slur"},
    {"mordent", false, 0, Mordent, 0, true, false, "notations/ornaments/mordent"},
    {"wavy line", false, 0, WavyLineStart, 0, true, true, "notations/ornaments/wavy-line"},
    {"staccato", false, 0, Staccato, 0, true, false, "notations/articulations/staccato"},
    {"fermata", false, 0, Fermata, 0, true, false, "notations/fermata"},
    {"tremolo", false, 1, Tremolo, 1, true, true, "notations/ornaments/tremolo"},
};

// Every adjustment the program's commands make on a kind: any selected direction takes a
// move, a font, a rotation, a scale and a visibility; any selected notation a move, a scale
// and a visibility, and a slur the shifts of its ends.
QList<Adjustment> offeredFor(const Kind &kind)
{
    if (kind.direction)
        return {Move, Font, Rotate, Scale, Hide};
    if (kind.type == Slur)
        return {Move, Scale, Hide, SlurEnds};
    return {Move, Scale, Hide};
}

SymbolRef refOf(const Score &score, const Kind &kind)
{
    const Voice *voice = score.measures.value(kind.measure)->voice(0, 0);
    if (!voice)
        return {};
    if (kind.direction) {
        for (int i = 0; i < voice->directions.size(); ++i) {
            if (voice->directions[i]->directionType == kind.type)
                return {ItemDirection, kind.measure, 0, 0, -1, i};
        }
        return {};
    }
    const Note *note = voice->notes.value(kind.note);
    for (int i = 0; note && i < note->notations.size(); ++i) {
        if (note->notations[i]->notationType == kind.type)
            return {ItemNotation, kind.measure, 0, 0, kind.note, i};
    }
    return {};
}

// A font as the font chooser hands it over, every attribute set.
QFont chosenFont()
{
    QFont font;
    font.fromString(QStringLiteral("DejaVu Serif,17,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"));
    return font;
}

// The program's command that makes the adjustment on the symbol.
QUndoCommand *commandFor(Score *score, const SymbolRef &ref, Adjustment adjustment)
{
    const bool direction = ref.type == ItemDirection;
    switch (adjustment) {
    case Move:
        return direction ? static_cast<QUndoCommand *>(new DirectionMove(score, ref, QPointF(0.75, -1.5)))
                         : new NotationMove(score, ref, QPointF(0.75, -1.5));
    case Font: return new SetTextFont(score, ref, chosenFont());
    case Rotate: return new SetTextRotation(score, ref, RotationVertical);
    case Scale:
        return direction ? static_cast<QUndoCommand *>(new ScaleDirection(score, ref, 1.5))
                         : new ScaleNotation(score, ref, 1.5);
    case Hide:
        return direction ? static_cast<QUndoCommand *>(new ChangeVisibilityDirection(score, ref, VisibilityInvisible))
                         : new ChangeVisibilityNotation(score, ref, VisibilityInvisible);
    case SlurEnds: return new SlurShiftChange(score, ref, 5.0, -5.0);
    }
    return nullptr;
}

// The model's value of the adjustment on the symbol; an unmoved symbol's offset is the
// build's, not the user's, and reads as unmoved.
QString modelValue(const Score &score, const SymbolRef &ref, Adjustment adjustment)
{
    if (ref.type == ItemDirection) {
        const Direction *record = score.directionAt(ref);
        if (!record)
            return QStringLiteral("no record");
        switch (adjustment) {
        case Move:
            return record->edited ? QStringLiteral("%1,%2").arg(record->offsetFontRatioX).arg(record->offsetFontRatioY)
                                  : QStringLiteral("unmoved");
        case Font: return record->ownFont ? record->font.toString() : QStringLiteral("style font");
        case Rotate: return QString::number(record->rotation);
        case Scale: return QString::number(record->scale);
        case Hide: return QString::number(record->visibility);
        case SlurEnds: return QString();
        }
    }
    const Notation *record = score.notationAt(ref);
    if (!record)
        return QStringLiteral("no record");
    switch (adjustment) {
    case Move:
        return record->edited ? QStringLiteral("%1,%2").arg(record->offsetRatioX).arg(record->offsetRatioY)
                              : QStringLiteral("unmoved");
    case Scale: return QString::number(record->scale);
    case Hide: return QString::number(record->visibility);
    case SlurEnds: return QStringLiteral("%1,%2").arg(record->slurShiftY1).arg(record->slurShiftY2);
    default: return QString();
    }
}

// The page as drawn: every item of the scene, tagged or not (the pieces of a line carry no
// tag, their grip does), by its place, size, whether it shows and how dimmed it is.
QStringList page(const Score &score)
{
    QStringList lines;
    const QList<QGraphicsItem *> items = score.scene->items();
    for (const QGraphicsItem *item : items) {
        const QRectF bounds = item->sceneBoundingRect();
        lines.append(QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                         .arg(item->type())
                         .arg(bounds.x(), 0, 'f', 1)
                         .arg(bounds.y(), 0, 'f', 1)
                         .arg(bounds.width(), 0, 'f', 1)
                         .arg(bounds.height(), 0, 'f', 1)
                         .arg(item->isVisible() ? QStringLiteral("shown") : QStringLiteral("left out"))
                         .arg(item->effectiveOpacity(), 0, 'f', 2));
    }
    lines.sort();
    return lines;
}

// The items the page leaves out or dims (a dimmed line with each of its strokes).
int hiddenCount(const QStringList &lines)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.contains(QLatin1String("left out")) || !line.endsWith(QLatin1String(" 1.00"));
    }));
}

// The size of the item the symbol's record was drawn as (its grip for a line).
QSizeF drawnSize(const Score &score, const SymbolRef &ref)
{
    const QGraphicsItem *item = ref.type == ItemDirection ? score.directionAt(ref)->item : score.notationAt(ref)->item;
    return item ? item->sceneBoundingRect().size() : QSizeF();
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

// The symbols of the score the user hid, each as the measure and kind of its record.
QList<SymbolRef> hiddenSymbols(const Score &score)
{
    QList<SymbolRef> found;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Voice *voice = score.measures[m]->voice(0, 0);
        for (int d = 0; voice && d < voice->directions.size(); ++d) {
            if (voice->directions[d]->visibility == VisibilityInvisible)
                found.append({ItemDirection, m, 0, 0, -1, d});
        }
        for (int n = 0; voice && n < voice->notes.size(); ++n) {
            const QList<Notation *> &notations = voice->notes[n]->notations;
            for (int i = 0; i < notations.size(); ++i) {
                if (notations[i]->visibility == VisibilityInvisible)
                    found.append({ItemNotation, m, 0, 0, n, i});
            }
        }
    }
    return found;
}

QString kindOf(const Score &score, const SymbolRef &ref)
{
    const int type = ref.type == ItemDirection ? score.directionAt(ref)->directionType
                                               : score.notationAt(ref)->notationType;
    return QStringLiteral("measure %1 type %2").arg(ref.measure).arg(type);
}

// The elements a MusicXML file hides, each by its path from its notations or direction-type:
// the marks of a notations element not printed, and directions not printed or of a colour
// that draws nothing.
void collectHidden(const QDomElement &parent, QStringList *found)
{
    for (QDomElement element = parent.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        const bool notPrinted = element.attribute(QStringLiteral("print-object")) == QLatin1String("no");
        const QString colour = element.attribute(QStringLiteral("color"));
        if (element.tagName() == QLatin1String("notations") && notPrinted) {
            for (QDomElement mark = element.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
                const QString path = QStringLiteral("notations/") + mark.tagName();
                if (mark.firstChildElement().isNull())
                    found->append(path);
                for (QDomElement inner = mark.firstChildElement(); !inner.isNull(); inner = inner.nextSiblingElement())
                    found->append(path + QLatin1Char('/') + inner.tagName());
            }
        } else if (parent.tagName() == QLatin1String("direction-type")
                   && (notPrinted || (colour.size() == 9 && colour.startsWith(QLatin1String("#00"))))) {
            found->append(element.tagName());
        }
        collectHidden(element, found);
    }
}

QStringList hiddenElements(const QString &path)
{
    QDomDocument document;
    document.setContent(readTextFile(path));
    QStringList found;
    collectHidden(document.documentElement(), &found);
    return found;
}

} // namespace

class TestAdjustments : public QObject
{
    Q_OBJECT

private slots:
    void adjustmentHolds_data();
    void adjustmentHolds();
    void fullyAdjustedExportValidates();
    void hiddenStaysHiddenInExport_data();
    void hiddenStaysHiddenInExport();
    void hiddenNoteNotPrintedInExport();
};

void TestAdjustments::adjustmentHolds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("adjustment");
    QTest::addColumn<int>("flow");
    QTest::addColumn<bool>("horizontal");
    const char *const flows[] = {"save, reopen", "clean export, undo", "Clean Refresh, undo"};
    for (int k = 0; k < int(std::size(kinds)); ++k) {
        for (const Adjustment adjustment : offeredFor(kinds[k])) {
            for (const int flow : {SaveReopen, CleanExport, CleanRefresh}) {
                for (const bool horizontal : {true, false})
                    QTest::addRow("%s %s: %s, %s", kinds[k].name, adjustmentNames[adjustment], flows[flow],
                                  horizontal ? "across" : "down")
                        << k << int(adjustment) << flow << horizontal;
            }
        }
    }
}

// The adjustment made by the program's command reads the same from the model and draws the
// same after the re-read as right after the command; undo takes it back, redo makes it again.
void TestAdjustments::adjustmentHolds()
{
    QFETCH(int, kind);
    QFETCH(int, adjustment);
    QFETCH(int, flow);
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    edit::View view(fixture, horizontal);
    const SymbolRef ref = refOf(*view, kinds[kind]);
    QVERIFY(ref.type >= 0);
    const Adjustment made = Adjustment(adjustment);
    const QString before = modelValue(*view, ref, made);
    const QStringList unadjusted = page(*view);
    const QSizeF unscaled = drawnSize(*view, ref);
    view->undoStack->push(commandFor(view.operator->(), ref, made));
    view->generateScore();
    const QString after = modelValue(*view, ref, made);
    QVERIFY2(after != before, qPrintable(after));
    const QStringList seen = page(*view);
    // What the page shows of the command: the hidden symbol dimmed, the scaled one larger by
    // the scale along its length at least.
    if (made == Hide && kinds[kind].hiddenShows)
        QVERIFY(hiddenCount(seen) > hiddenCount(unadjusted));
    if (made == Scale && kinds[kind].scaleShows) {
        const QSizeF scaled = drawnSize(*view, ref);
        const double grown = std::max(scaled.width() / unscaled.width(), scaled.height() / unscaled.height());
        QVERIFY2(std::abs(grown - 1.5) < 0.02, qPrintable(QString::number(grown)));
    }

    if (flow == SaveReopen) {
        const QString path = folder.filePath(QStringLiteral("adjusted.vtcx"));
        QVERIFY(view->saveAs(path));
        const auto again = reopened(path, horizontal);
        QCOMPARE(modelValue(*again, ref, made), after);
        QCOMPARE(edit::changedLines(seen, page(*again)), QStringList());
        return;
    }
    if (flow == CleanExport)
        QVERIFY(view->exportMusicXMLFile(folder.filePath(QStringLiteral("clean.musicxml")), ExportClean));
    else
        view->cleanRefresh();
    view->generateScore();
    QCOMPARE(modelValue(*view, ref, made), after);
    QCOMPARE(edit::changedLines(seen, page(*view)), QStringList());
    view->undo();
    QCOMPARE(modelValue(*view, ref, made), before);
    view->redo();
    QCOMPARE(modelValue(*view, ref, made), after);
    QCOMPARE(edit::changedLines(seen, page(*view)), QStringList());
}

// Every kind with every adjustment at once still gives a clean export the schema takes.
void TestAdjustments::fullyAdjustedExportValidates()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    edit::View view(fixture, true);
    for (const Kind &kind : kinds) {
        const SymbolRef ref = refOf(*view, kind);
        QVERIFY2(ref.type >= 0, kind.name);
        for (const Adjustment adjustment : offeredFor(kind))
            view->undoStack->push(commandFor(view.operator->(), ref, adjustment));
    }
    view->generateScore();
    const QString clean = folder.filePath(QStringLiteral("clean.musicxml"));
    QVERIFY(view->exportMusicXMLFile(clean, ExportClean));
    QVERIFY(!readTextFile(clean).contains(QLatin1String("<vorne-")));
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()
        || !QFileInfo::exists(sweep::schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("xmllint or the MusicXML schema is not at hand.");
    QCOMPARE(sweep::validFiles({clean}), QSet<QString> {clean});
}

void TestAdjustments::hiddenStaysHiddenInExport_data()
{
    QTest::addColumn<int>("kind");
    for (int k = 0; k < int(std::size(kinds)); ++k)
        QTest::newRow(kinds[k].name) << k;
}

// A symbol the user hid is hidden in a clean export in MusicXML's own terms, on the element
// that carries it there, and read back hidden from that file, alone; shown again, it is
// printed in the next export. A score file keeps it hidden or shown as the user left it.
void TestAdjustments::hiddenStaysHiddenInExport()
{
    QFETCH(int, kind);
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    edit::View view(fixture, true);
    const SymbolRef ref = refOf(*view, kinds[kind]);
    QVERIFY(ref.type >= 0);
    const QString kindName = kindOf(*view, ref);
    view->undoStack->push(commandFor(view.operator->(), ref, Hide));
    const QString hidden = folder.filePath(QStringLiteral("hidden.musicxml"));
    QVERIFY(view->exportMusicXMLFile(hidden, ExportClean));
    QCOMPARE(hiddenElements(hidden), QStringList {QLatin1String(kinds[kind].hiddenAs)});

    const auto imported = reopened(hidden, true);
    const QList<SymbolRef> read = hiddenSymbols(*imported);
    QCOMPARE(read.size(), 1);
    QCOMPARE(kindOf(*imported, read.first()), kindName);
    const QString saved = folder.filePath(QStringLiteral("imported.vtcx"));
    QVERIFY(imported->saveAs(saved));
    QCOMPARE(hiddenSymbols(*reopened(saved, true)).size(), 1);

    const bool direction = read.first().type == ItemDirection;
    Score *const score = imported.get();
    imported->undoStack->push(
        direction ? static_cast<QUndoCommand *>(new ChangeVisibilityDirection(score, read.first(), VisibilityDefault))
                  : new ChangeVisibilityNotation(score, read.first(), VisibilityDefault));
    const QString shown = folder.filePath(QStringLiteral("shown.musicxml"));
    QVERIFY(imported->exportMusicXMLFile(shown, ExportClean));
    QCOMPARE(hiddenElements(shown), QStringList());
    QVERIFY(imported->saveAs(saved));
    QCOMPARE(hiddenSymbols(*reopened(saved, true)).size(), 0);

    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()
        || !QFileInfo::exists(sweep::schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("xmllint or the MusicXML schema is not at hand.");
    QCOMPARE(sweep::validFiles({hidden, shown}), (QSet<QString> {hidden, shown}));
}

// A note the user hid by its directive, which only the score file keeps, is not printed by
// the programs that read a clean export; its lyrics, which the page still shows, are.
void TestAdjustments::hiddenNoteNotPrintedInExport()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    edit::View view(fixture, true);
    const SymbolRef ref {ItemNote, 0, 0, 0, 0, -1};
    QVERIFY(view->noteAt(ref));
    auto *directive = new Directive;
    directive->text = QStringLiteral(".invisible");
    directive->type = Score::directiveType(directive->text);
    directive->trimmedText = Score::directiveTrimmedText(directive->text);
    view->undoStack->push(new DirectiveAdd(view.operator->(), ref, directive));
    QVERIFY(!view->noteAt(ref)->visible);
    const QString clean = folder.filePath(QStringLiteral("clean.musicxml"));
    QVERIFY(view->exportMusicXMLFile(clean, ExportClean));

    QDomDocument document;
    document.setContent(readTextFile(clean));
    QStringList notPrinted;
    const QDomNodeList notes = document.elementsByTagName(QStringLiteral("note"));
    for (int n = 0; n < notes.count(); ++n) {
        const QDomElement note = notes.item(n).toElement();
        if (note.attribute(QStringLiteral("print-object")) == QLatin1String("no"))
            notPrinted.append(QString::number(n) + QLatin1Char(' ') + note.attribute(QStringLiteral("print-lyric")));
    }
    QCOMPARE(notPrinted, QStringList {QStringLiteral("0 yes")});
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()
        || !QFileInfo::exists(sweep::schemaFolder() + QStringLiteral("/musicxml.xsd")))
        QSKIP("xmllint or the MusicXML schema is not at hand.");
    QCOMPARE(sweep::validFiles({clean}), QSet<QString> {clean});
}

QTEST_MAIN(TestAdjustments)
#include "tst_adjustments.moc"
