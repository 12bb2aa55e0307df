// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three-way merge of the document list: what each kind of edit on either side
// becomes, where records go, conflicts, the fields of a record, what the result
// shares with its inputs, and lists that repeat ids.

#include "PictureSpill.h"
#include "Residency.h"
#include "StoreCodec.h"
#include "StoreMerge.h"
#include "TestRecords.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lists are written in a small notation: documents separated by ";", each a name and
// its blocks in brackets, separated by blanks; a block is name:text, optionally with a
// checklist {name:text,name+:text} ("+" marks an item done). A name stands for an id
// ("0" for the null id); a record the merge made up shows as "*".
//   "d[a:one b:two{i:milk,j+:eggs}];e[c:three]"
QUuid idOf(const QString& name)
{
    // The null id is handled before hashing, because a version 5 UUID made from "0" would be an
    // ordinary id and the rows about null ids would then test nothing special.
    if (name == u"0")
        return {};
    // A version 5 UUID is a hash of namespace and name, so a name gives the same id wherever it is
    // parsed. That is what lets base, ours and theirs be parsed separately and still hold records
    // that match.
    static const QUuid space = QUuid::fromString(QStringLiteral("6f1c3a52-0d6e-4c59-9a43-2b7e5c1d8f90"));
    return QUuid::createUuidV5(space, name);
}

// One table for the whole run, shared by all tests and not cleared between them. An id found here
// came from a test's input; nameOf() shows any other as "*", and conflictFault() takes it as one
// the merge made up.
QHash<QUuid, QString>& names()
{
    static QHash<QUuid, QString> known;
    return known;
}

// Ids used in a test's input have to come from here rather than straight from idOf(). An
// unregistered id would be rendered as "*", and conflictFault() would accept it as new.
QUuid named(const QString& name)
{
    const QUuid id = idOf(name);
    names().insert(id, name);
    return id;
}

QString nameOf(const QUuid& id)
{
    return names().value(id, QStringLiteral("*"));
}

// "j+:eggs" splits at its first colon into the name "j+" and the text "eggs"; the plus sets done
// and is cut off, leaving the name "j".
TodoItem parseTodo(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    QString name = text.left(colon);
    TodoItem item;
    item.done = name.endsWith(u'+');
    // The plus has to go before the id is made: "k" and "k+" must be one item in two states, or
    // ticking an item on one side would look like deleting it and adding another.
    if (item.done)
        name.chop(1);
    item.id = named(name);
    item.text = text.mid(colon + 1);
    return item;
}

// "s:list{i:milk}" becomes block "s" with the content "list" and one item. The first colon ends
// the name, so the colons inside the braces do not matter.
Block parseBlock(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    Block block;
    block.id = named(text.left(colon));
    QString content = text.mid(colon + 1);
    const qsizetype brace = content.indexOf(u'{');
    if (brace >= 0) {
        QList<TodoItem> items;
        // Takes what stands between the braces and expects the closing one to be the last
        // character. For "list{i:milk}" the size is 12 and brace is 4, so 12 - 4 - 2 = 6
        // characters are taken: "i:milk".
        const QString inner = content.mid(brace + 1, content.size() - brace - 2);
        for (const QString& item : inner.split(u',', Qt::SkipEmptyParts))
            items.append(parseTodo(item));
        // Set even when the braces are empty: "s:list{}" has a checklist without items, which is
        // not the same as a block with no checklist at all. render() keeps the two apart as well.
        block.todos = items;
        block.type = BlockType::Sticky;
        content.truncate(brace);
    }
    block.content = content;
    return block;
}

// An empty string gives an empty list, which the rows with "" as their base rely on. Since blanks
// separate blocks and commas separate items, no text written in this notation can contain either;
// hence "green_tea" in one of the rows.
QList<TovraDocument> parse(const QString& text)
{
    QList<TovraDocument> documents;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype bracket = part.indexOf(u'[');
        TovraDocument document;
        document.id = named(part.left(bracket).trimmed());
        // The same date for each parsed document, so that lists parsed separately do not differ in
        // a field the notation cannot show.
        document.createdAt = 1;
        // For "d[a:1 b:2]" the brackets stand at 1 and 9, so 9 - 1 - 1 = 7 characters are taken
        // from position 2: "a:1 b:2".
        const QString inner = part.mid(bracket + 1, part.lastIndexOf(u']') - bracket - 1);
        for (const QString& block : inner.split(u' ', Qt::SkipEmptyParts))
            document.blocks.append(parseBlock(block));
        documents.append(document);
    }
    return documents;
}

// Turns a list back into the notation of parse(), so expected results can be written as strings.
// Only names, order, block text and checklists appear; types, dates, flags and pictures do not, so
// two lists that render alike may still differ in those.
QString render(const QList<TovraDocument>& documents)
{
    QStringList parts;
    for (const TovraDocument& document : documents) {
        QStringList blocks;
        for (const Block& block : document.blocks) {
            QString text = nameOf(block.id) + u':' + block.content.toString();
            // Tests that a checklist is present, not that it has items: an empty one is written as
            // "{}", which the expected "*:yours{}" in cases_data() depends on.
            if (block.todos) {
                QStringList items;
                for (const TodoItem& item : *block.todos)
                    items << nameOf(item.id) + (item.done ? QStringLiteral("+:") : QStringLiteral(":"))
                            + item.text;
                text += u'{' + items.join(u',') + u'}';
            }
            blocks << text;
        }
        parts << nameOf(document.id) + u'[' + blocks.join(u' ') + u']';
    }
    return parts.join(u';');
}

// A pair of blocks is written "d:b>*": document, our block, their block. A pair of checklist items
// is written "d:s.i>*", with the block they share before the dot.
QString render(const QList<StoreMerge::Conflict>& conflicts)
{
    QStringList parts;
    for (const StoreMerge::Conflict& conflict : conflicts) {
        QString text = nameOf(conflict.documentId) + u':' + nameOf(conflict.ourBlockId);
        // Their item id tells the two kinds of conflict apart. Our item id would not do, since an
        // item in the input may itself have the null id.
        if (conflict.theirTodoId.isNull())
            text += u'>' + nameOf(conflict.theirBlockId);
        else
            text += u'.' + nameOf(conflict.ourTodoId) + u'>' + nameOf(conflict.theirTodoId);
        parts << text;
    }
    return parts.join(u',');
}

