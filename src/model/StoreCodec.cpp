// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreCodec.h"

#include "HugePages.h"

#include <QScopeGuard>

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Reading uses simdjson's On-Demand parser. Its first pass over the whole text checks
// UTF-8, raw control characters in strings and unclosed strings; the reader then
// visits every value, those under unknown keys included, with a typed getter that
// checks its grammar (numbers, literals, escapes, commas, colons, brackets), rejects
// nesting deeper than 128 and anything after the top-level array. Pictures' Base64
// texts are copied straight from the input, without an intermediate string buffer.
// Writing streams UTF-8 straight into one buffer sized up front; pictures are copied
// as the Base64 text they hold, or, for the store file, referenced in place and
// written out beside the text.

namespace {

// ---------------------------------------------------------------------------
// Writing

// For each ASCII character, 0 when it is written as it is, else the letter of its
// escape: the short forms, or 'u' for \u00XX.
constexpr std::array<char, 128> asciiEscapes = [] {
    std::array<char, 128> table {};
    for (int c = 0; c < 0x20; ++c)
        table[c] = 'u';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

// Writes the text into one buffer. Pictures are copied into it too, or, when the
// writer references pictures, only noted with their place so that the text can be
// written out in pieces around them.
class JsonWriter {
public:
    JsonWriter(qsizetype expected, bool referencePictures)
        : m_referencePictures(referencePictures)
    {
        m_buffer.resize(std::max<qsizetype>(expected, 64));
        adviseHugePages(m_buffer.data(), m_buffer.size());
        m_pos = m_buffer.data();
        m_end = m_pos + m_buffer.size();
    }

    template <size_t N> void literal(const char (&text)[N]) { raw(text, N - 1); }

    void raw(const char* data, size_t size)
    {
        reserve(size);
        std::memcpy(m_pos, data, size);
        m_pos += size;
    }

    void boolean(bool value)
    {
        if (value)
            literal("true");
        else
            literal("false");
    }

    // The shortest text that reads back as the same double. Whole numbers that a
    // double holds exactly are written as plain integers ("700000000", not "7e+08").
    // JSON has no NaN or infinity: NaN is written as 0 and the infinities as the
    // largest finite values, so the file stays readable.
    void number(double value)
    {
        if (std::isnan(value))
            value = 0;
        else if (std::isinf(value))
            value = value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        reserve(32);
        if (value == 0 && std::signbit(value)) {
            literal("-0.0"); // "-0" would read back as the integer 0
            return;
        }
        constexpr double exactIntegers = 9007199254740992.0; // 2^53
        if (std::trunc(value) == value && std::fabs(value) < exactIntegers)
            m_pos = std::to_chars(m_pos, m_end, static_cast<long long>(value)).ptr;
        else
            m_pos = std::to_chars(m_pos, m_end, value).ptr;
    }

    // Upper-case hexadecimal digits in groups 8-4-4-4-12, in quotes.
    void uuid(const QUuid& id)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        reserve(38);
        const auto hex = [this](quint64 value, int count) {
            for (int shift = 4 * (count - 1); shift >= 0; shift -= 4)
                *m_pos++ = digits[(value >> shift) & 0xF];
        };
        *m_pos++ = '"';
        hex(id.data1, 8);
        *m_pos++ = '-';
        hex(id.data2, 4);
        *m_pos++ = '-';
        hex(id.data3, 4);
        *m_pos++ = '-';
        hex(quint64(id.data4[0]) << 8 | id.data4[1], 4);
        *m_pos++ = '-';
        quint64 node = 0;
        for (int i = 2; i < 8; ++i)
            node = node << 8 | id.data4[i];
        hex(node, 12);
        *m_pos++ = '"';
    }

    // A JSON string in UTF-8. Quote, backslash and the control characters below
    // U+0020 are escaped; a lone surrogate, which has no UTF-8 form, becomes U+FFFD.
    void string(QStringView text)
    {
        reserve(1);
        *m_pos++ = '"';
        stringPart(text, false);
        endString();
    }

    // A block's text, in pieces or whole, written as the one string it makes.
    void blockText(const BlockText& text)
    {
        reserve(1);
        *m_pos++ = '"';
        text.forEachPart([this](QStringView part) { stringPart(part, true); });
        endString();
    }

private:
    // The characters of a string; `more`: further parts follow, so a high surrogate
    // at the end waits for its other half at the start of the next.
    void stringPart(QStringView text, bool more)
    {
        const char16_t* units = text.utf16();
        const qsizetype size = text.size();
        if (size == 0)
            return;
        qsizetype i = 0;
        if (m_highSurrogate) {
            reserve(4);
            if (QChar::isLowSurrogate(units[0])) {
                writeCodePoint(QChar::surrogateToUcs4(m_highSurrogate, units[0]));
                i = 1;
            } else {
                writeCodePoint(0xFFFD);
            }
            m_highSurrogate = 0;
        }
        while (i < size) {
            // Room for a chunk at the longest form of a code unit: the six bytes of
            // \u00XX. A surrogate pair may run one unit past the chunk (4 bytes for 2).
            const qsizetype chunkEnd = std::min(size, i + 4096);
            reserve(size_t(6 * (chunkEnd - i + 1)));
            char* out = m_pos;
            for (; i < chunkEnd; ++i) {
#if defined(__SSE2__)
                // Runs of plain ASCII, the bulk of most texts, go eight units at a time.
                while (i + 8 <= chunkEnd) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
                    // Signed compares: units from 0x8000 up count as below 0x20.
                    const __m128i special
                        = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)),
                                           _mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F))),
                            _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')),
                                _mm_cmpeq_epi16(v, _mm_set1_epi16('\\'))));
                    if (_mm_movemask_epi8(special))
                        break;
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
                    out += 8;
                    i += 8;
                }
                if (i == chunkEnd)
                    break;
