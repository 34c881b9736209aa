/*
 * Holds the lists of style settings and the operations that walk them: copying, comparing and
 * clamping. Each list ties an element name to a member, so a setting entered once takes part in
 * copying and comparing, and a numeric one in clamping too. The two fonts are in no list and are
 * handled by hand beside them. The text font has to go through its setter, which keeps a measured
 * height in step with it.
 */
#include "model/style.h"

#include <QFontMetricsF>

Style::Style(QObject *parent) : QObject(parent) {}

Style::~Style() = default;

// A double setting missing from this list would be neither copied, compared nor clamped, without
// any error.
const QList<Style::Field<double>> &Style::doubleFields()
{
    // Built once, on the first call, and shared by all styles, since it holds member pointers and
    // not values. Each entry gives element, member and inclusive bounds: a "note-offset" of 3.5 is
    // clamped to 2. Names do not always follow the member, as with "measure-tailing-pad" and
    // trailingPad, so neither can be derived from the other.
    static const QList<Field<double>> fields = {
        {"beam-line-offset", &Style::beamLineOffset, {-10, 10}},
        {"beam-line-width", &Style::beamLineWidth, {0, 20}},
        {"beam-line-spacing", &Style::beamLineSpacing, {0, 20}},
        {"grace-note-scale", &Style::graceNoteScale, {0.05, 20}},
        {"grace-offset-x", &Style::graceOffsetX, {-10, 10}},
        {"grace-offset-y", &Style::graceOffsetY, {-10, 10}},
        {"dynamics-scale", &Style::dynamicsScale, {0.5, 20}},
        {"tozan-small-note-scale", &Style::tozanSmallNoteScale, {0.05, 20}},
        {"slur-offset", &Style::slurOffset, {-10, 10}},
        {"tie-offset", &Style::tieOffset, {-10, 10}},
        {"notation-offset", &Style::notationOffset, {-10, 10}},
        {"tremolo-offset-l", &Style::tremoloOffsetL, {-10, 10}},
        {"tremolo-offset-w", &Style::tremoloOffsetW, {-10, 10}},
        {"tuplet-offset", &Style::tupletOffset, {-10, 10}},
        {"octave-instruction-scale", &Style::octaveInstructionScale, {0.05, 20}},
        {"octave-instruction-offset-l", &Style::octaveInstructionOffsetL, {-10, 10}},
        {"octave-instruction-offset-w", &Style::octaveInstructionOffsetW, {-10, 10}},
        {"note-spacer-ratio", &Style::noteSpacerRatio, {0, 10}},
        {"fingering-size", &Style::fingeringSize, {0.05, 20}},
        {"fingering-line-width", &Style::fingeringLineWidth, {0, 20}},
        {"fingering-offset-l", &Style::fingeringOffsetL, {-10, 10}},
        {"fingering-offset-w", &Style::fingeringOffsetW, {-10, 10}},
        {"stage-line-width", &Style::stageLineWidth, {0, 20}},
        {"part-line-width", &Style::partLineWidth, {0, 20}},
        {"measure-leading-pad", &Style::leadingPad, {0, 10}},
        {"measure-tailing-pad", &Style::trailingPad, {0, 10}},
        {"measure-max-chord-width", &Style::measureMaxChordWidth, {0.05, 20}},
        {"measure-bar-line-width", &Style::measureBarLineWidth, {0, 20}},
        {"measure-thin-line-width", &Style::measureThinLineWidth, {0, 20}},
        {"measure-thick-line-width", &Style::measureThickLineWidth, {0, 20}},
        {"measure-double-line-spacing", &Style::measureDoubleLineSpacing, {0, 20}},
        {"measure-repeat-dot-radius", &Style::measureRepeatDotRadius, {0, 20}},
        {"measure-repeat-dot-offset", &Style::measureRepeatDotOffset, {-10, 10}},
        {"measure-repeat-dot-separation", &Style::measureRepeatDotSeparation, {0, 20}},
        {"measure-time-signature-size", &Style::measureTimeSignatureSize, {0.05, 20}},
        {"time-tick-ratio", &Style::timeTickRatio, {0, 20}},
        {"tick-major-length", &Style::tickMajorLength, {0, 200}},
        {"tick-major-width", &Style::tickMajorWidth, {0, 20}},
        {"tick-minor-length", &Style::tickMinorLength, {0, 200}},
        {"tick-minor-width", &Style::tickMinorWidth, {0, 20}},
        {"lyrics-offset", &Style::lyricsOffset, {-10, 10}},
        {"lyrics-offset-time-direction", &Style::lyricsOffsetTimeDirection, {-10, 10}},
        {"note-offset", &Style::noteOffset, {-2, 2}},
        {"rehearsal-mark-size", &Style::rehearsalMarkSize, {0.05, 20}},
        {"text-offset", &Style::textOffset, {-10, 10}},
        {"dynamics-offset", &Style::dynamicsOffset, {-10, 10}},
        {"wedge-offset", &Style::wedgeOffset, {-10, 10}},
        {"gap-chord-note", &Style::gapChordNote, {-10, 10}},
        {"gap-voice", &Style::gapVoice, {-10, 10}},
    };
    return fields;
}