// Every conflict names a pair that stands together in the result, theirs (made up)
// right after ours. Returns what is wrong, or an empty string.
QString conflictFault(const QList<TovraDocument>& documents, const StoreMerge::Conflict& conflict)
{
    // Takes the first document with the id; a document that is missing from the result is a fault
    // of its own, reported before its blocks are looked at.
    const auto document = std::find_if(documents.cbegin(), documents.cend(),
        [&](const TovraDocument& d) { return d.id == conflict.documentId; });
    if (document == documents.cend())
        return QStringLiteral("no such document");
    const QList<Block>& blocks = document->blocks;
    if (conflict.theirTodoId.isNull()) {
        // Their version has to stand under an id of its own. If it kept an id from the input, two
        // blocks would share one id and a later merge could not tell which of them is meant.
        if (names().contains(conflict.theirBlockId))
            return QStringLiteral("their block's id is not new");
        // Ids may repeat in a hostile list: any block with our id will do.
        for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
            if (blocks[i].id == conflict.ourBlockId && blocks[i + 1].id == conflict.theirBlockId)
                return {};
        }
        return QStringLiteral("their block does not follow ours");
    }
    // Items are merged inside one block, so a conflict between items has to name the same block on
    // both sides.
    if (conflict.theirBlockId != conflict.ourBlockId)
        return QStringLiteral("a checklist item's pair names two blocks");
    if (names().contains(conflict.theirTodoId))
        return QStringLiteral("their item's id is not new");
    for (const Block& block : blocks) {
        const QList<TodoItem> items = block.todos.value_or(QList<TodoItem>());
        // The block's id is part of the loop condition, so blocks with another id are passed over,
        // and one without a checklist counts as having no items. Stopping at i + 1 keeps the look
        // at the next item within the list, also when it is empty.
        for (qsizetype i = 0; block.id == conflict.ourBlockId && i + 1 < items.size(); ++i) {
            if (items[i].id == conflict.ourTodoId && items[i + 1].id == conflict.theirTodoId)
                return {};
        }
    }
    return QStringLiteral("their item does not follow ours");
}

// A store with one document holding one block, fields set by name ("-": absent).
struct Fields {
    // Copying a Fields copies the document with its blocks shared until written to. block() goes
    // through the non-const operator[], which detaches first, so changing a copy leaves the
    // original as it was. It needs at least one block, which fieldsBase() provides.
    TovraDocument document;
    Block& block() { return document.blocks[0]; }
};

// The common starting point for the field tests: document "d" with the single block "a". Optional
// fields are left unset here, and each test copies the result before it changes anything.
Fields fieldsBase()
{
    Fields fields;
    fields.document.id = named(QStringLiteral("d"));
    fields.document.createdAt = 1;
    Block block;
    block.id = named(QStringLiteral("a"));
    block.content = QStringLiteral("text");
    fields.document.blocks = {block};
    return fields;
}

// Three states from one string: "-" is absent, "true" is true, and whatever else is given is
// false. Absent and false have to stay distinct, because the merge is tested on going from one to
// the other.
std::optional<bool> optionalBool(const QString& value)
{
    if (value == u"-")
        return std::nullopt;
    return value == u"true";
}

// Writes one field from its text form, the counterpart of fieldText(). A field name that is not
// listed ends the run through qFatal, so a misspelt row cannot pass by leaving all three sides
// equal.
void setField(Fields& fields, const QString& field, const QString& value)
{
    TovraDocument& document = fields.document;
    Block& block = fields.block();
    // The names given for type and space have to be ones the parsers know, because their results
    // are dereferenced without a check. "-" has a meaning only for the optional fields; as content
    // it is plain text.
    if (field == u"content")
        block.content = value;
    else if (field == u"type")
        block.type = *blockTypeFromString(value);
    else if (field == u"isFullWidth")
        block.isFullWidth = optionalBool(value);
    else if (field == u"bannerTitle")
        block.bannerTitle = value == u"-" ? std::nullopt : std::optional<QString>(value);
    else if (field == u"imageData")
        block.imageData
            = value == u"-" ? std::nullopt : std::optional<ImageData>(ImageData::fromBytes(value.toUtf8()));
    else if (field == u"space")
        document.space = *spaceFromString(value);
    else if (field == u"createdAt")
        document.createdAt = value.toDouble();
    else if (field == u"updatedAt")
        document.updatedAt = value == u"-" ? std::nullopt : std::optional<Timestamp>(value.toDouble());
    else if (field == u"isPinned")
        document.isPinned = optionalBool(value);
    else if (field == u"isArchived")
        document.isArchived = optionalBool(value);
    else
        qFatal("no field %s", qPrintable(field));
}

// Reads a field back in the form setField() takes, so a row's strings can be compared directly.
// The block index is there for conflicts, where block 0 holds our version and block 1 theirs.
// Names not tested for explicitly fall through to isArchived.
QString fieldText(const TovraDocument& document, int blockIndex, const QString& field)
{
    const Block& block = document.blocks[blockIndex];
    // TestRecords::optionalText() writes "absent" for a value that is not set; the callers below
    // turn that into the "-" used in the rows.
    const auto text = [](const std::optional<bool>& value) { return TestRecords::optionalText(value); };
    if (field == u"content")
        return block.content.toString();
    if (field == u"type")
        return blockTypeString(block.type);
    if (field == u"isFullWidth")
        return text(block.isFullWidth).replace(QStringLiteral("absent"), QStringLiteral("-"));
    if (field == u"bannerTitle")
        return block.bannerTitle.value_or(QStringLiteral("-"));
    if (field == u"imageData")
        return block.imageData ? QString::fromUtf8(block.imageData->bytes()) : QStringLiteral("-");
    if (field == u"space")
        return spaceString(document.space);
    // Whole numbers as small as those in the rows come back as they were written: "2" is stored as
    // a number and printed as "2" again.
    if (field == u"createdAt")
        return QString::number(document.createdAt);
    if (field == u"updatedAt")
        return document.updatedAt ? QString::number(*document.updatedAt) : QStringLiteral("-");
    if (field == u"isPinned")
        return text(document.isPinned).replace(QStringLiteral("absent"), QStringLiteral("-"));
    return text(document.isArchived).replace(QStringLiteral("absent"), QStringLiteral("-"));
}

