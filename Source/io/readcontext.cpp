/*
 * Holds the reader's current place and turns the file's numbers and voice names into values the
 * reader can use. The place given to moveTo appears in each line from log until the next call.
 */
#include "io/readcontext.h"

#include "io/xmlvalues.h"
#include "score.h"

void ReadContext::moveTo(int measureNumber, int partNumber)
{
    measure = measureNumber;
    part = partNumber;
}

QString ReadContext::where() const
{
    return Score::tr("Measure %1, part %2").arg(measure).arg(part);
}

void ReadContext::log(const QString &text) const
{
    score.appendLog(where() + QLatin1String(": ") + text + QLatin1Char('\n'));
}

int ReadContext::numberIndex(const QString &number, int count, const QString &what) const
{
    const qint64 index = XmlValue::indexFromNumber(number);
    // The range test runs on the 64-bit value, before the cut to int could wrap a huge number into
    // range.
    if (index >= 0 && index < count)
        return int(index);
    log(Score::tr("%1 number %2 is outside 1 to %3; the %1 is ignored.").arg(what, number).arg(count));
    return -1;
}

int ReadContext::namedVoiceNumber(const QString &name)
{
    const QPair<int, QString> key(part, name);
    const auto found = namedVoices.constFind(key);
    if (found != namedVoices.cend())
        return *found;
    int taken = 0;
    for (auto it = namedVoices.cbegin(); it != namedVoices.cend(); ++it)
        taken += it.key().first == part;
    // A part's first name gets MaxVoices, its second MaxVoices - 1; once the slots run out,
    // further names share voice 1.
    const int number = qMax(1, MaxVoices - taken);
    namedVoices.insert(key, number);
    score.appendLog(Score::tr("Part %1: voice \"%2\" is read as voice %3.").arg(part).arg(name).arg(number) + QLatin1Char('\n'));
    return number;
}
