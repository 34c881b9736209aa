#include "score.h"

#include "io/scorefile.h"
#include "io/scoreread.h"
#include "io/xmlsave.h"
#include "io/xmltext.h"
#include "model/prompter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString autoSaveSuffix = QStringLiteral("_autosave");

// Takes the bytes of the file at `path`, of `origin`, as the document text; says why it cannot.
bool takeFileAt(Score &score, const QString &path, ScoreTextOrigin origin)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::warning(&score,
                          Score::tr("Can't read file (%1)!:\n%2.").arg(file.fileName(), file.errorString()));
        return false;
    }
    // A file far too large is refused before it is read into memory.
    const QString tooLarge = scoreSizeRefusal(&file, origin);
    if (!tooLarge.isEmpty()) {
        score.readError = tooLarge;
        Prompter::warning(&score, readRefusalText(path, tooLarge));
        return false;
    }
    if (!takeFileBytes(score, file.readAll())) {
        Prompter::warning(&score, readRefusalText(path, score.readError));
        return false;
    }
    score.textOrigin = origin;
    return true;
}

// An autosave copy names the user's file it stands for in a processing instruction after the
// XML declaration, so that a recovered score can be called by that name. The path is a file
// URL, which cannot hold the instruction's end "?>".
const QString originInstruction = QStringLiteral("kolvarine-autosave-of");

QByteArray withOrigin(const QString &text, const QString &origin)
{
    if (origin.isEmpty())
        return text.toUtf8();
    const QString instruction = QStringLiteral("<?%1 %2?>\n")
                                    .arg(originInstruction, QUrl::fromLocalFile(origin).toString(QUrl::FullyEncoded));
    qsizetype at = 0;
    if (text.startsWith(QLatin1String("<?xml"))) {
        at = text.indexOf(QLatin1String("?>")) + 2;
        if (text.mid(at, 1) == QLatin1String("\n"))
            ++at;
    }
    return (text.left(at) + instruction + text.mid(at)).toUtf8();
}

// Takes the origin record out of the document text, so that no save carries it on; the
// recorded path, or the empty text.
QString takeOrigin(QString &text)
{
    static const QRegularExpression record(
        QStringLiteral("<\\?%1\\s+([^?\\s]*)\\?>\\n?").arg(originInstruction));
    const QRegularExpressionMatch match = record.match(text.left(text.indexOf(QLatin1String("<score"))));
    if (!match.hasMatch())
        return QString();
    text.remove(match.capturedStart(), match.capturedLength());
    return QUrl(match.captured(1)).toLocalFile();
}

} // namespace

bool Score::readFile(const QString &path)
{
    if (!takeFileAt(*this, path, ScoreTextOrigin::OwnFile))
        return false;
    filePath = path;
    fileIsOwn = true;
    recoveredFilePath = takeOrigin(fileText);
    // A copy from the autosave folder is this score's own: saving or closing the score
    // removes it, as it would a copy the score wrote.
    if (isAutoSaveCopy(path))
        autoSaveWrittenPath = QFileInfo(path).absoluteFilePath();
    else
        recoveredFilePath.clear();
    return true;
}

bool Score::readMusicXmlFile(const QString &path)
{
    if (!takeFileAt(*this, path, ScoreTextOrigin::Import))
        return false;
    musicXmlFilePath = path;
    filePath.clear();
    recoveredFilePath.clear();
    return true;
}

bool takeFileBytes(Score &score, const QByteArray &bytes)
{
    const XmlText decoded = decodeXmlBytes(bytes);
    if (!decoded.refusal.isEmpty()) {
        score.readError = decoded.refusal;
        return false;
    }
    if (!decoded.note.isEmpty())
        score.appendLog(decoded.note + QLatin1Char('\n'));
    score.fileText = decoded.text;
    return true;
}

bool Score::setXml(const QString &path, const QString &xmlText, ScoreTextOrigin origin)
{
    filePath = path;
    fileText = xmlText;
    textOrigin = origin;
    setScoreModified(true);
    return true;
}

void stampLastUpdate(Score &score)
{
    const QDateTime now = QDateTime::currentDateTime();
    score.lastUpdateDate = now.date().toString(QStringLiteral("yyyy/MM/dd"));
    score.lastUpdateDateTime = score.lastUpdateDate + QStringLiteral(" - ") + now.time().toString(Qt::TextDate);
}

