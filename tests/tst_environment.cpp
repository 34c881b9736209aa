/*
 * Checks how a Kolvarine environment file in the home folder supplies page, style and part
 * settings to a newly imported score, and how a score writes such a file. The helpers build two
 * texts, the environment and a small MusicXML score; a test puts the first on disk, parses the
 * second with the import flag set and compares the score's parts, page and style. The round-trip
 * test goes the other way first: it alters a score, writes its environment and imports that into a
 * second score. The tests share one path on disk, so the file has to be in place before the parse
 * and is cleared away after each test.
 */
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"
#include "shell/mainwindow.h"
#include "testsupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTest>

namespace {

// The path is worked out anew at each call from the current home folder. The tests compare
// messages and file contents against this same path, so it has to agree with the one the program
// uses.
QString envPath()
{
    return QDir::homePath() + QStringLiteral("/KolvarineEnv.xml");
}

// Replaces the whole environment file. The text goes in as raw bytes, so broken XML and empty
// content can be written as well.
void writeEnv(const QByteArray &text)
{
    // The file object closes at the end of this function, which flushes the text to disk before a
    // score tries to read it.
    QFile file(envPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Builds one part's settings with values that test the reader: "5,5" is not a number, "True" has a
// capital letter, part-shift is a setting the import must not take, and the last element has an
// unknown name. Both %1 marks take the same name, so "Koto" gives the abbreviation "Koto.".
QString envPart(const QString &name)
{
    return QStringLiteral("<vorne-part><part-name>%1</part-name><part-abbreviation>%1.</part-abbreviation>"
                          "<part-collapse>false</part-collapse><part-whole-rest-line>true</part-whole-rest-line>"
                          "<part-shift>9</part-shift><notation-style>KotoSeiha</notation-style>"
                          "<note-font-size>5,5</note-font-size><note-width-4>0.625</note-width-4>"
                          "<part-output>True</part-output><unknown>1</unknown></vorne-part>")
        .arg(name);
}

// An imported MusicXML text with `parts` parts named after their number.
QString musicXml(int parts)
{
    // The score's part list and the part bodies grow side by side, because MusicXML ties a part's
    // name to its music through the shared id, here P1, P2 and so on.
    QString list;
    QString bodies;
    for (int p = 1; p <= parts; ++p) {
        // The part number is also its shift, so the part at index 1 is named "Part 2" and has
        // shift 2. Tests rely on this to tell an import's own shift from the 9 in the environment
        // text.
        list += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name>"
                               "<vorne-part><part-shift>%1</part-shift></vorne-part></score-part>")
                    .arg(p);
        bodies += QStringLiteral("<part id=\"P%1\"><measure number=\"1\"/></part>").arg(p);
    }
    // With zero parts both strings stay empty and the result is a score with an empty part list,
    // which surplusPartsEndTheRead uses.
    return QStringLiteral("<score-partwise><part-list>%1</part-list>%2</score-partwise>").arg(list, bodies);
}

} // namespace

// Qt Test runs the private slots as tests, calls a slot ending in _data first to get the rows for
// the test of that name, and runs cleanup after each test or row.
class TestEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void absentFileChangesNothing();
    void appliedToNewImport();
    void surplusPartsEndTheRead();
    void styleWord_data();
    void styleWord();
    void unusableFileAppliesNothing_data();
    void unusableFileAppliesNothing();
    void unreadableFileIsReported();
    void writtenAndApplied();
    void writtenForm();
    void writtenOnlyFromCurrentScore();
};

// Runs after failed tests too, so that one test's environment cannot leak into the next import.
void TestEnvironment::cleanup()
{
    // The path may hold a file or, after unreadableFileIsReported, an empty folder. The call that
    // does not fit just returns false, and so do both when nothing is there.
    QFile::remove(envPath());
    QDir().rmdir(envPath());
}

// Without a file the import succeeds, the read returns false, and names, page and style keep the
// values of the import and the defaults. A missing file is a normal state, so the user is asked
// nothing.
void TestEnvironment::absentFileChangesNothing()
{
    ScriptedPrompter prompter;
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("in.musicxml"), musicXml(2));
    score.parseScoreXml(true, false);
    QVERIFY(!score.readFailed());
    // The return value tells whether a file could be read, not whether it changed anything: it is
    // false here and for a folder in its place, but true for a readable file with useless content.
    QVERIFY(!score.readKolvarineEnv());
    QCOMPARE(score.parts[0]->partName, QStringLiteral("Part 1"));
    QVERIFY(!score.page->pageValuesDifferFrom(score.defaultPage));
    QVERIFY(!score.style->styleValuesDifferFrom(score.defaultStyle));
    QVERIFY(prompter.asked.isEmpty());
}

