// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scene graph's backend for the OpenGL renderer a machine has: Qt Quick's
// software backend where the driver draws on the CPU, OpenGL (Qt's default) where a
// GPU draws or the renderer is unknown, and always what the user set.

#include "SceneBackend.h"

#include <QTest>

class SceneBackendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
};

using Choice = SceneBackend::Choice;
Q_DECLARE_METATYPE(SceneBackend::Choice)

void SceneBackendTest::choice_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("userChose");
    QTest::addColumn<Choice>("expected");

    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << false << Choice::Software;
    QTest::newRow("softpipe") << QByteArray("softpipe") << false << Choice::Software;
    QTest::newRow("swrast, any case") << QByteArray("Mesa DRI SWRast") << false << Choice::Software;
    QTest::newRow("zink over llvmpipe")
        << QByteArray("zink (llvmpipe (LLVM 15.0.6, 256 bits))") << false << Choice::Software;
    // A GPU whose shader compiler is LLVM draws on the GPU all the same.
    QTest::newRow("radeon, LLVM compiler")
        << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-17-amd64)") << false
        << Choice::QtDefault;
    QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false
                           << Choice::QtDefault;
    QTest::newRow("virgl, the host's GPU")
        << QByteArray("virgl (NVIDIA GeForce GTX 1060)") << false << Choice::QtDefault;
    QTest::newRow("unknown") << QByteArray() << false << Choice::QtDefault;
    QTest::newRow("the user's backend stands")
        << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true << Choice::QtDefault;
}

void SceneBackendTest::choice()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, userChose);
    QFETCH(Choice, expected);
    QCOMPARE(SceneBackend::choose(renderer, userChose), expected);
}

int runSceneBackendTests(int argc, char** argv)
{
    SceneBackendTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scenebackend.moc"
