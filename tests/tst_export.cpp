/*
 * Exports scores as SVG, PDF and MusicXML and reads the results back to compare them with the
 * scene, the expected file names and the messages shown. A test typically loads a fixture, sets up
 * its pages, builds the scene and exports; helpers then parse the SVG as XML, question the PDF
 * through the poppler tools or turn pages into pixels. Some tests call the score directly, others
 * go through the main window's commands with scripted answers. Paper and style settings have to be
 * in place before the scene is built, since the export follows that layout. The files go into
 * folders under the home folder, usually one for each data row.
 */
#include "testsupport.h"

#include "model/credit.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/mytextitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/mainwindow.h"
#include "shell/partdialog.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The pages of a score written as SVG files and as a PDF document, read back: the files and
// their names, sizes and contents; the sheets of a PDF by pdfinfo; the commands of the main
// window; and exports that cannot be written.
class TestExport : public QObject
{
    Q_OBJECT
private slots:
    // Note names written into the score's own lyrics.
    void pdfEmbedsLyricFont_data();
    // Reads the note names back as lyrics before exporting, so the lyric font has to be registered
    // first.
    void pdfEmbedsLyricFont();
    void museScoreShowsNoteNameLyrics();
    void svgFiles_data();
    void svgFiles();
    void svgPageContents_data();
    void svgPageContents();
    void pdfSheets_data();
    void pdfSheets();
    void customPaperFillsItsSheet();
    void pdfGlyphsAsEmbeddedFonts_data();
    void pdfGlyphsAsEmbeddedFonts();
    void svgGlyphsDefinedOnce_data();
    void svgGlyphsDefinedOnce();
    void existingSvgTargets_data();
    void existingSvgTargets();
    void screenOnlyMarksLeftOut();
    void exportBuildsAtMostOnceEachWay_data();
    void exportBuildsAtMostOnceEachWay();
    void failedCommit_data();
    void failedCommit();
    void commands();
    void musicXmlExports_data();
    void musicXmlExports();
    void chosenNamesGetTheirEnding_data();
    void chosenNamesGetTheirEnding();
    void completedNameAsksBeforeReplacing_data();
    void completedNameAsksBeforeReplacing();
    // The MuseScore exchange exports of a saved score file.
    void noteNameExportKeepsScoreFile();
    // The exchange file has a fixed path in the home folder that several tests use, so this test
    // has to clear away the folder it puts there.
    void unwritableExchangeFile();

private:
    // Answers what the fixture's build says (its parts name no note font).
    ScriptedPrompter quiet;
};

namespace {

// Turns a path relative to the home folder into an absolute one; nothing is created.
QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// Creates the folders on the way, replaces any older content and returns the absolute path, which
// tests compare with the paths in messages.
QString writeBytes(const QString &relative, const QByteArray &bytes)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return target;
}

// Names only, sorted, without folders or hidden files, so a test can compare the result with a
// plain list. A folder that does not exist gives an empty list.
QStringList filesIn(const QString &relative)
{
    return QDir(home(relative)).entryList(QDir::Files, QDir::Name);
}

// The fixture laid out on `pages` pages: a page break after file measures 2, 7, 8 and 9
// in turn.
void build(Score &score, bool horizontal, int pages)
{
    // Callers set paper, landscape and roll before calling. The writing direction and breaks are
    // set here after the parse, and the scene is built last, from all of them.
    const QString path = testDataPath(QStringLiteral("scene-run.xml"));
    score.setXml(path, readTextFile(path));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    // A fixed date makes the credit line's text predictable, so svgPageContents can look for it
    // word by word.
    score.creditDate = QDate(2026, 3, 4);
    // Indexes count from 0, so file measures 2, 7, 8 and 9 are 1, 6, 7 and 8. Three pages use the
    // first two breaks; the four entries allow five pages at most.
    const int breaks[] = {1, 6, 7, 8};
    for (int n = 0; n < pages - 1; ++n)
        score.measures[breaks[n]]->userBreakType = BreakPage;
    // The breaks take effect only through this build, which lays out the pages that an export then
    // shows.
    score.generateScore();
}

// A file that is missing or not well-formed gives an empty document, so callers see no texts or
// elements and their checks fail there.
QDomDocument svgDocument(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

// White space is collapsed here and in sceneTexts alike, so the two lists can be compared without
// regard to line breaks or padding.
QStringList svgTexts(const QString &path)
{
    QStringList texts;
    const QDomNodeList nodes = svgDocument(path).elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < nodes.size(); ++i)
        texts.append(nodes.at(i).toElement().text().simplified());
    return texts;
}

// The visible texts of the scene standing on page n.
QStringList sceneTexts(const Score &score, int n)
{
    QStringList texts;
    // A text belongs to the page that holds the centre of its box, so one that reaches over a page
    // edge is still counted for one page.
    const QRectF page = pageSceneRect(score, n);
    for (QGraphicsItem *item : score.scene->items()) {
        // The cast gives null for items that are not texts, and blank texts are left out because
        // an export need not show them.
        const auto *text = dynamic_cast<MyTextItem *>(item);
        if (text && item->isVisible() && !text->text.trimmed().isEmpty()
            && page.contains(item->sceneBoundingRect().center()))
            texts.append(text->text.simplified());
    }
    return texts;
}

// pdfinfo's account of a PDF: the page count and each page's size in points and rotation.
struct PdfInfo
{
    // -1 means that pdfinfo did not run or its output had no page count, which keeps a failure to
    // read apart from any real count.
    int pages = -1;
    QList<QSizeF> sizes;
};

// Asks for pages 1 to 999, because pdfinfo lists the size of each page only when it is given a
// page range.
PdfInfo pdfInfo(const QString &path)
{
    PdfInfo info;
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("999"), path});
    // Any failure returns the untouched result, whose count of -1 lets the caller name the missing
    // tool.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return info;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The multiline option lets ^ match at the start of each line, since the output is one long
    // text.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch count = pages.match(out);
    if (count.hasMatch())
        info.pages = count.captured(1).toInt();
    // The sizes arrive in page order, in points. A line such as "Page 1 size: 595.28 x 841.89 pts"
    // gives one entry.
    for (auto it = size.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        info.sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return info;
}

// A PDF page as a small grey picture, for comparing what two documents show.
QByteArray pdfPicture(const QString &path)
{
    // Draws page 1 at 20 dots per inch. At that size a page is small enough to compare byte by
    // byte, while a wrong scale or margin would still show.
    QProcess process;
    const QString out = path + QStringLiteral("-picture");
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("20"),
                                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), QStringLiteral("-singlefile"), path, out});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    // With -gray and -singlefile the tool adds just .pgm to the name it was given. An empty result
    // means that the tool failed.
    return fileBytes(out + QStringLiteral(".pgm"));
}

// Page 1 of the scene written as PDF through a picture: a picture records every glyph as its
// path, so the page shows what the path route draws.
bool writePathRoutePdf(const Score &score, const QString &path)
{
    // Draws the page into the picture first and replays that into the PDF. Going through the
    // picture is what turns glyphs into paths; drawing straight into the writer would not give
    // this reference.
    QPicture picture;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    // The writer uses the same resolution as the program's texts, so that font sizes mean the same
    // on both sides.
    writer.setResolution(textResolution());
    writer.setPageSize(QPageSize(score.page->pageSize, QPageSize::Millimeter));
    // Without margins the writer's area is the whole sheet, so the page fills it as in the
    // program's own export.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QRectF target(0, 0, writer.width(), writer.height());
    QPainter recorder(&picture);
    score.scene->render(&recorder, target, pageSceneRect(score, 0));
    // Recording has to end before the picture is replayed, or it would be incomplete.
    recorder.end();
    QPainter painter(&writer);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

// Whether pixel (x, y) of a raster lies on an edge: a dark and a light pixel around it.
bool onEdge(const QImage &image, int x, int y)
{
    // Looks at the pixel and its eight neighbours, so callers must stay one pixel away from the
    // border. Values 20 and 230 in that square make an edge; a flat grey of 200 does not, since
    // nothing there is below 128.
    int darkest = 255, lightest = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int grey = qGray(image.pixel(x + dx, y + dy));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return darkest < 128 && lightest >= 128;
}

// The pixels where two rasters differ by more than half the grey scale away from the edges of
// both: what is more than a one-pixel rim. (Poppler draws a faint seam, lighter than half grey,
// where two contours of one glyph abut; the path route fills the same edge without one.)
int differencesOffTheRims(const QImage &a, const QImage &b)
{
    // Both rasters must have the same size, which callers check first. The outermost rows and
    // columns are skipped because onEdge reads one pixel further out.
    int count = 0;
    for (int y = 1; y + 1 < a.height(); ++y) {
        for (int x = 1; x + 1 < a.width(); ++x) {
            // Half the grey scale is 127, so 0 against 255 counts and 100 against 200 does not. A
            // pixel on an edge in either raster is forgiven, which allows for slightly different
            // smoothing.
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 127 && !onEdge(a, x, y) && !onEdge(b, x, y))
                ++count;
        }
    }
    return count;
}

