#include "collisions.h"
#include "editfixture.h"
#include "layout/creditlayout.h"
#include "layout/linelayout.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/style.h"
#include "modelbuilder.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/mytextitem.h"
#include "scene/pagerender.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QTest>

#include <optional>

// Part names, measure numbers, credits, page frames, stage lines, page numbers, the grid
// outline and the system bracket, drawn on a hand-built score.
class TstPageFurniture : public QObject
{
    Q_OBJECT

private slots:
    void partNames_data();
    void partNames();
    void measureNumbers_data();
    void measureNumbers();
    void credits_data();
    void credits();
    void movedCredits_data();
    void movedCredits();
    void typedCredits_data();
    void typedCredits();
    void songCredits_data();
    void songCredits();
    void unusableCreditNumbers_data();
    void unusableCreditNumbers();
    void movedCreditKeepsOthers_data();
    void movedCreditKeepsOthers();
    void draggedCreditKeepsOthers_data();
    void draggedCreditKeepsOthers();
    void abbreviationOrName_data();
    void abbreviationOrName();
    void namesOfNarrowColumns();
    void laterPageCredits_data();
    void laterPageCredits();
    void longTitleFits_data();
    void longTitleFits();
    void titleFromWork_data();
    void titleFromWork();
    void scoreTitles_data();
    void scoreTitles();
    void creditsKeepClear_data();
    void creditsKeepClear();
    void creditLine_data();
    void creditLine();
    void pageNumbers_data();
    void pageNumbers();
    void frameAndStageLines();
    void gridOutline_data();
    void gridOutline();
    void outlineViewBoxes();
    void brackets_data();
    void brackets();
    void bracketsThroughTheBuild_data();
    void bracketsThroughTheBuild();
    void sameItemsTwice_data();
    void sameItemsTwice();
    void creditLines_data();
    void creditLines();
    void creditLinesKept();
    void creditSizes_data();
    void creditSizes();
    void deepCredit_data();
    void deepCredit();
    void headerFaultsSeen_data();
    void headerFaultsSeen();
    void filePageNumbers_data();
    void filePageNumbers();
    void numbersClearOfFrame_data();
    void numbersClearOfFrame();
    void frameOutOnlyForShownNames_data();
    void frameOutOnlyForShownNames();

private:
    // A missing note font is reported through a prompt; no test may block on one.
    ScriptedPrompter prompter;
};

namespace {

std::unique_ptr<Score> pageScore(bool horizontal)
{
    auto score = newScore(horizontal);
    score->page->clearPages();
    return score;
}

template<typename T>
QList<T *> itemsOf(const Score *score)
{
    QList<T *> found;
    for (QGraphicsItem *item : score->scene->items(Qt::AscendingOrder)) {
        if (auto *typed = dynamic_cast<T *>(item))
            found.append(typed);
    }
    return found;
}

MyTextItem *onlyText(const Score *score)
{
    const QList<MyTextItem *> texts = itemsOf<MyTextItem>(score);
    return texts.size() == 1 ? texts.first() : nullptr;
}

bool near(QPointF a, QPointF b)
{
    return QLineF(a, b).length() < 1e-6;
}

QString text(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

void TstPageFurniture::partNames_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("vertWriting");
    QTest::addColumn<double>("rotation");
    QTest::newRow("horizontal, full") << true << true << "Koto" << "Koto" << false << 0.0;
    QTest::newRow("horizontal, full with dot") << true << true << ".Koto(1)" << "Koto(1)" << false << 0.0;
    QTest::newRow("horizontal, abbreviated") << true << false << "Ko." << "Ko." << false << 0.0;
    QTest::newRow("vertical, abbreviated with dot") << false << false << ".Ko(1)" << "Ko(1)" << false << 0.0;
    QTest::newRow("vertical, full with dot") << false << true << QStringLiteral(".箏(一)")
                                             << QStringLiteral("箏\uFE35一\uFE36") << true << 0.0;
    QTest::newRow("vertical, full") << false << true << "Koto" << "Koto" << false << 90.0;
}

void TstPageFurniture::partNames()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, full);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(bool, vertWriting);
    QFETCH(double, rotation);
    auto score = pageScore(horizontal);
    Part *part = addPart(score.get());
    (full ? part->partName : part->partabbre) = name;
    const double k = score->page->pixelPerMillimeter;
    const double x = 30;
    const double y = 50;
    QVERIFY(score->generatePartName(x, y, 0, full));
    MyTextItem *item = onlyText(score.get());
    QVERIFY(item);
    QCOMPARE(item->text, shown);
    QCOMPARE(item->vertWriting, vertWriting);
    QCOMPARE(item->rotation(), rotation);
    QCOMPARE(item->font.pixelSize(), int((full ? 1.0 : 0.8) * 0.8 * part->noteFontSize * k));
    QCOMPARE(item->font.family(), score->style->userDefaultFont.family());
    QCOMPARE(int(item->flags()), 0);
    const int w = int(item->boundingRect().width());
    const int h = int(item->boundingRect().height());
    QPointF expected;
    if (!horizontal && !full) {
        // Centred over its column, its letters, descenders and all, clear of the line's start.
        QCOMPARE(item->pos().x(), x * k - 0.5 * w);
        const QRectF letters = collisions::letterBox(*item);
        QVERIFY2(letters.bottom() <= y * k - 10 + 1e-6, qPrintable(text(letters.bottomLeft())));
        return;
    }
    if (horizontal)
        expected = full ? QPointF((x + 2) * k, y * k - 0.7 * h) : QPointF((x - 1.8) * k - w, y * k - 0.7 * h);
    else
        expected = QPointF(x * k + (vertWriting ? -0.4 : 0.7) * h, (y + 2) * k);
    QVERIFY2(near(item->pos(), expected), qPrintable(text(item->pos()) + " " + text(expected)));
}

void TstPageFurniture::measureNumbers_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("bracket");
    QTest::addColumn<double>("largest");
    QTest::newRow("horizontal, bracket") << true << true << 10.0;
    QTest::newRow("horizontal, no bracket") << true << false << 10.0;
    QTest::newRow("vertical, bracket") << false << true << 10.0;
    QTest::newRow("vertical, no bracket") << false << false << 10.0;
    QTest::newRow("horizontal, small notes") << true << true << 2.5;
}

// The number shown is one more than the measures before; its size never exceeds 3 mm.
void TstPageFurniture::measureNumbers()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, bracket);
    QFETCH(double, largest);
    auto score = pageScore(horizontal);
    score->page->stageBracket = bracket;
    score->maxNoteFontSize = largest;
    const double k = score->page->pixelPerMillimeter;
    QVERIFY(score->generateMeasureNo(40, 60, 8));
    MyTextItem *item = onlyText(score.get());
    QVERIFY(item);
    QCOMPARE(item->text, QStringLiteral("9"));
    QVERIFY(item->font.italic() && item->font.bold());
    const int d = std::min(3, int(largest));
    QCOMPARE(item->font.pixelSize(), int(d * k));
    QVERIFY(item->font.pixelSize() <= 14);
    const int w = int(item->boundingRect().width());
    const QPointF expected = horizontal ? QPointF((40 - (bracket ? 1.0 : 0.8) * d) * k - w, (60 - 0.3 * d) * k)
                                        : QPointF((40 - d) * k, (60 - (bracket ? 2.0 : 1.5) * d) * k);
    QVERIFY2(near(item->pos(), expected), qPrintable(text(item->pos()) + " " + text(expected)));
}

void TstPageFurniture::credits_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Seven credits without fonts of their own: 36, 24, 24 and then 18 points, placed in the
// header area, which grows to hold them all apart; tagged and movable.
void TstPageFurniture::credits()
{
    QFETCH(bool, horizontal);
    auto score = pageScore(horizontal);
    const QStringList texts = {"Title", "Subtitle", "Composer", "Lyricist", "Arranger", "Rights", ".Note"};
    for (const QString &t : texts)
        score->credits.append(new Credit(QDomDocument(), t, score.get()));
    Credit *own = new Credit(QDomDocument(), "Own", score.get());
    own->ownFont = true;
    own->font.setPointSize(11);
    score->credits.append(own);
    CreditLayout::setRoom(*score);
    score->page->clearPages();
    QVERIFY(score->generateCredits());
    const double k = score->page->pixelPerMillimeter;
    const QRectF A = score->page->headerAreaRect;
    const QRectF R(A.topLeft() * k, A.size() * k);
    QVERIFY(score->page->headerAreaRect.height() > 0);
    const QList<int> sizes = {36, 24, 24, 18, 18, 18, 18, 11};
    for (int i = 0; i < score->credits.size(); ++i) {
        const Credit *credit = score->credits[i];
        auto *item = dynamic_cast<MyTextItem *>(credit->item);
        QVERIFY(item);
        QCOMPARE(item->font.pointSize(), sizes[i]);
        QCOMPARE(credit->font.pointSize(), sizes[i]);
        QCOMPARE(itemTag(item, KeyItemType).toInt(), int(ItemCredit));
        QCOMPARE(itemTag(item, KeyCredit).toInt(), i);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
        // Inside the header, which the page grew to hold them, none over another.
        const QRectF drawn = item->sceneBoundingRect();
        QVERIFY2(R.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn), qPrintable(credit->text + text(drawn.topLeft())));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!drawn.intersects(score->credits[j]->item->sceneBoundingRect()),
                     qPrintable(credit->text + QStringLiteral(" over ") + score->credits[j]->text));
        // On a vertical page a dotted text is written vertically, another one turned.
        const bool dotted = credit->text.startsWith(QLatin1Char('.'));
        QCOMPARE(item->vertWriting, !horizontal && dotted);
        QCOMPARE(item->rotation(), !horizontal && !dotted ? 90.0 : 0.0);
        QCOMPARE(item->text, dotted ? credit->text.mid(1) : credit->text);
    }
    QCOMPARE(score->page->curPage, 0);
}

