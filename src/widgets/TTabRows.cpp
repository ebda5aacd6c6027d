// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TTabRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

// Lays out and paints the visible tabs of a QTabWidget in rows, keeping nothing of its own but the
// hovered tab. arrange() is the one source of positions: painting, hit testing and
// heightForWidth() each ask it afresh, so they agree without a cache to keep up to date. Clicks
// and arrow keys only call setCurrentIndex; the currentChanged signal then brings the repaint that
// moves the rows.
TTabRows::TTabRows(QTabWidget *pages, QWidget *parent) : QWidget(parent), m_pages(pages)
{
    m_pages->tabBar()->hide();
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, moves arrive only while a button is held, and the hovered tab would not
    // follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A page in another row brings its row next to the page.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { update(); });
}

namespace {
// Rows of tabs sit close, as on a card index: less padding than a one-row bar.
constexpr int TextPadding = 7;
constexpr int TextLeading = 7;
}

// The mnemonic flag measures "&File" without its ampersand, the way paintEvent draws it.
QSize TTabRows::naturalSize(int index) const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.size(Qt::TextShowMnemonic, m_pages->tabText(index)).width() + 2 * TextPadding,
                 fm.height() + TextLeading);
}

// Works in three passes: break the visible tabs into rows, find the row of the current tab, then
// place each row. At width 100, three tabs of 40 give the rows {0, 1} and {2}.
TTabRows::Arrangement TTabRows::arrange(int width) const
{
    Arrangement a;
    const int count = m_pages->count();
    a.rects.resize(std::size_t(count));
    // Both vectors are indexed by the page control's tab index, so a hidden tab keeps its place
    // with an empty rectangle and row -1.
    a.rows.assign(std::size_t(count), -1);
    // Rows filled in tab order; a tab that does not fit starts the next row.
    std::vector<std::vector<int>> rows;
    int used = 0;
    int height = 0;
    for (int i = 0; i < count; ++i) {
        if (!m_pages->isTabVisible(i))
            continue;
        const QSize size = naturalSize(i);
        height = std::max(height, size.height());
        // A tab wider than the whole width gets a row to itself.
        if (rows.empty() || (used + size.width() > width && !rows.back().empty())) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += size.width();
    }
    a.rowCount = int(rows.size());
    a.height = a.rowCount * height;
    // The row holding the current tab lies next to the page, the others above
    // it in turn, so the selected tab always joins its page.
    int currentRow = 0;
    for (int r = 0; r < a.rowCount; ++r)
        for (int i : rows[std::size_t(r)])
            if (i == m_pages->currentIndex())
                currentRow = r;
    const auto lineOf = [&](int r) { return (r - currentRow - 1 + 2 * a.rowCount) % a.rowCount; };
    // Each row of several rows fills the width, as a row of tabs on a card.
    for (int r = 0; r < a.rowCount; ++r) {
        const std::vector<int> &row = rows[std::size_t(r)];
        int natural = 0;
        for (int i : row)
            natural += naturalSize(i).width();
        // A single row keeps its natural widths and leaves the rest of the line empty.
        const int spare = a.rowCount > 1 ? std::max(0, width - natural) : 0;
        int x = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            // The difference of two running shares loses no pixel to rounding: 10 spare pixels
            // over three tabs give 3, 3 and 4.
            const int extra = spare * int(k + 1) / int(row.size()) - spare * int(k) / int(row.size());
            // Nothing passes the right edge, so a tab wider than the widget is cut to its width.
            const int w = std::min(naturalSize(row[k]).width() + extra, std::max(0, width - x));
            a.rects[std::size_t(row[k])] = QRect(x, lineOf(r) * height, w, height);
            a.rows[std::size_t(row[k])] = r;
            x += w;
        }
    }
    return a;
}

QRect TTabRows::tabRect(int index) const
{
    const Arrangement a = arrange(width());
    return index >= 0 && index < int(a.rects.size()) ? a.rects[std::size_t(index)] : QRect();
}

int TTabRows::rowCount() const { return arrange(width()).rowCount; }

int TTabRows::tabAt(const QPoint &position) const
{
    const Arrangement a = arrange(width());
    for (int i = 0; i < int(a.rects.size()); ++i)
        if (a.rects[std::size_t(i)].contains(position))
            return i;
    return -1;
}

