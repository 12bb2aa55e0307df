// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file-drop test's drag source: a small window that, pressed and moved, drags
// the files (or URLs) named on its command line through the X server's own
// drag-and-drop protocol, as a file manager does. xdotool drives it with real
// pointer and key events. It prints, on stdout:
//   filedrag-ready X Y W H   its window is on screen there
//   filedrag-started         the drag has begun (the pointer now carries it)
//   filedrag-action ACTION   the window under the pointer now takes the drop so
//                            (copy, move, link) or refuses it (none)
//   filedrag-ended ACTION    the drag is over: copy, move, link, or none
// Usage: tovra-filedrag X Y FILE_OR_URL...
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

const char* name(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "none";
    }
}

class DragSource : public QRasterWindow {
public:
    explicit DragSource(QList<QUrl> urls)
        : m_urls(std::move(urls))
    {
        setTitle(QStringLiteral("tovra-filedrag"));
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(40, 90, 160));
        if (!m_saidReady) {
            m_saidReady = true;
            // Once the frame is drawn, with the place the window manager gave it.
            QTimer::singleShot(0, this, [this] {
                const QRect frame = geometry();
                say(QStringLiteral("filedrag-ready %1 %2 %3 %4")
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height())
                        .toLatin1());
            });
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressedAt = event->position().toPoint();
        m_pressed = true;
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_pressed
            || (event->position().toPoint() - m_pressedAt).manhattanLength()
                < QGuiApplication::styleHints()->startDragDistance())
            return;
        m_pressed = false;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        QObject::connect(drag, &QDrag::actionChanged, this,
            [](Qt::DropAction action) { say(QByteArray("filedrag-action ") + name(action)); });
        say("filedrag-started");
        const Qt::DropAction action
            = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        say(QByteArray("filedrag-ended ") + name(action));
    }

private:
    QList<QUrl> m_urls;
    QPoint m_pressedAt;
    bool m_pressed = false;
    bool m_saidReady = false;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: tovra-filedrag X Y FILE_OR_URL...\n");
        return 2;
    }
    QList<QUrl> urls;
    for (const QString& arg : args.mid(3))
        urls.append(arg.contains(QStringLiteral("://"))
                ? QUrl(arg)
                : QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath()));
    DragSource source(urls);
    source.setGeometry(args[1].toInt(), args[2].toInt(), 120, 120);
    source.show();
    return app.exec();
}
