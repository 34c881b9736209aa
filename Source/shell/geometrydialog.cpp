#include "shell/geometrydialog.h"

#include "shell/windowgeometry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// What a window manager puts round a window, where its frame is not known yet (before the
// window is mapped, or on a platform without frames): a title bar above (openbox's is 25
// pixels, the larger desktops' up to about 40) and thin borders.
constexpr QSize assumedFrame(10, 40);

QSize frameExtent(const QWidget *window)
{
    const QSize known = window->frameGeometry().size() - window->size();
    return known.height() > 0 ? known : assumedFrame;
}

// Moves `window` so that it stands whole on the screen's available area with its frame, as
// far as its size allows: a dialog that grew where it stood may reach past the screen's edge.
void keepOnScreen(QWidget *window, const QRect &area)
{
    const QSize frame = window->size() + frameExtent(window);
    const QPoint at = window->pos();
    const QPoint kept(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
                      std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (kept != at)
        window->move(kept);
}

} // namespace

GeometryDialog::GeometryDialog(QWidget *parent, const QString &application)
    : QDialog(parent), settingsApplication(application)
{
}

void GeometryDialog::readSettings()
{
    WindowGeometry::restore(this, settingsApplication);
}

void GeometryDialog::writeSettings()
{
    WindowGeometry::save(this, settingsApplication);
}

void GeometryDialog::reject()
{
    writeSettings();
    QDialog::reject();
}

void GeometryDialog::setFormTexts(const char *context, const FormText *texts, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        QObject *object = findChild<QObject *>(QLatin1String(texts[i].object));
        const QString text = QCoreApplication::translate(context, texts[i].text);
        if (auto *group = qobject_cast<QGroupBox *>(object))
            group->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(object))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(object))
            label->setText(text);
    }
}

void GeometryDialog::showEvent(QShowEvent *event)
{
    // QDialog places a dialog that was never moved over its parent, as large as it was: the
    // fitted size is then kept on the screen from there.
    QDialog::showEvent(event);
    framePlaced = false;
    fitTexts();
}

void GeometryDialog::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // A window manager's frame is known only once it has taken the window, and may then
    // reach past the screen's edge: the first move that shows the frame brings it back. Later
    // moves are the user's.
    if (framePlaced || frameGeometry().size() == size())
        return;
    framePlaced = true;
    if (const QScreen *shownOn = screen())
        keepOnScreen(this, shownOn->availableGeometry());
}

void GeometryDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A dialog that grows with its contents (a wider tab page, further settings) grows where
    // it stands, which may take it past the screen's edge.
    if (isVisible() && frameGeometry().size() != size())
        if (const QScreen *shownOn = screen())
            keepOnScreen(this, shownOn->availableGeometry());
}

void GeometryDialog::fitTexts()
{
    // How much the scrolled contents ask beyond what their areas show: the width of a
    // content and of the scroll bar beside it, and the height of the content.
    int wider = 0;
    int higher = 0;
    for (const QScrollArea *area : findChildren<QScrollArea *>()) {
        if (!area->widget() || !area->isVisibleTo(this))
            continue;
        const QSize content = area->widget()->minimumSizeHint();
        const int frame = 2 * area->frameWidth();
        const int scrollBar = area->verticalScrollBar()->sizeHint().width();
        wider = std::max(wider, content.width() + scrollBar + frame - area->width());
        higher = std::max(higher, content.height() + frame - area->height());
    }
    const QScreen *shownOn = screen();
    const QRect area = shownOn ? shownOn->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize room = area.size() - frameExtent(this);
    // A width that the form fixes grows with its texts; a free one grows at the first
    // opening, after which the size is the user's.
    if (minimumWidth() == maximumWidth()) {
        if (wider > 0)
            setFixedWidth(std::min(width() + wider, room.width()));
        wider = 0;
    }
    QSize wanted = size();
    if (!shownBefore)
        wanted += QSize(std::max(0, wider), std::max(0, higher));
    shownBefore = true;
    wanted = wanted.boundedTo(room).expandedTo(minimumSizeHint());
    if (wanted != size())
        resize(wanted);
    if (shownOn)
        keepOnScreen(this, area);
}

void GeometryDialog::scrollPages(QTabWidget *tabs)
{
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget *page = tabs->widget(index);
        const QString title = tabs->tabText(index);
        auto *area = new QScrollArea;
        area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        tabs->removeTab(index);
        area->setWidget(page);
        tabs->insertTab(index, area, title);
    }
    tabs->setCurrentIndex(0);
}
