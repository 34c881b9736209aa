#include "collisions.h"
#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/stepstack.h"
#include "model/lyrics.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTest>

// The words of a song as the file spells them: every syllable an elided lyric holds, the
// hyphen of a word whatever its last syllable is marked, and a chord's syllable printed once,
// in staff and traditional notation, both writing directions.
class TstLyricWords : public QObject
{
    Q_OBJECT

private slots:
    void everySyllablePrinted_data();
    void everySyllablePrinted();
    void suiteElisionsPrinted_data();
    void suiteElisionsPrinted();
    void wordsJoinedAndApart_data();
    void wordsJoinedAndApart();
    void chordSyllablePrintedOnce_data();
    void chordSyllablePrintedOnce();
    void elisionsKeptThroughSaves_data();
    void elisionsKeptThroughSaves();
    void elidedLyricsMovedAndDeleted();
};

namespace {

// The texts of the lyric items in the scene, line by line, in the order of their notes.
QMap<int, QStringList> printedLines(const Score &score)
{
    QMap<int, QStringList> lines;
    for (const QList<collisions::SungSyllable> &line : collisions::sungSyllables(score)) {
        for (const collisions::SungSyllable &syllable : line) {
            const auto *item = dynamic_cast<const MyTextItem *>(syllable.lyric->item);
            if (item && itemTag(item, KeyItemType).toInt() == ItemLyric)
                lines[syllable.lyric->line].append(item->text);
        }
    }
    return lines;
}

// The lyric elements of a written file, each as one run of text: the layout between elements
// (a line break and its indent) left out, every other blank kept.
QStringList lyricElements(const QString &text)
{
    static const QRegularExpression lyric(QStringLiteral("<lyric[ >].*?</lyric>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression layout(QStringLiteral(">\\n *<"));
    QStringList found;
    for (auto match = lyric.globalMatch(text); match.hasNext();)
        found.append(match.next().captured().replace(layout, QStringLiteral("><")));
    return found;
}

} // namespace

void TstLyricWords::everySyllablePrinted_data()
{
    sweep::addDirectionAndStyleRows();
}

// "for-got" whose second note holds an empty ending syllable and "got", figures "6 5" in one
// lyric, an undertie of an empty elision, and "te a-mo" whose elided lyric goes on as a word.
void TstLyricWords::everySyllablePrinted()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(testDataPath(QStringLiteral("lyrics-elided.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    const QMap<int, QStringList> printed = printedLines(*score);
    QCOMPARE(printed.value(1), QStringList({"for", "got", "her", "prayer", "te a", "mo", "sa", "la"}));
    QCOMPARE(printed.value(2), QStringList({QStringLiteral("5"), QStringLiteral("6 5"), QStringLiteral(u"7\u203F3")}));
}

void TstLyricWords::suiteElisionsPrinted_data()
{
    sweep::addDirectionAndStyleRows();
}

// The suite's syllables of one note: a space in the text, an undertie given as the elision's
// text (one coloured), and an empty elision, which prints the undertie too.
void TstLyricWords::suiteElisionsPrinted()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML suite is not there.");
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(folder + QStringLiteral("/61j-Lyrics-Elisions.xml"), horizontal, NotationStyle(style));
    QVERIFY(score);
    QCOMPARE(printedLines(*score).value(1),
             QStringList({QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral(u"d\u203Fe"),
                          QStringLiteral(u"f\u203Fg\u203Fh")}));
}

void TstLyricWords::wordsJoinedAndApart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const char *file : {"lyrics-elided.xml", "lyrics-begin-single.xml", "lyrics-chords.xml"}) {
        for (const bool horizontal : {true, false}) {
            for (const NotationStyle style : {StaffNotation, TozanTrad})
                QTest::addRow("%s %s %s", file, horizontal ? "horizontal" : "vertical",
                              style == StaffNotation ? "staff" : "Tozan")
                    << QString::fromLatin1(file) << horizontal << int(style);
        }
    }
}

// A word's hyphen is drawn before a last syllable marked single ("mit-ten,", "Lie-bes-lied")
// and after an elided lyric whose last syllable begins a word; no syllable prints over another,
// a chord's repeated syllable neither.
void TstLyricWords::wordsJoinedAndApart()
{
    QFETCH(QString, file);
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = sweep::generated(testDataPath(file), horizontal, NotationStyle(style));
    QVERIFY(score);
    QVERIFY(!score->style->lyricsLine);
    const QStringList faults =
        collisions::findWordsWithoutHyphens(*score) + collisions::findOverprintedSyllables(*score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

void TstLyricWords::chordSyllablePrintedOnce_data()
{
    sweep::addDirectionAndStyleRows();
}

// Each note of a chord carries the chord's syllable: each prints once, and a hyphen joins
// the syllables of a word once.
void TstLyricWords::chordSyllablePrintedOnce()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score =
        sweep::generated(testDataPath(QStringLiteral("lyrics-chords.xml")), horizontal, NotationStyle(style));
    QVERIFY(score);
    QCOMPARE(printedLines(*score).value(1), QStringList({"Jin", "gle", "bell", "rock", "ing", "in", "the", "time"}));
    // "Jin-gle" and "rock-ing", each one hyphen in a short room, on the syllables' band.
    const Flow flow = score->page->flow();
    const QRectF band = collisions::sungSyllables(*score).first().first().box;
    const double low = std::min(flow.across(band.topLeft()), flow.across(band.bottomRight()));
    const double high = std::max(flow.across(band.topLeft()), flow.across(band.bottomRight()));
    const QList<QLineF> lines = collisions::syllableLines(*score);
    QCOMPARE(std::count_if(lines.begin(), lines.end(), [&](const QLineF &line) {
                 return flow.across(line.p1()) > low && flow.across(line.p1()) < high;
             }),
             2);
}

void TstLyricWords::elisionsKeptThroughSaves_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Imported, drawn, saved, reopened and exported clean: every lyric element comes back as the
// file wrote it, and the reopened score prints the same words.
void TstLyricWords::elisionsKeptThroughSaves()
{
    QFETCH(bool, horizontal);
    ScriptedPrompter prompter;
    const QString path = testDataPath(QStringLiteral("lyrics-elided.xml"));
    const std::unique_ptr<Score> score = sweep::generated(path, horizontal, TozanTrad);
    QVERIFY(score);
    const QString saved = score->updateSaveXml(ExportOwn);
    auto reopened = std::make_unique<Score>(sweep::version, 0, false);
    QVERIFY(sweep::readForCase(*reopened, path, saved, {horizontal, TozanTrad}));
    QVERIFY(reopened->generateScore());
    QCOMPARE(printedLines(*reopened), printedLines(*score));
    QVERIFY(printedLines(*reopened).value(1).contains(QStringLiteral("got")));
    QCOMPARE(reopened->updateSaveXml(ExportOwn), saved);
    const QString exported = reopened->updateSaveXml(ExportClean);
    const QStringList written = lyricElements(readTextFile(path));
    QCOMPARE(written.size(), 11);
    QCOMPARE(lyricElements(saved), written);
    QCOMPARE(lyricElements(exported), written);
}

// The edits a lyric takes, a move and a delete, undone and saved: the file keeps every lyric
// element as written, the moved one with its offset added, and the moved figures print whole.
void TstLyricWords::elidedLyricsMovedAndDeleted()
{
    ScriptedPrompter prompter;
    const QString path = testDataPath(QStringLiteral("lyrics-elided.xml"));
    const std::unique_ptr<Score> score = sweep::generated(path, true, StaffNotation);
    QVERIFY(score);
    const QStringList written = lyricElements(readTextFile(path));
    // The figures "6 5" of the second note, and "te a" opening the second measure.
    const SymbolRef figures {ItemLyric, 0, 0, 0, 1, 1};
    const SymbolRef elided {ItemLyric, 1, 0, 0, 0, 0};
    score->undoStack->push(new LyricMove(score.get(), figures, QPointF(1, 2)));
    score->undoStack->push(new DeleteLyric(score.get(), elided));
    const QStringList edited = lyricElements(score->updateSaveXml(ExportOwn));
    QCOMPARE(edited.size(), written.size() - 1);
    QVERIFY(!edited.contains(written[7]));
    const QString moved = QString(written[3]).replace(QStringLiteral("</lyric>"),
                                                      QStringLiteral("<vorne-offset x=\"1\" y=\"2\"/></lyric>"));
    QVERIFY2(edited.contains(moved), qPrintable(edited.join(u'\n')));
    auto reopened = std::make_unique<Score>(sweep::version, 0, false);
    QVERIFY(sweep::readForCase(*reopened, path, score->updateSaveXml(ExportOwn), {true, StaffNotation}));
    QVERIFY(reopened->generateScore());
    QCOMPARE(printedLines(*reopened).value(2),
             QStringList({QStringLiteral("5"), QStringLiteral("6 5"), QStringLiteral(u"7\u203F3")}));
    score->undoStack->undo();
    score->undoStack->undo();
    QCOMPARE(lyricElements(score->updateSaveXml(ExportOwn)), written);
}

QTEST_MAIN(TstLyricWords)
#include "tst_lyricwords.moc"
