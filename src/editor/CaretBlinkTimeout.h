// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

// The caret stops blinking when the user has not typed or clicked for a while,
// as GNOME's text fields do (its cursor-blink-timeout is ten seconds), and blinks
// again at the next key or click. Each blink makes Qt Quick draw the whole
// window, which without a GPU costs several milliseconds of CPU, so an editor
// left open with the caret in it would otherwise never be idle.
class CaretBlinkTimeout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int timeoutMs READ timeoutMs WRITE setTimeoutMs NOTIFY timeoutMsChanged)
    Q_PROPERTY(bool blinking READ blinking NOTIFY blinkingChanged)

public:
    static constexpr int defaultTimeoutMs = 10000;

    explicit CaretBlinkTimeout(QObject* parent = nullptr);
    ~CaretBlinkTimeout() override;

    [[nodiscard]] int timeoutMs() const { return m_timer.interval(); }
    void setTimeoutMs(int ms);
    [[nodiscard]] bool blinking() const { return m_blinking; }

Q_SIGNALS:
    void timeoutMsChanged();
    void blinkingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBlinking(bool blinking);

    QTimer m_timer;
    // The desktop's blink period, given back when blinking resumes.
    int m_flashTime = 0;
    bool m_blinking = true;
};
