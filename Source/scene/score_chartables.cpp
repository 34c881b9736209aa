#include "score.h"

#include "layout/flow.h"
#include "model/lyricfont.h"

#include <utility>

namespace {

// Punctuation, dashes, the long-vowel mark and brackets, and their vertical presentation forms.
// Half-width and full-width forms of a bracket share one vertical form.
const std::pair<char16_t, char16_t> verticalForms[] = {
    {u'\u3001', u'\uFE11'}, {u'\u3002', u'\uFE12'}, {u'-', u'|'},           {u'\u30FC', u'\uFF5C'},
    {u'(', u'\uFE35'},      {u')', u'\uFE36'},      {u'\uFF08', u'\uFE35'}, {u'\uFF09', u'\uFE36'},
    {u'{', u'\uFE37'},      {u'}', u'\uFE38'},      {u'\uFF5B', u'\uFE37'}, {u'\uFF5D', u'\uFE38'},
    {u'<', u'\uFE3F'},      {u'\uFF1C', u'\uFE3F'}, {u'>', u'\uFE40'},      {u'\uFF1E', u'\uFE40'},
    {u'[', u'\uFE47'},      {u']', u'\uFE48'},      {u'\u300C', u'\uFE41'}, {u'\u300D', u'\uFE42'},
    {u'\u300E', u'\uFE43'}, {u'\u300F', u'\uFE44'},
};

// The staff-note lyric font holds each small notation mark twice: a vertical form (first) and
// a horizontal form (second). One table serves both conversions; no character of either column
// is in the other, so replacing row by row never replaces a character twice.
const std::pair<char16_t, char16_t> lyricForms[] = {
    {u'\u00FE', u'\u0185'}, // Pizz
    {u'\u00EA', u'\u0100'}, // Lpar
    {u'\u00EB', u'\u0101'}, // Rpar
    {u'\u00EC', u'\u0102'}, // Bar
    {u'\u00ED', u'\u0103'}, // Tie
    {u'\u00EE', u'\u0104'}, // Kan
    {u'\u00EF', u'\u0105'}, // Otsu
    {u'\u00F0', u'\u0106'}, // Dot1
    {u'\u00F1', u'\u0107'}, // Dot2
    {u'\u00FD', u'\u010D'}, // Breath
    {u'\u00F2', u'\u010E'}, // Tremolo
    {u'\u00F4', u'\u00D0'}, // Beam8
    {u'\u00F5', u'\u00D1'}, // Beam16
    {u'\u00F6', u'\u00D2'}, // Beam32
    {u'\u00F7', u'\u00D3'}, // Beam64
    {u'\u00F8', u'\u00D4'}, // Beam128
    {u'\u00F9', u'\u00D5'}, // Beam4Tozan
    {u'\u00FA', u'\u00D6'}, // Beam8Tozan
};

} // namespace

QString Score::verticalWritingString(QString text)
{
    for (const auto &[from, to] : verticalForms)
        text.replace(QChar(from), QChar(to));
    return text;
}

QString Score::horizontalLyricString(QString text)
{
    for (const auto &[vertical, horizontal] : lyricForms)
        text.replace(QChar(vertical), QChar(horizontal));
    return text;
}

QString Score::verticalLyricString(QString text)
{
    for (const auto &[vertical, horizontal] : lyricForms)
        text.replace(QChar(horizontal), QChar(vertical));
    return text;
}

QString Score::lyricStringIn(const Flow &flow, const QFont &font, const QString &text)
{
    if (!writesNoteNames(font))
        return text;
    return flow.pick(&Score::horizontalLyricString, &Score::verticalLyricString)(text);
}
