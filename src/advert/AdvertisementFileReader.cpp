// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertisementFileReader.h"

#include "AdvertisementMessages.h"
#include "ZlibBlockReader.h"
#include "base/MovaraError.h"
#include "formats/Windows1252.h"
#include "images/JpegDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <sys/file.h>
#endif

namespace {

constexpr int64_t HeaderSize = 28;
// No resource a 215 x 130 panel can use comes near this; a few kilobytes of
// zlib can stand for far more.
constexpr int32_t MaxResourceSize = 64 * 1024 * 1024;
// What the decoded resources kept together may take: one picture of the
// decoder's largest size, and no number of small blocks that decode to more.
constexpr int64_t MaxKeptResources = 256 * 1024 * 1024;
// The same bound as for a resource, for the steps once read: their texts can take far more room
// than the few bytes of zlib they came from.
constexpr int64_t MaxStepsMemory = 64 * 1024 * 1024;

int64_t memoryOf(const AdvertisementStep &step)
{
    const int64_t characters = step.text.size() + step.fontName.size() + step.linkAddress.size();
    return int64_t(sizeof step) + characters * int64_t(sizeof(QChar));
}

// Others may read the file while it is open, none may write it. Outside
// Windows the lock is advisory: a writer that replaces the file by renaming
// leaves the open file as it was.
bool openSharedForReading(QFile &file, const QString &path)
{
#ifdef Q_OS_WIN
    int fd = -1;
    const QString native = QDir::toNativeSeparators(path);
    if (_wsopen_s(&fd, reinterpret_cast<const wchar_t *>(native.utf16()), _O_RDONLY | _O_BINARY, _SH_DENYWR,
                  _S_IREAD) != 0)
        return false;
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    flock(file.handle(), LOCK_SH | LOCK_NB);
    return true;
#endif
}

int32_t integerAt(const char *p) { return qFromLittleEndian<int32_t>(p); }

void readStepProperties(ZlibBlockReader &in, AdvertisementStep &step)
{
    for (;;) {
        const int tag = in.readWord() & 0xFF;
        switch (tag) {
        case 0:
            return;
        case 1:
            step.resource = in.readInteger();
            break;
        case 2:
            step.text = Windows1252::decode(in.readString());
            break;
        case 3:
            step.colour = uint32_t(in.readInteger());
            step.colour2 = uint32_t(in.readInteger());
            break;
        case 4:
            step.fillMode = in.readWord() & 0xFF;
            break;
        case 5:
            step.fontName = Windows1252::decode(in.readString());
            step.fontSize = int16_t(in.readWord());
            step.bold = in.readByte() != 0;
            step.italic = in.readByte() != 0;
            step.underline = in.readByte() != 0;
            break;
        case 6: {
            const int32_t sx = in.readInteger();
            const int32_t sy = in.readInteger();
            const int32_t ex = in.readInteger();
            const int32_t ey = in.readInteger();
            step.startPosition = QPoint(sx, sy);
            step.endPosition = QPoint(ex, ey);
            break;
        }
        case 7:
            step.startTransparency = in.readWord();
            step.endTransparency = in.readWord();
            break;
        case 8:
            step.link = in.readByte() != 0;
            step.linkAddress = Windows1252::decode(in.readString());
            break;
        default:
            break;                      // carries no value
        }
    }
}

AdvertisementStep readStep(ZlibBlockReader &in)
{
    AdvertisementStep step;
    step.kind = in.readWord() & 0xFF;
    step.firstFrame = in.readInteger();
    step.lastFrame = std::max(in.readInteger(), step.firstFrame);
    in.readInteger();                   // reserved
    readStepProperties(in, step);
    return step;
}

// A count is trusted only when the file could hold that many entries: never
// more than the file has bytes, nor more than the rest of the block inflates to.
void checkCount(int32_t count, int64_t entryBytes, int64_t fileSize, const ZlibBlockReader &in)
{
    if (count < 0 || count > fileSize || int64_t(count) * entryBytes > in.inflatableBound())
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("a count does not fit the file")));
}

} // namespace

AdvertisementFileReader::AdvertisementFileReader() = default;
AdvertisementFileReader::~AdvertisementFileReader() = default;

void AdvertisementFileReader::close()
{
    m_loaded = false;
    m_steps.clear();
    m_offsets.clear();
    m_resources.clear();
    m_keptResourceBytes = 0;
    m_resourceReads = 0;
    m_file.reset();
}

