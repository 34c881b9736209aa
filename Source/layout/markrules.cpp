#include "layout/markrules.h"

#include "layout/dynamicstext.h"
#include "layout/flow.h"
#include "layout/glyphgeometry.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QGraphicsTextItem>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// When in its measure a direction of part p stands, on the measure's clock: at the note it
// refers to, at the measure's start where it refers to none the voice holds, or past every
// note at the measure's end.
qint64 sharedMarkTime(const Measure &measure, int p, const Voice &voice, const Direction &direction)
{
    if (direction.refNoteNo == RefMeasureEnd)
        return std::numeric_limits<qint64>::max();
    const Note *note = voice.notes.value(direction.refNoteNo);
    return note ? measure.clockTime(p, note->time) : 0;
}

// The marks that concern the whole line, which stand over its first row whichever part the
// file gives them to.
bool marksWholeLine(DirectionType type)
{
    return type == DirectionMetronome || Score::directionStageRef(type);
}

} // namespace

namespace MarkRules {

bool repeatsDrawnMark(const Score &score, const SymbolRef &tag, const Direction &direction)
{
    const Measure *measure = score.measures.value(tag.measure);
    const Voice *own = measure ? measure->voice(tag.part, tag.voice) : nullptr;
    const bool wholeLine = marksWholeLine(direction.directionType);
    // A part writes the words the file gives each of its staves once: on one staff they would
    // stand over one another, and between two staves a copy for the lower one reads as the
    // upper one's and, longer than its measure, meets the bar lines that join them. A part
    // drawn on one staff writes the staves' dynamics once as well.
    const bool oneStaff = direction.directionType == DirectionWords
        || (direction.directionType == DirectionDynamics
            && NotationStyles::traits(score.parts[tag.part]->notationstyle).family != FamilyStaff);
    if (!own || (!wholeLine && !oneStaff))
        return false;
    const qint64 time = sharedMarkTime(*measure, tag.part, *own, direction);
    // The copies before this one, part by part, voice by voice: the first of them is drawn.
    for (int p = wholeLine ? 0 : tag.part; p <= tag.part; ++p) {
        // A tempo mark of a part left out of the output is not drawn.
        if (!score.parts[p]->partOutput && !Score::directionStageRef(direction.directionType))
            continue;
        for (int v = 0; v < MaxVoices && (p < tag.part || v <= tag.voice); ++v) {
            const Voice *slot = measure->voice(p, v);
            if (!slot)
                continue;
            const int before = p == tag.part && v == tag.voice ? tag.index : int(slot->directions.size());
            for (int k = 0; k < before && k < slot->directions.size(); ++k) {
                const Direction *other = slot->directions[k];
                if (other->directionType == direction.directionType && other->text == direction.text
                    && sharedMarkTime(*measure, p, *slot, *other) == time)
                    return true;
            }
        }
    }
    return false;
}

int side(const Direction &direction)
{
    switch (direction.directionType) {
    case DirectionMetronome:
        return 1;
    case DirectionWords:
    case DirectionBracketStart:
    case DirectionOctaveShiftDown:
        return direction.side == SideBelow ? -1 : 1;
    case DirectionDynamics:
    case DirectionWedgeCrescendo:
    case DirectionWedgeDiminuendo:
    case DirectionOctaveShiftUp:
        return direction.side == SideAbove ? 1 : -1;
    default:
        return 0;
    }
}

double octaveHookSign(const Direction &direction, const Flow &flow)
{
    // Towards the first part's edge is against the across axis: a line on that side reaches
    // back along it to its staff.
    return side(direction) * flow.acrossSign();
}

std::pair<double, double> wedgeSpread(bool crescendo, int count, bool last)
{
    const bool first = count == 1;
    if (crescendo)
        return {first ? 0.0 : 0.4, last ? 1.0 : 0.6};
    return {first ? 1.0 : 0.6, last ? 0.0 : 0.4};
}

HairpinSpan hairpinSpan(double length, const QList<std::pair<double, double>> &atStart,
                        const QList<std::pair<double, double>> &ahead, double F)
{
    HairpinSpan span {0.0, length};
    std::optional<double> opening;
    for (const auto &[start, end] : atStart) {
        if (start <= F && end > 0.0 && (!opening || end > *opening))
            opening = end;
    }
    if (opening) {
        span.head = *opening + 0.1 * F;
        span.tail = std::max(span.tail, span.head + F);
    }
    std::optional<double> cut;
    for (const auto &[start, end] : ahead) {
        if (start > F && start < span.tail && (!cut || start < *cut))
            cut = start;
    }
    if (cut)
        span.tail = *cut - 0.1 * F;
    span.opened = opening.has_value();
    span.led = cut.has_value();
    span.trimmed = (opening || cut) && span.tail - span.head >= 0.5 * F;
    if (!span.trimmed)
        span = {0.0, length, false, span.opened, span.led};
    return span;
}

bool hairpinStandsPast(DirectionType type)
{
    return type == DirectionWords || type == DirectionMetronome;
}

bool stacksAtNote(DirectionType type)
{
    return type == DirectionMetronome || type == DirectionWords || type == DirectionDynamics;
}

bool dashesAfterWords(const QList<Direction *> &directions, int index)
{
    const Direction *dashes = directions.value(index);
    const Direction *words = directions.value(index - 1);
    return dashes && words && dashes->directionType == DirectionBracketStart && dashes->number >= dashesSlot
        && words->directionType == DirectionWords && words->refNoteNo == dashes->refNoteNo;
}

BorrowedHome borrowedHome(const Score &score, int first, int p, const Direction &direction)
{
    const int length = std::min(score.measures[first]->multiMeasureRestsJS, int(score.measures.size()) - first);
    for (int j = 1; j < length; ++j) {
        const Measure &home = *score.measures[first + j];
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = home.voice(p, v);
            const int k = voice ? int(voice->directions.indexOf(&direction)) : -1;
            if (k < 0)
                continue;
            // Through its own measure by its note's time; one at its end by the measure's end.
            const Note *note = voice->notes.value(direction.refNoteNo);
            const double through = direction.refNoteNo == RefMeasureEnd ? 1.0
                : note && home.measureDuration > 0
                ? std::clamp(double(home.clockTime(p, note->time)) / home.measureDuration, 0.0, 1.0)
                : 0.0;
            return {first + j, v, k, (j + through) / length};
        }
    }
    return {};
}

