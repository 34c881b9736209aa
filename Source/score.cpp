/*
 * Builds the view of one score with its pages, defaults, scene, context actions, dialogs, timer
 * and undo stack, takes them down in a safe order, and turns part elements into measures or the
 * score into an exported file. The constructor makes each object before the calls that use it: the
 * page before the scene, the actions and dialogs before their texts are set. Default settings come
 * from freshly made Part, Page and Style objects whose values are copied into the score's own. The
 * measures and the scene's items depend on each other, so both rebuilding and destruction clear
 * the scene side first. An export passes through the score's own document and puts it back
 * afterwards.
 */
#include "score.h"

#include "edit/stepstack.h"
#include "io/hiddenmarks.h"
#include "io/scoreread.h"
#include "io/xmldocument.h"
#include "io/xmlsave.h"
#include "layout/aligner.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/notefontface.h"
#include "scene/scene.h"
#include "shell/dialogtranspose.h"
#include "shell/notenamedialog.h"
#include "model/prompter.h"

#include <QAction>
#include <QDir>
#include <QFontInfo>
#include <QTimer>

#include <utility>

namespace {

// Ten seconds, in the milliseconds QTimer takes; the timer repeats until it is stopped.
constexpr int autoSaveIntervalMs = 10 * 1000;

// The context-menu actions: member, text (set when made and again on a change of language)
// and the slot of its trigger.
struct ContextAction
{
    QAction *Score::*member;
    const char *text;
    void (Score::*slot)();
};

// The texts stay untranslated here: QT_TRANSLATE_NOOP only marks them for the translation tools,
// in the context "Score" that Score::tr looks them up in. Two rows share the text "Default" and
// differ in member and slot, so a text does not identify an action.
const ContextAction contextActions[] = {
    {&Score::deleteAction, QT_TRANSLATE_NOOP("Score", "Delete"), &Score::deleteSelectedSymbol},
    {&Score::changeFittingAction, QT_TRANSLATE_NOOP("Score", "Change Fitting"), &Score::changeBreakFitting},
    {&Score::fontPropertyAction, QT_TRANSLATE_NOOP("Score", "Font Property"), &Score::fontChangeCommand},
    {&Score::resetPositionAction, QT_TRANSLATE_NOOP("Score", "Reset Position"), &Score::resetMoveCommand},
    {&Score::setFontAction, QT_TRANSLATE_NOOP("Score", "Set Font"), &Score::setTextFontCommand},
    {&Score::defaultFontAction, QT_TRANSLATE_NOOP("Score", "Default Font"), &Score::resetTextFontCommand},
    {&Score::horizontalAction, QT_TRANSLATE_NOOP("Score", "Horizontal"), &Score::setTextHorizontalCommand},
    {&Score::verticalAction, QT_TRANSLATE_NOOP("Score", "Vertical"), &Score::setTextVerticalCommand},
    {&Score::verticalWritingAction, QT_TRANSLATE_NOOP("Score", "Vertical Writing"), &Score::setTextVerticalWritingCommand},
    {&Score::defaultDirectionAction, QT_TRANSLATE_NOOP("Score", "Default"), &Score::setTextDefaultDirectionCommand},
    {&Score::alignHorizontallyAction, QT_TRANSLATE_NOOP("Score", "Horizontally"), &Score::alignItemsHorizontallyCommand},
    {&Score::alignVerticallyAction, QT_TRANSLATE_NOOP("Score", "Vertically"), &Score::alignItemsVerticallyCommand},
    {&Score::defaultVisibilityAction, QT_TRANSLATE_NOOP("Score", "Default"), &Score::setDefaultVisibilityCommand},
    {&Score::visibleAction, QT_TRANSLATE_NOOP("Score", "Visible"), &Score::setVisibleCommand},
    {&Score::invisibleAction, QT_TRANSLATE_NOOP("Score", "Invisible"), &Score::setInvisibleCommand},
    {&Score::otsuToDoubleQuoteAction, QT_TRANSLATE_NOOP("Score", "Change Otsu to \""), &Score::otsuDoubleQuoteCommand},
    {&Score::doubleQuoteToOtsuAction, QT_TRANSLATE_NOOP("Score", "Change \" to Otsu"), &Score::otsuResetDoubleQuoteCommand},
    {&Score::resetScaleAction, QT_TRANSLATE_NOOP("Score", "Reset Scale"), &Score::resetScaleCommand},
    {&Score::changeNoteNameAction, QT_TRANSLATE_NOOP("Score", "Change Note Name"), &Score::noteNameChangeCommand},
    {&Score::resetNoteShiftAction, QT_TRANSLATE_NOOP("Score", "Reset Note Shift"), &Score::resetNoteShiftCommand},
    {&Score::editScaleAction, QT_TRANSLATE_NOOP("Score", "Edit Scale"), &Score::noteDirectiveScaleChangeCommand},
    {&Score::transposeStepAction, QT_TRANSLATE_NOOP("Score", "Enter Transpose Steps"), &Score::noteDirectiveTransposeChangeCommand},
};

void makeContextActions(Score &score)
{
    for (const ContextAction &entry : contextActions) {
        auto *action = new QAction(Score::tr(entry.text), &score);
        QObject::connect(action, &QAction::triggered, &score, entry.slot);
        // Each row fills its own member of the score. retranslateUi goes through the same table
        // and uses these pointers unchecked, so it may run only after this loop.
        score.*entry.member = action;
    }
}

// Asks the font system which family it really uses for the preference list, so the result can be a
// later entry or a substitute when the first families are not installed.
QString resolveDefaultFontFamily()
{
    QFont font;
    font.setFamilies({QStringLiteral("YuGothic"), QStringLiteral("Helvetica Neue"),
                      QStringLiteral("Hiragino Sans"), QStringLiteral("MS Mincho"),
                      QStringLiteral("serif")});
    return QFontInfo(font).family();
}

} // namespace

