// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include <zlib.h>

class QFile;

// Inflates one zlib block of an open file, starting at a file offset and going
// only as far as the reads ask. The file is borrowed and must outlive the
// reader; it is read through a 65536-byte input buffer.
// Every read throws MovaraError when the block is damaged (the decompressor's
// message) or when the block or the file ends before the bytes asked for.
class ZlibBlockReader
{
public:
    ZlibBlockReader(QFile &file, int64_t offset);
    ~ZlibBlockReader();
    ZlibBlockReader(const ZlibBlockReader &) = delete;
    ZlibBlockReader &operator=(const ZlibBlockReader &) = delete;

    void read(char *out, int64_t count);
    // Grows with the data actually inflated, never from `count` alone.
    QByteArray readBytes(int64_t count);
    uint8_t readByte();
    uint16_t readWord();
    int32_t readInteger();
    // A 16-bit length and that many bytes, cut at the first zero byte.
    QByteArray readString();

    // Reads on to the end of the block, so that its checksum is checked too.
    // Up to 65536 bytes after the last read are allowed and ignored; a block
    // that runs on longer, or whose end is missing, is damaged.
    void finish();

    // The most bytes the rest of the block can still inflate to: no zlib
    // stream expands more than 1032 times.
    int64_t inflatableBound() const;

private:
    void fillInput();

    QFile &m_file;
    z_stream m_stream{};
    QByteArray m_input;
    bool m_ended = false;
};
