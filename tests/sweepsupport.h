#ifndef SWEEPSUPPORT_H
#define SWEEPSUPPORT_H

// The sweeps over the public MusicXML suite: its files, the reader, a fixed pattern of hand
// adjustments of every kind the score file keeps, and the schema check of written files.

#include "io/xmltext.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "score.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace sweep {

inline const QString version = QStringLiteral("5.0.8");

// The MusicXML files of `folder` in name order; none for no folder.
inline QStringList scoreFiles(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QStringList paths;
    for (const QFileInfo &file : QDir(folder).entryInfoList({"*.xml", "*.musicxml"}, QDir::Files, QDir::Name))
        paths.append(file.absoluteFilePath());
    return paths;
}

inline QStringList suiteFiles()
{
    return scoreFiles(corpusPath());
}

// One file in N of `paths`, starting at `turn`, where KOLVARINE_SWEEP_FILES=N asks for it; all
// of them otherwise.
inline QStringList everyNth(const QStringList &paths, int turn)
{
    bool ok = false;
    const int every = qEnvironmentVariableIntValue("KOLVARINE_SWEEP_FILES", &ok);
    if (!ok || every <= 1)
        return paths;
    QStringList taken;
    for (int i = turn % every; i < paths.size(); i += every)
        taken.append(paths[i]);
    return taken;
}

// The suite's files a sweep that edits and lays out each file many times takes. CI runs such
// sweeps once more under the sanitizers, where every file of every one of them costs many minutes
// in all: there KOLVARINE_SWEEP_FILES=N takes one file in N, starting at the sweep's `turn`, so
// that sweeps of different turns together still meet every file.
inline QStringList sweepFiles(int turn)
{
    return everyNth(suiteFiles(), turn);
}

// The real scores beside the suite: whole pieces of many pages, as players print them; under
// the sanitizers one in KOLVARINE_SWEEP_FILES, starting at `turn`, as for the suite.
inline QStringList realScoreFiles(int turn = 0)
{
    return everyNth(scoreFiles(realScoresPath()), turn);
}

// The name a sweep's table of open faults gives the three notations the page sweeps draw.
inline const char *caseStyleName(NotationStyle style)
{
    return style == StaffNotation ? "staff" : style == TozanTrad ? "Tozan" : "Kinko";
}

// A row per file of `paths` and writing direction, with the columns "path" and "horizontal",
// named as a table of open faults names its case: the file's name without its suffix, the
// direction and the notation.
inline void addCaseRows(const QStringList &paths, NotationStyle style)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    for (const QString &path : paths) {
        for (const bool horizontal : {true, false})
            QTest::addRow("%s %s %s", qPrintable(QFileInfo(path).completeBaseName()), horizontal ? "horizontal" : "vertical",
                          caseStyleName(style))
                << path << horizontal;
    }
}

// The notation styles a sweep that repeats each file in every style runs it in. CI runs the
// sweeps once more under the sanitizers, where a whole round of styles per file costs many
// minutes: there KOLVARINE_SWEEP_STYLES=N takes N styles a file, a different share for each file,
// so that the suite still meets every style.
inline QList<int> sweepStyles(const QString &path)
{
    bool ok = false;
    const int share = qEnvironmentVariableIntValue("KOLVARINE_SWEEP_STYLES", &ok);
    const int count = ok && share > 0 ? std::min(share, int(NotationStyleCount)) : int(NotationStyleCount);
    const int first = count == NotationStyleCount ? 0 : int(qHash(QFileInfo(path).fileName()) % NotationStyleCount);
    QList<int> styles;
    for (int i = 0; i < count; ++i)
        styles.append((first + i) % NotationStyleCount);
    return styles;
}

inline std::unique_ptr<Score> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto score = std::make_unique<Score>(version, 0, false);
    score->fileText = xmlTextFromBytes(file.readAll());
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    return score;
}

// The ways the scene sweeps build every file: both writing directions, with its parts in staff
// notation, Tozan traditional and Kinko simple notation.
struct SceneCase
{
    bool horizontal;
    NotationStyle style;
};

inline QList<SceneCase> sceneCases()
{
    QList<SceneCase> cases;
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad, KinkoSimple})
            cases.append({horizontal, style});
    }
    return cases;
}

// Reads `text` into `score` and sets it up for the case, lyrics shown (turned in Kinko simple
// notation); false when the reader refuses the file.
inline bool readForCase(Score &score, const QString &path, const QString &text, const SceneCase &sceneCase)
{
    score.setXml(path, text);
    score.parseScoreXml(false, false);
    if (score.readFailed())
        return false;
    for (Part *part : std::as_const(score.parts)) {
        part->notationstyle = sceneCase.style;
        part->lyricsOutput = true;
    }
    score.page->scoreHorizontalQ = sceneCase.horizontal;
    score.page->rotateLyrics = sceneCase.style == KinkoSimple;
    return true;
}