// Page 1 of the scene as the SVG that QSvgGenerator writes by itself, every glyph a path.
QByteArray pathRouteSvg(const Score &score)
{
    // Renders the scene directly, without the program's own glyph definitions, and so gives the
    // reference for how an exported page must look.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(textResolution());
    // The page background is for the screen. It is turned off for the drawing and on again below,
    // because the tests go on using the same score.
    score.page->setDrawBackgroundEnabled(false);
    const QSizeF size = pageSceneRect(score, 0).size();
    // The view box starts at 0,0 whatever the page's place in the scene, so the picture has the
    // same origin as an exported file.
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    QPainter painter(&generator);
    score.scene->render(&painter, QRectF(QPointF(0, 0), size), pageSceneRect(score, 0));
    // The generator finishes its document when the painter ends, so the buffer is complete only
    // after this.
    painter.end();
    score.page->setDrawBackgroundEnabled(true);
    return buffer.data();
}

// An SVG drawn by Qt's own renderer in grey on white, three pixels to a unit.
QImage svgRaster(const QByteArray &svg)
{
    // An SVG that the renderer rejects gives a null image, which callers test before they compare.
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // Three pixels to a unit make thin strokes wide enough to have an inside. At one pixel nearly
    // everything would count as an edge and differences would go unseen.
    QImage image((renderer.viewBoxF().size() * 3).toSize(), QImage::Format_Grayscale8);
    // A new image holds undefined pixels, so it needs a white ground before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The note-font glyphs that the scene paints on page 1.
int glyphItemsOnFirstPage(const Score &score)
{
    int count = 0;
    for (QGraphicsItem *item : score.scene->items(pageSceneRect(score, 0))) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        // Adds 1 when the item is a glyph, visible and has a font that could be loaded; the other
        // items add 0. This is the number of uses that an SVG of the page must have.
        count += glyph && glyph->isVisible() && glyph->renderer()->isValid();
    }
    return count;
}

// The ids of the definitions an SVG file holds, and the ids its uses name, in order.
QPair<QStringList, QStringList> svgDefinitionsAndUses(const QString &path)
{
    // Collects both lists without removing duplicates, so a test can see a glyph that was defined
    // twice and count how often glyphs are placed.
    const QDomDocument document = svgDocument(path);
    QStringList defined;
    const QDomElement defs = document.documentElement().firstChildElement(QStringLiteral("defs"));
    for (QDomElement glyph = defs.firstChildElement(); !glyph.isNull(); glyph = glyph.nextSiblingElement())
        defined.append(glyph.attribute(QStringLiteral("id")));
    QStringList used;
    const QDomNodeList uses = document.elementsByTagName(QStringLiteral("use"));
    // The document is read without namespace handling, so the attribute keeps its xlink: prefix.
    // mid(1) drops the # before the id.
    for (int i = 0; i < uses.size(); ++i)
        used.append(uses.at(i).toElement().attribute(QStringLiteral("xlink:href")).mid(1));
    return {defined, used};
}

// An SVG transform attribute: the matrix and translations QSvgGenerator and the glyph uses write.
QTransform svgTransform(const QString &attribute)
{
    // Knows matrix and translate, with numbers separated by spaces or commas; other kinds of
    // transform are passed over.
    static const QRegularExpression call(QStringLiteral("(matrix|translate)\\(([^)]*)\\)"));
    QTransform transform;
    // In SVG the last transform in the list acts on a point first. QTransform applies the left
    // factor first, so each new one is multiplied in from the left.
    for (auto match = call.globalMatch(attribute); match.hasNext();) {
        const auto found = match.next();
        QList<double> v;
        for (const QString &number : found.captured(2).split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts))
            v.append(number.toDouble());
        // A matrix needs exactly six numbers. A translate with one number moves along x only, as
        // v.value(1) gives 0 for a missing second one.
        if (found.captured(1) == QLatin1String("matrix") && v.size() == 6)
            transform = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]) * transform;
        else if (v.size() >= 1)
            transform = QTransform::fromTranslate(v[0], v.value(1)) * transform;
    }
    return transform;
}

// Each glyph use of an SVG file in document order: the glyph's element id (the definition's
// id past its font number) and where it stands on the page, every enclosing transform applied.
QList<QPair<QString, QTransform>> svgUsePlaces(const QString &path)
{
    QList<QPair<QString, QTransform>> places;
    const QDomNodeList uses = svgDocument(path).elementsByTagName(QStringLiteral("use"));
    for (int i = 0; i < uses.size(); ++i) {
        // Climbs from the use to the root and appends each parent's transform on the right, so the
        // innermost acts first. The climb ends at the document node, which is not an element.
        QTransform transform;
        for (QDomNode node = uses.at(i); node.isElement(); node = node.parentNode())
            transform *= svgTransform(node.toElement().attribute(QStringLiteral("transform")));
        // Past the font number, characters other than letters and digits are "_" and four hex digits.
        const QString href = uses.at(i).toElement().attribute(QStringLiteral("xlink:href"));
        // Everything up to the first hyphen is the font number. An id without a hyphen would still
        // lose its #, since indexOf then gives -1 and mid starts at 0.
        QString id = href.mid(href.indexOf(QLatin1Char('-')) + 1);
        // Turns an escape back into its character, so _002d becomes a hyphen. The search goes on
        // one character after the replacement, so an underscore that came from _005f is not taken
        // as the start of a new escape.
        static const QRegularExpression escaped(QStringLiteral("_([0-9a-f]{4})"));
        for (auto match = escaped.match(id); match.hasMatch(); match = escaped.match(id, match.capturedStart() + 1))
            id.replace(match.capturedStart(), 5, QChar(match.captured(1).toUShort(nullptr, 16)));
        places.append({id, transform});
    }
    return places;
}

// The note-font glyphs the scene paints on page `n`, in the order it paints them, placed on
// the page.
QList<QPair<QString, QTransform>> sceneGlyphPlaces(const Score &score, int n)
{
    // Takes the glyphs by the same conditions as glyphItemsOnFirstPage, but keeps their order and
    // place so they can be matched one to one with the uses in a file.
    const QRectF page = pageSceneRect(score, n);
    QList<QPair<QString, QTransform>> places;
    // Ascending order is the order of painting, from the bottom up. The default order is the
    // reverse and would not match the file.
    for (QGraphicsItem *item : score.scene->items(page, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder)) {
        const auto *glyph = dynamic_cast<const FontGlyphItem *>(item);
        if (glyph && glyph->isVisible() && glyph->renderer()->isValid())
            places.append({glyph->elementId(), glyph->sceneTransform() * QTransform::fromTranslate(-page.x(), -page.y())});
    }
    return places;
}

// Two placements alike to the six digits the files keep.
bool samePlace(const QTransform &a, const QTransform &b)
{
    // Compares the four matrix values and the two offsets one after the other.
    const double ours[] = {a.m11(), a.m12(), a.m21(), a.m22(), a.dx(), a.dy()};
    const double theirs[] = {b.m11(), b.m12(), b.m21(), b.m22(), b.dx(), b.dy()};
    for (int i = 0; i < 6; ++i) {
        // The tolerance is a thousandth of the value but never less than 0.001: a scale of 0.5 may
        // be off by 0.001, an offset of 400 by 0.4.
        if (std::abs(ours[i] - theirs[i]) > 1e-3 * std::max(1.0, std::abs(ours[i])))
            return false;
    }
    return true;
}

// A folder in which new files can be made but no entry renamed or replaced, root included:
// a save into it opens and writes its temporary and fails only at the final rename.
class AppendOnlyFolder
{
public:
    // Sets the flag at once and remembers whether that worked, since it depends on the file system
    // and on the user's rights.
    explicit AppendOnlyFolder(const QString &path) : path(path) { active = setFlag(true); }
    ~AppendOnlyFolder()
    {
        // Cleared only if it was set here. A folder left append-only could not be emptied or
        // reused later.
        if (active)
            setFlag(false);
    }
    // Copying is ruled out, because the first copy to go would clear the flag while the other
    // still counts on it.
    AppendOnlyFolder(const AppendOnlyFolder &) = delete;
    AppendOnlyFolder &operator=(const AppendOnlyFolder &) = delete;

    // Tests must look at this before relying on the lock and skip themselves when it is false.
    bool active = false;

private:
    bool setFlag(bool on) const
    {
        // The flag belongs to the folder itself, so the folder is opened as a file descriptor, for
        // reading only.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        // Reads the present flags, changes one bit and writes them back, so the folder's other
        // flags survive. If reading fails, nothing is written, since done is already false.
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        // True only if both the reading and the writing of the flags succeeded; the descriptor is
        // closed in either case.
        return done;
    }
    QString path;
};

} // namespace

// Each row gives the name chosen in the dialog and the files that must result. The values follow
// the order of the columns.
void TestExport::svgFiles_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("roll");
    QTest::addColumn<QStringList>("written");

    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        // Three of the chosen names lead to these same two files, as neither an old page number
        // nor the case of the ending is part of the base name.
        const QStringList two = {"score_p001.svg", "score_p002.svg"};
        QTest::addRow("%s: two A4 pages", direction) << horizontal << "score.svg" << 2 << 1 << false << false << two;
        // A name that already ends in a page number loses it, so the result is score_p001.svg and
        // not score_p003_p001.svg.
        QTest::addRow("%s: an earlier page file", direction)
            << horizontal << "score_p003.svg" << 2 << 1 << false << false << two;
        // An underscore alone does not mark a page number, so "_piece" stays.
        QTest::addRow("%s: an underscore of its own", direction)
            << horizontal << "my_piece.svg" << 2 << 1 << false << false
            << QStringList {"my_piece_p001.svg", "my_piece_p002.svg"};
        QTest::addRow("%s: dots inside the name", direction)
            << horizontal << "Sonata No.1.svg" << 2 << 1 << false << false
            << QStringList {"Sonata No.1_p001.svg", "Sonata No.1_p002.svg"};
        QTest::addRow("%s: upper-case ending", direction) << horizontal << "score.SVG" << 2 << 1 << false << false << two;
        // A roll has no separate pages, so the chosen name is used as it is, without a page
        // number.
        QTest::addRow("%s: roll", direction)
            << horizontal << "score_roll.svg" << 3 << 1 << false << true << QStringList {"score_roll.svg"};
        // Two pages share a sheet and the file is named by the first of them: pages 1 and 2, then
        // 3 and 4, and page 5 alone on the third.
        const QStringList pairs = {"score_p001.svg", "score_p003.svg", "score_p005.svg"};
        QTest::addRow("%s: five landscape pages in pairs", direction)
            << horizontal << "score.svg" << 5 << 1 << true << false << pairs;
        // Paper 7 is a half sheet and is paired even without landscape.
        QTest::addRow("%s: five half sheets in pairs", direction)
            << horizontal << "score.svg" << 5 << 7 << false << false << pairs;
    }
}