const QList<Style::Field<bool>> &Style::boolFields()
{
    // No ranges here: clampInto() refuses bool at compile time, so this list takes part in copying
    // and comparing only.
    static const QList<Field<bool>> fields = {
        {"tie-right-bottom", &Style::tieRightBottom},
        {"tuplet-right-bottom", &Style::tupletRightBottom},
        {"octave-instruction-right-or-bottom", &Style::octaveInstructionRightOrBottom},
        {"double-quote-otsu", &Style::doubleQuoteOtsu},
        {"insert-note-spacer", &Style::insertNoteSpacer},
        {"draw-fingering-line", &Style::drawFingeringLine},
        {"tie-stop-bar", &Style::tieStopBar},
        {"erase-extension", &Style::eraseExtension},
        {"kinko-default-u", &Style::kinkoDefaultU},
        {"multi-measure-rests", &Style::multiMeasureRestsOn},
        {"lyrics-line", &Style::lyricsLine},
    };
    return fields;
}

const QList<Style::Field<int>> &Style::intFields()
{
    // Clamping compares as double and converts back, so a size of 0 becomes 1 and 500 becomes 200.
    static const QList<Field<int>> fields = {
        {"staff-note-font-size", &Style::staffNoteFontSize, {1, 200}},
    };
    return fields;
}

// Sets the font and its height together. Assigning textFont directly would leave textFontHeight at
// the value of the font before.
void Style::setTextFont(const QFont &font)
{
    textFont = font;
    textFontHeight = QFontMetricsF(textFont).height();
}

Style *Style::dupStyleValues() const
{
    auto *copy = new Style;
    // Brings over the listed settings and both fonts; the three ratios that follow are in no list
    // and need their own lines.
    copy->storeStyleValues(this);
    // Values no dialog edits; a copy keeps its source's rather than being left unset.
    copy->noteAnchorRatio = noteAnchorRatio;
    copy->timeTickRatioMin = timeTickRatioMin;
    copy->timeTickRatioMax = timeTickRatioMax;
    return copy;
}

// Overwrites the listed settings and the fonts of this style, which keeps its own noteAnchorRatio
// and tick ratio limits. `other` must not be null.
void Style::storeStyleValues(const Style *other)
{
    SettingsFields::copy(this, other, doubleFields());
    SettingsFields::copy(this, other, boolFields());
    SettingsFields::copy(this, other, intFields());
    // Goes through the setter so that the height is measured again for this style.
    setTextFont(other->textFont);
    userDefaultFont = other->userDefaultFont;
}

// Appends one entry to `clamped` for each value that had to move, doubles before ints, and leaves
// earlier entries in place. A "dynamics-scale" of 0.1 becomes 0.5 and is recorded with both
// numbers, while exactly 0.5 passes unchanged. The list must exist, as it is written to without a
// check.
void Style::clampToRanges(QList<ClampedSetting> *clamped)
{
    SettingsFields::clamp(this, doubleFields(), clamped);
    SettingsFields::clamp(this, intFields(), clamped);
}

// Stops at the first difference. A NaN in a double setting makes even a style compared with itself
// differ, and clamping removes that case because it turns NaN into the low bound. The values that
// storeStyleValues() leaves alone are not compared either, so two styles that differ only there
// count as equal.
bool Style::styleValuesDifferFrom(const Style *other) const
{
    if (SettingsFields::differ(this, other, doubleFields())
        || SettingsFields::differ(this, other, boolFields())
        || SettingsFields::differ(this, other, intFields()))
        return true;
    // The text font's height needs no test of its own, as it is derived from the font.
    return textFont != other->textFont || userDefaultFont != other->userDefaultFont;
}
