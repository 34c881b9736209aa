/*
 * Checks how an export turns a note's glyph string into lyric characters, from the character maps
 * up to the lyric elements in the written MusicXML. The first tests read the maps directly: their
 * size, single rows, agreement with each other and cover by the font. The later ones build a
 * one-measure score with scoreOf, set noteGlyph and the part's switches by hand, run updateSaveXml
 * with an export mode and read the lyrics back with lyricsOf. Glyphs and switches have to be set
 * before updateSaveXml, since it reads them while it writes.
 */
#include "io/notenamelyrics.h"
#include "layout/layouter.h"
#include "model/directive.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scorebuilder.h"
#include "testsupport.h"

#include <QPainterPath>
#include <QRawFont>
#include <QTest>

// The export modes that ask for them write each note's traditional symbols as a lyric in the
// staff-note lyric font, and its beams as the line after.
class TestNoteNameLyrics : public QObject
{
    Q_OBJECT
private slots:
    void mapCounts_data();
    void mapCounts();
    void mapRows_data();
    void mapRows();
    void commonRowsAgree();
    void buildsAreIndependent();
    void fontDrawsEveryCharacter();
    void mapByNoteFont_data();
    void mapByNoteFont();
    void noteText_data();
    void noteText();
    void repeatedNote();
    void sangenDirectives();
    void hugeCounts();
    void lyricLines_data();
    void lyricLines();
    void graceNotesWrapped_data();
    void graceNotesWrapped();
    void tieStops_data();
    void tieStops();
    void restsByStyle_data();
    void restsByStyle();
    void beamsOfChords_data();
    void beamsOfChords();
    void bunkaStringLine();
    void nothingOutsideTheExportModes_data();
    void nothingOutsideTheExportModes();
    void replacesTheLineOrAppends();
};

namespace {

// Written as codes instead of being looked up in a map, so a changed map row shows up as a
// failure. The V pair is expected where vertical forms are written, and beam8Tozan takes the place
// of beam8 for TozanTrad.
const QChar lpar(0x0100);
const QChar rpar(0x0101);
const QChar lparV(0x00EA);
const QChar rparV(0x00EB);
const QChar beam8(0x00D0);
const QChar beam8Tozan(0x00D6);

// One part, one measure holding `body`; the part's style, note font and switches as given.
std::unique_ptr<Score> scoreOf(const QString &body, NotationStyle style, const QString &font = QString())
{
    // The text holds the music alone; style, font and switches are set on the part after reading,
    // so they come from the arguments and not from the file.
    auto score = build::read(build::scoreText(1, 1, [body](int, int) { return body; }));
    Part *part = score->parts[0];
    part->notationstyle = style;
    if (!font.isEmpty())
        part->noteFontName = font;
    // With this switch off no lyric is written, as nothingOutsideTheExportModes shows. Lyric start
    // 1 means that the layouter's line number is used without an offset.
    part->staffNoteOutput = true;
    part->staffNoteLyricStart = 1;
    // The lyric lines come from the measures' layouters.
    for (Measure *measure : std::as_const(score->measures))
        measure->layouter->setUpLayouter();
    return score;
}

// Gives the voice's own list by reference, so a glyph set through it reaches the export. It is
// valid only while the score lives. Grace notes and chord notes count in the index like others.
QList<Note *> &notesOf(Score *score, int voice = 0)
{
    return score->measures[0]->meParts[0]->voices[voice]->notes;
}

// The lyric lines of a note element after the export, as "number:text".
QStringList lyricsOf(const QString &text, int note)
{
    // Parses the written text again, so the tests see what a reader of the file would get. The
    // index counts note elements through the whole document; one past the end gives a null element
    // and so an empty list.
    QDomDocument document;
    document.setContent(text);
    const QDomElement element = document.elementsByTagName(QStringLiteral("note")).item(note).toElement();
    QStringList lines;
    // Keeps the order of the lyrics in the document instead of sorting them by number;
    // replacesTheLineOrAppends relies on this to tell a replaced lyric from an appended one.
    for (QDomElement lyric = element.firstChildElement(QStringLiteral("lyric")); !lyric.isNull();
         lyric = lyric.nextSiblingElement(QStringLiteral("lyric")))
        lines.append(lyric.attribute(QStringLiteral("number")) + QLatin1Char(':')
                     + lyric.firstChildElement(QStringLiteral("text")).text());
    return lines;
}

QString eighths(int count, const QString &extra = QString())
{
    QString text;
    // The step repeats after seven notes: index 6 gives B and index 7 gives C again.
    for (int i = 0; i < count; ++i)
        text += build::note(QString(QLatin1Char("CDEFGAB"[i % 7])), 1, extra, QStringLiteral("eighth"));
    return text;
}

// The first note stands for the chord and carries no chord element; the E and G get one directly
// after their opening tag, because MusicXML wants it ahead of the pitch.
QString chordOfThree()
{
    const QString chord = QStringLiteral("<chord/>");
    QString text = build::note("C", 1, QString(), "eighth");
    for (const char *step : {"E", "G"})
        text += build::note(QLatin1String(step), 1, QString(), "eighth").replace(QStringLiteral("<note>"), QStringLiteral("<note>") + chord);
    return text;
}

// Pairs a name for the test rows with the static function that builds the map, so that one loop
// can go through all maps.
struct Builder
{
    const char *name;
    Score::LyricMap (*build)();
};

// mapCounts_data pairs its numbers with these entries by position, so a map added or moved here
// needs the same change there.
const Builder builders[] = {
    {"Kinko", Score::getStaffNoteMapKinko_Simple_Brush},
    {"Tozan", Score::getStaffNoteMapTozan_FeltPen},
    {"Tozan circled", Score::getStaffNoteMapTozan_FeltPen_Circled},
    {"Shinobue numeric", Score::getStaffNoteMapShinobue_Numeric},
    {"Shinobue kanji", Score::getStaffNoteMapShinobue_Kanji},
    {"koto", Score::getStaffNoteMapKoto_Ikuta_Brush},
    {"do-re-mi", Score::getStaffNoteMapDoremi_Katakana},
    {"sangen", Score::getStaffNoteMapSangen_Brush},
    {"Bunka", Score::getStaffNoteMapShamisenBunka_Brush},
};

// Builds the map anew at each call; an unknown name gives an empty map.
Score::LyricMap mapNamed(const QString &name)
{
    for (const Builder &builder : builders) {
        if (name == QLatin1String(builder.name))
            return builder.build();
    }
    return {};
}

// The characters that only the rows shared by all maps use.
bool inCommonRange(QChar character)
{
    // The ends are part of the ranges: 0x00FE and 0x010E count, 0x00FF and 0x010F don't. 0x0142 is
    // a single character outside both ranges.
    const ushort code = character.unicode();
    return (code >= 0x00C0 && code <= 0x00FE) || (code >= 0x0100 && code <= 0x010E) || code == 0x0142;
}

} // namespace

