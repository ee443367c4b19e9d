#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <optional>

// A PAD file as a tree, kept whole: elements with their attributes, texts
// and comments, in the order the file has them, elements the PAD tables do
// not know included. cfm sets the values it owns and writes everything else
// back as it was read, so that a file made by any other tool loses nothing.
struct PadNode
{
    enum class Kind { Element, Text, Comment };
    Kind kind = Kind::Element;
    QString name; // an element's name
    QXmlStreamAttributes attributes;
    QString text; // a leaf element's value, a text's or a comment's words
    QList<PadNode> children;

    // An element with no element inside: it holds a value.
    bool IsLeaf() const;
};

class PadDocument
{
public:
    // An empty PAD file: only its root, XML_DIZ_INFO.
    PadDocument();

    // Reads a PAD file. False, with the reason and the line, for text that
    // is not well-formed XML or whose root is not XML_DIZ_INFO.
    static bool Parse(const QByteArray& xml, PadDocument& document, QString& error);

    // The value of the leaf element at path ("XML_DIZ_INFO/Program_Info/
    // Program_Name"); none when the file has no such element.
    std::optional<QString> Value(const QString& path) const;
    QString ValueOr(const QString& path, const QString& absent = QString()) const;
    // Sets the value of the element at path, making it and the elements
    // around it where the file has none, in the place the PAD tables give
    // them among their neighbours. Line ends are written as LF.
    void SetValue(const QString& path, const QString& value);

    // The paths of every leaf element, in the order of the file.
    QStringList LeafPaths() const;

    // UTF-8 XML 1.0, elements indented by two blanks, LF after every line.
    QByteArray ToXml() const;

private:
    PadNode root_;
    QList<PadNode> before_; // comments in front of the root
};