// The store as another copy of the app would read it from its file: equal values,
// nothing shared.
QList<TovraDocument> reread(const QList<TovraDocument>& documents)
{
    // Going through the codec is what breaks the sharing; a plain copy of the list would share its
    // storage. The decoded value is dereferenced unchecked, as the input was encoded just before.
    return *decodeDocuments(encodeDocuments(documents));
}

} // namespace

// Qt Test runs the slots in the order they are declared and pairs cases() with cases_data() by
// name, so both names have to change together. The class is declared in a .cpp file, so its
// meta-object code comes in through the .moc include at the end.
class StoreMergeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cases_data();
    void cases();
    void fields_data();
    void fields();
    void fieldsChangedOnEachSideCombine();
    void unchangedRecordsShareTheirData();
    void writtenTextIsNeverLost();
    // Last: from then on large pictures go to the spill file.
    void spilledPicturesComparedLeaveMemory();
};

void StoreMergeTest::cases_data()
{
    // The columns have to be added before the first row, and each row streams its values in this
    // order; cases() then fetches them by these names.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<QString>("conflicts");

    const QString abc = QStringLiteral("d[a:1 b:2 c:3]");
    QTest::newRow("nothing changed") << abc << abc << abc << abc << "";
    // A new record is placed by what comes before it on its own side: x follows a on ours, y
    // follows c on theirs, and in the result both still do.
    QTest::newRow("added on each side") << abc << "d[a:1 x:X b:2 c:3]"
                                        << "d[a:1 b:2 c:3 y:Y]"
                                        << "d[a:1 x:X b:2 c:3 y:Y]"
                                        << "";
    // When both sides add after the same block, theirs goes directly behind that block and ours
    // follows: y stands next to a, and x comes after y.
    QTest::newRow("added after one block on each side") << abc << "d[a:1 x:X b:2 c:3]"
                                                        << "d[a:1 y:Y b:2 c:3]"
                                                        << "d[a:1 y:Y x:X b:2 c:3]"
                                                        << "";
    // With nothing before it on their side, y has no block to follow and goes to the top.
    QTest::newRow("theirs added at the top") << abc << abc << "d[y:Y a:1 b:2 c:3]"
                                             << "d[y:Y a:1 b:2 c:3]"
                                             << "";
    QTest::newRow("added / deleted") << abc << "d[a:1 b:2 c:3 x:X]"
                                     << "d[a:1 c:3]"
                                     << "d[a:1 c:3 x:X]"
                                     << "";
    QTest::newRow("deleted / unchanged") << abc << "d[a:1 c:3]" << abc << "d[a:1 c:3]"
                                         << "";
    QTest::newRow("unchanged / deleted") << abc << abc << "d[b:2 c:3]"
                                         << "d[b:2 c:3]"
                                         << "";
    // A change outweighs a deletion, whichever side made it. Otherwise "two" would vanish although
    // nobody who saw that text had deleted it; writtenTextIsNeverLost() checks the same rule with
    // random edits.
    QTest::newRow("deleted / changed keeps theirs") << abc << "d[a:1 c:3]"
                                                    << "d[a:1 b:two c:3]"
                                                    << "d[a:1 b:two c:3]"
                                                    << "";
    QTest::newRow("changed / deleted keeps ours") << abc << "d[a:1 b:two c:3]"
                                                  << "d[a:1 c:3]"
                                                  << "d[a:1 b:two c:3]"
                                                  << "";
    QTest::newRow("deleted on both") << abc << "d[a:1 c:3]"
                                     << "d[a:1 c:3]"
                                     << "d[a:1 c:3]"
                                     << "";
    // On their side y follows b, but b is gone from the result: ours deleted it and theirs left it
    // unchanged. The place is then found from the next block further up that is still there, which
    // is a.
    QTest::newRow("theirs added after a block ours deleted") << abc << "d[a:1 c:3]"
                                                             << "d[a:1 b:2 y:Y c:3]"
                                                             << "d[a:1 y:Y c:3]"
                                                             << "";
    QTest::newRow("changed / changed, different blocks") << abc << "d[a:one b:2 c:3]"
                                                         << "d[a:1 b:2 c:three]"
                                                         << "d[a:one b:2 c:three]"
                                                         << "";
    // Our version keeps the id b and its place; theirs is added right behind it under a new id, so
    // both texts survive and the conflict names the pair.
    QTest::newRow("changed / changed, one block") << abc << "d[a:1 b:mine c:3]"
                                                  << "d[a:1 b:yours c:3]"
                                                  << "d[a:1 b:mine *:yours c:3]"
                                                  << "d:b>*";
    // What counts is the resulting value, not that both sides differ from base: equal edits are
    // one edit, with no second block and no conflict.
    QTest::newRow("the same change on both") << abc << "d[a:1 b:same c:3]"
                                             << "d[a:1 b:same c:3]"
                                             << "d[a:1 b:same c:3]"
                                             << "";
    // On their side y follows b, yet here it has to go behind their version of b. Placed directly
    // after our b it would split the pair, and conflictFault() would report that their block does
    // not follow ours.
    QTest::newRow("conflict, then theirs added after it") << abc << "d[a:1 b:mine c:3]"
                                                          << "d[a:1 b:yours y:Y c:3]"
                                                          << "d[a:1 b:mine *:yours y:Y c:3]"
                                                          << "d:b>*";
    // Order and content are merged separately. Only theirs changed the order, so the result is c,
    // a, b; only ours changed the text of a, so a reads "one" at its new place.
    QTest::newRow("moved on theirs, changed on ours") << abc << "d[a:one b:2 c:3]"
                                                      << "d[c:3 a:1 b:2]"
                                                      << "d[c:3 a:one b:2]"
                                                      << "";
    QTest::newRow("moved on ours, changed on theirs") << abc << "d[c:3 a:1 b:2]"
                                                      << "d[a:1 b:two c:3]"
                                                      << "d[c:3 a:1 b:two]"
                                                      << "";
    // Their order c, a, b is taken first, and x then goes behind a, the block it follows on our
    // side. It moves along with its neighbour instead of keeping its position by number.
    QTest::newRow("moved on theirs, added on ours") << abc << "d[a:1 x:X b:2 c:3]"
                                                    << "d[c:3 a:1 b:2]"
                                                    << "d[c:3 a:1 x:X b:2]"
                                                    << "";
    // Both sides changed the order, so ours is kept: b, a, c. On theirs y follows c, so it goes
    // behind c here as well and ends up last.
    QTest::newRow("moved on both: ours, with their addition") << abc << "d[b:2 a:1 c:3]"
                                                              << "d[a:1 c:3 y:Y b:2]"
                                                              << "d[b:2 a:1 c:3 y:Y]"
                                                              << "";
    QTest::newRow("moved on theirs, conflict") << abc << "d[a:mine b:2 c:3]"
                                               << "d[b:2 c:3 a:yours]"
                                               << "d[b:2 c:3 a:mine *:yours]"
                                               << "d:a>*";
    QTest::newRow("one block added on both, same text") << abc << "d[a:1 x:X b:2 c:3]"
                                                        << "d[a:1 x:X b:2 c:3]"
                                                        << "d[a:1 x:X b:2 c:3]"
                                                        << "";
    // Block x is not in base, so there is no earlier text to show which side changed it. Two
    // different texts under one new id are therefore a conflict, as if both had changed it.
    QTest::newRow("one block added on both, different text") << abc << "d[a:1 x:mine b:2 c:3]"
                                                             << "d[a:1 x:yours b:2 c:3]"
                                                             << "d[a:1 x:mine *:yours b:2 c:3]"
                                                             << "d:x>*";

    const QString list = QStringLiteral("d[s:list{i:milk,j:eggs,k:tea}]");
    // Items follow the rules for blocks. Theirs changed i to "oat" and ticked k, so both are
    // taken; j, deleted on ours and unchanged on theirs, goes. Both sides add after k, so their n
    // comes before our m.
    QTest::newRow("checklist: added, deleted, changed") << list << "d[s:list{i:milk,k:tea,m:jam}]"
                                                        << "d[s:list{i:oat,j:eggs,k+:tea,n:rice}]"
                                                        << "d[s:list{i:oat,k+:tea,n:rice,m:jam}]"
                                                        << "";
    QTest::newRow("checklist: one item changed on both") << list << "d[s:list{i:oat,j:eggs,k:tea}]"
                                                         << "d[s:list{i:soy,j:eggs,k:tea}]"
                                                         << "d[s:list{i:oat,*:soy,j:eggs,k:tea}]"
                                                         << "d:s.i>*";
    // Within an item, done and text are separate fields: the tick from ours and the word from
    // theirs combine in "i+:oat", and no conflict arises.
    QTest::newRow("checklist: done on one side, text on the other")
        << list << "d[s:list{i+:milk,j:eggs,k:tea}]"
        << "d[s:list{i:oat,j:eggs,k:tea}]"
        << "d[s:list{i+:oat,j:eggs,k:tea}]"
        << "";
    // Ours emptied the checklist. Items i and k are unchanged on theirs, so they go; j was ticked
    // there, which is a change, so it comes back.
    QTest::newRow("checklist: deleted / changed keeps theirs") << list << "d[s:list{}]"
                                                               << "d[s:list{i:milk,j+:eggs,k:tea}]"
                                                               << "d[s:list{j+:eggs}]"
                                                               << "";
    QTest::newRow("checklist: moved on theirs, changed on ours")
        << list << "d[s:list{i:milk,j:eggs,k:green_tea}]"
        << "d[s:list{k:tea,i:milk,j:eggs}]"
        << "d[s:list{k:green_tea,i:milk,j:eggs}]"
        << "";
    // Only the block's text is in conflict; the items merge once, in our block, with their tick on
    // j and our new m. Their copy has an empty checklist, so no item appears twice.
    QTest::newRow("block text on both, checklist merged in place")
        << list << "d[s:mine{i:milk,j:eggs,k:tea,m:jam}]"
        << "d[s:yours{i:milk,j+:eggs,k:tea}]"
        << "d[s:mine{i:milk,j+:eggs,k:tea,m:jam} *:yours{}]"
        << "d:s>*";

    const QString two = QStringLiteral("d[a:1];e[b:2]");
    QTest::newRow("documents added on each side") << two << "d[a:1];n[x:X];e[b:2]"
                                                  << "d[a:1];e[b:2];m[y:Y]"
                                                  << "d[a:1];n[x:X];e[b:2];m[y:Y]"
                                                  << "";
    QTest::newRow("their new document after its predecessor") << two << two << "m[y:Y];d[a:1];e[b:2]"
                                                              << "m[y:Y];d[a:1];e[b:2]"
                                                              << "";
    // The rule for blocks, one level up: a document deleted on ours returns if theirs changed
    // something in it, and it returns to its place before e.
    QTest::newRow("document deleted / changed keeps theirs") << two << "e[b:2]"
                                                             << "d[a:one];e[b:2]"
                                                             << "d[a:one];e[b:2]"
                                                             << "";
    QTest::newRow("document changed / deleted keeps ours") << two << "d[a:one x:X];e[b:2]"
                                                           << "e[b:2]"
                                                           << "d[a:one x:X];e[b:2]"
                                                           << "";
    QTest::newRow("document deleted / unchanged") << two << "e[b:2]" << two << "e[b:2]"
                                                  << "";
    // Here documents differ from blocks and items: when only theirs moved documents, our order
    // still stands, and the result counts as unchanged.
    QTest::newRow("documents moved on theirs keep ours' order") << two << two << "e[b:2];d[a:1]" << two << "";
    // With no document in base, the two versions are merged as if base had held an empty one.
    // Block a is equal on both sides and appears once, y comes in behind a, and x has two texts
    // and gives a conflict.
    QTest::newRow("one document added on both") << ""
                                                << "d[a:1 x:mine]"
                                                << "d[a:1 y:Y x:yours]"
                                                << "d[a:1 y:Y x:mine *:yours]"
                                                << "d:x>*";
    QTest::newRow("one document added on both, the same") << ""
                                                          << "d[a:1]"
                                                          << "d[a:1]"
                                                          << "d[a:1]"
                                                          << "";

    // A hand-edited file may repeat ids or use the null id; the reader takes it. A
    // repeated id is matched by occurrence, and in a list the merge builds its repeats
    // get ids of their own (made up, so "*").
    QTest::newRow("repeated block id") << "d[a:1 a:2]"
                                       << "d[a:one a:2]"
                                       << "d[a:1 a:two]"
                                       << "d[a:one *:two]"
                                       << "";
    // Ours equals base, so their list is taken as it is rather than built anew, and the repeated
    // id a stays in it.
    QTest::newRow("repeated block id added on theirs") << "d[a:1]"
                                                       << "d[a:1]"
                                                       << "d[a:1 a:again]"
                                                       << "d[a:1 a:again]"
                                                       << "";
    // The second a on each side is the same record by occurrence, and both sides changed it. As a
    // repeat in a built list our version gets a new id too, so the conflict reads "d:*>*" with
    // made-up ids on both ends.
    QTest::newRow("repeated block id, conflict") << "d[a:1 a:2]"
                                                 << "d[a:1 a:mine]"
                                                 << "d[a:1 a:yours]"
                                                 << "d[a:1 *:mine *:yours]"
                                                 << "d:*>*";
    // Null ids are matched by occurrence like any repeated id: the first keeps the null id, and
    // the second and third get ids of their own.
    QTest::newRow("null block ids") << "d[0:1 0:2]"
                                    << "d[0:one 0:2]"
                                    << "d[0:1 0:2 0:three]"
                                    << "d[0:one *:2 *:three]"
                                    << "";
    // The second d is matched with the second d of the other lists, so "two" lands in the right
    // document, which then gets a new id as a repeat.
    QTest::newRow("repeated document id") << "d[a:1];d[b:2]"
                                          << "d[a:one];d[b:2]"
                                          << "d[a:1];d[b:two]"
                                          << "d[a:one];*[b:two]"
                                          << "";
    // The second i is a repeat and gets a new id. The item "0:3" is the only one with the null id,
    // so it keeps it: a null id is replaced only when it repeats.
    QTest::newRow("repeated checklist item id") << "d[s:list{i:1,i:2}]"
                                                << "d[s:list{i:one,i:2}]"
                                                << "d[s:list{i:1,i:two,0:3}]"
                                                << "d[s:list{i:one,*:two,0:3}]"
                                                << "";
}