// Exports one row's score and checks three things: the set of files, the score's state afterwards,
// and the title and description in each file.
void TestExport::svgFiles()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, chosen);
    QFETCH(int, pages);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, roll);
    QFETCH(QStringList, written);

    Score score(QStringLiteral("5.0.8"), 0, false);
    // The page settings come before build, which lays out the score for them.
    score.page->paperSize = paper;
    score.page->pageLandscapeQ = landscape;
    score.page->pageRollQ = roll;
    build(score, horizontal, pages);
    ScriptedPrompter prompter;
    // Makes sure that the breaks gave the wanted pages, without which the file names would prove
    // nothing. A roll has no page count to compare.
    if (!roll)
        QCOMPARE(pageCount(score), pages);
    // A selection is set so that its disappearance can be seen after the export.
    score.selectedMeasures = {0};
    // Remembered because exporting must not mark the score as changed, nor as saved.
    const bool modified = score.modified;

    // The row's name becomes the folder's name, with its colon replaced, so each row starts in a
    // folder of its own.
    const QString folder = QStringLiteral("svg-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('-'));
    QDir().mkpath(home(folder));
    QVERIFY(score.exportSvgFile(home(folder + QLatin1Char('/') + chosen)));
    // The exact list, so files too many, such as a temporary left behind, fail as well.
    QCOMPARE(filesIn(folder), written);
    QVERIFY(prompter.asked.isEmpty());

    // The score is back on the screen: backgrounds and marks on, the selection gone.
    QVERIFY(score.page->drawBackgroundEnabled);
    QVERIFY(!score.cleanOutput);
    QVERIFY(score.selectedMeasures.isEmpty());
    QCOMPARE(score.modified, modified);

    for (const QString &name : written) {
        const QDomElement svg = svgDocument(home(folder + QLatin1Char('/') + name)).documentElement();
        QCOMPARE(svg.tagName(), QStringLiteral("svg"));
        QCOMPARE(svg.firstChildElement(QStringLiteral("title")).text(),
                 QStringLiteral("Kolvarine svg file made by Kolvarine"));
        QCOMPARE(svg.firstChildElement(QStringLiteral("desc")).text(),
                 QStringLiteral("An SVG drawing created by the Kolvarine"));
    }
}

// Single pages and landscape pairs, in both writing directions. The widths fit 72 units to the
// inch: 595 × 25.4 / 72 is 209.9 mm, and 1685 gives 594.4 mm.
void TestExport::svgPageContents_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("viewBox");
    QTest::addColumn<double>("widthMm");

    // An A4 page is 595 × 842 pixels; a pair of landscape A4 pages twice 842 wide.
    QTest::newRow("horizontal, single") << true << false << QSize(595, 842) << 209.9;
    QTest::newRow("vertical, single") << false << false << QSize(595, 842) << 209.9;
    QTest::newRow("horizontal, pairs") << true << true << QSize(1685, 595) << 594.4;
    QTest::newRow("vertical, pairs") << false << true << QSize(1685, 595) << 594.4;
}

// Three pages are exported, so with pairs the second sheet is half empty. Each page's texts are
// then looked for in the file that should hold them.
void TestExport::svgPageContents()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, landscape);
    QFETCH(QSize, viewBox);
    QFETCH(double, widthMm);

    Score score(QStringLiteral("5.0.8"), 0, false);
    score.page->paperSize = 1;
    score.page->pageLandscapeQ = landscape;
    build(score, horizontal, 3);
    QCOMPARE(pageCount(score), 3);
    const QString folder = home(QStringLiteral("contents-%1-%2").arg(horizontal).arg(landscape));
    QDir().mkpath(folder);
    QVERIFY(score.exportSvgFile(folder + QStringLiteral("/out.svg")));

    const int perFile = landscape ? 2 : 1;
    for (int n = 0; n < pageCount(score); ++n) {
        // The division rounds down to the sheet's first page: with pairs, n = 1 gives page 1 and n
        // = 2 gives page 3. With single pages each n gives n + 1.
        const QString file = folder + QStringLiteral("/out_p%1.svg").arg(n / perFile * perFile + 1, 3, 10, QLatin1Char('0'));
        const QDomElement svg = svgDocument(file).documentElement();
        const QStringList box = svg.attribute(QStringLiteral("viewBox")).split(QLatin1Char(' '));
        QCOMPARE(box.size(), 4);
        // The decimals are cut off before the comparison, since the view box may hold fractions of
        // a unit.
        QCOMPARE(QSize(int(box[2].toDouble()), int(box[3].toDouble())), viewBox);
        // chopped(2) removes the "mm" before the number is read. The tolerance of 0.3 mm takes up
        // the rounding to whole units.
        QVERIFY(qAbs(svg.attribute(QStringLiteral("width")).chopped(2).toDouble() - widthMm) < 0.3);
        // Every text that the scene shows on the page is in its file.
        const QStringList written = svgTexts(file);
        const QStringList shown = sceneTexts(score, n);
        // A page without texts would make the loop below pass without checking anything.
        QVERIFY(!shown.isEmpty());
        for (const QString &text : shown)
            QVERIFY2(written.contains(text), qPrintable(text + QStringLiteral(" of page ") + QString::number(n + 1)));
    }
    // The credit line stands on the last page only, so only the last file holds it.
    const QString credit = QStringLiteral("Produced by Kolvarine version 5.0.8 on 2026/03/04.");
    // Page 3 is the last page and is also the first page of the second pair, so the same file name
    // fits both cases.
    QVERIFY(svgTexts(folder + QStringLiteral("/out_p003.svg")).contains(credit));
    QVERIFY(!svgTexts(folder + QStringLiteral("/out_p001.svg")).contains(credit));

    // A pair shows page i on the left in horizontal writing and on the right in vertical.
    if (landscape) {
        // Asks for the sheets directly, since an SVG cannot show which part of the scene it was
        // taken from.
        const QList<ExportSheet> sheets = exportSheets(score, true);
        QCOMPARE(sheets.size(), 2);
        // Vertical writing puts page 2 to the left of page 1, so the first pair starts one page
        // width left of zero. The second pair starts one pair further: 2805 to the right, or about
        // -4208 to the left.
        const QRectF first = horizontal ? QRectF(0, 0, 2805, 992) : QRectF(-1402, 0, 2805, 992);
        QCOMPARE(sheets[0].source, first);
        QCOMPARE(sheets[1].source.left(), horizontal ? 2805.0 : -4208.0);
    }

    // Texts keep the size that they were measured at on the screen.
    QFont shownFont = score.credits.first()->font;
    QString size;
    const QDomNodeList nodes = svgDocument(folder + QStringLiteral("/out_p001.svg")).elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i).toElement().text() == QLatin1String("Scene Fixture"))
            size = nodes.at(i).toElement().attribute(QStringLiteral("font-size"));
    }
    // QFontInfo gives the size really in use on the screen, which may differ from the one asked
    // for in the font.
    QCOMPARE(size.toDouble(), double(QFontInfo(shownFont).pixelSize()));
}

// Expected sheet sizes are in points, 1/72 inch. The custom paper of 200 mm, for instance, is 200
// × 72 / 25.4 = 566.93 points.
void TestExport::pdfSheets_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QSizeF>("points");

    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        // Half sheets are joined in pairs, so five pages need three sheets, each two A4 pages
        // wide.
        QTest::addRow("%s: A4 half sheets", direction) << horizontal << 7 << false << false << 5 << 3 << QSizeF(1190.55, 841.89);
        // A landscape page gets a sheet of its own in a PDF, so five pages stay five sheets, while
        // the SVG export puts two on each.
        QTest::addRow("%s: A4 landscape", direction) << horizontal << 1 << true << false << 5 << 5 << QSizeF(841.89, 595.28);
        QTest::addRow("%s: B4", direction) << horizontal << 2 << false << false << 2 << 2 << QSizeF(708.66, 1000.63);
        QTest::addRow("%s: JIS B4", direction) << horizontal << 4 << false << false << 2 << 2 << QSizeF(728.5, 1031.81);
        QTest::addRow("%s: custom", direction) << horizontal << 6 << false << false << 2 << 2 << QSizeF(566.93, 566.93);
        QTest::addRow("%s: JIS B5 half sheets", direction) << horizontal << 9 << false << false << 2 << 1 << QSizeF(1031.81, 728.5);
        QTest::addRow("%s: A3", direction) << horizontal << 0 << false << false << 2 << 2 << QSizeF(841.89, 1190.55);
    }
    // A roll is one sheet of the whole score, whatever the paper (its size is read below).
    QTest::newRow("roll, half sheets") << true << 7 << false << true << 3 << 1 << QSizeF();
    // The size is left empty because the length of a roll depends on the music; the test fills it
    // in from the built score.
    QTest::newRow("roll, landscape") << false << 1 << true << true << 3 << 1 << QSizeF();
}

