/*
 * Each map ties a symbol name to one character, and nearly all of it is written as runs: a first
 * code and the names that take the codes from there on. staffNoteMap picks a builder by the
 * style's family, and for two families also by the note font's name. The builder starts from an
 * empty map and fills it through the helpers, which look shared marks up by name in commonRuns,
 * while the family's own rows carry their codes beside them. Where a name goes in twice the later
 * character stands, so the order of the calls is part of the result. Nothing is kept between
 * calls; a map is built anew each time.
 */
#include "score.h"

#include "io/notenamelyrics.h"
#include "model/notationstyle.h"

#include <initializer_list>

// The lyric-font maps: for each family of note fonts, the character of the staff-note lyric
// font that stands for each symbol. The rows shared by all families (parentheses, bars, beams,
// rests and their vertical forms) have one character wherever they occur.

namespace {

using LyricMap = Score::LyricMap;

// Names that take consecutive characters from `first` on.
struct Run
{
    char16_t first;
    // The place in the list decides the character: a name added or dropped in the middle moves all
    // names after it. Where the font's codes skip, a new run has to begin. The list does not own
    // its names' array; for a run written inside a call it lasts only until that call ends.
    std::initializer_list<const char *> names;
};

// A name stands here once, since the lookup stops at its first match. "Beam32", third in the run
// from 0x00D0, is U+00D2.
const Run commonRuns[] = {
    {0x00C0, {"RepeatWhole"}},
    {0x00C2, {"RepeatHalf", "RepeatQuarter", "Repeat8th", "Repeat"}},
    {0x00D0, {"Beam8", "Beam16", "Beam32", "Beam64", "Beam128", "Beam4Tozan", "Beam8Tozan"}},
    {0x00E0, {"QuarterRestKinko"}},
    {0x00E2, {"WholeRestTozan", "HalfRestTozan", "QuarterRestTozan", "8thRestTozan", "16thRestTozan",
              "32thRestTozan", "64thRestTozan"}},
    {0x00EA, {"Lpar_V", "Rpar_V", "Bar_V", "Tie_V", "Kan_V", "Otsu_V", "Dot1_V", "Dot2_V", "Tremolo_V", "Repeat_V",
              "Beam8_V", "Beam16_V", "Beam32_V", "Beam64_V", "Beam128_V", "Beam4Tozan_V", "Beam8Tozan_V",
              "WholeRestTozan_V", "HalfRestTozan_V", "Breath_V", "Pizz_V"}},
    {0x0100, {"Lpar", "Rpar", "Bar", "Tie", "Kan", "Otsu", "Dot1", "Dot2", "Nayashi", "Ru", "Koro", "Hara",
              "Undefined", "Breath", "Tremolo"}},
    {0x0142, {"Prev"}},
};

QString commonCharacter(const QString &name)
{
    for (const Run &run : commonRuns) {
        char16_t code = run.first;
        for (const char *entry : run.names) {
            if (name == QLatin1String(entry))
                return QString(QChar(code));
            // Names that do not match still use up their code; that is how the matching one
            // arrives at the run's first code plus its place.
            ++code;
        }
    }
    // A name in no run gives an empty text, and insertCommon would store that under the name
    // without complaint. So a name handed to insertCommon must be in commonRuns, spelt with the
    // same capitals.
    return QString();
}

void insertCommon(LyricMap *map, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        map->insert(QLatin1String(name), commonCharacter(QLatin1String(name)));
}

void insertRun(LyricMap *map, const Run &run)
{
    char16_t code = run.first;
    // The code goes up after it is used, so the first name takes run.first itself: with 0x0150 and
    // "Fu", "To", "Ni", "Nu", the last gets U+0153.
    for (const char *name : run.names)
        map->insert(QLatin1String(name), QString(QChar(code++)));
}

void insertOne(LyricMap *map, const char *name, char16_t code)
{
    map->insert(QLatin1String(name), QString(QChar(code)));
}

// The common rows that open every shakuhachi map: the plain marks, then their vertical forms.
void insertShakuhachiMarks(LyricMap *map)
{
    insertCommon(map, {"Lpar", "Rpar", "Bar", "Tie", "Kan", "Otsu", "Dot1", "Dot2", "Nayashi", "Ru", "Koro", "Hara",
                       "Undefined", "Breath", "Tremolo"});
    insertCommon(map, {"Lpar_V", "Rpar_V", "Bar_V", "Tie_V", "Kan_V", "Otsu_V", "Dot1_V", "Dot2_V", "Breath_V",
                       "Tremolo_V"});
}

void insertRepeatsAndBeams(LyricMap *map, bool noteRepeats)
{
    // Only the repeats of a given note length depend on the flag; "Repeat" and "Repeat_V" go in
    // either way. The Kinko map and the plain Tozan map ask for them, the circled Tozan map and
    // the flute maps do not.
    if (noteRepeats)
        insertCommon(map, {"RepeatWhole", "RepeatHalf", "RepeatQuarter", "Repeat8th"});
    insertCommon(map, {"Repeat", "Repeat_V", "Beam8", "Beam16", "Beam32", "Beam64", "Beam128", "Beam4Tozan",
                       "Beam8Tozan", "Beam8_V", "Beam16_V", "Beam32_V", "Beam64_V", "Beam128_V", "Beam4Tozan_V",
                       "Beam8Tozan_V"});
}

// The Tozan note rows of the plain felt-pen font, in the order they go in.
const Run tozanRuns[] = {
    {0x0260, {"Re-Low", "ChiMeri-Low", "Chi-Low", "HaDaiMeri-Low", "HaChuMeri-Low", "RoDaiMeri", "RoMeri", "Ro",
              "TsuMeri", "TsuChuMeri", "Tsu"}},
    {0x0288, {"ReDaiMeri"}},
    {0x026C, {"ReMeri", "Re", "ChiMeri", "U", "Chi", "Ri", "HaMeri", "HaChuMeri", "Ha", "HiMeri"}},
    {0x029E, {"HiDaiMeri"}},
    {0x0276, {"Hi", "RoKari", "I", "Ra", "Pi", "Ta", "Shi", "TsuDaiKan", "ReMeriDaiKan", "ReDaiKan", "ChiMeriDaiKan",
              "ChiDaiKan", "HaMeriDaiKan", "HaChuMeriDaiKan", "HaDaiKan"}},
};

// The meri notes that the circled font draws in a circle of their own.
const std::pair<const char *, char16_t> tozanCircled[] = {
    {"ChiMeri-Low", 0x0290}, {"HaDaiMeri-Low", 0x0291}, {"RoDaiMeri", 0x0292},     {"RoMeri", 0x0293},
    {"TsuMeri", 0x0294},     {"ReMeri", 0x0295},        {"ChiMeri", 0x0296},       {"HaMeri", 0x0297},
    {"HiMeri", 0x0298},      {"ReMeriDaiKan", 0x0299},  {"ChiMeriDaiKan", 0x029A}, {"HaMeriDaiKan", 0x029B},
    {"ReDaiMeri", 0x029C},   {"HiDaiMeri", 0x029D},
};

char16_t circledCode(const char *name)
{
    for (const auto &[circled, code] : tozanCircled) {
        // Compared by content, since equal names in the two tables need not share an address.
        if (qstrcmp(circled, name) == 0)
            return code;
    }
    // Zero means "not circled"; callers test for it, so no circled note may have the code 0.
    return 0;
}

// The Tozan note rows; with `circled`, the plain ones first and then the circled meri notes.
void insertTozanRows(LyricMap *map, bool circled)
{
    for (const Run &run : tozanRuns) {
        char16_t code = run.first;
        for (const char *name : run.names) {
            if (!circled || circledCode(name) == 0)
                insertOne(map, name, code);
            // Counted for skipped names too, or the rest of the row would slip. With `circled`,
            // "ChiMeri-Low" is left out at U+0261, and "Chi-Low" must still come to U+0262.
            ++code;
        }
    }
    if (circled) {
        // The names are walked in the order of tozanRuns again, and only their codes come from
        // tozanCircled. A circled name that is missing from tozanRuns would therefore never reach
        // the map.
        for (const Run &run : tozanRuns) {
            for (const char *name : run.names) {
                if (const char16_t code = circledCode(name))
                    insertOne(map, name, code);
            }
        }
    }
    insertCommon(map, {"Prev"});
    // A later row wins: "U" and "Ra" end on the characters they have beside the Kinko notes.
    insertRun(map, {0x0285, {"Ra", "Rin", "Fu"}});
    // The rows above gave "U" the character U+026F, fourth from 0x026C. This line has to stay
    // after them, or that one would be back.
    insertOne(map, "U", 0x0121);
    insertOne(map, "ChiKari", 0x0156);
    insertRepeatsAndBeams(map, !circled);
    insertCommon(map, {"WholeRestTozan", "HalfRestTozan", "QuarterRestTozan", "8thRestTozan", "16thRestTozan",
                       "32thRestTozan", "64thRestTozan", "WholeRestTozan_V", "HalfRestTozan_V"});
}

// Seventeen names, so a call of insertDegrees uses seventeen codes. A sharp and the flat beside
// it, such as "#1" and "b2", are names of their own with a character each.
const std::initializer_list<const char *> degrees = {"1", "#1", "b2", "2", "#2", "b3", "3", "4", "#4",
                                                     "b5", "5", "#5", "b6", "6", "#6", "b7", "7"};

// Each degree with `suffix` appended, from `code` on.
void insertDegrees(LyricMap *map, char16_t code, const char *suffix)
{
    for (const char *degree : degrees)
        map->insert(QLatin1String(degree) + QLatin1String(suffix), QString(QChar(code++)));
}

// The sixty numeric names of the numeric shinobue font, which the do-re-mi map shares.
void insertNumericDegrees(LyricMap *map)
{
    // U+0414 and U+0418 are stepped over, hence the separate runs. From 0x0419 on there is no gap:
    // seventeen degrees end at U+0429, "1-Dot" takes U+042A, and the next degrees start at U+042B.
    insertRun(map, {0x0410, {"Dot5", "Dot#5", "Dotb6", "Dot6"}});
    insertRun(map, {0x0415, {"Dot#6", "Dotb7", "Dot7"}});
    insertDegrees(map, 0x0419, "");
    insertOne(map, "1-Dot", 0x042A);
    insertDegrees(map, 0x042B, "Dot");
    insertOne(map, "1-Dot2", 0x043C);
    insertDegrees(map, 0x043D, "Dot2");
}

void insertFluteMarks(LyricMap *map)
{
    insertCommon(map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Nayashi", "Undefined", "Breath", "Tremolo"});
    insertCommon(map, {"Lpar_V", "Rpar_V", "Bar_V", "Tie_V", "Dot1_V", "Dot2_V", "Breath_V", "Tremolo_V"});
}

void insertFluteLastMarks(LyricMap *map)
{
    insertCommon(map, {"Prev"});
    insertRepeatsAndBeams(map, false);
    insertCommon(map, {"QuarterRestKinko"});
}

// The sangen marks every string map of the sangen and shamisen holds.
void insertStringMarks(LyricMap *map, bool verticalDotsAndBreath)
{
    insertCommon(map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Undefined", "Breath", "Tremolo", "Lpar_V",
                       "Rpar_V", "Bar_V", "Tie_V"});
    // The sangen map asks for these three, the Bunka shamisen map does without them.
    if (verticalDotsAndBreath)
        insertCommon(map, {"Dot1_V", "Dot2_V", "Breath_V"});
    insertCommon(map, {"Tremolo_V", "Prev"});
}

// Every string position of the sangen: positions 1 to `last`, a sharp one after each ending in
// 4 or 8.
QStringList sangenPositions(int string, int last)
{
    QStringList names;
    for (int position = 1; position <= last; ++position) {
        const QString name = QStringLiteral("%1-%2").arg(string).arg(position);
        names.append(name);
        // Up to 13 this gives sharps after 4 and 8, fifteen names in all; up to 25 also after 14,
        // 18 and 24, thirty names. getStaffNoteMapSangen_Brush counts on these numbers when it
        // turns a place in the list into a code.
        if (position % 10 == 4 || position % 10 == 8)
            names.append(name + QLatin1Char('#'));
    }
    return names;
}

} // namespace