bool standsAtNote(const Notation &notation)
{
    const int type = notation.notationType;
    return type != Slur && type != WavyLineStart && type != WavyLineStop && type != Tremolo;
}

QString notationGlyph(const Notation &notation, const Note &note, int style, const Flow &flow)
{
    const bool staff = style == StaffNotation;
    QString name;
    switch (notation.notationType) {
    case Fermata:
        if (note.grace)
            return {};
        name = notation.inverted ? QStringLiteral("FermataInverted") : QStringLiteral("Fermata");
        break;
    case Staccato:
        name = NotationStyles::traits(style).fingeringCharts ? QStringLiteral("Staccato_Fue")
                                                 : QStringLiteral("Staccato");
        break;
    case Staccatissimo:
        name = QStringLiteral("Staccatissimo");
        break;
    case Accent:
        name = QStringLiteral("Accent");
        break;
    case Trill:
        name = QStringLiteral("Trill");
        break;
    case Tenuto:
        name = QStringLiteral("Tenuto");
        break;
    case Mordent:
        name = QStringLiteral("Mordent");
        break;
    case InvertedMordent:
        name = QStringLiteral("InvertedMordent");
        break;
    case DetachedLegato:
        name = QStringLiteral("DetachedLegato");
        break;
    case StrongAccent:
        name = QStringLiteral("StrongAccent");
        break;
    case Stress:
        name = QStringLiteral("Stress");
        break;
    case Unstress:
        name = QStringLiteral("Unstress");
        break;
    case SoftAccent:
        name = QStringLiteral("SoftAccent");
        break;
    default:
        return {};
    }
    // These two read the same turned on their side and have no vertical drawing.
    const bool upright = name == QLatin1String("Staccato")
        || (name == QLatin1String("Accent") && !staff);
    return upright ? name : flow.glyphName(name);
}

