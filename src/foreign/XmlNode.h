// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QHash>
#include <QString>
#include <vector>

class MovaraError;
class QXmlStreamReader;

// One element of a small XML part (a catalogue's entry) read whole: its
// name, attributes, text and child elements.
struct XmlNode
{
    QString name;
    QHash<QString, QString> attributes;
    QString text;
    int line = 0;
    std::vector<XmlNode> children;

    const XmlNode *child(const QString &childName) const;
    QString childText(const QString &childName) const;
    bool hasChildren() const { return !children.empty(); }
};

// Reads the element the reader stands on (at its start) with everything in
// it; the reader stands on its end afterwards. An element nested deeper than
// MaxDepth is an error of the reader (raiseError), as is any error of the XML.
XmlNode readXmlNode(QXmlStreamReader &reader);
constexpr int MaxXmlDepth = 32;

// The readers' errors for the file name: XML that is not well formed (with
// the line), and a document whose root element is not `root` ("it is not a
// <kind> file.").
MovaraError xmlDamaged(const QXmlStreamReader &reader, const QString &name);
// Reads up to the root element and throws one of the two errors unless it is `root`.
void requireRoot(QXmlStreamReader &reader, const QString &root, const QString &name, const QString &kind);
