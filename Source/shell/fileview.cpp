/*
 * Renders a score file as a small picture with its name below and reports mouse presses by path.
 * setFilePath does the work: it reads the file, lays out a temporary score, paints its scene into
 * a pixmap and fixes the widget's size. The score is freed when render returns; only the pixmap
 * stays.
 */
#include "shell/fileview.h"

#include "io/scorefile.h"
#include "io/scorefilecheck.h"
#include "io/scoreread.h"
#include "model/page.h"
#include "scene/scene.h"
#include "score.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

// A laid-out score of the file, or null. Every step is silent: the checks that opening a file
// makes with messages are made here without them.
std::unique_ptr<Score> readScoreQuietly(const QString &path)
{
    QFile file(path);
    // The size is checked before readAll, so a refused file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || !scoreSizeRefusal(&file, ScoreTextOrigin::OwnFile).isEmpty())
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (checkScoreFileText(QString::fromUtf8(bytes)) != ScoreFileCheck::Accepted)
        return nullptr;
    auto score = std::make_unique<Score>(QString(), 0, false);
    if (!takeFileBytes(*score, bytes))
        return nullptr;
    score->textOrigin = ScoreTextOrigin::OwnFile;
    score->filePath = path;
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    score->generateScore();
    return score;
}

} // namespace

FileView::FileView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FileView"));
    resize(400, 300);
    auto *column = new QVBoxLayout(this);
    labelPixmap = new QLabel(this);
    labelPixmap->setObjectName(QStringLiteral("labelPixmap"));
    labelFilePath = new QLabel(this);
    labelFilePath->setObjectName(QStringLiteral("labelFilePath"));
    column->addWidget(labelPixmap);
    column->addWidget(labelFilePath);
}

// Only stores the factor; call it before setFilePath, which renders with it.
void FileView::setScale(double value)
{
    scale = value;
}

void FileView::setFilePath(QString path)
{
    filePath = path;
    render();
    // baseName stops at the first dot, so "a.b.vtcx" is shown as "a".
    labelFilePath->setText(QFileInfo(path).baseName());
    labelFilePath->setFixedHeight(labelFilePath->sizeHint().height());
    setFixedSize(sizeHint());
}

void FileView::render()
{
    const std::unique_ptr<Score> score = readScoreQuietly(filePath);
    if (!score) {
        // An unreadable file gives an empty picture, while its name is still shown.
        pixmap = QPixmap();
        labelPixmap->clear();
        return;
    }
    const Page *page = score->page;
    const double unit = page->pixelPerMillimeter;
    double width = page->pageSize.width();
    const double height = page->pageSize.height();
    double x0 = 0;
    if (page->paperSize >= 7 && page->paperSize <= 9) {
        // Two portrait pages on one sheet; in vertical writing the second lies to the left.
        if (!page->scoreHorizontalQ)
            x0 = int(-width * unit);
        // Doubled only after x0 has used the single width. For width 210 and unit 4 in vertical
        // writing, x0 is -840 and the source spans 1680 pixels, from -840 to 840.
        width *= 2;
    }
    const int pw = int(scale * width * unit);
    const int ph = int(scale * height * unit);
    // At least one pixel each way, since a painter cannot draw on a null pixmap.
    pixmap = QPixmap(qMax(pw, 1), qMax(ph, 1));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    score->scene->render(&painter, QRectF(0, 0, pw, ph), QRectF(x0, 0, int(width * unit), int(height * unit)),
                         Qt::KeepAspectRatio);
    painter.end();
    labelPixmap->setPixmap(pixmap);
    labelPixmap->setFixedSize(pw, ph);
}

void FileView::mousePressEvent(QMouseEvent *event)
{
    emit sigClicked(filePath);
    event->ignore();
}

// Qt delivers a normal press first, so a double click has already emitted sigClicked once.
void FileView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit sigDoubleClicked(filePath);
    event->ignore();
}
