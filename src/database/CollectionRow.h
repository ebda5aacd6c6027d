// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "Columns.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <vector>

// One row of `collection`, every column, with the blank rules of the catalogue:
// a blank column reads as 0, false, the empty text or an invalid date/time.
// Writing the empty text (or an invalid date/time) makes a column blank; texts
// are cut to their column's width as they are set.
class CollectionRow
{
public:
    CollectionRow();

    bool isBlank(Col::Index c) const;
    QString text(Col::Index c) const;
    int integer(Col::Index c) const;
    bool boolean(Col::Index c) const;
    QDate date(Col::Index c) const;
    QTime time(Col::Index c) const;

    void setText(Col::Index c, const QString &value);
    void setInteger(Col::Index c, int value);
    void setBoolean(Col::Index c, bool value);
    void setDate(Col::Index c, const QDate &value);
    void setTime(Col::Index c, const QTime &value);
    void setBlank(Col::Index c);

    QString upc() const { return text(Col::UPC); }
    QString name() const { return text(Col::NAME); }

    // The value as the store holds it: QString for texts, int, 0/1, ISO date
    // and time texts, or a null QVariant for a blank non-text column.
    QVariant storeValue(Col::Index c) const;
    // Sets a column from the store's value; unreadable dates and times are blank.
    void setFromStore(Col::Index c, const QVariant &value);
    // The date a date column's stored text stands for, as setFromStore reads
    // it; invalid for a text that is no date.
    static QDate dateFromStoredText(QByteArrayView utf8);
    // What a date column stores for a date: its ISO text, null when invalid.
    static QVariant storedDate(const QDate &date);

    bool operator==(const CollectionRow &other) const { return m_values == other.m_values; }

private:
    std::vector<QVariant> m_values;
};