void TestNoteNameLyrics::mapCounts_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("commonRows");
    // Each pair holds the number of rows and how many of them use a common character, in the order
    // of builders: Kinko has 104 rows, 47 of them common.
    const int counts[][2] = {{104, 47}, {96, 55}, {92, 51}, {101, 36}, {101, 36}, {163, 20}, {77, 17}, {205, 18}, {46, 15}};
    for (int i = 0; i < int(std::size(builders)); ++i)
        QTest::newRow(builders[i].name) << QString::fromLatin1(builders[i].name) << counts[i][0] << counts[i][1];
}

// Every map holds its rows, one character each, and no two names share a character (but the
// kanji of sharp six and six).
void TestNoteNameLyrics::mapCounts()
{
    QFETCH(QString, map);
    QFETCH(int, count);
    QFETCH(int, commonRows);
    const Score::LyricMap rows = mapNamed(map);
    QCOMPARE(rows.size(), count);
    // Turns the map round, from character to name, to find a character used twice.
    QHash<QString, QString> owners;
    int common = 0;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        QCOMPARE(row.value().size(), 1);
        // The upper end is the character of the sangen row "3-15-Sukui", which mapRows checks by
        // itself.
        QVERIFY(row.value()[0].unicode() >= 0x00C0 && row.value()[0].unicode() <= 0x1E8F);
        common += inCommonRange(row.value()[0]) ? 1 : 0;
        // Empty while the character is new. On a second use the pair has to be exactly "#6" and
        // then "6", as with 0x0465 in the Shinobue kanji map, so "#6" must also come first in the
        // iteration.
        const QString owner = owners.value(row.value());
        if (!owner.isEmpty())
            QCOMPARE(QStringList({owner, row.key()}), QStringList({"#6", "6"}));
        owners.insert(row.value(), row.key());
    }
    QCOMPARE(common, commonRows);
    // Names needed whatever the style: grace notes are bracketed with Lpar and Rpar, a repeated
    // note becomes Prev, and a name that the map lacks becomes Undefined.
    for (const char *name : {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Undefined", "Prev"})
        QVERIFY2(rows.contains(QLatin1String(name)), name);
}

// Samples of the maps, chosen to include names whose character depends on the map: "HiDaiMeri" is
// 0x029E for Tozan but 0x029D for Tozan circled. A character of 0 marks a name that the map must
// not hold.
void TestNoteNameLyrics::mapRows_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("character");
    const struct
    {
        const char *map;
        const char *name;
        int character;
    } rows[] = {
        {"Kinko", "ReDaiMeri", 0x015D},  {"Kinko", "RiChuMeri", 0x0141},   {"Kinko", "HiDaiKan", 0x013E},
        {"Kinko", "ReDaiKan2", 0x015F},  {"Kinko", "Koro", 0x010A},        {"Kinko", "QuarterRestKinko", 0x00E0},
        {"Kinko", "Ku", 0x013A},         {"Tozan", "U", 0x0121},           {"Tozan", "Ra", 0x0285},
        {"Tozan", "ChiKari", 0x0156},    {"Tozan", "HiDaiMeri", 0x029E},   {"Tozan", "HaDaiKan", 0x0284},
        {"Tozan", "HalfRestTozan_V", 0x00FC},
        {"Tozan circled", "U", 0x0121},  {"Tozan circled", "Ra", 0x0285}, {"Tozan circled", "HiDaiMeri", 0x029D},
        {"Tozan circled", "Ro", 0x0267}, {"Tozan circled", "Repeat", 0x00C5}, {"Tozan circled", "Repeat_V", 0x00F3},
        {"Shinobue numeric", "1", 0x0419}, {"Shinobue numeric", "#6", 0x0427}, {"Shinobue numeric", "7Maru", 0x0468},
        {"Shinobue numeric", "7Dot2", 0x044D}, {"Shinobue numeric", "Dot#6", 0x0415},
        {"Shinobue kanji", "1", 0x0458},  {"Shinobue kanji", "6", 0x0465}, {"Shinobue kanji", "#6", 0x0465},
        {"Shinobue kanji", "b7", 0x0466}, {"Shinobue kanji", "#6Dot", 0x0478}, {"Shinobue kanji", "b3Dot2", 0x0482},
        {"Shinobue kanji", "3Dot2", 0x048A}, {"Shinobue kanji", "#6Dot2", 0x0492}, {"Shinobue kanji", "8", 0x0497},
        {"koto", "X", 0x0186},           {"koto", "7", 0x01B8},            {"koto", "7+", 0x01BA},
        {"koto", "17+++", 0x01E4},       {"koto", "To", 0x01F0},           {"koto", "San+++", 0x10BF},
        {"koto", "Shi", 0x10D0},         {"koto", "Kan2+++", 0x10E7},      {"koto", "Pizz_V", 0x00FE},
        {"do-re-mi", "Dot6", 0x0413},    {"do-re-mi", "Dot#6", 0x0415},    {"do-re-mi", "1", 0x0419},
        {"do-re-mi", "1-Dot", 0x042A},   {"do-re-mi", "1Dot2", 0x043D},    {"do-re-mi", "7Dot2", 0x044D},
        {"sangen", "UtsuSmall", 0x018D}, {"sangen", "SuriSage", 0x0193},   {"sangen", "1-4#", 0x1E0C},
        {"sangen", "2-8#-Hajiki", 0x1E49}, {"sangen", "3-15-Sukui", 0x1E8F}, {"sangen", "3-16", 0x049D},
        {"sangen", "3-24#", 0x04BB},     {"sangen", "3-25-Sukui", 0x04C0}, {"Bunka", "B-1#", 0x1110},
        {"Bunka", "B-String3", 0x111E},
    };
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.map, row.name) << row.map << row.name << row.character;
    // Rows that a map leaves out.
    const char *const absent[][2] = {{"Kinko", "WholeRestTozan"}, {"Kinko", "Pizz_V"}, {"Tozan", "QuarterRestKinko"},
                                     {"Tozan", "Ku"}, {"Tozan circled", "RepeatWhole"}, {"Shinobue kanji", "Kan"},
                                     {"koto", "Repeat"}, {"do-re-mi", "Beam8_V"}, {"sangen", "Kan"},
                                     {"Bunka", "Breath_V"}, {"Bunka", "B-16"}};
    // The absent names are mostly known to other maps: "Ku" is a Kinko row but no Tozan row, so a
    // row copied into the wrong map is caught.
    for (const auto &row : absent)
        QTest::addRow("%s without %s", row[0], row[1]) << row[0] << row[1] << 0;
}

