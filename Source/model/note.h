#ifndef NOTE_H
#define NOTE_H

#include "model/clef.h"
#include "model/offsetratio.h"
#include "model/scoretypes.h"
#include "naming/notenamemap.h"

#include <QDomElement>
#include <QList>
#include <QObject>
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
// element stays in the score's document and is edited there in place.
class Note : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit Note(QObject *parent = nullptr);
    ~Note() override;

    // Number of beam levels in use, counted from the first level up to the first empty one.
    int NumberOfBeams() const;

    QDomElement element;
    bool rest = false;
    // The rest stands for its whole measure (measure="yes").
    bool measureRest = false;
    bool grace = false;
    bool graceSlash = false;
    QString step;
    int alter = 0;
    // The alteration as the file writes it, quarter tones included; `alter` is its nearest
    // semitone, which naming uses.
    double writtenAlter = 0.0;
    int octave = 0;
    int octaveShiftMark = 0;
    int octaveShiftIndex = 0;
    int chromaticIndex = 0;
    int duration = 0;
    int forward = 0;
    int time = 0;
    int type = 0;
    int accidental = 0;
    // The head's shape as the file states it ("x", "diamond", ...; empty: normal) and
    // whether it is stated filled or hollow.
    QString notehead;
    std::optional<bool> noteheadFilled;
    // The stem side: as the file states it, or as chosen after reading when it states none.
    StemType stemType = StemNone;
    // The file gives a stem element (up, down or none); a chosen side is never written back.
    bool stemStated = false;
    double stemEndLoc = 0.0;
    bool tieReverse = false;
    int voice = 1;
    int staff = 0;
    int dots = 0;
    bool chord = false;
    int numChordNotes = 0;
    int nthChord = 0;
    bool flipped = false;
    bool flipExists = false;
    double noteShiftMajor = 0.0;
    double noteShiftSub = 0.0;
    bool clefChange = false;
    Clef clef {QStringLiteral("G")};
    int tie = 0;
    std::array<int, MaxTuplets> tuplet {};
    std::array<bool, MaxTuplets> tupletBracket {};
    std::array<int, MaxTuplets> tupletActual {};
    bool timeModification = false;
    int actualNote = 0;
    int normalNote = 0;
    int tremoloType = 0;
    int tremoloUnit = 0;
    std::array<int, MaxBeamLevels> beams {};
    std::array<int, MaxBeamLevels> beamsConnected {};
    std::array<int, MaxSlurs> slur {};
    std::array<int, MaxSlurs> slurPlacement {};
    std::array<Notation *, MaxSlurs> slurStartNotation {};
    std::array<Notation *, MaxSlurs> slurStopNotation {};
    int waveLine = 0;
    Notation *waveLineNotation = nullptr;
    bool breath = false;
    bool arpeggio = false;
    QString noteNameUser;
    bool repeatMark = false;
    bool noPrev = false;
    int longRepeat = 0;
    int longRepeatPosition = 0;
    int longRepeatType = 0;
    bool longRepeatEdge = false;
    bool inLongRepeat = false;
    int scaleNo = -1;
    std::array<int, 2> gliss {};
    bool otsuDoubleQuote = false;
    QList<Notation *> notations;
    QList<Fingering *> fingerings;
    bool upBow = false;
    UpBow *upBowObj = nullptr;
    bool stopped = false;
    bool pizz = false;
    int pizzCircle = 0;
    Stopped *stoppedObj = nullptr;
    Harmonic *harmonicObj = nullptr;
    QList<Lyrics *> lyrics;
    QList<Directive *> directives;
    int transpose = 0;
    int noteNameKey = 0;
    const NoteNameMap *noteNameMap = nullptr;
    int topNoteItem = 0;
    int mainNoteItem = 0;
    int firstNoteItem = 0;
    int lastNoteItem = 0;
    int stemItem = 0;
    int extensionCount = 0;
    QString noteName;
    QString noteGlyph;
    bool visible = true;
    QString octaveInstruction;
    QGraphicsItem *octaveInstructionItem = nullptr;
};

// The Kinko line count of a note: how many parallel lines its value takes beside the kana.
int kinkoLineCount(const Note *note);

#endif