double textLineDepth(const QFont &font)
{
    return QFontMetrics(font).height();
}

double textLineLength(const QFont &font, const QString &line)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, line).width();
}

double letterDrop(const QFont &font)
{
    return QFontMetricsF(font).descent();
}

QFont partTextFont(const Style &style, double ratio)
{
    QFont font = style.textFont;
    font.setBold(true);
    font.setPointSize(int(ratio * 14));
    return font;
}

QFont wordsFont(const Direction &direction, const Style &style)
{
    return direction.ownFont ? direction.font : style.textFont;
}

QString dynamicsGlyph(const Direction &direction, NotationStyle notation, const Flow &flow)
{
    return notation == StaffNotation ? flow.glyphName(direction.text) : direction.text;
}

double dynamicsSize(const Style &style, NotationStyle notation)
{
    return notation == StaffNotation ? 0.93 * style.dynamicsScale : style.dynamicsScale;
}

double markScale(const Direction &direction)
{
    return drawnScale(direction.scale);
}

double drawnScale(double scale)
{
    // A tenth to ten times the plain size, some two dozen steps of Scale down or up from it.
    constexpr double least = 0.1;
    constexpr double most = 10.0;
    return std::isfinite(scale) && scale > 0.0 ? std::clamp(scale, least, most) : 1.0;
}