void StoreMergeTest::cases()
{
    QFETCH(QString, base);
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, merged);
    QFETCH(QString, conflicts);
    // Each list is parsed on its own, so equal records have equal values but separate storage, as
    // they would when read from different files.
    const QList<TovraDocument> baseList = parse(base);
    const QList<TovraDocument> ourList = parse(ours);
    const QList<TovraDocument> theirList = parse(theirs);

    const StoreMerge::Result result = StoreMerge::merge(baseList, ourList, theirList);
    QCOMPARE(render(result.documents), merged);
    QCOMPARE(render(result.conflicts), conflicts);
    for (const StoreMerge::Conflict& conflict : result.conflicts)
        QVERIFY2(conflictFault(result.documents, conflict).isEmpty(),
            qPrintable(conflictFault(result.documents, conflict)));
    // tookTheirs has to say exactly whether the result differs from ours. For "unchanged /
    // deleted" it is true, as their deletion of a came in; for "deleted / unchanged" the result is
    // our list and it is false.
    QCOMPARE(result.tookTheirs, !TestRecords::difference(result.documents, ourList).isEmpty());

    // The merge is symmetric but for the order and which version stays in place: the
    // sides swapped give the same blocks, so no text depends on which side is ours.
    const StoreMerge::Result swapped = StoreMerge::merge(baseList, theirList, ourList);
    // Collects the texts of blocks and items with their document's name, then sorts them, so
    // order, ids and ticks do not count but the number of times a text occurs does. A conflict
    // gives "d/mine" and "d/yours" whichever side is passed as ours.
    const auto texts = [](const QList<TovraDocument>& documents) {
        QStringList all;
        for (const TovraDocument& document : documents) {
            for (const Block& block : document.blocks) {
                all << nameOf(document.id) + u'/' + block.content.toString();
                for (const TodoItem& item : block.todos.value_or(QList<TodoItem>()))
                    all << nameOf(document.id) + u'/' + item.text;
            }
        }
        all.sort();
        return all;
    };
    QCOMPARE(texts(swapped.documents), texts(result.documents));

    // Once merged, the same change from theirs brings nothing more.
    if (result.conflicts.isEmpty()) {
        // Left out after a conflict, since base stays the same: our b would still read "mine" and
        // theirs "yours" against "2", and the merge would add their version once more. Rows
        // without one must give the same list again and report nothing taken.
        const StoreMerge::Result again = StoreMerge::merge(baseList, result.documents, theirList);
        QCOMPARE(render(again.documents), merged);
        QVERIFY(!again.tookTheirs);
    }
}

