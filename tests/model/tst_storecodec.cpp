// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form of the document list: what is written, what is read back, and
// every kind of text the reader must turn away.

#include "StoreCodec.h"
#include "TestRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <cfloat>
#include <cmath>

namespace {

// The writer's own form of a small store, byte for byte: key order, compactness,
// upper-case ids, an integer timestamp without a fraction, an explicit false, an
// empty banner title, an empty checklist, and absent fields left out.
const QByteArray canonical = QByteArrayLiteral(
    "[{\"id\":\"D0C00000-0000-4000-8000-00000000000A\",\"space\":\"work\",\"createdAt\":700000000,"
    "\"updatedAt\":700000123.5,\"isPinned\":false,\"blocks\":["
    "{\"id\":\"B1000000-0000-4000-8000-00000000000B\",\"type\":\"image\",\"content\":\"\","
    "\"imageData\":\"iVBORw0KGgo/+w==\",\"isFullWidth\":true,\"bannerTitle\":\"\"},"
    "{\"id\":\"B2000000-0000-4000-8000-00000000000C\",\"type\":\"sticky\",\"content\":\"Call \\\"mum\\\"\","
    "\"todos\":[{\"id\":\"70D00000-0000-4000-8000-00000000000D\",\"text\":\"milk\",\"done\":true}]},"
    "{\"id\":\"B3000000-0000-4000-8000-00000000000F\",\"type\":\"textSmall\",\"content\":\"\",\"todos\":[]}]}"
    ","
    "{\"id\":\"D0C20000-0000-4000-8000-00000000000E\",\"space\":\"ideas\",\"createdAt\":1.25,\"blocks\":[]}"
    "]");

// The canonical text with `from` (which occurs exactly once) replaced by `to`.
QByteArray variant(const QByteArray& from, const QByteArray& to)
{
    // Both wrong counts matter. With no match the row would hand back the canonical text
    // unchanged, and with two or more it would alter places the row does not name. qFatal stops
    // the whole run, so a stale row cannot pass by accident.
    if (canonical.count(from) != 1)
        qFatal("variant: \"%s\" must occur exactly once", from.constData());
    // The replacement happens in place, so it works on a copy; `canonical` is shared by all the
    // rows and must stay as it is.
    QByteArray text = canonical;
    return text.replace(from, to);
}

// `depth` opening brackets, then `inner`, then as many closing ones: nested(2, "{}") gives [[{}]].
// An object or array in `inner` adds its own level on top of `depth`.
QByteArray nested(int depth, const QByteArray& inner = {})
{
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

// A store of one document with one body block holding `content`, and its expected
// text around the content's JSON form.
TovraDocument documentWithContent(const QString& content)
{
    // Space, block type and the optional fields keep their defaults. textWithContent spells out
    // "work" and "textSmall" and no optional keys, so a change to those defaults has to be made
    // there too.
    TovraDocument document;
    document.id = QUuid::fromString(QStringLiteral("D0C00000-0000-4000-8000-00000000000A"));
    document.createdAt = 0;
    Block block;
    block.id = QUuid::fromString(QStringLiteral("B1000000-0000-4000-8000-00000000000B"));
    block.content = content;
    document.blocks = {block};
    return document;
}

// `json` goes in as it stands, so the caller supplies the surrounding quotes. The ids, the space
// and the zero timestamp must stay in step with documentWithContent, because writesStrings
// compares the two byte for byte.
QByteArray textWithContent(const QByteArray& json)
{
    return "[{\"id\":\"D0C00000-0000-4000-8000-00000000000A\",\"space\":\"work\",\"createdAt\":0,\"blocks\":["
           "{\"id\":\"B1000000-0000-4000-8000-00000000000B\",\"type\":\"textSmall\",\"content\":"
        + json + "}]}]";
}

// The fixed seed makes the bytes the same on each run, so a failure can be repeated. The array
// starts uninitialized because the loop overwrites each byte; bounded(256) gives 0 to 255.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

// Qt Test finds the private slots by itself. A slot whose name ends in _data is not a test: it
// fills a table, and the slot of the same name without the suffix then runs once per row. Renaming
// one of a pair without the other breaks that link.
class StoreCodecTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty store is a valid result and must stay distinct from a refused text: the decoder's
    // result is present and holds an empty list.
    void emptyList()
    {
        QCOMPARE(encodeDocuments({}), QByteArray("[]"));
        const auto documents = decodeDocuments("[]");
        QVERIFY(documents);
        QVERIFY(documents->isEmpty());
    }

    void decodesEveryField()
    {
        const auto documents = decodeDocuments(canonical);
        // A failed QVERIFY leaves the slot at once, so the result is not dereferenced below when
        // decoding was refused.
        QVERIFY(documents);
        QCOMPARE(documents->size(), 2);

        const TovraDocument& work = documents->at(0);
        // The expected id is in lower case while the text has it in upper case; the comparison is
        // of QUuid values, so letter case plays no part.
        QCOMPARE(work.id, QUuid::fromString(QStringLiteral("d0c00000-0000-4000-8000-00000000000a")));
        QCOMPARE(work.space, Space::work);
        QCOMPARE(work.createdAt, 700000000.0);
        QCOMPARE(work.updatedAt, std::optional<double>(700000123.5));
        // An explicit false must come back as a present false, not as an absent value. The next
        // check covers the other case: isArchived is not in the text and stays empty.
        QCOMPARE(work.isPinned, std::optional<bool>(false));
        QVERIFY(!work.isArchived);
        QCOMPARE(work.blocks.size(), 3);

        const Block& image = work.blocks[0];
        QCOMPARE(image.type, BlockType::Image);
        QVERIFY(image.imageData);
        // The picture is looked at in both forms: the Base64 text as stored, and the bytes it
        // stands for. Here 16 characters, two of them padding, make 4 × 3 − 2 = 10 bytes.
        QCOMPARE(image.imageData->base64(), QByteArray("iVBORw0KGgo/+w=="));
        QCOMPARE(image.imageData->bytes(), QByteArray::fromBase64("iVBORw0KGgo/+w=="));
        QCOMPARE(image.isFullWidth, std::optional<bool>(true));
        // The title is present but empty. A null and an empty QString compare equal, so this
        // checks presence, not which of the two the decoder made.
        QCOMPARE(image.bannerTitle, std::optional<QString>(QString()));
        QVERIFY(!image.todos);

        const Block& sticky = work.blocks[1];
        QCOMPARE(sticky.content, QStringLiteral("Call \"mum\""));
        QVERIFY(!sticky.imageData && !sticky.isFullWidth && !sticky.bannerTitle);
        QVERIFY(sticky.todos);
        QCOMPARE(sticky.todos->size(), 1);
        QCOMPARE(sticky.todos->at(0).text, QStringLiteral("milk"));
        QCOMPARE(sticky.todos->at(0).done, true);

        QVERIFY(work.blocks[2].todos && work.blocks[2].todos->isEmpty());

        const TovraDocument& idea = documents->at(1);
        QCOMPARE(idea.space, Space::ideas);
        QCOMPARE(idea.createdAt, 1.25);
        QVERIFY(idea.blocks.isEmpty());
        QVERIFY(!idea.updatedAt && !idea.isPinned && !idea.isArchived);

        // Written back, it is the same text byte for byte.
        QCOMPARE(encodeDocuments(*documents), canonical);
    }

    // Texts that differ from the canonical one only in form: each reads as the same
    // store, so writing it back gives the canonical text.
    void acceptsSameMeaning_data()
    {
        QTest::addColumn<QByteArray>("text");

        // Ids are read in either case but written in upper case, so these two rows come back in
        // the canonical spelling.
        QTest::newRow("lower-case ids")
            << variant("D0C00000-0000-4000-8000-00000000000A", "d0c00000-0000-4000-8000-00000000000a");
        QTest::newRow("mixed-case ids")
            << variant("70D00000-0000-4000-8000-00000000000D", "70d00000-0000-4000-8000-00000000000D");
        // 7e8 is 700000000. The value is kept and not its spelling, so the writer puts out the
        // plain integer again; likewise 125E-2 below becomes 1.25.
        QTest::newRow("integer timestamp as exponent")
            << variant("\"createdAt\":700000000,", "\"createdAt\":7e8,");
        QTest::newRow("integer timestamp with fraction")
            << variant("\"createdAt\":700000000,", "\"createdAt\":700000000.000,");
        QTest::newRow("timestamp with upper-case exponent")
            << variant("\"createdAt\":1.25,", "\"createdAt\":125E-2,");
        // These patterns occur many times, so variant cannot be used. In the canonical text they
        // match structure and never the inside of a string value, which keeps the added whitespace
        // between tokens.
        QTest::newRow("whitespace between tokens") << QByteArray(canonical)
                                                          .replace(",\"", " ,\n\t\"")
                                                          .replace("\":", "\"\r\n: ")
                                                          .replace("[{", "[ {");
        QTest::newRow("whitespace around the array") << " \n" + canonical + "\r\n\t ";
        // A leading byte-order mark is skipped on reading and is not written back; roundTrip
        // checks the writer's side of this.
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + canonical;
        QTest::newRow("keys in another order")
            << variant("{\"id\":\"D0C20000-0000-4000-8000-00000000000E\",\"space\":\"ideas\",\"createdAt\":1."
                       "25,\"blocks\":[]}",
                   "{\"blocks\":[],\"createdAt\":1.25,\"space\":\"ideas\",\"id\":\"D0C20000-0000-4000-8000-"
                   "00000000000E\"}");
        // Unknown keys are read past and dropped, so the text written back is canonical again. The
        // value mixes an object, an array, a negative exponent, literals and a string to take the
        // skipping code through each kind.
        QTest::newRow("unknown keys in a document") << variant("\"isPinned\":false,",
            "\"isPinned\":false,\"tags\":{\"a\":[1,-2.5e-3,null,true,\"x\"]},\"v\":2,");
        QTest::newRow("unknown key in a block")
            << variant("\"type\":\"sticky\",", "\"type\":\"sticky\",\"color\":\"red\",");
        QTest::newRow("unknown key in an item") << variant("\"done\":true", "\"done\":true,\"due\":null");
        // The limit of 128 counts the outer array and the document object too: 2 + 120 brackets +
        // 1 for the inner object is 123 levels, which passes. The "just too deep" row among the
        // rejects has 2 + 127 = 129.
        QTest::newRow("nesting under an unknown key")
            << variant("\"isPinned\":false,", "\"isPinned\":false,\"deep\":" + nested(120, "{}") + ",");
        // For an optional field null means the same as leaving the key out, so none of these keys
        // is written back.
        QTest::newRow("null optionals of a document") << variant("\"createdAt\":1.25,",
            "\"createdAt\":1.25,\"updatedAt\":null,\"isPinned\":null,\"isArchived\":null,");
        QTest::newRow("null optionals of a block") << variant("\"type\":\"sticky\",",
            "\"type\":\"sticky\",\"imageData\":null,\"isFullWidth\":null,\"bannerTitle\":null,");
        QTest::newRow("null todos") << variant("\"type\":\"image\",", "\"type\":\"image\",\"todos\":null,");
        // The later null clears the true read before it. If it were merely ignored, isPinned would
        // be written back and the text would differ from the canonical one.
        QTest::newRow("null after a value")
            << variant("\"createdAt\":1.25,", "\"createdAt\":1.25,\"isPinned\":true,\"isPinned\":null,");
        QTest::newRow("repeated key, last wins")
            << variant("\"space\":\"work\"", "\"space\":\"ideas\",\"space\":\"work\"");
        QTest::newRow("escaped key") << variant("\"space\":\"work\"", "\"\\u0073pace\":\"work\"");
        QTest::newRow("escaped letters") << variant("\"text\":\"milk\"", "\"text\":\"\\u006d\\u0069lk\"");
        QTest::newRow("escaped solidus in Base64") << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo\\/+w==");
        QTest::newRow("escaped letter in Base64") << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo/\\u002Bw==");
        QTest::newRow("escaped enum name") << variant("\"type\":\"sticky\"", "\"type\":\"stick\\u0079\"");
    }

    void acceptsSameMeaning()
    {
        // Comparing the encoded text checks all the fields in one go. It leans on
        // decodesEveryField, which shows that the canonical text gives the right values in the
        // first place.
        QFETCH(QByteArray, text);
        const auto documents = decodeDocuments(text);
        QVERIFY(documents);
        QCOMPARE(encodeDocuments(*documents), canonical);
    }

    // The test can see that a text was refused but not why. A new row should therefore change one
    // thing in text that is otherwise valid, or a different rule may be what turns it away.
    void rejects_data()
    {
        QTest::addColumn<QByteArray>("text");

        // Not JSON at all, or not the one top-level array.
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("only whitespace") << QByteArray(" \n\t");
        QTest::newRow("top-level object") << QByteArray("{}");
        QTest::newRow("top-level null") << QByteArray("null");
        QTest::newRow("top-level string") << QByteArray("\"[]\"");
        QTest::newRow("trailing garbage") << canonical + "x";
        QTest::newRow("second top-level value") << canonical + "[]";
        // The NUL is appended as a one-byte array because a string literal would end at it. A
        // reader that went by the terminator instead of the size would miss this byte and accept
        // the text.
        QTest::newRow("NUL after the array") << canonical + QByteArray(1, '\0');
        QTest::newRow("unclosed array") << canonical.chopped(1);
        // The cut falls two characters into the word, so the text ends after "mi" with the string
        // and all the brackets around it still open.
        QTest::newRow("cut inside a string") << canonical.left(canonical.indexOf("milk") + 2);
        QTest::newRow("trailing comma in array") << variant("\"blocks\":[]}]", "\"blocks\":[]},]");
        QTest::newRow("trailing comma in object") << variant("\"done\":true}", "\"done\":true,}");
        QTest::newRow("single quotes") << variant("\"space\":\"work\"", "'space':'work'");
        QTest::newRow("comment") << variant("\"isPinned\":false,", "\"isPinned\":false,/* x */");
        QTest::newRow("unquoted key") << variant("\"space\":\"work\"", "space:\"work\"");
        QTest::newRow("missing comma between fields")
            << variant("\"space\":\"work\",", "\"space\":\"work\" ");
        QTest::newRow("missing colon") << variant("\"space\":\"work\"", "\"space\" \"work\"");
        QTest::newRow("two commas between documents") << variant("]},{\"id\":\"D0C2", "]},,{\"id\":\"D0C2");
        QTest::newRow("extra closing bracket") << canonical + "]";
        QTest::newRow("number with letters") << variant("\"createdAt\":700000000,", "\"createdAt\":7e8x,");

        // Under an unknown key the same grammar holds, though nothing there is kept.
        const auto unknown = [](const QByteArray& value) {
            return variant("\"isPinned\":false", "\"isPinned\":false,\"extra\":" + value);
        };
        // Two opening and two closing brackets balance by number but close in the wrong order, so
        // a mere depth counter would let this through.
        QTest::newRow("unknown: brackets crossed") << unknown("[1,{\"a\":2]}");
        QTest::newRow("unknown: object closed by a bracket") << unknown("{\"a\":1]");
        QTest::newRow("unknown: missing comma in an array") << unknown("[1 2]");
        QTest::newRow("unknown: missing colon") << unknown("{\"a\" 1}");
        QTest::newRow("unknown: key not a string") << unknown("{1:2}");
        QTest::newRow("unknown: bare word") << unknown("yes");
        // The value starts with the comma, giving "extra":,"v":1, so the first key has nothing
        // after its colon.
        QTest::newRow("unknown: missing value") << unknown(",\"v\":1");
        QTest::newRow("unknown: null misspelt") << unknown("nul");
        // A reader that compared just the first four letters would take this for null; the literal
        // has to end where a token may end.
        QTest::newRow("unknown: literal with trailing letters") << unknown("nullx");
        QTest::newRow("unknown: invalid escape in a key") << unknown("{\"\\q\":1}");

        // Strings that JSON or UTF-8 do not allow, in known and in unknown keys.
        QTest::newRow("raw newline in a string") << variant("Call \\\"mum\\\"", "Call\nmum");
        // The tab is a raw byte in the text. JSON allows characters below 0x20 in a string only as
        // escapes, which is how the writer puts them out in writesStrings.
        QTest::newRow("raw tab in a string") << variant("\"text\":\"milk\"", "\"text\":\"mi\tlk\"");
        QTest::newRow("raw NUL in a string")
            << variant("\"text\":\"milk\"", QByteArray("\"text\":\"mi\0lk\"", 13));
        QTest::newRow("raw control character under an unknown key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"note\":\"a\x01z\"");
        QTest::newRow("invalid UTF-8 byte") << variant("\"text\":\"milk\"", "\"text\":\"mi\xFFlk\"");
        // 0xC3 announces a two-byte character, but the next byte, an opening parenthesis (0x28),
        // is not a continuation byte.
        QTest::newRow("truncated UTF-8 sequence") << variant("\"text\":\"milk\"", "\"text\":\"mi\xC3(k\"");
        // These two bytes would spell a solidus, which has a one-byte form; UTF-8 forbids the
        // longer spelling.
        QTest::newRow("overlong UTF-8") << variant("\"text\":\"milk\"", "\"text\":\"\xC0\xAF\"");
        // The three bytes follow the usual bit pattern but give U+D800, a surrogate, which UTF-8
        // may not carry.
        QTest::newRow("UTF-8 encoded surrogate") << variant("\"text\":\"milk\"", "\"text\":\"\xED\xA0\x80\"");
        // Two bytes of a three-byte character, with the closing quote where the third should be.
        // Skipped strings are held to the same UTF-8 rules as kept ones.
        QTest::newRow("invalid UTF-8 under an unknown key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"note\":\"\xE2\x82\"");
        QTest::newRow("invalid UTF-8 in a key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"\xF8\":1");
        QTest::newRow("unknown escape") << variant("\"text\":\"milk\"", "\"text\":\"\\x41\"");
        QTest::newRow("short unicode escape") << variant("\"text\":\"milk\"", "\"text\":\"\\u12\"");
        // Half a surrogate pair is refused on reading. The writer never produces this escape,
        // since it replaces lone surrogates with U+FFFD.
        QTest::newRow("lone surrogate escape") << variant("\"text\":\"milk\"", "\"text\":\"\\ud800\"");

        // Numbers outside the JSON grammar, or beyond a double.
        QTest::newRow("2.") << variant("\"createdAt\":700000000,", "\"createdAt\":2.,");
        // Many of these spellings, such as .5, +1, 01, Infinity and 0x10, are accepted by C's
        // strtod, so a successful conversion alone does not prove that a number is valid JSON.
        QTest::newRow(".5") << variant("\"createdAt\":700000000,", "\"createdAt\":.5,");
        QTest::newRow("+1") << variant("\"createdAt\":700000000,", "\"createdAt\":+1,");
        QTest::newRow("leading zero") << variant("\"createdAt\":700000000,", "\"createdAt\":01,");
        QTest::newRow("exponent without digits") << variant("\"createdAt\":700000000,", "\"createdAt\":1e,");
        QTest::newRow("minus alone") << variant("\"createdAt\":700000000,", "\"createdAt\":-,");
        QTest::newRow("NaN") << variant("\"createdAt\":700000000,", "\"createdAt\":NaN,");
        QTest::newRow("Infinity") << variant("\"createdAt\":700000000,", "\"createdAt\":Infinity,");
        QTest::newRow("hexadecimal") << variant("\"createdAt\":700000000,", "\"createdAt\":0x10,");
        // The grammar allows this number, but the largest double is about 1.8e308. It is refused
        // instead of being read as infinity.
        QTest::newRow("too large for a double")
            << variant("\"createdAt\":700000000,", "\"createdAt\":1e999,");
        QTest::newRow("2. under an unknown key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"v\":2.");
        QTest::newRow("misspelt literal under an unknown key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"v\":tru");

        // Nesting beyond the reader's limit of 128 levels.
        QTest::newRow("nesting just too deep under an unknown key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"deep\":" + nested(127));
        // Far beyond the limit on purpose: a reader that recursed once per bracket without
        // checking the depth could run out of stack here.
        QTest::newRow("deep nesting under an unknown key")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"deep\":" + nested(100000));
        QTest::newRow("deep nesting at the top") << nested(100000);
        QTest::newRow("unclosed deep nesting") << QByteArray(100000, '[');

        // Wrong JSON types.
        QTest::newRow("document id as number")
            << variant("\"id\":\"D0C00000-0000-4000-8000-00000000000A\"", "\"id\":1");
        QTest::newRow("space as number") << variant("\"space\":\"work\"", "\"space\":1");
        QTest::newRow("blocks as object") << variant("\"blocks\":[]}]", "\"blocks\":{}}]");
        QTest::newRow("blocks as string") << variant("\"blocks\":[]}]", "\"blocks\":\"[]\"}]");
        QTest::newRow("createdAt as string")
            << variant("\"createdAt\":700000000,", "\"createdAt\":\"700000000\",");
        QTest::newRow("createdAt as boolean") << variant("\"createdAt\":700000000,", "\"createdAt\":true,");
        QTest::newRow("updatedAt as string")
            << variant("\"updatedAt\":700000123.5", "\"updatedAt\":\"700000123.5\"");
        QTest::newRow("isPinned as string") << variant("\"isPinned\":false", "\"isPinned\":\"false\"");
        // Values are not converted between types: neither 0 nor the string "false" counts as
        // false.
        QTest::newRow("isPinned as number") << variant("\"isPinned\":false", "\"isPinned\":0");
        QTest::newRow("isArchived as array")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"isArchived\":[]");
        QTest::newRow("isArchived null misspelt")
            << variant("\"isPinned\":false", "\"isPinned\":false,\"isArchived\":nul");
        QTest::newRow("imageData escaped to a non-Base64 character")
            << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo/\\u002Dw==");
        // A valid document follows the wrong element. One bad entry refuses the whole list; the
        // reader does not return the documents it could read.
        QTest::newRow("document as string") << variant("[{\"id\":\"D0C00000", "[\"doc\",{\"id\":\"D0C00000");
        QTest::newRow("document as array") << variant("[{\"id\":\"D0C00000", "[[],{\"id\":\"D0C00000");
        QTest::newRow("block as number") << variant("\"blocks\":[]}]", "\"blocks\":[1]}]");
        QTest::newRow("block type as number") << variant("\"type\":\"sticky\"", "\"type\":6");
        // The old string moves to an unknown key, giving "content":1,"x":"Call \"mum\"". The text
        // stays well-formed JSON, so the wrong type is what gets it refused.
        QTest::newRow("content as number") << variant("\"content\":\"Call", "\"content\":1,\"x\":\"Call");
        QTest::newRow("content as array") << variant("\"content\":\"Call", "\"content\":[],\"x\":\"Call");
        QTest::newRow("imageData as number")
            << variant("\"imageData\":\"iVBORw0KGgo/+w==\"", "\"imageData\":1");
        QTest::newRow("todos as object") << variant("\"todos\":[]", "\"todos\":{}");
        QTest::newRow("todo as null") << variant("\"todos\":[]", "\"todos\":[null]");
        QTest::newRow("isFullWidth as string") << variant("\"isFullWidth\":true", "\"isFullWidth\":\"true\"");
        QTest::newRow("bannerTitle as boolean") << variant("\"bannerTitle\":\"\"", "\"bannerTitle\":false");
        QTest::newRow("todo text as number") << variant("\"text\":\"milk\"", "\"text\":7");
        QTest::newRow("done as string") << variant("\"done\":true", "\"done\":\"true\"");
        QTest::newRow("done as number") << variant("\"done\":true", "\"done\":1");

