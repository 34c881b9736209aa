/*
 * Builds the about box in its constructor: two rich-text labels above an OK button. The message
 * has three forms: equal versions mark the program as the latest, a different latest version
 * offers the download page, and an empty one leaves only the program's own version. The texts are
 * joined from translated pieces, escaped values and links, and the box is fitted to them at the
 * end.
 */
#include "shell/dialogabout.h"

#include "shell/webaddresses.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString link(const QUrl &url, const QString &text)
{
    // Both values stand inside markup and are escaped, so an & in an address becomes &amp;. arg()
    // with two values fills both places in one pass, so percent signs in the address are not taken
    // for placeholders.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString().toHtmlEscaped(), text.toHtmlEscaped());
}

QLabel *richLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Qt hands a clicked link to the desktop itself, so the dialog needs no slot for it. The word
    // wrap set next makes a label's height depend on its width, which the resize at the end of the
    // constructor deals with.
    label->setOpenExternalLinks(true);
    label->setWordWrap(true);
    return label;
}

} // namespace

DialogAbout::DialogAbout(QString programVersion, QString buildDate, QString latestVersion, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogAbout"));
    resize(403, 155);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    labelMessage = richLabel(QStringLiteral("labelMessage"), this);
    labelNotice = richLabel(QStringLiteral("labelNotice"), this);
    column->addWidget(labelMessage);
    column->addWidget(labelNotice);
    grid->addLayout(column, 0, 0);
    grid->addItem(new QSpacerItem(20, 274, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // The spacer takes up the spare width and so pushes the OK button to the end of the row.
    row->addItem(new QSpacerItem(228, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButtonOK = new QPushButton(tr("OK"), this);
    pushButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    QFont font = pushButtonOK->font();
    font.setPointSize(13);
    pushButtonOK->setFont(font);
    pushButtonOK->setDefault(true);
    row->addWidget(pushButtonOK);
    grid->addLayout(row, 1, 0, 1, 2);
    setWindowTitle(tr("About Kolvarine"));

    // The versions come from outside (the version file); they are shown as text, never as markup.
    const QString version = programVersion.toHtmlEscaped();
    const QString built = buildDate.toHtmlEscaped();
    const QString handbook = link(WebAddresses::handbook(false), tr("Kolvarine Handbook"));
    const QString tail = tr(" for detail.<br><br>");
    // The raw strings are compared, not the escaped ones, and only for equality. Any other text
    // that is not empty counts as a newer version.
    if (programVersion == latestVersion) {
        labelMessage->setText(
            tr("<h3>Kolvarine Version %1  (Built on %2 ) (Latest Version)<hr>Please refer to ").arg(version, built)
            + handbook + tail);
    } else if (!latestVersion.isEmpty()) {
        // The beep belongs to this case alone; the other two messages appear silently.
        QApplication::beep();
        labelMessage->setText(
            tr("<h3>Latest Version %1 of Kolvarine is now available!<br>Please download from ")
                .arg(latestVersion.toHtmlEscaped())
            + link(WebAddresses::downloadPage(), tr("Download"))
            + tr(" page.<hr>You are using:<br>Kolvarine Version %1  (Built on %2 )<hr>Please refer to ")
                  .arg(version, built)
            + handbook + tail);
    } else {
        labelMessage->setText(
            tr("<h3>Kolvarine Version %1  (Built on %2 )<hr>Please refer to ").arg(version, built) + handbook + tail);
    }
    labelNotice->setText(tr("Kolvarine is written by its makers and their friends. News and updates: %1")
                             .arg(link(WebAddresses::site(), tr("Kolvarine web site"))));
    // The dialog must have its texts before it is measured, so the resize below stays the last
    // step. It can only add height: the larger of the present and the needed height is taken.
    connect(pushButtonOK, &QPushButton::clicked, this, &QDialog::close);
    // The form's height is for a short message: wrapped labels tell their height only for a
    // given width, which a window's minimum size does not ask, so the box grows to the height
    // its texts need at the form's width instead of drawing them over each other.
    resize(width(), std::max(height(), heightForWidth(width())));
}

DialogAbout::~DialogAbout() = default;