namespace {

// How deep across words' box is drawn at their plain size, in their font's units: the build
// draws every line of the words, each a font height below the one before.
double wordsBoxDepth(const Direction &direction, const Style &style)
{
    const int lines = int(direction.text.count(QLatin1Char('\n'))) + 1;
    return lines * textLineDepth(wordsFont(direction, style));
}

// The bounds of glyph `name` in `glyphs`, or of the glyph drawn for one it lacks.
QRectF glyphBounds(const QSvgRenderer &glyphs, const QString &name)
{
    return glyphs.boundsOnElement(glyphs.elementExists(name) ? name : QStringLiteral("Undefined"));
}

// How deep across (scene units) a tempo mark's glyphs stand from its corner, at its plain size.
double tempoDepth(const Score &score, const QString &text)
{
    if (!score.commonRenderer)
        return 0.0;
    const TempoGlyphs tempo = tempoGlyphs(score, text);
    const Flow flow = score.page->flow();
    const double s = score.parts[tempo.part]->noteFontSize * score.page->glyphScale;
    double low = 0.0;
    double high = 0.0;
    for (const TempoGlyph &glyph : tempo.glyphs) {
        low = std::min(low, glyph.across);
        high = std::max(high, glyph.across + flow.across(glyphBounds(*score.commonRenderer, glyph.name).size()) * s * glyph.size);
    }
    return high - low;
}

// How large (mm) a dynamic's glyph is drawn at its plain size: its item is as large as its
// element's bounds, scaled by the part's glyph size.
QSizeF plainDynamicsSize(const Direction &direction, const Part &part, const Score &score)
{
    const Page &page = *score.page;
    if (!DynamicsText::hasGlyph(direction.text))
        return DynamicsText::plainSize(score, part, direction.text) / page.pixelPerMillimeter;
    const QRectF bounds = glyphBounds(*score.commonRenderer, dynamicsGlyph(direction, part.notationstyle, page.flow()));
    return bounds.size() * part.noteFontSize * page.glyphScale * dynamicsSize(*score.style, part.notationstyle) / page.pixelPerMillimeter;
}

// How deep across (mm) an octave line inks at its plain size, from the far edge of its 8 to
// the end of its hook: the line stands across at 0, the 8 lifted off it, the hook on the other
// side. Its clear spacer only gives its grip depth.
double octaveLineDepth(const Direction &direction, const Part &part, const Score &score)
{
    const Page &page = *score.page;
    const Flow flow = page.flow();
    const double k = page.pixelPerMillimeter;
    const double size = part.noteFontSize * k;
    const QRectF bounds = glyphBounds(*score.commonRenderer, flow.glyphName(QLatin1String(octaveGlyph)));
    const double glyphFrom = -octaveLift * size;
    const double glyphTo = glyphFrom + flow.across(bounds.size()) * part.noteFontSize * page.glyphScale;
    const double hook = octaveHookSign(direction, flow) * octaveHook * size;
    const double low = std::min({glyphFrom, hook, -0.5 * linePen * size});
    const double high = std::max({glyphTo, hook, 0.5 * linePen * size});
    return (high - low) / k;
}

// How deep across (mm) a mark is drawn at its plain size.
double plainMarkDepth(const Direction &direction, const Part &part, const Score &score)
{
    const Style &style = *score.style;
    const Page &page = *score.page;
    const QSvgRenderer *glyphs = score.commonRenderer;
    const double k = page.pixelPerMillimeter;
    if (direction.directionType == DirectionWords)
        return wordsBoxDepth(direction, style) / k;
    if (standsAtEdge(direction.directionType))
        return page.flow().across(edgeMarkBox(direction, part, score).size()) / markScale(direction);
    if (direction.directionType == DirectionWedgeCrescendo || direction.directionType == DirectionWedgeDiminuendo)
        return (2.0 * wedgeOpening + wedgePen) * part.noteFontSize;
    if (direction.directionType == DirectionMetronome && glyphs)
        return tempoDepth(score, direction.text) / k;
    if ((direction.directionType == DirectionOctaveShiftDown || direction.directionType == DirectionOctaveShiftUp) && glyphs)
        return octaveLineDepth(direction, part, score);
    // Dashes are a line without hooks.
    if (direction.directionType == DirectionBracketStart && direction.number >= dashesSlot)
        return linePen * part.noteFontSize;
    if (direction.directionType != DirectionDynamics || !glyphs)
        return textLineDepth(style.textFont) / k;
    return page.flow().across(plainDynamicsSize(direction, part, score));
}

// How long along time (mm) words are drawn at their plain size, without the run of dashes
// after them, or with it.
double plainWordsLength(const Direction &direction, const Style &style, const Page &page, bool dashes = false)
{
    const QFont font = wordsFont(direction, style);
    const QString words = dashes ? direction.text : direction.text.left(continuationStart(direction.text));
    double longest = 0.0;
    for (const QString &line : words.split(QLatin1Char('\n')))
        longest = std::max(longest, textLineLength(font, line));
    return longest / page.pixelPerMillimeter;
}

} // namespace

BracketShape bracketShape(const Direction &direction)
{
    if (direction.text.endsWith(QLatin1Char('~')))
        return BracketShape::Wave;
    return direction.text.endsWith(QLatin1Char('^')) ? BracketShape::Zigzag : BracketShape::Line;
}

double bracketDepth(LineEndType from, LineEndType to, double size)
{
    const double halfPen = 0.5 * linePen * size;
    const auto hooked = [from, to](LineEndType end) { return from == end || to == end; };
    const double up = hooked(LineEndUp) ? bracketHook * size : halfPen;
    const double down = hooked(LineEndDown) ? bracketHook * size : halfPen;
    return std::max(up, halfPen) + std::max(down, halfPen);
}

double markDepth(const Direction &direction, const Part &part, const Score &score)
{
    return plainMarkDepth(direction, part, score) * markScale(direction);
}