// Lets pdfinfo measure the exported document, so that the sizes come from the file and not from
// the program's own figures.
void TestExport::pdfSheets()
{
    QFETCH(bool, horizontal);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, roll);
    QFETCH(int, pages);
    QFETCH(int, sheets);
    QFETCH(QSizeF, points);

    Score score(QStringLiteral("5.0.8"), 0, false);
    score.page->paperSize = paper;
    // Set in each row, though the expected size depends on it only in the row for custom paper.
    score.page->paperCustom = QSizeF(200, 200);
    score.page->pageLandscapeQ = landscape;
    score.page->pageRollQ = roll;
    build(score, horizontal, pages);
    if (roll) {
        const QSizeF size = score.page->scoreRect.size();
        // More than one page long: down the roll, or leftwards in vertical writing.
        const QSizeF one = score.page->pageSize;
        // Checks that the roll covers more than two pages' area. A roll as small as a page could
        // not be told from an ordinary sheet.
        QVERIFY(size.width() * size.height() > 2 * one.width() * one.height());
        // The score's rectangle is in millimetres, so this gives points.
        points = size * 72 / 25.4;
    }
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString path = home(QStringLiteral("pdf-%1.pdf").arg(tag));
    QVERIFY(score.exportPdfFile(path));
    const PdfInfo info = pdfInfo(path);
    QVERIFY2(info.pages >= 0, "pdfinfo (poppler-utils) reads the document");
    QCOMPARE(info.pages, sheets);
    QCOMPARE(info.sizes.size(), sheets);
    for (const QSizeF &size : info.sizes) {
        // One point, about a third of a millimetre, is allowed for rounding to whole units.
        QVERIFY2(qAbs(size.width() - points.width()) < 1.0 && qAbs(size.height() - points.height()) < 1.0,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
    QVERIFY(score.page->drawBackgroundEnabled);
    QVERIFY(!score.cleanOutput);
}

void TestExport::customPaperFillsItsSheet()
{
    // A custom paper of A4's size shows the page as the A4 paper does, filling its sheet.
    QByteArray pictures[2];
    // Runs twice on the same one-page score: paper 1 is A4, paper 6 is custom paper set to the
    // same 210 × 297 mm.
    for (const int paper : {1, 6}) {
        Score score(QStringLiteral("5.0.8"), 0, false);
        score.page->paperSize = paper;
        score.page->paperCustom = QSizeF(210, 297);
        build(score, true, 1);
        const QString path = home(QStringLiteral("fill-%1.pdf").arg(paper));
        QVERIFY(score.exportPdfFile(path));
        // The comparison serves as an index: false is 0 for the A4 picture, true is 1 for the
        // custom one.
        pictures[paper == 6] = pdfPicture(path);
        QVERIFY2(!pictures[paper == 6].isEmpty(), "pdftoppm (poppler-utils) draws the page");
    }
    // The pictures must agree in each byte, so even a small shift or change of scale would show.
    QCOMPARE(pictures[1], pictures[0]);
}

// Three notations that draw on different note glyphs. The same rows also serve
// svgGlyphsDefinedOnce.
void TestExport::pdfGlyphsAsEmbeddedFonts_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("title");
    // A file without a title credit is titled by its name.
    QTest::newRow("kinko, horizontal") << QStringLiteral("scene-run.xml") << int(KinkoSimple) << true
                                       << QStringLiteral("Scene Fixture");
    QTest::newRow("koto, vertical") << QStringLiteral("trad-symbols.xml") << int(KotoIkuta) << false
                                    << QStringLiteral("trad-symbols");
    QTest::newRow("staff, horizontal") << QStringLiteral("staff-noteheads.xml") << int(StaffNotation) << true
                                       << QStringLiteral("staff-noteheads");
}

// On PDF pages the note-font glyphs are text in the fonts' embedded TrueType twins: each font
// embedded once, the page's words still read from it, and a page at 300 dpi differs from the
// glyphs drawn as paths only on the one-pixel rims of their edges. The document's title is the
// score's.
void TestExport::pdfGlyphsAsEmbeddedFonts()
{
    // The exported file is questioned for title, fonts and text; two further files, one for each
    // way of drawing glyphs, are then compared as pixels.
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, title);
    Score score(QStringLiteral("5.0.8"), 0, false);
    const QString source = testDataPath(fixture);
    score.setXml(source, readTextFile(source));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    score.creditDate = QDate(2026, 3, 4);
    // The style is set on each part after parsing and before the build, so that the scene has this
    // notation's glyphs. as_const keeps the loop from detaching the list.
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = NotationStyle(style);
    score.generateScore();
    const QString folder = home(QStringLiteral("twins-") + QString::number(style));
    QDir().mkpath(folder);

    const QString exported = folder + QStringLiteral("/export.pdf");
    QVERIFY(score.exportPdfFile(exported));
    static const QRegularExpression titleLine(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    // pdfinfo's title line is cut at the end of the line and trimmed, so only the title itself is
    // compared.
    QCOMPARE(titleLine.match(popplerOutput(QStringLiteral("pdfinfo"), {exported})).captured(1).trimmed(), title);
    const QString fonts = popplerOutput(QStringLiteral("pdffonts"), {exported});
    QVERIFY2(!fonts.isEmpty(), "pdffonts (poppler-utils) reads the document");
    // Keeps the lines for the note fonts alone; other text fonts are listed in the same output.
    const QStringList twins = fonts.split(QLatin1Char('\n')).filter(QStringLiteral("KolvarineNote"));
    QVERIFY2(!twins.isEmpty(), qPrintable(fonts));
    QStringList names;
    for (const QString &line : twins) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(line.contains(QLatin1String(" yes ")), qPrintable(line));   // embedded
        // The font's name is the first column. A font embedded twice would be listed twice.
        names << columns.first();
    }
    // As a set the names lose their duplicates, so equal sizes mean that each font occurs once.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // The "-" sends the text to standard output. simplified() turns line breaks into blanks, which
    // do not matter to a search for single words.
    const QString text = popplerOutput(QStringLiteral("pdftotext"), {exported, QStringLiteral("-")}).simplified();
    // The scene's texts are split into words, because a text may be divided or ordered differently
    // in the PDF.
    const QStringList words = sceneTexts(score, 0).join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY(!words.isEmpty());
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));

    const QString fontRoute = folder + QStringLiteral("/font.pdf");
    const QString pathRoute = folder + QStringLiteral("/path.pdf");
    // Both files are made from the same built scene, one after the other, so the route taken by
    // the glyphs is the difference under test.
    QVERIFY(renderPagesToPdf(score, fontRoute));
    QVERIFY(writePathRoutePdf(score, pathRoute));
    // Confirms that the reference really holds no note font. Otherwise the comparison would set
    // the font route against itself.
    QVERIFY(!popplerOutput(QStringLiteral("pdffonts"), {pathRoute}).contains(QLatin1String("KolvarineNote")));
    // At 300 dots per inch strokes are several pixels wide, so a wrong shape shows inside them and
    // not just on their edges.
    const QImage a = pdfFirstPage(pathRoute, 300);
    const QImage b = pdfFirstPage(fontRoute, 300);
    QVERIFY2(!a.isNull() && a.size() == b.size(), "pdftoppm (poppler-utils) draws both pages alike in size");
    // Not one pixel may differ away from the edges.
    QCOMPARE(differencesOffTheRims(a, b), 0);
}

void TestExport::svgGlyphsDefinedOnce_data()
{
    // This call also adds the columns, so it has to come before the rows below. The title column
    // is not read by the SVG test.
    pdfGlyphsAsEmbeddedFonts_data();
    QTest::newRow("kinko, vertical") << QStringLiteral("scene-run.xml") << int(KinkoSimple) << false
                                     << QStringLiteral("Scene Fixture");
    // Tuplet numbers stand in groups over their brackets.
    QTest::newRow("tuplets, koto, horizontal") << QStringLiteral("tuplets-nested.xml") << int(KotoIkuta) << true
                                               << QString();
    QTest::newRow("tuplets, staff, vertical") << QStringLiteral("tuplets-nested.xml") << int(StaffNotation)
                                              << false << QString();
}

