#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>

// Extra space between the lines of a TextEdit, which has no property for it:
// every paragraph of its document gets that line distance. Call apply() after
// the text was set from outside (setting the text resets paragraph formats);
// typing keeps the format, so nothing runs per keystroke.
class TextLineSpacing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // True while the format is being applied: the TextEdit then reports a text
    // change although its text stays the same.
    Q_PROPERTY(bool applying READ applying NOTIFY applyingChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    [[nodiscard]] qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    [[nodiscard]] bool applying() const { return m_applying; }

    Q_INVOKABLE void apply();

Q_SIGNALS:
    void documentChanged();
    void spacingChanged();
    void applyingChanged();

private:
    QPointer<QQuickTextDocument> m_document;
    qreal m_spacing = 0;
    bool m_applying = false;
};
