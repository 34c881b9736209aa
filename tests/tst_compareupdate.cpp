/*
 * Builds pairs of small scores as MusicXML text, an open ("recent") one and its update, and
 * imports the second into the first with compareUpdateScore3(). A test makes both texts with
 * build::scoreText(), edits them by string replacement where it needs something special, and reads
 * them with build::read(). It then checks the returned number, the log, the prompts asked and the
 * recent score's document. The number counts changes, and -1 means that nothing was imported. The
 * helpers look elements up anew after the import, because it may have put others in their place.
 */
#include "scorebuilder.h"
#include "testsupport.h"

#include <QTest>

// A newer MusicXML version replaces, in the open score's document, the credits and measures
// whose content changed; the others keep their hand adjustments.
class TestCompareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void logLines();
    void creditCountsDiffer();
    void oneChangedTitle();
    void creditWithoutWordsIsNoChange();
    // Qt Test calls a slot ending in _data before its namesake and runs the namesake once per row,
    // so the two names must stay in step.
    void firstPartLonger_data();
    void firstPartLonger();
    void laterPartLengthsAskNothing();
    void partCountsDiffer();
    void measureComparison_data();
    void measureComparison();
    void ownAdjustmentsAndPrintsAreNoChange();
    void fingeringsByFlag_data();
    void fingeringsByFlag();
};

namespace {

// Takes direct children in document order. Unlike elementsByTagName() it doesn't descend, so a tag
// of the same name deeper down can't distort the counts.
QList<QDomElement> elements(const QDomElement &parent, const QString &tag)
{
    QList<QDomElement> found;
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag))
        found.append(child);
    return found;
}

QDomElement root(Score *score)
{
    return score->domDocument.documentElement();
}

// The part is a zero-based index. An index past the last part gives a null element and so an empty
// list, which fails a size check rather than crashing.
QList<QDomElement> measures(Score *score, int part)
{
    return elements(elements(root(score), QStringLiteral("part")).value(part), QStringLiteral("measure"));
}

// Measure bodies by a table of changes: (part, measure) → the step of the measure's note.
build::MeasureBody changed(const QList<std::pair<int, int>> &places)
{
    // The list is captured by value, because callers pass a temporary that is gone before the body
    // is called. Indices are zero-based while the log and the number attributes start at 1: {1, 2}
    // changes measure 3 of part 2.
    return [places](int part, int measure) {
        for (const auto &[p, m] : places) {
            if (p == part && m == measure)
                return build::note("B", 1, QString(), "whole");
        }
        // Places not listed get the same body as a score built with build::wholeNote, so they
        // compare as equal.
        return build::wholeNote(part, measure);
    };
}

// The start is the log's length just before the import, which keeps whatever reading the score
// logged out of the comparison. If nothing was added, the result is empty.
QString logSince(const Score &score, int start)
{
    return score.logText.mid(start);
}

} // namespace

void TestCompareUpdate::logLines()
{
    ScriptedPrompter prompter;
    auto recent = build::read(build::scoreText(2, 3, build::wholeNote, {"Title", "Composer"}));
    // Changes measure 2 of part 1 and measure 3 of part 2, hence the result 2 and one "is
    // different" line under each part's heading.
    auto update = build::read(build::scoreText(2, 3, changed({{0, 1}, {1, 2}}), {"Title", "Composer"}));
    const int start = recent->logText.size();
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 2);
    QCOMPARE(logSince(*recent, start), QStringLiteral("Recent credit:2 Update credit:2\n"
                                                      "Part No. 1 ----\n"
                                                      "Part No. 1 Measure No. 2 is different!\n"
                                                      "Part No. 2 ----\n"
                                                      "Part No. 2 Measure No. 3 is different!\n"));
    // The replaced measures took the update's content and kept their place.
    QCOMPARE(measures(recent.get(), 0)[1].attribute(QStringLiteral("number")), QStringLiteral("2"));
    // The measure is fetched again by its index, which shows that the new content sits at the old
    // position and not at the end of the part.
    QCOMPARE(measures(recent.get(), 0)[1].elementsByTagName(QStringLiteral("step")).item(0).toElement().text(),
             QStringLiteral("B"));
    QCOMPARE(measures(recent.get(), 0).size(), 3);
    QVERIFY(prompter.asked.isEmpty());
}

