#include "score.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ziveriziriz"));
    QApplication::setApplicationName(QStringLiteral("Kolvarine"));
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.setWindowTitle(QStringLiteral("Kolvarine"));
    score.resize(1000, 800);
    score.show();
    return app.exec();
}
