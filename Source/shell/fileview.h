#ifndef FILEVIEW_H
#define FILEVIEW_H

#include <QPixmap>
#include <QWidget>

class QLabel;

// One thumbnail of a file viewer: the first page (or pair of pages) of a score file above
// the file's name. A press anywhere on it hands the file on.
class FileView : public QWidget
{
    Q_OBJECT
public:
    explicit FileView(QWidget *parent = nullptr);

    // Picture pixels per scene unit; applies from the next setFilePath.
    void setScale(double scale);
    // Reads, lays out and renders the file. A file that cannot be shown as a score leaves a
    // cell with its name only; nothing is asked or reported while the viewer is built.
    void setFilePath(QString path);

    QString filePath;
    double scale = 0.1;
    QPixmap pixmap;
    QLabel *labelPixmap;
    QLabel *labelFilePath;

signals:
    void sigClicked(QString path);
    void sigDoubleClicked(QString path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void render();
};

#endif
