#include "scene/itemtags.h"
#include "testsupport.h"

#include "io/xmlsave.h"
#include "layout/aligner.h"
#include "layout/layouter.h"
#include "layoutrun.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"

#include <QDir>
#include <QDomDocument>
#include <QGraphicsItem>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

// Damaged and hostile variants of real scores: numbers out of every range, elements lost or
// doubled, texts cut off. Reading, naming, the per-measure placement set-up and the layout
// must neither crash nor hang on any of them, and the layout leaves only finite numbers; a
// refused file only needs a message.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void mutatedScores_data();
    void mutatedScores();
    void absurdSettings_data();
    void absurdSettings();
    void clampedSettingsStayPut_data();
    void clampedSettingsStayPut();
    void hugeFilesRefusedEarly_data();
    void hugeFilesRefusedEarly();
};

namespace {

constexpr int mutantsPerFile = 6;

const QStringList hostileValues = {
    QStringLiteral("-2147483648"), QStringLiteral("2147483647"), QStringLiteral("0"),
    QStringLiteral("-1"),          QStringLiteral("99999999999"), QStringLiteral("nan"),
    QStringLiteral("inf"),         QStringLiteral("abc"),         QString(),
    QStringLiteral("33"),          QStringLiteral("9"),           QStringLiteral("1e308"),
};

QList<QDomElement> allElements(const QDomElement &root)
{
    QList<QDomElement> elements;
    QList<QDomElement> pending = {root};
    while (!pending.isEmpty()) {
        const QDomElement element = pending.takeLast();
        elements.append(element);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            pending.append(child);
    }
    return elements;
}

// One random damage to the document: a hostile value in a leaf element or attribute, a lost
// element, or a doubled one.
void damage(QDomDocument &document, QRandomGenerator &random)
{
    const QList<QDomElement> elements = allElements(document.documentElement());
    QDomElement target = elements[random.bounded(int(elements.size()))];
    const QString value = hostileValues[random.bounded(int(hostileValues.size()))];
    switch (random.bounded(4)) {
    case 0:
        if (target.firstChildElement().isNull()) {
            while (target.hasChildNodes())
                target.removeChild(target.firstChild());
            target.appendChild(document.createTextNode(value));
        }
        break;
    case 1:
        if (target.attributes().count() > 0) {
            // By name: the attribute map's own order changes from run to run.
            QStringList names;
            for (int i = 0; i < target.attributes().count(); ++i)
                names.append(target.attributes().item(i).nodeName());
            names.sort();
            target.setAttribute(names[random.bounded(int(names.size()))], value);
        }
        break;
    case 2:
        if (target != document.documentElement())
            target.parentNode().removeChild(target);
        break;
    default:
        if (target != document.documentElement())
            target.parentNode().insertAfter(target.cloneNode(true), target);
        break;
    }
}

void exercise(Score &score)
{
    const QList<NotationStyle> styles = {KinkoTrad, TozanTrad, Fue, KotoSeiha, SangenIkuta,
                                         SangenYamada, ShamisenBunka, Doremi, Percussion};
    for (const NotationStyle style : styles) {
        for (Part *part : std::as_const(score.parts))
            part->notationstyle = style;
        score.setNoteScales();
        score.setNoteNames();
        score.setOctaveInstruction();
        score.setLongRepeatNoteVisibility();
    }
    for (Measure *measure : std::as_const(score.measures)) {
        measure->layouter->setUpLayouter();
        measure->aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions,
                                     measure->measureDuration);
    }
    // The whole regeneration, in both writing directions, lyrics joined by held lines in one
    // and by hyphens in the other.
    for (const bool horizontal : {true, false}) {
        score.page->scoreHorizontalQ = horizontal;
        score.style->lyricsLine = horizontal;
        QVERIFY(score.generateScore());
    }
}

