// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WidgetFit.h"

#include "widgets/TElidingComboBox.h"
#include "widgets/TElidingLabel.h"
#include "widgets/TTabRows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <string_view>
#include <typeinfo>

namespace {

// Looks through a window's widgets for layout faults and describes each in a line of text.
// fitProblems() makes two passes: the first checks that each shown widget lies inside its
// ancestors and that its text has room, the second that siblings do not overlap. Parts inside
// composite controls are left out, since the control is judged as a whole. An empty list means
// that nothing was found.
const QChar Ellipsis(0x2026);

// The review stars: a strip of lit stars clipped over the unlit ones, one control.
bool isStrip(const QWidget *w) { return std::string_view(typeid(*w).name()).find("TReviewStars") != std::string_view::npos; }

// Parts the toolkit draws inside a control, judged by the control itself.
bool isInner(const QWidget *w, const QWidget *root)
{
    // Only ancestors below root are looked at, not the widget itself: a combo box is judged, its
    // inner line edit is not. A root that is itself a scroll area does not hide its contents.
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTabBar *>(p)
            || qobject_cast<const QLineEdit *>(p) || isStrip(p))
            return true;
    }
    return false;
}

// isVisible() is also false when an ancestor is hidden, so pages that are not showing are skipped.
bool shown(const QWidget *w) { return w->isVisible() && w->width() > 0 && w->height() > 0; }

// A label's or button's text as drawn: a mnemonic "&" is not drawn, "&&" shows one.
QString drawnText(QString text, bool mnemonics)
{
    if (!mnemonics)
        return text;
    // The doubled sign is parked as a control character while single ones are removed: "Save &&
    // &Exit" becomes "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Climbs the parents until one has an object name, giving for example: QLabel "Title" in
// optionsPage. Without a named ancestor it ends at the top-level widget.
QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(w))
        text = group->title();
    const QString parent = w->parentWidget() ? nameOf(w->parentWidget()) : QString();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + text
        + QStringLiteral("\" in ") + parent;
}

bool elidedWithTooltip(const QString &text, const QWidget *w)
{
    // Only the single ellipsis character counts, not three dots, and the full text must be within
    // reach through a tooltip.
    return text.endsWith(Ellipsis) && !w->toolTip().isEmpty();
}

// Adds the text problems of one widget. The first matching type decides and the rest are skipped,
// so special types must be tested before general ones.
void judgeText(const QWidget *w, QStringList &problems)
{
    const QFontMetrics fm = w->fontMetrics();
    // An exact fit passes: 80 needed in 80 is fine, 84 in 80 is reported.
    const auto tooNarrow = [&](const QString &what, int need, int have) {
        if (need > have)
            problems << QStringLiteral("%1: %2 needs %3 px, has %4").arg(nameOf(w), what).arg(need).arg(have);
    };
    // Tested ahead of the plain label, so a shortened text is accepted as long as it has a hint.
    if (const auto *eliding = qobject_cast<const TElidingLabel *>(w)) {
        if (eliding->isElided() && eliding->hint().isEmpty())
            problems << QStringLiteral("%1: elided without a tooltip").arg(nameOf(w));
        // One pixel is allowed: a 17 px font passes in a height of 16 but not in 15.
        if (!eliding->text().isEmpty() && eliding->fontMetrics().height() > eliding->contentsRect().height() + 1)
            problems << QStringLiteral("%1: its text is cut at the bottom").arg(nameOf(w));
        return;
    }
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        // Wrapped and rich text cannot be measured by the width of its plain lines, so neither is
        // judged.
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return;
        // QLabel treats "&" as a mnemonic only when it has a buddy; otherwise the sign is drawn
        // and must be measured.
        const QString text = drawnText(label->text(), label->buddy() != nullptr);
        if (elidedWithTooltip(text, w))
            return;
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        const QRect room = label->contentsRect();
        tooNarrow(QStringLiteral("its text"), widest, room.width());
        // Three lines of 16 px need 48; a room of 47 still passes, 46 is reported.
        if (int(lines.size()) * fm.height() > room.height() + 1)
            problems << QStringLiteral("%1: its text is cut at the bottom").arg(nameOf(w));
        return;
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const auto *button = static_cast<const QAbstractButton *>(w);
        // The size hint includes the indicator and its spacing, so it is compared with the whole
        // widget and not with the text alone.
        if (!button->text().isEmpty() && !elidedWithTooltip(button->text(), w))
            tooNarrow(QStringLiteral("its caption"), button->sizeHint().width(), w->width());
        return;
    }
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w)) {
        const auto *button = static_cast<const QAbstractButton *>(w);
        const auto *tool = qobject_cast<const QToolButton *>(w);
        // An icon-only tool button may carry a text that is not drawn. For others 4 px are added,
        // so a 60 px caption needs 64.
        if (!button->text().isEmpty() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
            tooNarrow(QStringLiteral("its caption"), fm.horizontalAdvance(drawnText(button->text(), true)) + 4,
                      w->width());
        return;
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
        if (!group->title().isEmpty())
            tooNarrow(QStringLiteral("its title"), fm.horizontalAdvance(drawnText(group->title(), true)) + 8,
                      w->width());
        return;
    }
    if (const auto *list = qobject_cast<const QComboBox *>(w)) {
        // The entry shown fits the box (or is elided with a tooltip), and an
        // open drop-down shows every entry whole.
        const auto *eliding = qobject_cast<const TElidingComboBox *>(w);
        if (eliding && eliding->isElided()) {
            if (eliding->hint().isEmpty())
                problems << QStringLiteral("%1: elided without a tooltip").arg(nameOf(w));
        } else if (!list->currentText().isEmpty()) {
            // The style works out the edit field without the arrow and frame, so the text is
            // compared with the room it really gets.
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            option.frame = list->hasFrame();
            const QRect field =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            tooNarrow(QStringLiteral("entry \"%1\"").arg(list->currentText()),
                      fm.horizontalAdvance(list->currentText()) + 2, field.width());
        }
        // The drop-down is measured only while it is open, against the viewport, which leaves out
        // a scroll bar that takes up room.
        if (list->view() && list->view()->isVisible())
            tooNarrow(QStringLiteral("its drop-down"), list->view()->sizeHintForColumn(0),
                      list->view()->viewport()->width());
        return;
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(w)) {
        // In the other echo modes the text is not drawn as typed, so its width would say nothing.
        if (box->echoMode() == QLineEdit::Normal && !box->text().isEmpty())
            tooNarrow(QStringLiteral("its text"), fm.horizontalAdvance(box->text()) + 8, w->width());
        return;
    }
    if (const auto *rows = qobject_cast<const TTabRows *>(w)) {
        // Hidden tabs are skipped; a visible one must lie wholly inside the bar, so a tab that is
        // partly cut is reported too.
        for (int i = 0; i < rows->pages()->count(); ++i)
            if (rows->pages()->isTabVisible(i) && !rows->rect().contains(rows->tabRect(i)))
                problems << QStringLiteral("%1: tab \"%2\" is off the bar").arg(nameOf(w), rows->pages()->tabText(i));
        return;
    }
    if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i) && !tabs->rect().contains(tabs->tabRect(i)))
                problems << QStringLiteral("%1: tab \"%2\" is off the bar").arg(nameOf(w), tabs->tabText(i));
    }
}