#endif
                const char16_t c = units[i];
                if (c < 0x80) {
                    if (!asciiEscapes[c]) {
                        *out++ = char(c);
                        continue;
                    }
                    *out++ = '\\';
                    const char escape = asciiEscapes[c];
                    if (escape != 'u') {
                        *out++ = escape;
                        continue;
                    }
                    static constexpr char digits[] = "0123456789abcdef";
                    *out++ = 'u';
                    *out++ = '0';
                    *out++ = '0';
                    *out++ = digits[c >> 4];
                    *out++ = digits[c & 0xF];
                } else if (c < 0x800) {
                    *out++ = char(0xC0 | (c >> 6));
                    *out++ = char(0x80 | (c & 0x3F));
                } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                    const char32_t code = QChar::surrogateToUcs4(c, units[++i]);
                    *out++ = char(0xF0 | (code >> 18));
                    *out++ = char(0x80 | ((code >> 12) & 0x3F));
                    *out++ = char(0x80 | ((code >> 6) & 0x3F));
                    *out++ = char(0x80 | (code & 0x3F));
                } else if (more && i + 1 == size && QChar::isHighSurrogate(c)) {
                    m_highSurrogate = c;
                } else {
                    const char16_t unit = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
                    *out++ = char(0xE0 | (unit >> 12));
                    *out++ = char(0x80 | ((unit >> 6) & 0x3F));
                    *out++ = char(0x80 | (unit & 0x3F));
                }
            }
            m_pos = out;
        }
    }

    void endString()
    {
        reserve(4);
        if (std::exchange(m_highSurrogate, 0))
            writeCodePoint(0xFFFD);
        *m_pos++ = '"';
    }

    // One code point from U+0800 up, in UTF-8 (room reserved).
    void writeCodePoint(char32_t code)
    {
        if (code >= 0x10000) {
            *m_pos++ = char(0xF0 | (code >> 18));
            *m_pos++ = char(0x80 | ((code >> 12) & 0x3F));
        } else {
            *m_pos++ = char(0xE0 | (code >> 12));
        }
        *m_pos++ = char(0x80 | ((code >> 6) & 0x3F));
        *m_pos++ = char(0x80 | (code & 0x3F));
    }

public:
    // Base64 text, which needs no escaping.
    void picture(const QByteArray& base64)
    {
        if (!m_referencePictures) {
            raw(base64.constData(), size_t(base64.size()));
            return;
        }
        m_pictures.append({m_pos - m_buffer.data(), base64});
    }

    QByteArray finish()
    {
        m_buffer.resize(m_pos - m_buffer.data());
        return std::move(m_buffer);
    }

    EncodedDocuments finishInPieces()
    {
        EncodedDocuments result;
        result.text = finish();
        result.pieces.reserve(2 * m_pictures.size() + 1);
        qsizetype start = 0;
        for (const auto& [offset, base64] : std::as_const(m_pictures)) {
            result.pieces.append(QByteArrayView(result.text).sliced(start, offset - start));
            result.pieces.append(base64);
            result.pictures.append(base64);
            start = offset;
        }
        result.pieces.append(QByteArrayView(result.text).sliced(start));
        return result;
    }

