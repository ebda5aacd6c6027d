// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ListingRefresh.h"

#include "formats/ExchangeFormat.h"

namespace {

using CollectionListingFile::EntryFetch;
using CollectionListingFile::RefreshResult;

// Enough UPCs to see which DVDs are missing; the rest are in the details.
constexpr int UpcsShown = 20;

// Cuts the list at UpcsShown and counts the remainder: 23 UPCs give the first twenty and " and 3
// more", while exactly 20 give no suffix.
QString upcList(const QStringList &upcs)
{
    QString text = upcs.mid(0, UpcsShown).join(QStringLiteral(", "));
    if (upcs.size() > UpcsShown)
        text += QStringLiteral(" and %1 more").arg(upcs.size() - UpcsShown);
    return text;
}

MessageRequest box(MessageKind kind, const QString &text, const QString &details = QString())
{
    MessageRequest request = MessageRequest::plain(kind, text, MessageButtons::Ok);
    request.details = details;
    return request;
}

} // namespace

namespace ListingRefresh {

Outcome Run(const QString &path, OnlineProfiles &profiles, TDataMod &dataMod)
{
    Outcome outcome;
    // The callback runs during the import and writes passedOver, stop and stoppedAt straight into
    // outcome. The report is assigned when the import returns, so the callback must not read it.
    outcome.report = CollectionListingFile::ImportCollectionListingAndRefresh(path, dataMod, [&](const QString &upc) {
        // The try form reports through its result and opens no error box for a failed fetch, so
        // passed-over entries can be collected and shown together by endMessage().
        const FetchEnd end = profiles.tryRetrieveProfile(upc, true);
        switch (end.how) {
        case FetchEnd::How::Fetched:
            return EntryFetch::Fetched;
        case FetchEnd::How::NotOnService:
            outcome.passedOver << upc + QStringLiteral(": ") + end.why;
            return EntryFetch::PassedOver;
        // declined() leaves FetchEnd::why empty, so the reason is worded here.
        case FetchEnd::How::Declined:
            outcome.passedOver << upc + QStringLiteral(": the profile file from QMS was refused.");
            return EntryFetch::PassedOver;
        // Both leave the switch for the code below it, which records the end and the UPC before
        // stopping the import.
        case FetchEnd::How::Failed:
        case FetchEnd::How::Cancelled:
            break;
        }
        outcome.stop = end;
        outcome.stoppedAt = upc;
        return EntryFetch::Stop;
    });
    return outcome;
}

MessageRequest endMessage(const Outcome &outcome, bool backedUp)
{
    const CollectionListingFile::RefreshReport &r = outcome.report;
    switch (r.result) {
    case RefreshResult::NotServiceFile:
        return box(MessageKind::Error, CollectionListingFile::CorruptMessage);
    case RefreshResult::NewerFormat:
        return box(MessageKind::Error, ExchangeFormat::NewerFormatMessage);
    case RefreshResult::Complete:
    case RefreshResult::Ended:
        break;
    }
    // Complete and Ended both arrive here; what decides the message is whether any UPC is left
    // over, not which of the two results it was.
    if (r.notRestored.isEmpty())
        return box(MessageKind::Information, CollectionListingFile::CompleteMessage);

    QString text = QStringLiteral("%1 of %2 DVDs were restored from QMS.\rNot restored: %3.")
                       .arg(r.restored)
                       .arg(r.listed)
                       .arg(upcList(r.notRestored));
    QStringList details = outcome.passedOver;
    const bool failed = outcome.stop.how == FetchEnd::How::Failed;
    if (failed) {
        // One arg() call with both texts fills the places in a single pass, so a "%2" inside the
        // first text is not taken for a place to fill.
        text += QStringLiteral("\rThe import stopped at UPC %1: %2").arg(outcome.stoppedAt, outcome.stop.why);
        details << outcome.stoppedAt + QStringLiteral(": ") + outcome.stop.details;
    } else if (outcome.stop.how == FetchEnd::How::Cancelled) {
        text += QStringLiteral("\rThe import was cancelled at UPC %1.").arg(outcome.stoppedAt);
    }
    if (backedUp)
        text += QLatin1Char('\r') + UndoByBackupText;
    // The full list goes to the details just when upcList() had to shorten it in the text.
    if (r.notRestored.size() > UpcsShown)
        details << QStringLiteral("Not restored: ") + r.notRestored.join(QStringLiteral(", "));
    // A failed transfer makes the box an error; a cancelled import or one with entries merely
    // passed over gives a warning.
    return box(failed ? MessageKind::Error : MessageKind::Warning, text, details.join(QLatin1Char('\r')));
}

}