void TestNoteNameLyrics::mapRows()
{
    QFETCH(QString, map);
    QFETCH(QString, name);
    QFETCH(int, character);
    // value() gives a null string for a missing name, which equals the empty string expected for
    // character 0.
    QCOMPARE(mapNamed(map).value(name), character ? QString(QChar(character)) : QString());
}

// A name in the common ranges has its one character in every map that holds it, and no other
// name takes a character of those ranges.
void TestNoteNameLyrics::commonRowsAgree()
{
    // Collected over all maps: common leads from name to character, users from character back to
    // name.
    QHash<QString, QString> common;
    QHash<QString, QString> users;
    for (const Builder &builder : builders) {
        const Score::LyricMap rows = builder.build();
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            if (!inCommonRange(row.value()[0]))
                continue;
            // For a name not seen before, value() falls back to the row's own character and the
            // check passes; the inserts below then bind that name for the maps that follow. The
            // next line does the same from character to name.
            QCOMPARE(common.value(row.key(), row.value()), row.value());
            QCOMPARE(users.value(row.value(), row.key()), row.key());
            common.insert(row.key(), row.value());
            users.insert(row.value(), row.key());
        }
    }
    // Counts distinct names over all maps together, so it is higher than the common rows of any
    // one map, the largest being 55 for Tozan.
    QCOMPARE(common.size(), 57);
    // The first pass skipped rows with a character outside the common ranges. This second pass
    // finds a common name that some map gives such a character, and it needs the complete table,
    // so it can't be merged into the first.
    for (const Builder &builder : builders) {
        const Score::LyricMap rows = builder.build();
        for (auto row = rows.cbegin(); row != rows.cend(); ++row)
            QVERIFY2(!common.contains(row.key()) || common.value(row.key()) == row.value(), qPrintable(row.key()));
    }
}

void TestNoteNameLyrics::buildsAreIndependent()
{
    for (const Builder &builder : builders) {
        Score::LyricMap first = builder.build();
        const Score::LyricMap second = builder.build();
        QCOMPARE(first, second);
        // One result gets a changed row and loses another; a build made afterwards must still
        // equal the untouched one, so no map may carry over a caller's changes.
        first.insert(QStringLiteral("Lpar"), QStringLiteral("x"));
        first.remove(QStringLiteral("Prev"));
        QCOMPARE(builder.build(), second);
    }
}

// The lyric font that the tools draw from the note fonts has ink for every character of every map.
void TestNoteNameLyrics::fontDrawsEveryCharacter()
{
    // QRawFont loads this one font file without going through the font database, so no system font
    // can step in for a missing character.
    QRawFont font(testDataPath(QStringLiteral("../../fonts/KolvarineStaff.ttf")), 20);
    QVERIFY(font.isValid());
    QCOMPARE(font.familyName(), QStringLiteral("KolvarineStaff"));
    for (const Builder &builder : builders) {
        const Score::LyricMap rows = builder.build();
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            const QList<quint32> glyphs = font.glyphIndexesForString(row.value());
            // Glyph index 0 is the font's sign for a missing character, so one index other than 0
            // means the font really maps the character.
            QVERIFY2(glyphs.size() == 1 && glyphs[0] != 0, qPrintable(row.key()));
            // A character can be mapped to a glyph without an outline; the path shows that there
            // is something to draw.
            QVERIFY2(!font.pathForGlyph(glyphs[0]).isEmpty(), qPrintable(QLatin1String(builder.name) + ' ' + row.key()));
        }
    }
}