// With two credits against three, the whole set is taken from the update. That counts as one
// change, not as three.
void TestCompareUpdate::creditCountsDiffer()
{
    auto recent = build::read(build::scoreText(1, 1, build::wholeNote, {"Old title", "Old composer"}));
    auto update = build::read(build::scoreText(1, 1, build::wholeNote, {"Title", "Composer", "Lyricist"}));
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 1);
    const QList<QDomElement> credits = elements(root(recent.get()), QStringLiteral("credit"));
    QCOMPARE(credits.size(), 3);
    QCOMPARE(credits[0].text(), QStringLiteral("Title"));
    QCOMPARE(credits[2].text(), QStringLiteral("Lyricist"));
    // MusicXML wants the credits before the part-list, so the new ones must go in there and not at
    // the end of the root.
    QCOMPARE(credits[2].nextSiblingElement().tagName(), QStringLiteral("part-list"));
}

// With equal numbers of credits, just the one that differs is replaced. The title has two
// credit-words, which must be exchanged together with their credit.
void TestCompareUpdate::oneChangedTitle()
{
    QString recentText = build::scoreText(1, 1, build::wholeNote, {"Title", "Composer"});
    // The replacement does nothing, without any warning, if its pattern doesn't match the text
    // from scoreText() exactly. A change to that builder's output must be followed here.
    recentText.replace(QStringLiteral("<credit-words>Title</credit-words>"),
                       QStringLiteral("<credit-words>Title<vorne-offset x=\"1\" y=\"1\"/></credit-words>"
                                      "<credit-words>Subtitle</credit-words>"));
    QString updateText = build::scoreText(1, 1, build::wholeNote, {"New title", "Composer"});
    updateText.replace(QStringLiteral("<credit-words>New title</credit-words>"),
                       QStringLiteral("<credit-words>New title</credit-words><credit-words>Subtitle</credit-words>"));
    auto recent = build::read(recentText);
    auto update = build::read(updateText);
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 1);
    const QList<QDomElement> credits = elements(root(recent.get()), QStringLiteral("credit"));
    const QList<QDomElement> words = elements(credits[0], QStringLiteral("credit-words"));
    // Two and not four: the new words take the place of the old ones instead of joining them.
    QCOMPARE(words.size(), 2);
    QCOMPARE(words[0].text(), QStringLiteral("New title"));
    QCOMPARE(words[1].text(), QStringLiteral("Subtitle"));
    QCOMPARE(credits[1].text(), QStringLiteral("Composer"));
}

// The recent credit holds a credit-type and no credit-words, while the update's has words. The
// counts are equal, one each, and the pair isn't counted as a change.
void TestCompareUpdate::creditWithoutWordsIsNoChange()
{
    QString recentText = build::scoreText(1, 1, build::wholeNote, {"Title"});
    recentText.replace(QStringLiteral("<credit-words>Title</credit-words>"),
                       QStringLiteral("<credit-type>title</credit-type>"));
    auto recent = build::read(recentText);
    auto update = build::read(build::scoreText(1, 1, build::wholeNote, {"Title"}));
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 0);
}

void TestCompareUpdate::firstPartLonger_data()
{
    QTest::addColumn<int>("recentMeasures");
    QTest::addColumn<int>("updateMeasures");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    // Measures 1, 5 and 8 differ and measures 11 and 12 are new: 3 + 2 = 5.
    QTest::newRow("10 vs 12, Yes") << 10 << 12 << int(QMessageBox::Yes) << 5;
    QTest::newRow("12 vs 10, Cancel") << 12 << 10 << int(QMessageBox::Cancel) << -1;
    // The same three measures differ and the two surplus ones at the end go, which again makes 5.
    QTest::newRow("12 vs 10, Yes") << 12 << 10 << int(QMessageBox::Yes) << 5;
}

void TestCompareUpdate::firstPartLonger()
{
    QFETCH(int, recentMeasures);
    QFETCH(int, updateMeasures);
    QFETCH(int, answer);
    QFETCH(int, result);
    ScriptedPrompter prompter;
    // The scripted answer to the one question expected. The data table carries it as an int, so it
    // is cast back here.
    prompter.buttons = {QMessageBox::StandardButton(answer)};
    auto recent = build::read(build::scoreText(1, recentMeasures));
    // All three changed indices lie below 10, the shorter length in the table, so they exist on
    // both sides in every row.
    auto update = build::read(build::scoreText(1, updateMeasures, changed({{0, 0}, {0, 4}, {0, 7}})));
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), result);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("question"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    // The recent score's number comes first, whichever is larger.
    QCOMPARE(prompter.asked[0].text,
             QStringLiteral("Numbers of measures of the original and the new scores are not the same: %1 v.s. %2.\n\n"
                            "Do you really want to import?")
                 .arg(recentMeasures)
                 .arg(updateMeasures));
    // After Cancel the result is -1 and there is no new length to check.
    if (result >= 0) {
        QCOMPARE(measures(recent.get(), 0).size(), updateMeasures);
        // Numbers running from 1 without a gap show that measures were added or removed at the
        // end.
        for (int m = 0; m < updateMeasures; ++m)
            QCOMPARE(measures(recent.get(), 0)[m].attribute(QStringLiteral("number")), QString::number(m + 1));
    }
}

