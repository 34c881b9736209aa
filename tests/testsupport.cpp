/*
 * Replaces interactive prompts with scripted answers and supplies the tests with file, score, PDF
 * and translation helpers. A scripted prompter installs itself when constructed and puts the
 * earlier one back when destroyed; in between, a prompt is first recorded, then answered from the
 * front of a queue the test filled, or with a cancel or default once that queue is empty. One such
 * prompter is set up at application start, so it lies beneath those that tests create. The
 * remaining functions are independent: they locate or generate scores, read files back and reduce
 * XML to strings that can be compared.
 */
#include "testsupport.h"

#include "shell/webaddresses.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <algorithm>

namespace {

// Tests never reach the network: the start-up version check asks nothing unless a test
// names a file of its own. Nor do they ever wait on a real modal box: a test that installs
// no prompter of its own gets the scripted defaults.
void headlessDefaults()
{
    WebAddresses::setVersionFile(QUrl());
    // Static, so it stays installed after this function returns; a test's own prompter saves it as
    // `previous` and hands back to it.
    static ScriptedPrompter fallback;
}

// An element with its attributes sorted, its text and its children, in document order.
QString canonicalElement(const QDomElement &element)
{
    // Attributes are sorted because a QDomNamedNodeMap promises no order; without that, equal
    // elements could give different strings.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
    attributes.sort();
    // Prepended after the sort so that the tag name stays first: a tie with type "start" becomes
    // "<tie type=start></>".
    attributes.prepend(element.tagName());
    QString text = QLatin1Char('<') + attributes.join(QLatin1Char(' ')) + QLatin1Char('>');
    // Trimming drops the indentation between elements, so differently laid out files compare
    // equal.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        text += child.isElement() ? canonicalElement(child.toElement()) : child.nodeValue().trimmed();
    return text + QStringLiteral("</>");
}

} // namespace

// Qt calls the function while the QCoreApplication is being constructed, so the defaults are in
// place before the first test function runs.
Q_COREAPP_STARTUP_FUNCTION(headlessDefaults)

ScriptedPrompter::ScriptedPrompter() : previous(Prompter::install(this)) {}

ScriptedPrompter::~ScriptedPrompter()
{
    // Nested prompters must be destroyed in reverse order of construction, or `previous` may point
    // to one that is already gone.
    Prompter::install(previous);
}

QStringList ScriptedPrompter::askedTexts() const
{
    QStringList result;
    for (const Asked &entry : asked)
        result.append(entry.text);
    return result;
}

void ScriptedPrompter::message(QWidget *, Icon, const QString &title, const QString &text)
{
    asked.append({QStringLiteral("message"), title, text, QString()});
}

QMessageBox::StandardButton ScriptedPrompter::question(QWidget *, Icon, const QString &title,
                                                       const QString &text,
                                                       QMessageBox::StandardButtons,
                                                       QMessageBox::StandardButton defaultButton)
{
    asked.append({QStringLiteral("question"), title, text, QString()});
    // The scripted button is returned as it is, without a check that the question offered it.
    return buttons.isEmpty() ? defaultButton : buttons.takeFirst();
}

int ScriptedPrompter::dialog(QDialog *dialog)
{
    dialogs.append({QStringLiteral("dialog"), dialog->windowTitle(), dialog->objectName(), QString()});
    // Set before the handler runs, so a dialog that the handler leaves unfinished counts as
    // rejected, whatever result it held before.
    dialog->setResult(QDialog::Rejected);
    if (onDialog)
        onDialog(dialog);
    else
        dialog->reject();
    return dialog->result();
}

int ScriptedPrompter::chooser(QDialog *dialog)
{
    dialogs.append({QStringLiteral("chooser"), dialog->windowTitle(), dialog->objectName(), QString()});
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    // Clicks and keys need a window on screen; when it is not exposed in time the run goes on with
    // just a warning.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("The chooser was not exposed.");
    if (onChooser)
        onChooser(dialog);
    // A handler that accepted or rejected the dialog has hidden it, so Escape is sent only to one
    // still open and cannot overwrite the result.
    if (dialog->isVisible())
        QTest::keyClick(dialog, Qt::Key_Escape);
    return dialog->result();
}

