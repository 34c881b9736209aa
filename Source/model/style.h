/*
 * Holds a score's style settings as plain public members with their defaults beside them. The
 * field lists tie the double, bool and int members to elements of the score file, while the value
 * methods work on whole sets of settings between two Style objects. Members can be assigned
 * directly, and such an assignment neither signals a change nor checks a range.
 */
#ifndef STYLE_H
#define STYLE_H

#include "model/settingsfields.h"

#include <QFont>
#include <QList>
#include <QObject>

// A score's style settings: sizes, offsets, gaps, line widths, notation switches and two fonts.
// The member initialisers are the defaults a new score gets.
class Style : public QObject
{
    Q_OBJECT
public:
    explicit Style(QObject *parent = nullptr);
    ~Style() override;

    // QObject has neither a copy constructor nor an assignment operator, so settings pass between
    // styles through these methods and not by `=`.
    Style *dupStyleValues() const;
    void storeStyleValues(const Style *other);
    // Takes every setting into its range, noting each change.
    void clampToRanges(QList<ClampedSetting> *clamped);
    bool styleValuesDifferFrom(const Style *other) const;
    // Sets `textFont` and the line height that goes with it.
    void setTextFont(const QFont &font);

    // The stored settings by their element in the score file.
    template<typename T>
    using Field = SettingsField<Style, T>;
    // The lists are split by member type, so a new setting belongs in the one that matches its
    // type. The two QFont members fit none of the three.
    static const QList<Field<double>> &doubleFields();
    static const QList<Field<bool>> &boolFields();
    static const QList<Field<int>> &intFields();

    double beamLineOffset = 0.8;
    double beamLineWidth = 1.5;
    double beamLineSpacing = 0.7;
    double graceNoteScale = 0.8;
    double graceOffsetX = -0.15;
    double graceOffsetY = -0.15;
    double dynamicsScale = 1.0;
    double tozanSmallNoteScale = 1.0;
    double slurOffset = -0.3;
    bool tieRightBottom = true;
    bool tupletRightBottom = false;
    double tieOffset = 0.0;
    double noteAnchorRatio = 0.0;
    double notationOffset = 0.0;
    double tremoloOffsetL = 0.0;
    double tremoloOffsetW = 0.0;
    double tupletOffset = 0.0;
    double octaveInstructionScale = 0.9;
    bool octaveInstructionRightOrBottom = true;
    bool doubleQuoteOtsu = false;
    double octaveInstructionOffsetL = -0.15;
    double octaveInstructionOffsetW = 0.0;
    bool insertNoteSpacer = true;
    double noteSpacerRatio = 0.3;
    double fingeringSize = 1.0;
    bool drawFingeringLine = true;
    double fingeringLineWidth = 1.0;
    double fingeringOffsetL = 0.0;
    double fingeringOffsetW = 0.0;
    bool tieStopBar = true;
    bool eraseExtension = false;
    // Read while setNoteScales() builds the Kinko name map. A change therefore reaches the notes
    // only after the maps are rebuilt and the names are set again.
    bool kinkoDefaultU = false;
    double stageLineWidth = 0.56;
    double partLineWidth = 0.56;
    double leadingPad = 0.2;
    double trailingPad = 1.5;
    double measureMaxChordWidth = 1.0;
    double measureBarLineWidth = 1.6;
    double measureThinLineWidth = 0.8;
    double measureThickLineWidth = 2.0;
    double measureDoubleLineSpacing = 1.8;
    double measureRepeatDotRadius = 0.5;
    double measureRepeatDotOffset = 2.6;
    double measureRepeatDotSeparation = 0.7;
    double measureTimeSignatureSize = 0.5;
    bool multiMeasureRestsOn = false;
    // The defaults of these three keep the order 0.02 <= 0.1 <= 0.25.
    double timeTickRatio = 0.1;
    double timeTickRatioMin = 0.02;
    double timeTickRatioMax = 0.25;
    double tickMajorLength = 40;
    double tickMajorWidth = 0.8;
    double tickMinorLength = 20;
    double tickMinorWidth = 0.6;
    double lyricsOffset = 1.2;
    double lyricsOffsetTimeDirection = 0.0;
    bool lyricsLine = false;
    double noteOffset = 0.1;
    int staffNoteFontSize = 9;
    double rehearsalMarkSize = 1.0;
    double textOffset = 0.0;
    double dynamicsOffset = 0.0;
    double wedgeOffset = 0.0;
    double gapChordNote = 0.2;
    double gapVoice = 0.0;
    // Assigning this member directly leaves `textFontHeight` at its old value; setTextFont() sets
    // both.
    QFont textFont;
    QFont userDefaultFont;
    double textFontHeight = 0.0;
};

#endif