// Each glyph name is one whose character tells the candidate maps apart: "ReMeri" is 0x0295 in the
// circled Tozan map and 0x026C in the plain one.
void TestNoteNameLyrics::mapByNoteFont_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("character");
    QTest::newRow("Tozan circled") << int(TozanSimple) << "Tozan_FeltPen_Circled" << "ReMeri" << 0x0295;
    QTest::newRow("Tozan plain") << int(TozanTrad) << "Tozan_FeltPen" << "ReMeri" << 0x026C;
    QTest::newRow("Shinobue numeric") << int(Fue) << "Shinobue_Numeric" << "1" << 0x0419;
    QTest::newRow("Shinobue kanji") << int(Fue) << "Shinobue_Kanji" << "1" << 0x0458;
    QTest::newRow("Kinko") << int(KinkoSimple) << "Kinko_Brush" << "Ro" << 0x0118;
    // The font name is compared with its case: in lower case it no longer selects the numeric map,
    // and "1" becomes 0x0458 as in the kanji map instead of 0x0419.
    QTest::newRow("Shinobue, other case") << int(Fue) << "shinobue_numeric" << "1" << 0x0458;
    QTest::newRow("Shinobue Fukuhara") << int(Fue) << "Shinobue_Fukuhara" << "1" << 0x0458;
    // A Tozan font other than the circled one takes the plain map; the circled map would give
    // 0x029D here.
    QTest::newRow("Tozan brush") << int(TozanSimple) << "Tozan_Brush" << "HiDaiMeri" << 0x029E;
    QTest::newRow("KotoSeiha") << int(KotoSeiha) << "Koto_Seiha_Brush" << "Kin++" << 0x01FA;
    QTest::newRow("SangenIkuta bold") << int(SangenIkuta) << "Sangen_Bold" << "3-16" << 0x049D;
}

void TestNoteNameLyrics::mapByNoteFont()
{
    QFETCH(int, style);
    QFETCH(QString, font);
    QFETCH(QString, glyph);
    QFETCH(int, character);
    auto score = scoreOf(build::note("C", 1), NotationStyle(style), font);
    notesOf(score.get())[0]->noteGlyph = glyph;
    // Goes through the whole export instead of asking for the map directly, so it also shows that
    // the export picks the map from the part's style and font.
    QCOMPARE(lyricsOf(score->updateSaveXml(ExportNoteNameLyrics), 0),
             QStringList({QStringLiteral("1:") + QChar(character)}));
}

namespace {

// The part switches a text depends on, by short names.
void setSwitches(Score *score, const QStringList &on)
{
    // Pointers to the part's bool members tie the short names to the switches, so the rows of
    // noteText_data can list them as plain words.
    Part *part = score->parts[0];
    const std::pair<const char *, bool Part::*> switches[] = {
        {"octave", &Part::staffNoteOctaveInst}, {"bars", &Part::staffNoteExtensionBarDot},
        {"rests", &Part::staffNoteRestNote},    {"tiestop", &Part::staffNoteTieStopOutput},
        {"breath", &Part::staffNoteBreathMark}, {"tremolo", &Part::staffNoteTremoloLine},
    };
    // Writes each flag either way: a switch not listed is turned off, so the outcome doesn't
    // depend on the part's defaults.
    for (const auto &[name, flag] : switches)
        part->*flag = on.contains(QLatin1String(name));
    // This switch belongs to the score's style and not to the part, so it can't stand in the table
    // above.
    score->style->tieStopBar = on.contains(QStringLiteral("tiebar"));
}

// The text the names spell in `map`; "_" stands for a blank.
QString spelled(const Score::LyricMap &map, const QString &names)
{
    // A name that the map lacks becomes a question mark and the name itself, which can't match a
    // one-character row and shows the culprit in the failure text. "Ro _ Bar" gives three
    // characters: the Ro sign, a blank and the bar.
    QString text;
    for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        text += name == QLatin1String("_") ? QStringLiteral(" ") : map.value(name, QStringLiteral("?") + name);
    return text;
}

// The texts of a note's lyrics, without their numbers.
QStringList lyricTextsOf(const QString &document, int note)
{
    // Takes everything after the first colon, so a text that holds a colon itself stays whole.
    QStringList texts;
    for (const QString &line : lyricsOf(document, note))
        texts.append(line.section(QLatin1Char(':'), 1));
    return texts;
}

} // namespace