void TstPageFurniture::movedCredits_data()
{
    credits_data();
}

// A moved credit stands at its offset from the header area's upper left corner, or, on a
// vertical page, its upper right corner with the across offset running to the left.
void TstPageFurniture::movedCredits()
{
    QFETCH(bool, horizontal);
    auto score = pageScore(horizontal);
    auto *credit = new Credit(QDomDocument(), "Title", score.get());
    credit->setOffsetRatio(12, 7);
    score->credits.append(credit);
    score->generateCredits();
    const double k = score->page->pixelPerMillimeter;
    const QRectF A = score->page->headerAreaRect;
    const QPointF expected = horizontal ? QPointF(A.left() + 12, A.top() + 7) * k
                                        : QPointF(A.right() - 7, A.top() + 12) * k;
    QVERIFY2(near(credit->item->pos(), expected), qPrintable(text(credit->item->pos()) + text(expected)));
}

namespace {

// A credit as the reader makes it: its words inside a credit element of the file, with the
// element's page and credit type when given.
Credit *fileCredit(Score *score, QDomDocument &document, const QString &words, const QString &type, int page)
{
    QDomElement credit = document.createElement(QStringLiteral("credit"));
    if (page > 0)
        credit.setAttribute(QStringLiteral("page"), page);
    if (!type.isEmpty()) {
        QDomElement typeElement = document.createElement(QStringLiteral("credit-type"));
        typeElement.appendChild(document.createTextNode(type));
        credit.appendChild(typeElement);
    }
    QDomElement wordsElement = document.createElement(QStringLiteral("credit-words"));
    wordsElement.appendChild(document.createTextNode(words));
    credit.appendChild(wordsElement);
    document.documentElement().appendChild(credit);
    auto *made = new Credit(document, words, score);
    made->element = wordsElement;
    score->credits.append(made);
    return made;
}

QDomDocument creditDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("score-partwise")));
    return document;
}

} // namespace

void TstPageFurniture::typedCredits_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("foot");
    const QList<std::tuple<QString, int, bool>> types = {
        {"title", 1, false},    {"subtitle", 1, false},   {"composer", 2, false}, {"lyricist", 0, false},
        {"arranger", 2, false}, {"rights", 1, true},      {"page number", 1, false}, {"", 1, false}};
    for (const bool horizontal : {true, false}) {
        for (const auto &[type, column, foot] : types)
            QTest::addRow("%s %s", horizontal ? "horizontal" : "vertical", qPrintable(type))
                << horizontal << type << column << foot;
    }
}

// A credit that states no place stands by its type: a title, a subtitle and other credits
// centred in the header, a composer or arranger at its end, a lyricist at its start, the rights
// at the foot of the page, after the music.
void TstPageFurniture::typedCredits()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, type);
    QFETCH(int, column);
    QFETCH(bool, foot);
    auto score = pageScore(horizontal);
    // The file's page number is shown only where the page prints none of its own.
    score->page->displayPageNumber = type != QLatin1String("page number");
    QDomDocument document = creditDocument();
    Credit *credit = fileCredit(score.get(), document, QStringLiteral("Words"), type, 0);
    credit->ownFont = true;
    credit->font.setPointSize(20);
    CreditLayout::setRoom(*score);
    score->page->clearPages();
    QVERIFY(score->generateCredits());
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const QRectF A = score->page->headerAreaRect;
    const QRectF area = score->page->pageArea.translated(score->page->pageOrigin);
    const QRectF band = foot ? QRectF(area.topLeft() * k, area.size() * k) : QRectF(A.topLeft() * k, A.size() * k);
    const QRectF drawn = credit->item->sceneBoundingRect();
    const double inset = CreditLayout::inset * k;
    const double expected = column == 0 ? flow.start(band) + inset
        : column == 2                   ? flow.end(band) - inset - flow.along(drawn.size())
                                        : flow.along(band.center()) - 0.5 * flow.along(drawn.size());
    QVERIFY2(qAbs(flow.start(drawn) - expected) < 1.0, qPrintable(text(drawn.topLeft()) + QString::number(expected)));
    if (foot) {
        // After the last part's edge of the page area, on the paper.
        QVERIFY(flow.acrossSign() * (flow.across(drawn.center()) - flow.lastPartEdge(band)) > 0);
        QVERIFY(QRectF(QPointF(), score->page->pageSize * k).contains(drawn));
    } else {
        QVERIFY2(band.contains(drawn), qPrintable(text(drawn.topLeft())));
    }
}

namespace {

// The song with a dedication, title, subtitle, poet, composer and opus, copyright and three
// running credits on its second page, laid out in one writing direction.
std::unique_ptr<Score> song(bool horizontal)
{
    std::unique_ptr<Score> score = sweep::readFile(testDataPath(QStringLiteral("song-credits.xml")));
    if (!score)
        return nullptr;
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    return score;
}

// The drawn box of the credit showing `words`; empty when none does.
QRectF creditBox(const Score &score, const QString &words)
{
    for (const Credit *credit : score.credits) {
        if (credit->text == words && credit->item)
            return credit->item->sceneBoundingRect();
    }
    return {};
}

QList<QPointF> creditPlaces(const Score &score)
{
    QList<QPointF> places;
    for (const Credit *credit : score.credits)
        places.append(credit->item ? credit->item->scenePos() : QPointF(-1e9, -1e9));
    return places;
}

} // namespace

void TstPageFurniture::songCredits_data()
{
    credits_data();
}

// Each credit of the song where its file sets it: the dedication, title and subtitle centred
// one after another in the header, the poet at its start, the composer over the opus at its
// end, all inside the header's frame; the copyright at its own small size at the foot of the
// first page; the running credits of page 2 at that page's head, in their columns, and the
// file's page number left out beside the page's own.
void TstPageFurniture::songCredits()
{
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = song(horizontal);
    QVERIFY(score);
    QVERIFY(score->page->nPages >= 2);
    const Flow flow = score->page->flow();
    const double k = score->page->pixelPerMillimeter;
    const double inset = CreditLayout::inset * k;
    const QRectF A(score->page->headerAreaRect.topLeft() * k, score->page->headerAreaRect.size() * k);
    const auto across = [&](const QRectF &box) { return flow.acrossSign() * flow.across(box.center()); };
    const QRectF dedication = creditBox(*score, QStringLiteral("To my mother"));
    const QRectF title = creditBox(*score, QStringLiteral("The Summer Wind"));
    const QRectF subtitle = creditBox(*score, QStringLiteral("Song for voice and piano"));
    const QRectF poet = creditBox(*score, QStringLiteral("Words by Clara Hale"));
    const QRectF composer = creditBox(*score, QStringLiteral("Edith Marlow"));
    const QRectF opus = creditBox(*score, QStringLiteral("Op. 12, No. 3"));
    for (const QRectF &box : {dedication, title, subtitle, poet, composer, opus})
        QVERIFY2(!box.isEmpty() && A.contains(box), qPrintable(text(box.topLeft()) + text(A.bottomRight())));
    QVERIFY(across(dedication) < across(title) && across(title) < across(subtitle));
    QVERIFY(across(composer) < across(opus) && !composer.intersects(opus));
    QVERIFY(qAbs(flow.along(title.center()) - flow.along(A.center())) < 1.0);
    QVERIFY(qAbs(flow.start(poet) - flow.start(A) - inset) < 1.0);
    QVERIFY(qAbs(flow.end(composer) - flow.end(A) + inset) < 1.0);
    QVERIFY(qAbs(flow.end(opus) - flow.end(A) + inset) < 1.0);

    const Credit *rights = score->credits[6];
    QCOMPARE(rights->font.pointSizeF(), 8.0);
    score->page->moveToPage(0);
    const QRectF area = score->page->pageArea.translated(score->page->pageOrigin);
    const QRectF copyright = rights->item->sceneBoundingRect();
    QVERIFY(flow.acrossSign() * (flow.across(copyright.topLeft()) - flow.lastPartEdge(area) * k) > -0.5
            && flow.acrossSign() * (flow.across(copyright.bottomRight()) - flow.lastPartEdge(area) * k) > -0.5);
    QVERIFY(QRectF(QPointF(), score->page->pageSize * k).contains(copyright));

    score->page->moveToPage(1);
    const QRectF second = score->page->pageArea.translated(score->page->pageOrigin);
    const QRectF paper(score->page->pageOrigin * k, score->page->pageSize * k);
    // The file's page number is left out beside the page's own.
    QVERIFY(!score->credits[7]->item);
    QList<QRectF> running;
    for (int i = 8; i < 10; ++i) {
        const QRectF box = score->credits[i]->item->sceneBoundingRect();
        QVERIFY2(paper.contains(box), qPrintable(score->credits[i]->text));
        // Before the page area's first part's edge.
        QVERIFY(flow.acrossSign() * (flow.firstPartEdge(second) * k - flow.across(flow.acrossSign() > 0 ? box.bottomRight() : box.topLeft())) >= 0);
        for (const QRectF &other : std::as_const(running))
            QVERIFY(!box.intersects(other));
        running.append(box);
    }
    // The words at the start, the title centred.
    QVERIFY(flow.along(running[1].center()) < flow.along(running[0].center()));
    QVERIFY(qAbs(flow.along(running[0].center()) - flow.along(second.center()) * k) < 1.0);
    score->page->moveToPage(0);
}