// Two environment parts meet a four-part import, so one score shows both what is taken from the
// file and what stays with the parts beyond it.
void TestEnvironment::appliedToNewImport()
{
    // The page, the style and two parts each carry values that the checks below look for. The
    // barline switch stands in the style element although the score keeps it on its page.
    writeEnv("<vorneltide-env>"
             "<vorne-page><horizontal>true</horizontal><measure-per-line>3</measure-per-line></vorne-page>"
             "<vorne-style><time-tick-ratio>2</time-tick-ratio><gap-voice>0.4</gap-voice>"
             "<measure-display-barline>false</measure-display-barline></vorne-style>"
             + envPart(QStringLiteral("Koto")).toUtf8() + envPart(QStringLiteral("Sangen")).toUtf8()
             + "</vorneltide-env>");
    ScriptedPrompter prompter;
    // The program's own version, as the main window hands it to a new score.
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    // The text and file name have to be set before parsing; the parse with its first argument true
    // then applies the environment file by itself, without a separate call.
    score.setXml(QStringLiteral("in.musicxml"), musicXml(4));
    score.parseScoreXml(true, false);

    QVERIFY(score.page->scoreHorizontalQ);
    QCOMPARE(score.page->measuresPerLine, 3);
    QVERIFY(!score.page->measureDisplayBarline);
    // The new import carries the program's own version: no conversion.
    QCOMPARE(score.style->timeTickRatio, 2.0);
    // QCOMPARE compares doubles with a small relative tolerance, so decimal text such as 0.4 need
    // not give the identical bit pattern.
    QCOMPARE(score.style->gapVoice, 0.4);

    QCOMPARE(score.parts[0]->partName, QStringLiteral("Koto"));
    QCOMPARE(score.parts[0]->partabbre, QStringLiteral("Koto."));
    QCOMPARE(score.parts[1]->partName, QStringLiteral("Sangen"));
    // Both parts came from the same template, so they are held to the same values; only name and
    // shift tell them apart.
    for (int p = 0; p < 2; ++p) {
        const Part *part = score.parts[p];
        // The template says false in part-collapse and true in part-whole-rest-line. The flag is
        // expected false, so it follows part-collapse here.
        QVERIFY(!part->partWholeRestLine);
        QCOMPARE(int(part->notationstyle), int(KotoSeiha));
        QCOMPARE(part->notationStyleName, QStringLiteral("KotoSeiha"));
        // A size that is no number keeps the part's own.
        QCOMPARE(part->noteFontSize, score.defaultPart->noteFontSize);
        QCOMPARE(part->noteWidth4, 0.625);
        // The word "True" does not count as true: the switch is expected off, so letter case
        // matters in the file's flags.
        QVERIFY(!part->partOutput);
        // The part shift stays as the import gave it.
        QCOMPARE(part->partShift, double(p + 1));
    }
    // Parts beyond the file's keep their own settings.
    QCOMPARE(score.parts[2]->partName, QStringLiteral("Part 3"));
    // In the file's parts this flag became false, so a true value here shows that the fourth part
    // was left alone.
    QVERIFY(score.parts[3]->partWholeRestLine);
    QCOMPARE(score.parts[3]->noteWidth4, score.defaultPart->noteWidth4);
    QVERIFY(prompter.asked.isEmpty());

    // Only the import paths apply the file.
    Score opened(QStringLiteral("5.0.0"), 1, false);
    // This score is parsed with the first argument false while the same environment file is still
    // on disk, so unchanged names and page show that the flag decides, not the file's presence.
    opened.setXml(QStringLiteral("in.vtcx"), musicXml(2));
    opened.parseScoreXml(false, false);
    QCOMPARE(opened.parts[0]->partName, QStringLiteral("Part 1"));
    QVERIFY(!opened.page->scoreHorizontalQ);
}