void TestNoteNameLyrics::noteText_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("expected");
    const int three = ExportNoteNameLyrics;
    const int four = ExportNoteNameToOwnLyrics;
    const QStringList none;
    // Runs the same cases for both writing directions and both modes, four rounds in all; the tag
    // built below keeps the row names of the rounds apart.
    for (const bool horizontal : {false, true}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        // Mode 4 on a vertical page writes the vertical forms; mode 3 always the plain ones.
        const bool vertical = !horizontal;
        const auto v = [vertical](const char *name) { return QString::fromLatin1(name) + (vertical ? "_V" : ""); };
        for (const int mode : {three, four}) {
            const bool verticalForms = vertical && mode == four;
            // The name expected for a sign that has a vertical form: "Bar" becomes "Bar_V" only
            // when the page is vertical and the mode is 4.
            const auto form = [&](const char *name) { return verticalForms ? v(name) : QString::fromLatin1(name); };
            const QByteArray tag = QByteArray(direction) + ", mode " + QByteArray::number(mode) + ": ";
            // The octave mark follows the name in the glyph string but goes before it in the
            // lyric.
            QTest::newRow(tag + "Ro:Kan, octave marks") << int(KinkoSimple) << "Ro:Kan" << QStringList({"octave"}) << mode
                                                      << horizontal << form("Kan") + " Ro";
            QTest::newRow(tag + "Ro:Kan, no octave marks") << int(KinkoSimple) << "Ro:Kan" << none << mode << horizontal << "Ro";
            // The number in NBar2 is a count: two bars are written, each with a blank in front of
            // it.
            QTest::newRow(tag + "Ro:NBar2") << int(KinkoSimple) << "Ro:NBar2" << QStringList({"bars"}) << mode << horizontal
                                            << "Ro _ " + form("Bar") + " _ " + form("Bar");
            QTest::newRow(tag + "Ro:NBar2, bars off") << int(KinkoSimple) << "Ro:NBar2" << none << mode << horizontal << "Ro";
            // KotoSeiha writes nothing for NBar2 even with the bars on, and the item after it is
            // still handled. In the next case a plain Bar is written, ahead of the name.
            QTest::newRow(tag + "KotoSeiha NBar2") << int(KotoSeiha) << "3:NBar2:Dot1" << QStringList({"bars"}) << mode
                                                   << horizontal << "3 " + form("Dot1");
            QTest::newRow(tag + "KotoSeiha Bar") << int(KotoSeiha) << "3:Bar" << QStringList({"bars"}) << mode << horizontal
                                                 << form("Bar") + " 3";
            // Rest2 adds two signs to the one that the glyph itself gives, so three are expected.
            // The rest sign has no vertical form, so all four rounds expect the same name.
            QTest::newRow(tag + "rests") << int(KinkoSimple) << "QuarterRestKinko:Rest2" << QStringList({"rests"}) << mode
                                         << horizontal << "QuarterRestKinko QuarterRestKinko QuarterRestKinko";
            QTest::newRow(tag + "rests off") << int(KinkoSimple) << "QuarterRestKinko:Rest2" << none << mode << horizontal << "";
            // With tieStopBar set, KinkoTrad still writes the tie sign while KinkoSimple leaves it
            // out; the case after those two shows that KinkoSimple does write it when tieStopBar
            // is off.
            QTest::newRow(tag + "KinkoTrad tie stop as bar") << int(KinkoTrad) << "Ro:TieStop"
                                                             << QStringList({"tiestop", "tiebar"}) << mode << horizontal
                                                             << form("Tie") + " Ro";
            QTest::newRow(tag + "KinkoSimple tie stop as bar") << int(KinkoSimple) << "Ro:TieStop"
                                                               << QStringList({"tiestop", "tiebar"}) << mode << horizontal << "Ro";
            QTest::newRow(tag + "KinkoSimple tie stop") << int(KinkoSimple) << "Ro:TieStop" << QStringList({"tiestop"})
                                                        << mode << horizontal << form("Tie") + " Ro";
            // An empty item between two colons counts as an unknown name, while a wholly empty
            // glyph string gives no text at all.
            QTest::newRow(tag + "empty item") << int(KinkoSimple) << "Ro::Tsu" << none << mode << horizontal
                                              << "Ro Undefined Tsu";
            QTest::newRow(tag + "empty glyph string") << int(KinkoSimple) << "" << none << mode << horizontal << "";
            // For ShamisenBunka a glyph is split at the hyphen into a string and a position, each
            // with its own character. In the next case position 17 has no row, so only the second
            // character turns into Undefined.
            QTest::newRow(tag + "Bunka 2-13") << int(ShamisenBunka) << "2-13" << none << mode << horizontal
                                              << "B-String2 B-13";
            QTest::newRow(tag + "Bunka 1-17") << int(ShamisenBunka) << "1-17" << none << mode << horizontal
                                              << "B-String1 Undefined";
            QTest::newRow(tag + "Bunka Dot3") << int(ShamisenBunka) << "Dot3" << none << mode << horizontal << "Undefined";
            // The Bunka map holds no "Breath_V", so with vertical forms the mark is left out
            // instead of becoming Undefined.
            QTest::newRow(tag + "Bunka breath") << int(ShamisenBunka) << "3-1:Breath" << QStringList({"breath"}) << mode
                                                << horizontal << (verticalForms ? "B-String3 B-1" : "B-String3 B-1 Breath");
            // The sangen map has no "Kan" row, so the octave mark is dropped without a trace even
            // with its switch on.
            QTest::newRow(tag + "sangen Kan") << int(SangenIkuta) << "3-1:Kan" << QStringList({"octave"}) << mode
                                              << horizontal << "3-1";
            QTest::newRow(tag + "breath and tremolo") << int(KinkoSimple) << "Ro:Breath:Tremolo"
                                                      << QStringList({"breath", "tremolo"}) << mode << horizontal
                                                      << "Ro " + form("Breath") + " " + form("Tremolo");
            // The pizzicato sign moves in front of the name, though it comes second in the glyph
            // string.
            QTest::newRow(tag + "koto pizzicato") << int(KotoIkuta) << "5:Pizz" << none << mode << horizontal
                                                  << form("Pizz") + " 5";
            // A glyph name can carry the vertical ending itself; where plain forms are written the
            // ending is taken off before the map is asked.
            QTest::newRow(tag + "vertical glyph") << int(TozanSimple) << "WholeRestTozan_V" << none << mode << horizontal
                                                  << (verticalForms ? "WholeRestTozan_V" : "WholeRestTozan");
            QTest::newRow(tag + "vertical bar glyph") << int(KinkoSimple) << "Bar_V" << none << mode << horizontal
                                                      << (verticalForms ? "Bar_V" : "Bar");
            QTest::newRow(tag + "unknown name") << int(TozanTrad) << "Kara:Pizz" << none << mode << horizontal
                                                << "Undefined";
        }
    }
}

// A note's glyph string becomes the text of its note-name lyric, item by item.
void TestNoteNameLyrics::noteText()
{
    QFETCH(int, style);
    QFETCH(QString, glyph);
    QFETCH(QStringList, switches);
    QFETCH(int, mode);
    QFETCH(bool, horizontal);
    QFETCH(QString, expected);
    auto score = scoreOf(build::note("C", 1), NotationStyle(style));
    score->page->scoreHorizontalQ = horizontal;
    setSwitches(score.get(), switches);
    notesOf(score.get())[0]->noteGlyph = glyph;
    // Asks for the map by the part's own style and font, the same two values that the export goes
    // by.
    const Score::LyricMap map = staffNoteMap(NotationStyle(style), score->parts[0]->noteFontName);
    // Checks the text as the function returns it, then the lyric in the written file, so a failure
    // shows whether the text or the writing went wrong.
    QCOMPARE(score->lyricFromGliph(map, notesOf(score.get())[0], 0, ExportMusicXMLMode(mode)), spelled(map, expected));
    const QStringList written = lyricTextsOf(score->updateSaveXml(ExportMusicXMLMode(mode)), 0);
    // An empty text must leave the note without any lyric element, not with an empty one.
    QCOMPARE(written, expected.isEmpty() ? QStringList() : QStringList({spelled(map, expected)}));
}

