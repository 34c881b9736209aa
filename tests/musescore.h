#ifndef MUSESCORE_H
#define MUSESCORE_H

// MuseScore 3 as the outside program at the other end of the exchange files: how a test runs it
// and what it compares of the MusicXML files that pass between it and the program.

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace musescore {

inline QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("mscore3"));
}

// CI sets this, so that a machine without MuseScore fails the tests instead of skipping them.
inline bool required()
{
    return qEnvironmentVariable("KOLVARINE_REQUIRE_MUSESCORE") == QLatin1String("1");
}

// Runs mscore3 offscreen with `home` as its home and its XDG folders, for at most `seconds`
// (60 for one file); its exit code, or -1 when it crashed or did not finish.
inline int run(const QStringList &arguments, const QString &home, int seconds = 60)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    const QString runtime = home + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program(), arguments);
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// One line a note of a MusicXML file, sorted: part, measure, voice, onset and duration in
// quarters, pitch or "rest", the tie types and, with `lyrics`, each lyric's number and text.
inline QStringList noteLines(const QString &path, bool lyrics = false)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
        return {QStringLiteral("unreadable")};
    QStringList lines;
    const QDomNodeList parts = document.elementsByTagName(QStringLiteral("part"));
    for (int p = 0; p < parts.count(); ++p) {
        double divisions = 1;
        int m = 0;
        for (QDomElement measure = parts.item(p).firstChildElement(QStringLiteral("measure")); !measure.isNull();
             measure = measure.nextSiblingElement(QStringLiteral("measure")), ++m) {
            int position = 0;
            int last = 0;
            for (QDomElement child = measure.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                const int duration = child.firstChildElement(QStringLiteral("duration")).text().toInt();
                const QString tag = child.tagName();
                if (tag == QLatin1String("attributes") && !child.firstChildElement(QStringLiteral("divisions")).isNull())
                    divisions = child.firstChildElement(QStringLiteral("divisions")).text().toDouble();
                else if (tag == QLatin1String("backup"))
                    position -= duration;
                else if (tag == QLatin1String("forward"))
                    position += duration;
                if (tag != QLatin1String("note") || !child.firstChildElement(QStringLiteral("grace")).isNull())
                    continue;
                const bool chord = !child.firstChildElement(QStringLiteral("chord")).isNull();
                const int onset = chord ? last : position;
                if (!chord)
                    position += duration;
                last = onset;
                const QDomElement pitch = child.firstChildElement(QStringLiteral("pitch"));
                QString sound = QStringLiteral("rest");
                if (!pitch.isNull())
                    sound = pitch.firstChildElement(QStringLiteral("step")).text()
                            + pitch.firstChildElement(QStringLiteral("alter")).text()
                            + pitch.firstChildElement(QStringLiteral("octave")).text();
                QStringList ties;
                for (QDomElement tie = child.firstChildElement(QStringLiteral("tie")); !tie.isNull();
                     tie = tie.nextSiblingElement(QStringLiteral("tie")))
                    ties.append(tie.attribute(QStringLiteral("type")));
                ties.sort();
                QStringList words;
                if (lyrics) {
                    for (QDomElement lyric = child.firstChildElement(QStringLiteral("lyric")); !lyric.isNull();
                         lyric = lyric.nextSiblingElement(QStringLiteral("lyric")))
                        words.append(lyric.attribute(QStringLiteral("number")) + QLatin1Char(':')
                                     + lyric.firstChildElement(QStringLiteral("text")).text());
                }
                lines.append(QStringLiteral("part %1 measure %2 voice %3 at %4 for %5 %6 tie[%7] lyrics[%8]")
                                 .arg(p)
                                 .arg(m)
                                 .arg(child.firstChildElement(QStringLiteral("voice")).text())
                                 .arg(onset / divisions, 0, 'f', 4)
                                 .arg(duration / divisions, 0, 'f', 4)
                                 .arg(sound, ties.join(QLatin1Char(',')), words.join(QLatin1Char(','))));
            }
        }
    }
    lines.sort();
    return lines;
}

// The lyrics of each chord of `noteLines(path, true)`: MuseScore keeps a chord's lyrics on the
// chord, not on the note they were read from. Rests' lyrics are left out with `withoutRests`.
inline QStringList chordLyrics(const QStringList &lines, bool withoutRests)
{
    static const QRegularExpression line(QStringLiteral("^(.* at \\S+) for .* (\\S+) tie\\[.*\\] lyrics\\[(.*)\\]$"));
    QMap<QString, QStringList> chords;
    for (const QString &text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch() || match.captured(3).isEmpty()
            || (withoutRests && match.captured(2) == QLatin1String("rest")))
            continue;
        chords[match.captured(1)] += match.captured(3).split(QLatin1Char(','));
    }
    QStringList result;
    for (auto it = chords.begin(); it != chords.end(); ++it) {
        it->sort();
        result.append(it.key() + QLatin1Char(' ') + it->join(QLatin1Char(',')));
    }
    return result;
}

} // namespace musescore

#endif
