#include "score.h"

#include "edit/settingscommands.h"
#include "edit/onestep.h"
#include "edit/stepstack.h"
#include "edit/telluser.h"
#include "io/scoreread.h"
#include "layout/linelayout.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"

#include <QCoreApplication>

// Settings pushes: edited copies of the page, style and part settings enter the score as one
// undo step each; the caller keeps its copies.

namespace {

void pushAndRegenerate(Score &score, QUndoCommand *command, const QString &text)
{
    command->setText(text);
    if (score.undoStack->push(command))
        score.generateScore();
}

// A dialog's values pass the ranges that a read applies, with a log line for each one taken
// at a bound.
template<typename Owner>
void clampEdited(Score &score, Owner *edited)
{
    QList<ClampedSetting> clamped;
    edited->clampToRanges(&clamped);
    for (const ClampedSetting &setting : std::as_const(clamped))
        score.appendLog(clampedSettingLine(setting) + QLatin1Char('\n'));
}

// The measures joined into one rest, as counts of the runs they begin (0 for a measure that
// begins none), with rest runs searched or with the file's counts. The counts the last build
// gave are put back: asking leaves the model as it was.
QList<int> joinedRests(Score &score, bool searchRuns)
{
    QList<Measure *> generated;
    QList<double> lineWidths;
    QList<int> built;
    for (const Measure *measure : std::as_const(score.measures))
        built.append(measure->multiMeasureRestsJS);
    LineLayout(score, generated, lineWidths).setMultiMeasureRests(searchRuns);
    QList<int> runs;
    for (qsizetype i = 0; i < score.measures.size(); ++i) {
        const int count = score.measures[i]->multiMeasureRestsJS;
        runs.append(count >= 2 ? count : 0);
        score.measures[i]->multiMeasureRestsJS = built[i];
    }
    return runs;
}

} // namespace

void Score::pageApply(Page *edited)
{
    clampEdited(*this, edited);
    if (page->pageValuesDifferFrom(edited))
        pushAndRegenerate(*this, new UpdatePage(this, edited), QStringLiteral("UpdatePage"));
}

void Score::styleApply(Style *edited)
{
    clampEdited(*this, edited);
    if (style->styleValuesDifferFrom(edited))
        pushAndRegenerate(*this, new UpdateStyle(this, edited), QStringLiteral("UpdateStyle"));
}

// An apply that leaves every part as it is takes no step.
void Score::partChanged(QList<Part *> *edited)
{
    for (Part *part : std::as_const(*edited))
        clampEdited(*this, part);
    auto *command = withText(new UpdatePart(this, edited), QStringLiteral("UpdatePart"));
    if (pushChange(*this, command, tr("The part settings changed nothing: every part has these settings already.")))
        generateScore();
}

// Taken only where it joins other measures than now: a score without rests in a row would
// only keep a setting that shows nowhere.
void Score::multiMeasureRests()
{
    const bool on = style->multiMeasureRestsOn;
    if (joinedRests(*this, !on) == joinedRests(*this, on)) {
        tellUser(*this, tr("%1 changed nothing: no two measures in a row rest in every part, so there is no run "
                           "to join.")
                            .arg(QCoreApplication::translate("MainWindow", "Multimeasure Rests")));
        return;
    }
    pushAndRegenerate(*this, new MultiMeasureRests(this), QStringLiteral("MultiMeasureRests"));
}

// The model rebuilt from its own file form, as after saving and opening the score again. The
// undo steps stay: they name their targets by index, and the re-read keeps every record in its
// place.
void Score::cleanRefresh()
{
    fileText = updateSaveXml(ExportOwn);
    rereadOwnDocument(*this);
    // The re-read model holds no joined rests that would ask for another re-read.
    reparseNeeded = false;
    generateScore();
}

// The note-font renderer is left out: the next regeneration loads it for each part.
QList<Part *> *Score::dupValueParts(const QList<Part *> *source)
{
    auto *copies = new QList<Part *>;
    for (const Part *part : *source) {
        auto *copy = new Part(this);
        copy->storeSettings(part);
        copy->partName = part->partName;
        copy->partabbre = part->partabbre;
        copy->nStaves = part->nStaves;
        copies->append(copy);
    }
    return copies;
}
