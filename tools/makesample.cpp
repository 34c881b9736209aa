// Makes a sample score from a MusicXML file of our own: the program reads it as an import,
// lays it out and saves it with its own writer, so every sample is a file it wrote itself.
#include "score.h"
#include "model/prompter.h"

#include <QApplication>
#include <cstdio>

namespace {

// Any message while a sample is made is a fault of its source: it is printed and the run fails.
class FailingPrompter : public Prompter
{
public:
    bool failed = false;

    void message(QWidget *, Icon, const QString &, const QString &text) override { fail(text); }
    QMessageBox::StandardButton question(QWidget *, Icon, const QString &, const QString &text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        fail(text);
        return QMessageBox::Cancel;
    }
    QString openFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        fail(caption);
        return QString();
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        fail(caption);
        return QString();
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &) override
    {
        fail(caption);
        return QString();
    }
    QString text(QWidget *, const QString &title, const QString &, const QString &, bool *ok) override
    {
        *ok = false;
        fail(title);
        return QString();
    }
    QFont font(QWidget *, const QString &title, const QFont &initial, bool *ok) override
    {
        *ok = false;
        fail(title);
        return initial;
    }
    QColor color(QWidget *, const QString &title, const QColor &initial) override
    {
        fail(title);
        return initial;
    }

private:
    void fail(const QString &text)
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        failed = true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kolvarine-makesample source.musicxml sample.vtcx\n");
        return 2;
    }
    FailingPrompter prompter;
    Prompter::install(&prompter);
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    if (!score.readMusicXmlFile(QString::fromLocal8Bit(argv[1])))
        return 1;
    score.parseScoreXml(false, false);
    if (score.readFailed()) {
        std::fprintf(stderr, "%s\n", qPrintable(score.readError));
        return 1;
    }
    score.generateScore();
    if (prompter.failed || !score.saveAs(QString::fromLocal8Bit(argv[2])))
        return 1;
    return prompter.failed ? 1 : 0;
}
