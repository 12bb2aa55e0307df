// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's file chooser: the portal's filter list, made from the name filters the
// file dialog takes; the dialog used where no portal runs, for opening and saving, and
// readable in the app's dark palette.

#include "DarkPalette.h"
#include "DesktopFileChooser.h"
#include "FileDialogLook.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using Filters = QList<QPair<QString, QStringList>>;

// The bus address and palette set in initTestCase() hold for the whole run, and the save dialog
// test relies on both.
class FileChooserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void portalFilters_data();
    void portalFilters();
    void withSuffix_data();
    void withSuffix();
    void everyTextReads();
    void saveDialogWithoutPortal();
};

void FileChooserTest::initTestCase()
{
    // No session bus: the chooser is the dialog.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    // If a portal were still found, this failure would stop the test functions from running,
    // instead of letting the save test open a real desktop dialog.
    QVERIFY(!DesktopFileChooser::isPortalAvailable());
    QApplication::setPalette(tovraDarkPalette());
}

void FileChooserTest::portalFilters_data()
{
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<Filters>("expected");

    QTest::newRow("named") << QStringList {QStringLiteral("Images (*.png *.jpg)")}
                           << Filters {{QStringLiteral("Images"),
                                  {QStringLiteral("*.png"), QStringLiteral("*.jpg")}}};
    // Only the last pair of parentheses holds patterns, so "(raster)" stays part of the name.
    QTest::newRow("parentheses in the name")
        << QStringList {QStringLiteral("Pictures (raster) (*.png)")}
        << Filters {{QStringLiteral("Pictures (raster)"), {QStringLiteral("*.png")}}};
    QTest::newRow("bare patterns name themselves")
        << QStringList {QStringLiteral("*.gif *.bmp")}
        << Filters {{QStringLiteral("*.gif *.bmp"), {QStringLiteral("*.gif"), QStringLiteral("*.bmp")}}};
    // Two filters go in and one comes out: a filter without patterns is left out, and the one
    // after it is still kept.
    QTest::newRow("empty pattern list dropped") << QStringList {QStringLiteral("Nothing ()"),
        QStringLiteral("All (*)")} << Filters {{QStringLiteral("All"), {QStringLiteral("*")}}};
}

void FileChooserTest::portalFilters()
{
    QFETCH(QStringList, nameFilters);
    // The alias is needed here, because the comma inside QPair<QString, QStringList> would split
    // the macro's arguments.
    QFETCH(Filters, expected);
    Filters got;
    // Each filter is turned into a plain pair, so that QCOMPARE can compare the whole list, order
    // included, with the expected one.
    for (const DesktopFileChooser::PortalFilter& filter : DesktopFileChooser::portalFilters(nameFilters))
        got.append({filter.name, filter.patterns});
    QCOMPARE(got, expected);
}

void FileChooserTest::withSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed without one") << "/home/u/Trip"
                                       << "/home/u/Trip.md";
    QTest::newRow("has one") << "/home/u/Trip.md"
                             << "/home/u/Trip.md";
    QTest::newRow("another one is kept") << "/home/u/Trip.txt"
                                         << "/home/u/Trip.txt";
    // Only the file name counts when looking for a suffix. A search through the whole path would
    // take the dot in "u.v" for one and leave "Trip" as it is.
    QTest::newRow("a dot in a folder's name") << "/home/u.v/Trip"
                                              << "/home/u.v/Trip.md";
}

void FileChooserTest::withSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(DesktopFileChooser::withSuffix(path, QStringLiteral("md")), expected);
    // With no default suffix, every path must come back unchanged, even one that has no suffix of
    // its own.
    QCOMPARE(DesktopFileChooser::withSuffix(path, QString()), path);
}

