#ifndef WINDOWGEOMETRY_H
#define WINDOWGEOMETRY_H

#include <QString>

class QWidget;

// Windows remember their geometry under the key "geometry" of their own settings
// application name, in the organisation's settings store.
namespace WindowGeometry {
constexpr const char *organisation = "ziveriziriz";
void restore(QWidget *window, const QString &application);
void save(const QWidget *window, const QString &application);
} // namespace WindowGeometry

#endif
