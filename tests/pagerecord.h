#ifndef PAGERECORD_H
#define PAGERECORD_H

// The page record: how many pages a file takes and how deep across each of its lines of measures
// is, in each case the record keeps. A change of layout is held against the record so that no
// file takes more paper than it did: a page more, or a line deeper by more than a little.

#include "io/xmltext.h"
#include "model/page.h"
#include "model/part.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace pagerecord {

struct Case
{
    bool horizontal;
    NotationStyle style;
    const char *name;
};

// Staff notation and the two shakuhachi schools' traditional notation, both writing directions.
inline const QList<Case> &cases()
{
    static const QList<Case> all {{true, StaffNotation, "h-staff"}, {true, TozanTrad, "h-tozan"},
                                  {true, KinkoTrad, "h-kinko"},     {false, StaffNotation, "v-staff"},
                                  {false, TozanTrad, "v-tozan"},    {false, KinkoTrad, "v-kinko"}};
    return all;
}

struct Entry
{
    QString file;
    QString caseName;
    int pages = 0;
    QList<double> depths;

    QString key() const { return file + QLatin1Char(' ') + caseName; }
    // One line of the record: file, case, pages and the lines' depths in tenths of a millimetre.
    QString line() const
    {
        QStringList parts {file, caseName, QString::number(pages)};
        for (const double depth : depths)
            parts.append(QString::number(qRound(depth * 10.0)));
        return parts.join(QLatin1Char(' '));
    }
    // The entry a record line holds; an empty file name where the line holds none.
    static Entry parse(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Entry entry;
        if (parts.size() < 3 || text.startsWith(QLatin1Char('#')))
            return entry;
        entry.file = parts[0];
        entry.caseName = parts[1];
        entry.pages = parts[2].toInt();
        for (int i = 3; i < parts.size(); ++i)
            entry.depths.append(parts[i].toInt() / 10.0);
        return entry;
    }
};

// Builds the score in `text` for `layoutCase`; false where the reader refuses it.
inline bool buildForCase(Score &score, const QString &path, const QString &text, const Case &layoutCase)
{
    if (!sweep::readForCase(score, path, text, {layoutCase.horizontal, layoutCase.style}))
        return false;
    score.generateScore();
    return true;
}

// The entries of the file at `path`, one a case; none where it cannot be read.
inline QList<Entry> measure(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = xmlTextFromBytes(file.readAll());
    QList<Entry> entries;
    // What a build would ask the user is answered as a test answers it, never by a window.
    ScriptedPrompter prompter;
    for (const Case &layoutCase : cases()) {
        Score score(sweep::version, 0, false);
        if (!buildForCase(score, path, text, layoutCase))
            return entries;
        Entry entry {QFileInfo(path).fileName(), QString::fromLatin1(layoutCase.name), score.page->nPages, {}};
        for (const double depth : std::as_const(score.lineSizes))
            entry.depths.append(depth);
        entries.append(entry);
    }
    return entries;
}

} // namespace pagerecord

#endif
