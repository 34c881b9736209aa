#ifndef TELLUSER_H
#define TELLUSER_H

#include "score.h"

#include <QMainWindow>
#include <QStatusBar>

// Says `text` where the user looks, in the status bar of the window that holds the score's
// view, and keeps it in the score's log.
inline void tellUser(Score &score, const QString &text)
{
    score.appendLog(text + QLatin1Char('\n'));
    if (auto *window = qobject_cast<QMainWindow *>(score.window()))
        window->statusBar()->showMessage(text, 5000);
}

#endif
