#ifndef LYRICFONT_H
#define LYRICFONT_H

#include <QFont>
#include <QString>

// The staff-note lyric font, in which note names are written as lyrics. It holds each small
// notation mark twice, a horizontal and a vertical form, at code points that other fonts give
// to accented letters ("ö", "ù", "Ñ"): only a lyric set in this font is brought to the forms
// of the page's writing direction; in any other font its letters are drawn as written.
inline const QString staffNoteLyricFamily = QStringLiteral("KolvarineStaff");

inline bool writesNoteNames(const QFont &font)
{
    return font.family() == staffNoteLyricFamily;
}

#endif