double dynamicsLength(const Direction &direction, const Part &part, const Score &score)
{
    if (direction.directionType != DirectionDynamics || !score.commonRenderer)
        return 0.0;
    return score.page->flow().along(plainDynamicsSize(direction, part, score)) * markScale(direction);
}

TempoGlyphs tempoGlyphs(const Score &score, const QString &text)
{
    TempoGlyphs tempo;
    for (int p = 1; p < score.parts.size(); ++p) {
        if (score.parts[p]->noteFontSize > score.parts[tempo.part]->noteFontSize)
            tempo.part = p;
    }
    const QSvgRenderer *glyphs = score.commonRenderer;
    if (!glyphs || score.parts.isEmpty())
        return tempo;
    // The digits are as tall as the capitals of the text font.
    const QRectF digitBounds = glyphs->boundsOnElement(QStringLiteral("0_tempo"));
    const double digit = digitBounds.height() * score.parts[tempo.part]->noteFontSize * score.page->glyphScale * 1.1;
    const double f = digit > 0 ? QFontMetricsF(score.style->textFont).capHeight() / digit : 0.8;
    // The note is a small note of the text's size, as tall as one and a half digits, not a
    // note of the staff; the digits follow one another at their own widths.
    const QRectF noteBounds = glyphs->boundsOnElement(QStringLiteral("Metronome-Quarter"));
    const double noteSize = noteBounds.height() > 0 ? f * 1.1 * 1.5 * digitBounds.height() / noteBounds.height() : f;
    const double largest = score.maxNoteFontSize;
    tempo.unit = largest * f * 0.095 * 30;
    // Staggered across, the note and the digits stand at offsets of their own from the mark's
    // corner; in its column both stand on it.
    const bool staggered = !score.page->flow().tempoGlyphsInColumn();
    static const QRegularExpression firstDigit(QStringLiteral("[1-9]"));
    static const QHash<QChar, QString> noteGlyphs = {{QLatin1Char('Q'), QStringLiteral("Metronome-Quarter")},
                                                     {QLatin1Char('E'), QStringLiteral("Metronome-Eigth")},
                                                     {QLatin1Char('H'), QStringLiteral("Metronome-Half")}};
    for (const QChar c : text) {
        if (noteGlyphs.contains(c)) {
            tempo.glyphs.append({noteGlyphs.value(c), noteSize, staggered ? largest * f * 0.35 : 0.0, 0.1});
        } else if (c == QLatin1Char('.')) {
            tempo.glyphs.append({QStringLiteral("Metronome-Dot"), f, 0, 0.1});
        } else if (c == QLatin1Char('=')) {
            tempo.glyphs.append({QStringLiteral("Metronome-Equal"), f, 0, 0.2});
        } else if (c != QLatin1Char(' ')) {
            const int from = int(text.indexOf(firstDigit));
            if (from < 0)
                continue;
            for (const QChar digitChar : text.mid(from))
                tempo.glyphs.append({QString(digitChar) + QStringLiteral("_tempo"), f * 1.1, staggered ? largest * f : 0.0, 0.1});
            break;
        }
    }
    return tempo;
}

namespace {

// Words the file or the user sets otherwise than as a line of text along time stand as their
// box does.
bool setAsLine(const Direction &direction)
{
    return direction.directionType == DirectionWords && direction.rotation == RotationDefault
        && !direction.text.startsWith(QLatin1Char('.'));
}

} // namespace

double wordsTurn(const Direction &direction, const Style &style, const Page &page)
{
    if (!setAsLine(direction))
        return 0.0;
    // Down the page the build turns the box towards the first part's side about its corner,
    // one text line out from where the offset sets it: the box then stands as much nearer the
    // last part's side as it is deeper than that line.
    const double turned = wordsBoxDepth(direction, style) * markScale(direction) - style.textFontHeight;
    return page.flow().pick(0.0, turned) / page.pixelPerMillimeter;
}