int TTabRows::heightForWidth(int width) const { return arrange(width).height; }

QSize TTabRows::sizeHint() const
{
    int natural = 0;
    int height = 0;
    for (int i = 0; i < m_pages->count(); ++i) {
        if (!m_pages->isTabVisible(i))
            continue;
        const QSize size = naturalSize(i);
        natural += size.width();
        height = std::max(height, size.height());
    }
    // Before the widget has a width the rows cannot be known, so the height of one row stands in.
    return QSize(natural, width() > 0 ? heightForWidth(width()) : height);
}

QSize TTabRows::minimumSizeHint() const
{
    int widest = 0;
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->isTabVisible(i))
            widest = std::max(widest, naturalSize(i).width());
    // The widest single tab is the least width at which no caption is cut.
    return QSize(widest, width() > 0 ? heightForWidth(width()) : 0);
}

bool TTabRows::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The number of rows follows the width.
        updateGeometry();
        break;
    case QEvent::Leave:
        // Mouse moves stop once the pointer has left, so the highlight has to be cleared here.
        m_hovered = -1;
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TTabRows::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const Arrangement a = arrange(width());
    const int current = m_pages->currentIndex();
    // Takes indexes past either end and answers false for them, which makes the outermost tabs
    // first or last in their row.
    const auto inRow = [&a](int i, int row) { return i >= 0 && i < int(a.rows.size()) && a.rows[std::size_t(i)] == row; };
    // The selected tab last, so its raised edges lie over its neighbours.
    std::vector<int> order;
    for (int i = 0; i < int(a.rects.size()); ++i)
        if (!a.rects[std::size_t(i)].isEmpty() && i != current)
            order.push_back(i);
    if (current >= 0 && current < int(a.rects.size()) && !a.rects[std::size_t(current)].isEmpty())
        order.push_back(current);
    for (int i : order) {
        const int row = a.rows[std::size_t(i)];
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.rect = a.rects[std::size_t(i)];
        option.text = m_pages->tabText(i);
        option.row = row;
        // Neighbours are looked for past hidden tabs. With tab 1 hidden, tabs 0 and 2 count as
        // adjacent.
        int previous = i - 1;
        while (previous >= 0 && a.rects[std::size_t(previous)].isEmpty())
            --previous;
        int next = i + 1;
        while (next < int(a.rects.size()) && a.rects[std::size_t(next)].isEmpty())
            ++next;
        const bool first = !inRow(previous, row);
        const bool last = !inRow(next, row);
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
            : first                     ? QStyleOptionTab::Beginning
            : last                      ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        option.selectedPosition = inRow(previous, row) && previous == current ? QStyleOptionTab::PreviousIsSelected
            : inRow(next, row) && next == current                              ? QStyleOptionTab::NextIsSelected
                                                                               : QStyleOptionTab::NotAdjacent;
        // initFrom copies the state of the whole widget. Hover and focus belong to one tab here,
        // so they are cleared and then set again for the tab concerned.
        option.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (!m_pages->isTabEnabled(i))
            option.state &= ~QStyle::State_Enabled;
        if (i == current) {
            option.state |= QStyle::State_Selected;
            if (hasFocus())
                option.state |= QStyle::State_HasFocus;
        } else if (i == m_hovered) {
            option.state |= QStyle::State_MouseOver;
        }
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.drawItemText(option.rect, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette,
                             m_pages->isTabEnabled(i), option.text, QPalette::WindowText);
    }
}

void TTabRows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && m_pages->isTabEnabled(index))
        m_pages->setCurrentIndex(index);
    // Accepted even over a gap or a disabled tab, so a left press does not go on to the parent
    // widget.
    event->accept();
}

void TTabRows::mouseMoveEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (index != m_hovered) {
        m_hovered = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TTabRows::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // Handled even when there is no further tab, so the key is not passed on at either end.
        step(event->key() == Qt::Key_Right ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Skips hidden and disabled tabs and stops at the ends without wrapping round. From tab 0, with
// tab 1 hidden and tab 2 disabled, a step right selects tab 3.
void TTabRows::step(int direction)
{
    for (int i = m_pages->currentIndex() + direction; i >= 0 && i < m_pages->count(); i += direction) {
        if (m_pages->isTabVisible(i) && m_pages->isTabEnabled(i)) {
            m_pages->setCurrentIndex(i);
            return;
        }
    }
}