// Parts are matched by position. When the file has more parts than the score, reading ends at the
// first part too many, and whatever follows it in the file is not applied.
void TestEnvironment::surplusPartsEndTheRead()
{
    QByteArray text = "<vorneltide-env>";
    for (const char *name : {"A", "B", "C", "D", "E"})
        text += envPart(QLatin1String(name)).toUtf8();
    // The page element comes after the five parts. With three score parts the read stops at "D"
    // and never gets here, so the page staying vertical proves the early end.
    text += "<vorne-page><horizontal>true</horizontal></vorne-page></vorneltide-env>";
    writeEnv(text);

    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("in.musicxml"), musicXml(3));
    score.parseScoreXml(true, false);
    QCOMPARE(score.parts[2]->partName, QStringLiteral("C"));
    QVERIFY(!score.page->scoreHorizontalQ);

    // A score without parts still takes the page.
    Score empty(QStringLiteral("5.0.0"), 1, false);
    // The same five parts are surplus here too, but with no score parts at all they do not end the
    // read, and the page element after them is reached.
    empty.setXml(QStringLiteral("in.musicxml"), musicXml(0));
    empty.parseScoreXml(true, false);
    QVERIFY(empty.page->scoreHorizontalQ);
}

// Each row pairs the word in the file with the style it must give. Words are matched exactly; what
// is not a known style word falls back to KinkoSimple.
void TestEnvironment::styleWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("style");
    QTest::newRow("style word") << QStringLiteral("Traverso") << int(Traverso);
    QTest::newRow("written for an unknown code") << QStringLiteral("Undefined(Error)") << int(KinkoSimple);
    QTest::newRow("other letter case") << QStringLiteral("kinkosimple") << int(KinkoSimple);
    QTest::newRow("empty") << QString() << int(KinkoSimple);
}

// The style code and the style text are set separately: an unknown word gives the fall-back code,
// while the text keeps the word just as the file had it.
void TestEnvironment::styleWord()
{
    QFETCH(QString, word);
    QFETCH(int, style);
    writeEnv(QStringLiteral("<vorneltide-env><vorne-part><notation-style>%1</notation-style></vorne-part>"
                            "</vorneltide-env>")
                 .arg(word)
                 .toUtf8());
    // The imported part has a style of its own, so that a fall-back shows.
    Score score(QStringLiteral("5.0.0"), 0, false);
    // This import names its part inside the vorne-part element and has no outer part-name, so the
    // last check also shows that a file holding nothing but a style leaves that name alone.
    score.setXml(QStringLiteral("in.musicxml"),
                 QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"><vorne-part>"
                                "<notation-style>Fue</notation-style><part-name>Fue</part-name></vorne-part>"
                                "</score-part></part-list><part id=\"P1\"><measure number=\"1\"/></part>"
                                "</score-partwise>"));
    score.parseScoreXml(true, false);
    QCOMPARE(int(score.parts[0]->notationstyle), style);
    // For the empty row the word is a null string; QString treats null and empty as equal, so the
    // comparison holds either way.
    QCOMPARE(score.parts[0]->notationStyleName, word);
    // Settings the file does not name stay as the import gave them.
    QCOMPARE(score.parts[0]->partName, QStringLiteral("Fue"));
}

// The second row is well-formed and holds a valid page setting, so only its root element's name
// can keep it from being applied.
void TestEnvironment::unusableFileAppliesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not xml") << QByteArray("horizontal=true\n");
    QTest::newRow("other root") << QByteArray("<kolvarine-env><vorne-page><horizontal>true</horizontal></vorne-page>"
                                              "</kolvarine-env>");
    QTest::newRow("empty") << QByteArray();
}

// A file that opens but holds no usable environment is passed over silently: the read returns
// true, the import keeps its own values and the user sees no message.
void TestEnvironment::unusableFileAppliesNothing()
{
    QFETCH(QByteArray, text);
    writeEnv(text);
    ScriptedPrompter prompter;
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("in.musicxml"), musicXml(1));
    score.parseScoreXml(true, false);
    QVERIFY(score.readKolvarineEnv());
    QVERIFY(!score.page->scoreHorizontalQ);
    QCOMPARE(score.parts[0]->partName, QStringLiteral("Part 1"));
    QVERIFY(prompter.asked.isEmpty());
}

void TestEnvironment::unreadableFileIsReported()
{
    // A folder in the file's place cannot be opened as a file.
    QVERIFY(QDir().mkpath(envPath()));
    // The prompter has to exist before the parse, because the warning comes while the import
    // applies the environment.
    ScriptedPrompter prompter;
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("in.musicxml"), musicXml(1));
    // The import itself still succeeds and keeps its part; the unreadable environment costs only
    // one warning. That count is taken before the direct read further down.
    QCOMPARE(score.parseScoreXml(true, false), QStringLiteral("Unknow"));
    QVERIFY(!score.readFailed());
    QCOMPARE(score.numParts, 1);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked.first().title, QStringLiteral("Kolvarine"));
    // Only the start of the message is fixed. What follows the line break is left open, and the
    // whole text is printed if the check fails.
    QVERIFY2(prompter.asked.first().text.startsWith(QStringLiteral("Can't read file (%1)!:\n").arg(envPath())),
             qPrintable(prompter.asked.first().text));
    QVERIFY(!score.readKolvarineEnv());
}

