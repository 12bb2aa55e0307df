// The focus panel's views under Qt Quick Test, on a state in a temporary folder.

#include "FocusTestSupport.h"
#include "Services.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

// What the QML tests may do to the shared objects beyond what the views offer:
// run the timer through whole phases, and start each test from no sparks.
class FocusQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit FocusQmlHelper(PomodoroTimer* timer, AppState* state)
        : m_timer(timer)
        , m_state(state)
    {
    }

    Q_INVOKABLE void completeFocusPhases(int phases) { ::completeFocusPhases(*m_timer, phases); }
    Q_INVOKABLE void tick() { m_timer->tick(); }
    Q_INVOKABLE void removeAllSparks()
    {
        for (const TovraDocument& spark : m_state->sparks())
            m_state->permanentlyDeleteDocument(spark);
    }
    Q_INVOKABLE void captureSparks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_state->captureSpark(QStringLiteral("spark %1").arg(i + 1));
    }
    Q_INVOKABLE [[nodiscard]] QStringList sparkTexts() const
    {
        QStringList texts;
        for (const TovraDocument& spark : m_state->sparks())
            texts.append(spark.blocks.value(0).content);
        return texts;
    }
    Q_INVOKABLE [[nodiscard]] QString newestSparkId() const
    {
        const QList<TovraDocument> sparks = m_state->sparks();
        return sparks.isEmpty() ? QString() : idText(sparks.first().id);
    }

private:
    PomodoroTimer* m_timer;
    AppState* m_state;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { QStandardPaths::setTestModeEnabled(true); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_store = std::make_unique<SparkStore>();
        // Each capture a moment after the last, so the newest comes first.
        m_store->state->setClock([this] { return m_store->now += 1; });
        m_timer = std::make_unique<PomodoroTimer>();
        Services::setInstances(m_store->state.get(), m_timer.get());
        m_helper = std::make_unique<FocusQmlHelper>(m_timer.get(), m_store->state.get());
        engine->rootContext()->setContextProperty(QStringLiteral("panelTest"), m_helper.get());
    }

    void cleanupTestCase()
    {
        m_helper.reset();
        m_timer.reset();
        m_store.reset();
    }

private:
    std::unique_ptr<SparkStore> m_store;
    std::unique_ptr<PomodoroTimer> m_timer;
    std::unique_ptr<FocusQmlHelper> m_helper;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_focus_qml, Setup)

#include "tst_focus_qml.moc"
