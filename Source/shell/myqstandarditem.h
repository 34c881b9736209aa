#ifndef MYQSTANDARDITEM_H
#define MYQSTANDARDITEM_H

#include <QFont>
#include <QStandardItem>

// A row of the directive palette: clicked, never selected nor edited, so that a click leaves
// no highlighted row behind; shown at 14 points.
class MyQStandardItem : public QStandardItem
{
public:
    MyQStandardItem()
    {
        setSelectable(false);
        setEditable(false);
        QFont font(QStringLiteral("Yu Gothic"));
        font.setPointSize(14);
        setFont(font);
    }
};

#endif
