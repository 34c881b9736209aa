/*
 * Empties the score's log text and announces it, and writes the score's debug state and layout
 * figures to Qt's debug output.
 */
#include "model/page.h"
#include "model/part.h"
#include "score.h"

#include <QDebug>

void Score::clearLog()
{
    logText.clear();
    // Sent after the clearing, so receivers are handed the empty text.
    emit sigRefreshLog(logText);
}

void Score::setDebugSwitch(bool on)
{
    debugSwitch = on;
    qDebug().noquote() << "Score" << scoreNumber << "debug switch" << (on ? "on" : "off");
}

void Score::outputScoreInfo() const
{
    qDebug().noquote() << "parts" << numParts << "measures" << numMeasures;
    qDebug().noquote() << "paper" << page->paperSize << "landscape" << page->pageLandscapeQ << "horizontal"
                       << page->scoreHorizontalQ << "roll" << page->pageRollQ;
    qDebug() << "page size" << page->pageSize << "score rect" << page->scoreRect << "pages" << page->nPages;
    // Walks the list itself rather than counting to numParts, so a disagreement between the two
    // shows in the output. Entries must not be null.
    for (const Part *part : parts) {
        qDebug().noquote() << "part" << part->partName << part->partabbre << "style" << int(part->notationstyle)
                           << "key" << part->instKey << "font" << part->noteFontName;
    }
}
