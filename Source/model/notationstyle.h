#ifndef NOTATIONSTYLE_H
#define NOTATIONSTYLE_H

#include "model/scoretypes.h"

// The instrument and school a notation style writes for.
enum StyleFamily : int {
    FamilyUnknown = -1,
    FamilyKinko = 0,
    FamilyTozan,
    FamilyFlute,
    FamilyKoto,
    FamilySangen,
    FamilyShamisen,
    FamilyDoremi,
    FamilyPercussion,
    FamilyStaff,
    FamilyTraverso
};

// The glyph placement rows a style's fonts take on top of the common ones.
enum GlyphRowSet : int { RowsCommon = 0, RowsTozanTrad, RowsFlute };

// How a note is translated into glyphs: by its time value, in a time frame drawn to its length,
// by the rules of one traditional shakuhachi notation, or on a staff; notes of no style draw none.
enum NoteGlyphs : int {
    NotesUndrawn = 0,
    NotesByTimeValue,
    NotesInTimeFrames,
    NotesKinkoTrad,
    NotesTozanTrad,
    NotesOnStaff
};

// How the beams of a voice are drawn: as level lines, by the rules of one traditional shakuhachi
// notation or of the Bunka shamisen, on a staff, or not at all where time frames show the length.
enum BeamDrawing : int {
    BeamsLevel = 0,
    BeamsNone,
    BeamsKinkoTrad,
    BeamsTozanTrad,
    BeamsShamisen,
    BeamsStaff
};

// The beam a note-name lyric carries: none, the first chord note's level beams, or the Tozan
// traditional beams of every note that is not a rest.
enum BeamLyrics : int { BeamLyricsNone = 0, BeamLyricsLevel, BeamLyricsTozanTrad };

// The names a style reads from lyrics typed as note names: none, the shakuhachi's, the koto's or
// the Ikuta sangen's.
enum LyricPitchNames : int { LyricNamesNone = 0, LyricNamesShakuhachi, LyricNamesKoto, LyricNamesSangen };

// What sets one notation style apart from the others, in one row per style, so that code
// asks a style for a trait rather than comparing it with a list of styles.
struct StyleTraits
{
    // The style's name in score files.
    const char *text;
    // The folder of its note fonts under the resources' "notefonts".
    const char *folder;
    StyleFamily family;
    GlyphRowSet glyphRows;
    // The register signs of the shakuhachi (otsu, kan) are worked out for its notes.
    bool octaveMarks;
    // A koto scale directive retunes it.
    bool kotoScales;
    // A sangen scale directive retunes it (the Bunka shamisen included).
    bool sangenScales;
    // Pizzicato and up-bow name its notes with "Hajiki" and "Sukui" suffixes (the sangen of
    // the Ikuta and Yamada schools; the Bunka shamisen writes them otherwise).
    bool sangenTechniques;
    // Its koto names include the Seiha school's bar presses.
    bool seihaNames;
    // Every chord of a voice takes the room of the voice's largest chord across the part.
    bool chordsTakeVoiceRoom;
    // Its time ticks run across the whole part (less its shift), the minor ones half as long.
    bool partLongTicks;
    // Its "Prev" sign takes a narrower frame along time.
    bool narrowPrev;
    // Its grace notes stand on the note line, without the style's grace shift across.
    bool graceOnNoteLine;
    // Its glyphs stand at the far edge of the part across, as the flutes' fingering charts do.
    bool glyphsAtFarEdge;
    // A long-repeat run is shown in full where it begins or ends inside a beam group.
    bool longRepeatBeamTested;
    // Under the style's "tie-stop-bar" setting a tied-to note shows as a bar instead of its
    // name, and its tie takes no arc.
    bool tieStopBar;
    NoteGlyphs noteGlyphs;
    BeamDrawing beams;
    BeamLyrics beamLyrics;
    // A note takes a beat spacer where the score asks for them; notes that stand in frames of
    // their own (and staff notes) take none.
    bool beatSpacer;
    // A chord equal to the one before is drawn as the repeat mark.
    bool chordRepeatMark;
    // Its notes are fingering charts: their dots and staccato take the flutes' forms.
    bool fingeringCharts;
    // Its kara and koro signs have glyphs of their own for vertical writing.
    bool verticalKaraGlyphs;
    // A grace note on a tremolo's stop note moves back across, clear of the tremolo's strokes.
    bool tremoloGraceShifted;
    // Its beam walk follows the beam codes joined across rests rather than the codes as read.
    bool beamsFollowJoinedCodes;
    // Its beams lie at a place across that the beam walk sets at each group's start.
    bool beamAtGroupLocation;
    // A tuplet number below (or right of) the notes clears their beam lines.
    bool tupletClearsBeams;
    // Its notes are written out as note-name lyrics (do-re-mi and staff notes already name
    // their pitch).
    bool noteNameLyrics;
    // Its rests are written out as note-name lyrics too.
    bool restNameLyrics;
    // The note names typed as lyrics that give its notes their pitches.
    LyricPitchNames lyricPitchNames;
};

namespace NotationStyles {

// The traits of a style; a code outside the styles gets the traits of no style, with the
// folder of the Kinko simple fonts, chords that take the voice's room, level beams, beat spacers
// and note-name lyrics, and no note glyphs.
const StyleTraits &traits(int style);

} // namespace NotationStyles

#endif
