#include "model/notationstyle.h"

namespace {

// Columns: text, folder, family, glyph rows, octave marks, koto scales, sangen scales, sangen techniques,
// Seiha names, chords take the voice's room, part-long ticks, narrow "Prev", grace on the
// note line, glyphs at the far edge, long repeats tested against beams, tie stops as a bar, then
// (second line) note glyphs, beams, beam lyrics, beat spacer, chord repeat mark, fingering
// charts, vertical kara glyphs, tremolo grace shifted, beams follow joined codes, beam at the
// group's location, tuplets clear beams, note-name lyrics, rest-name lyrics, lyric pitch names.
constexpr bool o = false;
constexpr bool X = true;
const StyleTraits styleTable[NotationStyleCount] = {
    {"KinkoSimple", "Shakuhachi_Kinko_Simple", FamilyKinko, RowsCommon, X, o, o, o, o, o, o, o, o, o, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsLevel, X, o, o, X, o, X, X, X, X, X, LyricNamesShakuhachi},
    {"KinkoTrad", "Shakuhachi_Kinko", FamilyKinko, RowsCommon, X, o, o, o, o, X, o, X, X, o, o, o,
     NotesKinkoTrad, BeamsKinkoTrad, BeamLyricsNone, o, X, o, o, X, o, o, o, X, X, LyricNamesShakuhachi},
    {"TozanSimple", "Shakuhachi_Tozan_Simple", FamilyTozan, RowsCommon, X, o, o, o, o, o, o, o, o, o, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsLevel, X, o, o, o, o, X, X, o, X, X, LyricNamesShakuhachi},
    {"TozanTrad", "Shakuhachi_Tozan", FamilyTozan, RowsTozanTrad, X, o, o, o, o, o, o, o, o, o, X, o,
     NotesTozanTrad, BeamsTozanTrad, BeamLyricsTozanTrad, X, o, o, X, X, o, X, X, X, X, LyricNamesShakuhachi},
    {"Fue", "Shinobue", FamilyFlute, RowsFlute, o, o, o, o, o, o, o, o, o, X, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsLevel, X, o, X, o, o, X, X, o, X, X, LyricNamesNone},
    {"KotoIkuta", "Koto_Ikuta", FamilyKoto, RowsCommon, o, X, o, o, o, o, X, o, o, o, o, o,
     NotesInTimeFrames, BeamsNone, BeamLyricsNone, o, X, o, o, o, o, o, o, X, o, LyricNamesKoto},
    {"KotoSeiha", "Koto_Seiha", FamilyKoto, RowsCommon, o, X, o, o, X, o, o, o, o, o, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsLevel, X, o, o, o, o, X, X, X, X, X, LyricNamesKoto},
    {"SangenIkuta", "Sangen_Ikuta", FamilySangen, RowsCommon, o, o, X, X, o, o, X, o, o, o, o, o,
     NotesInTimeFrames, BeamsNone, BeamLyricsNone, o, X, o, o, o, o, o, o, X, o, LyricNamesSangen},
    {"SangenYamada", "Sangen_Yamada", FamilySangen, RowsCommon, o, o, X, X, o, o, o, o, o, o, o, o,
     NotesByTimeValue, BeamsLevel, BeamLyricsNone, X, X, o, o, o, X, X, o, X, o, LyricNamesNone},
    {"ShamisenBunka", "Shamisen_Bunka", FamilyShamisen, RowsCommon, o, o, X, o, o, o, o, o, X, o, o, o,
     NotesByTimeValue, BeamsShamisen, BeamLyricsNone, X, o, o, o, o, o, o, o, X, o, LyricNamesNone},
    {"Doremi", "Doremi", FamilyDoremi, RowsCommon, o, o, o, o, o, o, o, o, o, o, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsLevel, X, o, o, o, o, X, X, X, o, o, LyricNamesNone},
    {"Percussion", "Percussion", FamilyPercussion, RowsCommon, o, o, o, o, o, o, o, o, o, o, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsNone, X, o, o, o, o, X, X, X, X, o, LyricNamesNone},
    {"StaffNotation", "Staff_Notation", FamilyStaff, RowsCommon, o, o, o, o, o, o, o, o, o, o, X, o,
     NotesOnStaff, BeamsStaff, BeamLyricsNone, o, o, o, o, o, o, o, o, o, o, LyricNamesNone},
    {"Traverso", "Traverso", FamilyTraverso, RowsFlute, o, o, o, o, o, o, o, o, o, X, X, X,
     NotesByTimeValue, BeamsLevel, BeamLyricsLevel, X, o, X, o, o, X, X, o, X, X, LyricNamesNone},
};

const StyleTraits unknown = {
    "", "Shakuhachi_Kinko_Simple", FamilyUnknown, RowsCommon, o, o, o, o, o, X, o, o, o, o, X, o,
    NotesUndrawn, BeamsLevel, BeamLyricsNone, X, o, o, o, o, o, o, o, X, o, LyricNamesNone};

} // namespace

const StyleTraits &NotationStyles::traits(int style)
{
    return style >= 0 && style < NotationStyleCount ? styleTable[style] : unknown;
}
