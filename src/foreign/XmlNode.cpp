// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "XmlNode.h"

#include "ForeignRecord.h"
#include "base/MovaraError.h"

#include <QXmlStreamReader>

namespace {

// Reads the element the reader stands on, with all below it, into a tree of nodes, and offers
// lookups and shared error texts for the importers. Each call consumes its element's end tag, so
// an end tag met in the loop belongs to this node. Errors stay in the reader, so callers must
// check hasError() before using the nodes.
XmlNode readAt(QXmlStreamReader &reader, int depth)
{
    XmlNode node;
    node.name = reader.name().toString();
    node.line = int(reader.lineNumber());
    for (const QXmlStreamAttribute &a : reader.attributes())
        node.attributes.insert(a.name().toString(), a.value().toString());
    // Raising the error also makes atEnd() true, which ends the loops of all enclosing calls.
    if (depth > MaxXmlDepth) {
        reader.raiseError(QStringLiteral("elements nested too deep"));
        return node;
    }
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            node.children.push_back(readAt(reader, depth + 1));
        else if (token == QXmlStreamReader::Characters)
            node.text += reader.text();
        else if (token == QXmlStreamReader::EndElement)
            break;
    }
    return node;
}

} // namespace

const XmlNode *XmlNode::child(const QString &childName) const
{
    for (const XmlNode &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString XmlNode::childText(const QString &childName) const
{
    const XmlNode *c = child(childName);
    return c ? c->text.trimmed() : QString();
}

XmlNode readXmlNode(QXmlStreamReader &reader) { return readAt(reader, 0); }

MovaraError xmlDamaged(const QXmlStreamReader &reader, const QString &name)
{
    return MovaraError(Foreign::cannotImport(
        name, QStringLiteral("its XML is damaged on line %1: %2").arg(reader.lineNumber()).arg(reader.errorString())));
}

void requireRoot(QXmlStreamReader &reader, const QString &root, const QString &name, const QString &kind)
{
    // On success the reader is left on the root's start element, so callers can still read its
    // attributes.
    if (!reader.readNextStartElement() && reader.hasError())
        throw xmlDamaged(reader, name);
    if (reader.name() != root)
        throw MovaraError(Foreign::cannotImport(name, QStringLiteral("it is not a %1 file.").arg(kind)));
}