// Three parts, each with every setting apart from the defaults and from the other parts,
// carried into a three-part import: every value returns, decimals rounded to 3 or 6 digits.
void TestEnvironment::writtenAndApplied()
{
    Score source(QStringLiteral(KOLVARINE_VERSION), 0, false);
    source.setXml(QStringLiteral("source.musicxml"), musicXml(3));
    // Parsed with the first argument false, so the source starts from its own values and not from
    // an environment on disk.
    source.parseScoreXml(false, false);
    for (int p = 0; p < 3; ++p) {
        Part *part = source.parts[p];
        // The part at index p is changed p + 1 times, so the three parts end with different
        // values. The empty abbreviation of the third part, for example, becomes
        // "-changed-changed-changed".
        for (int times = 0; times <= p; ++times) {
            changeFields(part, Part::textFields());
            changeFields(part, Part::intFields());
            changeFields(part, Part::doubleFields());
        }
        // Flags have just two values, and changing them repeatedly could lead back to the start,
        // so they stay outside the loop.
        changeFields(part, Part::boolFields());
        // The style code and the font are not covered by the field lists and are set by hand,
        // again with a different value for each part.
        part->notationstyle = NotationStyle(KotoIkuta + p);
        part->lyricsFont.setPointSize(11 + p);
    }
    // These come after the loop, which would otherwise change them again. Both have more digits
    // than the file keeps: 6.2549 returns as 6.25 and 1.23456789 as 1.23457.
    source.parts[0]->noteFontSize = 6.2549;
    source.parts[1]->noteInterval = 1.23456789;
    source.page->measuresPerLine = 5;
    source.style->gapVoice = 0.45;
    writeEnv(source.writeKolvarineEnv().toUtf8());

    // A separate score receives the values, so what it shows can have come only through the file.
    Score imported(QStringLiteral(KOLVARINE_VERSION), 1, false);
    imported.setXml(QStringLiteral("in.musicxml"), musicXml(3));
    imported.parseScoreXml(true, false);
    QCOMPARE(imported.page->measuresPerLine, 5);
    QCOMPARE(imported.style->gapVoice, 0.45);
    for (int p = 0; p < 3; ++p) {
        const Part *from = source.parts[p];
        const Part *to = imported.parts[p];
        QCOMPARE(differingFields(from, to, Part::textFields()), QStringList());
        QCOMPARE(differingFields(from, to, Part::intFields()), QStringList());
        QCOMPARE(differingFields(from, to, Part::boolFields()), QStringList());
        // The differing names come back in field order. part-shift differs in each part because
        // the file does not carry it; the first two parts add the one field whose value was
        // rounded.
        QCOMPARE(differingFields(from, to, Part::doubleFields()),
                 p == 0 ? QStringList({"note-font-size", "part-shift"})
                 : p == 1 ? QStringList({"part-shift", "note-interval"})
                          : QStringList({"part-shift"}));
        QCOMPARE(int(to->notationstyle), int(KotoIkuta + p));
        QCOMPARE(to->lyricsFont.pointSize(), 11 + p);
        // The import's own part shift.
        QCOMPARE(to->partShift, double(p + 1));
    }
    QCOMPARE(imported.parts[0]->partName, QStringLiteral("Part 1-changed"));
    QCOMPARE(imported.parts[2]->partabbre, QStringLiteral("-changed-changed-changed"));
    QCOMPARE(imported.parts[0]->noteFontSize, 6.25);
    QCOMPARE(imported.parts[1]->noteInterval, 1.23457);
}