void TstPageFurniture::unusableCreditNumbers_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("damaged");
    const QList<std::tuple<const char *, QString, QString>> rows = {
        {"title at infinite depth", QStringLiteral("default-y=\"1580\""), QStringLiteral("default-y=\"inf\"")},
        {"infinite title font", QStringLiteral("font-size=\"24\""), QStringLiteral("font-size=\"inf\"")},
    };
    for (const auto &[name, written, damaged] : rows)
        QTest::newRow(name) << written << damaged;
    QTest::newRow("infinite page height") << QStringLiteral("<page-height>1683.36") << QStringLiteral("<page-height>inf");
}

// A number of a credit's place or size, or of the file's page, that no page can hold (an
// infinity) counts as not given: the header keeps a
// finite depth, the music starts on the page, and the title is still drawn in the header.
void TstPageFurniture::unusableCreditNumbers()
{
    QFETCH(QString, written);
    QFETCH(QString, damaged);
    QString file = readTextFile(testDataPath(QStringLiteral("song-credits.xml")));
    QVERIFY(file.contains(written));
    file.replace(written, damaged);
    for (const bool horizontal : {true, false}) {
        Score score(sweep::version, 0, false);
        score.setXml(QStringLiteral("song.musicxml"), file);
        score.parseScoreXml(false, false);
        QVERIFY(!score.readFailed());
        score.page->scoreHorizontalQ = horizontal;
        QVERIFY(score.generateScore());
        QVERIFY2(std::isfinite(score.page->creditHeadRoom) && std::isfinite(score.page->creditFootRoom),
                 qPrintable(QString::number(score.page->creditHeadRoom)));
        const double k = score.page->pixelPerMillimeter;
        const QRectF paper(score.page->pageOrigin * k, score.page->pageSize * k);
        const QRectF first = score.measuresGen.first()->measureRect;
        QVERIFY2(paper.contains(QRectF(first.topLeft() * k, first.size() * k)), qPrintable(text(first.topLeft())));
        const QRectF header(score.page->headerAreaRect.topLeft() * k, score.page->headerAreaRect.size() * k);
        const QRectF title = creditBox(score, QStringLiteral("The Summer Wind"));
        QVERIFY2(header.contains(title), qPrintable(text(title.topLeft()) + text(header.bottomRight())));
    }
}

void TstPageFurniture::movedCreditKeepsOthers_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("moved");
    for (const bool horizontal : {true, false}) {
        for (const int moved : {0, 1, 4})
            QTest::addRow("%s, credit %d", horizontal ? "horizontal" : "vertical", moved) << horizontal << moved;
    }
}

// A credit moved by hand, the score built again, the move taken back and made again: every
// other credit stays where it was drawn.
void TstPageFurniture::movedCreditKeepsOthers()
{
    QFETCH(bool, horizontal);
    QFETCH(int, moved);
    const std::unique_ptr<Score> score = song(horizontal);
    QVERIFY(score);
    const QList<QPointF> before = creditPlaces(*score);
    const auto othersKept = [&](const QString &when) {
        const QList<QPointF> now = creditPlaces(*score);
        for (int i = 0; i < now.size(); ++i) {
            if (i != moved)
                QVERIFY2(near(now[i], before[i]), qPrintable(when + QStringLiteral(": ") + score->credits[i]->text
                                                             + text(now[i]) + text(before[i])));
        }
    };
    Credit *credit = score->credits[moved];
    credit->setOffsetRatio(60, 2);
    score->generateScore();
    othersKept(QStringLiteral("moved"));
    credit->resetOffsetRatio();
    score->generateScore();
    othersKept(QStringLiteral("moved back"));
    QVERIFY(near(creditPlaces(*score)[moved], before[moved]));
    credit->setOffsetRatio(60, 2);
    score->generateScore();
    othersKept(QStringLiteral("moved again"));
}

void TstPageFurniture::draggedCreditKeepsOthers_data()
{
    credits_data();
}

namespace {

void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

// The title dragged with the mouse in the shown score, the score built again, the drag undone
// and redone: every other credit stays where it was drawn.
void TstPageFurniture::draggedCreditKeepsOthers()
{
    QFETCH(bool, horizontal);
    edit::View view(QStringLiteral("song-credits.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QPointF> before = creditPlaces(*view);
    QGraphicsItem *title = view->credits[1]->item;
    QVERIFY(view.click(title));
    const QPoint from = view->mapFromScene(title->sceneBoundingRect().center());
    const QPoint by(30, 25);
    QWidget *viewport = view->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QCOMPARE(view->undoStack->count(), 1);
    QVERIFY(view->credits[1]->edited);
    const auto othersKept = [&](const QString &when) {
        const QList<QPointF> now = creditPlaces(*view);
        for (int i = 0; i < now.size(); ++i) {
            if (i != 1)
                QVERIFY2(near(now[i], before[i]), qPrintable(when + QStringLiteral(": ") + view->credits[i]->text));
        }
    };
    othersKept(QStringLiteral("dragged"));
    view->generateScore();
    othersKept(QStringLiteral("built again"));
    view->undo();
    othersKept(QStringLiteral("undone"));
    QVERIFY2(QLineF(creditPlaces(*view)[1], before[1]).length() < 0.01,
             qPrintable(text(creditPlaces(*view)[1]) + text(before[1]) + QString::number(view->credits[1]->edited)));
    view->redo();
    othersKept(QStringLiteral("redone"));
}

void TstPageFurniture::abbreviationOrName_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<QString>("shown");
    for (const bool horizontal : {true, false}) {
        const char *name = horizontal ? "horizontal" : "vertical";
        QTest::addRow("%s abbreviation", name) << horizontal << "Sh." << "Sh.";
        QTest::addRow("%s none", name) << horizontal << "" << "Shamisen";
    }
}

// Where the abbreviation stands, a part without one is named by its full name.
void TstPageFurniture::abbreviationOrName()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, abbreviation);
    QFETCH(QString, shown);
    auto score = pageScore(horizontal);
    Part *part = addPart(score.get());
    part->partName = QStringLiteral("Shamisen");
    part->partabbre = abbreviation;
    QVERIFY(score->generatePartName(30, 50, 0, false));
    MyTextItem *item = onlyText(score.get());
    QVERIFY(item);
    QCOMPARE(item->text, shown);
}

// Three parts in vertical writing, each with a long name over its narrow column: the names
// stand side by side, each inside the paper, made smaller or cut short to fit.
void TstPageFurniture::namesOfNarrowColumns()
{
    std::unique_ptr<Score> score = sweep::readFile(testDataPath(QStringLiteral("three-parts.xml")));
    QVERIFY(score);
    score->page->scoreHorizontalQ = false;
    for (int i = 0; i < score->parts.size(); ++i)
        score->parts[i]->partName = QStringLiteral("Shakuhachi number %1").arg(i + 1);
    score->generateScore();
    const double k = score->page->pixelPerMillimeter;
    const QRectF paper(QPointF(), score->page->pageSize * k);
    QList<QRectF> names;
    for (const MyTextItem *item : itemsOf<MyTextItem>(score.get())) {
        if (item->text.startsWith(QLatin1String("Shakuhachi")) || item->text.startsWith(QChar(0x2026)))
            names.append(item->sceneBoundingRect());
    }
    QCOMPARE(names.size(), score->parts.size());
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(paper.contains(names[i]));
        for (int j = i + 1; j < names.size(); ++j)
            QVERIFY2(!names[i].intersects(names[j]), qPrintable(text(names[i].topLeft()) + text(names[j].topLeft())));
    }
}