// A note drawn as a repeat of the one before shows the repeat sign alone, grace notes around it.
void TestNoteNameLyrics::repeatedNote()
{
    // This grace note is index 0 in the voice and in the document, so the two full notes are
    // indexes 1 and 2.
    const QString grace = QStringLiteral("<note><grace/><pitch><step>D</step><octave>4</octave></pitch>"
                                         "<voice>1</voice><type>eighth</type></note>");
    auto score = scoreOf(grace + build::note("C", 1) + build::note("C", 1), KinkoSimple);
    const QList<Note *> &notes = notesOf(score.get());
    notes[0]->noteGlyph = QStringLiteral("Tsu");
    // The first repeated note has a glyph of its own, yet only Prev is expected, after the
    // bracketed grace note: the repeat hides both the name and its octave mark. The second has an
    // empty glyph, and then the repeat sign isn't written either.
    notes[1]->noteGlyph = QStringLiteral("Ro:Kan");
    notes[1]->repeatMark = true;
    notes[2]->noteGlyph = QString();
    notes[2]->repeatMark = true;
    const Score::LyricMap map = Score::getStaffNoteMapKinko_Simple_Brush();
    const QString text = score->updateSaveXml(ExportNoteNameLyrics);
    QCOMPARE(lyricTextsOf(text, 1), QStringList({spelled(map, "Lpar Tsu Rpar Prev")}));
    QCOMPARE(lyricTextsOf(text, 2), QStringList());
}

void TestNoteNameLyrics::sangenDirectives()
{
    auto score = scoreOf(build::note("C", 1), SangenIkuta);
    Note *note = notesOf(score.get())[0];
    note->noteGlyph = QStringLiteral("3-1");
    for (const char *text : {"sangen_SuriAge", "sangen_SuriSage", "sangen_Utsu"}) {
        auto *directive = new Directive;
        directive->trimmedText = QLatin1String(text);
        // The middle directive is marked as deleted and must leave no sign in the text, while the
        // two around it still count.
        directive->deleted = qstrcmp(text, "sangen_SuriSage") == 0;
        note->directives.append(directive);
    }
    const Score::LyricMap map = Score::getStaffNoteMapSangen_Brush();
    // The Utsu sign comes first although its directive was appended last: the order is set by the
    // export and not by the list.
    QCOMPARE(score->lyricFromGliph(map, note, 0, ExportNoteNameLyrics), spelled(map, "UtsuSmall SuriAgeSmall 3-1"));
    // Other maps hold no such marks.
    QCOMPARE(score->lyricFromGliph(Score::getStaffNoteMapShamisenBunka_Brush(), note, 0, ExportNoteNameLyrics),
             spelled(Score::getStaffNoteMapShamisenBunka_Brush(), "Undefined"));
}

// Counts past any real note's stop at a cap, unreadable ones count as none, and a lyric start
// out of bounds counts as the nearest one.
void TestNoteNameLyrics::hugeCounts()
{
    auto score = scoreOf(build::note("C", 1) + build::note("D", 1), KinkoSimple);
    // Both switches have to be on, or the bar and rest items would be skipped without their counts
    // being read.
    setSwitches(score.get(), {"bars", "rests"});
    score->parts[0]->staffNoteLyricStart = std::numeric_limits<int>::max();
    // The bar count doesn't fit an int and the rest count is negative; both add nothing, so the
    // lyric is "Ro" alone.
    notesOf(score.get())[0]->noteGlyph = QStringLiteral("Ro:NBar99999999999999:Rest-5");
    // The largest int can be read as a number, so here the cap applies: 256 bars, each with a
    // blank before it, which together with "Ro" makes 513 characters.
    notesOf(score.get())[1]->noteGlyph = QStringLiteral("Ro:NBar2147483647");
    const Score::LyricMap map = Score::getStaffNoteMapKinko_Simple_Brush();
    const QString text = score->updateSaveXml(ExportNoteNameLyrics);
    QCOMPARE(lyricsOf(text, 0), QStringList({QStringLiteral("99:") + map.value("Ro")}));
    const QStringList second = lyricsOf(text, 1);
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0], QStringLiteral("99:") + map.value("Ro") + QString(QLatin1Char(' ') + map.value("Bar")).repeated(256));
    auto low = scoreOf(build::note("C", 1), KinkoSimple);
    // A start below the range is raised to 1 in the same way.
    low->parts[0]->staffNoteLyricStart = -3;
    notesOf(low.get())[0]->noteGlyph = QStringLiteral("Ro");
    QCOMPARE(lyricsOf(low->updateSaveXml(ExportNoteNameLyrics), 0), QStringList({QStringLiteral("1:") + map.value("Ro")}));
}

void TestNoteNameLyrics::lyricLines_data()
{
    QTest::addColumn<int>("start");
    QTest::newRow("start 1") << 1;
    QTest::newRow("start 3") << 3;
}

void TestNoteNameLyrics::lyricLines()
{
    QFETCH(int, start);
    auto score = scoreOf(eighths(1), KinkoSimple);
    score->parts[0]->staffNoteLyricStart = start;
    score->parts[0]->staffNoteBeams = true;
    Note *note = notesOf(score.get())[0];
    note->noteGlyph = QStringLiteral("Ro");
    // Asks the layouter for the note's line, counted from 1, instead of assuming it, so the test
    // checks only how the lyric start and the beam line build on it.
    const int line = score->measures[0]->layouter->voiceNoteLyricNumber(0, 0, note->numChordNotes, note->nthChord, false);
    QVERIFY(line >= 1);
    QCOMPARE(lyricsOf(score->updateSaveXml(ExportNoteNameLyrics), 0),
             QStringList({QStringLiteral("%1:").arg(line + start - 1) + QChar(0x0118),
                          QStringLiteral("%1:").arg(line + start) + beam8}));
}

