// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/ReplacingFile.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <memory>

class QIODevice;

// Writes one exchange file: the header, then every field through deflate
// (level 9, zlib framing, 15-bit window, memory level 8, default strategy)
// into 65536-byte blocks.
//
// The file is written under a temporary name in the target's folder and only
// EndExchangeFile renames it into place (ReplacingFile), so a write that fails
// part-way leaves whatever file was there before, and a symbolic link under
// the target's name is replaced, not written through. Every call throws
// MovaraError naming the file, with the file system's message, on failure;
// the writer is then abandoned (no file appears). A writer that is destroyed
// while open is abandoned likewise.
class ExchangeWriter
{
public:
    ExchangeWriter();
    ~ExchangeWriter();
    ExchangeWriter(const ExchangeWriter &) = delete;
    ExchangeWriter &operator=(const ExchangeWriter &) = delete;

    // Throws when the writer is already open or the file cannot be created.
    void BeginExchangeFile(const QString &path, FileSync sync = FileSync::EachFile);
    // Finishes the stream, writes the file length and puts the file in place.
    void EndExchangeFile();
    // Drops the file being written; harmless when nothing is open.
    void AbandonExchangeFile() noexcept;
    bool isOpen() const { return m_open; }

    void WriteTag(quint16 value);
    void WriteByte(quint8 value);
    void WriteInteger(qint32 value);
    void WriteDateTime(double value);
    // Windows-1252; cut to its first 65535 bytes.
    void WriteString(const QString &text);
    // A string field from bytes already in the 8-bit form; cut likewise.
    void WriteStringBytes(QByteArrayView bytes);
    // A string field from UTF-8 text, as WriteString writes it.
    void WriteStringUtf8(QByteArrayView utf8);
    // Raw bytes into the field stream.
    void WriteBytes(const char *data, qint64 size);
    // Copies exactly count bytes of source into the field stream, in blocks;
    // throws when source ends early or cannot be read.
    void CopyFrom(QIODevice &source, qint64 count);

private:
    struct State;
    void requireOpen() const;
    void deflateStaged(int flush);
    void writeOut(const char *data, qint64 size);

    std::unique_ptr<State> m_state;
    bool m_open = false;
};
