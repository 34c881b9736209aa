/*
 * Keeps one part's stored settings together with the resources that draw it. The static field
 * tables pair each file element with a member, and range clamping and comparison run over them,
 * while copying is written out by hand in storeSettings and dupPartValues. Loading a font goes
 * from the notation style to a folder, then to a checked font name, a shared renderer and finally
 * the glyph tables. The style and font name of that load are recorded, so svgRendererCurrent can
 * tell when either has changed since. Changing them does not reload anything by itself:
 * setSvgRenderer has to be called again.
 */
#include "model/part.h"

#include "model/notationstyle.h"
#include "scene/beams.h"
#include "scene/brackets.h"
#include "scene/longrep.h"
#include "scene/octshift.h"
#include "scene/slurs.h"
#include "scene/syllabics.h"
#include "scene/tie.h"
#include "scene/wavyline.h"
#include "scene/wedge.h"

#include <QDir>
#include <QFileInfo>
#include <QSvgRenderer>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Test for this with std::isnan, because NaN compares unequal even to itself.
constexpr double none = std::numeric_limits<double>::quiet_NaN();

// A row of the glyph tables: the horizontal-writing name with its frame size and x/y
// offsets, then the vertical-writing name with its own three. NaN leaves a table without
// an entry, so the placement code computes the value.
const struct Row
{
    // The vertical values are written out rather than derived by swapping axes, because the two
    // can differ: Glissando has a y offset of -0.1 horizontally but an x offset of -0.5
    // vertically.
    const char *h;
    double hf, hx, hy;
    const char *v;
    double vf, vx, vy;
} commonRows[] = {
    {"Dot", none, 0, none, "Dot", none, none, 0},
    {"Breath", none, none, -0.3, "Breath_V", none, -0.3, none},
    {"Repeat8th", 1, 0, none, "Repeat8th_V", 1, none, 0},
    {"RepeatQuarter", 1, 0, none, "RepeatQuarter_V", 1, none, 0},
    {"RepeatHalf", 2, 0, none, "RepeatHalf_V", 2, none, 0},
    {"RepeatWhole", 4, 0, none, "RepeatWhole_V", 4, none, 0},
    {"Suru", 0.6, 0, none, "Suru", 0.6, none, 0},
    {"TremoloWhole", 3, 0, none, "TremoloWhole_V", 3, none, 0},
    {"TremoloHalf", 2, 0, none, "TremoloHalf_V", 2, none, 0},
    {"TremoloQuarter", none, 0, 0.5, "TremoloQuarter_V", none, 0.5, 0},
    {"Tremolo1Half", 2, 0, none, "Tremolo1Half_V", 2, none, 0},
    {"Tremolo1Quarter", none, 0, 0.5, "Tremolo1Quarter_V", none, 0.5, 0},
    {"Glissando", none, none, -0.1, "Glissando_V", none, -0.5, none},
},
  tozanTradRows[] = {
    {"RestWhole", 4, 0, none, "RestWhole_V", 4, none, 0},
    {"RestHalf", 2, 0, none, "RestHalf_V", 2, none, 0},
    {"Bar3Quarter", 3, 0, none, "Bar3Quarter_V", 3, none, 0},
    {"QuarterBar", none, 0, none, "QuarterBar", none, none, 0},
},
  fueTraversoRows[] = {
    {"WholeRest", none, none, 0.4, "WholeRest_V", none, 0.4, none},
    {"QuarterRest", none, none, 0.25, "QuarterRest_V", none, 0.25, none},
    {"Dot", none, none, 0.5, "Dot", none, 0.5, none},
    {"QuarterBar", none, none, 0.5, "QuarterBar_V", none, 0.5, none},
};

// The first entry of a table wins: a later row never overwrites a key already set.
void insertOnce(QHash<QString, double> &table, const char *name, double value)
{
    // The check is made for each table on its own, so a later row can still fill gaps. The common
    // Dot row gives horizontal x 0 and no y; the flute Dot row then adds y 0.5, and the glyph ends
    // at (0, 0.5).
    if (!std::isnan(value) && !table.contains(QLatin1String(name)))
        table.insert(QLatin1String(name), value);
}

