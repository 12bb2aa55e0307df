// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QIODevice>

// Reads the bytes of canonical Base64 text (as ImageData keeps it) without
// decoding all of it first: a picture decoder reads its file through this, so
// showing a photo of 7 MB needs no 7 MB copy of its file beside the text.
// Random access, read-only; the text is shared, not copied. Text kept aside on
// disk (PictureSpill) leaves memory again as it is read and when the reader goes.
class Base64Reader : public QIODevice {
public:
    // Opens for reading at once. The text must be canonical standard Base64
    // (see isValidBase64); other text reads as garbage, never past its end.
    explicit Base64Reader(QByteArray base64, QObject* parent = nullptr);
    ~Base64Reader() override;

    [[nodiscard]] bool isSequential() const override { return false; }
    [[nodiscard]] qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_base64;
    qint64 m_size = 0;
    // The text before this offset was given back since it was last read.
    qint64 m_releasedTo = 0;
};
