#include "shell/scorewindow.h"

#include "score.h"
#include "shell/navigator.h"

#include <QSplitter>
#include <QVBoxLayout>

ScoreWindow::ScoreWindow(Score *score, QWidget *parent) : QWidget(parent), score(score)
{
    navigator = new Navigator(score->scene, this);
    connect(navigator, &Navigator::sigNaviPos, score, &Score::navigatePos);
    connect(navigator, &Navigator::sigNaviMagnify, score, &Score::navigateMagnify);
    connect(score, &Score::sigScoreRepainted, navigator, &Navigator::navigateRect);

    splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(score);
    splitter->addWidget(navigator);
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
