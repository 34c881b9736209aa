#ifndef DIALOGMSPLUGIN_H
#define DIALOGMSPLUGIN_H

#include <QDialog>

// Chooses where and for which MuseScore version the plug-ins are written.
// Made once by the main window and hidden, not destroyed, when closed.
class DialogMSPlugin : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMSPlugin(QWidget *parent = nullptr);

    void retranslateUi();
signals:
    void sigMSPluginOK();
};

#endif