// Widgets that are drawn over others on purpose: clear overlays.
bool isOverlay(const QWidget *w) { return w->testAttribute(Qt::WA_TransparentForMouseEvents); }

// Two widgets in one cell, one behind the other, are one control.
bool overlap(const QWidget *a, const QWidget *b)
{
    // Equal rectangles pass, but a shift of one pixel between them is reported. Widgets that
    // merely touch at an edge do not intersect.
    return a->geometry().intersects(b->geometry()) && a->geometry() != b->geometry();
}

} // namespace

// The window must be showing and laid out before the call, since hidden widgets are skipped and
// the current geometry is measured. Nothing is changed.
QStringList fitProblems(QWidget *root)
{
    QStringList problems;
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!shown(w) || isInner(w, root))
            continue;
        // Cut by a container: the first ancestor whose edges it crosses.
        for (QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
            // The widget's rectangle in the ancestor's coordinates, so a cut by a distant
            // container is found as well as one by the direct parent.
            const QRect r(w->mapTo(a, QPoint(0, 0)), w->size());
            if (!a->rect().contains(r)) {
                problems << QStringLiteral("%1 is cut by %2 (%3,%4 %5x%6 in %7x%8)")
                                .arg(nameOf(w), nameOf(a))
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(a->width())
                                .arg(a->height());
                // One report per widget is enough; outer ancestors would often repeat the same
                // cut.
                break;
            }
            // Root is checked before the climb stops, so what surrounds it plays no part.
            if (a == root)
                break;
        }
        judgeText(w, problems);
    }
    // Siblings drawn over each other.
    for (QWidget *parent : all + QList<QWidget *>{root}) {
        // isInner() looks only at ancestors, so the composite controls themselves are ruled out
        // here by type; their children may overlap by design.
        if (!shown(parent) || isInner(parent, root) || qobject_cast<QAbstractScrollArea *>(parent)
            || qobject_cast<QComboBox *>(parent) || qobject_cast<QLineEdit *>(parent)
            || qobject_cast<QTabBar *>(parent) || isStrip(parent))
            continue;
        QList<QWidget *> children;
        for (QObject *o : parent->children())
            if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && shown(c) && !isOverlay(c))
                children << c;
        // Starting at i + 1 compares each pair once: four children give six comparisons.
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j)
                if (overlap(children[i], children[j]))
                    problems << QStringLiteral("%1 and %2 overlap").arg(nameOf(children[i]), nameOf(children[j]));
    }
    return problems;
}