void TstPageFurniture::laterPageCredits_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("pages");
    for (const bool horizontal : {true, false}) {
        for (const int pages : {1, 2})
            QTest::addRow("%s, %d pages", horizontal ? "horizontal" : "vertical", pages) << horizontal << pages;
    }
}

// A credit written for page 2 stays in the model; it is drawn at the head of page 2 when there
// is one (in its margin before the first part), and not at all otherwise, never on the first
// page.
void TstPageFurniture::laterPageCredits()
{
    QFETCH(bool, horizontal);
    QFETCH(int, pages);
    auto score = pageScore(horizontal);
    for (int n = 1; n < pages; ++n)
        score->page->addNewPage(false);
    QDomDocument document = creditDocument();
    fileCredit(score.get(), document, QStringLiteral("Running title"), QString(), 2);
    QVERIFY(score->generateCredits());
    QCOMPARE(score->credits.size(), 1);
    const QGraphicsItem *item = score->credits.first()->item;
    QCOMPARE(itemsOf<MyTextItem>(score.get()).size(), pages - 1);
    if (pages == 1) {
        QVERIFY(!item);
        return;
    }
    QVERIFY(item);
    score->page->moveToPage(1);
    const double k = score->page->pixelPerMillimeter;
    const QRectF area = score->page->pageArea.translated(score->page->pageOrigin);
    const QRectF drawn = item->sceneBoundingRect();
    // In the margin before the first part's edge (above, or at the right), on the paper,
    // centred along.
    const Flow flow = score->page->flow();
    const QRectF paper(score->page->pageOrigin * k, score->page->pageSize * k);
    const double nearEdge = flow.acrossSign() > 0 ? flow.across(drawn.bottomRight()) : flow.across(drawn.topLeft());
    QVERIFY2(flow.acrossSign() * (flow.firstPartEdge(area) * k - nearEdge) >= 0, qPrintable(text(drawn.bottomLeft())));
    QVERIFY(paper.contains(drawn));
    QVERIFY(qAbs(flow.along(drawn.center()) - flow.along(area.center()) * k) < 1.0);
}

void TstPageFurniture::longTitleFits_data()
{
    credits_data();
}

// A title longer than the header area is wide is set smaller until it fits there.
void TstPageFurniture::longTitleFits()
{
    QFETCH(bool, horizontal);
    auto score = pageScore(horizontal);
    QDomDocument document = creditDocument();
    Credit *title = fileCredit(score.get(), document, QString(QStringLiteral("A long title ")).repeated(12),
                               QStringLiteral("title"), 1);
    QVERIFY(score->generateCredits());
    auto *item = dynamic_cast<MyTextItem *>(title->item);
    QVERIFY(item);
    QCOMPARE(title->font.pointSize(), 36);
    QVERIFY(item->font.pointSize() < 36);
    const double k = score->page->pixelPerMillimeter;
    const QRectF A = score->page->headerAreaRect;
    const QRectF drawn = item->sceneBoundingRect();
    QVERIFY2(drawn.width() <= A.width() * k && drawn.height() <= A.height() * k, qPrintable(text(drawn.bottomRight())));
}

void TstPageFurniture::titleFromWork_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("title");
    for (const bool horizontal : {true, false}) {
        const char *name = horizontal ? "horizontal" : "vertical";
        QTest::addRow("%s work", name) << horizontal
                                       << "<score-partwise><work><work-title>Song</work-title></work></score-partwise>"
                                       << "Song";
        QTest::addRow("%s movement", name)
            << horizontal << "<score-partwise><movement-title>Movement</movement-title></score-partwise>"
            << "Movement";
        QTest::addRow("%s both", name) << horizontal
                                       << "<score-partwise><work><work-title>Song</work-title></work>"
                                          "<movement-title>Movement</movement-title></score-partwise>"
                                       << "Song";
        QTest::addRow("%s none", name) << horizontal << "<score-partwise/>" << "";
    }
}

// A file without credits shows its work or movement title as its title, which is not a credit
// of the file: nothing to select or move, and nothing added to the model.
void TstPageFurniture::titleFromWork()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, xml);
    QFETCH(QString, title);
    auto score = pageScore(horizontal);
    QVERIFY(score->domDocument.setContent(xml));
    QVERIFY(score->generateCredits());
    QVERIFY(score->credits.isEmpty());
    const QList<MyTextItem *> texts = itemsOf<MyTextItem>(score.get());
    QCOMPARE(texts.size(), title.isEmpty() ? 0 : 1);
    if (title.isEmpty())
        return;
    QCOMPARE(texts.first()->text, title);
    QVERIFY(!(texts.first()->flags() & QGraphicsItem::ItemIsSelectable));
    const double k = score->page->pixelPerMillimeter;
    const QRectF A = score->page->headerAreaRect;
    const QRectF header(A.topLeft() * k, A.size() * k);
    // Centred along the header area, as the first credit stands.
    const Flow flow = score->page->flow();
    QVERIFY(qAbs(flow.along(texts.first()->sceneBoundingRect().center()) - flow.along(header.center())) < 1.0);
}

void TstPageFurniture::scoreTitles_data()
{
    QTest::addColumn<QStringList>("credits");   // "type|page|words"
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("title");
    QTest::newRow("typed title after a composer") << QStringList{"composer|1|Bach", "title|1|Air"} << "" << "Air";
    QTest::newRow("untyped, the first") << QStringList{"|1|First", "|1|Second"} << "" << "First";
    QTest::newRow("dotted") << QStringList{"|1|.Title"} << "" << "Title";
    QTest::newRow("page 2 title, work title") << QStringList{"title|2|Running"} << "Song" << "Song";
    QTest::newRow("composer only: the file") << QStringList{"composer|1|Bach"} << "" << "piece";
    QTest::newRow("nothing: the file") << QStringList{} << "" << "piece";
}

// The title the written files carry is the one a reader sees at the head of page 1.
void TstPageFurniture::scoreTitles()
{
    QFETCH(QStringList, credits);
    QFETCH(QString, work);
    QFETCH(QString, title);
    auto score = pageScore(true);
    score->filePath = QStringLiteral("/scores/piece.musicxml");
    QDomDocument document = creditDocument();
    if (!work.isEmpty()) {
        QDomElement workElement = document.createElement(QStringLiteral("work"));
        QDomElement workTitle = document.createElement(QStringLiteral("work-title"));
        workTitle.appendChild(document.createTextNode(work));
        workElement.appendChild(workTitle);
        document.documentElement().appendChild(workElement);
    }
    for (const QString &entry : credits) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        fileCredit(score.get(), document, fields[2], fields[0], fields[1].toInt());
    }
    score->domDocument = document;
    QCOMPARE(scoreTitle(*score), title);
}

void TstPageFurniture::creditsKeepClear_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QStringList>("credits");   // "type|words"
    const QString rights = QStringLiteral("rights|Traditional song (public domain), written out for this test.");
    for (const bool horizontal : {true, false}) {
        const char *name = horizontal ? "horizontal" : "vertical";
        QTest::addRow("%s title and long rights", name) << horizontal << QStringList{"title|Sakura Sakura", rights};
        QTest::addRow("%s every type", name)
            << horizontal
            << QStringList{"title|A Rather Long Title", "subtitle|for two voices", "composer|Composer Name",
                           "lyricist|Lyricist Name", "arranger|Arranger Name", rights};
    }
}

// Credits of different places never cover one another on the first page, however long.
void TstPageFurniture::creditsKeepClear()
{
    QFETCH(bool, horizontal);
    QFETCH(QStringList, credits);
    auto score = pageScore(horizontal);
    QDomDocument document = creditDocument();
    for (const QString &entry : credits)
        fileCredit(score.get(), document, entry.section(QLatin1Char('|'), 1), entry.section(QLatin1Char('|'), 0, 0), 1);
    QVERIFY(score->generateCredits());
    for (int i = 0; i < score->credits.size(); ++i) {
        for (int j = i + 1; j < score->credits.size(); ++j) {
            const QRectF a = score->credits[i]->item->sceneBoundingRect();
            const QRectF b = score->credits[j]->item->sceneBoundingRect();
            QVERIFY2(!a.intersects(b), qPrintable(score->credits[i]->text + QStringLiteral(" / ") + score->credits[j]->text));
        }
    }
}

void TstPageFurniture::creditLine_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("roll");
    QTest::newRow("horizontal") << true << false;
    QTest::newRow("horizontal roll") << true << true;
    QTest::newRow("vertical") << false << false;
}