// A score file of one part and two measures of notes, with one setting written as `value`:
// `where` is "page", "style" or "part" for a setting element, "paper-custom" or "margin" for an
// attribute of those elements (the custom paper chosen then).
QString scoreWithSetting(const QString &where, const QString &name, const QString &value)
{
    const QString element = QStringLiteral("<%1>%2</%1>").arg(name, value);
    const QString attribute = QStringLiteral("<%1 %2=\"%3\"/>").arg(where, name, value);
    const bool isAttribute = where == QLatin1String("paper-custom") || where == QLatin1String("margin");
    const QString page = isAttribute ? QStringLiteral("<paper-size>6</paper-size>") + attribute
                                     : where == QLatin1String("page") ? element : QString();
    const QString note = QStringLiteral(
        "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>");
    QString measures;
    for (int m = 1; m <= 2; ++m) {
        measures += QStringLiteral("<measure number=\"%1\">").arg(m);
        if (m == 1)
            measures += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                       "<beat-type>4</beat-type></time></attributes>");
        measures += note.repeated(4) + QStringLiteral("</measure>");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                          "<vorne-property><creation-program version=\"5.0.8\"/></vorne-property>"
                          "<part-list><score-part id=\"P1\"><part-name>Flute</part-name><vorne-part>"
                          "<notation-style>TozanTrad</notation-style>%1</vorne-part></score-part></part-list>"
                          "<part id=\"P1\">%2</part><vorne-page>%3</vorne-page><vorne-style>%4</vorne-style>"
                          "</score-partwise>")
        .arg(where == QLatin1String("part") ? element : QString(), measures, page,
             where == QLatin1String("style") ? element : QString());
}

const QStringList absurdValues = {QStringLiteral("nan"), QStringLiteral("inf"),         QStringLiteral("-inf"),
                                 QStringLiteral("0"),   QStringLiteral("-1"),          QStringLiteral("1e15"),
                                 QStringLiteral("-2147483648"), QStringLiteral("2147483647")};

// Rows of every absurd value for each setting of a list: where it is written, its element,
// the name its log line gives, and whether the integer limits are all that can read as huge
// (an integer setting reads "1e15" as no number, 0).
template<typename Owner, typename T>
void addSettingRows(const char *where, const QList<SettingsField<Owner, T>> &fields)
{
    for (const auto &field : fields) {
        for (const QString &value : absurdValues) {
            QTest::addRow("%s %s=%s", where, field.element, qPrintable(value))
                << QString::fromLatin1(where) << QString::fromLatin1(field.element) << value
                << QString::fromLatin1(field.element) << std::is_same_v<T, int>;
        }
    }
}

// The note items drawn inside the scene rectangle of some page.
int notesOnPages(const Score &score)
{
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible() || itemTag(item, KeyItemType).toInt() != ItemNote || !itemTag(item, KeyItemType).isValid())
            continue;
        for (int n = 0; n < score.page->nPages; ++n) {
            if (pageSceneRect(score, n).intersects(item->sceneBoundingRect())) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

void TestHostileFiles::absurdSettings_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("integral");
    addSettingRows("page", Page::doubleFields());
    addSettingRows("page", Page::intFields());
    addSettingRows("style", Style::doubleFields());
    addSettingRows("style", Style::intFields());
    addSettingRows("part", Part::doubleFields());
    addSettingRows("part", Part::intFields());
    for (const char *where : {"paper-custom", "margin"}) {
        const QStringList sides = QLatin1String(where) == QLatin1String("margin")
            ? QStringList {QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("bottom"), QStringLiteral("right")}
            : QStringList {QStringLiteral("x"), QStringLiteral("y")};
        for (const QString &side : sides) {
            for (const QString &value : absurdValues) {
                QTest::addRow("%s %s=%s", where, qPrintable(side), qPrintable(value))
                    << where << side << value << QStringLiteral("%1 %2").arg(QLatin1String(where), side) << false;
            }
        }
    }
}

// A setting far out of its range is read at the nearer bound with one log line naming it; the
// score then lays out in both directions with its notes on a page and exports to PDF and SVG.
void TestHostileFiles::absurdSettings()
{
    QFETCH(QString, where);
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, setting);
    QFETCH(bool, integral);
    ScriptedPrompter prompter;
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setXml(QStringLiteral("absurd.vtcx"), scoreWithSetting(where, element, value));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));

    // Nothing the read left is outside its range.
    QList<ClampedSetting> left;
    score.page->clampToRanges(&left);
    score.style->clampToRanges(&left);
    score.parts.first()->clampToRanges(&left);
    QVERIFY2(left.isEmpty(), qPrintable(left.value(0).name));
    // A dynamics scale below its range keeps reading as 1, as it always has; a negative note
    // font size or part width scale keeps the part's value.
    const bool keptRule = (element == QLatin1String("dynamics-scale") || element == QLatin1String("note-font-size")
                           || element == QLatin1String("part-width-scale"))
        && value.startsWith(QLatin1Char('-'));
    const bool huge = !keptRule && (value.endsWith(QLatin1String("47")) || value.endsWith(QLatin1String("48"))
        || (value == QLatin1String("1e15") && !integral));
    const qsizetype lines = score.logText.count(QStringLiteral("\"%1\"").arg(setting));
    QVERIFY2(lines <= 1, qPrintable(score.logText));
    if (huge)
        QVERIFY2(lines == 1, qPrintable(score.logText));

    for (const bool horizontal : {true, false}) {
        score.page->scoreHorizontalQ = horizontal;
        QVERIFY(score.generateScore());
        const int notes = notesOnPages(score);
        QVERIFY2(notes >= 8, qPrintable(QString::number(notes)));
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("absurd.pdf"));
    QVERIFY(score.exportPdfFile(pdf));
    QVERIFY(score.exportSvgFile(folder.filePath(QStringLiteral("absurd.svg"))));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestHostileFiles::mutatedScores_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = corpusPath();
    if (folder.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
}

