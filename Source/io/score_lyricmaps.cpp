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
    std::initializer_list<const char *> names;
};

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
            ++code;
        }
    }
    return QString();
}

void insertCommon(LyricMap *map, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        map->insert(QLatin1String(name), commonCharacter(QLatin1String(name)));
}

// Every common row, less the given ones.
void insertCommonExcept(LyricMap *map, std::initializer_list<const char *> left)
{
    for (const Run &run : commonRuns) {
        for (const char *name : run.names) {
            if (std::none_of(left.begin(), left.end(), [name](const char *other) { return qstrcmp(name, other) == 0; }))
                map->insert(QLatin1String(name), commonCharacter(QLatin1String(name)));
        }
    }
}

void insertRun(LyricMap *map, const Run &run)
{
    char16_t code = run.first;
    for (const char *name : run.names)
        map->insert(QLatin1String(name), QString(QChar(code++)));
}

void insertOne(LyricMap *map, const char *name, char16_t code)
{
    map->insert(QLatin1String(name), QString(QChar(code)));
}

const std::initializer_list<const char *> tozanRests = {
    "WholeRestTozan", "HalfRestTozan", "QuarterRestTozan", "8thRestTozan", "16thRestTozan", "32thRestTozan",
    "64thRestTozan", "WholeRestTozan_V", "HalfRestTozan_V"};

const std::initializer_list<const char *> flutePlainCommon = {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2",
                                                              "Nayashi", "Undefined", "Breath", "Tremolo"};
const std::initializer_list<const char *> fluteVerticalCommon = {"Lpar_V", "Rpar_V", "Bar_V", "Tie_V",
                                                                 "Dot1_V", "Dot2_V", "Breath_V", "Tremolo_V"};
const std::initializer_list<const char *> fluteLastCommon = {
    "Prev", "Repeat", "Repeat_V", "Beam8", "Beam16", "Beam32", "Beam64", "Beam128", "Beam4Tozan", "Beam8Tozan",
    "Beam8_V", "Beam16_V", "Beam32_V", "Beam64_V", "Beam128_V", "Beam4Tozan_V", "Beam8Tozan_V", "QuarterRestKinko"};

const Run numericBareNames = {0x0419, {"1", "#1", "b2", "2", "#2", "b3", "3", "4", "#4", "b5", "5", "#5", "b6", "6",
                                       "#6", "b7", "7"}};

void insertTozanRows(LyricMap *map)
{
    insertRun(map, {0x0260, {"Re-Low", "ChiMeri-Low", "Chi-Low", "HaDaiMeri-Low", "HaChuMeri-Low", "RoDaiMeri",
                             "RoMeri", "Ro", "TsuMeri", "TsuChuMeri", "Tsu"}});
    insertRun(map, {0x026C, {"ReMeri", "Re", "ChiMeri", "U", "Chi", "Ri", "HaMeri", "HaChuMeri", "Ha", "HiMeri"}});
    insertOne(map, "ReDaiMeri", 0x0288);
    insertOne(map, "U", 0x0121);
}

} // namespace

LyricMap Score::getStaffNoteMapKinko_Simple_Brush()
{
    LyricMap map;
    insertCommonExcept(&map, tozanRests);
    map.remove(QStringLiteral("Pizz_V"));
    insertRun(&map, {0x0111, {"Re-Low", "ChiMeri-Low", "Chi-Low", "RiDaiMeri-Low", "RiChuMeri-Low", "RoDaiMeri",
                              "RoMeri", "Ro", "TsuMeri", "TsuChuMeri", "Tsu", "ReDaiMeri", "ReMeri", "Re", "ChiMeri"}});
    insertRun(&map, {0x0121, {"U", "Chi", "RiMeri"}});
    insertOne(&map, "ReDaiMeri", 0x015D);
    return map;
}

LyricMap Score::getStaffNoteMapTozan_FeltPen()
{
    LyricMap map;
    insertCommonExcept(&map, {"QuarterRestKinko", "Pizz_V"});
    insertTozanRows(&map);
    return map;
}

