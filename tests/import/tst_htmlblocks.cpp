// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockDescription.h"
#include "ExportTestSupport.h"
#include "HtmlBlocks.h"

#include <QTest>

using namespace ExportTest;

// A web page's HTML read into blocks, and nothing it names loaded.
class HtmlBlocksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blocks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("blocks");
        // Base64 so that it fits in a data: URL. The rows give its decoded size, 56 bytes, not the
        // length of this text.
        const QString png = pngBytes().toBase64();
        // The level of a heading is not kept, h1 and h3 read alike. A br stays inside its
        // paragraph as a line break.
        QTest::newRow("headings and paragraphs")
            << "<h1>Title</h1><h3>Sub <em>part</em></h3><p>One <b>bold</b><br>two</p><p>three&nbsp;four</p>"
            << QStringList {"heading: Title", "heading: Sub part", "body: One bold\ntwo", "body: three four"};
        // The paragraphs of a quote are joined by an empty line, and pre keeps its line breaks and
        // indentation.
        QTest::newRow("quote, pre and hr")
            << "<blockquote><p>To be</p><p>or not</p></blockquote><pre>int x;\n  y();</pre><hr><p>end</p>"
            << QStringList {"quote: To be\n\nor not", "code: int x;\n  y();", "divider", "body: end"};
        // The item of the inner list follows its parent in the same card. The paragraph between
        // the two outer lists ends the first card, so the second list makes another.
        QTest::newRow("lists, nested ones included, are one card")
            << "<ul><li>milk</li><li>bread<ol><li>rye</li></ol></li></ul><p>x</p><ol><li>one</li></ol>"
            << QStringList {"checklist: [ ] milk | [ ] bread | [ ] rye", "body: x", "checklist: [ ] one"};
        // The picture splits its paragraph in two, the text before it and the text after. The
        // https: and file: pictures have no alt text and leave no block at all.
        QTest::newRow("data: pictures only")
            << "<p>before<img src=\"data:image/png;base64," + png
                + "\">after</p><img src=\"https://example.org/a.png\"><img src=\"file:///etc/passwd\">"
            << QStringList {"body: before", "image [] 56 bytes", "body: after"};
        // A link keeps its text and loses its target, whatever the scheme.
        QTest::newRow("scripts, styles, iframes and javascript: links")
            << "<html><head><style>p { color: red }</style><script>alert('x')</script></head><body>"
               "<script>document.write('y')</script><iframe src=\"https://example.org\"></iframe>"
               "<p><a href=\"javascript:alert(1)\">link</a> text</p></body></html>"
            << QStringList {"body: link text"};
    }
    void blocks()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, blocks);
        QCOMPARE(describe(htmlToBlocks(html)), blocks);
    }
};

int runHtmlBlocksTests(int argc, char** argv)
{
    HtmlBlocksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_htmlblocks.moc"
