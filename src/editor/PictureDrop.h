// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <QUuid>

class EditorController;

// Picture files dragged over the document: while the drag is over it, the gap
// between blocks the pictures would go into (the view draws it); on the drop, the
// files are read and checked on a worker, as a chosen picture is, and every one
// that decodes becomes an image block there, with its bytes as read, all in one
// undo step. Nothing is stored while the drag goes on.
class PictureDrop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EditorController")
    // The gap the pictures would go into (0: before the first block), -1 while no
    // drag is over the document.
    Q_PROPERTY(int row READ row NOTIFY rowChanged)

public:
    explicit PictureDrop(EditorController& editor);

    [[nodiscard]] int row() const { return m_row; }

    // A drag of these files came over the document: a gap is shown only for pictures.
    void enter(const QList<QUrl>& urls);
    // The same for the DropArea's drag event.
    Q_INVOKABLE void enter(QObject* dragEvent);
    // What the drag carried when it came over the document.
    [[nodiscard]] QList<QUrl> enteredUrls() const { return m_enteredUrls; }
    // The pointer is over the document (DroppedFiles::insertionRow); returns the gap.
    Q_INVOKABLE int hover(int rowUnder, double yInRow, double rowHeight, bool aboveRows);
    // The drag left the document, was cancelled or dropped.
    Q_INVOKABLE void leave();
    // Dropped: the files go into the gap shown (the end when none is).
    void insert(const QStringList& paths);
    // Files read and checked but not yet stored.
    [[nodiscard]] bool busy() const { return m_busy > 0; }

Q_SIGNALS:
    void rowChanged();
    // A drop's pictures are stored (or none of them decoded).
    void finished();

private:
    struct Read {
        QByteArray bytes;
        QString path;
        bool decodes = false;
    };
    void finish(bool atStart, const QUuid& after, const QList<Read>& files);
    void setRow(int row);

    EditorController& m_editor;
    int m_row = -1;
    bool m_carriesPictures = false;
    QList<QUrl> m_enteredUrls;
    int m_busy = 0;
};
