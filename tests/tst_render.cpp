#include "model/credit.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/style.h"
#include "scene/mytextitem.h"
#include "scene/pagerender.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every page of a built score written out as SVG and PDF, and read back: one file or PDF page
// per page of the scene, the texts of the pages in them.
class TestRender : public QObject
{
    Q_OBJECT
private slots:
    void pagesToSvgAndPdf_data();
    void pagesToSvgAndPdf();
    void textsKeepTheirSceneSize();
    void unwritableFolderWritesNothing();

private:
    ScriptedPrompter prompter;
};

namespace {

// The texts of an SVG file, in document order.
QStringList svgTexts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    if (!document.setContent(&file))
        return {};
    QStringList texts;
    const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < nodes.size(); ++i)
        texts.append(nodes.at(i).toElement().text().simplified());
    return texts;
}

// The number of pages a PDF file declares (its page objects).
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(content.count(page));
}

// The texts of the scene's text items that stand on page n.
QStringList sceneTexts(const Score &score, int n)
{
    QStringList texts;
    const QRectF page = pageSceneRect(score, n);
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *text = dynamic_cast<MyTextItem *>(item);
        if (text && item->isVisible() && !text->text.trimmed().isEmpty()
            && page.contains(item->sceneBoundingRect().center()))
            texts.append(text->text.simplified());
    }
    return texts;
}

void build(Score &score, bool horizontal)
{
    const QString path = testDataPath(QStringLiteral("scene-run.xml"));
    score.setXml(path, readTextFile(path));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    score.creditDate = QDate(2026, 3, 4);
    // A page break inside, so that there is a last page distinct from the first.
    score.measures[1]->userBreakType = BreakPage;
    score.generateScore();
}

} // namespace

void TestRender::pagesToSvgAndPdf_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestRender::pagesToSvgAndPdf()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, horizontal);
    const int pages = pageCount(score);
    // The page break after file measure 2 starts a second page.
    QCOMPARE(pages, 2);

    QTemporaryDir dir;
    const QStringList svgs = renderPagesToSvg(score, dir.path(), QStringLiteral("fixture"));
    QCOMPARE(svgs.size(), pages);
    const QString pdf = dir.filePath(QStringLiteral("fixture.pdf"));
    QVERIFY(renderPagesToPdf(score, pdf));
    QCOMPARE(pdfPages(pdf), pages);

    // Every text the scene holds on a page is in that page's file (measure numbers, page
    // numbers, credits); the credit line is on the last page only.
    const QString credit = QStringLiteral("Produced by Kolvarine version 5.0.8 on 2026/03/04.");
    for (int n = 0; n < pages; ++n) {
        const QStringList written = svgTexts(svgs[n]);
        const QStringList shown = sceneTexts(score, n);
        for (const QString &text : shown)
            QVERIFY2(written.contains(text), qPrintable(text + QStringLiteral(" on page ") + QString::number(n + 1)));
        QCOMPARE(written.contains(credit), n == pages - 1);
    }
    QVERIFY(svgTexts(svgs.first()).contains(QStringLiteral("( 1 )")));
    // Measure numbers at the line starts: 1 on the first page, 3 on the second.
    QVERIFY(svgTexts(svgs.first()).contains(QStringLiteral("1")));
    QVERIFY(svgTexts(svgs.last()).contains(QStringLiteral("3")));
    // The export leaves the view's page backgrounds on.
    QVERIFY(score.page->drawBackgroundEnabled);
}

void TestRender::textsKeepTheirSceneSize()
{
    // A point-sized font drawn on a page device of another resolution would leave its box.
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, true);
    QTemporaryDir dir;
    const QStringList svgs = renderPagesToSvg(score, dir.path(), QStringLiteral("fixture"));
    QVERIFY(!svgs.isEmpty());
    QFile file(svgs.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("text"));
    QString size;
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i).toElement().text() == QLatin1String("Scene Fixture"))
            size = nodes.at(i).toElement().attribute(QStringLiteral("font-size"));
    }
    const QFontInfo shown(score.credits.first()->font);
    QCOMPARE(size.toDouble(), double(shown.pixelSize()));
}

void TestRender::unwritableFolderWritesNothing()
{
    Score score(QStringLiteral("5.0.8"), 0, false);
    build(score, true);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    QVERIFY(renderPagesToSvg(score, missing, QStringLiteral("x")).isEmpty());
    QVERIFY(!renderPagesToPdf(score, missing + QStringLiteral("/x.pdf")));
    QVERIFY(!QFileInfo::exists(missing));
}

QTEST_MAIN(TestRender)
#include "tst_render.moc"
