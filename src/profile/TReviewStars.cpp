// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TReviewStars.h"

#include "ProfilePictures.h"
#include "ProfileTexts.h"

#include <QLabel>
#include <QPixmap>

namespace P = ProfilePictures;

// Places the children by hand, without a layout. Later siblings lie above earlier ones, so the
// order of creation puts the lit strip over the unlit stars.
TReviewStars::TReviewStars(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlReviewStars"));
    const int width = P::StarSpacing * P::StarCount;
    setFixedSize(width, P::StarSize);
    const QPixmap unlit = QPixmap::fromImage(P::star(false));
    for (int i = 0; i < P::StarCount; ++i) {
        auto *star = new QLabel(this);
        star->setObjectName(QStringLiteral("imgStar%1").arg(i + 1));
        star->setPixmap(unlit);
        star->setGeometry(i * P::StarSpacing, 0, P::StarSize, P::StarSize);
        m_imgStar[std::size_t(i)] = star;
    }
    m_imgStarsOn = new QLabel(this);
    m_imgStarsOn->setObjectName(QStringLiteral("imgStarsOn"));
    m_imgStarsOn->setPixmap(QPixmap::fromImage(P::starStrip(true)));
    // Anchored at the left, so narrowing the label cuts stars off the right end of the strip.
    m_imgStarsOn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Zero width: nothing is lit until showLevel is called.
    m_imgStarsOn->setGeometry(0, 0, 0, P::StarSize);
    m_imgStarHint = new QWidget(this);
    m_imgStarHint->setObjectName(QStringLiteral("imgStarHint"));
    m_imgStarHint->setGeometry(0, 0, width, P::StarSize);
    m_imgStarHint->raise();
}

void TReviewStars::showLevel(int level)
{
    // At 12 pixels per level, level 4 uncovers 48 pixels of the strip.
    const int lit = ProfileTexts::litStarsWidth(level);
    m_imgStarsOn->setGeometry(0, 0, lit, P::StarSize);
    m_imgStarsOn->setVisible(lit > 0);
    // The current hint is passed in so that it can be handed back for a level without a word.
    m_imgStarHint->setToolTip(ProfileTexts::reviewHint(level, m_imgStarHint->toolTip()));
}

// isHidden() keeps the answer independent of whether the window is on screen yet.
int TReviewStars::litWidth() const { return m_imgStarsOn->isHidden() ? 0 : m_imgStarsOn->width(); }

QString TReviewStars::hint() const { return m_imgStarHint->toolTip(); }
