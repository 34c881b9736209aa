/*
 * Saves and restores a window's geometry through QSettings.
 */
#include "shell/windowgeometry.h"

#include <QSettings>
#include <QWidget>

namespace WindowGeometry {

void restore(QWidget *window, const QString &application)
{
    const QSettings settings(QLatin1String(organisation), application);
    // Without a saved value the byte array is empty, and restoreGeometry then leaves the window as
    // it is.
    window->restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
}

void save(const QWidget *window, const QString &application)
{
    QSettings settings(QLatin1String(organisation), application);
    settings.setValue(QStringLiteral("geometry"), window->saveGeometry());
}

} // namespace WindowGeometry
