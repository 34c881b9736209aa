#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include "model/settingsfields.h"
#include "model/prompter.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

// Answers every prompt from a script and records what was asked, so that tests run
// headless and can check each message the program shows. Installed for its lifetime.
class QTranslator;

class ScriptedPrompter : public Prompter
{
public:
    struct Asked
    {
        QString kind;
        QString title;
        QString text;
        // Where a file chooser starts.
        QString dir;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // Answers, taken in order; when they run out, questions get their default button,
    // file choosers and text inputs the empty text (a cancel).
    QList<QMessageBox::StandardButton> buttons;
    QStringList fileNames;
    QStringList texts;
    QList<Asked> asked;
    // The program's own dialogs run (kind "dialog", window title, object name), apart from
    // `asked`, so that a question at start-up never counts among a test's message boxes.
    QList<Asked> dialogs;
    // Acts on each dialog of the program's own as the user would (clicks, keys); its result
    // is then the answer. Without it a dialog is closed as by Esc (rejected).
    std::function<void(QDialog *)> onDialog;
    // Note-name chooser: the chooser is shown, as the user sees it, and `onChooser` acts on it
    // (QTest clicks and keys); whatever it leaves open is then closed as by Esc. Recorded in
    // `dialogs` with the kind "chooser".
    std::function<void(QDialog *)> onChooser;

    QStringList askedTexts() const;

    void message(QWidget *parent, Icon icon, const QString &title, const QString &text) override;
    QMessageBox::StandardButton question(QWidget *parent, Icon icon, const QString &title,
                                         const QString &text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    QString text(QWidget *parent, const QString &title, const QString &label, const QString &initial,
                 bool *ok) override;
    QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok) override;
    QColor color(QWidget *parent, const QString &title, const QColor &initial) override;
    int dialog(QDialog *dialog) override;
    // Item choices take their answers from `texts` too.
    QString item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                 bool *ok) override;
    int chooser(QDialog *dialog) override;
    // Whole-number input: the answer is the next of `texts`, held within the range as the
    // spin box holds it; recorded with the kind "integer" and the label as its text.
    int integer(QWidget *parent, const QString &title, const QString &label, int initial, int minimum, int maximum,
                bool *ok) override;

private:
    Prompter *previous;
    QString nextFileName(const QString &kind, const QString &caption, const QString &dir);
};

// The bytes of a file; none where it cannot be read.
QByteArray fileBytes(const QString &path);

// Path of a fixture under tests/data.
QString testDataPath(const QString &name);
// The public MusicXML test suite folder; empty when it is not beside the clone, unless
// KOLVARINE_REQUIRE_CORPUS=1 asks for it, where its absence ends the test program.
QString corpusPath();
// The folder of real scores beside the suite, on the same terms.
QString realScoresPath();
// Reads a UTF-8 text file whole; the empty text when it cannot be read.
QString readTextFile(const QString &path);
// The output of a poppler tool (pdftoppm, pdftotext, pdffonts, pdfinfo) run with `arguments`;
// empty when it fails.
QString popplerOutput(const QString &tool, const QStringList &arguments);
// Page 1 of the PDF at `path` rastered in grey at `dpi` dots an inch; null when pdftoppm fails.
QImage pdfFirstPage(const QString &path, int dpi);
// A written score file without its save time: two saves of the same score, or a file and a
// later rendering of it, may fall on either side of a second.
QString withoutSaveTime(QString text);
// The children named one of `tags` of every note of a MusicXML text, note by note, in their
// order, each with its attributes sorted: what a save or an export writes back as the file
// had it.
QStringList noteElementsOf(const QString &text, const QStringList &tags);

// The language switches a test takes in turn: columns "entry" (the main window's action) and
// "file" (the translation that action loads).
void addLanguageRows();
// A text as the translation `file` gives it; `fallback` where the translation has none.
struct ExpectedTexts
{
    explicit ExpectedTexts(const QString &file);
    bool loaded = false;
    QString operator()(const char *context, const char *text, const QString &fallback) const;
    QString operator()(const char *context, const char *text) const
    {
        return (*this)(context, text, QString::fromUtf8(text));
    }

private:
    std::shared_ptr<QTranslator> translator;
};

// A score file of `parts` flute parts of `measures` 4/4 measures of four quarter notes each;
// `partSettings` goes into every part's "vorne-part" element.
QString generatedScore(int parts, int measures, const QString &partSettings = QString());

// Settings tables (page, style, part): every field of a table set apart from its value, and
// compared field by field, so that a copy or comparison that skips one shows it.
inline void changeValue(double &value)
{
    value += 1.25;
}
inline void changeValue(int &value)
{
    value += 3;
}
inline void changeValue(bool &value)
{
    value = !value;
}
inline void changeValue(QString &value)
{
    value += QStringLiteral("-changed");
}

template<typename Owner, typename T>
void changeFields(Owner *owner, const QList<SettingsField<Owner, T>> &fields)
{
    for (const auto &field : fields)
        changeValue(owner->*field.member);
}

// The elements of the fields whose values differ between `a` and `b`.
template<typename Owner, typename T>
QStringList differingFields(const Owner *a, const Owner *b, const QList<SettingsField<Owner, T>> &fields)
{
    QStringList names;
    for (const auto &field : fields) {
        if (!(a->*field.member == b->*field.member))
            names.append(QLatin1String(field.element));
    }
    return names;
}

// The elements of the fields that, changed alone in `copy`, leave `differ(copy, source)` false.
template<typename Owner, typename T, typename Differ>
QStringList uncomparedFields(Owner *copy, const Owner *source, const QList<SettingsField<Owner, T>> &fields,
                             Differ differ)
{
    QStringList names;
    for (const auto &field : fields) {
        const T kept = copy->*field.member;
        changeValue(copy->*field.member);
        if (!differ(copy, source))
            names.append(QLatin1String(field.element));
        copy->*field.member = kept;
    }
    return names;
}

#endif
