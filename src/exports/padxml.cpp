/*
 * Holds a PAD file as a tree of nodes: Parse builds it, Value and SetValue reach an element by its
 * path from the root with slashes between the names, and ToXml writes it out indented. Elements
 * and attributes the PAD tables do not know stay in the tree, as do comments inside or before the
 * root. An element counts as a leaf, and so has a value, while it holds no other element; reading,
 * setting and writing all rest on that test.
 */
#include "exports/padxml.h"

#include "exports/padfacts.h"
#include "exports/padtext.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kRoot = QStringLiteral("XML_DIZ_INFO");

// Where each path of the PAD tables stands in a file: a section stands
// where its first element does.
int TableRank(const QString& path)
{
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> r;
        int rank = 0;
        for (const PadElement& e : PadElements()) {
            const QStringList parts = e.path.split(u'/');
            for (qsizetype n = 1; n <= parts.size(); ++n) {
                const QString prefix = parts.mid(0, n).join(u'/');
                // The first path to use a prefix sets its rank. If the first two paths are
                // XML_DIZ_INFO/A/x and XML_DIZ_INFO/A/y, then the root, A and x get 0 and y gets
                // 1.
                if (!r.contains(prefix))
                    r.insert(prefix, rank);
            }
            ++rank;
        }
        return r;
    }();
    // Ranks start at 0, so -1 marks a path the tables do not have.
    return ranks.value(path, -1);
}

bool IsBlank(const QString& text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// PAD elements stand four deep; a file nested far deeper is no PAD file,
// and reading it element within element would exhaust the stack.
constexpr int kMaxDepth = 64;

// Reads the children of the element the reader has just opened, up to its
// end.
void ReadChildren(QXmlStreamReader& reader, PadNode& parent, int depth)
{
    QString characters;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // The root is read with depth 1, so 64 levels are accepted and an element on level 65
            // is refused. The raised error also makes atEnd true, which ends the loops of all
            // outer calls.
            if (depth >= kMaxDepth) {
                reader.raiseError(
                    QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth));
                return;
            }
            PadNode child;
            child.name = reader.name().toString();
            child.attributes = reader.attributes();
            ReadChildren(reader, child, depth + 1);
            parent.children.append(child);
        } else if (reader.isCharacters()) {
            // The reader may hand over one text in several pieces, for example around a comment,
            // so they are joined.
            characters += reader.text();
        } else if (reader.isComment()) {
            parent.children.append(
                {PadNode::Kind::Comment, QString(), {}, reader.text().toString(), {}});
        } else if (reader.isEndElement()) {
            break;
        }
    }
    // Only at the end tag is it known whether the element is a leaf. Comments do not count: x, a
    // comment and y give the text "xy" and one comment child.
    bool hasElements = false;
    for (const PadNode& child : parent.children)
        hasElements = hasElements || child.kind == PadNode::Kind::Element;
    if (!hasElements)
        parent.text = characters;
    else if (!IsBlank(characters)) // text between elements is rare; it is kept
        parent.children.append({PadNode::Kind::Text, QString(), {}, characters.trimmed(), {}});
}

const PadNode* FindChild(const PadNode& parent, const QString& name)
{
    // The first element of that name wins. ChildFor chooses the same way, so SetValue changes the
    // element that Value reads.
    for (const PadNode& child : parent.children) {
        if (child.kind == PadNode::Kind::Element && child.name == name)
            return &child;
    }
    return nullptr;
}

// The child of that name, made where the tables place it when there is none.
PadNode& ChildFor(PadNode& parent, const QString& parentPath, const QString& name)
{
    for (PadNode& child : parent.children) {
        if (child.kind == PadNode::Kind::Element && child.name == name)
            return child;
    }
    // Right after the last element the tables place before it; elements
    // the tables do not know keep their place after their neighbours.
    const int rank = TableRank(parentPath + u'/' + name);
    // An unknown element goes to the end. A known one starts at the front and moves behind the
    // last child of lower rank: with children ranked 2, 5 and 3, a new one of rank 4 gets at 1,
    // then 3, and so stands last.
    qsizetype at = rank < 0 ? parent.children.size() : 0;
    for (qsizetype i = 0; rank >= 0 && i < parent.children.size(); ++i) {
        const PadNode& child = parent.children.at(i);
        if (child.kind != PadNode::Kind::Element)
            continue;
        const int other = TableRank(parentPath + u'/' + child.name);
        if (other >= 0 && other < rank)
            at = i + 1;
    }
    PadNode made;
    made.name = name;
    parent.text.clear(); // an element that gets elements inside holds no value
    parent.children.insert(at, made);
    // The list holds a copy of made, so the reference must be to the list's own node. It holds
    // only until this list changes again.
    return parent.children[at];
}

void CollectLeaves(const PadNode& node, const QString& path, QStringList& paths)
{
    for (const PadNode& child : node.children) {
        if (child.kind != PadNode::Kind::Element)
            continue;
        const QString childPath = path + u'/' + child.name;
        // Leaves that share a name under one parent give the same path more than once.
        if (child.IsLeaf())
            paths.append(childPath);
        else
            CollectLeaves(child, childPath, paths);
    }
}