        // Required keys missing, or null.
        QTest::newRow("document id missing")
            << variant("{\"id\":\"D0C20000-0000-4000-8000-00000000000E\",", "{");
        QTest::newRow("space missing") << variant("\"space\":\"ideas\",", "");
        QTest::newRow("blocks missing") << variant(",\"blocks\":[]}]", "}]");
        QTest::newRow("createdAt missing") << variant("\"createdAt\":1.25,", "");
        QTest::newRow("block id missing") << variant("\"id\":\"B3000000-0000-4000-8000-00000000000F\",", "");
        QTest::newRow("block type missing") << variant("\"type\":\"textSmall\",", "");
        // The pattern takes in the next key because "content":"" occurs in two blocks, and variant
        // insists on a single match.
        QTest::newRow("block content missing") << variant("\"content\":\"\",\"imageData\"", "\"imageData\"");
        QTest::newRow("todo id missing") << variant("\"id\":\"70D00000-0000-4000-8000-00000000000D\",", "");
        QTest::newRow("todo text missing") << variant("\"text\":\"milk\",", "");
        QTest::newRow("todo done missing") << variant(",\"done\":true", "");
        // A required key must have a value: null counts the same as leaving it out, unlike for the
        // optional fields.
        QTest::newRow("document id null")
            << variant("\"id\":\"D0C20000-0000-4000-8000-00000000000E\"", "\"id\":null");
        QTest::newRow("blocks null") << variant("\"blocks\":[]}]", "\"blocks\":null}]");
        QTest::newRow("createdAt null") << variant("\"createdAt\":1.25", "\"createdAt\":null");
        QTest::newRow("content null") << variant("\"content\":\"Call \\\"mum\\\"\"", "\"content\":null");
        QTest::newRow("done null") << variant("\"done\":true", "\"done\":null");
        // The last value wins here as well, so the null undoes the true. Remembering only that the
        // key had been seen would let this through.
        QTest::newRow("required key null after a value")
            << variant("\"done\":true", "\"done\":true,\"done\":null");

