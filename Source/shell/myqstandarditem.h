#ifndef MYQSTANDARDITEM_H
#define MYQSTANDARDITEM_H

#include <QFont>
#include <QStandardItem>

// The role under which a palette row keeps its directive text: the palette writes it, and the
// flows that add a directive by its word read it.
constexpr int directiveTextRole = Qt::UserRole + 1;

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