// Selected rows (amber) and disabled buttons read at 4.5:1 at least, as every other
// text of the dark palette does.
void FileChooserTest::everyTextReads()
{
    // The checks run on the palette after readablePalette() has worked on it, not on the app's
    // dark palette as it stands.
    const QPalette palette = FileDialogLook::readablePalette(tovraDarkPalette());
    // Contrast is measured between opaque colours, so a translucent text colour is first blended
    // with its background, channel by channel. White at half opacity over black becomes a middle
    // grey of 0.5.
    const auto solid = [](const QColor& text, const QColor& background) {
        const double a = text.alphaF();
        return QColor::fromRgbF(float(text.redF() * a + background.redF() * (1 - a)),
            float(text.greenF() * a + background.greenF() * (1 - a)),
            float(text.blueF() * a + background.blueF() * (1 - a)));
    };
    // A failed QVERIFY2 returns from this lambda only. The loops below go on, so one run reports
    // every pair of colours that falls short.
    const auto check = [&](QPalette::ColorGroup group, QPalette::ColorRole text, QColor background) {
        const QColor shown = solid(palette.color(group, text), background);
        const double ratio = FileDialogLook::contrastRatio(shown, background);
        QVERIFY2(ratio >= 4.5,
            qPrintable(QStringLiteral("group %1, role %2 on %3: %4")
                           .arg(group)
                           .arg(text)
                           .arg(background.name())
                           .arg(ratio)));
    };
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        check(group, QPalette::WindowText, palette.color(group, QPalette::Window));
        check(group, QPalette::Text, palette.color(group, QPalette::Base));
        check(group, QPalette::ButtonText, palette.color(group, QPalette::Button));
        // The button is checked a second time on a background 1.4 times as bright, since light
        // text loses contrast as its background gets lighter.
        check(group, QPalette::ButtonText, palette.color(group, QPalette::Button).lighter(140));
    }
    // Highlighted text is checked for the active and inactive groups only; the disabled group is
    // not held to the ratio.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        check(group, QPalette::HighlightedText, palette.color(group, QPalette::Highlight));
}

// Without a portal a save opens Qt's dialog: the name offered, "Export" on its button,
// readable, columns wide enough, and a name typed without a suffix gets one.
void FileChooserTest::saveDialogWithoutPortal()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DesktopFileChooser chooser;
    // Properties are set by name. QObject takes an unknown name as a new dynamic property without
    // an error, so a rename in the chooser has to be repeated here.
    chooser.setProperty("mode", QVariant::fromValue(DesktopFileChooser::Mode::SaveFile));
    chooser.setProperty("title", QStringLiteral("Export as Markdown"));
    chooser.setProperty("acceptLabel", QStringLiteral("Export"));
    chooser.setProperty("currentName", QStringLiteral("Trip.md"));
    chooser.setProperty("defaultSuffix", QStringLiteral("md"));
    chooser.setProperty("nameFilters", QStringList {QStringLiteral("Markdown (*.md)")});
    chooser.setProperty("currentFolder", QUrl::fromLocalFile(dir.path()));
    // The spy has to be connected before the dialog opens, as it records only signals sent after
    // its creation.
    QSignalSpy accepted(&chooser, &DesktopFileChooser::accepted);

    // open() returns while the dialog is still up, which is what lets the test inspect it and
    // accept it from here.
    chooser.open(nullptr);
    QVERIFY(chooser.isOpen());
    QVERIFY(!chooser.usedPortal());
    QFileDialog* dialog = chooser.dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Export"));
    // The offered path joins currentFolder and currentName, so this covers both properties.
    QCOMPARE(dialog->selectedFiles(), QStringList {dir.filePath(QStringLiteral("Trip.md"))});
    const QColor highlighted = dialog->palette().color(QPalette::Active, QPalette::HighlightedText);
    QVERIFY(FileDialogLook::contrastRatio(
                highlighted, dialog->palette().color(QPalette::Active, QPalette::Highlight))
        >= 4.5);
    // This is the object name Qt gives the detail view in its own widget dialog. Finding it also
    // shows that no native dialog took its place.
    auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(files);
    // The file list must have received the dialog's readable colour too, since the selected rows
    // are drawn there.
    QCOMPARE(files->palette().color(QPalette::Active, QPalette::HighlightedText), highlighted);
    // Counting starts at 1 because column 0, the file name, is not expected to size itself to its
    // contents.
    for (int column = 1; column < files->header()->count(); ++column)
        QCOMPARE(files->header()->sectionResizeMode(column), QHeaderView::ResizeToContents);

    // This stands in for typing a name without a suffix. The folder is new and empty, so no
    // question about overwriting a file can hold up the dialog.
    dialog->selectFile(dir.filePath(QStringLiteral("Notes")));
    // accept() is protected in QFileDialog, so it is called through the meta-object. The call is
    // direct within one thread, and the signal has been recorded by the next line.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    QCOMPARE(accepted.count(), 1);
    // "Notes" comes back as "Notes.md", the suffix taken from defaultSuffix, and as a local file
    // URL rather than a path.
    QCOMPARE(accepted.first().first().toUrl(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("Notes.md"))));
    QVERIFY(!chooser.isOpen());
}

// The palette and the dialog need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(FileChooserTest)

#include "tst_filechooser.moc"
