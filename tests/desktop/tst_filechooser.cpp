// The portal's filter list, made from the name filters the file dialog takes.

#include "DesktopFileChooser.h"

#include <QTest>

using Filters = QList<QPair<QString, QStringList>>;

// The table gives name filters and the portal filters they must become. The lists are compared
// whole, so order and number count as well as content.
class FileChooserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void portalFilters_data();
    void portalFilters();
};

void FileChooserTest::portalFilters_data()
{
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<Filters>("expected");

    QTest::newRow("named") << QStringList {QStringLiteral("Images (*.png *.jpg)")}
                           << Filters {{QStringLiteral("Images"),
                                  {QStringLiteral("*.png"), QStringLiteral("*.jpg")}}};
    // The last pair of parentheses holds the patterns; an earlier pair such as "(raster)" stays in
    // the name.
    QTest::newRow("parentheses in the name")
        << QStringList {QStringLiteral("Pictures (raster) (*.png)")}
        << Filters {{QStringLiteral("Pictures (raster)"), {QStringLiteral("*.png")}}};
    // Without parentheses the whole text is the name and its parts, split at the space, are the
    // patterns.
    QTest::newRow("bare patterns name themselves")
        << QStringList {QStringLiteral("*.gif *.bmp")}
        << Filters {{QStringLiteral("*.gif *.bmp"), {QStringLiteral("*.gif"), QStringLiteral("*.bmp")}}};
    // Two filters go in and one comes out.
    QTest::newRow("empty pattern list dropped") << QStringList {QStringLiteral("Nothing ()"),
        QStringLiteral("All (*)")} << Filters {{QStringLiteral("All"), {QStringLiteral("*")}}};
}

void FileChooserTest::portalFilters()
{
    QFETCH(QStringList, nameFilters);
    QFETCH(Filters, expected);
    // Pairs of strings and lists bring the equality that QCOMPARE needs.
    Filters got;
    for (const DesktopFileChooser::PortalFilter& filter : DesktopFileChooser::portalFilters(nameFilters))
        got.append({filter.name, filter.patterns});
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(FileChooserTest)

#include "tst_filechooser.moc"