QString ScriptedPrompter::nextFileName(const QString &kind, const QString &caption, const QString &dir)
{
    // Open, save and directory choosers share the one `fileNames` queue, so a test must fill it in
    // the order the program asks.
    asked.append({kind, caption, QString(), dir});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedPrompter::openFileName(QWidget *, const QString &caption, const QString &dir, const QString &)
{
    return nextFileName(QStringLiteral("open"), caption, dir);
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &)
{
    return nextFileName(QStringLiteral("save"), caption, dir);
}

QString ScriptedPrompter::existingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    return nextFileName(QStringLiteral("directory"), caption, dir);
}

QString ScriptedPrompter::text(QWidget *, const QString &title, const QString &label, const QString &,
                               bool *ok)
{
    asked.append({QStringLiteral("text"), title, label, QString()});
    // Set before the answer is taken, since taking the last one empties the list. A queued empty
    // text therefore still counts as confirmed.
    if (ok)
        *ok = !texts.isEmpty();
    return texts.isEmpty() ? QString() : texts.takeFirst();
}

QString ScriptedPrompter::item(QWidget *, const QString &title, const QString &label, const QStringList &,
                               bool *ok)
{
    asked.append({QStringLiteral("item"), title, label, QString()});
    *ok = !texts.isEmpty();
    // Draws on the same queue as text() and integer(); the answer is not compared with the items
    // offered.
    return texts.isEmpty() ? QString() : texts.takeFirst();
}

int ScriptedPrompter::integer(QWidget *, const QString &title, const QString &label, int initial, int minimum,
                              int maximum, bool *ok)
{
    asked.append({QStringLiteral("integer"), title, label, QString()});
    *ok = !texts.isEmpty();
    // With a range of 1 to 10, "25" gives 10, and a text that is no number reads as 0 and gives 1.
    // With no answer left, `initial` comes back unclamped.
    return texts.isEmpty() ? initial : std::clamp(texts.takeFirst().toInt(), minimum, maximum);
}

QFont ScriptedPrompter::font(QWidget *, const QString &title, const QFont &initial, bool *ok)
{
    asked.append({QStringLiteral("font"), title, QString(), QString()});
    // Fonts have no script: the request is recorded and then declined.
    if (ok)
        *ok = false;
    return initial;
}

QColor ScriptedPrompter::color(QWidget *, const QString &title, const QColor &)
{
    asked.append({QStringLiteral("color"), title, QString(), QString()});
    // An invalid colour is how Qt's colour dialog reports a cancel.
    return QColor();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString testDataPath(const QString &name)
{
    return QStringLiteral(KOLVARINE_TEST_DATA "/") + name;
}

namespace {

// The folder `dir` when it holds MusicXML files; else empty, or with KOLVARINE_REQUIRE_CORPUS=1
// (CI sets it, so that a machine without the files fails its sweeps instead of skipping them)
// the end of the test program.
QString scoresFolder(const char *dir, const char *what)
{
    const QDir folder(QString::fromUtf8(dir));
    // Only files directly in the folder count, so one with scores just in subfolders is treated as
    // empty.
    if (folder.exists() && !folder.entryList({"*.xml", "*.musicxml"}, QDir::Files).isEmpty())
        return folder.absolutePath();
    if (qEnvironmentVariable("KOLVARINE_REQUIRE_CORPUS") == QLatin1String("1"))
        qFatal("%s is required (KOLVARINE_REQUIRE_CORPUS=1) but has no files at %s", what, dir);
    return {};
}

} // namespace

QString corpusPath()
{
    return scoresFolder(KOLVARINE_CORPUS_DIR, "The MusicXML test suite");
}

QString realScoresPath()
{
    return scoresFolder(KOLVARINE_REAL_SCORES_DIR, "The folder of real scores");
}

QString generatedScore(int parts, int measures, const QString &partSettings)
{
    // Duration 1 is a quarter note because the first measure sets one division per quarter; the
    // two must change together.
    const QString note = QStringLiteral(
        "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>");
    QString music;
    for (int m = 1; m <= measures; ++m) {
        music += QStringLiteral("<measure number=\"%1\">").arg(m);
        // Divisions and time signature stay in force until changed, so the first measure alone
        // carries them.
        if (m == 1)
            music += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                    "<beat-type>4</beat-type></time></attributes>");
        music += note.repeated(4) + QStringLiteral("</measure>");
    }
    QString list;
    QString body;
    for (int p = 1; p <= parts; ++p) {
        // Both arg calls fill every matching marker: part 2 gets id "P2", "Flute 2" and "Fl. 2".
        // `partSettings` is inserted unescaped, so it must be well-formed XML content.
        list += QStringLiteral("<score-part id=\"P%1\"><part-name>Flute %1</part-name>"
                               "<part-abbreviation>Fl. %1</part-abbreviation><vorne-part>%2</vorne-part>"
                               "</score-part>")
                    .arg(p)
                    .arg(partSettings);
        body += QStringLiteral("<part id=\"P%1\">").arg(p) + music + QStringLiteral("</part>");
    }
    // One arg call fills both markers in a single pass, so a "%2" inside `partSettings` is not
    // mistaken for a marker here.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                          "<vorne-property><creation-program version=\"5.0.8\"/></vorne-property>"
                          "<part-list>%1</part-list>%2</score-partwise>")
        .arg(list, body);
}

