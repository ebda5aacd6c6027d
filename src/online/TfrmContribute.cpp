// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmContribute.h"

#include "Contribution.h"
#include "ContributionRules.h"
#include "IOnlineHost.h"
#include "TransferFailure.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/CollectionRow.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileFileWriter.h"
#include "settings/AppSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Builds a fixed-size modal dialog for one profile and, on Contribute, writes a file through the
// data module, mails it with the notes and deletes it. The constructor copies the UPC and title
// from the row, creates the controls and finishes with FormCreate, which fills in the title and
// looks for cover images. Errors end in the click handler, which closes the dialog only when both
// writing and sending succeeded.
constexpr int DialogWidth = 380;
constexpr int DialogHeight = 280;

// Hands the same pointer back after naming the widget, so that creation and naming fit in one
// expression; the widget's parent still owns it.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TfrmContribute::TfrmContribute(IOnlineHost &host, const CollectionRow &row, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_upc(row.upc()), m_title(row.name())
{
    setObjectName(QStringLiteral("frmContribute"));
    setWindowTitle(QStringLiteral("Contribute DVD Profile"));
    setFixedSize(DialogWidth, DialogHeight);
    setModal(true);

    auto *titleCaption = named(new QLabel(QStringLiteral("Title:"), this), "lblTitleCaption");
    titleCaption->setGeometry(12, 12, 40, 18);
    m_lblTitle = named(new QLabel(this), "lblTitle");
    // Left to itself, QLabel guesses the format, and a title that looks like markup would be
    // rendered as rich text.
    m_lblTitle->setTextFormat(Qt::PlainText);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblTitle->setGeometry(56, 12, DialogWidth - 68, 18);

    m_cbxIncludeCoverScans = named(new QCheckBox(QStringLiteral("&Include cover scans"), this), "cbxIncludeCoverScans");
    m_cbxIncludeCoverScans->setChecked(true);
    m_cbxIncludeCoverScans->setGeometry(12, 38, DialogWidth - 24, 20);

    auto *notesCaption = named(new QLabel(QStringLiteral("Contribution Notes:"), this), "lblContributionNotes");
    notesCaption->setGeometry(12, 66, DialogWidth - 24, 18);
    m_mmoContributionNotes = named(new QPlainTextEdit(this), "mmoContributionNotes");
    m_mmoContributionNotes->setGeometry(12, 86, DialogWidth - 24, 140);
    notesCaption->setBuddy(m_mmoContributionNotes);

    m_btnContribute = named(new QPushButton(QStringLiteral("Co&ntribute"), this), "btnContribute");
    m_btnContribute->setGeometry(DialogWidth - 192, 238, 86, 28);
    // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter
    // pressed elsewhere in the dialog does not start a contribution.
    m_btnContribute->setAutoDefault(false);
    m_btnCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel");
    m_btnCancel->setGeometry(DialogWidth - 98, 238, 86, 28);
    m_btnCancel->setAutoDefault(false);

    connect(m_btnContribute, &QPushButton::clicked, this, &TfrmContribute::btnContributeClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

void TfrmContribute::FormCreate()
{
    m_lblTitle->setText(m_title);
    const QString images = m_host.folders().images;
    // One scan, front or back, is enough to offer the choice. With neither, the box is greyed but
    // stays checked, so btnContributeClick still passes true.
    m_cbxIncludeCoverScans->setEnabled(QFileInfo::exists(frontCoverPath(images, m_upc))
                                       || QFileInfo::exists(backCoverPath(images, m_upc)));
}

void TfrmContribute::btnContributeClick()
{
    const AppSettings &settings = m_host.settings();
    const QString file = Contribution::contributionFilePath(m_host.folders(), m_upc);
    // The dialog is the boundary here: a failure leaves it open for another try.
    try {
        // Writing comes first because SendContribution takes the file by its path. m_upc only goes
        // into that path; the writer gets the data module instead, which is why the current row
        // must not move meanwhile.
        WriteContributionFile(file, m_cbxIncludeCoverScans->isChecked(), m_host.dataModule(),
                              ContributionSource{settings.contributorName, settings.contributorLink,
                                                 m_host.folders().images});
        Contribution::SendContribution(m_host, settings.installation.contributionMailbox, file,
                                       m_mmoContributionNotes->toPlainText(), m_title);
    } catch (const TransferError &e) {
        // Cancelled: the person knows; the file stays for another try.
        if (!e.cancelled())
            Seam::showError(e.text(), e.detail());
        return;
    } catch (const MovaraError &e) {
        Seam::showError(e.text(), e.detail());
        return;
    }
    // Reached only when both steps succeeded; the handlers above return and leave the file where
    // it is.
    QFile::remove(file);
    Seam::showInformation(ContributionRules::CompleteMessage);
    accept();
}
