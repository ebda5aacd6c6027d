// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Loaded into the real program (LD_PRELOAD) by the start-up benchmark, like
// a stopwatch's button: at the first paint of the main window after the
// collection query has filled the title list, it writes one line to the file
// descriptor named by MOVARA_PROBE_FD and ends the process at once. The
// program itself is not changed.
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <unistd.h>

namespace {

class SettledPaintProbe : public QObject
{
public:
    explicit SettledPaintProbe(int fd) : m_fd(fd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType()
            || watched->objectName() != QLatin1String("frmMain"))
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const auto *list = window->findChild<QTableView *>(QStringLiteral("dbgCollection"));
        const auto *shown = window->findChild<QLabel *>(QStringLiteral("lblFilteredDVDs"));
        // The list is on screen (first activation) and shows the rows the
        // collection query counted.
        if (!list || !shown || !list->isVisible() || !list->model()
            || list->model()->rowCount() != shown->text().toInt())
            return false;
        // Paint now, hand the picture to the display server, then stop the watch.
        static_cast<QObject *>(window)->event(event);
        QGuiApplication::sync();
        const char line[] = "settled\n";
        [[maybe_unused]] const ssize_t written = ::write(m_fd, line, sizeof line - 1);
        ::_exit(0);
    }

private:
    int m_fd;
};

void installProbe()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("MOVARA_PROBE_FD", &ok);
    if (ok)
        QCoreApplication::instance()->installEventFilter(new SettledPaintProbe(fd));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