double wordsDrop(const Direction &direction, const Style &style, const Page &page)
{
    if (!setAsLine(direction))
        return 0.0;
    // The letters stand a drop past the box.
    return letterDrop(wordsFont(direction, style)) * markScale(direction) / page.pixelPerMillimeter
        + wordsTurn(direction, style, page);
}

double wordsLength(const Direction &direction, const Style &style, const Page &page)
{
    if (direction.directionType != DirectionWords)
        return 0.0;
    return plainWordsLength(direction, style, page) * markScale(direction);
}

double dashesLength(const Direction &direction, const Style &style, const Page &page)
{
    if (direction.directionType != DirectionWords || continuationStart(direction.text) == direction.text.size())
        return 0.0;
    return std::max(0.0, plainWordsLength(direction, style, page, true) * markScale(direction) - wordsLength(direction, style, page));
}

int continuationStart(const QString &text)
{
    // Dashes of any length and underscores, each with the blanks before it.
    static const QRegularExpression run(QStringLiteral("(?:\\s*[-_\\x{2010}-\\x{2015}])+\\s*$"));
    const QRegularExpressionMatch found = run.match(text);
    return found.hasMatch() && found.capturedStart() > 0 ? int(found.capturedStart()) : int(text.size());
}

std::optional<QPointF> initialRatio(const Direction &direction, const Style &style, const Flow &flow)
{
    const auto pick = [&flow](QPointF h, QPointF v) { return flow.pick(h, v); };
    switch (direction.directionType) {
    case DirectionDynamics:
    case DirectionWords:
    case DirectionWedgeCrescendo:
    case DirectionWedgeDiminuendo:
        return restingRatio(direction, style, flow);
    case DirectionRehearsal:
        return pick({0, 0}, {0, 0.45 * style.rehearsalMarkSize});
    case DirectionCoda:
        return pick({0.5, 0}, {0.5, 0.5});
    case DirectionMetronome:
        return pick({0, -1}, {-1, -1});
    case DirectionBracketStart:
        return QPointF(0, direction.side == SideBelow ? 1.0 : -1.0);
    case DirectionOctaveShiftDown:
    case DirectionOctaveShiftUp:
        return QPointF(0, side(direction) > 0 ? -1.2 : 1.2);
    default:
        // The other signs stand before their place, a sign and a half along.
        return navigationSign(direction.directionType) ? std::optional(pick({-1.5, 0}, {-1.5, 0.5})) : std::nullopt;
    }
}

bool navigationSign(DirectionType type)
{
    return type != DirectionRehearsal && type != DirectionMetronome && Score::directionStageRef(type);
}

bool standsAtEdge(DirectionType type)
{
    return type == DirectionRehearsal || navigationSign(type);
}

QString navigationGlyph(const Direction &direction, const Flow &flow)
{
    const DirectionType type = direction.directionType;
    QString name;
    switch (type) {
    case DirectionCoda: name = QStringLiteral("Coda"); break;
    case DirectionToCoda: name = QStringLiteral("ToCoda"); break;
    case DirectionSegno: name = QStringLiteral("Segno"); break;
    case DirectionDC: name = QStringLiteral("D.C."); break;
    case DirectionDS: name = QStringLiteral("D.S."); break;
    case DirectionFine: name = QStringLiteral("Fine"); break;
    case DirectionDCalFine: name = QStringLiteral("D.C.alFine"); break;
    case DirectionDCalCoda: name = QStringLiteral("D.C.alCoda"); break;
    case DirectionDSalCoda: name = QStringLiteral("D.S.alCoda"); break;
    case DirectionDSalFine: name = QStringLiteral("D.S.alFine"); break;
    default: return {};
    }
    const bool turn = (direction.rotation == RotationDefault && !flow.horizontal() && type != DirectionCoda
                       && type != DirectionSegno)
        || direction.rotation == RotationVertical;
    return turn ? name + QStringLiteral("_V") : name;
}

