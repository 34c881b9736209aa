#ifndef XMLSAVE_H
#define XMLSAVE_H

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <vector>

// Whether a saved text starts with its XML declaration: every file has one but the
// environment file, whose format has none.
enum class XmlDeclaration { Written, Omitted };

// The text of `document` as every file of the program stores it: indented by one space, as
// QDomDocument::toString(1) would, but declared as UTF-8 whatever the read file declared (the
// text is written as UTF-8), and with each element's attributes in name order, so that the
// same document gives the same bytes in every run of the program.
QString xmlSaveText(const QDomDocument &document, XmlDeclaration declaration = XmlDeclaration::Written);

// What that text puts between the start tag of an element `depth` elements below the root and
// a first child that is not text: a line break and the child's indent. A reader tells it from
// the element's own text by it.
QString xmlChildLayout(int depth);

// The one way the program writes a file: `bytes` become the whole file at `path`, through a
// temporary that replaces the file only after every step (open, each write, the flush, the
// rename) succeeded. False, with the system's reason in `error`, when one failed: the old file
// is then untouched and no temporary is left.
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *error);

// Files that replace theirs together, as the sheets of one export: each is written whole to a
// temporary beside its file, every step checked as writeFileWhole checks it, and only when all
// are written do they take their files' places. Temporaries not put in place are removed when
// the set goes.
class WholeFiles
{
public:
    WholeFiles() = default;
    ~WholeFiles();
    WholeFiles(const WholeFiles &) = delete;
    WholeFiles &operator=(const WholeFiles &) = delete;

    // Writes `bytes` for the file at `path`; false, with the system's reason in `error`, when a
    // step failed: no file has changed then.
    bool add(const QString &path, const QByteArray &bytes, QString *error);
    // Puts every written file in its place, in the order added; false at the first that cannot
    // be, with the reason in `error` and the files already replaced in `replaced`.
    bool replaceAll(QStringList *replaced, QString *error);

private:
    struct Written
    {
        QString path;
        QString target;
        QString temporary;
    };
    std::vector<Written> files;
};

#endif