void TestHostileFiles::mutatedScores()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    QDomDocument original;
    QVERIFY(original.setContent(readTextFile(path)));
    // The same damage on every run, so that a failure can be repeated.
    QRandomGenerator random(qHash(QFileInfo(path).fileName()));
    for (int mutant = 0; mutant < mutantsPerFile; ++mutant) {
        QDomDocument document = original.cloneNode(true).toDocument();
        const int damages = 1 + random.bounded(8);
        for (int d = 0; d < damages; ++d)
            damage(document, random);
        // Attributes in name order: the document's own order changes from run to run.
        QString text = xmlSaveText(document);
        if (mutant == mutantsPerFile - 1)
            text.truncate(random.bounded(int(text.size())));

        Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
        score.setXml(path, text);
        score.parseScoreXml(false, false);
        if (score.readFailed()) {
            // Damage can only break the XML or lose the root; the refusal says which.
            const bool named = score.readError.startsWith(QLatin1String("The file is not well-formed XML (line "))
                || score.readError.contains(QLatin1String("holds no \"score-partwise\""))
                || score.readError.contains(QLatin1String("holds no MusicXML score"));
            QVERIFY2(named, qPrintable(score.readError));
            QVERIFY(score.measures.isEmpty() && score.parts.isEmpty());
            continue;
        }
        exercise(score);
        const QString fault = layOutEveryWay(score);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("mutant %1: %2").arg(mutant).arg(fault)));
    }
}

void TestHostileFiles::clampedSettingsStayPut_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    // A paper taken at its smallest size squeezes the header band and its pad; a huge one
    // squeezes the margins.
    QTest::newRow("zero paper") << QStringLiteral("paper-custom") << QStringLiteral("x") << QStringLiteral("0");
    QTest::newRow("NaN paper") << QStringLiteral("paper-custom") << QStringLiteral("y") << QStringLiteral("nan");
    QTest::newRow("infinite paper") << QStringLiteral("paper-custom") << QStringLiteral("x") << QStringLiteral("inf");
    QTest::newRow("tiny paper") << QStringLiteral("paper-custom") << QStringLiteral("x") << QStringLiteral("1e-300");
    QTest::newRow("huge margin") << QStringLiteral("margin") << QStringLiteral("left") << QStringLiteral("1e15");
}

// A setting that the read took into its range is saved as it was taken and read back the same:
// the second read changes nothing more, logs nothing, and saves the same bytes.
void TestHostileFiles::clampedSettingsStayPut()
{
    QFETCH(QString, where);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    ScriptedPrompter prompter;
    Score first(QStringLiteral(KOLVARINE_VERSION), 0, false);
    first.setXml(QStringLiteral("clamped.vtcx"), scoreWithSetting(where, attribute, value));
    first.parseScoreXml(false, false);
    QVERIFY2(!first.readFailed(), qPrintable(first.readError));
    QVERIFY2(first.logText.contains(QStringLiteral("\"%1 %2\"").arg(where, attribute)), qPrintable(first.logText));
    const QString saved = first.updateSaveXml(ExportOwn);

    Score second(QStringLiteral(KOLVARINE_VERSION), 0, false);
    second.setXml(QStringLiteral("clamped.vtcx"), saved);
    second.parseScoreXml(false, false);
    QVERIFY2(!second.readFailed(), qPrintable(second.readError));
    QVERIFY2(second.logText.isEmpty(), qPrintable(second.logText));
    QVERIFY(!second.page->pageValuesDifferFrom(first.page));
    QCOMPARE(second.page->headerAreaWidth, first.page->headerAreaWidth);
    QCOMPARE(second.page->headerBottomPad, first.page->headerBottomPad);
    QCOMPARE(withoutSaveTime(second.updateSaveXml(ExportOwn)), withoutSaveTime(saved));
}

