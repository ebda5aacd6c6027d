// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "advert/AdvertisementTypes.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One step record of an advertisement file, built tag by tag in the order the
// calls are made. Texts are written as Windows-1252 (a character it cannot
// hold becomes "?").
class AdvertisementStepRecord
{
public:
    AdvertisementStepRecord(uint16_t kind, int32_t firstFrame, int32_t lastFrame);

    static AdvertisementStepRecord fill(int32_t first, int32_t last, uint32_t colour);
    static AdvertisementStepRecord gradient(int32_t first, int32_t last, uint16_t mode, uint32_t from, uint32_t to);
    static AdvertisementStepRecord picture(int32_t first, int32_t last, int32_t resource);
    static AdvertisementStepRecord text(int32_t first, int32_t last, const QString &text, uint32_t colour,
                                        QPoint start, QPoint end);

    AdvertisementStepRecord &resource(int32_t number);                       // tag 1
    AdvertisementStepRecord &text(const QString &text);                      // tag 2
    AdvertisementStepRecord &colours(uint32_t main, uint32_t second = 0x00800000);  // tag 3
    AdvertisementStepRecord &fillMode(uint16_t mode);                        // tag 4
    AdvertisementStepRecord &font(const QString &name, int16_t size, bool bold = false, bool italic = false,
                                  bool underline = false);                   // tag 5
    AdvertisementStepRecord &positions(QPoint start, QPoint end);            // tag 6
    AdvertisementStepRecord &transparency(uint16_t start, uint16_t end);     // tag 7
    AdvertisementStepRecord &link(const QString &address, bool isLink = true);  // tag 8
    // A bare tag word with nothing after it (an unknown tag carries no value).
    AdvertisementStepRecord &bareTag(uint16_t tag);

    // The record as stored, ended by the tag 0.
    QByteArray bytes() const;

private:
    uint16_t m_kind;
    int32_t m_first;
    int32_t m_last;
    QByteArray m_properties;
};

// Writes advertisement files: the plain header, one zlib block per resource
// and the zlib index (resource offsets and step records) after them. zlib runs
// at level 9 with a 15-bit window and memory level 8.
class AdvertisementWriter
{
public:
    AdvertisementHeader header;
    std::optional<int32_t> stepCount;   // written instead of the number of steps

    // Resource numbers count from 0 in the order of these calls.
    int addJpeg(const QString &name, const QByteArray &jpeg);
    int addResource(uint16_t kind, const QByteArray &data);
    // A resource block whose uncompressed content is given whole (damaged or
    // unusual blocks for tests).
    int addRawBlock(const QByteArray &content);
    void addStep(const AdvertisementStepRecord &step) { m_steps.push_back(step.bytes()); }
    // Step records given as stored (damaged or unusual records for tests).
    void addRawStep(const QByteArray &record) { m_steps.push_back(record); }

    // The uncompressed content of a resource block.
    static QByteArray jpegBlock(const QString &name, const QByteArray &jpeg);
    static QByteArray resourceBlock(uint16_t kind, const QByteArray &data);

    // The whole file.
    QByteArray build() const;
    // Writes build() to a temporary file beside path and renames it into place.
    // Throws MovaraError when the file cannot be written.
    void save(const QString &path) const;

    // A complete zlib stream of data.
    static QByteArray compress(const QByteArray &data);

private:
    std::vector<QByteArray> m_resources;    // uncompressed resource block contents
    std::vector<QByteArray> m_steps;
};