namespace {

// Writes the score's save text to `path`, dated now; a failed write leaves the score the date
// of the file it still has on disk. A save too large to be opened again is written all the
// same, so that no work is lost, and the user hears why it will not open.
bool writeSave(Score &score, const QString &path, QString *error)
{
    const QString date = score.lastUpdateDate;
    const QString dateTime = score.lastUpdateDateTime;
    stampLastUpdate(score);
    const QString text = score.updateSaveXml(ExportOwn);
    if (writeFileWhole(path, text.toUtf8(), error)) {
        const QString tooLarge = scoreTextSizeRefusal(text, ScoreTextOrigin::OwnFile);
        if (!tooLarge.isEmpty())
            Prompter::warning(&score, Score::tr("The score is saved as %1, but the file cannot be opened again:\n%2")
                                          .arg(QFileInfo(path).absoluteFilePath(), tooLarge));
        return true;
    }
    score.lastUpdateDate = date;
    score.lastUpdateDateTime = dateTime;
    return false;
}

} // namespace

bool Score::writeFile()
{
    if (filePath.isEmpty())
        return false;
    QString error;
    if (!writeSave(*this, filePath, &error)) {
        Prompter::warning(this, tr("Can't write file (%1)!:\n%2.").arg(filePath, error));
        return false;
    }
    setScoreModified(false);
    fileIsOwn = true;
    return true;
}

bool Score::saveAs(const QString &path)
{
    QString error;
    if (!writeSave(*this, path, &error)) {
        Prompter::warning(this, tr("Can't write file (%1)!:\n%2.").arg(path, error));
        return false;
    }
    // Only a written file becomes the score's: after a failure the score keeps the name
    // under which it is still stored.
    filePath = path;
    fileIsOwn = true;
    recoveredFilePath.clear();
    return true;
}

QString autoSaveFolder()
{
    return QDir::homePath() + QStringLiteral("/kolvarine_autosave");
}

bool isAutoSaveCopy(const QString &path)
{
    const QFileInfo info(path);
    return info.baseName().endsWith(autoSaveSuffix)
        && info.absolutePath() == QFileInfo(autoSaveFolder()).absoluteFilePath();
}

QString readRefusalText(const QString &path, const QString &reason)
{
    if (!isAutoSaveCopy(path))
        return reason;
    return Score::tr("The auto-saved copy %1 cannot be opened:\n%2").arg(QFileInfo(path).absoluteFilePath(), reason);
}

QString copyRefusalText(const QString &reason)
{
    return Score::tr("The copy of the score could not be made, and the score stays as it was:\n%1").arg(reason);
}

QString userFilePath(const Score &score)
{
    if (!score.recoveredFilePath.isEmpty())
        return score.recoveredFilePath;
    return score.filePath.isEmpty() ? score.musicXmlFilePath : score.filePath;
}

QString autoSavePath(const Score &score)
{
    if (!score.autoSaveWrittenPath.isEmpty())
        return score.autoSaveWrittenPath;
    const QString base =
        QFileInfo(score.filePath.isEmpty() ? score.musicXmlFilePath : score.filePath).baseName();
    const QString folder = autoSaveFolder() + QLatin1Char('/');
    // A score opened from an autosave copy goes on writing that copy.
    if (base.endsWith(autoSaveSuffix))
        return folder + base + QStringLiteral(".vtcx");
    // A copy that this score did not write (left by an earlier run, or by another score of
    // the same name) is never overwritten: the next free number takes its place.
    for (int number = score.scoreNumber;; ++number) {
        const QString path = folder + base + QStringLiteral("_%1").arg(number) + autoSaveSuffix + QStringLiteral(".vtcx");
        if (!QFile::exists(path))
            return path;
    }
}

void Score::autoSave()
{
    // Switching autosave off in the main window stops the copies, not the timer.
    if (!modifiedAfterAutoSave || !autoSaveMode)
        return;
    const QString path = autoSavePath(*this);
    QDir().mkpath(autoSaveFolder());
    QString error;
    const QString text = updateSaveXml(ExportOwn);
    // A copy that could not be recovered is not written.
    const QString tooLarge = scoreTextSizeRefusal(text, ScoreTextOrigin::OwnFile);
    if (tooLarge.isEmpty() && writeFileWhole(path, withOrigin(text, userFilePath(*this)), &error)) {
        autoSaveWrittenPath = path;
        modifiedAfterAutoSave = false;
        autoSaveFailureShown = false;
        return;
    }
    // The flag stays, so the next timeout tries again; the user hears of it once, since the
    // timer goes on firing while a warning is open.
    const QString message = tooLarge.isEmpty()
        ? tr("Can't write file (%1)!:\n%2.").arg(path, error)
        : tr("No autosave copy is written, since it could not be opened again:\n%1").arg(tooLarge);
    if (autoSaveFailureShown) {
        appendLog(message + QLatin1Char('\n'));
        return;
    }
    autoSaveFailureShown = true;
    Prompter::warning(this, message);
}

bool Score::deleteAutoSavedFile()
{
    const QString path = autoSaveWrittenPath;
    autoSaveWrittenPath.clear();
    return !path.isEmpty() && deleteFile(path);
}

bool Score::deleteFile(const QString &path)
{
    return QFile::remove(path);
}
