// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QHash>
#include <QString>
#include <vector>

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
