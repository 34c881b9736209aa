#include "testsupport.h"

#include "io/xmldocument.h"
#include "model/credit.h"
#include "score.h"

#include <QDir>
#include <QTest>

// The document a read builds equals the one the QDom parser builds from the same text: the
// same nodes written out, the same document type, and on malformed text the same message,
// line and column; only a blank that is an element's whole content is kept, where the parser
// leaves it out.
class TestXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void equalsParser_data();
    void equalsParser();
    void sharesRepeatedValues();
    void keepsBlankContent_data();
    void keepsBlankContent();
    void blankCreditKept_data();
    void blankCreditKept();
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

// The document without the blank texts that are an element's whole content: what the parser
// builds.
void dropBlankContent(const QDomNode &node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        dropBlankContent(child);
    const QDomNode only = node.firstChild();
    if (only.isText() && !only.isCDATASection() && only.nextSibling().isNull()
        && only.nodeValue().trimmed().isEmpty())
        QDomNode(node).removeChild(only);
}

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
    dropBlankContent(read.document);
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

void TestXmlDocument::keepsBlankContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("content");
    QTest::newRow("elision of a space") << QStringLiteral("<a><elision> </elision></a>") << QStringLiteral(" ");
    QTest::newRow("elision of a no-break space") << QStringLiteral("<a><elision>&#160;</elision></a>")
                                                 << QStringLiteral("\u00a0");
    QTest::newRow("ideographic space") << QStringLiteral("<a><words>\u3000</words></a>") << QStringLiteral("\u3000");
    QTest::newRow("blanks and tab") << QStringLiteral("<a><part-name> \t </part-name></a>") << QStringLiteral(" \t ");
    // XML white space is space, tab, carriage return and line feed: a no-break space is text
    // wherever it stands, with the line breaks beside it.
    QTest::newRow("no-break space and a line break")
        << QStringLiteral("<a><credit-words>&#160;\n</credit-words></a>") << QStringLiteral("\u00a0\n");
    QTest::newRow("line breaks around a no-break space")
        << QStringLiteral("<a><words>\r\n\u00a0\n</words></a>") << QStringLiteral("\n\u00a0\n");
    QTest::newRow("no-break space after an element")
        << QStringLiteral("<a><words><b/>\u00a0</words></a>") << QStringLiteral("\u00a0");
    // The program's save lays an element out over lines before a first child of its own
    // settings only when the element has no text; a blank it has is written before them.
    QTest::newRow("empty credit with the program's settings")
        << QStringLiteral("<a><credit-words>\n  <vorne-offset x=\"1\" y=\"2\"/>\n </credit-words></a>") << QString();
    QTest::newRow("blank credit with the program's settings")
        << QStringLiteral("<a><credit-words> <vorne-offset x=\"1\" y=\"2\"/>\n </credit-words></a>")
        << QStringLiteral(" ");
    QTest::newRow("blank line credit with the program's settings")
        << QStringLiteral("<a><credit-words>\n<vorne-offset x=\"1\" y=\"2\"/>\n </credit-words></a>")
        << QStringLiteral("\n");
    // Line layout, and blanks beside other content, are no content.
    QTest::newRow("line break") << QStringLiteral("<a><measure>\n  </measure></a>") << QString();
    QTest::newRow("before an element") << QStringLiteral("<a><measure> <note/></measure></a>") << QString();
    QTest::newRow("after an element") << QStringLiteral("<a><measure><note/> </measure></a>") << QString();
    QTest::newRow("beside a comment") << QStringLiteral("<a><words> <!--c--> </words></a>") << QString();
}

void TestXmlDocument::keepsBlankContent()
{
    QFETCH(QString, text);
    QFETCH(QString, content);
    const XmlDocumentRead read = readXmlDocument(text);
    QVERIFY(read.ok);
    const QDomElement element = read.document.documentElement().firstChildElement();
    QString texts;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText())
            texts += child.nodeValue();
    }
    QCOMPARE(texts, content);
}

void TestXmlDocument::blankCreditKept_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("content");
    QTest::newRow("a no-break space and a line break") << QStringLiteral("&#160;\n") << QStringLiteral("\u00a0\n");
    // The line break and indent the save puts before the first child of a credit's words.
    QTest::newRow("a line break and three blanks") << QStringLiteral("\n   ") << QStringLiteral("\n   ");
}

// A credit whose text is blank is read as it stands and saved so, with the program's
// settings written after it.
void TestXmlDocument::blankCreditKept()
{
    QFETCH(QString, written);
    QFETCH(QString, content);
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">"
                                        "<credit page=\"1\"><credit-words>%1</credit-words></credit>"
                                        "<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>"
                                        "<part id=\"P1\"><measure number=\"1\"/></part></score-partwise>")
                             .arg(written);
    Score score(QString(), 0, false);
    score.setXml(QString(), text);
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    QCOMPARE(score.credits.size(), 1);
    QCOMPARE(score.credits[0]->text, content);
    // Turned, the credit's words are saved with a setting of the program's after the text.
    score.credits[0]->rotation = RotationVertical;

    Score reopened(QString(), 0, false);
    reopened.setXml(QString(), score.updateSaveXml(ExportOwn));
    reopened.parseScoreXml(false, false);
    QCOMPARE(reopened.credits.size(), 1);
    QCOMPARE(reopened.credits[0]->text, content);
    QCOMPARE(int(reopened.credits[0]->rotation), int(RotationVertical));
    // And again: the second save is the first.
    QCOMPARE(withoutSaveTime(reopened.updateSaveXml(ExportOwn)), withoutSaveTime(score.updateSaveXml(ExportOwn)));
}

QTEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
