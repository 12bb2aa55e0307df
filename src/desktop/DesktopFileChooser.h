#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <QWindow>

class QDBusMessage;
class QFileDialog;

// Opening one file with the desktop's own chooser: through the XDG desktop portal
// (org.freedesktop.portal.FileChooser) where one runs, which gives GNOME's or
// KDE's dialog in its own process; otherwise, or when the portal fails, a file
// dialog that is the platform theme's native one where the theme has one, and
// Qt's own widget dialog in the app's dark palette (its file name field takes a
// typed path) where it has not.
class DesktopFileChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    // As QFileDialog takes them: "Images (*.png *.jpg)".
    Q_PROPERTY(QStringList nameFilters MEMBER m_nameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(QUrl currentFolder MEMBER m_currentFolder NOTIFY currentFolderChanged)
    // The chooser is open (in the portal or as a dialog).
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    // Whether a portal answered the last open; false after a fallback.
    Q_PROPERTY(bool usedPortal READ usedPortal NOTIFY isOpenChanged)

public:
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

Q_SIGNALS:
    void titleChanged();
    void nameFiltersChanged();
    void currentFolderChanged();
    void isOpenChanged();
    void accepted(const QUrl& file);
    void rejected();

private Q_SLOTS:
    // The portal's answer to the open request (a D-Bus signal).
    void onPortalResponse(uint response, const QVariantMap& results);

private:
    bool openPortal(QWindow* parentWindow);
    void openDialog(QWindow* parentWindow);
    void setOpen(bool open, bool usedPortal);
    void finish(const QUrl& file);

    QString m_title;
    QStringList m_nameFilters;
    QUrl m_currentFolder;
    bool m_isOpen = false;
    bool m_usedPortal = false;
    QString m_requestPath;
    QPointer<QWindow> m_parentWindow;
    QPointer<QFileDialog> m_dialog;
};
