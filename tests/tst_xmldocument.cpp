#include "testsupport.h"

#include "io/xmldocument.h"

#include <QDir>
#include <QTest>

// The document a read builds equals the one the QDom parser builds from the same text: the
// same nodes written out, the same document type, and on malformed text the same message,
// line and column.
class TestXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void equalsParser_data();
    void equalsParser();
    void sharesRepeatedValues();
};

namespace {

void addFolder(const QString &folder, const QStringList &patterns)
{
    const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << readTextFile(file.absoluteFilePath());
}

const char *const scoreType = "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                              "\"http://www.musicxml.org/dtds/partwise.dtd\">";

} // namespace

void TestXmlDocument::equalsParser_data()
{
    QTest::addColumn<QString>("text");
    addFolder(testDataPath(QString()), {QStringLiteral("*.xml")});
    addFolder(QStringLiteral(":/samples"), {QStringLiteral("*.vtcx")});
    if (!corpusPath().isEmpty())
        addFolder(corpusPath(), {QStringLiteral("*.xml"), QStringLiteral("*.musicxml")});
    const QList<std::pair<const char *, QString>> texts = {
        {"empty", QString()},
        {"blanks", QStringLiteral("  \n ")},
        {"not xml", QStringLiteral("Title, composer\n1,2,3\n")},
        {"cut off", QStringLiteral("<score-partwise><part-list>")},
        {"crossed tags", QStringLiteral("<a><b></a></b>")},
        {"two roots", QStringLiteral("<a/><b/>")},
        {"text after root", QStringLiteral("<a/>tail")},
        {"text before root", QStringLiteral("head<a/>")},
        {"doubled attribute", QStringLiteral("<a x=\"1\" x=\"2\"/>")},
        {"undeclared entity", QStringLiteral("<a>&nope;</a>")},
        {"declaration only", QStringLiteral("<?xml version=\"1.0\"?>")},
        {"two document types", QStringLiteral("<!DOCTYPE a><!DOCTYPE a><a/>")},
        {"document type late", QStringLiteral("<a/><!DOCTYPE a>")},
        {"CDATA after root", QStringLiteral("<a/><![CDATA[x]]>")},
        {"declaration late", QStringLiteral("<a/><?xml version=\"1.0\"?>")},
        {"nested too far", QString(QStringLiteral("<a>").repeated(300) + QStringLiteral("</a>").repeated(300))},
        {"declaration",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n%1\n<a/>").arg(scoreType)},
        {"standalone", QStringLiteral("<?xml version='1.1' standalone='yes'?><a/>")},
        {"system type", QStringLiteral("<!DOCTYPE a SYSTEM \"a.dtd\"><a/>")},
        {"internal entities",
         QStringLiteral("<!DOCTYPE a [<!ENTITY e \"sho&#x3000;&amp;\"><!ATTLIST a k CDATA \"d\">]><a v=\"&e;\">&e;x</a>")},
        {"entity bomb", QStringLiteral("<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
                                       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;\">]><a>&e;&e;&e;&e;</a>")},
        {"external entity",
         QStringLiteral("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///dev/null\"><!NOTATION n SYSTEM \"n\">]><a>&e;</a>")},
        {"external type and entity", QStringLiteral("<!DOCTYPE a SYSTEM \"a.dtd\"><a>&outside;</a>")},
        {"comments and instructions",
         QStringLiteral("<!--before--><?pi data?>\n<a><!-- in --><?pj?><b/></a><!--after--><?pk more?>")},
        {"white space",
         QStringLiteral("<a> <b>\t</b><c> x </c><d>\u3000</d><e>\u00a0</e><f><![CDATA[ ]]></f><g><![CDATA[ y ]]></g><k><![CDATA[]]></k>"
                        "<h>\r\n</h><i>a<j/> b </i></a>")},
        {"attribute values", QStringLiteral("<a v=\"1&#10;2\tx &lt;&quot;\" w='&apos;' y=\"\"/>")},
        {"namespaces", QStringLiteral("<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" p:x=\"1\"><b xml:lang=\"ja\"/></p:a>")},
        {"characters", QStringLiteral("<a>&#x1D11E;&#233;&lt;&gt;&amp;]]&gt;</a>")},
        {"bad character", QStringLiteral("<a>&#1;</a>")},
    };
    for (const auto &[name, text] : texts)
        QTest::newRow(name) << text;
}

void TestXmlDocument::equalsParser()
{
    QFETCH(QString, text);
    QDomDocument parsed;
    QString error;
    int line = 0;
    int column = 0;
    const bool ok = parsed.setContent(text, &error, &line, &column);
    const XmlDocumentRead read = readXmlDocument(text);
    QCOMPARE(read.ok, ok);
    QCOMPARE(read.error, error);
    QCOMPARE(read.line, line);
    QCOMPARE(read.column, column);
    if (!ok)
        return;
    QCOMPARE(read.document.toString(1), parsed.toString(1));
    QCOMPARE(read.document.doctype().name(), parsed.doctype().name());
    QCOMPARE(read.document.doctype().publicId(), parsed.doctype().publicId());
    QCOMPARE(read.document.doctype().systemId(), parsed.doctype().systemId());
}

// Element names, attribute names and short values are held once for the whole document.
void TestXmlDocument::sharesRepeatedValues()
{
    const XmlDocumentRead read =
        readXmlDocument(QStringLiteral("<a><note type=\"start\">up</note><note type=\"start\">up</note></a>"));
    QVERIFY(read.ok);
    const QDomElement first = read.document.documentElement().firstChildElement();
    const QDomElement second = first.nextSiblingElement();
    QCOMPARE(second.tagName().constData(), first.tagName().constData());
    QCOMPARE(second.attribute(QStringLiteral("type")).constData(), first.attribute(QStringLiteral("type")).constData());
    QCOMPARE(second.firstChild().nodeValue().constData(), first.firstChild().nodeValue().constData());
}

QTEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
