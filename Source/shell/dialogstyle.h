#ifndef DIALOGSTYLE_H
#define DIALOGSTYLE_H

#include "shell/geometrydialog.h"

#include <QSet>

class Style;
class Ui_DialogStyle;

// The style settings of the current score, kept modeless beside the main window. It edits the
// main window's working copy of the style; Apply writes the widgets into it and signals the
// main window, which hands it to the score. Made once by the main window and hidden, not
// destroyed, when closed.
class DialogStyle : public GeometryDialog
{
    Q_OBJECT
public:
    explicit DialogStyle(QWidget *parent = nullptr);
    ~DialogStyle() override;

    // Binds the dialog to the style it edits and the score's default style, and shows `style`.
    void setDialogStyle(Style *edited, Style *defaults);
    void retranslateUi();

signals:
    void sigStyleApply();

public slots:
    void apply();
    void ok();
    void setDefaultValues();
    void updateTextFont();
    void on_pushButtonDefaultTextFont_clicked();

private:
    // Shows `from` in the widgets; with `asDefaults` the bar line width and both gaps keep what
    // they show, and every widget loaded counts as changed.
    void load(const Style *from, bool asDefaults);
    void markChanged(const QObject *widget);

    Style *style = nullptr;
    Style *defaultStyle = nullptr;
    Ui_DialogStyle *ui;
    // The widgets the user changed or Set Default Values loaded since the last binding: only
    // these are written back, so a stored value a box cannot show is not clamped into the score.
    QSet<const QObject *> changed;
    bool loading = false;
};

#endif
