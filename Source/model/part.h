#ifndef PART_H
#define PART_H

#include "model/scoretypes.h"
#include "model/settingsfields.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>

class Beams;
class Brackets;
class LongRep;
class OctShift;
class QSvgRenderer;
class Score;
class Slurs;
class Syllabics;
class Tie;
class WaveLine;
class Wedge;

// One instrument part: how its line is written (style, key, note font and widths, output
// switches), the renderer of its note font with its glyph tables, and its spanner drawers.
class Part : public QObject
{
    Q_OBJECT
public:
    explicit Part(Score *score, QObject *parent = nullptr);
    ~Part() override;

    // Loads the note font of the part's style (falling back to the style's first font) and
    // rebuilds the glyph tables. Returns the font name the part asked for when the style has
    // no such font, for the caller to tell the user.
    std::optional<QString> setSvgRenderer();
    // Whether the renderer and glyph tables are those of the part's current style and font:
    // a regeneration keeps them then instead of parsing the font again.
    bool svgRendererCurrent() const;
    void setNoteFontOffset(NotationStyle style);
    // A new part (owned by the caller) with a copy of this part's settings.
    Part *dupPartValues() const;
    // Copies the settings that a part's defaults and copies carry: everything but the names,
    // the renderer, the staff count and the per-regeneration state.
    void storeSettings(const Part *other);
    // Whether the names, staff count or any setting that `storeSettings` copies differ.
    bool partValuesDifferFrom(const Part *other) const;
    // Takes every setting into its range, noting each change.
    void clampToRanges(QList<ClampedSetting> *clamped);

    // The plain part settings by their element in the score file's "vorne-part"; the
    // notation style and the lyrics font are handled on their own.
    template<typename T>
    using Field = SettingsField<Part, T>;
    static const QList<Field<QString>> &textFields();
    static const QList<Field<bool>> &boolFields();
    static const QList<Field<int>> &intFields();
    static const QList<Field<double>> &doubleFields();

    // The resource folder of a style's note fonts, with a trailing slash.
    static QString noteFontFolder(int style);
    // The font names of a folder: base names of its files sorted by name, ignoring letter case.
    static QStringList noteFontNames(const QString &folder);
    // The word that stands for a style in score files; empty for a value out of range.
    static QString notationStyleText(int style);
    // The style of a word; -1 when the word names none.
    static int notationStyleFromText(const QString &text);

    Score *score;
    QString partName;
    QString partabbre;
    NotationStyle notationstyle = TozanTrad;
    QString notationStyleName;
    int instKey = 0;
    QString noteFontName;
    double noteFontSize = 5.0;
    double partWidthScale = 1.0;
    double partShift = 0.0;
    bool boundaryLeftBottom = false;
    bool boundaryRightTop = false;
    bool timeTicks = false;
    bool timeTicks16th = false;
    double noteWidth1 = 1.0;
    double noteWidth2 = 1.0;
    double noteWidth4 = 0.92;
    double noteWidth8 = 0.85;
    double noteWidth16 = 0.75;
    double noteWidth32 = 0.4;
    double noteInterval = 1.2;
    bool alignInTime = true;
    QFont lyricsFont;
    bool partOutput = true;
    bool partWholeRestLine = true;
    bool noteOutput = true;
    bool lyricsOutput = true;
    bool wholeRestOutput = true;
    bool slurOutput = true;
    bool staffNoteOutput = true;
    int staffNoteLyricStart = 1;
    bool staffNoteTieStopOutput = false;
    bool staffNoteBeams = false;
    bool staffNoteReverseOrder = false;
    bool staffNoteOctaveInst = true;
    bool staffNoteBreathMark = true;
    bool staffNoteTremoloLine = false;
    bool staffNoteExtensionBarDot = false;
    bool staffNoteRestNote = false;
    QStringList scaleNames;
    Tie *tie;
    QList<LongRep *> longReps;
    QList<Beams *> beams;
    Wedge *wedge;
    Brackets *brackets;
    OctShift *octShift;
    QList<Slurs *> slurs;
    QList<Syllabics *> syllabics;
    WaveLine *waveLine;
    int nStaves = 1;
    // Shared: glyph items and copies of the part keep drawing with it after a reload.
    QSharedPointer<QSvgRenderer> renderer;
    NotationStyle rendererStyle = NotationStyleCount;
    QString rendererFontName;
    // The file the renderer read, which names the font's TrueType twin for the glyphs.
    QString rendererPath;
    QHash<QString, double> noteFontHorFrameSize;
    QHash<QString, double> noteFontVerFrameSize;
    QHash<QString, double> noteFontHorOffsetX;
    QHash<QString, double> noteFontHorOffsetY;
    QHash<QString, double> noteFontVerOffsetX;
    QHash<QString, double> noteFontVerOffsetY;
};

#endif