// The column plain tells which bracket pair is expected. Only mode 4 with vertical writing expects
// the vertical pair, so the three rows show that both the mode and the direction matter.
void TestNoteNameLyrics::graceNotesWrapped_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("plain");
    QTest::newRow("mode 3, vertical writing") << int(ExportNoteNameLyrics) << false << true;
    QTest::newRow("mode 4, vertical writing") << int(ExportNoteNameToOwnLyrics) << false << false;
    QTest::newRow("mode 4, horizontal writing") << int(ExportNoteNameToOwnLyrics) << true << true;
}

void TestNoteNameLyrics::graceNotesWrapped()
{
    QFETCH(int, mode);
    QFETCH(bool, horizontal);
    QFETCH(bool, plain);
    const QString grace = QStringLiteral("<note><grace/><pitch><step>D</step><octave>4</octave></pitch>"
                                         "<voice>1</voice><type>eighth</type></note>");
    // Two grace notes lead in to the first note, one stands between the notes, one trails the last.
    auto score = scoreOf(grace + grace + build::note("C", 1) + grace + build::note("E", 1) + grace, KinkoSimple);
    score->page->scoreHorizontalQ = horizontal;
    // One glyph for each note in voice order, grace notes included: "Ro" and "Chi" belong to the
    // full notes at indexes 2 and 4, the other four to grace notes.
    const QStringList glyphs = {"Tsu", "Re", "Ro", "Ri", "Chi", "U"};
    for (int i = 0; i < glyphs.size(); ++i)
        notesOf(score.get())[i]->noteGlyph = glyphs[i];
    const auto character = [&](const char *name) { return Score::getStaffNoteMapKinko_Simple_Brush().value(QLatin1String(name)); };
    const QString open = plain ? QString(lpar) : QString(lparV);
    const QString close = plain ? QString(rpar) : QString(rparV);
    const QString text = score->updateSaveXml(ExportMusicXMLMode(mode));
    // Grace notes get no lyric of their own; their names appear only in the lyric of a full note.
    for (const int graceNote : {0, 1, 3, 5})
        QCOMPARE(lyricsOf(text, graceNote), QStringList());
    // Two grace notes in a row share one pair of brackets.
    QCOMPARE(lyricsOf(text, 2),
             QStringList({QStringLiteral("1:") + open + character("Tsu") + character("Re") + close + character("Ro")}));
    // A grace note between two full notes goes with the one after it. The last has no note after
    // it, so it follows the name of the note before, in brackets of its own.
    QCOMPARE(lyricsOf(text, 4), QStringList({QStringLiteral("1:") + open + character("Ri") + close + character("Chi")
                                             + open + character("U") + close}));
}

void TestNoteNameLyrics::tieStops_data()
{
    QTest::addColumn<QString>("tie");
    QTest::addColumn<bool>("tieStopOutput");
    QTest::addColumn<bool>("written");
    QTest::newRow("start") << "<tie type=\"start\"/>" << false << true;
    QTest::newRow("stop") << "<tie type=\"stop\"/>" << false << false;
    // A note in the middle of a chain of ties both stops and starts one; the stop decides, and no
    // name is written.
    QTest::newRow("stop and start") << "<tie type=\"stop\"/><tie type=\"start\"/>" << false << false;
    QTest::newRow("stop, output on") << "<tie type=\"stop\"/>" << true << true;
}

void TestNoteNameLyrics::tieStops()
{
    QFETCH(QString, tie);
    QFETCH(bool, tieStopOutput);
    QFETCH(bool, written);
    QString body = build::note("C", 1);
    // Puts the ties just before the voice element, which is where MusicXML's element order has
    // them, after the duration.
    body.replace(QStringLiteral("<voice>"), tie + QStringLiteral("<voice>"));
    auto score = scoreOf(body, KinkoSimple);
    score->parts[0]->staffNoteTieStopOutput = tieStopOutput;
    notesOf(score.get())[0]->noteGlyph = QStringLiteral("Ro");
    QCOMPARE(lyricsOf(score->updateSaveXml(ExportNoteNameLyrics), 0).size(), written ? 1 : 0);
}

// KotoIkuta and SangenIkuta leave rests without a lyric, while KotoSeiha and Fue write one, so the
// related koto styles behave differently here.
void TestNoteNameLyrics::restsByStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("written");
    QTest::newRow("KotoIkuta") << int(KotoIkuta) << false;
    QTest::newRow("KotoSeiha") << int(KotoSeiha) << true;
    QTest::newRow("SangenIkuta") << int(SangenIkuta) << false;
    QTest::newRow("Fue") << int(Fue) << true;
}

void TestNoteNameLyrics::restsByStyle()
{
    QFETCH(int, style);
    QFETCH(bool, written);
    auto score = scoreOf(QStringLiteral("<note><rest/><duration>4</duration><voice>1</voice><type>whole</type></note>"),
                         NotationStyle(style));
    // "Prev" is a row of all the maps, as mapCounts checks, so a missing lyric comes from the
    // style's handling of rests and not from a gap in its map.
    notesOf(score.get())[0]->noteGlyph = QStringLiteral("Prev");
    QCOMPARE(lyricsOf(score->updateSaveXml(ExportNoteNameLyrics), 0).size(), written ? 1 : 0);
}