// The credit line stands 4 mm above the lower paper edge of the page current at the end of the
// build, at its left margin, also when pages are stacked downward.
void TstPageFurniture::creditLine()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, roll);
    auto score = pageScore(horizontal);
    score->page->pageRollQ = roll;
    score->page->clearPages();
    score->page->addNewPage(false);
    score->page->addNewPage(false);
    const QString line = QStringLiteral("Produced by Kolvarine version 5.0.8 on 2026/01/02.");
    QVERIFY(score->generateKolvarineCredit(line));
    MyTextItem *item = onlyText(score.get());
    QVERIFY(item);
    QCOMPARE(item->text, line);
    QCOMPARE(item->font.pixelSize(), 11);
    QCOMPARE(int(item->flags()), 0);
    const Page *page = score->page;
    const double k = page->pixelPerMillimeter;
    const QPointF expected((page->pageOrigin.x() + page->pageArea.left()) * k,
                           (page->pageOrigin.y() + page->pageSize.height() - 4) * k);
    QVERIFY2(near(item->pos(), expected), qPrintable(text(item->pos()) + text(expected)));
}

void TstPageFurniture::pageNumbers_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("titleTop");
    for (const bool h : {true, false}) {
        const char *d = h ? "horizontal" : "vertical";
        QTest::addRow("%s: first page", d) << h << 4 << false << QString() << 0 << "( 3 )" << false;
        QTest::addRow("%s: third page", d) << h << 4 << false << QString() << 2 << "( 5 )" << false;
        QTest::addRow("%s: page text", d) << h << 4 << false << "Rokudan" << 0 << "Rokudan  ( 3 )" << false;
        QTest::addRow("%s: cover page", d) << h << 4 << true << QString() << 0 << "( 3 )" << false;
        QTest::addRow("%s: cover page, two-up paper", d) << h << 8 << true << QString() << 0 << "( 3 )" << false;
        QTest::addRow("%s: header page", d) << h << 4 << false << QString() << 0 << "( 3 )" << true;
        QTest::addRow("%s: after the header page", d) << h << 4 << false << QString() << 1 << "( 4 )" << true;
    }
}

// The number centred under the printable area, its top half its height in millimetres above
// the paper's edge; cover pages are not counted.
void TstPageFurniture::pageNumbers()
{
    QFETCH(bool, horizontal);
    QFETCH(int, paper);
    QFETCH(bool, cover);
    QFETCH(QString, pageText);
    QFETCH(int, turns);
    QFETCH(QString, shown);
    QFETCH(bool, titleTop);
    auto score = pageScore(horizontal);
    Page *page = score->page;
    page->paperSize = paper;
    page->insertCoverPage = cover;
    page->startPageNumber = 3;
    page->pageText = pageText;
    page->titleFirstPageTop = titleTop;
    page->clearPages();
    for (int t = 0; t < turns; ++t)
        page->addNewPage(false);
    QVERIFY(score->drawCurrentPageNumber());
    MyTextItem *item = onlyText(score.get());
    QVERIFY(item);
    QCOMPARE(item->text, shown);
    const double k = page->pixelPerMillimeter;
    QCOMPARE(item->font.pixelSize(), int(4 * k));
    const QRectF box = item->boundingRect();
    // In vertical writing the header page's number is centred under the title column too.
    const bool underTitle = !horizontal && titleTop && page->curPage == page->headerPageIndex;
    const double width = page->pageArea.width() + (underTitle ? page->headerAreaWidth + page->headerBottomPad : 0);
    const double cx = page->pageOrigin.x() + page->pageArea.left() + width / 2;
    const QPointF expected(cx * k - box.width() / 2, (page->pageSize.height() - box.height() / 2) * k);
    QVERIFY2(near(item->pos(), expected), qPrintable(text(item->pos()) + text(expected)));
    page->displayPageNumber = false;
    score->scene->clear();
    score->drawCurrentPageNumber();
    QVERIFY(score->scene->items().isEmpty());
}

// The page frame and the stage lines: black, whole-numbered stage-line width, at z −20.
void TstPageFurniture::frameAndStageLines()
{
    for (const bool horizontal : {true, false}) {
        auto score = pageScore(horizontal);
        const Page *page = score->page;
        const double k = page->pixelPerMillimeter;
        score->drawCurrentPageAreaBox();
        score->drawStageLineHori(70);
        score->drawStageLineVert(40);
        const QList<QGraphicsRectItem *> boxes = itemsOf<QGraphicsRectItem>(score.get());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0]->sceneBoundingRect().adjusted(1, 1, -1, -1),
                 QRectF((page->pageOrigin + page->pageArea.topLeft()) * k, page->pageArea.size() * k));
        const QList<QGraphicsLineItem *> lines = itemsOf<QGraphicsLineItem>(score.get());
        QCOMPARE(lines.size(), 2);
        const QLineF across(lines[0]->mapToScene(lines[0]->line().p1()), lines[0]->mapToScene(lines[0]->line().p2()));
        QCOMPARE(across, QLineF((page->pageOrigin.x() + page->pageArea.left()) * k, 70 * k,
                                (page->pageOrigin.x() + page->pageArea.right()) * k, 70 * k));
        const QLineF down(lines[1]->mapToScene(lines[1]->line().p1()), lines[1]->mapToScene(lines[1]->line().p2()));
        QCOMPARE(down, QLineF(40 * k, (page->pageOrigin.y() + page->pageArea.top()) * k,
                              40 * k, (page->pageOrigin.y() + page->pageArea.bottom()) * k));
        for (QAbstractGraphicsShapeItem *item : {static_cast<QAbstractGraphicsShapeItem *>(boxes[0])}) {
            QCOMPARE(item->zValue(), -20.0);
            QCOMPARE(item->pen().width(), int(score->style->stageLineWidth * k));
        }
        for (QGraphicsLineItem *line : lines) {
            QCOMPARE(line->zValue(), -20.0);
            QCOMPARE(line->pen().width(), int(score->style->stageLineWidth * k));
            QCOMPARE(line->pen().color(), QColor(Qt::black));
        }
    }
}

void TstPageFurniture::gridOutline_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("percent");
    QTest::newRow("horizontal, half") << true << 50.0;
    QTest::newRow("horizontal, none kept") << true << 0.0;
    QTest::newRow("vertical, half") << false << 50.0;
    QTest::newRow("vertical, quarter") << false << 25.0;
}

// White strokes over every measure's edges at z −10 and over every page's frame: barline width
// across time, stage-line width along it; 50 percent leaves cosmetic one-pixel strokes.
void TstPageFurniture::gridOutline()
{
    QFETCH(bool, horizontal);
    QFETCH(double, percent);
    auto score = pageScore(horizontal);
    Page *page = score->page;
    page->gridOutlineWidth = percent;
    const Flow flow = page->flow();
    addPart(score.get());
    for (int m = 0; m < 3; ++m) {
        Measure *measure = addMeasure(score.get());
        measure->measureRect = flow.rect(20 + 40 * m, 30, 40, 50);
        score->measuresGen.append(measure);
    }
    // Measure 0 ends the first page, measure 1 the second, which a blank page follows.
    score->measures[0]->pageBreak = true;
    score->measures[1]->userBreakType = BreakWhitePage;
    QVERIFY(score->drawMeasureOutline());
    const double k = page->pixelPerMillimeter;
    const double f = 1 - 2 * percent / 100;
    const int barWidth = int(0.3 * score->style->measureBarLineWidth * k * f);
    const int stageWidth = int(score->style->stageLineWidth * k * f);
    const QList<QGraphicsLineItem *> lines = itemsOf<QGraphicsLineItem>(score.get());
    QCOMPARE(lines.size(), 12);
    for (QGraphicsLineItem *line : lines) {
        QCOMPARE(line->zValue(), -10.0);
        QCOMPARE(line->pen().color(), QColor(Qt::white));
        // An edge across time (a barline's place) is a line whose along coordinate is fixed.
        const QLineF l = line->line();
        const bool acrossTime = qFuzzyCompare(flow.along(l.p1()) + 1, flow.along(l.p2()) + 1);
        QCOMPARE(line->pen().width(), acrossTime ? barWidth : stageWidth);
    }
    if (percent == 50)
        QCOMPARE(barWidth + stageWidth, 0);
    // One white frame over every page frame the build drew: pages 0 and 1, and 3 after the blank.
    const QList<QGraphicsRectItem *> frames = itemsOf<QGraphicsRectItem>(score.get());
    QCOMPARE(frames.size(), 3);
    QList<QRectF> expected;
    const auto areaOfPage = [page] { return QRectF(page->pageOrigin + page->pageArea.topLeft(), page->pageArea.size()); };
    page->clearPages();
    expected << areaOfPage();
    page->addNewPage(false);
    expected << areaOfPage();
    page->addNewPage(true);
    expected << areaOfPage();
    QCOMPARE(page->curPage, 3);
    for (int i = 0; i < 3; ++i) {
        QGraphicsRectItem *frame = frames[i];
        QCOMPARE(frame->zValue(), -20.0);
        QCOMPARE(frame->pen().color(), QColor(Qt::white));
        QCOMPARE(frame->pen().width(), stageWidth);
        const QRectF drawn(frame->pos() / k, frame->rect().size() / k);
        QVERIFY2(near(drawn.topLeft(), expected[i].topLeft()) && near(drawn.bottomRight(), expected[i].bottomRight()),
                 qPrintable(text(drawn.topLeft()) + text(expected[i].topLeft())));
    }
}

