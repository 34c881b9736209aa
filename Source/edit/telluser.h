#ifndef TELLUSER_H
#define TELLUSER_H

#include "score.h"

#include <QMainWindow>
#include <QSizeGrip>
#include <QStatusBar>

// Shows `text` as the status bar's message on one line, cut at the bar's edge where it is
// wider; the bar's tooltip then holds the whole of it. A text leads with what the user can
// do, so that a narrow bar still shows that. The room is the bar's own: its message runs
// from 6 px in on the left to 12 px in on the right, and a size grip that shows takes its
// width more (read from its hint, as the grip may not be placed yet).
inline void showStatusNote(QStatusBar &bar, const QString &text, int timeout)
{
    int right = bar.width() - 12;
    if (const auto *grip = bar.findChild<QSizeGrip *>(); grip && grip->isVisible())
        right -= grip->sizeHint().width();
    const QString line = text.simplified();
    // A bar not shown has no width of its own yet; it shows the whole when it comes up.
    const QString shown = bar.isVisible() ? bar.fontMetrics().elidedText(line, Qt::ElideRight, right - 6) : line;
    bar.setToolTip(shown == line ? QString() : line);
    bar.showMessage(shown, timeout);
}

// Keeps `text` in the score's log and says it in the status bar of the score's window, when
// the score is the one its window shows (a score in a tab behind says it to no one).
inline void tellUser(Score &score, const QString &text)
{
    score.appendLog(text + QLatin1Char('\n'));
    auto *window = qobject_cast<QMainWindow *>(score.window());
    if (window && score.isVisibleTo(window))
        showStatusNote(*window->statusBar(), text, 10 * 1000);
}

#endif
