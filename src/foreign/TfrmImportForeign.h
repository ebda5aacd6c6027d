// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CsvMapping.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Import From Other Catalogue": what the file is, which of its columns
// feed which field (a CSV file only; the guess is preset, each field's list
// "cmbMap_<key>" offers "(not imported)" and the file's columns), and whether
// DVDs already in the collection take the file's values into their blank
// fields. It stores nothing: after OK the caller reads mapping() and update().
class TfrmImportForeign : public QDialog
{
    Q_OBJECT
public:
    // header is empty for a file without columns to map (Tellico, GCstar).
    TfrmImportForeign(const QString &fileName, const QString &formatName, int records, const QStringList &header,
                      const CsvMapping &guess, QWidget *parent = nullptr);

    CsvMapping mapping() const;
    bool update() const;

    inline static const QString NotImported = QStringLiteral("(not imported)");

private:
    QLabel *m_lblFile = nullptr;
    QTableWidget *m_sgMapping = nullptr;
    std::vector<QComboBox *> m_columns;  // one per field, in field order
    QCheckBox *m_cbxUpdate = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
