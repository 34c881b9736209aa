#ifndef NOTENAMEMAP_H
#define NOTENAMEMAP_H

#include <QMap>
#include <QStringList>

// Candidate note names of a notation style, keyed by chromatic index plus transposition;
// the first name of each list is the default.
using NoteNameMap = QMap<int, QStringList>;

#endif
