#include "model/notationstyle.h"

namespace {

// Columns: text, folder, family, glyph rows, octave marks, koto scales, sangen scales, sangen techniques,
// Seiha names, chords take the voice's room, part-long ticks, narrow "Prev", grace on the
// note line, glyphs at the far edge, long repeats tested against beams, tie stops as a bar.
constexpr bool o = false;
constexpr bool X = true;
const StyleTraits table[NotationStyleCount] = {
    {"KinkoSimple", "Shakuhachi_Kinko_Simple", FamilyKinko, RowsCommon, X, o, o, o, o, o, o, o, o, o, X, X},
    {"KinkoTrad", "Shakuhachi_Kinko", FamilyKinko, RowsCommon, X, o, o, o, o, X, o, X, X, o, o, o},
    {"TozanSimple", "Shakuhachi_Tozan_Simple", FamilyTozan, RowsCommon, X, o, o, o, o, o, o, o, o, o, X, X},
    {"TozanTrad", "Shakuhachi_Tozan", FamilyTozan, RowsTozanTrad, X, o, o, o, o, o, o, o, o, o, X, o},
    {"Fue", "Shinobue", FamilyFlute, RowsFlute, o, o, o, o, o, o, o, o, o, X, X, X},
    {"KotoIkuta", "Koto_Ikuta", FamilyKoto, RowsCommon, o, X, o, o, o, o, X, o, o, o, o, o},
    {"KotoSeiha", "Koto_Seiha", FamilyKoto, RowsCommon, o, X, o, o, X, o, o, o, o, o, X, X},
    {"SangenIkuta", "Sangen_Ikuta", FamilySangen, RowsCommon, o, o, X, X, o, o, X, o, o, o, o, o},
    {"SangenYamada", "Sangen_Yamada", FamilySangen, RowsCommon, o, o, X, X, o, o, o, o, o, o, o, o},
    {"ShamisenBunka", "Shamisen_Bunka", FamilyShamisen, RowsCommon, o, o, X, o, o, o, o, o, X, o, o, o},
    {"Doremi", "Doremi", FamilyDoremi, RowsCommon, o, o, o, o, o, o, o, o, o, o, X, X},
    {"Percussion", "Percussion", FamilyPercussion, RowsCommon, o, o, o, o, o, o, o, o, o, o, X, X},
    {"StaffNotation", "Staff_Notation", FamilyStaff, RowsCommon, o, o, o, o, o, o, o, o, o, o, X, o},
    {"Traverso", "Traverso", FamilyTraverso, RowsFlute, o, o, o, o, o, o, o, o, o, X, X, X},
};

const StyleTraits unknown = {"", "Shakuhachi_Kinko_Simple", FamilyUnknown, RowsCommon, o, o, o, o, o, X, o, o, o, o, X, o};

} // namespace

const StyleTraits &NotationStyles::traits(int style)
{
    return style >= 0 && style < NotationStyleCount ? table[style] : unknown;
}
