#ifndef COPIEDSETTINGS_H
#define COPIEDSETTINGS_H

#include <QString>

#include <memory>
#include <vector>

class Page;
class Part;
class Score;
class Style;

// A snapshot of one score's page, style and part settings, taken by "Copy Settings" and pasted
// into any open score. Pasting hands the values on and leaves the snapshot as it is.
class CopiedSettings
{
public:
    // Part settings beyond this many parts are neither copied nor pasted.
    static constexpr int maxParts = 30;

    CopiedSettings();
    ~CopiedSettings();

    // Replaces the snapshot with the settings of `score` as they are now.
    void take(const Score &score);
    bool isEmpty() const { return sourcePath.isEmpty(); }

    // The source's score file, or its MusicXML file when it was never saved.
    QString sourcePath;
    std::unique_ptr<Page> page;
    std::unique_ptr<Style> style;
    // The source's number of parts, not limited.
    int partCount = 0;
    // Copies of the source's first parts, at most `maxParts`. They keep the source score's
    // address, which they never use: only their values are pasted.
    std::vector<std::unique_ptr<Part>> parts;
};

#endif