// The outline view's red boxes: the header area on the first page only, the page area on every
// page.
void TstPageFurniture::outlineViewBoxes()
{
    auto score = pageScore(true);
    score->outlineView = true;
    QVERIFY(score->drawPageArea());
    QCOMPARE(itemsOf<QGraphicsRectItem>(score.get()).size(), 2);
    score->page->addNewPage(false);
    score->drawPageArea();
    const QList<QGraphicsRectItem *> boxes = itemsOf<QGraphicsRectItem>(score.get());
    QCOMPARE(boxes.size(), 3);
    for (QGraphicsRectItem *box : boxes) {
        QCOMPARE(box->pen().color(), QColor(255, 0, 0, 255));
        QCOMPARE(box->brush().style(), Qt::NoBrush);
    }
    score->outlineView = false;
    score->scene->clear();
    score->drawPageArea();
    QVERIFY(score->scene->items().isEmpty());
}

void TstPageFurniture::brackets_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("stageLines");
    for (const bool h : {true, false}) {
        QTest::addRow("%s, thin form", h ? "horizontal" : "vertical") << h << true;
        QTest::addRow("%s, glyph form", h ? "horizontal" : "vertical") << h << false;
    }
}

// The thin form: three bevelled strokes 1.5 mm out at z −20; the glyph form: two end glyphs
// and a 0.8 mm line between them, 0.92 mm left of the system or 1.1 mm above it.
void TstPageFurniture::brackets()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, stageLines);
    auto score = pageScore(horizontal);
    addPart(score.get());
    addPart(score.get());
    Measure *measure = addMeasure(score.get());
    measure->measureRect = QRectF(30, 40, 60, 80);
    QVERIFY(score->generateStageBracket(measure, stageLines));
    const double k = score->page->pixelPerMillimeter;
    const QList<QGraphicsLineItem *> lines = itemsOf<QGraphicsLineItem>(score.get());
    const QList<FontGlyphItem *> glyphs = itemsOf<FontGlyphItem>(score.get());
    const auto sceneLine = [k](QGraphicsLineItem *item) {
        const QLineF l = item->line();
        return QLineF(l.p1() / k, l.p2() / k);
    };
    if (stageLines) {
        QCOMPARE(lines.size(), 3);
        QVERIFY(glyphs.isEmpty());
        const QLineF middle = sceneLine(lines[1]);
        QCOMPARE(middle, horizontal ? QLineF(28.5, 41.5, 28.5, 118.5) : QLineF(31.5, 38.5, 88.5, 38.5));
        for (QGraphicsLineItem *line : lines) {
            QCOMPARE(line->zValue(), -20.0);
            QCOMPARE(line->pen().widthF(), 0.2 * k);
            QCOMPARE(line->pen().joinStyle(), Qt::BevelJoin);
        }
        QCOMPARE(sceneLine(lines[0]).p1(), QPointF(30, 40));
        QCOMPARE(sceneLine(lines[2]).p2(), horizontal ? QPointF(30, 120) : QPointF(90, 40));
    } else {
        QCOMPARE(lines.size(), 1);
        QCOMPARE(glyphs.size(), 2);
        QCOMPARE(sceneLine(lines[0]), horizontal ? QLineF(29.08, 40.9, 29.08, 119.1) : QLineF(30.9, 38.9, 89.1, 38.9));
        QCOMPARE(lines[0]->pen().widthF(), 0.8 * k);
        QCOMPARE(lines[0]->zValue(), 0.0);
        QCOMPARE(glyphs[0]->elementId(), horizontal ? QStringLiteral("Bracket_Top") : QStringLiteral("Bracket_Left"));
        QCOMPARE(glyphs[1]->elementId(), horizontal ? QStringLiteral("Bracket_Bottom") : QStringLiteral("Bracket_Right"));
        QVERIFY(!glyphs[0]->boundingRect().isEmpty());
    }
}

namespace {

void loadFixture(Score &score, const QString &name, bool horizontal)
{
    score.setXml(name, readTextFile(testDataPath(name)));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    score.page->scoreHorizontalQ = horizontal;
    score.creditDate = QDate(2026, 1, 2);
}

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

} // namespace

void TstPageFurniture::bracketsThroughTheBuild_data()
{
    addDirections();
}

// Every system of a score of several parts gets a bracket; a score of one part none.
void TstPageFurniture::bracketsThroughTheBuild()
{
    QFETCH(bool, horizontal);
    for (const QString &name : {QStringLiteral("scene-run.xml"), QStringLiteral("one-part.xml")}) {
        Score score(QStringLiteral("5.0.8"), 0, false);
        loadFixture(score, name, horizontal);
        score.page->stageBracket = true;
        score.page->drawStageLine = false;
        score.generateScore();
        int systems = 0;
        for (int j = 0; j < score.measuresGen.size(); ++j)
            systems += LineLayout::beginsLine(score.measuresGen, j);
        QVERIFY(systems >= 1);
        int glyphs = 0;
        for (FontGlyphItem *item : itemsOf<FontGlyphItem>(&score))
            glyphs += item->elementId().startsWith(QLatin1String("Bracket_"));
        QCOMPARE(glyphs, score.numParts > 1 ? 2 * systems : 0);
    }
}

void TstPageFurniture::sameItemsTwice_data()
{
    addDirections();
}

// A second regeneration draws exactly what the first drew: nothing carries over.
void TstPageFurniture::sameItemsTwice()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("5.0.8"), 0, false);
    loadFixture(score, QStringLiteral("scene-run.xml"), horizontal);
    score.page->gridOutline = true;
    const auto signature = [&score] {
        QStringList items;
        for (QGraphicsItem *item : score.scene->items()) {
            const QRectF r = item->sceneBoundingRect();
            const auto *text = dynamic_cast<MyTextItem *>(item);
            items << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(item->type()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                         .arg(item->zValue()).arg(text ? text->text : QString());
        }
        std::sort(items.begin(), items.end());
        return items;
    };
    score.generateScore();
    const QStringList first = signature();
    QVERIFY(first.size() > 20);
    score.generateScore();
    QCOMPARE(signature(), first);
}

namespace {

// The fixture read, its parts in `style`, laid out in one writing direction.
void buildFixture(Score &score, const QString &name, bool horizontal, int style)
{
    loadFixture(score, name, horizontal);
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = NotationStyle(style);
    score.generateScore();
}

const Credit *creditShowing(const Score &score, const QString &start)
{
    for (const Credit *credit : score.credits) {
        if (credit->text.startsWith(start))
            return credit;
    }
    return nullptr;
}

// The texts of the credit words as written in a file, in order.
QStringList writtenCreditWords(const QString &file)
{
    static const QRegularExpression words(QStringLiteral("<credit-words(?: [^>]*)?(?:/>|>([^<]*)</credit-words>)"));
    QStringList found;
    for (auto match = words.globalMatch(file); match.hasNext();)
        found.append(match.next().captured(1));
    return found;
}

} // namespace

void TstPageFurniture::creditLines_data()
{
    sweep::addDirectionAndStyleRows();
}