namespace {

// Writes a score of `parts` parts of `measures` measures of one note each, and `words` words
// spread over each part's measures, a piece at a time, so that the test holds no more of it in
// memory than the file system does.
bool writeHugeScore(const QString &path, int parts, int measures, bool scoreFile, int words)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n");
    if (scoreFile)
        file.write("<vorne-property><creation-program version=\"5.0.8\"/></vorne-property>\n");
    file.write("<part-list>");
    for (int p = 1; p <= parts; ++p)
        file.write(QStringLiteral("<score-part id=\"P%1\"><part-name>Part</part-name></score-part>").arg(p).toUtf8());
    file.write("</part-list>\n");
    const QByteArray note = "<note><rest/><duration>4</duration><type>whole</type></note>";
    for (int p = 1; p <= parts; ++p) {
        file.write(QStringLiteral("<part id=\"P%1\">\n").arg(p).toUtf8());
        QByteArray chunk;
        for (int m = 1; m <= measures; ++m) {
            chunk += "<measure number=\"" + QByteArray::number(m) + "\">";
            for (qint64 w = qint64(words) * (m - 1) / measures; w < qint64(words) * m / measures; ++w)
                chunk += "<direction><direction-type><words>w" + QByteArray::number(w) + "</words></direction-type></direction>";
            chunk += note + "</measure>\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
        file.write("</part>\n");
    }
    file.write("</score-partwise>\n");
    return file.flush() && file.error() == QFile::NoError;
}

// How much the resident size may grow while a huge file is refused, in megabytes. Under
// AddressSanitizer freed memory waits in a quarantine of up to 256 MB before it is reused, so
// there the bound is the 512 MB a refusal may take at most.
#if defined(__SANITIZE_ADDRESS__)
constexpr double refusalGrowth = 512.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double refusalGrowth = 512.0;
#else
constexpr double refusalGrowth = 64.0;
#endif
#else
constexpr double refusalGrowth = 64.0;
#endif

// The largest resident size of the process so far, in megabytes.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

void TestHostileFiles::hugeFilesRefusedEarly_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("measures");
    QTest::addColumn<bool>("scoreFile");
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("messagePart");
    const QString measuresPast = QStringLiteral("more than 48000 measures");
    QTest::newRow("ten times the limit") << 3 << 200000 << false << 0 << measuresPast;
    QTest::newRow("a million measures") << 1 << 1000000 << false << 0 << measuresPast;
    QTest::newRow("score file ten times the limit") << 3 << 200000 << true << 0 << measuresPast;
    // Few measures, but each holds thousands of words, which would keep clear of each other.
    QTest::newRow("a hundred thousand words in ten measures")
        << 1 << 10 << false << 100000 << QStringLiteral("more than 200 directions");
    QTest::newRow("score file, a hundred thousand words in ten measures")
        << 1 << 10 << true << 100000 << QStringLiteral("more than 200 directions");
    // Within every count, but too many elements together for the memory and time of opening.
    QTest::newRow("150 words in each of 5 000 measures")
        << 1 << 5000 << false << 750000 << QStringLiteral("The score is too large to open");
}

// A file far past the size limit is refused with the limit's message while it is read, without
// being built in memory; the score it was to open stays empty. How fast it is refused is the
// benchmark's to measure (bench_refusal): a clock here fails on a loaded or sanitized machine.
void TestHostileFiles::hugeFilesRefusedEarly()
{
    QFETCH(int, parts);
    QFETCH(int, measures);
    QFETCH(bool, scoreFile);
    QFETCH(int, words);
    QFETCH(QString, messagePart);
    QTemporaryDir folder;
    const QString path = folder.filePath(scoreFile ? QStringLiteral("huge.vtcx") : QStringLiteral("huge.musicxml"));
    QVERIFY(writeHugeScore(path, parts, measures, scoreFile, words));

    ScriptedPrompter prompter;
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    const double peakBefore = peakMegabytes();
    QVERIFY(!(scoreFile ? score.readFile(path) : score.readMusicXmlFile(path)));
    // The file itself is tens of megabytes: none of it stays, and nothing was built from it.
    QVERIFY2(peakMegabytes() - peakBefore < refusalGrowth, qPrintable(QString::number(peakMegabytes() - peakBefore)));
    QVERIFY(score.fileText.isEmpty());
    QVERIFY(score.parts.isEmpty());
    QCOMPARE(prompter.askedTexts().size(), 1);
    QVERIFY2(prompter.askedTexts().first().contains(messagePart),
             qPrintable(prompter.askedTexts().first()));
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