void StoreMergeTest::fields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("merged");
    // This column is a bool, so rows have to stream false or true here; the other values are
    // strings, in the form setField() reads and fieldText() writes.
    QTest::addColumn<bool>("conflict"); // then theirs follows in a block of its own

    QTest::newRow("content on theirs") << "content"
                                       << "x"
                                       << "x"
                                       << "y"
                                       << "y" << false;
    QTest::newRow("content on both") << "content"
                                     << "x"
                                     << "y"
                                     << "z"
                                     << "y" << true;
    QTest::newRow("type on ours") << "type"
                                  << "textSmall"
                                  << "quote"
                                  << "textSmall"
                                  << "quote" << false;
    // When both sides change the type, ours stays and nothing is reported. Content, banner title
    // and picture are the fields whose clash gives a conflict and a second block, because there
    // something written or inserted would otherwise be lost.
    QTest::newRow("type on both: ours") << "type"
                                        << "textSmall"
                                        << "quote"
                                        << "code"
                                        << "quote" << false;
    QTest::newRow("full width on theirs") << "isFullWidth"
                                          << "-"
                                          << "-"
                                          << "true"
                                          << "true" << false;
    QTest::newRow("full width on both: ours") << "isFullWidth"
                                              << "-"
                                              << "false"
                                              << "true"
                                              << "false" << false;
    QTest::newRow("banner title on theirs") << "bannerTitle"
                                            << "-"
                                            << "-"
                                            << "Dawn"
                                            << "Dawn" << false;
    QTest::newRow("banner title on both") << "bannerTitle"
                                          << "Dawn"
                                          << "Dusk"
                                          << "Noon"
                                          << "Dusk" << true;
    QTest::newRow("picture on theirs") << "imageData"
                                       << "png1"
                                       << "png1"
                                       << "png2"
                                       << "png2" << false;
    // Being absent is a value like any other: removing the picture is a change on ours, theirs
    // left it alone, so it stays removed.
    QTest::newRow("picture removed on ours") << "imageData"
                                             << "png1"
                                             << "-"
                                             << "png1"
                                             << "-" << false;
    QTest::newRow("picture on both") << "imageData"
                                     << "png1"
                                     << "png2"
                                     << "png3"
                                     << "png2" << true;
    // The two pictures are made separately from the same bytes, so they have to be recognised as
    // equal by what they contain, not by sharing storage.
    QTest::newRow("picture, the same on both") << "imageData"
                                               << "png1"
                                               << "png2"
                                               << "png2"
                                               << "png2" << false;
    QTest::newRow("space on theirs") << "space"
                                     << "work"
                                     << "work"
                                     << "journal"
                                     << "journal" << false;
    QTest::newRow("space on both: ours") << "space"
                                         << "work"
                                         << "ideas"
                                         << "journal"
                                         << "ideas" << false;
    QTest::newRow("created on theirs") << "createdAt"
                                       << "1"
                                       << "1"
                                       << "2"
                                       << "2" << false;
    QTest::newRow("pinned on theirs") << "isPinned"
                                      << "-"
                                      << "-"
                                      << "true"
                                      << "true" << false;
    QTest::newRow("unpinned on ours") << "isPinned"
                                      << "true"
                                      << "false"
                                      << "true"
                                      << "false" << false;
    QTest::newRow("archived on theirs") << "isArchived"
                                        << "false"
                                        << "false"
                                        << "true"
                                        << "true" << false;
    // For this field the later date is taken rather than ours: from 5, with 6 on ours and 7 on
    // theirs, the result is 7. Both sides changed it, yet there is no conflict.
    QTest::newRow("updated: theirs later") << "updatedAt"
                                           << "5"
                                           << "6"
                                           << "7"
                                           << "7" << false;
    QTest::newRow("updated: ours later") << "updatedAt"
                                         << "5"
                                         << "9"
                                         << "7"
                                         << "9" << false;
    // Another machine's clock may be behind: its change still does not move the date back.
    QTest::newRow("updated: theirs earlier") << "updatedAt"
                                             << "5"
                                             << "5"
                                             << "4"
                                             << "5" << false;
    // An absent date counts as earlier than any that is set, so their 3 is taken.
    QTest::newRow("updated: absent on ours") << "updatedAt"
                                             << "-"
                                             << "-"
                                             << "3"
                                             << "3" << false;
    QTest::newRow("updated: absent on theirs") << "updatedAt"
                                               << "-"
                                               << "8"
                                               << "-"
                                               << "8" << false;
}