// An SVG file defines each note-font glyph that its page shows once and places it with a use
// wherever the scene paints it; the page then draws as with every glyph written as its path.
void TestExport::svgGlyphsDefinedOnce()
{
    // Compares the file with the scene in two ways: the list of glyphs by name and place, and the
    // page as pixels.
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    const QString source = testDataPath(fixture);
    score.setXml(source, readTextFile(source));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = NotationStyle(style);
    score.generateScore();
    const QString folder = home(QStringLiteral("defs-%1-%2").arg(style).arg(horizontal));
    QDir().mkpath(folder);

    // Returns the paths of the written pages; the checks below look at the first of them.
    const QStringList pages = renderPagesToSvg(score, folder, QStringLiteral("page"));
    QVERIFY(!pages.isEmpty());
    const auto [defined, used] = svgDefinitionsAndUses(pages.first());
    // One use for each glyph that is painted, so none is missing, doubled or drawn as a path
    // instead.
    QCOMPARE(used.size(), glyphItemsOnFirstPage(score));
    // More uses than definitions means that at least one glyph is shared, which is the point of
    // defining them apart.
    QVERIFY(used.size() > defined.size());
    QCOMPARE(QSet<QString>(defined.begin(), defined.end()).size(), defined.size());
    // Equal sets mean that each use finds its definition and that no definition is there without a
    // use.
    QCOMPARE(QSet<QString>(used.begin(), used.end()), QSet<QString>(defined.begin(), defined.end()));
    // Each use stands where the scene paints its glyph, in the scene's order.
    const auto places = svgUsePlaces(pages.first());
    // Both lists are in painting order, so they can be compared index by index once their sizes
    // agree.
    const auto glyphs = sceneGlyphPlaces(score, 0);
    QCOMPARE(places.size(), glyphs.size());
    for (int i = 0; i < places.size(); ++i) {
        // The name is checked before the place, so a glyph out of order is reported as the wrong
        // glyph.
        QCOMPARE(places[i].first, glyphs[i].first);
        QVERIFY2(samePlace(places[i].second, glyphs[i].second), qPrintable(glyphs[i].first));
    }

    const QImage paths = svgRaster(pathRouteSvg(score));
    const QImage uses = svgRaster(fileBytes(pages.first()));
    QVERIFY(!paths.isNull() && paths.size() == uses.size());
    // Comparing with a blank page shows that the method sees the drawing at all. Without it two
    // empty pages, or strokes made up of edges alone, would pass as equal.
    QImage blank(paths.size(), paths.format());
    blank.fill(Qt::white);
    QVERIFY(differencesOffTheRims(paths, blank) > 0);
    QCOMPARE(differencesOffTheRims(paths, uses), 0);

    // The program's export writes its pages the same way.
    QVERIFY(score.exportSvgFile(folder + QStringLiteral("/export.svg")));
    // The export lays the scene out for paper first and may leave out screen marks, so its glyphs
    // are checked among themselves and not against the lists above.
    const auto [exportDefined, exportUsed] = svgDefinitionsAndUses(folder + QStringLiteral("/export_p001.svg"));
    QVERIFY(!exportUsed.isEmpty());
    QCOMPARE(QSet<QString>(exportDefined.begin(), exportDefined.end()).size(), exportDefined.size());
    QCOMPARE(QSet<QString>(exportUsed.begin(), exportUsed.end()),
             QSet<QString>(exportDefined.begin(), exportDefined.end()));
    QVERIFY(QSvgRenderer(folder + QStringLiteral("/export_p001.svg")).isValid());
}

// The numbers are the page files that exist before the export. Rows without page 1 show that the
// search does not stop at the first file.
void TestExport::existingSvgTargets_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("first and third") << QList<int> {1, 3} << false;
    QTest::newRow("third only") << QList<int> {3} << false;
    QTest::newRow("second only") << QList<int> {2} << false;
    // Landscape sheets hold two pages each and are named by their first page.
    QTest::newRow("second sheet only") << QList<int> {3} << true;
    QTest::newRow("both sheets") << QList<int> {1, 3} << true;
}

// Any page file that exists, wherever it stands among the pages, is asked about once before
// the export replaces it.
void TestExport::existingSvgTargets()
{
    // Runs the same export twice, answering No and then Yes, so the second run starts from the
    // files that the first had to leave alone.
    QFETCH(QList<int>, existing);
    QFETCH(bool, landscape);
    Score score(QStringLiteral("5.0.8"), 0, false);
    score.page->paperSize = 1;
    score.page->pageLandscapeQ = landscape;
    build(score, true, 3);
    ScriptedPrompter prompter;
    const QString folder = QStringLiteral("exist-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Pads the number to three digits, so 2 gives song_p002.svg.
    const auto pageFile = [&](int n) { return QStringLiteral("song_p%1.svg").arg(n, 3, 10, QLatin1Char('0')); };
    QStringList names;
    for (const int n : existing) {
        writeBytes(folder + QLatin1Char('/') + pageFile(n), "old page");
        // The numbers in each row ascend, so these names are already in the order that filesIn
        // returns.
        names.append(pageFile(n));
    }
    // The question names the first file found, although the answer counts for all of them.
    const QString first = home(folder + QLatin1Char('/') + pageFile(existing.first()));
    const QString last = home(folder + QLatin1Char('/') + pageFile(existing.last()));

    // No: nothing is written, the old files stay.
    prompter.buttons = {QMessageBox::No};
    QVERIFY(!score.exportSvgFile(home(folder + QStringLiteral("/song.svg"))));
    QCOMPARE(prompter.askedTexts(),
             QStringList {QStringLiteral("File: '%1' already exists. Do you want to replace?").arg(first)});
    // Neither new pages nor temporary files may appear after a No.
    QCOMPARE(filesIn(folder), names);
    QCOMPARE(fileBytes(first), QByteArray("old page"));
    QVERIFY(score.page->drawBackgroundEnabled);

    // Yes: asked once for all the files, every page written.
    prompter.asked.clear();
    // The earlier entries were cleared above, so the count below covers this export alone.
    prompter.buttons = {QMessageBox::Yes};
    QVERIFY(score.exportSvgFile(home(folder + QStringLiteral("/song.svg"))));
    QCOMPARE(prompter.asked.size(), 1);
    // Landscape pages go out in pairs, so three pages make two files, numbered 1 and 3.
    const QStringList written = landscape ? QStringList {"song_p001.svg", "song_p003.svg"}
                                          : QStringList {"song_p001.svg", "song_p002.svg", "song_p003.svg"};
    QCOMPARE(filesIn(folder), written);
    // The last of the old files now starts with an XML declaration, so the one answer reached past
    // the first file.
    QVERIFY(fileBytes(last).startsWith("<?xml"));
}

// Two pages have a break marker, which the paper's build leaves out, so a second build has to
// bring it back. One page has none, and a single build is enough.
void TestExport::exportBuildsAtMostOnceEachWay_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("builds");
    for (const bool horizontal : {true, false}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        for (const QString &format : {QStringLiteral("svg"), QStringLiteral("pdf")}) {
            // A page break's marker shows on the screen only.
            QTest::addRow("%s, %s, break marker", qPrintable(format), direction) << format << horizontal << 2 << 2;
            QTest::addRow("%s, %s, nothing screen-only", qPrintable(format), direction)
                << format << horizontal << 1 << 1;
        }
    }
}

void TestExport::exportBuildsAtMostOnceEachWay()
{
    // One build laid out for paper and one back for the screen, whose items equal those before;
    // where the paper's build left out nothing the screen shows, it stays for the screen.
    QFETCH(QString, format);
    QFETCH(bool, horizontal);
    QFETCH(int, pages);
    QFETCH(int, builds);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, horizontal, pages);
    // Describes each item by type, place, visibility and opacity in painting order. Two builds
    // make different objects, so they can be compared only by such values.
    const auto shown = [&score] {
        QStringList items;
        for (const QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
            const QPointF at = item->scenePos();
            items.append(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(item->type())
                             .arg(at.x(), 0, 'f', 2)
                             .arg(at.y(), 0, 'f', 2)
                             .arg(item->isVisible())
                             .arg(item->opacity()));
        }
        return items;
    };
    const QStringList before = shown();
    // The counter runs on from earlier builds, so the difference is what the export caused.
    const int buildsBefore = score.scene->builds;
    const QString folder = QStringLiteral("builds-%1-%2-%3").arg(format).arg(horizontal).arg(pages);
    QDir().mkpath(home(folder));
    const QString path = home(folder + QStringLiteral("/out.") + format);
    QVERIFY(format == QLatin1String("pdf") ? score.exportPdfFile(path) : score.exportSvgFile(path));
    // Exactly the expected number: one more would be wasted work, one fewer would leave the
    // paper's layout on the screen.
    QCOMPARE(score.scene->builds - buildsBefore, builds);
    // Even when the paper's build stays, the screen has to show the same items as before.
    QCOMPARE(shown(), before);
    QVERIFY(score.page->drawBackgroundEnabled);
    QVERIFY(!score.cleanOutput);
}

void TestExport::screenOnlyMarksLeftOut()
{
    // A direction marked invisible shows faintly on the screen and not at all on paper.
    Score score(QStringLiteral("5.0.8"), 0, false);
    score.page->paperSize = 1;
    const QString path = testDataPath(QStringLiteral("scene-run.xml"));
    score.setXml(path, readTextFile(path));
    score.parseScoreXml(false, false);
    // Stays null unless the measure at index 6 holds the direction; the check after the loop stops
    // the test before null is used.
    Direction *dolce = nullptr;
    for (Direction *direction : score.measures[6]->voice(0, 0)->directions) {
        if (direction->text == QLatin1String("dolce"))
            dolce = direction;
    }
    QVERIFY(dolce);
    dolce->visibility = VisibilityInvisible;
    // Visibility is taken up when the scene is built, so the change needs a new build to show.
    score.generateScore();
    // Returns the opacity of the visible text, or 0 if there is none, so faint, full and absent
    // can be told apart.
    const auto shown = [&score] {
        for (QGraphicsItem *item : score.scene->items()) {
            const auto *text = dynamic_cast<MyTextItem *>(item);
            if (text && text->text == QLatin1String("dolce") && item->isVisible())
                return item->opacity();
        }
        return 0.0;
    };
    // Half opacity is the screen's sign for an invisible direction; the same value is expected
    // again after the export.
    QCOMPARE(shown(), 0.5);
    const QString folder = home(QStringLiteral("clean"));
    QDir().mkpath(folder);
    QVERIFY(score.exportSvgFile(folder + QStringLiteral("/c.svg")));
    QStringList written;
    // Texts from all the page files are put together, so it does not matter on which page the
    // direction would stand.
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        written += svgTexts(folder + QLatin1Char('/') + name);
    // Without this, files that could not be read would pass as files without the direction.
    QVERIFY(!written.isEmpty());
    QVERIFY(!written.contains(QStringLiteral("dolce")));
    // Back on the screen it shows faintly again.
    QCOMPARE(shown(), 0.5);
}

