// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon table: against the symbols the views name and against the installed font.

#include "Icons.h"
#include "ViewSymbols.h"

#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

class IconsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The views' symbols are found however a view names them, and nothing else is.
    void viewSymbolsAreFoundHoweverNamed()
    {
        const QString qml = QStringLiteral(R"(
Item {
    // Icon { name: "in.a.comment" }
    Icon { color: "red"; name: done ? "on" : "off"; Behavior on color { ColorAnimation {} } }
    Icon {
        Behavior on opacity { NumberAnimation { duration: 100 } }
        name: "after.a.block"
        Accessible.name: "Done"
    }
    Text { name: "not.an.icon"; text: "icon: 'in.a.string'" }
    TovraMenuItem { iconName: spell ? "checkmark" : "" }
    IconChipButton { icon: "chip"; tip: "Heading" }
    Repeater { model: [{ icon: "entry", tip: "Body", type: "textSmall" }] }
    Text { text: Icons.glyph("glyph") + "tail" }
}
)");
        const QSet<QString> expected {QStringLiteral("on"), QStringLiteral("off"),
            QStringLiteral("after.a.block"), QStringLiteral("checkmark"), QStringLiteral("chip"),
            QStringLiteral("entry"), QStringLiteral("glyph")};
        QCOMPARE(ViewSymbols::inQml(qml), expected);
    }

    // Every symbol a view of the module names has an entry.
    void tableCoversTheViewsSymbols()
    {
        const ViewSymbols::Found found = ViewSymbols::inModule();
        QVERIFY2(found.viewCount > 0 && !found.symbols.isEmpty(), "no views read from :/Tovra");
        QStringList missing;
        for (const QString& symbol : found.symbols) {
            if (Icons::glyph(symbol).isEmpty())
                missing.append(symbol);
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(),
            qPrintable(QStringLiteral("no icon for ") + missing.join(QStringLiteral(", "))));
        QVERIFY(Icons::glyph(QStringLiteral("no.such.symbol")).isEmpty());
    }

    // Every ligature in the table exists in the installed font: it shapes to one
    // real glyph of Material Icons (a misspelt ligature shapes to many letters).
    void everyLigatureIsOneGlyphOfTheFont()
    {
        QVERIFY(Icons::loadFont());
        QFont font(Icons::fontFamily());
        font.setPixelSize(24);
        for (const QString& name : Icons::names()) {
            QTextLayout layout(Icons::glyph(name), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().rawFont().familyName(), Icons::fontFamily());
            const QList<quint32> glyphs = runs.first().glyphIndexes();
            QVERIFY2(glyphs.size() == 1 && glyphs.first() != 0,
                qPrintable(name + QStringLiteral(" -> ") + Icons::glyph(name)));
        }
        // Drawn from the plain font file, which FreeType maps, not from a web
        // packaging of it that every thread would decompress again.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains(Icons::fontPath));
        QVERIFY(!mapped.contains("MaterialIcons-Regular.woff"));
    }
};

int runIconsTests(int argc, char** argv)
{
    IconsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_icons.moc"