Score::Score(const QString &version, int number, bool autoSave, QWidget *parent)
    : QGraphicsView(parent),
      programVersion(version),
      scoreNumber(number),
      defaultFontFamily(resolveDefaultFontFamily())
{
    setCacheMode(QGraphicsView::CacheNone);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setRenderHint(QPainter::Antialiasing, true);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // The painter is not restored between items, so an item that changes its pen, brush or
    // transform must not count on the next item starting from a clean state.
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Two pages with the same starting values: one the score works on, one kept as the default.
    // The style below is paired in the same way.
    page = new Page(this);
    defaultPage = new Page(this);
    setPageDefault(page);
    setPageDefault(defaultPage);

    defaultPart = new Part(this, this);
    setPartDefault(defaultPart);

    style = new Style(this);
    defaultStyle = new Style(this);
    setStyleDefault(style);
    setStyleDefault(defaultStyle);

    commonRenderer = commonNoteFont();

    scene = new Scene(page, this);
    setScene(scene);

    makeContextActions(*this);

    dialogTranspose = new DialogTranspose(this);
    dialogTranspose->retranslateUi();
    connect(dialogTranspose, &DialogTranspose::sigTransposeUpdated, this, &Score::transposeChange);

    // Without auto save no timer is made, which is why the start and stop methods test the
    // pointer.
    if (autoSave) {
        autoSaveTimer = new QTimer(this);
        connect(autoSaveTimer, &QTimer::timeout, this, &Score::autoSave);
        autoSaveTimerStart();
    }

    const QList<void (Score::*)()> directiveSlots = {&Score::directiveCommand1, &Score::directiveCommand2,
                                                     &Score::directiveCommand3, &Score::directiveCommand4,
                                                     &Score::directiveCommand5};
    // The actions are appended in the order of the slots, so index 0 of directiveActions triggers
    // directiveCommand1 and index 4 directiveCommand5. They get no text here.
    for (const auto slot : directiveSlots) {
        auto *action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
        directiveActions.append(action);
    }

    noteNameDialog = new NoteNameDialog(this);
    connect(noteNameDialog, &NoteNameDialog::noteNameChanged, this, &Score::noteNameChangeApply);

    undoStack = new StepStack(this);
    connect(undoStack, &QUndoStack::canUndoChanged, this, &Score::canUndo);
    connect(undoStack, &QUndoStack::canRedoChanged, this, &Score::canRedo);
    connect(undoStack, &QUndoStack::indexChanged, this, &Score::undoIndexChanged);

    connect(scene, &QGraphicsScene::selectionChanged, this, &Score::selectionChanged);

    setScoreModified(false);
    creationVersion = programVersion;
    setAcceptDrops(true);
    // Comes last because it uses every context action and both dialogs, which must exist by now.
    retranslateUi();
}