private:
    void reserve(size_t size)
    {
        if (size_t(m_end - m_pos) < size)
            grow(size);
    }

    void grow(size_t size)
    {
        const qsizetype used = m_pos - m_buffer.data();
        m_buffer.resize(std::max(m_buffer.size() * 2, used + qsizetype(size)));
        adviseHugePages(m_buffer.data() + used, m_buffer.size() - used, m_buffer.size());
        m_pos = m_buffer.data() + used;
        m_end = m_buffer.data() + m_buffer.size();
    }

    struct PictureAt {
        qsizetype offset; // in the text
        QByteArray base64;
    };

    QByteArray m_buffer;
    char* m_pos = nullptr;
    char* m_end = nullptr;
    bool m_referencePictures = false;
    QList<PictureAt> m_pictures;
    // The first half of a surrogate pair that ended a part of a string.
    char16_t m_highSurrogate = 0;
};

// Enough room for the usual case, so the buffer is allocated once: every picture's
// Base64 text (when it is copied), three bytes per UTF-16 unit of text and a generous
// allowance for keys, ids and numbers. A text full of escapes makes the writer grow
// the buffer.
qsizetype expectedSize(const QList<TovraDocument>& documents, bool withPictures)
{
    qsizetype size = 2;
    for (const TovraDocument& document : documents) {
        size += 200;
        for (const Block& block : document.blocks) {
            size += 160 + 3 * block.content.size();
            if (block.imageData)
                size += 16 + (withPictures ? block.imageData->base64Size() : 0);
            if (block.bannerTitle)
                size += 20 + 3 * block.bannerTitle->size();
            if (block.todos) {
                size += 12;
                for (const TodoItem& todo : *block.todos)
                    size += 80 + 3 * todo.text.size();
            }
        }
    }
    return size;
}

template <typename T, typename WriteElement>
void writeArray(JsonWriter& out, const QList<T>& items, WriteElement writeElement)
{
    out.literal("[");
    bool first = true;
    for (const T& item : items) {
        if (!first)
            out.literal(",");
        first = false;
        writeElement(out, item);
    }
    out.literal("]");
}

void writeTodo(JsonWriter& out, const TodoItem& todo)
{
    out.literal("{\"id\":");
    out.uuid(todo.id);
    out.literal(",\"text\":");
    out.string(todo.text);
    out.literal(",\"done\":");
    out.boolean(todo.done);
    out.literal("}");
}

void writeBlock(JsonWriter& out, const Block& block)
{
    out.literal("{\"id\":");
    out.uuid(block.id);
    out.literal(",\"type\":");
    out.string(blockTypeString(block.type));
    out.literal(",\"content\":");
    out.blockText(block.content);
    if (block.imageData) {
        // Valid Base64 by construction, and nothing in its alphabet needs escaping.
        out.literal(",\"imageData\":\"");
        out.picture(block.imageData->base64());
        out.literal("\"");
    }
    if (block.todos) {
        out.literal(",\"todos\":");
        writeArray(out, *block.todos, writeTodo);
    }
    if (block.isFullWidth) {
        out.literal(",\"isFullWidth\":");
        out.boolean(*block.isFullWidth);
    }
    if (block.bannerTitle) {
        out.literal(",\"bannerTitle\":");
        out.string(*block.bannerTitle);
    }
    out.literal("}");
}

void writeDocument(JsonWriter& out, const TovraDocument& document)
{
    out.literal("{\"id\":");
    out.uuid(document.id);
    out.literal(",\"space\":");
    out.string(spaceString(document.space));
    out.literal(",\"createdAt\":");
    out.number(document.createdAt);
    if (document.updatedAt) {
        out.literal(",\"updatedAt\":");
        out.number(*document.updatedAt);
    }
    if (document.isPinned) {
        out.literal(",\"isPinned\":");
        out.boolean(*document.isPinned);
    }
    if (document.isArchived) {
        out.literal(",\"isArchived\":");
        out.boolean(*document.isArchived);
    }
    out.literal(",\"blocks\":");
    writeArray(out, document.blocks, writeBlock);
    out.literal("}");
}

