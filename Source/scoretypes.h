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

enum BreakKind : int {
    BreakNone = 0,
    BreakLine,
    BreakPage,
    BreakWhitePage,
    BreakLineNonFit,
    BreakPageNonFit,
    BreakWhitePageNonFit
};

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
    KeyFingering
};

// Fixed table sizes of the model: voice slots per part-in-measure and staves per part.
constexpr int MaxVoices = 32;
constexpr int MaxStaves = 8;
constexpr int MaxBeamLevels = 5;
constexpr int MaxSlurs = 5;
constexpr int MaxTuplets = 3;

#endif