// One renderer per note-font file, shared by every part that draws with that font, in every
// score: a loaded renderer is only read, and a font costs over half a megabyte once parsed.
QSharedPointer<QSvgRenderer> sharedRenderer(const QString &path)
{
    // Weak pointers let a font be freed once the last part or other holder drops it; strong ones
    // here would keep every font ever loaded until the program ends.
    static QHash<QString, QWeakPointer<QSvgRenderer>> loaded;
    // A path never seen and a path whose renderer has been freed both come out null here, so one
    // branch loads either and replaces the stale entry.
    QSharedPointer<QSvgRenderer> renderer = loaded.value(path).toStrongRef();
    if (!renderer) {
        renderer.reset(new QSvgRenderer(path));
        loaded.insert(path, renderer);
    }
    return renderer;
}

} // namespace

// The drawers receive a part that is still being built. Members are initialised in the order of
// their declaration, so while the Tie is constructed the lists, the renderer and the glyph tables
// do not exist yet; a drawer's constructor may keep the pointer but must not read those members.
Part::Part(Score *owner, QObject *parent)
    : QObject(parent),
      score(owner),
      tie(new Tie(owner, this)),
      wedge(new Wedge(owner, this)),
      brackets(new Brackets(owner, this)),
      octShift(new OctShift(owner, this)),
      waveLine(new WaveLine(owner, this, this))
{
    // Each list gets exactly one drawer per voice slot, appended in order, so the index in any of
    // the four lists is the slot number.
    for (int slot = 0; slot < MaxVoices; ++slot) {
        longReps.append(new LongRep(owner, this));
        beams.append(new Beams(owner));
        slurs.append(new Slurs(owner, this, slot));
        syllabics.append(new Syllabics(owner, this, slot));
    }
}

Part::~Part()
{
    // The body runs before the part's own members are destroyed, so the drawers go while the
    // part's settings are still there. The lists hold raw pointers and would not delete their
    // elements themselves.
    delete tie;
    delete wedge;
    delete brackets;
    delete octShift;
    qDeleteAll(longReps);
    qDeleteAll(beams);
    qDeleteAll(slurs);
    qDeleteAll(syllabics);
}

const QList<Part::Field<QString>> &Part::textFields()
{
    // Built once, on the first call, and shared by all parts: the entries hold pointers to
    // members, not values, so the same table serves any Part.
    static const QList<Field<QString>> fields = {
        {"part-name", &Part::partName},
        {"part-abbreviation", &Part::partabbre},
        {"note-font-name", &Part::noteFontName},
    };
    return fields;
}

const QList<Part::Field<bool>> &Part::boolFields()
{
    // The strings are the file's own words and need not match the member: staff-note-inverse-order
    // belongs to staffNoteReverseOrder. Renaming a member is free, but changing a string changes
    // the file format.
    static const QList<Field<bool>> fields = {
        {"part-output", &Part::partOutput},
        {"part-whole-rest-line", &Part::partWholeRestLine},
        {"note-output", &Part::noteOutput},
        {"boundary-left-bottom", &Part::boundaryLeftBottom},
        {"boundary-right-top", &Part::boundaryRightTop},
        {"time-ticks", &Part::timeTicks},
        {"time-ticks-16th", &Part::timeTicks16th},
        {"lyrics-output", &Part::lyricsOutput},
        {"whole-rest-output", &Part::wholeRestOutput},
        {"slur-output", &Part::slurOutput},
        {"staff-note-output", &Part::staffNoteOutput},
        {"staff-note-tie-stop-output", &Part::staffNoteTieStopOutput},
        {"staff-note-beams", &Part::staffNoteBeams},
        {"staff-note-inverse-order", &Part::staffNoteReverseOrder},
        {"staff-note-octave-inst", &Part::staffNoteOctaveInst},
        {"staff-note-breath-mark", &Part::staffNoteBreathMark},
        {"staff-note-tremolo-line", &Part::staffNoteTremoloLine},
        {"staff-note-extension-bar-dot", &Part::staffNoteExtensionBarDot},
        {"staff-note-rest-note", &Part::staffNoteRestNote},
        {"align-in-time", &Part::alignInTime},
    };
    return fields;
}

const QList<Part::Field<int>> &Part::intFields()
{
    static const QList<Field<int>> fields = {
        {"instrument-key", &Part::instKey, {-48, 48}},
        {"staff-note-lyric-start", &Part::staffNoteLyricStart, {0, 99}},
    };
    return fields;
}

