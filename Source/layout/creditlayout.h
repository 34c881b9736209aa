#ifndef CREDITLAYOUT_H
#define CREDITLAYOUT_H

#include "layout/flow.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

class Credit;
class QDomDocument;
class Score;

// Where a credit's line stands on its page: in the head, before the first system, or at the
// foot, after the last.
enum class CreditBand { Head, Foot };

// One line of credits as the page shows it: the credits that run on one after another (words
// of a credit that state no place of their own follow the words before them), and where the
// file sets the line on its page.
struct CreditLine
{
    // Indices in the score's credits; empty for the title of a file without credits.
    QList<int> credits;
    // The file's page, from 1.
    int page = 1;
    CreditBand band = CreditBand::Head;
    // Along the line: 0 at its start, 1 centred, 2 at its end.
    int column = 1;
    // The distance of the file's reference point from its page's first edge (millimetres), and
    // the part of the text's depth that lies before it (0 for a text hung from the point).
    std::optional<double> fileDepth;
    double hang = 0.0;
    // The order of lines that state no place: title, subtitle, the names, then the rest.
    int rank = 3;
};

// How a credit is written: its shown text, font, vertical writing or turned by a right angle,
// and where its lines stand against the longest.
struct CreditText
{
    QString text;
    QFont font;
    bool upright = false;
    bool turned = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

namespace CreditLayout {

// The size of words the file's defaults give (points), 0 where they give none: read once for
// all the credits of a layout.
double fileWordSize(const QDomDocument &document);
// The credit at `index` as the page writes it; its font takes the file's size where it has no
// font of its own: the size of its words, else the file's size of words (`wordSize`, from
// `fileWordSize`) made larger by the credit's type, else a size by its type or, without one,
// by its place in the list. A line break that ends the words ends their line and is not shown.
CreditText textOf(const Credit &credit, int index, bool vertical, double wordSize);
// The title a file gives in its work or movement, shown when it has no credits; empty when none.
QString documentTitle(const QDomDocument &document);
// The font of that title.
QFont titleFont(const Score &score);
// The lines of the score's credits (with the title a file without credits shows), in the order
// of their bands: each band's lines in the order they stand across. Words after words that end
// in a line break start a line of their own under them. The file's page numbers are left out
// where the page prints its own.
QList<CreditLine> lines(const Score &score);
// The places of a band's lines, given their sizes along and across: offsets along from the
// band's start and across from its first edge, clear of one another by `air`, each line at its
// column and as deep as the file sets it (where `fileDepths`) or the lines before it ask.
QList<QPointF> arrange(const QList<CreditLine> &band, const QList<QSizeF> &sizes, double length, double air,
                       double unit, bool fileDepths);
// The depth a band's lines take, as `arrange` placed them.
double depthOf(const QList<QPointF> &places, const QList<QSizeF> &sizes);
// The room inside the header's frame around its credits, and between two credits, enough for
// a click to tell them apart (millimetres).
constexpr double inset = 1.5;
constexpr double gap = 2.0;
// The largest share of the printable page across that the head's credits may take, and the
// foot's: the rest holds a system.
constexpr double headShare = 0.4;
constexpr double footShare = 0.25;
// The depth a band's credits may take on the header's page (millimetres).
double bandLimit(const Score &score, CreditBand band);
// How far the measure numbers of a page's first line reach before its first part's edge
// (millimetres), which the credits at a later page's head keep clear of.
double numberReach(const Score &score);
// Sets the page's credit rooms, which the layout keeps free on the header's page and at the
// head of each later page that has credits.
void setRoom(Score &score);

} // namespace CreditLayout

#endif
