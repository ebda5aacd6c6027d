// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmImportForeign.h"

#include "widgets/NamedWidget.h"
#include "widgets/OkCancelButtons.h"
#include "widgets/ScreenCentre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Foreign;

// Builds the import dialog and gives back the choices made in it. The constructor fills one table
// row per field, with a combo box of the file's columns preset from the guess; a file without a
// header gets no table. mapping() turns the combo positions back into column numbers, and update()
// reads the check box. Both only read widgets, so they must be called while the dialog still
// exists.
TfrmImportForeign::TfrmImportForeign(const QString &fileName, const QString &formatName, int records,
                                     const QStringList &header, const CsvMapping &guess, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportForeign"));
    setWindowTitle(QStringLiteral("Import From Other Catalogue"));
    setModal(true);

    m_lblFile = named(new QLabel(this), "lblFile");
    // Keeps a file name that looks like markup from being shown as rich text.
    m_lblFile->setTextFormat(Qt::PlainText);
    m_lblFile->setText(QStringLiteral("%1 (%2): %3 DVDs").arg(fileName, formatName).arg(records));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblFile);
    if (!header.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral("Columns of the file for each field:"), this));
        m_sgMapping = named(new QTableWidget(int(fields().size()), 2, this), "sgMapping");
        m_sgMapping->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Column")});
        m_sgMapping->verticalHeader()->hide();
        m_sgMapping->horizontalHeader()->setStretchLastSection(true);
        m_sgMapping->setSelectionMode(QAbstractItemView::NoSelection);
        for (const FieldInfo &f : fields()) {
            // The field's number is its row, so the numbers must run from 0 to below
            // fields().size().
            const int row = int(f.field);
            auto *caption = new QTableWidgetItem(QString::fromUtf8(f.caption));
            // Enabled only: the caption can be neither edited nor selected.
            caption->setFlags(Qt::ItemIsEnabled);
            m_sgMapping->setItem(row, 0, caption);
            auto *column = new QComboBox(m_sgMapping);
            column->setObjectName(QStringLiteral("cmbMap_") + QLatin1String(f.key));
            column->addItem(NotImported);
            column->addItems(header);
            // Entry 0 is NotImported, which moves each column up by one: column 2 is entry 3, and
            // -1, no column, is entry 0.
            column->setCurrentIndex(guess.column(f.field) + 1);
            m_sgMapping->setCellWidget(row, 1, column);
            // mapping() takes the position in this list as the field, so fields() must list the
            // fields in the order of their numbers.
            m_columns.push_back(column);
        }
        m_sgMapping->resizeColumnToContents(0);
        m_sgMapping->setMinimumSize(420, 360);
        layout->addWidget(m_sgMapping);
    }
    m_cbxUpdate = named(new QCheckBox(QStringLiteral("Merge into DVDs already in the collection (blank fields only)"), this),
                        "cbxUpdate");
    layout->addWidget(m_cbxUpdate);

    const OkCancelButtons buttons = OkCancelButtons::create(this);
    m_btnOK = buttons.ok;
    m_btnCancel = buttons.cancel;
    layout->addLayout(buttons.row);
    adjustSize();
    centreOnScreen(*this);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Undoes the shift by one, so "(not imported)" gives -1. Without a table the loop does not run and
// the mapping stays as constructed.
CsvMapping TfrmImportForeign::mapping() const
{
    CsvMapping mapping;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        mapping.set(Field(i), m_columns[i]->currentIndex() - 1);
    return mapping;
}

bool TfrmImportForeign::update() const { return m_cbxUpdate->isChecked(); }