const QList<Part::Field<double>> &Part::doubleFields()
{
    // The sizes, scales and widths have lower bounds above zero, so clamping never leaves one at
    // 0; only part-shift may be zero or negative.
    static const QList<Field<double>> fields = {
        {"note-font-size", &Part::noteFontSize, {0.5, 50}},
        {"part-width-scale", &Part::partWidthScale, {0.05, 20}},
        {"part-shift", &Part::partShift, {-4, 4}},
        {"note-interval", &Part::noteInterval, {0.05, 20}},
        {"note-width-1", &Part::noteWidth1, {0.05, 20}},
        {"note-width-2", &Part::noteWidth2, {0.05, 20}},
        {"note-width-4", &Part::noteWidth4, {0.05, 20}},
        {"note-width-8", &Part::noteWidth8, {0.05, 20}},
        {"note-width-16", &Part::noteWidth16, {0.05, 20}},
        {"note-width-32", &Part::noteWidth32, {0.05, 20}},
    };
    return fields;
}

void Part::clampToRanges(QList<ClampedSetting> *clamped)
{
    // Only the numeric tables carry ranges. Each value is limited on its own, with no rule that
    // ties one part setting to another.
    SettingsFields::clamp(this, intFields(), clamped);
    SettingsFields::clamp(this, doubleFields(), clamped);
}

QString Part::noteFontFolder(int style)
{
    return QStringLiteral(":/notefonts/%1/").arg(QLatin1String(NotationStyles::traits(style).folder));
}

QStringList Part::noteFontNames(const QString &folder)
{
    // The sort order matters beyond display: setSvgRenderer falls back to the first name in this
    // list.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    // The name ends at the first dot, so a file a.b.svg would be listed as a.
    for (const QFileInfo &entry : entries)
        names.append(entry.fileName().section(QLatin1Char('.'), 0, 0));
    return names;
}

QString Part::notationStyleText(int style)
{
    return QLatin1String(NotationStyles::traits(style).text);
}

int Part::notationStyleFromText(const QString &text)
{
    // The match is exact, letter case included. Callers must check for -1 before turning the
    // result into a NotationStyle.
    for (int style = 0; style < NotationStyleCount; ++style) {
        if (text == QLatin1String(NotationStyles::traits(style).text))
            return style;
    }
    return -1;
}

std::optional<QString> Part::setSvgRenderer()
{
    const QString folder = noteFontFolder(notationstyle);
    const QString path = folder + noteFontName + QStringLiteral(".svg");
    // Only a name that the folder lists is a font: a name read from a file must never lead
    // the renderer to another path.
    const QStringList available = noteFontNames(folder);
    // Stays empty when the requested font is found.
    std::optional<QString> missing;
    // Being listed is not enough, because the list drops extensions: a name may come from a file
    // that is not an SVG.
    if (available.contains(noteFontName) && QFileInfo::exists(path)) {
        rendererPath = path;
    } else {
        // The requested name is saved before the setting itself is overwritten by the fallback. A
        // later call then finds the replacement and reports nothing, so the caller has this one
        // chance to tell the user.
        missing = noteFontName;
        // value(0) gives an empty name for an empty folder, where at(0) would be out of range.
        noteFontName = available.value(0);
        rendererPath = folder + noteFontName + QStringLiteral(".svg");
    }
    renderer = sharedRenderer(rendererPath);
    setNoteFontOffset(notationstyle);
    // Recorded after the fallback, so the name kept is that of the font really chosen and
    // svgRendererCurrent does not ask for the missing one again.
    rendererStyle = notationstyle;
    rendererFontName = noteFontName;
    return missing;
}

bool Part::svgRendererCurrent() const
{
    return renderer && rendererStyle == notationstyle && rendererFontName == noteFontName;
}