inline void adjustSettings(Score *score)
{
    score->page->pageText = QStringLiteral("Page %1");
    score->page->paperSize = 6;
    score->page->paperCustom = QSizeF(210, 297.5);
    score->page->marginTop = 12.5;
    score->page->measureScale = 1.5;
    score->page->scoreHorizontalQ = !score->page->scoreHorizontalQ;
    score->page->measureDisplayBarline = false;
    score->style->slurOffset = -0.5;
    score->style->rehearsalMarkSize = 1.23456;
    score->style->dynamicsScale = 1.5;
    score->style->timeTickRatio = 0.2;
    score->style->staffNoteFontSize = 11;
    score->style->setTextFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    for (int p = 0; p < score->parts.size(); ++p) {
        Part *part = score->parts[p];
        part->partName = QStringLiteral("Part %1\nsecond line").arg(p);
        part->partabbre = QStringLiteral("P%1").arg(p);
        part->notationstyle = NotationStyle(p % 14);
        part->instKey = -2;
        part->noteInterval = 1.25;
        part->lyricsFont = QFont(QStringLiteral("DejaVu Sans"), 12);
        part->staffNoteLyricStart = 2;
    }
    for (int i = 0; i < score->credits.size(); ++i) {
        Credit *credit = score->credits[i];
        credit->setOffsetRatio(0.25 * i, -0.5);
        credit->rotation = Rotation(i % 4);
        credit->ownFont = i % 2 == 0;
        credit->font = QFont(QStringLiteral("DejaVu Sans"), 11 + i);
    }
}

// What the reader keeps of a notation: visibility and scale only where it reads them.
inline void adjustNotation(const Note *note, Notation *notation, int j)
{
    notation->setOffsetRatio(0.25, -0.5 - j);
    const int type = notation->notationType;
    const bool slur = type == 6;
    const bool slurStart = slur && std::find(note->slurStartNotation.cbegin(), note->slurStartNotation.cend(), notation)
                                       != note->slurStartNotation.cend();
    const bool wavy = type == 11 || type == 12 || type == -1;
    if ((!slur || slurStart) && !wavy)
        notation->visibility = VisibilityInvisible;
    if (type == 10 || wavy)
        notation->scale = 1.5;
    if (slurStart) {
        notation->slurShiftY1 = 0.5;
        notation->slurShiftY2 = -0.25;
    }
}

inline void adjustNote(Note *note, int k)
{
    if (k % 5 == 0)
        note->setOffsetRatio(0.5, -0.25);
    if (k % 7 == 1) {
        note->noteShiftMajor = 0.5;
        note->noteShiftSub = -1;
    }
    if (k % 4 == 2)
        note->tieReverse = true;
    for (int j = 0; j < note->notations.size(); ++j)
        adjustNotation(note, note->notations[j], j);
    for (int j = 0; j < note->fingerings.size(); j += 2)
        note->fingerings[j]->setOffsetRatio(-0.75, 0.25);
    if (k % 3 == 0 && !note->directives.isEmpty())
        note->directives.first()->deleted = true;
    if (!note->rest && k % 6 == 3) {
        auto *fingering = new Fingering;
        fingering->text = QStringLiteral("3");
        fingering->setOffsetRatio(0.5, 0.5);
        note->fingerings.append(fingering);
    }
    if (!note->rest && k % 6 == 0) {
        auto *directive = new Directive;
        directive->text = QStringLiteral(".noPrev");
        directive->type = Score::directiveType(directive->text);
        directive->trimmedText = Score::directiveTrimmedText(directive->text);
        if (k % 12 == 0)
            directive->setOffsetRatio(1, -1);
        note->directives.append(directive);
    }
    if (!note->lyrics.isEmpty()) {
        if (k % 4 == 1)
            note->lyrics.first()->deleted = true;
        else
            note->lyrics.first()->setOffsetRatio(0.25, 0.75);
    }
    for (OffsetRatio *mark : std::initializer_list<OffsetRatio *>{note->upBowObj, note->stoppedObj, note->harmonicObj}) {
        if (mark)
            mark->setOffsetRatio(-0.5, 0.5);
    }
}

// What the reader keeps of a direction differs by kind.
inline void adjustDirection(Direction *direction)
{
    const DirectionType type = direction->directionType;
    if (type == DirectionWedgeStop)
        return;
    direction->setOffsetRatio(0.75, -0.25);
    const bool words = type == DirectionWords || (type >= DirectionDC && type <= DirectionDSalFine)
                    || type == DirectionToCoda;
    const bool sign = type == DirectionCoda || type == DirectionSegno;
    const bool line = type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo || type == DirectionNone
                   || (type >= DirectionBracketStart && type <= DirectionOctaveShiftStop);
    if (words || line)
        direction->visibility = VisibilityInvisible;
    if (words || sign) {
        direction->rotation = RotationVertical;
        direction->scale = 1.5;
    }
    if (words) {
        direction->ownFont = true;
        direction->font = QFont(QStringLiteral("DejaVu Sans"), 10);
    }
}

