#ifndef PAGERENDER_H
#define PAGERENDER_H

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class Score;

// The pages of a score's last build as sheets and files. Each reads the score and its scene
// as the build left them; the file writers write every file whole or not at all.

// One output sheet: the page (or first page of a pair) it starts with, the scene rectangle it
// shows and its size in millimetres.
struct ExportSheet
{
    int firstPage;
    QRectF source;
    QSizeF millimetres;
};

int pageCount(const Score &score);
// Page n (from 0) in scene units.
QRectF pageSceneRect(const Score &score, int n);
// Writes "<baseName>-<n>.svg" per page into `folder`; the paths, or none on a failure.
QStringList renderPagesToSvg(const Score &score, const QString &folder, const QString &baseName);
bool renderPagesToPdf(const Score &score, const QString &path);
// The title the written files carry: the text of the credit in the title's place on page 1,
// else the file's work or movement title, else the score file's name.
QString scoreTitle(const Score &score);

// Paper kinds whose page is one half of a landscape sheet.
bool twoPageSheet(int paperKind);
// The sheets of the last build: the roll, pairs of pages, or single pages.
QList<ExportSheet> exportSheets(const Score &score, bool pairs);
// The SVG files that an export to `path` writes (the chosen name itself never): its name
// without the ".svg" ending and without the page and roll marks of an earlier export.
QStringList exportSvgFileNames(const Score &score, const QString &path);

// Texts are measured at the screen's logical resolution: an output device of another
// resolution would draw point-sized fonts larger or smaller than their measured boxes.
int textResolution();

// Whether the painter writes PDF: a PDF file or a printer.
bool paintsPdf(const QPainter *painter);

#endif
