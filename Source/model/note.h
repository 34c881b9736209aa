#ifndef NOTE_H
#define NOTE_H

#include "model/clef.h"
#include "model/offsetratio.h"
#include "model/scoretypes.h"
#include "naming/notenamemap.h"

#include <QDomElement>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class Directive;
class Fingering;
class Harmonic;
class Lyrics;
class Notation;
class Stopped;
class UpBow;
class QGraphicsItem;

// One note, rest or chord member of a voice. It owns its attached records; the note
// element stays in the score's document and is edited there in place. A long score holds tens of
// thousands of notes, so a note is a plain record, not an object of Qt's object tree, and its
// members are ordered by size so that no padding stands between them.
class Note : public OffsetRatio
{
public:
    Note() = default;
    ~Note();
    Q_DISABLE_COPY_MOVE(Note)

    // Number of beam levels in use, counted from the first level up to the first empty one.
    int NumberOfBeams() const;
    // A whole note and longer are drawn without a stem, whatever side the file gives it.
    bool stemless() const { return type <= 1; }

    QDomElement element;
    QString step;
    // The alteration as the file writes it, quarter tones included; `alter` is its nearest
    // semitone, which naming uses.
    double writtenAlter = 0.0;
    // The head's shape as the file states it ("x", "diamond", ...; empty: normal).
    QString notehead;
    double stemEndLoc = 0.0;
    double noteShiftMajor = 0.0;
    double noteShiftSub = 0.0;
    Clef clef {QStringLiteral("G")};
    std::array<Notation *, MaxSlurs> slurStartNotation {};
    std::array<Notation *, MaxSlurs> slurStopNotation {};
    Notation *waveLineNotation = nullptr;
    QString noteNameUser;
    QList<Notation *> notations;
    QList<Fingering *> fingerings;
    UpBow *upBowObj = nullptr;
    Stopped *stoppedObj = nullptr;
    Harmonic *harmonicObj = nullptr;
    QList<Lyrics *> lyrics;
    QList<Directive *> directives;
    const NoteNameMap *noteNameMap = nullptr;
    QString noteName;
    QString noteGlyph;
    QString octaveInstruction;
    QGraphicsItem *octaveInstructionItem = nullptr;
    int alter = 0;
    int octave = 0;
    int octaveShiftMark = 0;
    int octaveShiftIndex = 0;
    int chromaticIndex = 0;
    int duration = 0;
    int time = 0;
    int type = 0;
    int accidental = 0;
    // The stem side: as the file states it, or as chosen after reading when it states none.
    StemType stemType = StemNone;
    int voice = 1;
    int staff = 0;
    int dots = 0;
    int numChordNotes = 0;
    int nthChord = 0;
    int tie = 0;
    std::array<int, MaxTuplets> tuplet {};
    std::array<int, MaxTuplets> tupletActual {};
    int actualNote = 0;
    int normalNote = 0;
    int tremoloType = 0;
    int tremoloUnit = 0;
    std::array<int, MaxBeamLevels> beams {};
    std::array<int, MaxBeamLevels> beamsConnected {};
    std::array<int, MaxSlurs> slur {};
    std::array<int, MaxSlurs> slurPlacement {};
    int waveLine = 0;
    int longRepeat = 0;
    int longRepeatPosition = 0;
    int longRepeatType = 0;
    int scaleNo = -1;
    std::array<int, 2> gliss {};
    int pizzCircle = 0;
    int transpose = 0;
    int noteNameKey = 0;
    int topNoteItem = 0;
    int mainNoteItem = 0;
    int firstNoteItem = 0;
    int lastNoteItem = 0;
    int stemItem = 0;
    int extensionCount = 0;
    bool rest = false;
    // The rest stands for its whole measure (measure="yes").
    bool measureRest = false;
    bool grace = false;
    bool graceSlash = false;
    // Whether the file states the head filled or hollow.
    std::optional<bool> noteheadFilled;
    // The file gives a stem element (up, down or none); a chosen side is never written back.
    bool stemStated = false;
    bool tieReverse = false;
    bool chord = false;
    bool flipped = false;
    bool flipExists = false;
    bool clefChange = false;
    std::array<bool, MaxTuplets> tupletBracket {};
    bool timeModification = false;
    bool breath = false;
    bool arpeggio = false;
    bool repeatMark = false;
    bool noPrev = false;
    bool longRepeatEdge = false;
    bool inLongRepeat = false;
    bool otsuDoubleQuote = false;
    bool upBow = false;
    bool stopped = false;
    bool pizz = false;
    bool visible = true;
};

// The Kinko line count of a note: how many parallel lines its value takes beside the kana.
int kinkoLineCount(const Note *note);
// How many Kinko lines run beside a note: those that start at it and those that end at it,
// from the note before it (none for the first of a part).
int kinkoLinesBeside(const Note *note, const Note *before);

#endif