void Indent(QXmlStreamWriter& xml, int depth)
{
    xml.writeCharacters(u'\n' + QString(2 * depth, u' '));
}

void WriteNode(QXmlStreamWriter& xml, const PadNode& node, int depth)
{
    switch (node.kind) {
    case PadNode::Kind::Comment:
        Indent(xml, depth);
        xml.writeComment(node.text);
        return;
    case PadNode::Kind::Text:
        Indent(xml, depth);
        xml.writeCharacters(XmlLineEnds(node.text));
        return;
    case PadNode::Kind::Element:
        break;
    }
    Indent(xml, depth);
    xml.writeStartElement(node.name);
    xml.writeAttributes(node.attributes);
    // A leaf's text and comments are written without indentation, since added blanks would be read
    // back as part of the value.
    if (node.IsLeaf()) {
        xml.writeCharacters(XmlLineEnds(node.text));
        for (const PadNode& comment : node.children)
            xml.writeComment(comment.text);
    } else {
        for (const PadNode& child : node.children)
            WriteNode(xml, child, depth + 1);
        Indent(xml, depth);
    }
    xml.writeEndElement();
}

} // namespace

bool PadNode::IsLeaf() const
{
    for (const PadNode& child : children) {
        if (child.kind == Kind::Element)
            return false;
    }
    // Comment and text nodes have no element children either, but they are not leaves.
    return kind == Kind::Element;
}

PadDocument::PadDocument()
{
    root_.name = kRoot;
}

bool PadDocument::Parse(const QByteArray& xml, PadDocument& document, QString& error)
{
    PadDocument read;
    // The constructor has set the root's name; cleared, it serves as the sign that no root has
    // been read yet.
    read.root_.name.clear();
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (!read.root_.name.isEmpty()) {
                reader.raiseError(QStringLiteral("a second root element"));
                break;
            }
            if (reader.name() != kRoot) {
                error = QStringLiteral("it is not a PAD file: its root element is %1, not %2")
                            .arg(reader.name().toString(), kRoot);
                return false;
            }
            read.root_.name = kRoot;
            read.root_.attributes = reader.attributes();
            ReadChildren(reader, read.root_, 1);
        } else if (reader.isComment() && read.root_.name.isEmpty()) {
            read.before_.append(
                {PadNode::Kind::Comment, QString(), {}, reader.text().toString(), {}});
        }
    }
    // Errors raised by this code, such as the depth limit, are reported here along with the
    // parser's own.
    if (reader.hasError()) {
        error = QStringLiteral("it is not well-formed XML: line %1: %2")
                    .arg(reader.lineNumber())
                    .arg(reader.errorString());
        return false;
    }
    if (read.root_.name.isEmpty()) {
        error = QStringLiteral("it is not a PAD file: it holds no element");
        return false;
    }
    // Reached only on success, so a failed Parse leaves the caller's document as it was.
    document = read;
    return true;
}

std::optional<QString> PadDocument::Value(const QString& path) const
{
    // A root with nothing in it holds no value below it; most programs
    // have no PAD file, and their empty document is asked for every element.
    if (root_.children.isEmpty() && path.contains(u'/'))
        return std::nullopt;
    const QStringList parts = path.split(u'/');
    if (parts.isEmpty() || parts.first() != root_.name)
        return std::nullopt;
    const PadNode* node = &root_;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        node = FindChild(*node, parts.at(i));
        if (!node)
            return std::nullopt;
    }
    // An element with elements inside gives nothing, like a missing one; an empty leaf gives an
    // empty string, which ValueOr therefore returns instead of absent.
    if (!node->IsLeaf())
        return std::nullopt;
    return node->text;
}

QString PadDocument::ValueOr(const QString& path, const QString& absent) const
{
    return Value(path).value_or(absent);
}

void PadDocument::SetValue(const QString& path, const QString& value)
{
    const QStringList parts = path.split(u'/');
    if (parts.isEmpty() || parts.first() != root_.name)
        return;
    PadNode* node = &root_;
    QString walked = root_.name;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Elements missing along the path are made on the way down, and a leaf passed through
        // loses its text when it gets a child.
        node = &ChildFor(*node, walked, parts.at(i));
        walked += u'/' + parts.at(i);
    }
    // An element that already holds elements is left alone and the value is dropped.
    if (node->IsLeaf())
        node->text = XmlLineEnds(value);
}

QStringList PadDocument::LeafPaths() const
{
    QStringList paths;
    // The root itself is not listed, so an empty document gives an empty list.
    CollectLeaves(root_, root_.name, paths);
    return paths;
}

QByteArray PadDocument::ToXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    for (const PadNode& comment : before_)
        WriteNode(xml, comment, 0);
    WriteNode(xml, root_, 0);
    xml.writeEndDocument();
    bytes.append('\n');
    return bytes;
}