// A credit of three lines is drawn as three lines (three columns in vertical writing), each at
// its justification's side of the longest, inside the header, which was measured to hold them;
// the words after a blank line of their credit start a line of their own under the words before.
void TstPageFurniture::creditLines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(sweep::version, 0, false);
    buildFixture(score, QStringLiteral("credit-lines.xml"), horizontal, style);
    const Credit *composer = creditShowing(score, QStringLiteral("Mrs."));
    QVERIFY(composer);
    auto *item = dynamic_cast<MyTextItem *>(composer->item);
    QVERIFY(item);
    QCOMPARE(item->text.count(QLatin1Char('\n')), 2);
    QCOMPARE(item->alignment, Qt::Alignment(Qt::AlignRight));
    const QFontMetrics metrics(item->font);
    const Flow flow = score.page->flow();
    const QRectF box = item->sceneBoundingRect();
    // Three lines deep, across the page; as wide as the longest line along it.
    QCOMPARE(flow.across(box.size()), 3.0 * metrics.height());
    QCOMPARE(flow.along(box.size()), double(metrics.size(Qt::TextSingleLine, QStringLiteral("Mrs. A. B. Example (Ann Example)")).width()));
    const double k = score.page->pixelPerMillimeter;
    const QRectF header(score.page->headerAreaRect.topLeft() * k, score.page->headerAreaRect.size() * k);
    QVERIFY2(header.contains(box), qPrintable(text(box.bottomRight()) + text(header.bottomRight())));
    const QRectF title = creditBox(score, QStringLiteral("Evening Song"));
    const QRectF subtitle = creditBox(score, QStringLiteral("for voice and piano"));
    QVERIFY(!title.isEmpty() && !subtitle.isEmpty());
    const auto acrossFrom = [&flow](const QRectF &r) { return std::min(flow.acrossSign() * flow.across(r.topLeft()), flow.acrossSign() * flow.across(r.bottomRight())); };
    const auto acrossTo = [&flow](const QRectF &r) { return std::max(flow.acrossSign() * flow.across(r.topLeft()), flow.acrossSign() * flow.across(r.bottomRight())); };
    QVERIFY2(acrossFrom(subtitle) >= acrossTo(title) - 0.5, qPrintable(text(subtitle.topLeft()) + text(title.bottomRight())));
    QVERIFY(qAbs(flow.along(subtitle.center()) - flow.along(header.center())) < 1.0);
    // The foot note of two lines stands on the paper, clear of the music.
    QCOMPARE(flow.across(creditShowing(score, QStringLiteral("Very tranquil"))->item->sceneBoundingRect().size()),
             2.0 * QFontMetrics(dynamic_cast<MyTextItem *>(creditShowing(score, QStringLiteral("Very"))->item)->font).height());
    const QStringList faults = collisions::findCreditFaults(score) + collisions::findHeaderFaults(score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// Imported, saved, opened again and exported clean, every credit's words come back as the file
// wrote them, a blank line and the line breaks of a credit included.
void TstPageFurniture::creditLinesKept()
{
    const QString file = readTextFile(testDataPath(QStringLiteral("credit-lines.xml")));
    const QStringList written = writtenCreditWords(file);
    QCOMPARE(written.size(), 6);
    QVERIFY(written.contains(QStringLiteral(" \n")));
    Score first(sweep::version, 0, false);
    loadFixture(first, QStringLiteral("credit-lines.xml"), true);
    QCOMPARE(first.credits.size(), 6);
    QCOMPARE(first.credits[1]->text, QStringLiteral(" \n"));
    first.generateScore();
    const QString saved = first.updateSaveXml(ExportOwn);
    QCOMPARE(writtenCreditWords(saved), written);
    Score second(sweep::version, 0, false);
    second.setXml(QStringLiteral("credit-lines.vtcx"), saved);
    second.parseScoreXml(false, false);
    QVERIFY(!second.readFailed());
    second.generateScore();
    QCOMPARE(writtenCreditWords(second.updateSaveXml(ExportClean)), written);
}

void TstPageFurniture::creditSizes_data()
{
    QTest::addColumn<bool>("wordFont");
    QTest::addColumn<QList<double>>("sizes");
    // A typed title, a typed composer, an untyped third credit.
    QTest::newRow("the file's size of words") << true << QList<double> {22, 12, 10};
    QTest::newRow("no size of words: by type, else by place") << false << QList<double> {36, 18, 24};
}

// A credit without a size of its own takes the file's size of words, made larger for a title,
// a subtitle and the names; without that size, a size by its type; the place in the list only
// where the file gives neither. The title is the largest text of the page either way.
void TstPageFurniture::creditSizes()
{
    QFETCH(bool, wordFont);
    QFETCH(QList<double>, sizes);
    QString file = readTextFile(testDataPath(QStringLiteral("credit-sizes.xml")));
    if (!wordFont) {
        QVERIFY(file.contains(QLatin1String("<word-font")));
        file.remove(QRegularExpression(QStringLiteral("<word-font[^>]*/>")));
    }
    for (const bool horizontal : {true, false}) {
        Score score(sweep::version, 0, false);
        score.setXml(QStringLiteral("sizes.musicxml"), file);
        score.parseScoreXml(false, false);
        QVERIFY(!score.readFailed());
        score.page->scoreHorizontalQ = horizontal;
        score.generateScore();
        QCOMPARE(score.credits.size(), sizes.size());
        for (int i = 0; i < sizes.size(); ++i) {
            QCOMPARE(score.credits[i]->font.pointSizeF(), sizes[i]);
            const auto *item = dynamic_cast<MyTextItem *>(score.credits[i]->item);
            QVERIFY(item);
            QVERIFY(item->font.pointSizeF() <= score.credits[0]->font.pointSizeF());
        }
    }
}

void TstPageFurniture::deepCredit_data()
{
    sweep::addDirectionAndStyleRows();
}

// A credit set deep on the title page stands at its foot, after the music, and the header
// keeps within its share: the first page holds the music's first system, and no credit lies
// over the music or off the paper.
void TstPageFurniture::deepCredit()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(sweep::version, 0, false);
    buildFixture(score, QStringLiteral("credit-deep.xml"), horizontal, style);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QStringList faults = collisions::findHeaderFaults(score) + collisions::findCreditFaults(score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    const QGraphicsItem *deep = creditShowing(score, QStringLiteral("Very tranquil"))->item;
    QVERIFY(deep);
    score.page->moveToPage(0);
    const QRectF area = score.page->pageArea.translated(score.page->pageOrigin);
    const QRectF paper(score.page->pageOrigin * k, score.page->pageSize * k);
    const QRectF box = deep->sceneBoundingRect();
    QVERIFY(paper.contains(box));
    // After the last part's edge of the first page's music.
    const double nearEdge = flow.acrossSign() > 0 ? flow.across(box.topLeft()) : flow.across(box.bottomRight());
    QVERIFY2(flow.acrossSign() * (nearEdge - flow.lastPartEdge(area) * k) >= -0.5, qPrintable(text(box.topLeft())));
}

void TstPageFurniture::headerFaultsSeen_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QList<collisions::Fault>>("kinds");
    for (const bool horizontal : {true, false}) {
        const char *name = horizontal ? "horizontal" : "vertical";
        // The credits' letters reaching across two fifths of the printable page and a tolerance
        // of half a millimetre more, just short of it, and far past it.
        QTest::addRow("%s header just within its share", name)
            << horizontal << "deep" << 0.3 << QList<collisions::Fault>();
        QTest::addRow("%s header just past its share", name)
            << horizontal << "deep" << 0.7 << QList<collisions::Fault>{collisions::Fault::HeaderOverShare};
        QTest::addRow("%s deep header", name)
            << horizontal << "deep" << 5.0 << QList<collisions::Fault>{collisions::Fault::HeaderOverShare};
        QTest::addRow("%s music off the header page", name)
            << horizontal << "moved" << 0.0 << QList<collisions::Fault>{collisions::Fault::HeaderWithoutSystem};
    }
}

namespace {

// The point size the fixture `name` gives the words a credit shows first, found by their text;
// 0 where it gives none.
double fileWordSize(const QString &name, const QString &firstLine)
{
    QDomDocument document;
    document.setContent(readTextFile(testDataPath(name)));
    const QDomNodeList words = document.elementsByTagName(QStringLiteral("credit-words"));
    for (int i = 0; i < words.size(); ++i) {
        const QDomElement element = words.at(i).toElement();
        if (element.text().simplified() == firstLine.simplified())
            return element.attribute(QStringLiteral("font-size")).toDouble();
    }
    return 0.0;
}

// Where the letters of a credit reach across, on the side away from the first part's edge of
// the page (scene units), as this test reckons them: from the box's edge on the first part's
// side, as deep as its lines of the file's size are in the credit's family, the last line's
// letters with their descent; upright columns as wide as that many columns of the size. None
// where the file gives the credit no size.
std::optional<double> reckonedFarEdge(const QString &fixture, const MyTextItem &item, bool horizontal)
{
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    const double size = fileWordSize(fixture, lines.first());
    if (size <= 0.0)
        return std::nullopt;
    QFont font = item.font;
    font.setPointSizeF(size);
    const QFontMetrics whole(font);
    const double depth = item.vertWriting
        ? whole.size(Qt::TextSingleLine, QStringLiteral("\u3042")).width() * double(lines.size())
        : double(whole.height()) * double(lines.size()) + QFontMetricsF(font).tightBoundingRect(lines.last()).bottom();
    const QRectF box = item.sceneBoundingRect();
    return horizontal ? box.top() + depth : box.right() - depth;
}

} // namespace