        // Names outside their lists; they are case-sensitive and exact.
        QTest::newRow("space capitalised") << variant("\"space\":\"work\"", "\"space\":\"Work\"");
        QTest::newRow("space unknown") << variant("\"space\":\"work\"", "\"space\":\"notes\"");
        QTest::newRow("space empty") << variant("\"space\":\"work\"", "\"space\":\"\"");
        QTest::newRow("space with a trailing space") << variant("\"space\":\"work\"", "\"space\":\"work \"");
        QTest::newRow("block type capitalised") << variant("\"type\":\"sticky\"", "\"type\":\"Sticky\"");
        QTest::newRow("block type unknown") << variant("\"type\":\"sticky\"", "\"type\":\"paragraph\"");
        // A comparison that stopped at the NUL would see just "sticky" and accept the name.
        QTest::newRow("block type with an escaped NUL")
            << variant("\"type\":\"sticky\"", "\"type\":\"sticky\\u0000\"");
        QTest::newRow("block type non-ASCII") << variant("\"type\":\"sticky\"", "\"type\":\"stick\xC3\xBD\"");

        // Malformed ids.
        const QByteArray id = "D0C00000-0000-4000-8000-00000000000A";
        // The first document's id occurs once in the canonical text, so it can serve as the
        // pattern for the rows below.
        QTest::newRow("id one digit short") << variant(id, id.chopped(1));
        QTest::newRow("id one digit long") << variant(id, id + "0");
        // QUuid::fromString accepts an id in braces, so parsing with it is not enough to keep the
        // format strict.
        QTest::newRow("id in braces") << variant(id, "{" + id + "}");
        // Taking out four hyphens leaves 32 digits, and the four zeros bring the length back to
        // 36, so a length check alone does not catch it.
        QTest::newRow("id without hyphens") << variant(id, QByteArray(id).replace("-", "") + "0000");
        // Still 36 characters with 32 digits and four hyphens; only the first hyphen stands one
        // place too early, so its position has to be checked.
        QTest::newRow("id hyphen misplaced") << variant(id, "D0C0000-00000-4000-8000-00000000000A");
        QTest::newRow("id with a non-hex digit") << variant(id, "G0C00000-0000-4000-8000-00000000000A");
        QTest::newRow("id as URN") << variant(id, "urn:uuid:" + id);
        QTest::newRow("id empty") << variant(id, "");
        QTest::newRow("block id malformed")
            << variant("B2000000-0000-4000-8000-00000000000C", "B2000000-0000-4000-8000-00000000000");
        QTest::newRow("todo id malformed")
            << variant("70D00000-0000-4000-8000-00000000000D", "70D00000_0000_4000_8000_00000000000D");

