// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Personalize DVD": the owner's collection number and review of one title.
// It checks nothing and stores nothing: after OK the caller reads the
// number box's text and the review position.
class TfrmPersonalizeDVD : public QDialog
{
    Q_OBJECT
public:
    TfrmPersonalizeDVD(const QString &title, int collectionNumber, int review, QWidget *parent = nullptr);

    QString collectionNumberText() const;
    // ReviewLevelNames position; -1 when the stored review was outside the list.
    int reviewPosition() const;

private:
    QLabel *m_lblDVDTitle = nullptr;
    QLineEdit *m_ebxCollectionNumber = nullptr;
    QComboBox *m_cbReview = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
