/*
 * Stacks a score's view over its navigator in a splitter and links them both ways: the navigator's
 * signals move and magnify the score, and the score's repaint signal updates the navigator.
 */
#include "shell/scorewindow.h"

#include "score.h"
#include "shell/navigator.h"

#include <QSplitter>
#include <QVBoxLayout>

ScoreWindow::ScoreWindow(Score *shown, QWidget *parent) : QWidget(parent), score(shown)
{
    navigator = new Navigator(shown->scene, this);
    connect(navigator, &Navigator::sigNaviPos, shown, &Score::navigatePos);
    connect(navigator, &Navigator::sigNaviMagnify, shown, &Score::navigateMagnify);
    connect(shown, &Score::sigScoreRepainted, navigator, &Navigator::navigateRect);

    splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(shown);
    splitter->addWidget(navigator);
    // QSplitter scales these sizes to the space there is, so the score starts with about eleven
    // twelfths of the height.
    splitter->setSizes({550, 50});

    auto *layout = new QVBoxLayout;
    layout->addWidget(splitter);
    setLayout(layout);
}

void ScoreWindow::displayNavigator(bool show)
{
    navigator->setVisible(show);
}

// A tab page is never closed as a window of its own.
void ScoreWindow::closeEvent(QCloseEvent *) {}