bool AdvertisementFileReader::LoadAdvertisementFile(const QString &path)
{
    close();
    if (!QFileInfo(path).isFile())
        return false;
    auto file = std::make_unique<QFile>();
    if (!openSharedForReading(*file, path))
        throw MovaraError(QStringLiteral("The advertisement file %1 cannot be opened: %2")
                              .arg(QDir::toNativeSeparators(path), file->errorString()));

    // The version first: the rest of a newer header need not be there.
    char head[HeaderSize];
    if (file->read(head, 8) != 8)
        throw MovaraError(AdvertisementMessages::endsTooSoon());
    AdvertisementHeader header;
    header.versionMajor = integerAt(head);
    header.versionMinor = integerAt(head + 4);
    if (header.versionMajor > 0 || (header.versionMajor == 0 && header.versionMinor > 0))
        throw MovaraError(AdvertisementMessages::versionNotCompatible());
    if (file->read(head + 8, HeaderSize - 8) != HeaderSize - 8)
        throw MovaraError(AdvertisementMessages::endsTooSoon());
    header.frameCount = integerAt(head + 8);
    header.frameTime = integerAt(head + 12);
    header.linkColour = uint32_t(integerAt(head + 16));
    header.linkBold = head[20] != 0;
    header.linkItalic = head[21] != 0;
    header.linkUnderline = head[22] != 0;
    const int32_t indexOffset = integerAt(head + 24);
    if (indexOffset < HeaderSize)
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("the index offset does not fit the file")));

    m_file = std::move(file);
    m_header = header;
    try {
        readIndex(indexOffset);
    } catch (...) {
        close();
        throw;
    }
    m_loaded = true;
    return true;
}

void AdvertisementFileReader::readIndex(int64_t offset)
{
    const int64_t fileSize = m_file->size();
    ZlibBlockReader in(*m_file, offset);
    const int32_t resources = in.readInteger();
    checkCount(resources, 4, fileSize, in);
    m_offsets.reserve(size_t(resources));
    for (int32_t k = 0; k < resources; ++k)
        m_offsets.push_back(in.readInteger());

    const int32_t steps = in.readInteger();
    // The smallest step record is 16 bytes: kind, three integers and the end tag.
    checkCount(steps, 16, fileSize, in);
    // No room is set aside from the count: a record takes far more memory than
    // the 16 bytes it may be stored in, so the list grows with the records read.
    int64_t memory = 0;
    for (int32_t s = 0; s < steps; ++s) {
        m_steps.push_back(readStep(in));
        memory += memoryOf(m_steps.back());
        if (memory > MaxStepsMemory)
            throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("its steps take more than 64 MB")));
    }
    in.finish();
}

const AdvertisementResource *AdvertisementFileReader::GetResource(int k)
{
    if (!m_file || k < 0 || k >= resourceCount())
        return nullptr;
    if (const auto found = m_resources.find(k); found != m_resources.end())
        return found->second.get();

    ++m_resourceReads;
    const int32_t offset = m_offsets[size_t(k)];
    if (offset < HeaderSize)
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("a resource offset does not fit the file")));
    ZlibBlockReader in(*m_file, offset);
    auto resource = std::make_unique<AdvertisementResource>();
    resource->kind = in.readWord() & 0xFF;
    if (resource->kind == 1)
        in.readString();                // the picture's name, not used
    const int32_t size = in.readInteger();
    if (size < 0 || size > in.inflatableBound())
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("a size does not fit the file")));
    if (size > MaxResourceSize)
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("resource %1 is larger than 64 MB").arg(k)));
    QByteArray data = in.readBytes(size);
    in.finish();
    if (resource->kind == 1) {
        const JpegDecoded decoded = decodeJpeg(data);
        if (decoded.image.isNull() && !decoded.pastCeiling)
            throw MovaraError(AdvertisementMessages::damaged(
                QStringLiteral("picture %1 cannot be decoded (%2)").arg(k).arg(decoded.error)));
        // Past the ceiling for pictures kept at once, the picture stays empty
        // and its steps draw nothing.
        QImage picture = decoded.image.convertToFormat(QImage::Format_RGB888);
        resource->memory = picture.isNull() ? nullptr : PictureMemory::reserve(picture.sizeInBytes());
        if (resource->memory)
            resource->picture = std::move(picture);
    } else {
        resource->data = std::move(data);
    }
    const int64_t memory = resource->picture.sizeInBytes() + resource->data.size();
    if (m_keptResourceBytes + memory > MaxKeptResources)
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("its resources take more than 256 MB")));
    m_keptResourceBytes += memory;
    const AdvertisementResource *kept = resource.get();
    m_resources.emplace(k, std::move(resource));
    return kept;
}
