#ifndef DIRECTIVE_H
#define DIRECTIVE_H

#include "offsetratio.h"

#include <QDomElement>
#include <QObject>
#include <QString>

class QGraphicsItem;

// One note directive: a piece of a note's fingering text that is a command, symbol or free text.
class Directive : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    explicit Directive(QObject *parent = nullptr) : QObject(parent) {}

    int type = 6;
    QString text;
    QString trimmedText;
    QDomElement element;
    bool deleted = false;
    QGraphicsItem *item = nullptr;
};

#endif