// The page check sees a header whose credits reach deeper than its share, and a header page
// without music. The depth is planted by the letters as the file sizes them, so that credits
// drawn at another size than the file's are told too.
void TstPageFurniture::headerFaultsSeen()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, fault);
    QFETCH(double, depth);
    QFETCH(QList<collisions::Fault>, kinds);
    Score score(sweep::version, 0, false);
    buildFixture(score, QStringLiteral("credit-lines.xml"), horizontal, StaffNotation);
    QVERIFY(collisions::findHeaderFaults(score).isEmpty());
    Page *page = score.page;
    const Flow flow = page->flow();
    const double k = page->pixelPerMillimeter;
    if (fault == QLatin1String("deep")) {
        // The credit whose letters reach deepest, moved so that they reach `depth` millimetres
        // past two fifths of the printable page, from its edge on the first part's side.
        const QRectF paper(page->pageOriginOf(page->headerPageIndex) * k, page->pageSize * k);
        const double printable = flow.across(page->pageSize)
            - flow.across(QSizeF(page->marginLeft + page->marginRight, page->marginTop + page->marginBottom));
        const double edge = horizontal ? paper.top() + page->marginTop * k : paper.right() - page->marginRight * k;
        // The credits of the header stand in the page's half on the first part's side.
        QGraphicsItem *deepest = nullptr;
        double reach = 0.0;
        for (QGraphicsItem *item : score.scene->items()) {
            const auto *text = dynamic_cast<const MyTextItem *>(item);
            const std::optional<double> far = text ? reckonedFarEdge(QStringLiteral("credit-lines.xml"), *text, horizontal)
                                                   : std::nullopt;
            if (far && itemTag(item, KeyItemType).isValid() && itemTag(item, KeyItemType).toInt() == ItemCredit
                && paper.contains(item->sceneBoundingRect().center())
                && flow.acrossSign() * (flow.across(item->sceneBoundingRect().center()) - edge) < printable * k / 2
                && (!deepest || flow.acrossSign() * (*far - edge) > reach)) {
                deepest = item;
                reach = flow.acrossSign() * (*far - edge);
            }
        }
        QVERIFY(deepest);
        const double by = (0.4 * printable + depth) * k - reach;
        deepest->moveBy(flow.point(0, flow.acrossSign() * by).x(), flow.point(0, flow.acrossSign() * by).y());
    } else {
        const QPointF by = page->pageOriginOf(1) - page->pageOriginOf(0);
        for (Measure *measure : std::as_const(score.measuresGen))
            measure->measureRect.translate(by);
    }
    const collisions::Faults found = collisions::findHeaderFaults(score);
    QCOMPARE(found.kinds, kinds);
}

void TstPageFurniture::filePageNumbers_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("ownNumbers");
    for (const bool horizontal : {true, false}) {
        for (const bool own : {true, false})
            QTest::addRow("%s, %s", horizontal ? "horizontal" : "vertical", own ? "own page numbers" : "none")
                << horizontal << own;
    }
}

// The file's number of its page 2 is left out where the page prints its own numbers, and shown
// where it prints none; the running title of page 2 stays at that page's head.
void TstPageFurniture::filePageNumbers()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, ownNumbers);
    Score score(sweep::version, 0, false);
    loadFixture(score, QStringLiteral("credit-deep.xml"), horizontal);
    score.page->displayPageNumber = ownNumbers;
    score.generateScore();
    QVERIFY(score.page->nPages >= 2);
    const Credit *number = nullptr;
    const Credit *running = nullptr;
    for (const Credit *credit : std::as_const(score.credits)) {
        if (credit->text == QLatin1String("2"))
            number = credit;
        else if (credit->text == QLatin1String("Evening Piece") && credit != score.credits.first())
            running = credit;
    }
    QVERIFY(number && running);
    QCOMPARE(number->item != nullptr, !ownNumbers);
    QVERIFY(running->item);
    int twos = 0;
    for (const MyTextItem *item : itemsOf<MyTextItem>(&score))
        twos += item->text == QLatin1String("2");
    QCOMPARE(twos, ownNumbers ? 0 : 1);
    const QStringList faults = collisions::findCreditFaults(score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

namespace {

// The score `written` read with its flute's abbreviation on two lines, which reach across the
// page area's start in both writing directions, every part in `style`; null where it fails.
std::unique_ptr<Score> abbreviatedLongScore(bool horizontal, int style, QString written)
{
    written.replace(QStringLiteral("<part-abbreviation>Fl. "), QStringLiteral("<part-abbreviation>Fl.\ntrav. "));
    auto score = std::make_unique<Score>(sweep::version, 0, false);
    score->fileText = written;
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    for (Part *part : std::as_const(score->parts))
        part->notationstyle = NotationStyle(style);
    score->page->scoreHorizontalQ = horizontal;
    return score;
}

} // namespace

void TstPageFurniture::numbersClearOfFrame_data()
{
    sweep::addDirectionAndStyleRows();
}

// A long score whose abbreviations of two lines reach across the page area's start, so that
// its frame moves out to the paper's edge: every line's first number, three digits long at the
// end, stands clear of the frame's lines and half a millimetre before any measure.
void TstPageFurniture::numbersClearOfFrame()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    const std::unique_ptr<Score> read = abbreviatedLongScore(horizontal, style, generatedScore(2, 130));
    QVERIFY(read);
    Score &score = *read;
    QVERIFY(score.generateScore());
    QVERIFY(LineLayout::abbreviationsBeyondMargin(score) > 0.0);
    const collisions::Faults faults = collisions::findMeasureNumbersOverFrame(score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    const QList<const MyTextItem *> numbers = collisions::measureNumberItems(score);
    QVERIFY(faults.examined >= 20);
    QVERIFY(std::any_of(numbers.cbegin(), numbers.cend(), [](const MyTextItem *number) { return number->text.size() == 3; }));
    const double gap = 0.5 * score.page->pixelPerMillimeter;
    for (const MyTextItem *number : numbers) {
        const QRectF box = number->sceneBoundingRect();
        for (const QRectF &frame : collisions::frameBoxes(score))
            QVERIFY2(!box.intersects(frame.adjusted(-gap, -gap, gap, gap)), qPrintable(number->text + QLatin1Char(' ') + text(box.bottomRight())));
    }
}

void TstPageFurniture::frameOutOnlyForShownNames_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("everyLine");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, KotoIkuta}) {
            for (const bool everyLine : {false, true})
                QTest::addRow("%s %s, abbreviations on %s", horizontal ? "horizontal" : "vertical",
                              style == StaffNotation ? "staff" : "Koto", everyLine ? "every line" : "the first line")
                    << horizontal << int(style) << everyLine;
        }
    }
}

// A long score whose abbreviations reach across the page area's start: the frame moves out to
// 1 mm inside the paper on a page whose lines show them, and stays on the area of a page whose
// lines show none, the pages after the first when only the first line shows them. Its line
// starts, rehearsal marks among them, keep clear of the frame's lines on every page.
void TstPageFurniture::frameOutOnlyForShownNames()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(bool, everyLine);
    QString written = generatedScore(2, 130);
    // A rehearsal mark at the start of the first measure, on the first part's side of the
    // first line of the first page.
    written.replace(QStringLiteral("<measure number=\"1\">"),
                    QStringLiteral("<measure number=\"1\"><direction placement=\"above\"><direction-type>"
                                   "<rehearsal>C</rehearsal></direction-type></direction>"));
    const std::unique_ptr<Score> read = abbreviatedLongScore(horizontal, style, written);
    QVERIFY(read);
    Score &score = *read;
    score.page->displayPartFullName = false;
    score.page->displayPartAbbrName1st = !everyLine;
    QVERIFY(score.generateScore());
    QVERIFY(LineLayout::abbreviationsBeyondMargin(score) > 0.0);
    QVERIFY(score.page->nPages >= 3);
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QList<QRectF> papers = collisions::paperRects(score);
    int frames = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *frame = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (!frame || item->zValue() != ZGrid || frame->brush().style() != Qt::NoBrush)
            continue;
        const QRectF box = item->mapRectToScene(frame->rect());
        const int page = int(std::find_if(papers.cbegin(), papers.cend(), [&](const QRectF &paper) { return paper.contains(box); })
                             - papers.cbegin());
        QVERIFY(page < papers.size());
        const double start = (flow.start(box) - flow.start(papers[page])) / k;
        const double expected = page == 0 || everyLine ? 1.0 : flow.start(score.page->pageArea);
        QVERIFY2(qAbs(start - expected) < 0.01, qPrintable(QStringLiteral("page %1 frame from %2 mm").arg(page + 1).arg(start)));
        ++frames;
    }
    QCOMPARE(frames, score.page->nPages);
    const collisions::Faults faults = collisions::findLineStartGlyphsOverFrame(score);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    QVERIFY(faults.examined >= 2);
}

QTEST_MAIN(TstPageFurniture)
#include "tst_pagefurniture.moc"
