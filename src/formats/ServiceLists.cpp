// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServiceLists.h"

#include "ExchangeDateTime.h"
#include "ExchangeFormat.h"
#include "ExchangeReader.h"
#include "ProfileTextForm.h"
#include "SafeFileName.h"
#include "TransferProgress.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "settings/AppSettings.h"

#include <QDir>
#include <functional>
#include <utility>
#include <vector>

namespace {

// UPC, title and year strings, stamp, MPAA and the adult-genre byte.
constexpr qint64 MinListEntryBytes = 2 + 2 + 2 + 8 + 4 + 1;

// The 64-bit product cannot overflow for 32-bit counts, and the division rounds down: entry 1 of 3
// over a span of 100 gives 33, and the last entry gives the full span. The count must not be 0,
// which holds because the callers are inside loops that run from 1 to count.
quint8 percent(qint64 i, qint64 count, int span) { return quint8(i * span / count); }

// A year that cannot be read does not fail the list: the empty text, "abc" and "40000", which is
// beyond 16 bits, all become 0.
int productionYear(const QString &text)
{
    const std::optional<qint32> year = ProfileTextForm::parseInteger(text);
    return year && *year >= -32768 && *year <= 32767 ? *year : 0;
}

// Releasing lets the controls refill, which may fail: release() passes that
// error on; the destructor, which runs when a step failed, drops it so that
// the step's own error goes on.
class OnlineListHold
{
public:
    explicit OnlineListHold(TDataMod &dataMod) : m_dataMod(dataMod) { m_dataMod.holdOnlineListControls(); }
    ~OnlineListHold()
    {
        try {
            release();
        } catch (...) {
        }
    }
    void release()
    {
        // The flag is cleared before the call. If the release throws, the destructor finds nothing
        // left to do and does not release a second time.
        if (std::exchange(m_held, false))
            m_dataMod.releaseOnlineListControls();
    }

private:
    TDataMod &m_dataMod;
    bool m_held = true;
};

// The entries passed over for a UPC that cannot be used, by the reason.
struct PassedOverEntries
{
    int empty = 0;
    int notAFileName = 0;
    int tooLong = 0;

    // Takes None as well and ignores it, so the caller can pass on each result without testing it
    // first.
    void count(SafeFileName::UpcFault fault)
    {
        switch (fault) {
        case SafeFileName::UpcFault::Empty: ++empty; break;
        case SafeFileName::UpcFault::NotAFileName: ++notAFileName; break;
        case SafeFileName::UpcFault::TooLong: ++tooLong; break;
        case SafeFileName::UpcFault::None: break;
        }
    }

    // The empty text means that no entry was passed over, and the caller then shows no warning.
    // One empty UPC and two long ones give a heading for 3 entries and two lines below it; a
    // reason with no entries gets no line.
    QString message() const
    {
        const int total = empty + notAFileName + tooLong;
        if (total == 0)
            return QString();
        QString text = total == 1
            ? QStringLiteral("1 entry of the DVD profile list was passed over because its UPC cannot be used:")
            : QStringLiteral("%1 entries of the DVD profile list were passed over because their UPC cannot be used:")
                  .arg(total);
        if (empty > 0)
            text += QStringLiteral("\r%1 with an empty UPC").arg(empty);
        if (notAFileName > 0)
            text += QStringLiteral("\r%1 with a UPC holding a path separator, \"..\" or a control character")
                        .arg(notAFileName);
        if (tooLong > 0)
            text += QStringLiteral("\r%1 with a UPC longer than %2 characters").arg(tooLong).arg(Width::Upc);
        return text;
    }
};

// All six fields are read whatever the UPC, so the stream stays in step.
OnlineListRow readListEntry(ExchangeReader &reader, int &mpaa, quint8 &adultGenre)
{
    OnlineListRow row;
    row.upc = reader.ReadString();
    row.name = reader.ReadString();
    row.productionYear = productionYear(reader.ReadString());
    const double stamp = reader.ReadDateTime();
    mpaa = reader.ReadInteger();
    adultGenre = reader.ReadByte();
    // A stamp of 0 stands for no stamp, so the row's date and time are left as they were
    // constructed. Any other value must split into a valid date and time, or the whole list is
    // refused.
    if (stamp != 0) {
        const ExchangeDateTime::DateAndTime when = ExchangeDateTime::split(stamp);
        if (!when.isValid())
            throw MovaraError(QStringLiteral("The file \"%1\" is damaged: the stamp of %2 is not a date.")
                                  .arg(QDir::toNativeSeparators(reader.path()), row.upc));
        row.timestampDate = when.date;
        row.timestampTime = when.time;
    }
    return row;
}

// The shared walk of the three name tables: count, then names per entry.
void processNameTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress, const QString &task,
                      const QString &table, int namesPerEntry,
                      const std::function<bool(const QStringList &)> &exists,
                      const std::function<void(int, const QStringList &)> &insert)
{
    progress.BeginTask(task);
    ExchangeReader reader;
    reader.OpenExchangeFile(path);
    const qint32 count = reader.ReadInteger();
    // The second argument is the least size of an entry at 2 bytes per string, so 6 for an actor.
    reader.checkCount(count, 2 * namesPerEntry);
    // One transaction: a damaged table or a crash adds none of its names.
    TDataMod::Savepoint merge(dataMod);
    TDataMod::NewIds ids = dataMod.newIds(table);
    QStringList names;
    for (qint32 i = 1; i <= count; ++i) {
        names.clear();
        // Names are cut before the lookup, so the search and the insert use the same text. Looking
        // up the uncut name could miss the row stored from an earlier import and add it again.
        for (int n = 0; n < namesPerEntry; ++n)
            names << cutToWidth(reader.ReadString(), Width::PersonName);
        // An id is taken only for a name that is new, so known names use up none.
        if (!exists(names))
            insert(ids.take(), names);
        progress.SetTaskProgress(percent(i, count, 100));
    }
    // Has to come before keep(): it throws for a damaged end, and the names inserted so far are
    // then not kept.
    reader.requireIntactEnd();
    merge.keep();
}

} // namespace