// Fixes the text of the written file: which elements it has, in what order, and how numbers and
// styles are spelled.
void TestEnvironment::writtenForm()
{
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(QStringLiteral("in.musicxml"), musicXml(2));
    score.parseScoreXml(false, false);
    // These values cover the number formats: 5 is written without decimals, 0.925 keeps its three
    // digits, and 1234 in three digits becomes 1.23e+03.
    score.parts[0]->noteFontSize = 5;
    score.parts[0]->partWidthScale = 0.925;
    score.parts[1]->noteFontSize = 1234;
    // NotationStyleCount lies past the real styles, so the writer has no word for it. The style
    // text "Fue" is set to a different value to show that writing replaces it.
    score.parts[1]->notationstyle = NotationStyle(NotationStyleCount);
    score.parts[1]->notationStyleName = QStringLiteral("Fue");
    QDomDocument document;
    // Writing also changes the score, since it updates the style text of its parts; the last check
    // depends on this call having run.
    QVERIFY(document.setContent(score.writeKolvarineEnv()));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("vorneltide-env"));
    QStringList children;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child.tagName());
    // Page and style come before the parts. The order matters to the reader too, which may stop at
    // a surplus part and miss what follows.
    QCOMPARE(children, QStringList({"vorne-page", "vorne-style", "vorne-part", "vorne-part"}));

    const QDomElement first = root.firstChildElement(QStringLiteral("vorne-part"));
    QStringList names;
    for (QDomElement value = first.firstChildElement(); !value.isNull(); value = value.nextSiblingElement()) {
        QVERIFY(value.attributes().isEmpty());
        names.append(value.tagName());
    }
    // The complete list in order: adding, dropping or moving a part setting in the writer makes
    // this comparison fail. part-shift is not in it, which is why an import keeps its own.
    const QStringList expected = {
        "part-name", "part-abbreviation", "part-output", "part-collapse", "note-output", "notation-style",
        "instrument-key", "note-font-name", "note-font-size", "part-width-scale", "boundary-left-bottom",
        "boundary-right-top", "time-ticks", "time-ticks-16th", "lyrics-font", "lyrics-output",
        "whole-rest-output", "slur-output", "staff-note-output", "staff-note-tie-stop-output", "staff-note-beams",
        "staff-note-inverse-order", "staff-note-octave-inst", "staff-note-breath-mark", "staff-note-tremolo-line",
        "staff-note-extension-bar-dot", "staff-note-rest-note", "staff-note-lyric-start", "align-in-time",
        "note-interval", "note-width-1", "note-width-2", "note-width-4", "note-width-8", "note-width-16",
        "note-width-32",
    };
    QCOMPARE(names, expected);
    // A missing element gives an empty text, so a setting that was not written fails its
    // comparison.
    const auto text = [](const QDomElement &part, const char *name) {
        return part.firstChildElement(QLatin1String(name)).text();
    };
    QCOMPARE(text(first, "note-font-size"), QStringLiteral("5"));
    QCOMPARE(text(first, "part-width-scale"), QStringLiteral("0.925"));
    QCOMPARE(text(first, "part-collapse"), QStringLiteral("true"));
    const QDomElement second = first.nextSiblingElement(QStringLiteral("vorne-part"));
    QCOMPARE(text(second, "note-font-size"), QStringLiteral("1.23e+03"));
    QCOMPARE(text(second, "notation-style"), QStringLiteral("Undefined(Error)"));
    // The part's style text follows the word written.
    QCOMPARE(score.parts[1]->notationStyleName, QStringLiteral("Undefined(Error)"));
}

// The main window writes the current score's file whole, without a declaration; without a
// score an older file stays.
void TestEnvironment::writtenOnlyFromCurrentScore()
{
    // Catches what the window would ask, so that the last line can show that writing and removing
    // the file ask nothing.
    ScriptedPrompter prompter;
    MainWindow window;
    writeEnv("<vorneltide-env/>");
    // There is no current score yet, so this call must leave the file's text as it is.
    window.writeKolvarineEnv();
    QCOMPARE(readTextFile(envPath()), QStringLiteral("<vorneltide-env/>"));

    const QString path = QDir::homePath() + QStringLiteral("/env/in.musicxml");
    // QFile::copy does not create folders, so the target's folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(testDataPath(QStringLiteral("import-three-parts.musicxml")), path);
    QVERIFY(window.importXmlFile2(false, path));
    window.writeKolvarineEnv();
    // The file must equal the text that the score itself produces, so the window adds nothing
    // before or after it.
    QCOMPARE(readTextFile(envPath()), window.curScore()->writeKolvarineEnv());
    // The file's format has no XML declaration: the root element comes first.
    QVERIFY2(readTextFile(envPath()).startsWith(QStringLiteral("<vorneltide-env>\n <vorne-page>\n")),
             qPrintable(readTextFile(envPath()).left(80)));
    window.removeKolvarineEnv();
    QVERIFY(!QFile::exists(envPath()));
    // The second removal finds no file and must pass without a message.
    window.removeKolvarineEnv();
    QVERIFY(prompter.asked.isEmpty());
}

QTEST_MAIN(TestEnvironment)
#include "tst_environment.moc"