LyricMap Score::getStaffNoteMapTozan_FeltPen_Circled()
{
    LyricMap map;
    insertCommonExcept(&map, {"QuarterRestKinko", "Pizz_V", "RepeatWhole", "RepeatHalf", "RepeatQuarter", "Repeat8th"});
    insertTozanRows(&map);
    const std::pair<const char *, char16_t> circled[] = {
        {"ChiMeri-Low", 0x0290}, {"HaDaiMeri-Low", 0x0291}, {"RoDaiMeri", 0x0292}, {"RoMeri", 0x0293},
        {"TsuMeri", 0x0294},     {"ReMeri", 0x0295},        {"ChiMeri", 0x0296},   {"HaMeri", 0x0297},
        {"HiMeri", 0x0298},      {"ReDaiMeri", 0x029C},
    };
    for (const auto &[name, code] : circled)
        insertOne(&map, name, code);
    return map;
}

LyricMap Score::getStaffNoteMapShinobue_Numeric()
{
    LyricMap map;
    insertCommon(&map, flutePlainCommon);
    insertCommon(&map, fluteVerticalCommon);
    insertRun(&map, numericBareNames);
    insertCommon(&map, fluteLastCommon);
    return map;
}

LyricMap Score::getStaffNoteMapShinobue_Kanji()
{
    LyricMap map;
    insertCommon(&map, flutePlainCommon);
    insertCommon(&map, fluteVerticalCommon);
    // Sharp six and six share their kanji.
    insertRun(&map, {0x0458, {"1", "#1", "b2", "2", "#2", "b3", "3", "4", "#4", "b5", "5", "#5", "b6", "6"}});
    insertRun(&map, {0x0465, {"#6", "b7", "7", "7Maru"}});
    insertCommon(&map, fluteLastCommon);
    return map;
}

LyricMap Score::getStaffNoteMapKoto_Ikuta_Brush()
{
    LyricMap map;
    insertCommon(&map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Undefined", "Breath", "Tremolo"});
    insertOne(&map, "X", 0x0186);
    insertCommon(&map, {"Lpar_V", "Rpar_V", "Bar_V", "Tie_V", "Dot1_V", "Dot2_V", "Breath_V", "Tremolo_V"});
    insertRun(&map, {0x0180, {"Sukui", "Osu+", "Osu++", "Osu+++", "Hanasu", "Pizz"}});
    insertCommon(&map, {"Pizz_V", "Prev"});
    return map;
}

LyricMap Score::getStaffNoteMapSangen_Brush()
{
    LyricMap map;
    insertCommon(&map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Undefined", "Breath", "Tremolo", "Lpar_V",
                        "Rpar_V", "Bar_V", "Tie_V", "Dot1_V", "Dot2_V", "Breath_V", "Tremolo_V", "Prev"});
    return map;
}

LyricMap Score::getStaffNoteMapShamisenBunka_Brush()
{
    LyricMap map;
    insertCommon(&map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Undefined", "Breath", "Tremolo", "Lpar_V",
                        "Rpar_V", "Bar_V", "Tie_V", "Tremolo_V", "Prev"});
    return map;
}

LyricMap Score::getStaffNoteMapDoremi_Katakana()
{
    LyricMap map;
    insertCommon(&map, {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Nayashi", "Undefined"});
    insertRun(&map, numericBareNames);
    insertCommon(&map, {"Prev", "Repeat", "Beam8", "Beam16", "Beam32", "Beam64", "Beam128", "Beam4Tozan", "Beam8Tozan"});
    return map;
}

LyricMap staffNoteMap(NotationStyle style, const QString &noteFontName)
{
    switch (NotationStyles::traits(style).family) {
    case FamilyKinko:
        return Score::getStaffNoteMapKinko_Simple_Brush();
    case FamilyTozan:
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
        return LyricMap();
    }
}