Score::~Score()
{
    // The undo stack clears itself (and signals) as it goes, and its commands may refer to
    // the model: it goes while this is still a whole score. Scene items may refer to the
    // model too; they go before it.
    disconnect(undoStack, nullptr, this, nullptr);
    delete undoStack;
    // Removing selected items makes the scene report a changed selection; cut off here, that
    // signal cannot reach a score that is being taken apart.
    disconnect(scene, nullptr, this, nullptr);
    clearModel(*this);
}

// Translates from the source texts in the table, not from what the actions show now, so the
// language can change any number of times.
void Score::retranslateUi()
{
    for (const ContextAction &entry : contextActions)
        (this->*entry.member)->setText(tr(entry.text));
    noteNameDialog->retranslateUi();
    dialogTranspose->retranslateUi();
}

// Clearing the flag leaves `modifiedAfterAutoSave` as it was: a score marked unmodified can still
// have changes noted for the auto save.
void Score::setScoreModified(bool flag)
{
    modified = flag;
    if (flag)
        modifiedAfterAutoSave = true;
}

// Sets the flag only; the timer keeps running or stays stopped as it was.
void Score::setAutoSaveMode(bool flag)
{
    autoSaveMode = flag;
}

void Score::autoSaveTimerStart()
{
    // Starting a timer that already runs begins the full interval again.
    if (autoSaveTimer)
        autoSaveTimer->start(autoSaveIntervalMs);
}

void Score::autoSaveTimerStop()
{
    if (autoSaveTimer)
        autoSaveTimer->stop();
}

void Score::appendLog(const QString &text)
{
    // Taken as it is: the caller ends a line where it wants one.
    logText += text;
    // The signal carries just the added text; the whole log is in `logText`.
    emit sigLogAppended(text);
}

void Score::setPartDefault(Part *part) const
{
    // A part's member initialisers are the defaults; the font and lyric font depend on
    // what this system and the score offer.
    Part defaults(nullptr);
    // `value(0)` gives an empty name rather than failing when the folder offers no font.
    defaults.noteFontName = Part::noteFontNames(Part::noteFontFolder(TozanTrad)).value(0);
    // A lyric family chosen for the score wins over the default family.
    defaults.lyricsFont = QFont(lyricFontFamily.isEmpty() ? defaultFontFamily : lyricFontFamily, 18);
    part->storeSettings(&defaults);
}

void Score::setPageDefault(Page *target) const
{
    const Page defaults;
    target->storePageValues(&defaults);
    // Uses the target's own start number, read after the default values have been stored in it.
    target->pageNumber = target->startPageNumber;
}

void Score::setStyleDefault(Style *target) const
{
    Style defaults;
    defaults.setTextFont(QFont(defaultFontFamily, 14));
    defaults.userDefaultFont = QFont(defaultFontFamily, 14);
    target->storeStyleValues(&defaults);
    target->noteAnchorRatio = defaults.noteAnchorRatio;
    target->timeTickRatioMin = defaults.timeTickRatioMin;
    target->timeTickRatioMax = defaults.timeTickRatioMax;
}