void StoreMergeTest::fields()
{
    QFETCH(QString, field);
    QFETCH(QString, base);
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, merged);
    QFETCH(bool, conflict);
    Fields baseFields = fieldsBase();
    // Set on base before the copies are made, so all three sides agree on the type and the picture
    // is the only difference between them.
    if (field == u"imageData")
        baseFields.block().type = BlockType::Image;
    setField(baseFields, field, base);
    // Both sides start as copies of base, so a row changes one field alone, and a side whose value
    // equals base's counts as unchanged.
    Fields ourFields = baseFields;
    setField(ourFields, field, ours);
    Fields theirFields = baseFields;
    setField(theirFields, field, theirs);

    const StoreMerge::Result result
        = StoreMerge::merge({baseFields.document}, {ourFields.document}, {theirFields.document});
    QCOMPARE(result.documents.size(), 1);
    const TovraDocument& document = result.documents[0];
    QCOMPARE(fieldText(document, 0, field), merged);
    QCOMPARE(document.blocks[0].id, baseFields.block().id);
    // A conflict adds their version as a second block even when the field is one of block 0's own;
    // without a conflict the number of blocks must not change.
    QCOMPARE(document.blocks.size(), conflict ? 2 : 1);
    QCOMPARE(result.conflicts.size(), conflict ? 1 : 0);
    if (conflict) {
        QCOMPARE(fieldText(document, 1, field), theirs);
        // The item ids are left out and so stay null, which marks this as a conflict between
        // blocks.
        QCOMPARE(result.conflicts[0],
            (StoreMerge::Conflict {document.id, document.blocks[0].id, document.blocks[1].id}));
        QVERIFY(document.blocks[1].id != document.blocks[0].id);
    }
    // For "content on both" the merged value "y" equals ours, yet their block was added, so the
    // conflict alone makes this true. For "updated: theirs earlier" the result is our 5 and
    // nothing was taken.
    QCOMPARE(result.tookTheirs, merged != ours || conflict);
}

// Each side changed other fields of one record: both changes are kept, and that is
// no conflict.
void StoreMergeTest::fieldsChangedOnEachSideCombine()
{
    const Fields base = fieldsBase();
    Fields ours = base;
    setField(ours, QStringLiteral("type"), QStringLiteral("quote"));
    setField(ours, QStringLiteral("isPinned"), QStringLiteral("true"));
    // Both sides change the date as well, which has to be settled by the later one, 12, without
    // turning the merge into a conflict.
    setField(ours, QStringLiteral("updatedAt"), QStringLiteral("10"));
    Fields theirs = base;
    setField(theirs, QStringLiteral("content"), QStringLiteral("their words"));
    setField(theirs, QStringLiteral("isArchived"), QStringLiteral("true"));
    setField(theirs, QStringLiteral("updatedAt"), QStringLiteral("12"));

    const StoreMerge::Result result = StoreMerge::merge({base.document}, {ours.document}, {theirs.document});
    QVERIFY(result.conflicts.isEmpty());
    QCOMPARE(result.documents.size(), 1);
    const TovraDocument& merged = result.documents[0];
    QCOMPARE(merged.blocks.size(), 1);
    QCOMPARE(merged.blocks[0].type, BlockType::Quote);
    QCOMPARE(merged.blocks[0].content.toString(), QStringLiteral("their words"));
    // Comparing the optional itself with true fails for an absent value too, so a flag that was
    // dropped does not pass unnoticed.
    QVERIFY(merged.isPinned == true);
    QVERIFY(merged.isArchived == true);
    QVERIFY(merged.updatedAt == 12.0);
}