// The third column is the file already on disk. For SVG it is the first page's file, not the
// chosen name, because the page number is added.
void TestExport::failedCommit_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("replaced");

    QTest::newRow("svg") << "svg" << "score.svg" << "score_p001.svg";
    QTest::newRow("pdf") << "pdf" << "score.pdf" << "score.pdf";
    QTest::newRow("musicxml") << "musicxml" << "score.musicxml" << "score.musicxml";
}

// The old file must outlive an export that fails at its very last step, the replacing of the old
// file by the finished one.
void TestExport::failedCommit()
{
    QFETCH(QString, format);
    QFETCH(QString, target);
    QFETCH(QString, replaced);

    Score score(QStringLiteral("5.0.8"), 0, false);
    score.page->paperSize = 1;
    build(score, true, 2);
    ScriptedPrompter prompter;
    const QString folder = home(QStringLiteral("commit-") + format);
    // The old file is written before the folder is locked; afterwards it could no longer be
    // replaced.
    const QString old = writeBytes(QStringLiteral("commit-%1/%2").arg(format, replaced), "old");

    // Holds the lock until the function returns, also when a check fails, and then gives the
    // folder back.
    const AppendOnlyFolder locked(folder);
    // Without the flag the save would succeed and the test would have nothing to show, so it is
    // skipped and not failed.
    if (!locked.active)
        QSKIP("This file system keeps no append-only flag on folders");
    // The mechanism itself: a save there opens and writes, and fails in its commit.
    {
        // Tries the lock with a plain QSaveFile first, so that a later failure can be put down to
        // the export and not to the folder.
        QSaveFile probe(old);
        QVERIFY(probe.open(QIODevice::WriteOnly));
        QCOMPARE(probe.write("new"), qint64(3));
        QVERIFY(!probe.commit());
    }

    // Yes to replacing the old file; without that answer the export could end before it tries to
    // write.
    prompter.buttons = {QMessageBox::Yes};
    const QString path = folder + QLatin1Char('/') + target;
    bool written = true;
    if (format == QLatin1String("svg"))
        written = score.exportSvgFile(path);
    else if (format == QLatin1String("pdf"))
        written = score.exportPdfFile(path);
    else
        written = score.exportMusicXMLFile(path, ExportClean);
    QVERIFY(!written);
    // The message names the file that failed, which for SVG is the first page's. It is the last
    // one shown, since a question may come before it.
    QVERIFY(prompter.askedTexts().last().startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(old)));
    // The old content is whole, so the new text was never written into the file itself.
    QCOMPARE(fileBytes(old), QByteArray("old"));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/score_p002.svg")));
    // The score returns to its screen state after a failure just as after a success.
    QVERIFY(score.page->drawBackgroundEnabled);
    QVERIFY(!score.cleanOutput);
}

void TestExport::commands()
{
    ScriptedPrompter prompter;
    MainWindow window;
    // Works on a copy of the fixture under the home folder, so that nothing can write to the test
    // data.
    const QString song = home(QStringLiteral("cmd/song.vtcx"));
    QDir().mkpath(home(QStringLiteral("cmd")));
    QFile::copy(testDataPath(QStringLiteral("shell-song.vtcx")), song);
    window.openFile2(song);
    Score *score = window.curScore();
    QVERIFY(score);
    // Looks the menu actions up by object name, so the test takes the same way as a user's click.
    auto action = [&window](const char *name) { return window.findChild<QAction *>(QLatin1String(name)); };

    // A cancelled dialog ends the command.
    score->logText.clear();
    // No file name has been scripted, which the dialog reports as cancelled. The log stays empty,
    // so no completion line is written.
    action("actionExportSvg")->trigger();
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("save"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Kolvarine: Export SVG"));
    QVERIFY(score->logText.isEmpty());

    // The two names are used up in order, the first by the SVG command and the second by the PDF
    // command.
    prompter.fileNames = {home(QStringLiteral("cmd/out.svg")), home(QStringLiteral("cmd/out.pdf"))};
    action("actionExportSvg")->trigger();
    QVERIFY(QFile::exists(home(QStringLiteral("cmd/out_p001.svg"))));
    QCOMPARE(score->logText, QStringLiteral("exportSvgFile completed--------------\n"));
    action("actionExportPdf")->trigger();
    QCOMPARE(prompter.asked.last().title, QStringLiteral("Kolvarine: Export PDF"));
    QVERIFY(QFile::exists(home(QStringLiteral("cmd/out.pdf"))));
    // Only the end is compared, because the log still holds the line from the SVG export.
    QVERIFY(score->logText.endsWith(QStringLiteral("exportPdfFile completed--------------\n")));

    // An unwritable target: the warning, no file, no completion line.
    score->logText.clear();
    const QString missing = home(QStringLiteral("cmd/no/such/folder"));
    for (const char *name : {"actionExportSvg", "actionExportPdf"}) {
        // Takes the file ending from the action's name: actionExportSvg gives x.svg and the other
        // x.pdf.
        prompter.fileNames = {missing + QStringLiteral("/x.") + (QLatin1String(name).endsWith(QLatin1String("Svg")) ? "svg" : "pdf")};
        action(name)->trigger();
        // Compares up to the folder only, since the file name after it differs: the SVG export
        // adds a page number.
        QVERIFY(prompter.askedTexts().last().startsWith(QStringLiteral("Can't write file (%1").arg(missing)));
    }
    // The export must not create the missing folders by itself.
    QVERIFY(!QFileInfo::exists(home(QStringLiteral("cmd/no"))));
    QVERIFY(score->logText.isEmpty());
}

// flow is the name of the window's command and answer the button to press, with 0 for none. asked
// holds the start of each dialog in order, and an empty target means that no file is checked.
void TestExport::musicXmlExports_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("log");

    // The MuseScore commands write to this fixed name in the home folder and ask for no file.
    const QString exchange = "kolvarine_exported.musicxml";
    const QString question = "This command will use Part dialog's output settings.\nPress Ok to continue.";
    QTest::newRow("clean to a file") << "exportMusicXMLFileClean" << "x/clean.musicxml" << 0 << "x/clean.musicxml"
                                     << QStringList {"Kolvarine: Export pure MusicXML file"}
                                     << "exportMusicXMLFileClean completed--------------\n";
    // An empty choice stands for a cancelled dialog, which writes nothing and logs nothing.
    QTest::newRow("clean, cancelled") << "exportMusicXMLFileClean" << "" << 0 << ""
                                      << QStringList {"Kolvarine: Export pure MusicXML file"} << "";
    QTest::newRow("note names to a file") << "exportMusicXMLWithLyrics" << "x/names.musicxml" << int(QMessageBox::Ok)
                                          << "x/names.musicxml"
                                          << QStringList {question, "Kolvarine: Export MusicXML With Lyrics"}
                                          << "exportMusicXMLWithLyrics completed--------------\n";
    // Cancelling the question ends the command before the file dialog, so the question is the only
    // entry.
    QTest::newRow("note names, Cancel") << "exportMusicXMLWithLyrics" << "x/names.musicxml" << int(QMessageBox::Cancel)
                                        << "" << QStringList {question} << "";
    QTest::newRow("clean to MuseScore") << "exportToMuseScoreClean" << "" << 0 << exchange << QStringList()
                                        << "exportToMuseScoreClean completed--------------\n";
    QTest::newRow("note names to MuseScore") << "exportMusicXMLWithLyricsToMS" << "" << int(QMessageBox::Ok) << exchange
                                             << QStringList {question}
                                             << "exportMusicXMLWithLyricsToMS completed--------------\n";
    // The folder does not exist: the dialog is followed by the warning, and no completion line is
    // logged.
    QTest::newRow("unwritable file") << "exportMusicXMLFileClean" << "no/such/folder/x.musicxml" << 0 << ""
                                     << QStringList {"Kolvarine: Export pure MusicXML file", "Can't write file"} << "";
}