// Sorts the measure elements of the parts by position: the first part creates the measures, and
// the n-th measure of each later part joins the n-th of them. With 4 measures in the first part
// and 3 in the second, the fourth gets a null element for the second part; a fifth measure in a
// later part is logged and dropped. The result is true in every case.
bool Score::createMeasures()
{
    // The measures of the previous read go with it; nothing of them may stay on the scene.
    forgetSceneItems();
    scene->clearItems();
    qDeleteAll(measures);
    measures.clear();
    measuresGen.clear();

    for (int p = 0; p < numParts && p < partElements.size(); ++p) {
        // Counts the measures of this part alone; other elements are skipped without advancing it,
        // so they do not shift the measures after them.
        int j = 0;
        for (QDomElement child = partElements[p].firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.tagName() != QLatin1String("measure")) {
                appendLog(tr("Part %1: element \"%2\" outside a measure is skipped.")
                              .arg(p + 1)
                              .arg(child.tagName()) + QLatin1Char('\n'));
                continue;
            }
            if (p == 0) {
                auto *measure = new Measure(this);
                measure->aligner = new Aligner(this);
                // The size before appending is the new measure's index: 0 for the first, 1 for the
                // second.
                measure->carriedIndex = int(measures.size());
                measures.append(measure);
            }
            // Cannot happen for the first part, which has just appended the measure that `j`
            // points at.
            if (j >= measures.size()) {
                appendLog(tr("Part %1 has more measures than the first part: measure %2 is ignored.")
                              .arg(p + 1)
                              .arg(j + 1) + QLatin1Char('\n'));
            } else {
                measures[j]->mparts.append(child);
            }
            // Counts ignored measures too, so the log names the right number and the filling loop
            // below has nothing to do for a part that is too long.
            ++j;
        }
        // A part with fewer measures leaves the rest empty, so every measure keeps one
        // element per part index and no element lands under another part.
        for (int missing = j; p > 0 && missing < measures.size(); ++missing) {
            if (missing == j)
                appendLog(tr("Part %1 has fewer measures than the first part: measures %2 to %3 are empty.")
                              .arg(p + 1)
                              .arg(j + 1)
                              .arg(measures.size()) + QLatin1Char('\n'));
            measures[missing]->mparts.append(QDomElement());
        }
    }
    numMeasures = measures.size();
    for (Measure *measure : std::as_const(measures)) {
        // Each measure gets one MePart and one repeat flag per part up to `numParts`, including
        // parts that left the measure empty.
        for (int p = 0; p < numParts; ++p) {
            measure->meParts.append(new MePart);
            measure->partMeasureRepeat.append(false);
        }
    }
    return true;
}

bool Score::exportMusicXMLFile(const QString &path, ExportMusicXMLMode mode)
{
    const bool ownMode = mode == ExportOwn;
    // Must be taken before the next line writes the export's mode into the document, since the
    // score is restored from this text. In the own mode nothing needs restoring and it stays
    // empty.
    const QString ownText = ownMode ? QString() : updateSaveXml(ExportOwn);
    const QString exportText = updateSaveXml(mode);

    // The text is parsed into a separate document, so the changes made to the tree for the export
    // do not touch the score's own.
    QDomDocument exported = readXmlDocument(exportText).document;
    QDomElement root = exported.firstChildElement(QStringLiteral("score-partwise"));
    HiddenMarks::writeForExport(root);
    deleteVorneElements(root);

    QString error;
    const bool written = writeFileWhole(path, xmlSaveText(exported).toUtf8(), &error);
    if (!written)
        Prompter::warning(nullptr, tr("Can't write file (%1)!:\n%2.").arg(path, error));

    // The export wrote its own mode into the score's document; the score gets its own back
    // whether or not the file could be written. The score is what it was: an export leaves
    // it as saved or as changed as it found it.
    if (!ownMode) {
        fileText = ownText;
        rereadOwnDocument(*this);
    }
    return written;
}

bool Score::exportToMuseScore(ExportMusicXMLMode mode)
{
    // The file name is fixed, in the user's home directory, so each export goes to the same path.
    return exportMusicXMLFile(QDir::homePath() + QStringLiteral("/kolvarine_exported.musicxml"), mode);
}

void Score::scoreProperty()
{
    // Boxes show their texts as written, so the line breaks of the text are made plain lines
    // before the path, which may hold anything, goes in.
    const QString text = tr("File Path: %1<br><br>Created by Kolvarine Version: %2<br><br>Last Updated On: %3")
                             .replace(QLatin1String("<br>"), QLatin1String("\n"));
    // One `arg` call with all three values fills the places in a single pass: a path that contains
    // "%2" is shown as it is, where chained calls would put the version into it.
    Prompter::instance()->message(nullptr, Prompter::Icon::NoIcon, QString(),
                                  text.arg(filePath, creationVersion, lastUpdateDateTime));
}
