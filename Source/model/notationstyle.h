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
};

namespace NotationStyles {

// The traits of a style; a code outside the styles gets the traits of no style, with the
// folder of the Kinko simple fonts and chords that take the voice's room.
const StyleTraits &traits(int style);

} // namespace NotationStyles

#endif
