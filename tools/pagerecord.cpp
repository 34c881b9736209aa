// Prints the pages and each line's depth that the program lays out for MusicXML files, so that a
// change of layout can be held against the pages the program drew before it:
//
//   kolvarine-pagerecord file...
//
// Every file is read and built in each case of the page record (staff notation, Tozan and Kinko
// traditional notation, both writing directions, lyrics shown), and one line per build names the
// file, the case, the pages drawn and the depth across of each line of measures in mm. The page
// record test keeps these lines for the public suite, the real scores and the fixtures. Text breaks
// by the widths of the fonts the machine resolves, so the record is measured as the tests run, with
// the README's fonts alone: run it with XDG_CONFIG_HOME naming a folder whose fontconfig/fonts.conf
// is made from tests/fonts.conf, as tests/runtest.cmake makes it.
#include "io/xmltext.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "pagerecord.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    for (const QString &path : app.arguments().mid(1)) {
        for (const pagerecord::Entry &entry : pagerecord::measure(path))
            std::printf("%s\n", qPrintable(entry.line()));
        std::fflush(stdout);
    }
    return 0;
}