LyricMap Score::getStaffNoteMapKinko_Simple_Brush()
{
    LyricMap map;
    insertShakuhachiMarks(&map);
    // "ReDaiMeri" gets U+011C here and loses it to the run at 0x015C below. It still has to keep
    // its place, for without it "ReMeri", "Re" and "ChiMeri" would each move down by one.
    insertRun(&map, {0x0111, {"Re-Low", "ChiMeri-Low", "Chi-Low", "RiDaiMeri-Low", "RiChuMeri-Low", "RoDaiMeri",
                              "RoMeri", "Ro", "TsuMeri", "TsuChuMeri", "Tsu", "ReDaiMeri", "ReMeri", "Re", "ChiMeri"}});
    insertRun(&map, {0x0121, {"U", "Chi", "RiMeri"}});
    // This one lies away from its neighbours: "RiMeri" is U+0123 and "Ri" U+0124, with no code
    // free between them.
    insertOne(&map, "RiChuMeri", 0x0141);
    insertRun(&map, {0x0124, {"Ri", "Hi", "Ha", "IMeri", "I", "HiGo", "RoKari", "HiMeri", "HiChuMeri", "USan",
                              "HiGoDaiMeri", "Ra"}});
    insertRun(&map, {0x0131, {"HiGoChuMeri", "HaNi", "HaSan", "Ta", "Shi", "TsuDaiKan", "ReMeriDaiKan", "ReDaiKan",
                              "ChiMeriDaiKan", "Ku", "ChiDaiKan", "HiMeriDaiKan", "HiChuMeriDaiKan", "HiDaiKan"}});
    insertCommon(&map, {"Prev"});
    insertRun(&map, {0x0150, {"Fu", "To", "Ni", "Nu"}});
    insertRun(&map, {0x0155, {"Na", "ChiKari"}});
    insertRun(&map, {0x0158, {"U-", "Te", "RoMaru"}});
    // "ReDaiMeri" goes in a second time; this later character stands.
    insertRun(&map, {0x015C, {"No", "ReDaiMeri", "ReDaiMeri2", "ReDaiKan2"}});
    insertRepeatsAndBeams(&map, true);
    insertCommon(&map, {"QuarterRestKinko"});
    return map;
}