void Part::setNoteFontOffset(NotationStyle style)
{
    // Clearing must come first: insertOnce never overwrites, so offsets of the previous style
    // would otherwise survive a style change.
    for (auto *table : {&noteFontHorFrameSize, &noteFontVerFrameSize, &noteFontHorOffsetX,
                        &noteFontHorOffsetY, &noteFontVerOffsetX, &noteFontVerOffsetY})
        table->clear();

    const auto insertRows = [this](const Row *begin, const Row *end) {
        for (const Row *row = begin; row != end; ++row) {
            insertOnce(noteFontHorFrameSize, row->h, row->hf);
            insertOnce(noteFontHorOffsetX, row->h, row->hx);
            insertOnce(noteFontHorOffsetY, row->h, row->hy);
            insertOnce(noteFontVerFrameSize, row->v, row->vf);
            insertOnce(noteFontVerOffsetX, row->v, row->vx);
            insertOnce(noteFontVerOffsetY, row->v, row->vy);
        }
    };
    // The common rows go in first and therefore win. A style's rows can add glyphs or missing
    // values, but cannot change a value that a common row sets.
    insertRows(std::begin(commonRows), std::end(commonRows));
    switch (NotationStyles::traits(style).glyphRows) {
    case RowsTozanTrad:
        insertRows(std::begin(tozanTradRows), std::end(tozanTradRows));
        break;
    case RowsFlute:
        insertRows(std::begin(fueTraversoRows), std::end(fueTraversoRows));
        break;
    case RowsCommon:
        break;
    }
}

Part *Part::dupPartValues() const
{
    // The copy shares the renderer but gets neither the glyph tables nor the recorded style and
    // font name. svgRendererCurrent is thus false for it, and setSvgRenderer must run before its
    // tables are used.
    auto *copy = new Part(score);
    copy->storeSettings(this);
    copy->partName = partName;
    copy->partabbre = partabbre;
    copy->renderer = renderer;
    copy->rendererPath = rendererPath;
    copy->nStaves = nStaves;
    return copy;
}

bool Part::partValuesDifferFrom(const Part *other) const
{
    // Every value compared here is copied by storeSettings or, for the two names and the staff
    // count, by dupPartValues.
    return SettingsFields::differ(this, other, textFields()) || SettingsFields::differ(this, other, boolFields())
        || SettingsFields::differ(this, other, intFields()) || SettingsFields::differ(this, other, doubleFields())
        || notationstyle != other->notationstyle || lyricsFont != other->lyricsFont || nStaves != other->nStaves;
}

void Part::storeSettings(const Part *other)
{
    // A new setting needs a line here as well as its table entry; without it a fresh copy keeps
    // the default and partValuesDifferFrom reports a change nobody made. The text table cannot be
    // copied whole in place of these lines, since it also holds the part's names.
    notationstyle = other->notationstyle;
    instKey = other->instKey;
    noteFontName = other->noteFontName;
    noteFontSize = other->noteFontSize;
    partWidthScale = other->partWidthScale;
    partShift = other->partShift;
    boundaryLeftBottom = other->boundaryLeftBottom;
    boundaryRightTop = other->boundaryRightTop;
    timeTicks = other->timeTicks;
    timeTicks16th = other->timeTicks16th;
    lyricsFont = other->lyricsFont;
    partOutput = other->partOutput;
    partWholeRestLine = other->partWholeRestLine;
    noteOutput = other->noteOutput;
    lyricsOutput = other->lyricsOutput;
    wholeRestOutput = other->wholeRestOutput;
    slurOutput = other->slurOutput;
    staffNoteOutput = other->staffNoteOutput;
    staffNoteTieStopOutput = other->staffNoteTieStopOutput;
    staffNoteBeams = other->staffNoteBeams;
    staffNoteReverseOrder = other->staffNoteReverseOrder;
    staffNoteOctaveInst = other->staffNoteOctaveInst;
    staffNoteBreathMark = other->staffNoteBreathMark;
    staffNoteTremoloLine = other->staffNoteTremoloLine;
    staffNoteExtensionBarDot = other->staffNoteExtensionBarDot;
    staffNoteRestNote = other->staffNoteRestNote;
    staffNoteLyricStart = other->staffNoteLyricStart;
    alignInTime = other->alignInTime;
    noteInterval = other->noteInterval;
    noteWidth1 = other->noteWidth1;
    noteWidth2 = other->noteWidth2;
    noteWidth4 = other->noteWidth4;
    noteWidth8 = other->noteWidth8;
    noteWidth16 = other->noteWidth16;
    noteWidth32 = other->noteWidth32;
}
