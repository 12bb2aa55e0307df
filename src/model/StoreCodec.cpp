#include "StoreCodec.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

// Reading uses simdjson's DOM parser: it validates the whole text (RFC 8259 grammar,
// UTF-8, no raw control characters in strings, nothing after the top-level value,
// nesting no deeper than 1024) before a single record is built, so values under
// unknown keys are checked as strictly as the rest. Writing streams UTF-8 straight
// into one buffer sized up front; pictures are copied as the Base64 text they hold.

namespace {

// ---------------------------------------------------------------------------
// Writing

class JsonWriter {
public:
    explicit JsonWriter(qsizetype expected)
    {
        m_buffer.resize(std::max<qsizetype>(expected, 64));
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

    // Shortest text that reads back as the same double; integers carry no ".0".
    // JSON has no NaN or infinity: NaN is written as 0 and the infinities as the
    // largest finite values, so the file stays readable.
    void number(double value)
    {
        if (std::isnan(value))
            value = 0;
        else if (std::isinf(value))
            value = value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        reserve(32);
        const auto result = std::to_chars(m_pos, m_end, value);
        m_pos = result.ptr;
    }

    // Upper-case hexadecimal digits in groups 8-4-4-4-12, in quotes.
    void uuid(const QUuid& id)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        const QByteArray bytes = id.toRfc4122();
        reserve(38);
        *m_pos++ = '"';
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                *m_pos++ = '-';
            const auto byte = static_cast<unsigned char>(bytes[i]);
            *m_pos++ = digits[byte >> 4];
            *m_pos++ = digits[byte & 0xF];
        }
        *m_pos++ = '"';
    }

    // A JSON string in UTF-8. Quote, backslash and the control characters below
    // U+0020 are escaped; a lone surrogate, which has no UTF-8 form, becomes U+FFFD.
    void string(QStringView text)
    {
        const char16_t* units = text.utf16();
        const qsizetype size = text.size();
        reserve(2);
        *m_pos++ = '"';
        for (qsizetype i = 0; i < size; ++i) {
            // The longest form of one code unit (or pair) is the six bytes of \u00XX.
            reserve(6);
            const char16_t c = units[i];
            if (c < 0x80) {
                if (c >= 0x20 && c != u'"' && c != u'\\') {
                    *m_pos++ = char(c);
                    continue;
                }
                *m_pos++ = '\\';
                switch (c) {
                case u'"':
                    *m_pos++ = '"';
                    break;
                case u'\\':
                    *m_pos++ = '\\';
                    break;
                case u'\b':
                    *m_pos++ = 'b';
                    break;
                case u'\f':
                    *m_pos++ = 'f';
                    break;
                case u'\n':
                    *m_pos++ = 'n';
                    break;
                case u'\r':
                    *m_pos++ = 'r';
                    break;
                case u'\t':
                    *m_pos++ = 't';
                    break;
                default:
                    static constexpr char digits[] = "0123456789abcdef";
                    *m_pos++ = 'u';
                    *m_pos++ = '0';
                    *m_pos++ = '0';
                    *m_pos++ = digits[c >> 4];
                    *m_pos++ = digits[c & 0xF];
                }
            } else if (c < 0x800) {
                *m_pos++ = char(0xC0 | (c >> 6));
                *m_pos++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                const char32_t code = QChar::surrogateToUcs4(c, units[++i]);
                *m_pos++ = char(0xF0 | (code >> 18));
                *m_pos++ = char(0x80 | ((code >> 12) & 0x3F));
                *m_pos++ = char(0x80 | ((code >> 6) & 0x3F));
                *m_pos++ = char(0x80 | (code & 0x3F));
            } else {
                const char16_t unit = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
                *m_pos++ = char(0xE0 | (unit >> 12));
                *m_pos++ = char(0x80 | ((unit >> 6) & 0x3F));
                *m_pos++ = char(0x80 | (unit & 0x3F));
            }
        }
        *m_pos++ = '"';
    }

    QByteArray finish()
    {
        m_buffer.resize(m_pos - m_buffer.data());
        return std::move(m_buffer);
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
        m_pos = m_buffer.data() + used;
        m_end = m_buffer.data() + m_buffer.size();
    }

    QByteArray m_buffer;
    char* m_pos = nullptr;
    char* m_end = nullptr;
};