LyricMap Score::getStaffNoteMapTozan_FeltPen()
{
    LyricMap map;
    insertShakuhachiMarks(&map);
    insertTozanRows(&map, false);
    return map;
}

LyricMap Score::getStaffNoteMapTozan_FeltPen_Circled()
{
    LyricMap map;
    insertShakuhachiMarks(&map);
    insertTozanRows(&map, true);
    return map;
}

LyricMap Score::getStaffNoteMapShinobue_Numeric()
{
    LyricMap map;
    insertFluteMarks(&map);
    insertNumericDegrees(&map);
    insertRun(&map, {0x0495, {"Dot0", "0", "8"}});
    // The two circled sevens have the same codes as in the kanji map, outside the numeric rows.
    insertOne(&map, "7Maru", 0x0468);
    insertOne(&map, "7DotMaru", 0x047B);
    insertFluteLastMarks(&map);
    return map;
}

LyricMap Score::getStaffNoteMapShinobue_Kanji()
{
    LyricMap map;
    insertFluteMarks(&map);
    insertRun(&map, {0x0451, {"Dot5", "Dot#5", "Dotb6", "Dot6", "Dot#6", "Dotb7", "Dot7"}});
    // Sharp six and six share their kanji.
    insertRun(&map, {0x0458, {"1", "#1", "b2", "2", "#2", "b3", "3", "4", "#4", "b5", "5", "#5", "b6", "6"}});
    // Starts on the code the run above ended with: "6" is its fourteenth name, 0x0458 + 13 =
    // U+0465, and "#6" takes U+0465 again.
    insertRun(&map, {0x0465, {"#6", "b7", "7", "7Maru", "1-Dot"}});
    insertDegrees(&map, 0x046A, "Dot");
    insertOne(&map, "7DotMaru", 0x047B);
    insertRun(&map, {0x047C, {"1-Dot2", "1Dot2", "#1Dot2", "b2Dot2", "2Dot2", "#2Dot2", "b3Dot2"}});
    // The codes jump from U+0482 for "b3Dot2" to U+048A, so insertDegrees cannot write this octave
    // as it does the one before.
    insertRun(&map, {0x048A, {"3Dot2", "4Dot2", "#4Dot2", "b5Dot2", "5Dot2", "#5Dot2", "b6Dot2", "6Dot2", "#6Dot2",
                              "b7Dot2", "7Dot2", "Dot0", "0", "8"}});
    insertFluteLastMarks(&map);
    return map;
}

