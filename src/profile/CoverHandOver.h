// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The hand-over rule of the cover images: the loader gets a new request when
// the image path prefix differs from the last one handed over, or when a
// forced reload was asked for. Either way the force flag is cleared and the
// prefix remembered.
class CoverHandOver
{
public:
    // Returns whether the loader is to be told of a new request and woken.
    bool handOver(const QString &prefix, bool &forceReload)
    {
        const bool request = forceReload || !m_handedOver || prefix != m_lastPrefix;
        forceReload = false;
        m_lastPrefix = prefix;
        m_handedOver = true;
        return request;
    }
    QString lastPrefix() const { return m_lastPrefix; }

private:
    QString m_lastPrefix;
    bool m_handedOver = false;
};
