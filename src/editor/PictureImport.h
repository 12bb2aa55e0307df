// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class EditorController;

// Putting a picture into an image block: the block asks for the file chooser, the
// chosen file is read and its bytes stored in the block exactly as read, once they
// are found to decode as a picture (on a worker: a large photo takes a while). A
// file that cannot be read ends the import without a message (the log keeps why); a
// file that is no picture, and a choice the chooser itself refuses, are shown as an
// error until dismissed, and nothing is stored.
class PictureImport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EditorController")
    // The file chooser should be open; the view opens it when this turns true.
    Q_PROPERTY(bool chooserOpen READ chooserOpen WRITE setChooserOpen NOTIFY chooserOpenChanged)
    // The block the chosen picture goes into; kept after the import.
    Q_PROPERTY(QString blockID READ blockID NOTIFY blockIDChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    // Bytes read are being checked before they are stored.
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    // Name filters for the chooser: every image format the decoder reads.
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    // Where the chooser opens: the pictures folder, or home without one.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

public:
    explicit PictureImport(EditorController& editor);

    [[nodiscard]] bool chooserOpen() const { return m_chooserOpen; }
    void setChooserOpen(bool open);
    [[nodiscard]] QString blockID() const { return m_blockID; }
    [[nodiscard]] QString error() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_error.has_value(); }
    [[nodiscard]] bool checking() const { return m_checking > 0; }
    [[nodiscard]] static QStringList nameFilters();
    [[nodiscard]] static QUrl startFolder();

    // An image block's "Add image": the chooser opens for that block.
    Q_INVOKABLE void request(const QString& blockId);
    // The chooser closed on a file, or without one.
    Q_INVOKABLE void fileChosen(const QUrl& file);
    Q_INVOKABLE void choiceCancelled();
    // Reads the file into the block.
    Q_INVOKABLE void importFile(const QUrl& file);
    // Stores the bytes in the block that asked, once they decode; of several
    // imports under way the last one chosen is the one kept.
    void importBytes(const QByteArray& bytes);
    Q_INVOKABLE void reportError(const QString& message);
    Q_INVOKABLE void clearError();

Q_SIGNALS:
    void chooserOpenChanged();
    void blockIDChanged();
    void errorChanged();
    void checkingChanged();

private:
    void finishCheck(quint64 import, const QString& blockId, const QByteArray& bytes, bool decodes);

    EditorController& m_editor;
    bool m_chooserOpen = false;
    QString m_blockID;
    std::optional<QString> m_error;
    int m_checking = 0;
    quint64 m_lastImport = 0;
};
