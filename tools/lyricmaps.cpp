// Prints the nine lyric-font maps as JSON, in the order the lyric font takes their drawings:
// [{"map": builder name, "rows": {glyph name: code point}}]. The lyric font tool
// (tools/make_lyricfont.py) reads it, so that the font and the program share one table.
#include "score.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int main()
{
    const std::pair<const char *, Score::LyricMap (*)()> builders[] = {
        {"Kinko_Simple_Brush", Score::getStaffNoteMapKinko_Simple_Brush},
        {"Tozan_FeltPen", Score::getStaffNoteMapTozan_FeltPen},
        {"Tozan_FeltPen_Circled", Score::getStaffNoteMapTozan_FeltPen_Circled},
        {"Shinobue_Numeric", Score::getStaffNoteMapShinobue_Numeric},
        {"Shinobue_Kanji", Score::getStaffNoteMapShinobue_Kanji},
        {"Koto_Ikuta_Brush", Score::getStaffNoteMapKoto_Ikuta_Brush},
        {"Doremi_Katakana", Score::getStaffNoteMapDoremi_Katakana},
        {"Sangen_Brush", Score::getStaffNoteMapSangen_Brush},
        {"ShamisenBunka_Brush", Score::getStaffNoteMapShamisenBunka_Brush},
    };
    QJsonArray maps;
    for (const auto &[name, build] : builders) {
        const Score::LyricMap map = build();
        QJsonObject rows;
        for (auto row = map.cbegin(); row != map.cend(); ++row)
            rows.insert(row.key(), int(row.value().at(0).unicode()));
        maps.append(QJsonObject({{"map", QLatin1String(name)}, {"rows", rows}}));
    }
    std::fputs(QJsonDocument(maps).toJson().constData(), stdout);
    return 0;
}