void TestNoteNameLyrics::beamsOfChords_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("inverse");
    // One flag for each chord note, in document order. KinkoSimple has a single beam for the
    // chord, on the first note or, with the order reversed, on the last.
    QTest::addColumn<QList<bool>>("beamed");
    QTest::newRow("TozanTrad") << int(TozanTrad) << false << QList<bool>({true, true, true});
    QTest::newRow("KinkoSimple") << int(KinkoSimple) << false << QList<bool>({true, false, false});
    QTest::newRow("KinkoSimple, inverse order") << int(KinkoSimple) << true << QList<bool>({false, false, true});
    QTest::newRow("KinkoTrad") << int(KinkoTrad) << false << QList<bool>({false, false, false});
}

void TestNoteNameLyrics::beamsOfChords()
{
    QFETCH(int, style);
    QFETCH(bool, inverse);
    QFETCH(QList<bool>, beamed);
    auto score = scoreOf(chordOfThree(), NotationStyle(style));
    // Beams are written only with this switch on, and the reversed order below decides which line
    // each chord note gets.
    score->parts[0]->staffNoteBeams = true;
    score->parts[0]->staffNoteReverseOrder = inverse;
    // No note names: only the beam lines are written, each on the line after its note's own.
    const QString text = score->updateSaveXml(ExportNoteNameLyrics);
    const QChar mark = style == TozanTrad ? beam8Tozan : beam8;
    for (int i = 0; i < 3; ++i) {
        const QStringList lyrics = lyricsOf(text, i);
        QCOMPARE(lyrics.size(), beamed[i] ? 1 : 0);
        const Note *note = notesOf(score.get())[i];
        // Asks with the same reversed flag as the part, so the expected line follows the export's
        // order. The lyric start is 1 from scoreOf, so the beam line is simply line + 1.
        const int line = score->measures[0]->layouter->voiceNoteLyricNumber(0, 0, note->numChordNotes, note->nthChord,
                                                                            inverse);
        if (beamed[i])
            QCOMPARE(lyrics[0], QStringLiteral("%1:").arg(line + 1) + mark);
    }
}

void TestNoteNameLyrics::bunkaStringLine()
{
    auto score = scoreOf(build::note("C", 1) + build::note("D", 1), ShamisenBunka);
    score->parts[0]->staffNoteLyricStart = 2;
    notesOf(score.get())[0]->noteGlyph = QStringLiteral("1-3");
    notesOf(score.get())[1]->noteGlyph = QStringLiteral("3-0");
    const QString text = score->updateSaveXml(ExportNoteNameLyrics);
    QCOMPARE(lyricsOf(text, 0), QStringList({QStringLiteral("4:") + QChar(0x111C) + QChar(0x1103)}));
    QCOMPARE(lyricsOf(text, 1), QStringList({QStringLiteral("2:") + QChar(0x111E) + QChar(0x1100)}));
}

void TestNoteNameLyrics::nothingOutsideTheExportModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("output");
    // The first two rows have the output on but a mode that writes no note names; the last two
    // have the right mode but the output off. Each condition alone is enough to keep the lyrics
    // away.
    QTest::newRow("mode 0") << int(ExportClean) << true;
    QTest::newRow("mode 1") << int(ExportOwn) << true;
    QTest::newRow("mode 3, output off") << int(ExportNoteNameLyrics) << false;
    QTest::newRow("mode 4, output off") << int(ExportNoteNameToOwnLyrics) << false;
}

void TestNoteNameLyrics::nothingOutsideTheExportModes()
{
    QFETCH(int, mode);
    QFETCH(bool, output);
    auto score = scoreOf(eighths(2), KinkoSimple);
    score->parts[0]->staffNoteOutput = output;
    score->parts[0]->staffNoteBeams = true;
    // Glyphs and beams are both set, so there is something to write and the empty result comes
    // from the mode or the switch alone.
    for (Note *note : notesOf(score.get()))
        note->noteGlyph = QStringLiteral("Ro");
    const QString text = score->updateSaveXml(ExportMusicXMLMode(mode));
    QCOMPARE(lyricsOf(text, 0), QStringList());
    QCOMPARE(lyricsOf(text, 1), QStringList());
}

void TestNoteNameLyrics::replacesTheLineOrAppends()
{
    // Three lines, with the middle one as the target, make the position of the new lyric visible:
    // replaced in place it stays between 1 and 3, appended it comes last.
    const QString lyrics = QStringLiteral("<lyric number=\"1\"><text>a</text></lyric><lyric number=\"2\"><text>b</text></lyric>"
                                          "<lyric number=\"3\"><text>c</text></lyric>");
    auto score = scoreOf(build::note("C", 1, lyrics) + build::note("D", 1, lyrics), KinkoSimple);
    for (Note *note : notesOf(score.get()))
        note->noteGlyph = QStringLiteral("Ro");
    // Start 2 puts the note names on the line that already holds "b".
    score->parts[0]->staffNoteLyricStart = 2;
    // The second note's lyric of line 2 was deleted; the own save before the export removed it.
    notesOf(score.get())[1]->lyrics[1]->deleted = true;
    score->updateSaveXml(ExportOwn);
    const QString text = score->updateSaveXml(ExportNoteNameToOwnLyrics);
    const QString ro = Score::getStaffNoteMapKinko_Simple_Brush().value(QStringLiteral("Ro"));
    QCOMPARE(lyricsOf(text, 0), QStringList({"1:a", QStringLiteral("2:") + ro, "3:c"}));
    QCOMPARE(lyricsOf(text, 1), QStringList({"1:a", "3:c", QStringLiteral("2:") + ro}));
    // The name was written into the element that the loaded lyric refers to and not into a copy,
    // so the model's lyric shows the new text after the export.
    QCOMPARE(notesOf(score.get())[0]->lyrics[1]->element.firstChildElement(QStringLiteral("text")).text(), ro);
}

QTEST_MAIN(TestNoteNameLyrics)
#include "tst_notenamelyrics.moc"