LyricMap Score::getStaffNoteMapKoto_Ikuta_Brush()
{
    LyricMap map;
    insertCommon(&map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Undefined", "Breath", "Tremolo"});
    insertOne(&map, "X", 0x0186);
    insertCommon(&map, {"Lpar_V", "Rpar_V", "Bar_V", "Tie_V", "Dot1_V", "Dot2_V", "Breath_V", "Tremolo_V"});
    insertRun(&map, {0x0180, {"Sukui", "Osu+", "Osu++", "Osu+++", "Hanasu", "Pizz"}});
    insertCommon(&map, {"Pizz_V"});
    insertOne(&map, "X", 0x0186);
    insertCommon(&map, {"Prev"});
    // Each string with its pressed forms; the runs leave out U+01B9, U+01E5–U+01EF and U+10C0–U+10CF.
    const Run strings[] = {
        {0x01A0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17"}},
        {0x01F0, {"To", "I", "Kin"}},
        {0x10A0, {"Otsu1", "Otsu2", "Otsu3", "Otsu4", "Rei", "Ichi", "Ni", "San"}},
        {0x10D0, {"Shi", "Go", "Roku", "Nana", "Kan1", "Kan2"}},
    };
    for (const Run &run : strings) {
        char16_t code = run.first;
        for (const char *name : run.names) {
            for (const char *presses : {"", "+", "++", "+++"}) {
                map.insert(QLatin1String(name) + QLatin1String(presses), QString(QChar(code++)));
                // Tested after the step, because it is the next code that must not be used. "7"
                // takes U+01B8, the count reaches 0x01B9 and moves on, and "7+" gets U+01BA. With
                // this one gap the seventeen strings end at U+01E4.
                if (code == 0x01B9)
                    ++code;
            }
        }
    }
    insertCommon(&map, {"QuarterRestKinko"});
    return map;
}

LyricMap Score::getStaffNoteMapSangen_Brush()
{
    LyricMap map;
    insertStringMarks(&map, true);
    insertRun(&map, {0x018A, {"SuriAgeSmall", "SuriSageSmall"}});
    insertOne(&map, "UtsuSmall", 0x018D);
    insertRun(&map, {0x0190, {"Hajiki", "Sukui", "SuriAge", "SuriSage"}});
    const QStringList positions = sangenPositions(1, 13) + sangenPositions(2, 13) + sangenPositions(3, 25);
    // The last twelve positions of the third string lie in a run of their own.
    for (int k = 0; k < positions.size(); ++k) {
        // Three codes go to each position: plain, Hajiki, Sukui. The list holds 15 + 15 + 30
        // names, so k = 47 is "3-15" at U+1E8D and k = 48 is "3-16" at U+049D. A change in
        // sangenPositions moves this border.
        const char16_t plain = k < 48 ? char16_t(0x1E00 + 3 * k) : char16_t(0x049D + 3 * (k - 48));
        map.insert(positions[k], QString(QChar(plain)));
        map.insert(positions[k] + QStringLiteral("-Hajiki"), QString(QChar(plain + 1)));
        map.insert(positions[k] + QStringLiteral("-Sukui"), QString(QChar(plain + 2)));
    }
    return map;
}

LyricMap Score::getStaffNoteMapShamisenBunka_Brush()
{
    LyricMap map;
    insertStringMarks(&map, false);
    // The order is the font's, not that of the numbers: "B-#" sits between "B-3" and "B-4" at
    // U+1104, and "B-1#" after "B-13" at U+1110.
    insertRun(&map, {0x1100, {"B-0", "B-1", "B-2", "B-3", "B-#", "B-4", "B-5", "B-6", "B-7", "B-8", "B-9", "B-b",
                              "B-10", "B-11", "B-12", "B-13", "B-1#", "B-14", "B-15", "B-Sukui", "B-Hajiki", "B-Utsu",
                              "B-Suri", "B-Fing1", "B-Fing2", "B-Fing3", "B-Line", "B-Line_V", "B-String1",
                              "B-String2", "B-String3"}});
    return map;
}

LyricMap Score::getStaffNoteMapDoremi_Katakana()
{
    LyricMap map;
    insertCommon(&map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Nayashi", "Undefined"});
    insertNumericDegrees(&map);
    // Named one by one because insertRepeatsAndBeams would bring the vertical forms along, and
    // this map has none.
    insertCommon(&map, {"Prev", "Repeat", "Beam8", "Beam16", "Beam32", "Beam64", "Beam128", "Beam4Tozan", "Beam8Tozan"});
    return map;
}

LyricMap staffNoteMap(NotationStyle style, const QString &noteFontName)
{
    switch (NotationStyles::traits(style).family) {
    case FamilyKinko:
        return Score::getStaffNoteMapKinko_Simple_Brush();
    case FamilyTozan:
        // The font name must match exactly; any other name gets the plain map here, and the kanji
        // map in the flute family.
        return noteFontName == QLatin1String("Tozan_FeltPen_Circled")
            ? Score::getStaffNoteMapTozan_FeltPen_Circled()
            : Score::getStaffNoteMapTozan_FeltPen();
    case FamilyFlute:
        return noteFontName == QLatin1String("Shinobue_Numeric") ? Score::getStaffNoteMapShinobue_Numeric()
                                                                 : Score::getStaffNoteMapShinobue_Kanji();
    case FamilyKoto:
        return Score::getStaffNoteMapKoto_Ikuta_Brush();
    case FamilySangen:
        // The staff fonts name the notes of the Ikuta school's sangen only.
        return style == SangenIkuta ? Score::getStaffNoteMapSangen_Brush() : LyricMap();
    case FamilyShamisen:
        return Score::getStaffNoteMapShamisenBunka_Brush();
    case FamilyDoremi:
        return Score::getStaffNoteMapDoremi_Katakana();
    default:
        // A family without a lyric font gets an empty map, as do the sangen styles other than
        // SangenIkuta, so a caller must expect names that are not found.
        return LyricMap();
    }
}
