#ifndef SCOREWINDOW_H
#define SCOREWINDOW_H

#include <QWidget>

class Navigator;
class QSplitter;
class Score;

// The page of one tab: the score's view above (or beside) its navigator.
class ScoreWindow : public QWidget
{
    Q_OBJECT
public:
    ScoreWindow(Score *score, QWidget *parent = nullptr);

    void displayNavigator(bool show);

    Score *score;
    Navigator *navigator;
    QSplitter *splitter;

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif
