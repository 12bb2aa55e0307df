// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <array>
#include <optional>

class EditorController;

// The main window's keyboard regions, in order: the top bar, the document, the
// bottom bar and the tasks panel (while shown). F6 and Shift+F6 move the keyboard
// to the next or previous region; Tab from a region's last control (Shift+Tab from
// its first) goes on into the next (previous) one, round the window. Entering the
// document puts the caret back where it was, through the editor; the document's
// fields decide Tab themselves and ask to leave through the editor's caret. The
// keys are taken from the window before any item sees them, and only at a
// region's edge, so Tab inside a region and keys in menus and alerts (which are
// in no region) work as ever.
class KeyboardRegions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem* topBar READ topBar WRITE setTopBar NOTIFY regionsChanged)
    // The writing area of the editor, or the empty state when no document is open.
    Q_PROPERTY(QQuickItem* document READ document WRITE setDocument NOTIFY regionsChanged)
    Q_PROPERTY(QQuickItem* bottomBar READ bottomBar WRITE setBottomBar NOTIFY regionsChanged)
    Q_PROPERTY(QQuickItem* tasksPanel READ tasksPanel WRITE setTasksPanel NOTIFY regionsChanged)
    // The editor of the open document, which puts the caret back; null without one.
    Q_PROPERTY(EditorController* editor READ editor WRITE setEditor NOTIFY editorChanged)

public:
    enum class Region { TopBar, Document, BottomBar, TasksPanel };
    Q_ENUM(Region)
    static constexpr int regionCount = 4;
    using Available = std::array<bool, regionCount>;

    // What a key does to the regions.
    enum class Move { None, NextRegion, PreviousRegion, TabForward, TabBackward };
    [[nodiscard]] static Move moveFor(int key, Qt::KeyboardModifiers modifiers);
    // The region after (or before) from that is available, going round; nullopt
    // when no other one is.
    [[nodiscard]] static std::optional<Region> next(Region from, bool forward, const Available& available);
    // The controls of an item that Tab stops at, in the order Tab takes them.
    [[nodiscard]] static QList<QQuickItem*> tabStops(QQuickItem* item);

    using QObject::QObject;
    ~KeyboardRegions() override;

    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    [[nodiscard]] QQuickItem* topBar() const { return m_items[0]; }
    void setTopBar(QQuickItem* item) { setRegion(Region::TopBar, item); }
    [[nodiscard]] QQuickItem* document() const { return m_items[1]; }
    void setDocument(QQuickItem* item) { setRegion(Region::Document, item); }
    [[nodiscard]] QQuickItem* bottomBar() const { return m_items[2]; }
    void setBottomBar(QQuickItem* item) { setRegion(Region::BottomBar, item); }
    [[nodiscard]] QQuickItem* tasksPanel() const { return m_items[3]; }
    void setTasksPanel(QQuickItem* item) { setRegion(Region::TasksPanel, item); }
    [[nodiscard]] EditorController* editor() const;
    void setEditor(EditorController* editor);

    // The region holding an item, if any.
    [[nodiscard]] std::optional<Region> regionOf(const QQuickItem* item) const;
    // Moves the keyboard into a region: its first control, or its last when coming
    // back with Shift+Tab; the document takes the caret. False when the region has
    // nowhere for it.
    bool enter(Region region, bool fromEnd = false);

Q_SIGNALS:
    void windowChanged();
    void regionsChanged();
    void editorChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRegion(Region region, QQuickItem* item);
    [[nodiscard]] QQuickItem* itemOf(Region region) const { return m_items[int(region)]; }
    [[nodiscard]] Available available() const;
    // Into the next available region from one, going round; false when none takes it.
    bool moveOn(Region from, bool forward, bool fromEnd);
    bool handle(Move move);

    QPointer<QQuickWindow> m_window;
    std::array<QPointer<QQuickItem>, regionCount> m_items;
    QPointer<EditorController> m_editor;
    QMetaObject::Connection m_leaveConnection;
};