// A differing length raises the question for the first part; here the second part grows from 3 to
// 4 measures, which is imported unasked and counts as one change.
void TestCompareUpdate::laterPartLengthsAskNothing()
{
    ScriptedPrompter prompter;
    const auto body = [](int part, int measure) { return build::wholeNote(part, measure); };
    QString updateText = build::scoreText(2, 3, body);
    // The second part gains a measure.
    updateText.replace(QStringLiteral("</measure></part></score-partwise>"),
                       QStringLiteral("</measure><measure number=\"4\">") + build::wholeNote(1, 3)
                           + QStringLiteral("</measure></part></score-partwise>"));
    auto recent = build::read(build::scoreText(2, 3, body));
    auto update = build::read(updateText);
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 1);
    QVERIFY(prompter.asked.isEmpty());
    QCOMPARE(measures(recent.get(), 1).size(), 4);
}

// Differing part counts stop the import before it touches anything. The credit and the first
// measure differ as well, so a partly done import would show in the document or the log.
void TestCompareUpdate::partCountsDiffer()
{
    ScriptedPrompter prompter;
    auto recent = build::read(build::scoreText(2, 2, build::wholeNote, {"Old"}));
    auto update = build::read(build::scoreText(3, 2, changed({{0, 0}}), {"New"}));
    const QString before = recent->domDocument.toString(1);
    const int logStart = recent->logText.size();
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), -1);
    QCOMPARE(prompter.askedTexts(),
             QStringList({QStringLiteral("Can't Import Update: Numbers of parts are not the same: 2 vs 3.")}));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine"));
    QCOMPARE(recent->domDocument.toString(1), before);
    QCOMPARE(logSince(*recent, logStart), QString());
}

void TestCompareUpdate::measureComparison_data()
{
    QTest::addColumn<QString>("recentBody");
    QTest::addColumn<QString>("updateBody");
    QTest::addColumn<int>("result");
    // Base for the slur and pitch rows; each variant alters a single detail of it, so that the
    // row's result rests on that detail.
    const QString slur = build::note("C", 1, "<notations><slur number=\"1\" type=\"start\" placement=\"above\"/></notations>")
                       + build::note("D", 1, "<notations><slur number=\"1\" type=\"stop\"/></notations>")
                       + build::note("E", 1) + build::note("F", 1);
    QString slurPlacement = slur;
    slurPlacement.replace(QStringLiteral("placement=\"above\""), QStringLiteral("placement=\"below\""));
    QString slurNumber = slur;
    // Renumbers just the start of the slur; the stop keeps number 1. Unlike the placement, the
    // number counts.
    slurNumber.replace(QStringLiteral("slur number=\"1\" type=\"start\""), QStringLiteral("slur number=\"2\" type=\"start\""));
    QTest::newRow("slur placement") << slur << slurPlacement << 0;
    QTest::newRow("slur number") << slur << slurNumber << 1;
    const QString backup = build::note("C", 1, QString(), "whole") + QStringLiteral("<backup><duration>4</duration></backup>")
                         + build::note("E", 2, QString(), "whole");
    QString noteInPlace = backup;
    // Both bodies keep three children, and a backup facing a note counts as no change. The next
    // row adds a fourth child, which does count.
    noteInPlace.replace(QStringLiteral("<backup><duration>4</duration></backup>"), build::note("G", 1));
    QTest::newRow("backup against note") << backup << noteInPlace << 0;
    QTest::newRow("one more child") << backup << backup + build::note("G", 2) << 1;
    QString otherPitch = slur;
    otherPitch.replace(QStringLiteral("<step>E</step>"), QStringLiteral("<step>A</step>"));
    QTest::newRow("pitch text") << slur << otherPitch << 1;
    QString beamNumber = build::note("C", 1, "<beam number=\"1\">begin</beam>", "eighth");
    QString beamOther = beamNumber;
    beamOther.replace(QStringLiteral("number=\"1\""), QStringLiteral("number=\"2\""));
    QTest::newRow("beam number") << beamNumber << beamOther << 1;
    const QString plainNote = build::note("C", 1, QString(), "whole");
    const QString directiveNote =
        build::note("C", 1, "<notations><technical><fingering>.noPrev</fingering></technical></notations>", "whole");
    // A fingering such as .noPrev is a directive. On the recent side it is passed over and kept;
    // coming from the update it counts, so the measure is replaced.
    QTest::newRow("directive of the recent side") << directiveNote << plainNote << 0;
    QTest::newRow("directive of the update side") << plainNote << directiveNote << 1;
    // A direction alone makes the measure differ, so the update takes it.
    const auto direction = [&](const QString &type) {
        return QStringLiteral("<direction placement=\"below\"><direction-type>%1</direction-type></direction>").arg(type)
             + plainNote;
    };
    const QString forte = direction(QStringLiteral("<dynamics><f/></dynamics>"));
    const QString words = direction(QStringLiteral("<words>rit.</words>"));
    QTest::newRow("same dynamic") << forte << forte << 0;
    QTest::newRow("dynamic added") << plainNote << forte << 1;
    // Dynamics are empty elements, so here the tag name, f against p, has to make the difference;
    // there is no text to compare.
    QTest::newRow("dynamic changed") << forte << direction(QStringLiteral("<dynamics><p/></dynamics>")) << 1;
    QTest::newRow("words added") << plainNote << words << 1;
    QTest::newRow("words changed") << words << direction(QStringLiteral("<words>a tempo</words>")) << 1;
}

