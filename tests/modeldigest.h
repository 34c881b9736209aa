/*
 * Turns a score into a flat list of text lines by passing one list through three steps in a fixed
 * order: page, style and part settings, then credits, then measures with their notes and
 * directions. Two digests are equal only where the lines match in order as well as content.
 * Offsets that were not edited print as a dash, and deleted directives and lyrics leave no trace,
 * so differences hidden there do not count. The score is only read, and its page and style must
 * exist.
 */
#ifndef MODELDIGEST_H
#define MODELDIGEST_H

// Lists every field of a score model that the score file keeps, one line per record, so that
// two models can be compared whole: the one saved and the one read back from the save.

#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "score.h"

#include <QStringList>

namespace digest {

// Six significant digits absorb rounding from a trip through text: 1.234561 and 1.23456 both print
// as 1.23456, while 297.5 stays 297.5.
inline QString num(double value)
{
    return QString::number(value, 'g', 6);
}

// A missing record and one that was not edited both give a dash. An edited record at zero gives
// "0,0", so the edited flag itself is compared too.
inline QString offset(const OffsetRatio *record)
{
    return record && record->edited ? num(record->offsetRatioX) + QLatin1Char(',') + num(record->offsetRatioY)
                                    : QStringLiteral("-");
}

// Each list entry pairs an element name with a pointer to member, so one loop serves page, style
// and part. Numbers and flags go through num(), which prints a true flag as 1.
template<typename Owner, typename T>
void fields(QStringList *lines, const QString &prefix, const Owner *owner, const QList<SettingsField<Owner, T>> &list)
{
    for (const auto &field : list) {
        QString value;
        // The choice is made at compile time because the cast to double in the other branch does
        // not compile for a QString.
        if constexpr (std::is_same_v<T, QString>)
            value = owner->*field.member;
        else
            value = num(double(owner->*field.member));
        lines->append(prefix + QLatin1String(field.element) + QLatin1Char('=') + value);
    }
}

inline void settings(QStringList *lines, const Score &score)
{
    const Page *page = score.page;
    fields(lines, QStringLiteral("page "), page, Page::doubleFields());
    fields(lines, QStringLiteral("page "), page, Page::boolFields());
    fields(lines, QStringLiteral("page "), page, Page::intFields());
    // All seven values go into one arg() call, which fills the markers in a single pass. A page
    // text such as "Page %1" therefore keeps its own marker instead of having it replaced by a
    // later value.
    lines->append(QStringLiteral("page custom=%1x%2 margins=%3,%4,%5,%6 text=%7")
                      .arg(num(page->paperCustom.width()), num(page->paperCustom.height()), num(page->marginTop),
                           num(page->marginLeft), num(page->marginBottom), num(page->marginRight), page->pageText));
    const Style *style = score.style;
    fields(lines, QStringLiteral("style "), style, Style::doubleFields());
    fields(lines, QStringLiteral("style "), style, Style::boolFields());
    fields(lines, QStringLiteral("style "), style, Style::intFields());
    lines->append(QStringLiteral("style fonts ") + style->textFont.toString() + QLatin1Char('|')
                  + style->userDefaultFont.toString());
    // Both bounds are checked, so a part count larger than the list does not index past its end,
    // and parts beyond the count are not listed.
    for (int p = 0; p < score.numParts && p < score.parts.size(); ++p) {
        const Part *part = score.parts[p];
        const QString prefix = QStringLiteral("part %1 ").arg(p);
        fields(lines, prefix, part, Part::textFields());
        fields(lines, prefix, part, Part::boolFields());
        fields(lines, prefix, part, Part::intFields());
        fields(lines, prefix, part, Part::doubleFields());
        // The notation style and lyrics font are written here, separately from the four field
        // lists above.
        lines->append(prefix + QString::number(part->notationstyle) + QLatin1Char(' ') + part->lyricsFont.toString());
    }
}

// The font is written only where the credit uses its own; a font stored behind a false ownFont
// flag is not compared.
inline void credits(QStringList *lines, const Score &score)
{
    for (const Credit *credit : score.credits)
        lines->append(QStringLiteral("credit %1 %2 %3 %4")
                          .arg(credit->text, offset(credit))
                          .arg(int(credit->rotation))
                          .arg(credit->ownFont ? credit->font.toString() : QStringLiteral("-")));
}

// Puts the note and everything attached to it on one line. The letters n, f, d and l mark
// notations, fingerings, directives and lyrics, each kind in list order, so reordering one of
// these lists changes the digest.
inline QString noteLine(const Note *note)
{
    QStringList line;
    line << note->step << QString::number(note->alter) << QString::number(note->octave)
         << QString::number(note->rest) << QString::number(note->grace) << QString::number(note->chord)
         << offset(note) << num(note->noteShiftMajor) << num(note->noteShiftSub) << QString::number(note->tieReverse);
    for (const Notation *notation : note->notations)
        line << QStringLiteral("n%1:%2:%3:%4:%5:%6")
                    .arg(notation->notationType)
                    .arg(offset(notation))
                    .arg(int(notation->visibility))
                    .arg(num(notation->scale), num(notation->slurShiftY1), num(notation->slurShiftY2));
    for (const Fingering *fingering : note->fingerings)
        line << QStringLiteral("f") + fingering->text + QLatin1Char(':') + offset(fingering);
    // A directive flagged as deleted is left out, so a model that still holds it matches one that
    // no longer has it.
    for (const Directive *directive : note->directives) {
        if (!directive->deleted)
            line << QStringLiteral("d") + directive->text + QLatin1Char(':') + offset(directive);
    }
    // Lyrics follow the same rule for deletion, but their offset is taken from the offsetFontRatio
    // pair, so offset() is not used for them.
    for (const Lyrics *lyric : note->lyrics) {
        if (!lyric->deleted)
            line << QStringLiteral("l%1:%2:%3")
                        .arg(lyric->number)
                        .arg(lyric->text,
                             lyric->edited ? num(lyric->offsetFontRatioX) + QLatin1Char(',') + num(lyric->offsetFontRatioY)
                                           : QStringLiteral("-"));
    }
    // All three marks have a fixed place even when their pointers are null. With only the second
    // one edited to -0.5 and 0.5, this reads "marks - -0.5,0.5 -".
    line << QStringLiteral("marks ") + offset(note->upBowObj) + QLatin1Char(' ') + offset(note->stoppedObj)
                + QLatin1Char(' ') + offset(note->harmonicObj);
    return line.join(QLatin1Char(' '));
}

inline QString directionLine(const Direction *direction)
{
    // As with credits, a font counts only when it is the direction's own. The offset is again the
    // offsetFontRatio pair, shown only once edited.
    return QStringLiteral("dir %1 %2 %3 %4 %5 %6 %7")
        .arg(int(direction->directionType))
        .arg(direction->text,
             direction->edited ? num(direction->offsetFontRatioX) + QLatin1Char(',') + num(direction->offsetFontRatioY)
                               : QStringLiteral("-"),
             direction->ownFont ? direction->font.toString() : QStringLiteral("-"))
        .arg(int(direction->rotation))
        .arg(num(direction->scale))
        .arg(int(direction->visibility));
}

inline void measures(QStringList *lines, const Score &score)
{
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        QString head = QStringLiteral("measure %1 %2 %3").arg(m).arg(num(measure->userScale)).arg(int(measure->userBreakType));
        // The ending offset is compared for these three ending types only; adjustMeasures() in the
        // sweeps sets it for the same three.
        if (measure->endingType == 1 || measure->endingType == 4 || measure->endingType == 5)
            head += QStringLiteral(" ending ") + num(measure->endingOffset.x()) + QLatin1Char(',')
                  + num(measure->endingOffset.y());
        lines->append(head);
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < measure->meParts[p]->voices.size(); ++v) {
                const Voice *voice = measure->meParts[p]->voices[v];
                // A voice slot may be null. Skipping it keeps the numbering of later slots, since
                // the prefix uses the slot index: "0/2" is the third slot of the first part.
                if (!voice)
                    continue;
                const QString where = QStringLiteral("  %1/%2 ").arg(p).arg(v);
                for (const Note *note : voice->notes)
                    lines->append(where + noteLine(note));
                for (const Direction *direction : voice->directions)
                    lines->append(where + directionLine(direction));
            }
        }
    }
}

} // namespace digest

inline QStringList modelDigest(const Score &score)
{
    QStringList lines;
    digest::settings(&lines, score);
    digest::credits(&lines, score);
    digest::measures(&lines, score);
    return lines;
}

#endif
