// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's timer label draws over the scene's own pixels below it, so it
// looks transparent like the rest of the top bar; only before the first of them
// arrive, or when they do not cover it, does it paint its plain colour.

#include "TimerLabelWindow.h"

#include <QPainter>
#include <QTest>

class TimerLabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsOverTheBackdrop_data();
    void drawsOverTheBackdrop();
};

namespace {
const QColor picture(40, 140, 150);
const QColor plain(31, 28, 26);

QImage backdrop(const QSize& size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_RGBX8888);
    image.fill(picture);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage drawn(const TimerLabelWindow& label, qreal ratio)
{
    QImage image(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    label.paint(painter);
    return image;
}

// The brightest pixel: the time's ink.
int brightest(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qGray(image.pixel(x, y)));
    }
    return most;
}
}

void TimerLabelTest::drawsOverTheBackdrop_data()
{
    QTest::addColumn<QSize>("backdropSize");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("corner");

    // Read back as wide as the label may grow with the time.
    QTest::newRow("backdrop wider than the label") << QSize(120, 28) << 1.0 << picture;
    QTest::newRow("backdrop at scale 2") << QSize(120, 28) << 2.0 << picture;
    QTest::newRow("no backdrop yet") << QSize() << 1.0 << plain;
    QTest::newRow("backdrop of a smaller place") << QSize(40, 28) << 1.0 << plain;
}

void TimerLabelTest::drawsOverTheBackdrop()
{
    QFETCH(QSize, backdropSize);
    QFETCH(qreal, ratio);
    QFETCH(QColor, corner);

    TimerLabelWindow label(nullptr);
    label.resize(64, 28);
    label.setBackground(plain);
    label.setTime(QStringLiteral("24:59"));
    if (backdropSize.isValid())
        label.setBackdrop(backdrop(backdropSize, ratio));

    const QImage image = drawn(label, ratio);
    QCOMPARE(image.pixelColor(1, 1), corner);
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), corner);
    const int ink = brightest(image);
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));

    // Around a modal alert the backdrop is darkened by the scene already; the
    // label darkens only its own marks.
    label.setShade(0.5);
    const QImage shaded = drawn(label, ratio);
    const QColor shadedCorner = shaded.pixelColor(1, 1);
    if (corner == picture) {
        QCOMPARE(shadedCorner, picture);
    } else {
        QVERIFY2(qAbs(shadedCorner.red() - plain.red() / 2) <= 1
                && qAbs(shadedCorner.blue() - plain.blue() / 2) <= 1,
            qPrintable(shadedCorner.name()));
    }
    QVERIFY2(brightest(shaded) < ink * 0.6, qPrintable(QString::number(brightest(shaded))));
}

int runTimerLabelTests(int argc, char** argv)
{
    TimerLabelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timerlabel.moc"
