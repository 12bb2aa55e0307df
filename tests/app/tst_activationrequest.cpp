// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The line a second launch sends the running app carries its activation token
// whole, whatever bytes it holds, and one line is all it ever is.

#include "ActivationRequest.h"

#include <QTest>

// Runs tokens through ActivationRequest::encode and back through decode, then gives decode lines
// written by hand. QTest runs each test slot once for every row that the _data slot of the same
// name adds. Both tests keep two results apart: an optional with no value means the line is no
// activation request, while an optional holding an empty string means a request whose token is
// absent or was dropped.
class ActivationRequestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tokenTravelsWhole_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("received");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("plain") << QStringLiteral("abc-123_DEF") << QStringLiteral("abc-123_DEF");
        const QString odd = QStringLiteral("a b show %41 /é+😀=?&");
        QTest::newRow("odd characters") << odd << odd;
        const QString longest(ActivationRequest::maxTokenBytes, QLatin1Char('%'));
        QTest::newRow("longest") << longest << longest;
        // One byte over the limit loses the whole token rather than its tail, yet the line still
        // asks for activation.
        QTest::newRow("too long") << QString(ActivationRequest::maxTokenBytes + 1, QLatin1Char('x'))
                                  << QString();
    }

    void tokenTravelsWhole()
    {
        QFETCH(QString, token);
        QFETCH(QString, received);
        const QByteArray line = ActivationRequest::encode(token);
        QVERIFY(line.size() <= ActivationRequest::maxLineBytes);
        // The first newline must also be the last byte, so a token can't split the request in two.
        // An empty line would pass here, as -1 equals -1, but fails the check for the word below.
        QCOMPARE(line.indexOf('\n'), line.size() - 1);
        // A running app of an earlier version goes by the word alone.
        QVERIFY(line.startsWith("show"));
        QCOMPARE(ActivationRequest::decode(line), std::optional<QString>(received));
    }

    void whatIsReceived_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<std::optional<QString>>("token");
        QTest::newRow("earlier version") << QByteArray("show\n") << std::optional<QString>(QString());
        QTest::newRow("no newline") << QByteArray("show abc")
                                    << std::optional<QString>(QStringLiteral("abc"));
        // The word has to match whole: "showing" begins with "show" and is still refused.
        QTest::newRow("other word") << QByteArray("showing\n") << std::optional<QString>();
        QTest::newRow("other request") << QByteArray("quit\n") << std::optional<QString>();
        QTest::newRow("empty") << QByteArray() << std::optional<QString>();
        // %0A decodes to a newline. The bad token is dropped but the request stands, so the window
        // can still come forward.
        QTest::newRow("control byte in token")
            << QByteArray("show a%0Ab\n") << std::optional<QString>(QString());
        QTest::newRow("too long") << "show " + QByteArray(ActivationRequest::maxTokenBytes + 1, 'x') + '\n'
                                  << std::optional<QString>(QString());
    }

    void whatIsReceived()
    {
        QFETCH(QByteArray, line);
        QFETCH(std::optional<QString>, token);
        QCOMPARE(ActivationRequest::decode(line), token);
    }
};

int runActivationRequestTests(int argc, char** argv)
{
    ActivationRequestTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_activationrequest.moc"
