#ifndef SCORETYPES_H
#define SCORETYPES_H

// Plain integer enumerations shared by the score model, its readers and writers.
// They are stored as ints in the model and in files, so they stay unscoped.

enum NotationStyle : int {
    KinkoSimple = 0,
    KinkoTrad,
    TozanSimple,
    TozanTrad,
    Fue,
    KotoIkuta,
    KotoSeiha,
    SangenIkuta,
    SangenYamada,
    ShamisenBunka,
    Doremi,
    Percussion,
    StaffNotation,
    Traverso,
    NotationStyleCount
};

enum StemType : int { StemNone = 0, StemUp = 1, StemDown = 2 };

enum Rotation : int {
    RotationDefault = 0,
    RotationHorizontal = 1,
    RotationVertical = 2,
    RotationVerticalWriting = 3
};

enum ItemVisibility : int { VisibilityDefault = 0, VisibilityVisible = 1, VisibilityInvisible = 2 };

enum DirectionType : int {
    DirectionNone = -1,
    DirectionDynamics = 0,
    DirectionWords,
    DirectionRehearsal,
    DirectionWedgeCrescendo,
    DirectionWedgeDiminuendo,
    DirectionWedgeStop,
    DirectionCoda,
    DirectionToCoda,
    DirectionSegno,
    DirectionMetronome,
    DirectionDC,
    DirectionDS,
    DirectionFine,
    DirectionDCalFine,
    DirectionDCalCoda,
    DirectionDSalCoda,
    DirectionDSalFine,
    DirectionBracketStart,
    DirectionBracketStop,
    DirectionOctaveShiftDown,
    DirectionOctaveShiftUp,
    DirectionOctaveShiftStop
};

enum LineType : int { LineNone = 0, LineSolid = 1, LineDashed = 2, LineDotted = 3 };

enum LineEndType : int { LineEndNone = 0, LineEndUp = 1, LineEndDown = 2 };

enum ExportMusicXMLMode : int {
    ExportClean = 0,
    ExportOwn = 1,
    ExportNoteNameLyrics = 3,
    ExportNoteNameToOwnLyrics = 4
};

// Where a score's text comes from, which decides the room the size check gives it: a file from
// elsewhere may take a share of what opening may, a score file or autosave copy the program
// saved and a text the program made from a score it holds (a copy, a re-read) all of it, which
// leaves room for what the program's commands add to an accepted import.
enum class ScoreTextOrigin { Import, OwnFile, Program };

enum BreakKind : int {
    BreakNone = 0,
    BreakLine,
    BreakPage,
    BreakWhitePage,
    BreakLineNonFit,
    BreakPageNonFit,
    BreakWhitePageNonFit
};

// A break after which a blank page follows.
inline bool leavesBlankPage(BreakKind kind)
{
    return kind == BreakWhitePage || kind == BreakWhitePageNonFit;
}

// A break whose line is not stretched to the line length.
inline bool nonFitBreak(BreakKind kind)
{
    return kind == BreakLineNonFit || kind == BreakPageNonFit || kind == BreakWhitePageNonFit;
}

enum FrameAlign : int {
    AlignNone = 0,
    AlignTime,
    AlignAfterPrevious,
    AlignCenter,
    AlignBeforeNext,
    AlignWithPrevious
};

// Kind of a scene item, kept under item data key 0; keys 1 to 10 lead back to the model.
enum GraphicsItemType : int {
    ItemMeasure = 0,
    ItemLineBreak,
    ItemPageBreak,
    ItemWhitePageBreak,
    ItemNotation,
    ItemDirective,
    ItemDirection,
    ItemCredit,
    ItemOctaveInstruction,
    ItemNote,
    ItemLyric,
    ItemEnding,
    ItemFingering,
    ItemHarmonic,
    ItemUpBow,
    ItemStopped
};

enum ItemDataKey : int {
    KeyItemType = 0,
    KeyMeasure,
    KeyPart,
    KeyVoice,
    KeyNote,
    KeyNotation,
    KeyDirective,
    KeyDirection,
    KeyCredit,
    KeyLyric,
    KeyFingering,
    // Presses, moves and releases on the item are followed by the scene's watcher.
    KeyWatched
};