// ---------------------------------------------------------------------------
// Reading

namespace ondemand = simdjson::ondemand;

// Nesting allowed, counted from the top-level array. The records themselves need six
// levels; the limit only bounds what unknown keys may hold, and keeps the recursive
// check of their values far from the end of any thread's stack.
constexpr int maxDepth = 128;

// The value of each hexadecimal digit of either case; 0xFF for every other byte.
constexpr std::array<unsigned char, 256> hexDigits = [] {
    std::array<unsigned char, 256> table {};
    table.fill(0xFF);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<unsigned char>(10 + i);
        table['A' + i] = static_cast<unsigned char>(10 + i);
    }
    return table;
}();

// Exactly 36 characters: hexadecimal digits of either case in groups 8-4-4-4-12.
std::optional<QUuid> parseUuid(std::string_view text)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    static constexpr std::array<unsigned char, 16> digitAt {
        0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    char bytes[16];
    unsigned invalid = 0;
    for (int i = 0; i < 16; ++i) {
        const unsigned high = hexDigits[static_cast<unsigned char>(text[digitAt[i]])];
        const unsigned low = hexDigits[static_cast<unsigned char>(text[digitAt[i] + 1])];
        invalid |= (high | low) & 0xF0;
        bytes[i] = char((high << 4) | low);
    }
    if (invalid)
        return std::nullopt;
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
}

// The enumerations' own string functions take a QStringView; a short ASCII name is
// widened on the stack so that no string is allocated per block.
template <typename Enum, typename FromString>
std::optional<Enum> parseName(std::string_view text, FromString fromString)
{
    char16_t wide[16];
    if (text.size() > std::size(wide))
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            return std::nullopt;
        wide[i] = c;
    }
    return fromString(QStringView(wide, qsizetype(text.size())));
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool readString(ondemand::value value, QString& out)
{
    std::string_view text;
    if (value.get_string().get(text))
        return false;
    out = toQString(text);
    return true;
}

bool readUuid(ondemand::value value, QUuid& out)
{
    std::string_view text;
    if (value.get_string().get(text))
        return false;
    const auto id = parseUuid(text);
    if (!id)
        return false;
    out = *id;
    return true;
}

// Any JSON number, integers included.
bool readNumber(ondemand::value value, double& out)
{
    return !value.get_double().get(out);
}

bool readBool(ondemand::value value, bool& out)
{
    return !value.get_bool().get(out);
}

// True, consuming it, when the value is null.
bool readNull(ondemand::value value)
{
    bool null = false;
    return !value.is_null().get(null) && null;
}

// Counts the values under unknown keys that the decoding on this thread skipped.
thread_local qsizetype skippedUnknownKeys = 0;

bool checkValue(ondemand::value value, int depth);

// A value under an unknown key of a record (written by a newer version, say): not
// kept, but checked as strictly as the rest, and counted.
bool skipUnknown(ondemand::value value, int depth)
{
    ++skippedUnknownKeys;
    return checkValue(value, depth);
}

// A value under an unknown key: not kept, but checked as strictly as the rest.
bool checkValue(ondemand::value value, int depth)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return false;
    switch (type) {
    case ondemand::json_type::array: {
        if (depth >= maxDepth)
            return false;
        ondemand::array array;
        if (value.get_array().get(array))
            return false;
        for (auto entry : array) {
            ondemand::value item;
            if (entry.get(item) || !checkValue(item, depth + 1))
                return false;
        }
        return true;
    }
    case ondemand::json_type::object: {
        if (depth >= maxDepth)
            return false;
        ondemand::object object;
        if (value.get_object().get(object))
            return false;
        for (auto entry : object) {
            ondemand::field field;
            std::string_view key;
            if (std::move(entry).get(field) || field.unescaped_key().get(key)
                || !checkValue(field.value(), depth + 1))
                return false;
        }
        return true;
    }
    case ondemand::json_type::number: {
        double number = 0;
        return readNumber(value, number);
    }
    case ondemand::json_type::string: {
        std::string_view text;
        return !value.get_string().get(text);
    }
    case ondemand::json_type::boolean: {
        bool flag = false;
        return readBool(value, flag);
    }
    case ondemand::json_type::null:
        return readNull(value);
    }
    return false;
}