inline void adjustMeasures(Score *score)
{
    int k = 0;
    for (int m = 0; m < score->measures.size(); ++m) {
        Measure *measure = score->measures[m];
        if (m % 3 == 1)
            measure->userScale = 0.5;
        measure->userBreakType = BreakKind(m % 7);
        if (measure->endingType == 1 || measure->endingType == 4 || measure->endingType == 5)
            measure->endingOffset = QPointF(0.5, 0.25);
        for (MePart *mePart : measure->meParts) {
            for (Voice *voice : mePart->voices) {
                if (!voice)
                    continue;
                for (Note *note : voice->notes)
                    adjustNote(note, k++);
                for (Direction *direction : voice->directions)
                    adjustDirection(direction);
            }
        }
    }
}

inline void adjust(Score *score)
{
    adjustSettings(score);
    adjustMeasures(score);
}

inline bool inExtension(const QDomElement &element)
{
    for (QDomNode node = element; node.isElement(); node = node.parentNode()) {
        if (node.toElement().tagName().startsWith(QLatin1String("vorne-")))
            return true;
    }
    return false;
}

// Each MusicXML element named `tag` in document order, outside the program's extension
// elements: its text, then its attributes in name order.
inline QStringList writtenElements(const QDomDocument &document, const QString &tag)
{
    QStringList found;
    const QDomNodeList elements = document.elementsByTagName(tag);
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        if (inExtension(element))
            continue;
        QStringList attributes;
        const QDomNamedNodeMap map = element.attributes();
        for (int a = 0; a < map.count(); ++a)
            attributes.append(map.item(a).nodeName() + QLatin1Char('=') + map.item(a).nodeValue());
        attributes.sort();
        found.append((QStringList{element.text()} + attributes).join(QLatin1Char(' ')));
    }
    return found;
}

inline QString schemaFolder()
{
    const QString corpus = corpusPath();
    return corpus.isEmpty() ? QString() : QDir(corpus).absoluteFilePath(QStringLiteral("../../schema"));
}

// The files of the batch that xmllint finds valid.
inline QSet<QString> validFiles(const QStringList &paths)
{
    const QString folder = schemaFolder();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XML_CATALOG_FILES"), folder + QStringLiteral("/catalog.xml"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xmllint"), QStringList({"--noout", "--nonet", "--schema",
                                                          folder + QStringLiteral("/musicxml.xsd")})
                                                 + paths);
    process.waitForFinished(-1);
    QSet<QString> valid;
    const QString report = QString::fromUtf8(process.readAllStandardError());
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1String(" validates")))
            valid.insert(line.chopped(int(qstrlen(" validates"))));
    }
    return valid;
}


// The score read from `path` and drawn with every part in `style`, lyrics shown; null when the
// file does not read.
inline std::unique_ptr<Score> generated(const QString &path, bool horizontal, NotationStyle style)
{
    std::unique_ptr<Score> score = readFile(path);
    if (!score)
        return nullptr;
    for (Part *part : std::as_const(score->parts)) {
        part->notationstyle = style;
        part->lyricsOutput = true;
    }
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    return score;
}

// The score in the MusicXML `text`, every part in `style`, in the writing direction, set up
// further by `prepare` where given, built; none where the reader refuses it or the build fails.
inline std::unique_ptr<Score> builtText(const QString &text, bool horizontal, NotationStyle style,
                                        const std::function<void(Score &)> &prepare = {})
{
    auto score = std::make_unique<Score>(version, 0, false);
    score->fileText = text;
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    for (Part *part : std::as_const(score->parts))
        part->notationstyle = style;
    score->page->scoreHorizontalQ = horizontal;
    if (prepare)
        prepare(*score);
    if (!score->generateScore())
        return nullptr;
    return score;
}

// The score built as `builtText` builds it, every part drawn in the first note font of `style`.
inline std::unique_ptr<Score> builtInStyleFont(const QString &text, bool horizontal, NotationStyle style)
{
    return builtText(text, horizontal, style, [style](Score &score) {
        for (Part *part : std::as_const(score.parts))
            part->noteFontName = Part::noteFontNames(Part::noteFontFolder(style)).value(0);
    });
}

// Table rows of both writing directions, each in staff and in Tozan notation: the columns
// "horizontal" and "style".
inline void addDirectionAndStyleRows()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad})
            QTest::addRow("%s %s", horizontal ? "horizontal" : "vertical", style == StaffNotation ? "staff" : "Tozan")
                << horizontal << int(style);
    }
}

} // namespace sweep

#endif