// The style of a measure's left or right barline; "tick" and "short" are both drawn as a tick.
enum BarStyle : int {
    BarRegular = 0,
    BarLightHeavy = 1,
    BarLightLight,
    BarHeavyLight,
    BarDotted,
    BarDashed,
    BarTick
};

// The ending marks at a measure's barlines: a start at its left, a stop (with a hook) or a
// discontinue (without) at its right, or a start and a close in one measure.
enum EndingKind : int {
    EndingNone = 0,
    EndingStart,
    EndingStop,
    EndingDiscontinue,
    EndingStartStop,
    EndingStartDiscontinue
};

// How a time signature is written: its two numbers, the common or cut time sign, or its
// upper number alone.
enum TimeSymbol : int { TimeNumbers = 0, TimeCommon, TimeCut, TimeSingleNumber };

// The state of one beam level of a note: as read, and the unbeamed marker of an eighth or
// shorter note (or a rest) that no beam element reaches.
enum BeamCode : int {
    BeamNone = 0,
    BeamBegin = 1,
    BeamContinue,
    BeamEnd,
    BeamForwardHook,
    BeamBackwardHook,
    BeamUnbeamed
};

// Where a note stands in a tie, slur, tuplet, glissando or wavy line: a start, a stop, or a
// stop of one and the start of the next on the same note.
enum SpanState : int { SpanNone = 0, SpanStart = 1, SpanStop = 2, SpanStopAndStart = 3 };

// `Note::accidental`: 0 none, 1 natural, 2 sharp, 3 double sharp, 4 flat, 5 double flat,
// 6 natural-flat, 7 natural-sharp, then the rarer ones.
enum AccidentalCode : int {
    AccidentalTripleSharp = 8,
    AccidentalTripleFlat,
    AccidentalQuarterSharp,
    AccidentalQuarterFlat,
    AccidentalThreeQuartersSharp,
    AccidentalThreeQuartersFlat,
    AccidentalSharpUp,
    AccidentalSharpDown,
    AccidentalNaturalUp,
    AccidentalNaturalDown,
    AccidentalFlatUp,
    AccidentalFlatDown,
};

enum TremoloType : int { TremoloNone = 0, TremoloStart = 1, TremoloStop = 2, TremoloSingle = 3 };

// An octave shift's event at a note.
enum OctaveShiftMark : int {
    OctaveShiftNone = 0,
    OctaveShiftUpStart = 1,
    OctaveShiftDownStart = 2,
    OctaveShiftStop = 3,
    OctaveShiftUpStartStop = 4,
    OctaveShiftDownStartStop = 5
};

// The level of a tick of a measure's time grid.
enum TickLevel : int { TickSixteenth = 0, TickEighth = 1, TickBeat = 2, TickFiner = 3 };

// The code of a notation record; 7 is not used.
enum NotationType : int {
    NotationUnset = -1,
    Fermata = 0,
    Staccato = 1,
    Staccatissimo = 2,
    Accent = 3,
    Trill = 4,
    Tenuto = 5,
    Slur = 6,
    Mordent = 8,
    InvertedMordent = 9,
    Tremolo = 10,
    WavyLineStart = 11,
    WavyLineStop = 12,
    DetachedLegato = 13,
    StrongAccent = 14,
    Stress = 15,
    Unstress = 16,
    SoftAccent = 17
};

// Scene layers: grid lines under the notes, selectable symbols over them, and a glyph over
// its own leader line.
enum ZLayer : int { ZGrid = -20, ZSymbol = 10, ZSymbolGlyph = 20 };

// A direction's reference note (`refNoteNo`) where it belongs to no note of its voice.
enum RefNote : int { RefMeasureEnd = -2, RefMeasureStart = -1 };

// Fixed table sizes of the model: voice slots per part-in-measure and staves per part.
constexpr int MaxVoices = 32;
constexpr int MaxStaves = 8;
constexpr int MaxBeamLevels = 5;

// The flags of a note value: 1 for an eighth to 5 for a 128th, 0 for longer values.
constexpr int flagLevels(int type)
{
    switch (type) {
    case 8: return 1;
    case 16: return 2;
    case 32: return 3;
    case 64: return 4;
    case 128: return 5;
    default: return 0;
    }
}
constexpr int MaxSlurs = 5;
constexpr int MaxTuplets = 3;

#endif