// One body serves all the commands; each row says what must be asked, written and logged.
void TestExport::musicXmlExports()
{
    QFETCH(QString, flow);
    QFETCH(QString, chosen);
    QFETCH(int, answer);
    QFETCH(QString, target);
    QFETCH(QStringList, asked);
    QFETCH(QString, log);

    MainWindow window;
    const QString song = home(QStringLiteral("mx/song.vtcx"));
    QDir().mkpath(home(QStringLiteral("mx/x")));
    QFile::copy(testDataPath(QStringLiteral("shell-song.vtcx")), song);
    window.openFile2(song);
    Score *score = window.curScore();
    // Removes what an earlier row may have written, so that a file found later comes from this
    // run.
    QFile::remove(home(QStringLiteral("kolvarine_exported.musicxml")));
    score->logText.clear();

    // Created after the song is opened, so it records just what the command itself asks.
    ScriptedPrompter prompter;
    if (!chosen.isEmpty())
        prompter.fileNames = {home(QStringLiteral("mx/") + chosen)};
    if (answer)
        prompter.buttons = {QMessageBox::StandardButton(answer)};
    // Calls the command by its name. The call returns false if the window has no such slot, so a
    // renamed command fails here.
    QVERIFY(QMetaObject::invokeMethod(&window, flow.toLatin1().constData()));

    // What was asked, in order: the file dialogs by their captions, the boxes by their texts.
    QStringList shown;
    for (const auto &entry : prompter.asked)
        shown.append(entry.kind == QLatin1String("save") ? entry.title : entry.text);
    // The sizes are compared first, because the loop reads both lists by the same index.
    QCOMPARE(shown.size(), asked.size());
    for (int n = 0; n < asked.size(); ++n)
        QVERIFY2(shown[n].startsWith(asked[n]), qPrintable(shown[n]));
    QCOMPARE(score->logText, log);
    if (!target.isEmpty()) {
        // The exchange file lies directly in the home folder, the chosen files in mx.
        const QString path = home(target == QLatin1String("kolvarine_exported.musicxml") ? target : QStringLiteral("mx/") + target);
        const QString text = readTextFile(path);
        QVERIFY(text.contains(QStringLiteral("<score-partwise")));
        // The program's own elements start with "vorne-"; an export for other programs must not
        // have them.
        QVERIFY(!text.contains(QStringLiteral("vorne-")));
    }
    // The note-name exports show the part settings whose output switches they follow.
    QCOMPARE(window.partDialog->isVisible(), flow.contains(QLatin1String("Lyrics")));
    // The score keeps its own file and its own document.
    QCOMPARE(score->getFilePath(), song);
    // The score's own document still has its elements, so the export worked on a text of its own
    // and did not strip the score.
    QVERIFY(score->updateSaveXml(ExportOwn).contains(QStringLiteral("vorne-")));
}

// What the user typed into a file chooser, and the files that the command then writes: a name
// without the kind's ending gets it, so that the file dialogs that list the kind show it.
void TestExport::chosenNamesGetTheirEnding_data()
{
    // The first column names the window's command, the second the typed names and the third all
    // the files in the folder afterwards.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("written");

    const QString saveAs = "saveAs", musicXml = "exportMusicXMLFileClean", pdf = "exportPdfFile",
                  svg = "exportSvgFile";
    QTest::newRow("save as: bare name") << saveAs << QStringList {"dichter"} << QStringList {"dichter.vtcx"};
    QTest::newRow("save as: ends right") << saveAs << QStringList {"dichter.vtcx"} << QStringList {"dichter.vtcx"};
    QTest::newRow("save as: upper case") << saveAs << QStringList {"DICHTER.VTCX"} << QStringList {"DICHTER.VTCX"};
    QTest::newRow("save as: dot inside") << saveAs << QStringList {"Sonata No.1"} << QStringList {"Sonata No.1.vtcx"};
    // The ending of another kind does not count, so the right one is added after it and the typed
    // name stays whole.
    QTest::newRow("save as: another kind's ending")
        << saveAs << QStringList {"song.musicxml"} << QStringList {"song.musicxml.vtcx"};
    QTest::newRow("musicxml: bare name") << musicXml << QStringList {"out"} << QStringList {"out.musicxml"};
    QTest::newRow("musicxml: ends right") << musicXml << QStringList {"out.musicxml"} << QStringList {"out.musicxml"};
    QTest::newRow("musicxml: upper case") << musicXml << QStringList {"OUT.MusicXML"} << QStringList {"OUT.MusicXML"};
    // .xml is an accepted ending for MusicXML too, so nothing is added.
    QTest::newRow("musicxml: .xml") << musicXml << QStringList {"out.xml"} << QStringList {"out.xml"};
    QTest::newRow("musicxml: dot inside")
        << musicXml << QStringList {"Sonata No.1"} << QStringList {"Sonata No.1.musicxml"};
    QTest::newRow("pdf: bare name") << pdf << QStringList {"out"} << QStringList {"out.pdf"};
    QTest::newRow("pdf: ends right") << pdf << QStringList {"out.pdf"} << QStringList {"out.pdf"};
    QTest::newRow("pdf: upper case") << pdf << QStringList {"OUT.PDF"} << QStringList {"OUT.PDF"};
    QTest::newRow("pdf: dot inside") << pdf << QStringList {"Sonata No.1"} << QStringList {"Sonata No.1.pdf"};
    QTest::newRow("svg: bare name") << svg << QStringList {"out"} << QStringList {"out_p001.svg"};
    QTest::newRow("svg: ends right") << svg << QStringList {"out.svg"} << QStringList {"out_p001.svg"};
    // SVG names lose their ending before the page number goes in, and the new ending is always
    // lower case.
    QTest::newRow("svg: upper case") << svg << QStringList {"OUT.SVG"} << QStringList {"OUT_p001.svg"};
    // The ".1" and ".2" belong to the names. If they were cut off as endings, both works would go
    // to the same file and the second would replace the first.
    QTest::newRow("svg: two numbered works")
        << svg << QStringList {"Sonata No.1", "Sonata No.2.svg"}
        << QStringList {"Sonata No.1_p001.svg", "Sonata No.2_p001.svg"};
    QTest::newRow("svg: dot inside, ending given")
        << svg << QStringList {"score.bak.svg"} << QStringList {"score.bak_p001.svg"};
}

void TestExport::chosenNamesGetTheirEnding()
{
    QFETCH(QString, command);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, written);

    // A window and song for each row, so that a name saved in one row does not carry over to the
    // next.
    MainWindow window;
    const QString song = home(QStringLiteral("names/song.vtcx"));
    QDir().mkpath(home(QStringLiteral("names")));
    QFile::copy(testDataPath(QStringLiteral("shell-song.vtcx")), song);
    window.openFile2(song);
    QVERIFY(window.curScore());
    // The colon is taken out of the row's name to give a folder name, so "pdf: dot inside" becomes
    // "pdf dot inside".
    const QString folder = QStringLiteral("names/%1").arg(QTest::currentDataTag()).remove(QLatin1Char(':'));
    QDir().mkpath(home(folder));

    ScriptedPrompter prompter;
    for (const QString &name : chosen) {
        // One name for each run of the command, as the file dialog uses up the name it is given.
        prompter.fileNames = {home(folder + QLatin1Char('/') + name)};
        QVERIFY(QMetaObject::invokeMethod(&window, command.toLatin1().constData()));
    }
    // Comparing the whole folder also shows that no file was written under the name without its
    // ending.
    QCOMPARE(filesIn(folder), written);
    // One dialog for each name: as the folder was empty, there is nothing to replace and no
    // further question.
    QCOMPARE(prompter.asked.size(), chosen.size());
    // Save as makes the new file the score's own and puts it first among the recent files. The
    // exports do neither.
    if (command == QLatin1String("saveAs")) {
        QCOMPARE(window.curScore()->getFilePath(), home(folder + QLatin1Char('/') + written.first()));
        QCOMPARE(window.recentFiles.first(), window.curScore()->getFilePath());
    }
}

// The chooser asked about the name the user typed; the file of the completed name is asked
// about before it is replaced.
void TestExport::completedNameAsksBeforeReplacing_data()
{
    // SVG is missing here because existingSvgTargets covers its question about page files.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("answer");
    for (const char *command : {"saveAs", "exportMusicXMLFileClean", "exportPdfFile"}) {
        // Each command adds its own ending to the bare name, and that decides which file is in the
        // way.
        const QString ending = QLatin1String(command) == QLatin1String("saveAs") ? "vtcx"
            : QLatin1String(command) == QLatin1String("exportPdfFile")           ? "pdf"
                                                                                 : "musicxml";
        QTest::addRow("%s, Yes", command) << command << ending << int(QMessageBox::Yes);
        QTest::addRow("%s, No", command) << command << ending << int(QMessageBox::No);
    }
}

void TestExport::completedNameAsksBeforeReplacing()
{
    QFETCH(QString, command);
    QFETCH(QString, ending);
    QFETCH(int, answer);

    MainWindow window;
    const QString song = home(QStringLiteral("replace/song.vtcx"));
    QDir().mkpath(home(QStringLiteral("replace")));
    QFile::copy(testDataPath(QStringLiteral("shell-song.vtcx")), song);
    window.openFile2(song);
    // The file with the ending exists, the bare name does not. The file chooser could not have
    // warned about it, so the program has to.
    const QString target = writeBytes(QStringLiteral("replace/other.") + ending, "another file");

    ScriptedPrompter prompter;
    // Typed without an ending, so "other" becomes "other.pdf", for example, and meets the old
    // file.
    prompter.fileNames = {home(QStringLiteral("replace/other"))};
    prompter.buttons = {QMessageBox::StandardButton(answer)};
    QVERIFY(QMetaObject::invokeMethod(&window, command.toLatin1().constData()));
    QCOMPARE(prompter.askedTexts().last(), QStringLiteral("File: '%1' already exists. Do you want to replace?").arg(target));
    // Both sides are true or false: the old text is still there exactly when the answer was No.
    QCOMPARE(fileBytes(target) == "another file", answer == QMessageBox::No);
    QVERIFY(!QFile::exists(home(QStringLiteral("replace/other"))));
}

