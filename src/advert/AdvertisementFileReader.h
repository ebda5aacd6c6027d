// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AdvertisementTypes.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QFile;

// Reads an advertisement file: the header, the zlib index with the steps, and
// the picture resources, each inflated and decoded only when first asked for.
// While a file is loaded it stays open (shared for reading) because resources
// are read lazily. Use on one thread at a time.
class AdvertisementFileReader
{
public:
    AdvertisementFileReader();
    ~AdvertisementFileReader();
    AdvertisementFileReader(const AdvertisementFileReader &) = delete;
    AdvertisementFileReader &operator=(const AdvertisementFileReader &) = delete;

    // Closes any loaded file first. Returns false, leaving nothing loaded, when
    // no file exists at path. Throws MovaraError with the version message for a
    // newer file, or with the reason when the index is damaged, cut short or
    // holds counts or offsets the file cannot hold, or steps that would take
    // more than 64 MB once read; nothing is loaded then.
    bool LoadAdvertisementFile(const QString &path);
    void close();

    bool isLoaded() const { return m_loaded; }
    const AdvertisementHeader &header() const { return m_header; }
    const std::vector<AdvertisementStep> &steps() const { return m_steps; }
    int resourceCount() const { return int(m_offsets.size()); }

    // Resource k (counting from 0), read and decoded on first use and kept
    // until the next load or close; the reader owns it. Null when k is not one
    // of the file's resources. Throws MovaraError when its block is damaged or
    // cut short, holds more than 64 MB, or when its JPEG picture cannot be
    // decoded, and when keeping it would take the resources kept beyond 256 MB.
    // A picture past the ceiling for all pictures kept at once
    // (images/PictureMemory.h) is kept empty.
    const AdvertisementResource *GetResource(int k);

    // How many resource blocks have been read since the load.
    int resourceReads() const { return m_resourceReads; }

private:
    void readIndex(int64_t offset);

    std::unique_ptr<QFile> m_file;
    bool m_loaded = false;
    AdvertisementHeader m_header;
    std::vector<int32_t> m_offsets;
    std::vector<AdvertisementStep> m_steps;
    std::unordered_map<int, std::unique_ptr<AdvertisementResource>> m_resources;
    int64_t m_keptResourceBytes = 0;
    int m_resourceReads = 0;
};
