// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QWidget>
#include <vector>

class QTabWidget;

// The tabs of a page control on as many rows as its width needs, so every tab
// shows at once and none scrolls out of sight (QTabBar keeps one row); the row
// holding the current tab lies next to the page, the others above it. It
// stands in for the page control's own bar, which it hides: the tabs are the
// page control's (captions, visible and enabled tabs read from it whenever
// drawn), a click or an arrow key selects a page through setCurrentIndex, and
// the page control reports the change with currentChanged as before.
//
// Placed right above the page control; the page control must outlive it.
class TTabRows : public QWidget
{
    Q_OBJECT
public:
    explicit TTabRows(QTabWidget *pages, QWidget *parent = nullptr);

    QTabWidget *pages() const { return m_pages; }
    // Where tab `index` is drawn at the present width; empty for a hidden tab.
    QRect tabRect(int index) const;
    int rowCount() const;
    // The tab under `position`, or -1.
    int tabAt(const QPoint &position) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Arrangement
    {
        std::vector<QRect> rects;  // one per tab, empty when hidden
        std::vector<int> rows;     // the row of each tab
        int rowCount = 0;
        int height = 0;
    };
    Arrangement arrange(int width) const;
    QSize naturalSize(int index) const;
    void step(int direction);

    QTabWidget *m_pages;
    int m_hovered = -1;
};
