// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QIODevice;

// Reads the field stream of one exchange file from start to end. The header is
// skipped without being tested (IsServiceFile tests it).
//
// Every read throws MovaraError when the stream ends before the bytes asked
// for, or when the compressed body is damaged; nothing is ever made up for
// missing bytes. Counts and sizes read from the stream are checked against
// what the rest of the file could possibly hold before they are trusted.
class ExchangeReader
{
public:
    ExchangeReader();
    ~ExchangeReader();
    ExchangeReader(const ExchangeReader &) = delete;
    ExchangeReader &operator=(const ExchangeReader &) = delete;

    // Throws MovaraError with the file system's message when the file cannot
    // be opened, and the read error when it is shorter than its header.
    void OpenExchangeFile(const QString &path);
    // The same over the bytes of an exchange file held in memory (a download
    // used at once); name stands for the file in messages.
    void OpenExchangeData(const QByteArray &data, const QString &name);
    // Releases the decompressor and then the file; the destructor does it too.
    void close();
    QString path() const { return m_path; }

    quint16 ReadTag();
    quint8 ReadByte();
    qint32 ReadInteger();
    double ReadDateTime();
    // Windows-1252 text up to the first zero byte.
    QString ReadString();
    QByteArray ReadStringBytes();
    // Copies the next count bytes to target unchanged, in blocks.
    void CopyBytes(qint64 count, QIODevice &target);
    // Drops the next count bytes.
    void SkipBytes(qint64 count);

    // Reads the rest of the stream, dropping it, so that a damaged or cut-short
    // end (the Adler-32 check included) is found before a caller commits to
    // what it has read.
    void requireIntactEnd();

    // Throws unless 0 <= count and count entries of at least minBytesEach
    // bytes each could still follow in the stream.
    void checkCount(qint64 count, qint64 minBytesEach) const;
    // Throws unless 0 <= size and size bytes could still follow.
    void checkSize(qint64 size) const;
    // The most bytes the rest of the stream could inflate to.
    qint64 maxRemaining() const;

private:
    struct State;
    State &openState();
    void open(std::unique_ptr<QIODevice> source, const QString &path);
    void read(char *dst, qint64 size);
    // The next count bytes to target, or dropped when target is null.
    void pass(qint64 count, QIODevice *target);
    bool refill();
    [[noreturn]] void throwShort() const;

    std::unique_ptr<State> m_state;
    QString m_path;
};