        // Malformed Base64.
        QTest::newRow("Base64 length not a multiple of 4") << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo/+w=");
        QTest::newRow("Base64 unpadded") << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo/+w");
        // Same length as the valid text, with the two characters that differ in the URL alphabet.
        // By default QByteArray::fromBase64 skips characters it does not know, so leaving the
        // check to it would quietly give a different picture.
        QTest::newRow("Base64 URL alphabet") << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo_-w==");
        QTest::newRow("Base64 with a space") << variant("iVBORw0KGgo/+w==", "iVBORw0K Ggo/+w==");
        QTest::newRow("Base64 with a line break") << variant("iVBORw0KGgo/+w==", "iVBORw0K\\nGgo/+w==");
        QTest::newRow("Base64 padding inside") << variant("iVBORw0KGgo/+w==", "iVBO=w0KGgo/+w==");
        // The length is still 16, but the last group has a single character left, and its 6 bits
        // cannot make up a byte.
        QTest::newRow("Base64 three padding characters") << variant("iVBORw0KGgo/+w==", "iVBORw0KGgo/+===");
        QTest::newRow("Base64 only padding") << variant("iVBORw0KGgo/+w==", "====");
    }

    void rejects()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!decodeDocuments(text));
    }

    // Pictures are checked 64 bytes at a time, with the tail byte by byte: every byte
    // value is tried in both parts of a long Base64 text.
    void base64Alphabet()
    {
        // 200 is 3 × 64 + 8: offsets 0 to 191 fall in whole blocks and 192 to 199 in the tail.
        const QByteArray valid = QByteArray("QUJD").repeated(50); // 200 characters
        // The padding sign is left out on purpose. The positions tried end at 197, and padding may
        // stand only in the last two places, 198 and 199.
        const auto isAlphabet = [](int c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
                || c == '/';
        };
        QVERIFY(ImageData::fromBase64(valid));
        // Both edges of the first two blocks, the last byte of the third and places inside are
        // tried, and 197 lies in the tail. If the block size changes, these positions need to
        // change with it.
        for (int position : {0, 17, 63, 64, 127, 130, 191, 197}) {
            for (int c = 0; c < 256; ++c) {
                QByteArray text = valid;
                text[position] = char(c);
                // The overload taking a pointer and a length has to judge each text just as the
                // QByteArray one does, and give the same text back.
                const auto copied = ImageData::fromBase64(text.constData(), text.size());
                QVERIFY2(ImageData::fromBase64(text).has_value() == isAlphabet(c)
                        && copied.has_value() == isAlphabet(c),
                    qPrintable(QStringLiteral("byte %1 at %2").arg(c).arg(position)));
                if (copied)
                    QCOMPARE(copied->base64(), text);
            }
        }
        QVERIFY(ImageData::fromBase64(valid.chopped(2) + "=="));
        const QByteArray padded = valid.chopped(2) + "==";
        QCOMPARE(ImageData::fromBase64(padded.constData(), padded.size())->base64(), padded);
        // The length passed counts, not the size of the buffer: 198 leaves a last group of two
        // characters without padding.
        QVERIFY(!ImageData::fromBase64(valid.constData(), 198));
        QVERIFY(!ImageData::fromBase64(valid.chopped(3) + "==="));
        // Empty text is valid Base64 for a picture of no bytes, so the result is present.
        QVERIFY(ImageData::fromBase64(QByteArray()));
    }

    // Each row has the text to store, its exact JSON form and the text expected after reading. The
    // last differs from the first only where the writer has to replace something.
    void writesStrings_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("readBack");

        const auto row = [](const char* name, const QString& content, const QByteArray& json) {
            QTest::newRow(name) << content << json << content;
        };
        row("plain", QStringLiteral("Hello"), "\"Hello\"");
        row("empty", QString(), "\"\"");
        row("quote and backslash", QStringLiteral("a\"b\\c"), "\"a\\\"b\\\\c\"");
        row("short escapes", QStringLiteral("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\"");
        // Built from single QChars so that U+0000 counts as a character and does not end the
        // string. Control characters without a short escape get four lower-case hex digits.
        row("other control characters", QString(QChar(0)) + QChar(1) + QChar(0x1F),
            "\"\\u0000\\u0001\\u001f\"");
        row("DEL and solidus unescaped", QStringLiteral("\x7F/"), "\"\x7F/\"");
        row("two-byte UTF-8", QStringLiteral("caf\u00E9"), "\"caf\xC3\xA9\"");
        // U+2028 and U+FFFF are written as plain UTF-8. Only quotes, backslashes and characters
        // below U+0020 need an escape.
        row("three-byte UTF-8", QStringLiteral("\u20AC\u2028\uFFFF"),
            "\"\xE2\x82\xAC\xE2\x80\xA8\xEF\xBF\xBF\"");
        // Two code units in the QString become one four-byte character; converting each half by
        // itself would give two invalid three-byte ones.
        row("surrogate pair", QStringLiteral("\U0001F525"), "\"\xF0\x9F\x94\xA5\"");
        // Each code unit grows to six bytes, 30000 in all. Unescaped text needs at most three
        // bytes per unit, so space reserved on that basis would be too small.
        row("many escapes outgrow the first guess", QString(5000, QChar(1)),
            "\"" + QByteArray("\\u0001").repeated(5000) + "\"");
        // Long texts are written in chunks of 4096 code units.
        row("surrogate pair across a chunk", QString(4095, u'a') + QStringLiteral("\U0001F525b"),
            "\"" + QByteArray(4095, 'a')
                + "\xF0\x9F\x94\xA5"
                  "b\"");
        // The pattern is 6 code units long and 4096 is 6 × 682 + 4, so the first chunk edge falls
        // between the halves of a surrogate pair, and later edges may meet the pattern elsewhere.
        row("long text of every width", QStringLiteral("a\u00E9\u20AC\U0001F525\n").repeated(3000),
            "\"" + QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA5\\n").repeated(3000) + "\"");

        // A lone surrogate has no UTF-8 form; it is written as U+FFFD.
        const QByteArray replacement = "\xEF\xBF\xBD";
        // These rows bypass the `row` helper because what is read back is not what was stored.
        QTest::newRow("lone high surrogate")
            << QString(QChar(0xD83D)) + u'x' << "\"" + replacement + "x\"" << QStringLiteral("\uFFFDx");
        // There is no next code unit to pair with here, so the writer must check for the end
        // before looking ahead.
        QTest::newRow("lone high surrogate at the end")
            << QStringLiteral("x") + QChar(0xD83D) << "\"x" + replacement + "\"" << QStringLiteral("x\uFFFD");
        QTest::newRow("lone low surrogate")
            << QString(QChar(0xDD25)) << "\"" + replacement + "\"" << QStringLiteral("\uFFFD");
        // A low half followed by a high half is not a pair, so each is replaced by itself and two
        // U+FFFD come out.
        QTest::newRow("surrogates in the wrong order")
            << QString(QChar(0xDD25)) + QChar(0xD83D) << "\"" + replacement + replacement + "\""
            << QStringLiteral("\uFFFD\uFFFD");
    }

    void writesStrings()
    {
        QFETCH(QString, content);
        QFETCH(QByteArray, json);
        QFETCH(QString, readBack);
        const QByteArray text = encodeDocuments({documentWithContent(content)});
        // The whole text is compared, so a fault in the surrounding fields shows up here as well
        // as one in the string.
        QCOMPARE(text, textWithContent(json));
        const auto documents = decodeDocuments(text);
        QVERIFY(documents);
        QCOMPARE(documents->at(0).blocks[0].content, readBack);
    }

    void writesNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("readBack");

        const auto row = [](const char* name, double value, const QByteArray& json) {
            QTest::newRow(name) << value << json << value;
        };
        row("integer", 700000000, "700000000");
        // This is 2^53 − 1; up to here a double holds each whole number exactly. The next row,
        // 2^54, is still written out in full digits.
        row("large integer", 9007199254740991.0, "9007199254740991");
        row("integer beyond 2^53", 18014398509481984.0, "18014398509481984");
        // 2^64 is about 1.8e19, so this value does not fit a 64-bit integer and is written in
        // exponent form.
        row("integer beyond 2^64", 1e21, "1e+21");
        row("zero", 0, "0");
        // The sign has to survive. Passing through an integer would turn the value into a plain 0.
        row("negative zero", -0.0, "-0.0");
        row("before 2001", -978307200, "-978307200");
        row("fraction", 700000123.5, "700000123.5");
        row("clock reading", 733123456.789012, "733123456.789012");
        row("tenth", 0.1, "0.1");
        row("small", 1e-7, "1e-07");
        row("largest", DBL_MAX, "1.7976931348623157e+308");
        // Very small values must be read back, not refused: being near the lower end of the range
        // is no error, unlike 1e999 at the upper end.
        row("smallest subnormal", 5e-324, "5e-324");
        // JSON has no NaN or infinity; the file stays readable.
        QTest::newRow("NaN") << qQNaN() << QByteArray("0") << 0.0;
        // Infinity is held at the largest finite double, because the reader refuses both the word
        // Infinity and numbers too large for a double.
        QTest::newRow("infinity") << qInf() << QByteArray("1.7976931348623157e+308") << DBL_MAX;
        QTest::newRow("minus infinity") << -qInf() << QByteArray("-1.7976931348623157e+308") << -DBL_MAX;
    }

    void writesNumbers()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, json);
        QFETCH(double, readBack);
        TovraDocument document = documentWithContent({});
        document.createdAt = value;
        document.updatedAt = value;
        const QByteArray text = encodeDocuments({document});
        // The same value goes through a required and an optional timestamp. The commas in the
        // pattern mark the end of each number, so an expected 0 cannot match the start of 0.5.
        QVERIFY2(text.contains("\"createdAt\":" + json + ",\"updatedAt\":" + json + ","), text.constData());
        const auto documents = decodeDocuments(text);
        QVERIFY(documents);
        // QCOMPARE treats nearly equal doubles as equal, and == does not tell 0 from -0.0, so
        // neither suits values that must come back exactly.
        QVERIFY(TestRecords::sameDouble(documents->at(0).createdAt, readBack));
        QVERIFY(TestRecords::sameDouble(*documents->at(0).updatedAt, readBack));
    }

    // A store with every kind of record and field goes out and comes back unchanged,
    // and an independent reader (QJsonDocument) agrees on what was written.
    void roundTrip()
    {
        // 307200 bytes divide by 3, so each picture becomes 409600 Base64 characters without
        // padding.
        const QByteArray pictureBytes = randomBytes(300 * 1024);
        QList<TovraDocument> documents;
        for (Space space : allSpaces) {
            // Adding the space's number gives each document a different creation time, so
            // documents that changed places would show.
            TovraDocument document = TovraDocument::make(space, 733000000.123 + int(space));
            document.blocks[0].content = QStringLiteral("Title \"quoted\" \\ with \U0001F525 and caf\u00E9");
            // The U+0000 in the middle shows whether anything treats the text as ending there.
            document.blocks[1].content = QStringLiteral("line\nbreak\ttab\r\u0000\u001F\u2028\u00A0end");
            Block image = Block::make(BlockType::Image);
            image.imageData = ImageData::fromBytes(pictureBytes);
            image.isFullWidth = space != Space::ideas;
            // A QString() inside the optional is still a present title, so one document has an
            // empty banner and the others have text.
            image.bannerTitle = space == Space::journal ? QString() : QStringLiteral("Banner \u3000 title");
            Block sticky = Block::make(BlockType::Sticky);
            sticky.todos = QList<TodoItem> {TodoItem::make(QStringLiteral("first")), TodoItem::make()};
            (*sticky.todos)[0].done = true;
            Block emptyList = Block::make(BlockType::Quote);
            emptyList.todos = QList<TodoItem> {};
            document.blocks << image << sticky << emptyList << Block::make(BlockType::Divider)
                            << Block::make(BlockType::Code);
            // Just one document gets these fields, so a single store holds them both present and
            // absent.
            if (space == Space::work) {
                document.updatedAt = 733000999.5;
                document.isPinned = true;
                document.isArchived = false;
            }
            documents << document;
        }

        const QByteArray text = encodeDocuments(documents);
        QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
        // Line breaks in the contents are escaped, so a raw newline could come only from
        // formatting between tokens.
        QVERIFY(!text.contains('\n'));
        QVERIFY(!text.contains(":null"));
        // QUuid::toString gives lower-case digits, so the id must not appear in that form, only in
        // upper case.
        QVERIFY(!text.contains(documents[0].id.toString(QUuid::WithoutBraces).toLatin1()));
        QVERIFY(text.contains(documents[0].id.toString(QUuid::WithoutBraces).toUpper().toLatin1()));
        // Each picture is one unbroken Base64 string.
        QCOMPARE(text.count("\"imageData\":\"" + pictureBytes.toBase64() + "\""), 3);

        // The pieces for the store file add up to the same text.
        const EncodedDocuments pieces = encodeDocumentsInPieces(documents);
        // The pieces are views that do not own their bytes, so `pieces` has to stay alive until
        // they are joined. Its size() is compared with the length of the text: it counts bytes,
        // not pieces.
        QByteArray joined;
        for (QByteArrayView piece : pieces.pieces)
            joined += piece;
        QCOMPARE(pieces.size(), text.size());
        QVERIFY(joined == text);

        const auto decoded = decodeDocuments(text);
        QVERIFY(decoded);
        const QString difference = TestRecords::difference(documents, *decoded);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Index 2 is the image, since it was appended after the two blocks that
        // TovraDocument::make supplies; the index has to follow if make changes.
        QCOMPARE(decoded->at(0).blocks[2].imageData->bytes(), pictureBytes);
        QCOMPARE(encodeDocuments(*decoded), text);

        // Reading with the codec's own decoder could hide a mistake shared by both sides. The
        // first two blocks are compared because their contents hold the quotes, escapes and
        // non-ASCII characters.
        QJsonParseError error;
        const QJsonDocument other = QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray array = other.array();
        QCOMPARE(array.size(), documents.size());
        for (qsizetype i = 0; i < documents.size(); ++i) {
            const QJsonArray blocks = array[i].toObject()[QLatin1String("blocks")].toArray();
            QCOMPARE(
                blocks[0].toObject()[QLatin1String("content")].toString(), documents[i].blocks[0].content);
            QCOMPARE(
                blocks[1].toObject()[QLatin1String("content")].toString(), documents[i].blocks[1].content);
        }
    }
};

// Passing the arguments on lets the usual Qt Test options work, such as naming a single slot. The
// return value is 0 when no test failed.
int runStoreCodecTests(int argc, char** argv)
{
    StoreCodecTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storecodec.moc"