// The merge copies records, never rebuilds them: what did not change shares its
// storage (and a picture its bytes) with the side it came from, and a store read
// again from its file, equal but not shared, counts as unchanged.
void StoreMergeTest::unchangedRecordsShareTheirData()
{
    // Block p has a name and an empty text, as its picture is added below. Document f is there for
    // the date alone; its blocks are the same on all sides.
    QList<TovraDocument> store = parse(QStringLiteral("d[a:1 p: c:3];e[x:X];f[y:Y]"));
    store[2].updatedAt = 100;
    store[0].blocks[1].type = BlockType::Image;
    store[0].blocks[1].imageData = ImageData::fromBytes(QByteArray(4096, 'p'));
    const QList<TovraDocument> base = reread(store);

    // A copy of base shares everything with it until the next line detaches the parts it writes
    // to, while theirs, read through the codec, shares nothing with either. A pointer found in the
    // result therefore shows which side a record came from.
    QList<TovraDocument> ours = base;
    ours[1].blocks[0].content = QStringLiteral("our X");
    QList<TovraDocument> theirs = reread(base);
    theirs[0].blocks[0].content = QStringLiteral("their 1");

    // A clock behind ours: theirs only moved a date back, which the merge does not take.
    theirs[2].updatedAt = 50;

    // Each side changed a document of its own: both are taken whole.
    StoreMerge::Result result = StoreMerge::merge(base, ours, theirs);
    QCOMPARE(render(result.documents), QStringLiteral("d[a:their 1 p: c:3];e[x:our X];f[y:Y]"));
    // Equal addresses mean one shared storage. constData() is needed here, because data() would
    // detach a shared list and return the address of a fresh copy.
    QCOMPARE(result.documents[0].blocks.constData(), theirs[0].blocks.constData());
    QCOMPARE(result.documents[1].blocks.constData(), ours[1].blocks.constData());
    QCOMPARE(result.documents[2].blocks.constData(), ours[2].blocks.constData());
    QVERIFY(result.documents[2].updatedAt == 100.0);

    // Both changed one document: its unchanged blocks are ours', shared.
    ours[0].blocks[2].content = QStringLiteral("our 3");
    result = StoreMerge::merge(base, ours, theirs);
    QCOMPARE(render(result.documents), QStringLiteral("d[a:their 1 p: c:our 3];e[x:our X];f[y:Y]"));
    const QList<Block>& blocks = result.documents[0].blocks;
    // Block by block now: a comes from theirs and c from ours. The picture is equal on both sides
    // but stored twice, and the copy kept has to be ours.
    QCOMPARE(blocks[0].content.identity(), theirs[0].blocks[0].content.identity());
    QCOMPARE(blocks[1].imageData->identity(), ours[0].blocks[1].imageData->identity());
    QCOMPARE(blocks[2].content.identity(), ours[0].blocks[2].content.identity());

    // Pictures changed on both: each side's stays its own, no bytes copied.
    ours = base;
    ours[0].blocks[1].imageData = ImageData::fromBytes(QByteArray(4096, 'o'));
    theirs = reread(base);
    theirs[0].blocks[1].imageData = ImageData::fromBytes(QByteArray(4096, 't'));
    result = StoreMerge::merge(base, ours, theirs);
    QCOMPARE(result.conflicts.size(), 1);
    // Our picture stays in block 1 and theirs is in the added block 2, each still the very object
    // its side passed in.
    QCOMPARE(result.documents[0].blocks[1].imageData->identity(), ours[0].blocks[1].imageData->identity());
    QCOMPARE(result.documents[0].blocks[2].imageData->identity(), theirs[0].blocks[1].imageData->identity());

    // Theirs read anew but the same as base: nothing came in, and the result is ours.
    ours = base;
    ours[1].blocks[0].content = QStringLiteral("our X");
    result = StoreMerge::merge(base, ours, reread(base));
    QVERIFY(!result.tookTheirs);
    QVERIFY(result.conflicts.isEmpty());
    // Here the whole list is shared, not just its documents. Do not index result.documents or ours
    // between the merge and this check: on these non-const lists operator[] would detach and the
    // addresses would differ.
    QCOMPARE(result.documents.constData(), ours.constData());

    // Both made the same edit, each in its own copy: ours stays, shared.
    theirs = reread(ours);
    // Theirs now holds the same edit as ours without sharing it, so the merge has to compare
    // values on both sides before it can keep our list untouched.
    result = StoreMerge::merge(base, ours, theirs);
    QVERIFY(!result.tookTheirs);
    QCOMPARE(result.documents.constData(), ours.constData());
}