// Note names go only to the parts whose staff-note output is on; the score file stays the
// score's file, so that a later save goes there and not to the export.
void TestExport::noteNameExportKeepsScoreFile()
{
    // Saves an imported score, exports it with note names and saves again, so that a mix-up of the
    // two files would show in the last checks.
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("musescore-exchange.musicxml"))));
    Score *score = window.curScore();
    for (Part *part : std::as_const(score->parts))
        part->notationstyle = TozanTrad;
    // The first part keeps its output on and this one is switched off, so a single export shows
    // both cases.
    score->parts[1]->staffNoteOutput = false;
    score->generateScore();
    const QString song = home(QStringLiteral("names-kept/song.vtcx"));
    QDir().mkpath(home(QStringLiteral("names-kept")));
    // Gives the score a file of its own, which the later save has to use.
    window.saveScoreTo(score, song);
    QCOMPARE(score->getFilePath(), song);

    // Answers the question about the part settings; on Cancel nothing would be exported.
    prompter.buttons = {QMessageBox::Ok};
    window.exportMusicXMLWithLyricsToMS();
    const QString exchange = home(QStringLiteral("kolvarine_exported.musicxml"));
    const QByteArray exported = fileBytes(exchange);
    QDomDocument document;
    QVERIFY(document.setContent(exported));
    const QDomNodeList parts = document.elementsByTagName(QStringLiteral("part"));
    QCOMPARE(parts.count(), 2);
    // The first part has lyrics and the second none, so the switch works for each part by itself.
    QVERIFY(parts.item(0).toElement().elementsByTagName(QStringLiteral("lyric")).count() > 0);
    QCOMPARE(parts.item(1).toElement().elementsByTagName(QStringLiteral("lyric")).count(), 0);
    QVERIFY(!exported.contains("vorne-"));
    QVERIFY(score->logText.endsWith(QStringLiteral("exportMusicXMLWithLyricsToMS completed--------------\n")));

    // A plain save without a dialog goes to the path the score remembers, and that must still be
    // the song.
    window.saveFile();
    QCOMPARE(score->getFilePath(), song);
    QVERIFY(fileBytes(song).contains("vorne-"));
    // The exchange file is unchanged to the byte, so the save did not touch it.
    QCOMPARE(fileBytes(exchange), exported);
}

// A folder in the exchange file's place: the warning, no completion line, the folder kept.
void TestExport::unwritableExchangeFile()
{
    const QString exchange = home(QStringLiteral("kolvarine_exported.musicxml"));
    // An earlier test may have left a file at this path, and a folder cannot be made while it is
    // there.
    QFile::remove(exchange);
    QDir().mkpath(exchange);
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("musescore-exchange.musicxml"))));
    Score *score = window.curScore();
    score->logText.clear();
    // Drops anything that the import may have asked, so the count below belongs to the export
    // alone.
    prompter.asked.clear();
    window.exportToMuseScoreClean();
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(prompter.asked.first().text.startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(exchange)));
    QVERIFY(score->logText.isEmpty());
    QVERIFY(QFileInfo(exchange).isDir());
    // Removes the folder again, as other tests write a file to the same path.
    QDir(exchange).removeRecursively();
}

// One row for each writing direction; the value also goes into the name of the PDF.
void TestExport::pdfEmbedsLyricFont_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("vertical") << false;
    QTest::newRow("horizontal") << true;
}

// With the lyric font installed, a score whose lyrics took the note names prints them in it.
void TestExport::pdfEmbedsLyricFont()
{
    QFETCH(bool, horizontal);
    // Registers the font for this process only. A negative result means that it could not be
    // loaded, and another font would then be used without notice.
    QVERIFY(QFontDatabase::addApplicationFont(testDataPath(QStringLiteral("../../fonts/KolvarineStaff.ttf"))) >= 0);
    Score score(QStringLiteral("5.0.8"), 0, false);
    const QString source = testDataPath(QStringLiteral("trad-symbols.xml"));
    score.setXml(source, readTextFile(source));
    score.parseScoreXml(false, false);
    // The direction and the notation are set before the first build, from which the note names are
    // written.
    score.page->scoreHorizontalQ = horizontal;
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = KinkoSimple;
    score.generateScore();
    // Writes the score out with its note names as lyrics and reads that text back into the same
    // score. The names are ordinary lyrics from then on, and the scene has to be built again.
    score.setXml(source, score.updateSaveXml(ExportNoteNameToOwnLyrics));
    score.parseScoreXml(false, false);
    score.generateScore();
    // The reading brought the font's name along with the lyrics. Without it the PDF could not use
    // this font.
    QCOMPARE(score.parts[0]->lyricsFont.family(), QStringLiteral("KolvarineStaff"));
    const QString exported = home(QStringLiteral("lyricfont-%1.pdf").arg(horizontal));
    QVERIFY(score.exportPdfFile(exported));
    const QStringList lines = popplerOutput(QStringLiteral("pdffonts"), {exported}).split(QLatin1Char('\n'));
    const QStringList lyricFont = lines.filter(QStringLiteral("KolvarineStaff"));
    // On failure the whole font list is printed, which shows the font that was used instead.
    QVERIFY2(!lyricFont.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lyricFont[0].contains(QLatin1String(" yes ")), qPrintable(lyricFont[0]));
}

namespace {

// The lyric lines of a document, as "number:text" (MusicXML) or "verse:text" (MuseScore's own
// format, whose verses count from 0 and leave out verse 0), in document order.
QStringList lyricLinesOf(const QString &path, const QString &tag, const QString &numberTag)
{
    QFile file(path);
    QDomDocument document;
    // The single word "unreadable" fits no real lyric line, so a comparison fails with a clear
    // reason instead of matching an empty list.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {QStringLiteral("unreadable")};
    QStringList lines;
    const QDomNodeList lyrics = document.elementsByTagName(tag);
    for (int i = 0; i < lyrics.size(); ++i) {
        const QDomElement lyric = lyrics.item(i).toElement();
        // Brings both formats to the same count. MuseScore's verses start at 0, so no number reads
        // as 0 and gives 1, and 1 gives 2, as in MusicXML.
        const QString number = numberTag.isEmpty() ? lyric.attribute(QStringLiteral("number"))
                                                    : QString::number(lyric.firstChildElement(numberTag).text().toInt() + 1);
        lines.append(number + QLatin1Char(':') + lyric.firstChildElement(QStringLiteral("text")).text());
    }
    return lines;
}

// Converts one file into another; MuseScore picks the format by the ending of the output name. Two
// minutes are allowed, and the result counts as made if the process ended in time and the file
// exists.
bool runMuseScore(const QString &museScore, const QString &out, const QString &in)
{
    QProcess process;
    process.start(museScore, {QStringLiteral("-o"), out, in});
    return process.waitForFinished(120000) && QFile::exists(out);
}

} // namespace

// A file MuseScore wrote, exported with its note names as lyrics and read by MuseScore itself
// with the lyric font installed for the user: every lyric line and text arrives, in that font.
void TestExport::museScoreShowsNoteNameLyrics()
{
    // Looks for the program on the search path and skips the test where it is missing, since
    // nothing else can stand in for it.
    const QString museScore = QStandardPaths::findExecutable(QStringLiteral("mscore3"));
    if (museScore.isEmpty())
        QSKIP("MuseScore 3 is not installed.");
    // MuseScore runs as a separate process, so registering the font inside this one would not
    // help. It goes into the user's font folder instead.
    const QString fonts = home(QStringLiteral(".local/share/fonts"));
    QDir().mkpath(fonts);
    // QFile::copy does not overwrite, so a font left by an earlier run has to go first.
    QFile::remove(fonts + QStringLiteral("/KolvarineStaff.ttf"));
    QVERIFY(QFile::copy(testDataPath(QStringLiteral("../../fonts/KolvarineStaff.ttf")), fonts + QStringLiteral("/KolvarineStaff.ttf")));

    Score score(QStringLiteral("5.0.8"), 0, false);
    const QString source = testDataPath(QStringLiteral("mscore-shakuhachi.musicxml"));
    score.setXml(source, readTextFile(source));
    score.parseScoreXml(false, false);
    // The settings decide which lyric lines are written: beams and rests are switched on besides
    // the note names, so MuseScore gets several kinds of lines to read.
    score.parts[0]->notationstyle = KinkoSimple;
    score.parts[0]->staffNoteBeams = true;
    score.parts[0]->staffNoteRestNote = true;
    score.generateScore();
    const QString exported = home(QStringLiteral("ms-lyrics.musicxml"));
    QVERIFY(score.exportMusicXMLFile(exported, ExportNoteNameLyrics));
    const QStringList written = lyricLinesOf(exported, QStringLiteral("lyric"), QString());
    // A lower limit for the lines, because two empty lists would also be equal further down.
    QVERIFY(written.size() >= 8);
    QVERIFY(readTextFile(exported).contains(QLatin1String("font-family=\"KolvarineStaff\"")));

    // MuseScore's MusicXML export drops the lyrics of rests: its own format keeps them.
    const QString own = home(QStringLiteral("ms-lyrics.mscx"));
    QVERIFY(runMuseScore(museScore, own, exported));
    // Same lines, numbers, texts and order, so nothing was lost or moved to another verse on the
    // way through MuseScore.
    QCOMPARE(lyricLinesOf(own, QStringLiteral("Lyrics"), QStringLiteral("no")), written);
    const QString pdf = home(QStringLiteral("ms-lyrics.pdf"));
    QVERIFY(runMuseScore(museScore, pdf, exported));
    // Finds the lyric font among the fonts of the PDF that MuseScore made, which shows that it
    // used the font and not just kept its name.
    const QStringList embedded = popplerOutput(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).filter(QStringLiteral("KolvarineStaff"));
    QVERIFY2(!embedded.isEmpty() && embedded[0].contains(QLatin1String(" yes ")), qPrintable(embedded.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
