// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "WaylandWindowExport.h"

class QDBusMessage;
class QFileDialog;

// Opening (one or several) or saving one file with the desktop's own chooser: through the XDG
// desktop portal (org.freedesktop.portal.FileChooser) where one runs, which gives
// GNOME's or KDE's dialog in its own process; otherwise, or when the portal fails, a
// file dialog that is the platform theme's native one where the theme has one, and
// Qt's own widget dialog in the app's dark palette (its file name field takes a
// typed path) where it has not. Every open and save of the app goes through it.
class DesktopFileChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode MEMBER m_mode NOTIFY modeChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    // The accept button's text ("Export"); empty: the chooser's own.
    Q_PROPERTY(QString acceptLabel MEMBER m_acceptLabel NOTIFY acceptLabelChanged)
    // Saving: the file name offered, and the suffix added to a name typed without one
    // ("md").
    Q_PROPERTY(QString currentName MEMBER m_currentName NOTIFY currentNameChanged)
    Q_PROPERTY(QString defaultSuffix MEMBER m_defaultSuffix NOTIFY defaultSuffixChanged)
    // As QFileDialog takes them: "Images (*.png *.jpg)".
    Q_PROPERTY(QStringList nameFilters MEMBER m_nameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(QUrl currentFolder MEMBER m_currentFolder NOTIFY currentFolderChanged)
    // The chooser is open (in the portal or as a dialog).
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    // Whether a portal answered the last open; false after a fallback.
    Q_PROPERTY(bool usedPortal READ usedPortal NOTIFY isOpenChanged)

public:
    enum class Mode {
        OpenFile, // an existing file
        OpenFiles, // one or more existing files (acceptedFiles)
        SaveFile, // a new or existing file to write, replacing it only when confirmed
    };
    Q_ENUM(Mode)

    explicit DesktopFileChooser(QObject* parent = nullptr);
    ~DesktopFileChooser() override;

    [[nodiscard]] bool isOpen() const { return m_isOpen; }
    [[nodiscard]] bool usedPortal() const { return m_usedPortal; }

    // Opens the chooser for the window the calling item is in (may be null).
    Q_INVOKABLE void open(QWindow* parentWindow);

    // The portal's filter list for name filters like "Images (*.png *.jpg)".
    struct PortalFilter {
        QString name;
        QStringList patterns;
    };
    [[nodiscard]] static QList<PortalFilter> portalFilters(const QStringList& nameFilters);
    // A portal runs, or can be started, on the session bus.
    [[nodiscard]] static bool isPortalAvailable();
    // The dialog shown where there is no portal, before it opens (tests look at it).
    [[nodiscard]] QFileDialog* dialog() const;
    // The file a save dialog's answer means: the suffix added to a typed name
    // without one, as the portal's choosers do not.
    [[nodiscard]] static QString withSuffix(const QString& path, const QString& suffix);

Q_SIGNALS:
    void modeChanged();
    void titleChanged();
    void acceptLabelChanged();
    void currentNameChanged();
    void defaultSuffixChanged();
    void nameFiltersChanged();
    void currentFolderChanged();
    void isOpenChanged();
    void accepted(const QUrl& file);
    // Every file chosen, in the chooser's order; sent with accepted(first file).
    void acceptedFiles(const QList<QUrl>& files);
    void rejected();

private Q_SLOTS:
    // The portal's answer to the open request (a D-Bus signal).
    void onPortalResponse(uint response, const QVariantMap& results);

private:
    bool openPortal(QWindow* parentWindow);
    // The portal ties its dialog to ours through the window system's id: "x11:" and
    // the window's id, or "wayland:" and the handle of its export.
    [[nodiscard]] QString parentWindowId(QWindow* window);
    void openDialog(QWindow* parentWindow);
    void setOpen(bool open, bool usedPortal);
    void finish(const QList<QUrl>& files);

    Mode m_mode = Mode::OpenFile;
    QString m_title;
    QString m_acceptLabel;
    QString m_currentName;
    QString m_defaultSuffix;
    QStringList m_nameFilters;
    QUrl m_currentFolder;
    bool m_isOpen = false;
    bool m_usedPortal = false;
    QString m_requestPath;
    QPointer<QWindow> m_parentWindow;
    QPointer<QFileDialog> m_dialog;
    std::unique_ptr<WaylandWindowExport> m_windowExport;
};
