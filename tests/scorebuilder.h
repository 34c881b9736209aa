/*
 * Assembles a document as text, calling a body function once for each part and measure, and can
 * parse such text into a Score. Bodies receive indices from 0, while the written ids and numbers
 * start at 1. The fixed header sets one division per quarter in 4/4 time, so a body's durations
 * count quarters and should add up to 4.
 */
#ifndef SCOREBUILDER_H
#define SCOREBUILDER_H

// Small MusicXML documents written by the tests: a number of parts and measures, each measure
// with a body of its own (a whole note of voice 1 unless the test gives another).

#include "score.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace build {

using MeasureBody = std::function<QString(int part, int measure)>;

// The step moves on with both part and measure, so neighbours differ: part 1, measure 2 gives
// index 3, an F. The remainder by 7 wraps B back to C.
inline QString wholeNote(int part, int measure)
{
    const char steps[] = "CDEFGAB";
    return QStringLiteral("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>4</duration>"
                          "<voice>1</voice><type>whole</type></note>")
        .arg(QLatin1Char(steps[(part + measure) % 7]));
}

// The duration stays 1 whatever the type says. The extra markup goes in unescaped after the type
// element, so it must be well-formed XML.
inline QString note(const QString &step, int voice, const QString &extra = QString(), const QString &type = "quarter")
{
    return QStringLiteral("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>1</duration>"
                          "<voice>%2</voice><type>%3</type>%4</note>")
        .arg(step)
        .arg(voice)
        .arg(type, extra);
}

inline QString scoreText(int parts, int measures, const MeasureBody &body = wholeNote,
                         const QStringList &creditTexts = {QStringLiteral("Title")})
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">"
                                  "<identification><encoding><software>MuseScore 4</software></encoding>"
                                  "</identification>");
    for (const QString &credit : creditTexts)
        text += QStringLiteral("<credit page=\"1\"><credit-words>%1</credit-words></credit>").arg(credit);
    text += QStringLiteral("<part-list>");
    for (int p = 0; p < parts; ++p)
        text += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p + 1);
    text += QStringLiteral("</part-list>");
    for (int p = 0; p < parts; ++p) {
        text += QStringLiteral("<part id=\"P%1\">").arg(p + 1);
        for (int m = 0; m < measures; ++m) {
            text += QStringLiteral("<measure number=\"%1\">").arg(m + 1);
            // Only the first measure of each part carries the attributes; later ones rely on them
            // still being in force.
            if (m == 0)
                text += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                       "<beat-type>4</beat-type></time></attributes>");
            text += body(p, m) + QStringLiteral("</measure>");
        }
        text += QStringLiteral("</part>");
    }
    return text + QStringLiteral("</score-partwise>\n");
}

// The text is parsed but not laid out, and a score is returned even when the reader refuses it, so
// a caller that cares must ask readFailed().
inline std::unique_ptr<Score> read(const QString &text)
{
    auto score = std::make_unique<Score>(QStringLiteral("5.0.8"), 0, false);
    score->fileText = text;
    score->parseScoreXml(false, false);
    return score;
}

} // namespace build

#endif