// Random edits on both sides of small stores whose few ids repeat: whatever text
// either side wrote is in the result, and merging the result with theirs again
// brings nothing new when there was no conflict.
void StoreMergeTest::writtenTextIsNeverLost()
{
    // The fixed seed gives the same edits on each run, so the round number in a failure message is
    // enough to find the case again. Adding or reordering random calls changes all the rounds
    // after it.
    QRandomGenerator random(29);
    int written = 0;
    // No text is handed out twice, in any round, so a text missing from the result cannot be
    // hidden by an equal one written elsewhere.
    const auto newText = [&written] { return QStringLiteral("w%1").arg(++written); };
    const QStringList ids {
        QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Four names for all records make repeated ids common, the null id among them. named() also
    // registers them, which conflictFault() needs to tell made-up ids from these.
    const auto someId = [&] { return named(ids[int(random.bounded(qsizetype(ids.size())))]); };
    const auto newBlock = [&] {
        Block block;
        block.id = someId();
        block.content = newText();
        if (random.bounded(3) == 0)
            block.todos = QList<TodoItem> {TodoItem {someId(), newText(), false}};
        return block;
    };
    // Takes the list by value and returns it, so the base passed in is unchanged and both sides
    // can start from it. One call makes one to four edits, as n starts at 0 to 3 and the loop
    // includes 0.
    const auto edit = [&](QList<TovraDocument> documents) {
        for (int n = int(random.bounded(4)); n >= 0; --n) {
            const int what = int(random.bounded(7));
            // An empty list gets a document whatever was drawn, so the indexing further down has
            // something to pick from.
            if (what == 0 || documents.isEmpty()) {
                TovraDocument document;
                document.id = someId();
                document.blocks = {newBlock()};
                // The + 1 makes the position behind the last document possible too, and position 0
                // in an empty list.
                documents.insert(random.bounded(documents.size() + 1), document);
                continue;
            }
            TovraDocument& document = documents[random.bounded(documents.size())];
            QList<Block>& blocks = document.blocks;
            if (what == 1) {
                // document and blocks refer into this list, so nothing after the removal may use
                // them in this turn of the loop.
                documents.removeAt(random.bounded(documents.size()));
            } else if (what == 2 || blocks.isEmpty()) {
                // Also taken when the document has no blocks, which guarantees the branches below
                // at least one to remove, change or move.
                blocks.insert(random.bounded(blocks.size() + 1), newBlock());
            } else if (what == 3) {
                blocks.removeAt(random.bounded(blocks.size()));
            } else if (what == 4) {
                blocks[random.bounded(blocks.size())].content = newText();
            } else if (what == 5) {
                blocks.move(random.bounded(blocks.size()), random.bounded(blocks.size()));
            } else {
                Block& block = blocks[random.bounded(blocks.size())];
                // This is a copy, empty if the block had no checklist, so the change takes effect
                // only when it is assigned back at the end of the branch.
                QList<TodoItem> items = block.todos.value_or(QList<TodoItem>());
                if (!items.isEmpty() && random.bounded(2) == 0)
                    items[random.bounded(items.size())].text = newText();
                else
                    items.insert(random.bounded(items.size() + 1), TodoItem {someId(), newText(), false});
                block.todos = items;
            }
        }
        return documents;
    };
    // A set is enough here: the question is whether a text is present at all, not where or how
    // often.
    const auto textsOf = [](const QList<TovraDocument>& documents) {
        QSet<QString> texts;
        for (const TovraDocument& document : documents) {
            for (const Block& block : document.blocks) {
                texts.insert(block.content.toString());
                for (const TodoItem& item : block.todos.value_or(QList<TodoItem>()))
                    texts.insert(item.text);
            }
        }
        return texts;
    };

    for (int round = 0; round < 3000; ++round) {
        // Two calls on an empty list give base two to eight edits, so it usually has a few records
        // for the sides to disagree on.
        const QList<TovraDocument> base = edit(edit({}));
        const QList<TovraDocument> ours = edit(base);
        const QList<TovraDocument> theirs = edit(base);
        const StoreMerge::Result result = StoreMerge::merge(base, ours, theirs);
        const QSet<QString> merged = textsOf(result.documents);
        // Texts already in base are left out of the check, because a side may rightly delete them.
        const QSet<QString> before = textsOf(base);
        for (const QSet<QString>& side : {textsOf(ours), textsOf(theirs)}) {
            for (const QString& text : side) {
                // If ours rewrites w3 as w9 while theirs deletes that block, w9 is not in base and
                // must be in the result. A text that was written and then removed again within one
                // side's edits is in neither side and is not asked for.
                if (!before.contains(text) && !merged.contains(text))
                    QFAIL(qPrintable(
                        QStringLiteral("round %1 lost \"%2\": base %3, ours %4, theirs %5, merged %6")
                            .arg(round)
                            .arg(
                                text, render(base), render(ours), render(theirs), render(result.documents))));
            }
        }
        for (const StoreMerge::Conflict& conflict : result.conflicts)
            QVERIFY2(conflictFault(result.documents, conflict).isEmpty(),
                qPrintable(QStringLiteral("round %1: %2 in %3")
                               .arg(round)
                               .arg(conflictFault(result.documents, conflict), render(result.documents))));
        if (result.conflicts.isEmpty()) {
            // Checked only without conflicts, for the reason given in cases(). The made-up ids of
            // the first result come in as ours here, and they must not make the merge see
            // something new.
            const StoreMerge::Result again = StoreMerge::merge(base, result.documents, theirs);
            QVERIFY2(!again.tookTheirs,
                qPrintable(QStringLiteral("round %1: base %2, ours %3, theirs %4: %5 became %6")
                               .arg(round)
                               .arg(render(base), render(ours), render(theirs), render(result.documents),
                                   render(again.documents))));
        }
    }
}

// Pictures read from two files are compared by their text; where that text lies in
// the spill file, what the comparison read leaves the app's memory again.
void StoreMergeTest::spilledPicturesComparedLeaveMemory()
{
    // In the build tree rather than /tmp, which may be in memory.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/spill-XXXXXX"));
    QVERIFY(folder.isValid());
    // On such a file system the file's own pages are memory, so the checks at the end could not
    // show the text leaving it.
    if (inMemoryFileSystem(folder.path()))
        QSKIP("the build tree is on a file system in memory");
    PictureSpill::setFolder(folder.path());
    QList<TovraDocument> store = parse(QStringLiteral("d[a:1 p:]"));
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    // Fills the megabyte with a pattern that repeats after 251 bytes: 0, 7, 14 and so on, with i =
    // 36 giving 252 % 251 = 1. The array starts uninitialised, so each byte has to be written.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    store[0].blocks[1].type = BlockType::Image;
    store[0].blocks[1].imageData = ImageData::fromBytes(bytes);
    // Both are read on their own, so the two pictures are equal but not one object, and the merge
    // has to compare what they hold.
    const QList<TovraDocument> base = reread(store);
    const QList<TovraDocument> theirs = reread(store);
    // The texts are looked at only after this call, because the checks below need them to lie in
    // the spill file already.
    PictureSpill::finishPending();
    const QByteArray baseText = base[0].blocks[1].imageData->base64();
    const QByteArray theirText = theirs[0].blocks[1].imageData->base64();
    // Makes sure the test has its subject: for a text in ordinary memory the residency checks
    // below would say nothing about the spill file.
    QVERIFY(PictureSpill::isSpilled(baseText.constData()));
    QVERIFY(PictureSpill::isSpilled(theirText.constData()));

    // The picture in ours is base's own; the edit is in the other block. Ours thus differs from
    // base, and the document has to be merged with their equal but separate copy.
    QList<TovraDocument> ours = base;
    ours[0].blocks[0].content = QStringLiteral("one");
    const StoreMerge::Result result = StoreMerge::merge(base, ours, theirs);
    QVERIFY(!result.tookTheirs);
    // Both texts were read to be compared, so both have to be out again. The two QByteArrays are
    // kept until here so that the addresses being asked about remain valid.
    QCOMPARE(residentKiB(baseText), 0);
    QCOMPARE(residentKiB(theirText), 0);
}

// Entry point for a runner that calls several test classes, in place of a main() here. Returns
// what qExec() does: 0 when all passed, otherwise the number of failures.
int runStoreMergeTests(int argc, char** argv)
{
    StoreMergeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storemerge.moc"