void TestCompareUpdate::measureComparison()
{
    QFETCH(QString, recentBody);
    QFETCH(QString, updateBody);
    QFETCH(int, result);
    // Each score has a single measure, so the result is 1 if the bodies differ and 0 if not.
    auto recent = build::read(build::scoreText(1, 1, [&](int, int) { return recentBody; }));
    auto update = build::read(build::scoreText(1, 1, [&](int, int) { return updateBody; }));
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), result);
}

void TestCompareUpdate::ownAdjustmentsAndPrintsAreNoChange()
{
    // The recent side's adjustments, its directives and the page layout of either side never
    // count; they all stay.
    const QString plain = build::note("C", 1, "<notations><technical><fingering>1</fingering></technical></notations>", "whole");
    // Each adjusted note carries two fingerings, two offsets and one reversed tie. With one such
    // note in each of two measures, the counts below are 4, 4 and 2.
    QString adjusted = plain;
    adjusted.replace(QStringLiteral("<fingering>1</fingering>"),
                     QStringLiteral("<fingering>1<vorne-offset x=\"1\" y=\"2\"/></fingering>"
                                    "<fingering>.noPrev<vorne-offset x=\"1\" y=\"2\"/></fingering>"));
    adjusted.replace(QStringLiteral("</note>"), QStringLiteral("<vorne-tie-reverse/></note>"));
    auto recent = build::read(build::scoreText(1, 2, [&](int, int m) {
        // Layout goes into measure 2 here and into measure 1 of the update, so in both measures a
        // print element stands on one side only.
        return (m == 1 ? QStringLiteral("<print new-system=\"yes\"/><vorne-linebreak/>") : QString()) + adjusted;
    }));
    auto update = build::read(build::scoreText(1, 2, [&](int, int m) {
        return (m == 0 ? QStringLiteral("<print new-page=\"yes\"/>") : QString()) + plain;
    }));
    QCOMPARE(recent->compareUpdateScore3(update.get(), false), 0);
    const QDomElement recentRoot = root(recent.get());
    QCOMPARE(recentRoot.elementsByTagName(QStringLiteral("vorne-offset")).count(), 4);
    QCOMPARE(recentRoot.elementsByTagName(QStringLiteral("vorne-linebreak")).count(), 1);
    QCOMPARE(recentRoot.elementsByTagName(QStringLiteral("vorne-tie-reverse")).count(), 2);
    QCOMPARE(recentRoot.elementsByTagName(QStringLiteral("fingering")).count(), 4);
}

// The recent note has a fingering and the update's has none; the flag alone decides whether that
// is a change.
void TestCompareUpdate::fingeringsByFlag_data()
{
    QTest::addColumn<bool>("ignoreFingerings");
    QTest::addColumn<int>("result");
    QTest::newRow("fingerings count") << false << 1;
    QTest::newRow("fingerings ignored") << true << 0;
}

void TestCompareUpdate::fingeringsByFlag()
{
    QFETCH(bool, ignoreFingerings);
    QFETCH(int, result);
    const QString plain = build::note("C", 1, QString(), "whole");
    const QString fingered = build::note("C", 1, "<notations><technical><fingering>3</fingering></technical></notations>", "whole");
    auto recent = build::read(build::scoreText(1, 1, [&](int, int) { return fingered; }));
    auto update = build::read(build::scoreText(1, 1, [&](int, int) { return plain; }));
    QCOMPARE(recent->compareUpdateScore3(update.get(), ignoreFingerings), result);
    // When fingerings count, the measure is replaced and its fingering goes with it. When they are
    // ignored, the measure stays and keeps it.
    QCOMPARE(root(recent.get()).elementsByTagName(QStringLiteral("fingering")).count(), ignoreFingerings ? 1 : 0);
}

QTEST_MAIN(TestCompareUpdate)
#include "tst_compareupdate.moc"