// Replaces the stored online list with the entries of the file, leaving out those with an unusable
// UPC and those the rules exclude. Returns the time of receipt, which is also written to the
// settings. A list in a newer format is reported to the user and gives an empty result; other
// failures leave as exceptions.
std::optional<QDateTime> ProcessProfileList(const QString &path, TDataMod &dataMod, const OnlineListRules &rules,
                                            ITransferProgress &progress, SettingsStore &settings)
{
    progress.BeginTask(QStringLiteral("Processing DVD profile list:"));
    // Lives outside the block because the warning is shown after the list is stored and the
    // controls are released.
    PassedOverEntries passedOver;
    {
        // Declared ahead of the savepoint, so it is destroyed after it. On a failure the old list
        // is therefore back before the controls refill.
        OnlineListHold hold(dataMod);
        ExchangeReader reader;
        reader.OpenExchangeFile(path);
        // Tested before the savepoint is opened, so a newer format leaves the old list untouched.
        if (reader.ReadInteger() > 1) {
            Seam::showError(ExchangeFormat::NewerFormatMessage);
            reader.close();
            hold.release();
            return std::nullopt;
        }
        const qint32 count = reader.ReadInteger();
        reader.checkCount(count, MinListEntryBytes);
        reader.ReadDateTime();  // the list date means nothing here

        // Emptying and refilling are one transaction: after a failure or a
        // crash the old list is there, or the whole new one.
        TDataMod::Savepoint replace(dataMod);
        if (dataMod.onlineListCount() > 0)
            dataMod.emptyOnlineList();
        std::vector<OnlineListRow> batch;
        // The exchange hands the rows over and leaves an empty vector for the next batch. The
        // final flush can pass an empty vector, for instance when the file lists no entries.
        const auto flush = [&] { dataMod.insertOnlineList(std::exchange(batch, {})); };
        for (qint32 i = 1; i <= count; ++i) {
            int mpaa = 0;
            quint8 adultGenre = 0;
            OnlineListRow row = readListEntry(reader, mpaa, adultGenre);
            const SafeFileName::UpcFault fault = SafeFileName::upcFault(row.upc);
            passedOver.count(fault);
            // Entries dropped by the rules are not counted in passedOver, so the warning speaks
            // only of UPC faults.
            if (fault == SafeFileName::UpcFault::None && !rules.leavesOut(mpaa, adultGenre)) {
                batch.push_back(std::move(row));
                if (batch.size() == size_t(TDataMod::OnlineListBatch))
                    flush();
            }
            progress.SetTaskProgress(percent(i, count, 100));
            // The total runs from 20 to 100 while the task runs from 0 to 100: entry 50 of 100
            // shows 50 for the task and 60 in total.
            progress.SetTotalProgress(quint8(percent(i, count, 80) + 20));
        }
        // The order matters from here on. The end is checked before the last rows go in, keep()
        // makes the replacement final, and the controls are released after that, so they refill
        // from the new list.
        reader.requireIntactEnd();
        flush();
        replace.keep();
        reader.close();
        hold.release();
    }
    // Reached only once the new list is kept, so a failed import leaves the earlier time of
    // receipt in the settings.
    const QDateTime received = Seam::now();
    writeListLastReceived(settings, received);
    if (const QString message = passedOver.message(); !message.isEmpty())
        Seam::showWarning(message);
    return received;
}

// The lambdas index three names, so the 3 passed here must match them as well as the strings
// WriteActorTable() puts in each row.
void ProcessActorTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress)
{
    processNameTable(
        path, dataMod, progress, QStringLiteral("Processing actor import:"), QStringLiteral("actors"), 3,
        [&](const QStringList &n) { return dataMod.findActorId(n[0], n[1], n[2]).has_value(); },
        [&](int id, const QStringList &n) { dataMod.insertActor(id, n[0], n[1], n[2]); });
}

// Works as for actors, but with two names per entry; a 3 here would read into the next director's
// names.
void ProcessDirectorTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress)
{
    processNameTable(
        path, dataMod, progress, QStringLiteral("Processing director import:"), QStringLiteral("directproduce"), 2,
        [&](const QStringList &n) { return dataMod.findDirectorId(n[0], n[1]).has_value(); },
        [&](int id, const QStringList &n) { dataMod.insertDirector(id, n[0], n[1]); });
}

// One name per entry, so an entry counts as at least 2 bytes in the size check.
void ProcessStudioTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress)
{
    processNameTable(
        path, dataMod, progress, QStringLiteral("Processing studio import:"), QStringLiteral("studios"), 1,
        [&](const QStringList &n) { return dataMod.findStudioId(n[0]).has_value(); },
        [&](int id, const QStringList &n) { dataMod.insertStudio(id, n[0]); });
}