// A picture's Base64 text, copied straight from the input. Only when that is not
// valid Base64 can the text hold escapes (a backslash is no Base64 character), and
// then it is unescaped and checked once more.
bool readPicture(ondemand::value value, std::optional<ImageData>& out)
{
    std::string_view token = value.raw_json_token(); // up to the next token, spaces included
    while (!token.empty()
        && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        out = ImageData::fromBase64(token.data() + 1, qsizetype(token.size()) - 2);
        ondemand::raw_json_string raw;
        if (out && !value.get_raw_json_string().get(raw)) // consumes the string
            return true;
    }
    std::string_view text;
    if (value.get_string().get(text))
        return false;
    out = ImageData::fromBase64(text.data(), qsizetype(text.size()));
    return out.has_value();
}

// Each record reader walks the object's fields once; a bit per required key says
// whether it was seen. A null counts as absent for optional keys and fails the
// required ones through the type check. A repeated key is read last-wins.

// Calls readField(key, value) for each field of an object, until one fails. The
// record readers below are flattened, so that these helpers and the per-field
// lambdas cost nothing: called, they made a small store's load a tenth slower.
template <typename ReadField> bool readFields(ondemand::value value, ReadField readField)
{
    ondemand::object object;
    if (value.get_object().get(object))
        return false;
    for (auto entry : object) {
        ondemand::field field;
        std::string_view key;
        if (std::move(entry).get(field) || field.unescaped_key().get(key) || !readField(key, field.value()))
            return false;
    }
    return true;
}