// Enough room for the usual case, so the buffer is allocated once: every picture's
// Base64 text, three bytes per UTF-16 unit of text and a generous allowance for keys,
// ids and numbers. A text full of escapes makes the writer grow the buffer.
qsizetype expectedSize(const QList<TovraDocument>& documents)
{
    qsizetype size = 2;
    for (const TovraDocument& document : documents) {
        size += 200;
        for (const Block& block : document.blocks) {
            size += 160 + 3 * block.content.size();
            if (block.imageData)
                size += 16 + block.imageData->base64().size();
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
    out.string(block.content);
    if (block.imageData) {
        // Valid Base64 by construction, and nothing in its alphabet needs escaping.
        const QByteArray& base64 = block.imageData->base64();
        out.literal(",\"imageData\":\"");
        out.raw(base64.constData(), size_t(base64.size()));
        out.literal("\"");
    }
    if (block.todos) {
        out.literal(",\"todos\":[");
        bool first = true;
        for (const TodoItem& todo : *block.todos) {
            if (!first)
                out.literal(",");
            first = false;
            writeTodo(out, todo);
        }
        out.literal("]");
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
    out.literal(",\"blocks\":[");
    bool first = true;
    for (const Block& block : document.blocks) {
        if (!first)
            out.literal(",");
        first = false;
        writeBlock(out, block);
    }
    out.literal("]}");
}

// ---------------------------------------------------------------------------
// Reading

using simdjson::dom::element;
using simdjson::dom::element_type;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Exactly 36 characters: hexadecimal digits of either case in groups 8-4-4-4-12.
std::optional<QUuid> parseUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    char bytes[16];
    int byte = 0;
    for (size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = char((high << 4) | low);
        i += 2;
    }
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

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

bool readString(element value, QString& out)
{
    std::string_view text;
    if (value.get_string().get(text))
        return false;
    out = toQString(text);
    return true;
}

bool readUuid(element value, QUuid& out)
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
bool readNumber(element value, double& out) { return !value.get_double().get(out); }

bool readBool(element value, bool& out) { return !value.get_bool().get(out); }

// Each record reader walks the object's fields once; a bit per required key says
// whether it was seen. A null counts as absent for optional keys and fails the
// required ones through the type check.

bool readTodo(element value, TodoItem& todo)
{
    simdjson::dom::object object;
    if (value.get_object().get(object))
        return false;
    enum : unsigned { hasId = 1, hasText = 2, hasDone = 4, all = 7 };
    unsigned seen = 0;
    for (const auto field : object) {
        const std::string_view key = field.key;
        if (key == "id") {
            if (!readUuid(field.value, todo.id))
                return false;
            seen |= hasId;
        } else if (key == "text") {
            if (!readString(field.value, todo.text))
                return false;
            seen |= hasText;
        } else if (key == "done") {
            if (!readBool(field.value, todo.done))
                return false;
            seen |= hasDone;
        }
    }
    return seen == all;
}

bool readBlock(element value, Block& block)
{
    simdjson::dom::object object;
    if (value.get_object().get(object))
        return false;
    enum : unsigned { hasId = 1, hasType = 2, hasContent = 4, all = 7 };
    unsigned seen = 0;
    for (const auto field : object) {
        const std::string_view key = field.key;
        const element item = field.value;
        if (key == "id") {
            if (!readUuid(item, block.id))
                return false;
            seen |= hasId;
        } else if (key == "type") {
            std::string_view text;
            if (item.get_string().get(text))
                return false;
            const auto type = parseName<BlockType>(text, blockTypeFromString);
            if (!type)
                return false;
            block.type = *type;
            seen |= hasType;
        } else if (key == "content") {
            if (!readString(item, block.content))
                return false;
            seen |= hasContent;
        } else if (item.is_null()) {
            // An optional key holding null is absent; a repeated key is read last-wins.
            if (key == "imageData")
                block.imageData.reset();
            else if (key == "todos")
                block.todos.reset();
            else if (key == "isFullWidth")
                block.isFullWidth.reset();
            else if (key == "bannerTitle")
                block.bannerTitle.reset();
        } else if (key == "imageData") {
            std::string_view text;
            if (item.get_string().get(text))
                return false;
            auto image = ImageData::fromBase64(QByteArray(text.data(), qsizetype(text.size())));
            if (!image)
                return false;
            block.imageData = std::move(*image);
        } else if (key == "todos") {
            simdjson::dom::array array;
            if (item.get_array().get(array))
                return false;
            QList<TodoItem> todos;
            todos.reserve(qsizetype(array.size()));
            for (const element entry : array) {
                TodoItem todo;
                if (!readTodo(entry, todo))
                    return false;
                todos.append(std::move(todo));
            }
            block.todos = std::move(todos);
        } else if (key == "isFullWidth") {
            bool flag = false;
            if (!readBool(item, flag))
                return false;
            block.isFullWidth = flag;
        } else if (key == "bannerTitle") {
            QString title;
            if (!readString(item, title))
                return false;
            block.bannerTitle = std::move(title);
        }
    }
    return seen == all;
}

bool readDocument(element value, TovraDocument& document)
{
    simdjson::dom::object object;
    if (value.get_object().get(object))
        return false;
    enum : unsigned { hasId = 1, hasSpace = 2, hasBlocks = 4, hasCreatedAt = 8, all = 15 };
    unsigned seen = 0;
    for (const auto field : object) {
        const std::string_view key = field.key;
        const element item = field.value;
        if (key == "id") {
            if (!readUuid(item, document.id))
                return false;
            seen |= hasId;
        } else if (key == "space") {
            std::string_view text;
            if (item.get_string().get(text))
                return false;
            const auto space = parseName<Space>(text, spaceFromString);
            if (!space)
                return false;
            document.space = *space;
            seen |= hasSpace;
        } else if (key == "blocks") {
            simdjson::dom::array array;
            if (item.get_array().get(array))
                return false;
            QList<Block> blocks;
            blocks.reserve(qsizetype(array.size()));
            for (const element entry : array) {
                Block block;
                if (!readBlock(entry, block))
                    return false;
                blocks.append(std::move(block));
            }
            document.blocks = std::move(blocks);
            seen |= hasBlocks;
        } else if (key == "createdAt") {
            if (!readNumber(item, document.createdAt))
                return false;
            seen |= hasCreatedAt;
        } else if (item.is_null()) {
            if (key == "updatedAt")
                document.updatedAt.reset();
            else if (key == "isPinned")
                document.isPinned.reset();
            else if (key == "isArchived")
                document.isArchived.reset();
        } else if (key == "updatedAt") {
            double time = 0;
            if (!readNumber(item, time))
                return false;
            document.updatedAt = time;
        } else if (key == "isPinned") {
            bool flag = false;
            if (!readBool(item, flag))
                return false;
            document.isPinned = flag;
        } else if (key == "isArchived") {
            bool flag = false;
            if (!readBool(item, flag))
                return false;
            document.isArchived = flag;
        }
    }
    return seen == all;
}

} // namespace

QByteArray encodeDocuments(const QList<TovraDocument>& documents)
{
    JsonWriter out(expectedSize(documents));
    out.literal("[");
    bool first = true;
    for (const TovraDocument& document : documents) {
        if (!first)
            out.literal(",");
        first = false;
        writeDocument(out, document);
    }
    out.literal("]");
    return out.finish();
}

std::optional<QList<TovraDocument>> decodeDocuments(const QByteArray& json)
{
    // simdjson reads up to SIMDJSON_PADDING bytes past the end of the text. A buffer
    // allocated with that much spare room (as StoreFile::load does) is parsed in place;
    // any other is copied into a padded one first.
    const size_t size = size_t(json.size());
    // data_ptr() only reads here; QByteArray offers no const accessor for the spare room.
    const qsizetype spare = const_cast<QByteArray&>(json).data_ptr().freeSpaceAtEnd();
    const bool padded = spare >= qsizetype(simdjson::SIMDJSON_PADDING);

    simdjson::dom::parser parser;
    element root;
    if (parser.parse(json.constData(), size, !padded).get(root))
        return std::nullopt;
    simdjson::dom::array array;
    if (root.get_array().get(array))
        return std::nullopt;

    QList<TovraDocument> documents;
    documents.reserve(qsizetype(array.size()));
    for (const element entry : array) {
        TovraDocument document;
        if (!readDocument(entry, document))
            return std::nullopt;
        documents.append(std::move(document));
    }
    return documents;
}
