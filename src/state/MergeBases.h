// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>

#include <deque>
#include <vector>

// The versions of the document list this app read or wrote lately, from which the
// base of a three-way merge is chosen for each version another machine made.
//
// One base (the last list read or written) is wrong when both machines edited
// before they synced: their version then descends from an older common version,
// and against the newer base their unchanged records look like changes of theirs
// that undo ours. So the writer records every version here, and the base for theirs
// is the recorded version most like it (see baseFor).
//
// The versions share their records with each other and with the state (implicitly
// shared values): a version costs its list's array of documents and the records
// that changed after it. They are thinned so that memory stays bounded however long
// the user types:
// - the last `recentWritten` lists written (the saves of the last minutes, where
//   the other machine's version usually comes from);
// - one written per `spacing` (10 minutes), at most `spacedWritten` of them: when
//   full, every other one goes and the spacing doubles, so the whole session stays
//   covered, ever more thinly (the other machine may have slept for hours);
// - the last `recentRead` lists read from another program;
// - the list loaded at start, for good: the version a machine that has not synced
//   since is most likely to descend from.
// At most 1 + 32 + 35 + 32 = 100 versions. In the worst case each holds a whole
// store of records no other version shares; in practice a save changes a block or
// two, and a version costs its array of documents (about 80 bytes a document: 16 MB
// for 100 versions of a 2,000-document store) and a block list or two.
//
// Nothing older survives a restart: the file holds one version, so after a start
// the history is the loaded list alone, and a version another machine made before
// that is merged against it.
class MergeBases {
public:
    static constexpr int recentWritten = 32;
    static constexpr int spacedWritten = 35;
    static constexpr int recentRead = 32;
    static constexpr qint64 spacingMs = 10 * 60 * 1000;
    static constexpr int maxVersions = 1 + recentWritten + spacedWritten + recentRead;

    // The list loaded at start (empty when there was no store).
    explicit MergeBases(QList<TovraDocument> loaded = {});

    // A list read from another program's file.
    void read(QList<TovraDocument> documents);
    // A list written, at `nowMs` of a steady clock.
    void wrote(QList<TovraDocument> documents, qint64 nowMs);

    // The recorded version most like theirs: the one with the most records
    // (documents' own fields, blocks' own fields, checklist items) equal to theirs,
    // compared as the merge compares them but for pictures (by size, unless copies of
    // one: see the source); of equally like ones the newest that theirs holds all of
    // (heldBy), else the oldest.
    [[nodiscard]] QList<TovraDocument> baseFor(const QList<TovraDocument>& theirs) const;

    // The versions held, oldest first (each once).
    [[nodiscard]] QList<QList<TovraDocument>> versions() const;
    // Whether theirs holds every document and block of `version`, as it is or with
    // text added: what breaks a tie between equally like versions.
    [[nodiscard]] static bool heldBy(const QList<TovraDocument>& theirs, const QList<TovraDocument>& version);
    // How many records of `version` are equal to theirs: what baseFor weighs.
    [[nodiscard]] static qsizetype likeness(
        const QList<TovraDocument>& version, const QList<TovraDocument>& theirs);

private:
    struct Version {
        quint64 order = 0; // when it was recorded: higher is newer
        QList<TovraDocument> documents;
        qint64 atMs = 0;
    };
    [[nodiscard]] std::vector<const Version*> ordered() const;

    quint64 m_next = 0;
    Version m_loaded;
    std::deque<Version> m_written;
    std::deque<Version> m_spaced;
    qint64 m_spacingMs = spacingMs;
    std::deque<Version> m_read;
};