QRectF edgeMarkBox(const Direction &direction, const Part &part, const Score &score)
{
    const double k = score.page->pixelPerMillimeter;
    const double scale = markScale(direction);
    if (direction.directionType == DirectionRehearsal) {
        // A text item in the part text font, framed by a line one scene unit wide, its grip
        // inside it.
        QGraphicsTextItem label(direction.text);
        label.setFont(partTextFont(*score.style, score.style->rehearsalMarkSize));
        const QSizeF size = label.boundingRect().size() + QSizeF(1.0, 1.0);
        return QRectF(QPointF(-0.5, -0.5) * scale / k, size * scale / k);
    }
    const QString name = navigationGlyph(direction, score.page->flow());
    if (name.isEmpty() || !score.commonRenderer)
        return {};
    // A glyph is drawn from its corner, as large as its element.
    return QRectF(QPointF(), glyphBounds(*score.commonRenderer, name).size() * part.noteFontSize * score.page->glyphScale * scale / k);
}

QPointF restingRatio(const Direction &direction, const Style &style, const Flow &flow)
{
    const double above = flow.pick(-1.5 + style.textOffset, -0.8 - style.textOffset);
    const double below = flow.pick(1 + style.dynamicsOffset, 1.5 - style.dynamicsOffset);
    if (direction.directionType == DirectionDynamics)
        return {-0.1, side(direction) > 0 ? above : below};
    // A hairpin set above stands as far off its staff as one below.
    if (direction.directionType == DirectionWedgeCrescendo || direction.directionType == DirectionWedgeDiminuendo)
        return {0, (side(direction) > 0 ? -1.0 : 1.0) * flow.pick(1 + style.wedgeOffset, 1 - style.wedgeOffset)};
    // Words at the measure's start or end stand on the row above too, unless the file sets them
    // below: the reader gives the measure's end to every word after its last note.
    if (direction.refNoteNo == RefMeasureStart)
        return {0, side(direction) > 0 ? -1 : below};
    // Down the page they stand on the dynamics' side, unless the file names the row above.
    if (direction.refNoteNo == RefMeasureEnd) {
        const QPointF end = flow.pick(QPointF(-1, -1), QPointF(-1.2, direction.side == SideAbove ? above : 0.5));
        return {end.x(), side(direction) > 0 ? end.y() : below};
    }
    if (!flow.horizontal() && direction.rotation == RotationHorizontal)
        return {0, 0};
    return {0, side(direction) > 0 ? above : below};
}

int drawnSide(const Direction &direction, const Style &style, const Flow &flow)
{
    if (direction.directionType == DirectionWords) {
        const double across = restingRatio(direction, style, flow).y();
        if (across != 0.0)
            return across < 0.0 ? 1 : -1;
    }
    return side(direction);
}

void Stack::add(double markDepth, double restingAt)
{
    const double at = restsFar ? restingAt : restingAt + markDepth;
    outer = marks > 0 ? std::max(at, outer + markAir + markDepth) : at;
    ++marks;
    depth += markDepth;
}

double Stack::drawnDepth() const
{
    return marks > 0 ? depth + (marks - 1) * markAir : 0.0;
}

double Stack::room() const
{
    return marks > 0 ? glyphAir + drawnDepth() + edgeAir : 0.0;
}

double Stack::restingReach() const
{
    if (marks == 0)
        return 0.0;
    return outer + edgeAir;
}

bool traditionalSlurAbove(const Flow &flow)
{
    return flow.horizontal();
}

double slurReach(bool staff, double pixelsPerMm)
{
    return (slurBowShare * (staff ? staffSlurHeight : traditionalSlurHeight) + slurCrescent) / pixelsPerMm;
}

double traditionalSlurOffset(const Style &style, bool grace)
{
    return grace ? 0.5 * style.slurOffset : style.slurOffset;
}

