// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QWidget>
#include <array>

class QLabel;

// The review stars: nine unlit stars imgStar1..imgStar9, the lit strip
// imgStarsOn clipped to 12 pixels per level above them, and the transparent
// overlay imgStarHint on top carrying the hint word.
class TReviewStars : public QWidget
{
    Q_OBJECT
public:
    explicit TReviewStars(QWidget *parent = nullptr);

    // Clips the lit strip and sets the hint; a level outside 0..9 keeps the
    // previous hint.
    void showLevel(int level);
    int litWidth() const;
    QString hint() const;

private:
    std::array<QLabel *, 9> m_imgStar{};
    QLabel *m_imgStarsOn = nullptr;
    QWidget *m_imgStarHint = nullptr;
};
