#ifndef SCOREFILE_H
#define SCOREFILE_H

#include <QByteArray>
#include <QString>

class Score;

// The bytes of a score file as the score's document text, and where its autosave copies go.

// Decodes a file's bytes into the score's `fileText`, logging a declared encoding that the
// bytes contradict; false, with `readError`, when they are no text, and then nothing changes.
bool takeFileBytes(Score &score, const QByteArray &bytes);
QString autoSaveFolder();
// Whether the file at `path` is a copy in the autosave folder.
bool isAutoSaveCopy(const QString &path);
// What the user is told when the file at `path` cannot be read for `reason`: a copy from the
// autosave folder, which the user did not choose, is named.
QString readRefusalText(const QString &path, const QString &reason);
// What the user is told when a copy the program made of a score cannot be read for `reason`:
// nothing was made, and the score stays as it was.
QString copyRefusalText(const QString &reason);
// The file that the user knows the score by: the file that a recovered copy stands for, else
// the score file, else the MusicXML file it was imported from.
QString userFilePath(const Score &score);
// Where the score's next autosave goes: the copy already written since the last change, else
// the name rule's path, moved on to a free number when another copy holds that name.
QString autoSavePath(const Score &score);

// Dates the score's last update now, for a save or a merge that makes a new document; the
// date a file shows is the date it was saved.
void stampLastUpdate(Score &score);

#endif
