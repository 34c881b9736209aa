#ifndef XMLSAVE_H
#define XMLSAVE_H

#include <QDomDocument>
#include <QString>

// The text of `document` as every file of the program stores it: indented by one space, as
// QDomDocument::toString(1) would, but declared as UTF-8 whatever the read file declared (the
// text is written as UTF-8), and with each element's attributes in name order, so that the
// same document gives the same bytes in every run of the program.
QString xmlSaveText(const QDomDocument &document);

#endif