QString readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot be started, or outlasts the default wait of 30 seconds, also ends here.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage pdfFirstPage(const QString &path, int dpi)
{
    // The resolution is part of the name, so renderings of one PDF at different resolutions do not
    // overwrite each other: "a.pdf" at 72 gives "a.pdf-72".
    const QString out = path + QLatin1Char('-') + QString::number(dpi);
    // The tool writes a file and not standard output, so the returned text is ignored. With
    // -singlefile no page number is added to the name, which the load below relies on.
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), QStringLiteral("-singlefile"), path, out});
    return QImage(out + QStringLiteral(".pgm"));
}

QString withoutSaveTime(QString text)
{
    // "[^<]*" cannot run past the closing tag, so a match never swallows what lies between two
    // such elements.
    static const QRegularExpression saveTime(QStringLiteral("<last-update-date-time>[^<]*</last-update-date-time>"));
    return text.remove(saveTime);
}

QStringList noteElementsOf(const QString &text, const QStringList &tags)
{
    QDomDocument document;
    // Text that does not parse leaves no notes to find, and the result is an empty list.
    document.setContent(text);
    QStringList elements;
    const QDomNodeList notes = document.elementsByTagName(QStringLiteral("note"));
    for (int i = 0; i < notes.count(); ++i) {
        QString line;
        // Only direct children are matched against `tags`; what lies inside a match comes along
        // through canonicalElement().
        for (QDomElement element = notes.item(i).firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            if (tags.contains(element.tagName()))
                line += canonicalElement(element);
        }
        // A note without a match still adds an empty line, so index i is always the i-th note.
        elements.append(line);
    }
    return elements;
}

void addLanguageRows()
{
    // Call this from a test's _data function, where Qt Test expects columns and rows to be
    // defined.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    QTest::newRow("Japanese") << "actionJapanese" << ":/languages/kolvarine_ja";
    QTest::newRow("Chinese") << "actionChinese" << ":/languages/kolvarine_zh";
}

ExpectedTexts::ExpectedTexts(const QString &file) : translator(std::make_shared<QTranslator>())
{
    // After a failed load the lookups still work but give their fallback, so a test should check
    // `loaded` first.
    loaded = translator->load(file);
}

QString ExpectedTexts::operator()(const char *context, const char *text, const QString &fallback) const
{
    // The translator is asked directly without being installed, so the lookup does not depend on
    // the language the application is currently showing.
    const QString result = translator->translate(context, text);
    return result.isEmpty() ? fallback : result;
}