Note *traditionalSlurNote(const Voice &voice, Note *first, const Flow &flow)
{
    // Across the page it hangs over the chord's top note, down the page from its first.
    const bool fromChordTop = flow.pick(true, false);
    return fromChordTop ? voice.topChordNote(first) : first;
}

bool restsFar(int side, const Flow &flow)
{
    return (side > 0) == (flow.acrossSign() > 0);
}

double octaveMarkAcross(const QString &instruction, const Style &style, const Flow &flow)
{
    return instruction == QLatin1String("DoubleQuote") ? GlyphGeometry::octaveMarkPlaces(flow).dqAcross
                                                       : GlyphGeometry::octaveMarkAcross(style);
}

double octaveMarkAlong(const QString &instruction, const Style &style, const Flow &flow)
{
    const GlyphGeometry::OctaveMarkPlaces &places = GlyphGeometry::octaveMarkPlaces(flow);
    const double l = style.octaveInstructionOffsetL;
    const double along = instruction == QLatin1String("DoubleQuote") ? places.dqL * l + places.dqAlong : l + places.along;
    return along * style.octaveInstructionScale;
}

std::pair<double, double> barSpan(const Score &score, const Measure &measure, int p)
{
    const Part *part = score.parts[p];
    if (part->notationstyle == StaffNotation) {
        const double half = part->noteFontSize / 2;
        const double first = measure.staffCenter(0, p);
        const double last = measure.staffCenter(std::max(1, part->nStaves) - 1, p);
        return {std::min(first, last) - half, std::max(first, last) + half};
    }
    const Flow flow = score.page->flow();
    const MePart *row = measure.meParts.value(p);
    const double low = flow.firstPartEdge(measure.measureRect) + (row ? row->partOrigin : 0.0);
    const double high = low + (row ? row->partWidth : 0.0);
    if (!row)
        return {low, high};
    // The lines stop at the notes' reach on a side where the row bands its texts.
    const double centre = measure.staffCenter(0, p);
    const auto stop = [&](double reach, double sign, double edge) {
        return reach < 0.0 ? edge : std::clamp(centre + sign * reach, low, high);
    };
    const double towardFirst = stop(row->barReachFirst, -flow.acrossSign(), flow.acrossSign() > 0.0 ? low : high);
    const double towardLast = stop(row->barReachLast, flow.acrossSign(), flow.acrossSign() > 0.0 ? high : low);
    return {std::min(towardFirst, towardLast), std::max(towardFirst, towardLast)};
}

QList<std::pair<double, double>> barSpans(const Score &score, const Measure &measure, int p)
{
    const Part *part = score.parts[p];
    const MePart *row = measure.meParts.value(p);
    if (part->notationstyle != StaffNotation || !row || !row->barsByStaff)
        return {barSpan(score, measure, p)};
    const double half = part->noteFontSize / 2;
    QList<std::pair<double, double>> spans;
    for (int s = 0; s < std::max(1, part->nStaves); ++s) {
        const double centre = measure.staffCenter(s, p);
        spans.append({centre - half, centre + half});
    }
    return spans;
}

DirectionType lineStop(DirectionType type)
{
    switch (type) {
    case DirectionWedgeCrescendo:
    case DirectionWedgeDiminuendo:
        return DirectionWedgeStop;
    case DirectionOctaveShiftUp:
    case DirectionOctaveShiftDown:
        return DirectionOctaveShiftStop;
    case DirectionBracketStart:
        return DirectionBracketStop;
    default:
        return DirectionNone;
    }
}

int lineSlots(DirectionType type)
{
    switch (lineStop(type)) {
    case DirectionWedgeStop:
        return wedgeSlots;
    case DirectionOctaveShiftStop:
        return octaveSlots;
    case DirectionBracketStop:
        return bracketSlots;
    default:
        return 0;
    }
}

} // namespace MarkRules
