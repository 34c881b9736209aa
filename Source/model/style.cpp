#include "model/style.h"

#include <QFontMetricsF>

Style::Style(QObject *parent) : QObject(parent) {}

Style::~Style() = default;

const QList<Style::Field<double>> &Style::doubleFields()
{
    static const QList<Field<double>> fields = {
        {"beam-line-offset", &Style::beamLineOffset},
        {"beam-line-width", &Style::beamLineWidth},
        {"beam-line-spacing", &Style::beamLineSpacing},
        {"grace-note-scale", &Style::graceNoteScale},
        {"grace-offset-x", &Style::graceOffsetX},
        {"grace-offset-y", &Style::graceOffsetY},
        {"dynamics-scale", &Style::dynamicsScale},
        {"tozan-small-note-scale", &Style::tozanSmallNoteScale},
        {"slur-offset", &Style::slurOffset},
        {"tie-offset", &Style::tieOffset},
        {"notation-offset", &Style::notationOffset},
        {"tremolo-offset-l", &Style::tremoloOffsetL},
        {"tremolo-offset-w", &Style::tremoloOffsetW},
        {"tuplet-offset", &Style::tupletOffset},
        {"octave-instruction-scale", &Style::octaveInstructionScale},
        {"octave-instruction-offset-l", &Style::octaveInstructionOffsetL},
        {"octave-instruction-offset-w", &Style::octaveInstructionOffsetW},
        {"note-spacer-ratio", &Style::noteSpacerRatio},
        {"fingering-size", &Style::fingeringSize},
        {"fingering-line-width", &Style::fingeringLineWidth},
        {"fingering-offset-l", &Style::fingeringOffsetL},
        {"fingering-offset-w", &Style::fingeringOffsetW},
        {"stage-line-width", &Style::stageLineWidth},
        {"part-line-width", &Style::partLineWidth},
        {"measure-leading-pad", &Style::leadingPad},
        {"measure-tailing-pad", &Style::trailingPad},
        {"measure-max-chord-width", &Style::measureMaxChordWidth},
        {"measure-bar-line-width", &Style::measureBarLineWidth},
        {"measure-thin-line-width", &Style::measureThinLineWidth},
        {"measure-thick-line-width", &Style::measureThickLineWidth},
        {"measure-double-line-spacing", &Style::measureDoubleLineSpacing},
        {"measure-repeat-dot-radius", &Style::measureRepeatDotRadius},
        {"measure-repeat-dot-offset", &Style::measureRepeatDotOffset},
        {"measure-repeat-dot-separation", &Style::measureRepeatDotSeparation},
        {"measure-time-signature-size", &Style::measureTimeSignatureSize},
        {"time-tick-ratio", &Style::timeTickRatio},
        {"tick-major-length", &Style::tickMajorLength},
        {"tick-major-width", &Style::tickMajorWidth},
        {"tick-minor-length", &Style::tickMinorLength},
        {"tick-minor-width", &Style::tickMinorWidth},
        {"lyrics-offset", &Style::lyricsOffset},
        {"lyrics-offset-time-direction", &Style::lyricsOffsetTimeDirection},
        {"note-offset", &Style::noteOffset},
        {"rehearsal-mark-size", &Style::rehearsalMarkSize},
        {"text-offset", &Style::textOffset},
        {"dynamics-offset", &Style::dynamicsOffset},
        {"wedge-offset", &Style::wedgeOffset},
        {"gap-chord-note", &Style::gapChordNote},
        {"gap-voice", &Style::gapVoice},
    };
    return fields;
}

const QList<Style::Field<bool>> &Style::boolFields()
{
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
    static const QList<Field<int>> fields = {
        {"staff-note-font-size", &Style::staffNoteFontSize},
    };
    return fields;
}

void Style::setTextFont(const QFont &font)
{
    textFont = font;
    textFontHeight = QFontMetricsF(textFont).height();
}

Style *Style::dupStyleValues() const
{
    auto *copy = new Style;
    copy->storeStyleValues(this);
    // Values no dialog edits; a copy keeps its source's rather than being left unset.
    copy->noteAnchorRatio = noteAnchorRatio;
    copy->timeTickRatioMin = timeTickRatioMin;
    copy->timeTickRatioMax = timeTickRatioMax;
    return copy;
}

void Style::storeStyleValues(const Style *other)
{
    SettingsFields::copy(this, other, doubleFields());
    SettingsFields::copy(this, other, boolFields());
    SettingsFields::copy(this, other, intFields());
    setTextFont(other->textFont);
    userDefaultFont = other->userDefaultFont;
}

bool Style::styleValuesDifferFrom(const Style *other) const
{
    if (SettingsFields::differ(this, other, doubleFields())
        || SettingsFields::differ(this, other, boolFields())
        || SettingsFields::differ(this, other, intFields()))
        return true;
    return textFont != other->textFont || userDefaultFont != other->userDefaultFont;
}
