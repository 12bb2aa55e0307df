// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A folder the export writes into, opened once: every file and subfolder is made
// relative to it, and nothing in it is reached through a symbolic link. Someone who
// can write to the folder (a shared one, say) could otherwise plant a link under the
// name of an exported file and have the export replace a file elsewhere. A link in
// the way is refused for that name; the folder itself may be reached through one,
// since it is the user who names it.
class ExportFolder {
public:
    // Opens the folder at `path`; check isOpen() and error().
    explicit ExportFolder(const QString& path);
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;
    ExportFolder(ExportFolder&& other) noexcept;
    ExportFolder& operator=(ExportFolder&& other) noexcept;
    ~ExportFolder();

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    // Why the folder could not be opened, with its path.
    [[nodiscard]] const QString& error() const { return m_error; }
    // The folder's path as the messages show it.
    [[nodiscard]] const QString& path() const { return m_path; }
    // `name` inside this folder, as the messages show it.
    [[nodiscard]] QString pathOf(const QString& name) const;

    // Replaces `name` (a plain file name) with `bytes` atomically: a temporary file
    // beside it, synced, then renamed over it. A new file gets the mode any program
    // would give it; an existing one keeps its own. Nullopt on success, or the failure
    // with the path it concerns.
    [[nodiscard]] std::optional<QString> writeFile(const QString& name, const QByteArray& bytes) const;

    // The subfolder `name`, made when missing (`created` says so).
    [[nodiscard]] ExportFolder subfolder(const QString& name, bool* created = nullptr) const;

    // Removes the file or the empty subfolder `name`; false when it could not.
    bool remove(const QString& name) const;
    bool removeFolder(const QString& name) const;

    // Makes the renames into this folder durable; a folder that cannot be synced is
    // only logged, the files are in place all the same.
    void sync() const;

    // The message for a link found where a file or folder would go.
    [[nodiscard]] static QString linkRefusal(const QString& shownPath);
    // Whether an error returned by writeFile or subfolder is such a refusal.
    [[nodiscard]] static bool isLinkRefusal(const QString& error);

private:
    ExportFolder() = default;

    int m_fd = -1;
    QString m_path;
    QString m_error;
};
