// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a view shows goes through the translation system: a scan of the QML of
// the module, so that a view added later cannot show a literal English text.

#include "ViewTexts.h"

#include <QTest>

// Checks the text scanner first on small QML snippets with known answers, then on the views of the
// module itself. Each row of the table pairs a snippet with the exact entries expected, made of
// file name, line number and literal. The rows that expect an empty list matter as much as the
// others, since they pin down which literals the scan must leave alone.
class ViewTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void untranslatedTextsAreFound_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("found");

        // Builds the expectation for a single find on the first line: one("Hello") gives "V.qml:1:
        // Hello". Rows whose find lies further down spell out the list.
        const auto one = [](const char* text) {
            return QStringList {QStringLiteral("V.qml:1: ") + QLatin1String(text)};
        };
        QTest::newRow("text") << "Text { text: \"Hello\" }" << one("Hello");
        QTest::newRow("translated") << "Text { text: qsTr(\"Hello\") }" << QStringList();
        // Each branch counts for itself: the qsTr around "Two" does not cover "One".
        QTest::newRow("one branch bare") << "Text { text: on ? \"One\" : qsTr(\"Two\") }" << one("One");
        QTest::newRow("accessible name") << "Item { Accessible.name: \"Close\" }" << one("Close");
        QTest::newRow("tooltip") << "Item { ToolTip.text: 'Hint' }" << one("Hint");
        QTest::newRow("declared with a default")
            << "Item { property string buttonText: \"OK\" }" << one("OK");
        // Only the tip is reported; the icon's value in the same entry is not.
        QTest::newRow("model entry") << "Repeater { model: [{ icon: \"photo\", tip: \"Image\" }] }"
                                     << one("Image");
        QTest::newRow("argument of arg") << "Text { text: qsTr(\"Focus %1\").arg(\"now\") }" << one("now");
        // A literal that is only compared with is never shown, so "banner" is no find.
        QTest::newRow("comparison") << "Text { text: mode === \"banner\" ? qsTr(\"A\") : qsTr(\"B\") }"
                                    << QStringList();
        QTest::newRow("no letter") << "Text { text: \"/ \" + goal }" << QStringList();
        QTest::newRow("key names") << "Item { shortcutText: KeyNames.of(\"Ctrl+E\") }" << QStringList();
        QTest::newRow("app name") << "Window { title: \"Tovra\" }" << QStringList();
        QTest::newRow("comment") << "Item { // text: \"Hello\"\n}" << QStringList();
        QTest::newRow("inside a string") << "Item { objectName: \"text: 'Hello'\" }" << QStringList();
        QTest::newRow("other property") << "Item { objectName: \"Hello\"; state: \"Open\" }" << QStringList();
        QTest::newRow("value goes on")
            << "Text {\n    text: on\n        ? qsTr(\"One\")\n        : \"Two\"\n}"
            << QStringList {QStringLiteral("V.qml:4: Two")};
        QTest::newRow("script block") << "Text {\n    text: {\n        if (a === \"x\")\n            return "
                                         "\"Yes\"\n        return qsTr(\"No\")\n    }\n}"
                                      << QStringList {QStringLiteral("V.qml:4: Yes")};
    }

    void untranslatedTextsAreFound()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, found);
        QCOMPARE(ViewTexts::untranslatedIn(qml, QStringLiteral("V.qml")), found);
    }

    void everyViewTextIsTranslated()
    {
        const ViewTexts::Found found = ViewTexts::inModule();
        // Without this check a scan that read no views would pass, as its list of finds is empty
        // too.
        QVERIFY2(found.viewCount > 0, "no views read from :/Tovra");
        QVERIFY2(found.untranslated.isEmpty(), qPrintable(found.untranslated.join(u'\n')));
    }
};

int runViewTextsTests(int argc, char** argv)
{
    ViewTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewtexts.moc"
