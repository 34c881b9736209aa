#ifndef NOTENAMEMAP_H
#define NOTENAMEMAP_H

#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

// Candidate note names of a notation style, keyed by chromatic index plus transposition;
// the first name of each list is the default. Every name is also a glyph name of the
// part's note font.
using NoteNameMap = QMap<int, QStringList>;

// The maps built by one naming run. Notes point into them, so a store is replaced only
// once every note has been pointed at the maps of the next run.
using NoteNameMapStore = std::vector<std::unique_ptr<const NoteNameMap>>;

#endif