// The elements of an array, each taken by readElement; out is left alone on failure.
template <typename T, typename ReadElement>
bool readElements(ondemand::array array, QList<T>& out, ReadElement readElement)
{
    QList<T> items;
    for (auto element : array) {
        ondemand::value elementValue;
        T item;
        if (element.get(elementValue) || !readElement(elementValue, item))
            return false;
        items.append(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <typename T, typename ReadElement>
bool readArray(ondemand::value value, QList<T>& out, ReadElement readElement)
{
    ondemand::array array;
    return !value.get_array().get(array) && readElements(array, out, readElement);
}

// An optional key: null makes it absent, anything else is read as its kind.
template <typename T, typename Read>
bool readOptional(ondemand::value value, std::optional<T>& out, Read read)
{
    if (readNull(value)) {
        out.reset();
        return true;
    }
    T item {};
    if (!read(value, item))
        return false;
    out = std::move(item);
    return true;
}

template <typename Enum, typename FromString>
bool readName(ondemand::value value, Enum& out, FromString fromString)
{
    std::string_view text;
    if (value.get_string().get(text))
        return false;
    const std::optional<Enum> parsed = parseName<Enum>(text, fromString);
    if (parsed)
        out = *parsed;
    return parsed.has_value();
}

[[gnu::flatten]] bool readTodo(ondemand::value value, TodoItem& todo)
{
    enum : unsigned { hasId = 1, hasText = 2, hasDone = 4, all = 7 };
    unsigned seen = 0;
    const bool read = readFields(value, [&](std::string_view key, ondemand::value item) {
        if (key == "id") {
            seen |= hasId;
            return readUuid(item, todo.id);
        }
        if (key == "text") {
            seen |= hasText;
            return readString(item, todo.text);
        }
        if (key == "done") {
            seen |= hasDone;
            return readBool(item, todo.done);
        }
        return skipUnknown(item, 3);
    });
    return read && seen == all;
}

bool readTodos(ondemand::value value, QList<TodoItem>& todos)
{
    return readArray(value, todos, readTodo);
}

[[gnu::flatten]] bool readBlock(ondemand::value value, Block& block)
{
    enum : unsigned { hasId = 1, hasType = 2, hasContent = 4, all = 7 };
    unsigned seen = 0;
    const bool read = readFields(value, [&](std::string_view key, ondemand::value item) {
        if (key == "id") {
            seen |= hasId;
            return readUuid(item, block.id);
        }
        if (key == "type") {
            seen |= hasType;
            return readName(item, block.type, blockTypeFromString);
        }
        if (key == "content") {
            seen |= hasContent;
            QString content;
            if (!readString(item, content))
                return false;
            block.content = std::move(content);
            return true;
        }
        if (key == "imageData") {
            if (readNull(item)) {
                block.imageData.reset();
                return true;
            }
            return readPicture(item, block.imageData);
        }
        if (key == "todos")
            return readOptional(item, block.todos, readTodos);
        if (key == "isFullWidth")
            return readOptional(item, block.isFullWidth, readBool);
        if (key == "bannerTitle")
            return readOptional(item, block.bannerTitle, readString);
        return skipUnknown(item, 3);
    });
    return read && seen == all;
}

[[gnu::flatten]] bool readDocument(ondemand::value value, TovraDocument& document)
{
    enum : unsigned { hasId = 1, hasSpace = 2, hasBlocks = 4, hasCreatedAt = 8, all = 15 };
    unsigned seen = 0;
    const bool read = readFields(value, [&](std::string_view key, ondemand::value item) {
        if (key == "id") {
            seen |= hasId;
            return readUuid(item, document.id);
        }
        if (key == "space") {
            seen |= hasSpace;
            return readName(item, document.space, spaceFromString);
        }
        if (key == "blocks") {
            seen |= hasBlocks;
            return readArray(item, document.blocks, readBlock);
        }
        if (key == "createdAt") {
            seen |= hasCreatedAt;
            return readNumber(item, document.createdAt);
        }
        if (key == "updatedAt")
            return readOptional(item, document.updatedAt, readNumber);
        if (key == "isPinned")
            return readOptional(item, document.isPinned, readBool);
        if (key == "isArchived")
            return readOptional(item, document.isArchived, readBool);
        return skipUnknown(item, 2);
    });
    return read && seen == all;
}

} // namespace

namespace {
void writeDocuments(JsonWriter& out, const QList<TovraDocument>& documents)
{
    writeArray(out, documents, writeDocument);
}
}

QByteArray encodeDocuments(const QList<TovraDocument>& documents)
{
    JsonWriter out(expectedSize(documents, true), false);
    writeDocuments(out, documents);
    return out.finish();
}

EncodedDocuments encodeDocumentsInPieces(const QList<TovraDocument>& documents)
{
    JsonWriter out(expectedSize(documents, false), true);
    writeDocuments(out, documents);
    return out.finishInPieces();
}

qsizetype EncodedDocuments::size() const
{
    qsizetype total = 0;
    for (QByteArrayView piece : pieces)
        total += piece.size();
    return total;
}

std::optional<QList<TovraDocument>> decodeDocuments(const QByteArray& json)
{
    // data_ptr() only reads here; QByteArray offers no const accessor for the spare room.
    if (const_cast<QByteArray&>(json).data_ptr().freeSpaceAtEnd() >= storeReadPadding)
        return decodePaddedDocuments(json.constData(), json.size());
    QByteArray padded(json.size() + storeReadPadding, Qt::Uninitialized);
    std::memcpy(padded.data(), json.constData(), size_t(json.size()));
    std::memset(padded.data() + json.size(), 0, size_t(storeReadPadding));
    return decodePaddedDocuments(padded.constData(), json.size());
}

std::optional<QList<TovraDocument>> decodePaddedDocuments(const char* json, qsizetype size)
{
    return decodePaddedDocuments(json, size, nullptr);
}

std::optional<QList<TovraDocument>> decodePaddedDocuments(const char* json, qsizetype size, bool* unknownKeys)
{
    skippedUnknownKeys = 0;
    const auto tell = qScopeGuard([unknownKeys] {
        if (unknownKeys)
            *unknownKeys = skippedUnknownKeys > 0;
    });
    static_assert(storeReadPadding >= qsizetype(simdjson::SIMDJSON_PADDING));

    // A byte-order mark is never written, but one added by another program is skipped.
    if (size >= 3 && std::memcmp(json, "\xEF\xBB\xBF", 3) == 0) {
        json += 3;
        size -= 3;
    }

    ondemand::parser parser;
    ondemand::document document;
    if (parser.iterate(json, size_t(size), size_t(size + storeReadPadding)).get(document))
        return std::nullopt;
    ondemand::array array;
    QList<TovraDocument> documents;
    if (document.get_array().get(array) || !readElements(array, documents, readDocument))
        return std::nullopt;
    // Nothing may follow the array: only at the end of the text is there no location.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return std::nullopt;
    return documents;
}
