// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics driver is warmed up only for a scene graph that will draw with
// OpenGL: a software scene graph would otherwise carry the whole driver in memory.

#include "GraphicsWarmUp.h"

#include <QQuickWindow>
#include <QTest>

// Asks GraphicsWarmUp::sceneGraphUsesOpenGL for its answer under different settings and compares
// it with the expected one. The settings come from environment variables in usesOpenGL, and from a
// call to QQuickWindow in softwareChosenInCode. Both tests first build an Environment, which
// clears the variables listed below, so the answer doesn't depend on the shell that started the
// tests. What a test changes is process-wide and has to be undone before the next one runs.
class GraphicsWarmUpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usesOpenGL_data();
    void usesOpenGL();
    void softwareChosenInCode();
};

namespace {

const char* const variables[] = {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"};

// Sets one variable for the test's time and clears the others.
class Environment {
public:
    // The name must be empty or one of the variables above, since the destructor restores just
    // those. An empty name leaves them all cleared.
    Environment(const QByteArray& name, const QByteArray& value)
    {
        for (const char* variable : variables) {
            // Saved before it is cleared. The flag is needed because qgetenv gives an empty value
            // both for an unset variable and for one set to nothing.
            m_saved.append({variable, qgetenv(variable), qEnvironmentVariableIsSet(variable)});
            qunsetenv(variable);
        }
        if (!name.isEmpty())
            qputenv(name.constData(), value);
    }
    ~Environment()
    {
        for (const Saved& saved : m_saved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }
    // A copy would restore the variables a second time, perhaps in the middle of another test.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

} // namespace

void GraphicsWarmUpTest::usesOpenGL_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("openGL");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << true;
    QTest::newRow("software backend")
        << QByteArrayLiteral("QT_QUICK_BACKEND") << QByteArrayLiteral("software") << false;
    QTest::newRow("software device, the old name")
        << QByteArrayLiteral("QMLSCENE_DEVICE") << QByteArrayLiteral("software") << false;
    QTest::newRow("backend left to Qt")
        << QByteArrayLiteral("QT_QUICK_BACKEND") << QByteArrayLiteral("rhi") << true;
    QTest::newRow("OpenGL asked for")
        << QByteArrayLiteral("QSG_RHI_BACKEND") << QByteArrayLiteral("opengl") << true;
    // Software is not the only case for false: a GPU interface other than OpenGL has no use for
    // the warm-up either.
    QTest::newRow("Vulkan asked for")
        << QByteArrayLiteral("QSG_RHI_BACKEND") << QByteArrayLiteral("vulkan") << false;
}

void GraphicsWarmUpTest::usesOpenGL()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, openGL);
    // Named so that it lives to the end of the test; an unnamed temporary would restore the
    // variables before the comparison.
    const Environment environment(variable, value);
    QCOMPARE(GraphicsWarmUp::sceneGraphUsesOpenGL(), openGL);
}

void GraphicsWarmUpTest::softwareChosenInCode()
{
    const Environment environment({}, {});
    // As the app may choose once it knows the driver.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Kept in a variable and checked after the reset, because a failing QVERIFY returns at once
    // and would leave the software choice to later tests.
    const bool openGL = GraphicsWarmUp::sceneGraphUsesOpenGL();
    QQuickWindow::setSceneGraphBackend(QString());
    QVERIFY(!openGL);
    QVERIFY(GraphicsWarmUp::sceneGraphUsesOpenGL());
}

int runGraphicsWarmUpTests(int argc, char** argv)
{
    GraphicsWarmUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_graphicswarmup.moc"
