// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Base64Reader.h"

#include "PictureSpill.h"

#include <array>

namespace {
constexpr std::array<quint8, 256> sextets = [] {
    std::array<quint8, 256> table {};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = quint8(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = quint8(c - 'a' + 26);
    for (int c = '0'; c <= '9'; ++c)
        table[c] = quint8(c - '0' + 52);
    table['+'] = 62;
    table['/'] = 63;
    return table; // '=' and anything else: 0
}();

// The three bytes of the group of four characters at text.
inline quint32 groupAt(const char* text)
{
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    return quint32(sextets[c[0]]) << 18 | quint32(sextets[c[1]]) << 12 | quint32(sextets[c[2]]) << 6
        | quint32(sextets[c[3]]);
}
}

Base64Reader::Base64Reader(QByteArray base64, QObject* parent)
    : QIODevice(parent)
    , m_base64(std::move(base64))
{
    const qsizetype length = m_base64.size() - m_base64.size() % 4;
    m_size = length / 4 * 3;
    if (length > 0 && m_base64.at(length - 1) == '=')
        m_size -= m_base64.at(length - 2) == '=' ? 2 : 1;
    // Unbuffered: a decoder's small reads go straight to the text, with no copy
    // kept in between.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

Base64Reader::~Base64Reader()
{
    PictureSpill::release(m_base64);
}

qint64 Base64Reader::readData(char* data, qint64 maxSize)
{
    const qint64 start = pos();
    const qint64 end = qMin(m_size, start + qMax<qint64>(0, maxSize));
    if (start >= end)
        return 0;
    const char* text = m_base64.constData();
    // A decoder reads a picture front to back: what it has read of a spilled text is
    // given back a megabyte at a time, so that a decode holds little more than the
    // part it reads now. Reading back brings the pages in again.
    constexpr qint64 releaseStep = qint64(1) << 20;
    const qint64 textAt = start / 3 * 4;
    m_releasedTo = qMin(m_releasedTo, textAt);
    if (textAt - m_releasedTo >= releaseStep) {
        PictureSpill::release(text + m_releasedTo, textAt - m_releasedTo);
        m_releasedTo = textAt;
    }
    qint64 at = start;
    char* out = data;
    // A first partial group, whole groups, and a last partial group.
    while (at < end) {
        const qint64 group = at / 3;
        const quint32 bits = groupAt(text + group * 4);
        const int first = int(at - group * 3);
        const int last = int(qMin<qint64>(3, end - group * 3));
        for (int i = first; i < last; ++i)
            *out++ = char(bits >> (16 - 8 * i));
        at = group * 3 + last;
    }
    return end - start;
}
