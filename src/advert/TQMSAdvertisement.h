// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AdvertisementComposer.h"
#include "AdvertisementFileReader.h"
#include "IAnimationTarget.h"
#include "TAnimationThread.h"

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The advertisement player: a fixed 215 x 130 panel that plays an
// advertisement file. Its TAnimationThread keeps time and composes each frame
// into the composer's buffers, reading the file as it needs to; the window
// receives only the finished picture. The pointer, the link under it and the
// screen change only on the user-interface thread, inside the thread's
// hand-offs. A file that asks for more drawing per frame than the composer
// allows ends the animation with its message.
class TQMSAdvertisement : public QWidget, private IAnimationTarget
{
    Q_OBJECT
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(QString AdvertisementFile READ advertisementFile WRITE setAdvertisementFile)
    Q_PROPERTY(TThreadPriority ThreadPriority READ threadPriority WRITE setThreadPriority)
    Q_PROPERTY(bool ThreadSuspended READ threadSuspended WRITE setThreadSuspended)
public:
    enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    static constexpr int FixedWidth = 215;
    static constexpr int FixedHeight = 130;
    static constexpr int MaxFileNameLength = 255;

    // The animation thread starts asleep at idle priority; no file is loaded.
    explicit TQMSAdvertisement(QWidget *parent = nullptr);
    // Ends the animation thread (as Stop does, without waiting on window
    // messages), then releases the steps, the resources, the file and the buffers.
    ~TQMSAdvertisement() override;

    // Any value sets 215 (width) and 130 (height).
    void SetWidth(int value);
    void SetHeight(int value);
    int GetWidth() const { return width(); }
    int GetHeight() const { return height(); }

    // Any value sets "none".
    void setAlign(TAlign) { m_align = TAlign::alNone; }
    TAlign align() const { return m_align; }

    // Stores the name (cut to 255 characters), marks the control not loaded
    // and, when the name is not empty, loads the file (a frame being composed
    // is given up first). Throws MovaraError with the reader's message (a
    // newer version, a damaged index); the control then stays not loaded.
    void setAdvertisementFile(const QString &name);
    QString advertisementFile() const { return m_fileName; }

    // Time critical is refused (the write is ignored).
    void setThreadPriority(TThreadPriority priority);
    TThreadPriority threadPriority() const { return m_thread->threadPriority(); }
    void setThreadSuspended(bool suspended) { m_thread->setSuspended(suspended); }
    bool threadSuspended() const { return m_thread->isSuspended(); }

    // Ends the animation thread; see TAnimationThread::Stop.
    void Stop();

    bool isLoaded() const { return m_loaded; }
    // The picture on the screen: the last frame shown, teal before the first.
    const QImage &frameBuffer() const { return m_shown; }
    const QString &currentLink() const { return m_currentLink; }
    const TAnimationThread &animationThread() const { return *m_thread; }

    // Where the mouse is on the screen; QCursor::pos() unless replaced (tests).
    void setPointerSource(std::function<QPoint()> globalPosition);

    // The mouse click on the control: opens the current link, if any.
    void Click();

Q_SIGNALS:
    // A composed frame has been copied to the screen.
    void frameShown(int frame);
    // On the animation thread, when a frame has been composed.
    void frameComposed(int frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool animationLoaded() const override { return m_loaded; }
    int animationFrameCount() const override { return m_frameCount; }
    int animationFrameTime() const override { return m_frameTime; }
    void prepareFrame() override;
    void composeFrame(int frame) override;
    void showFrame() override;

    // A finished frame on its way from the animation thread to the window.
    struct ComposedFrame
    {
        int frame = 0;
        QImage picture;
        QString link;
        bool overLink = false;
    };

    TAlign m_align = TAlign::alNone;
    QString m_fileName;
    std::atomic<bool> m_loaded{false};
    std::atomic<int> m_frameCount{1};
    std::atomic<int> m_frameTime{250};

    // The file and the composer, used by the animation thread while it
    // composes and by a load; m_fileMutex keeps the two apart.
    std::mutex m_fileMutex;
    AdvertisementFileReader m_file;
    AdvertisementComposer m_composer;
    std::atomic<bool> m_giveUpFrame{false};   // a load waits for the mutex

    // Handed from one step to the next (the hand-offs order them).
    std::optional<QPoint> m_framePointer;     // prepareFrame -> composeFrame
    std::optional<ComposedFrame> m_composed;  // composeFrame -> showFrame

    // User-interface thread only.
    std::function<QPoint()> m_pointer;
    QImage m_shown;
    QString m_currentLink;

    std::unique_ptr<TAnimationThread> m_thread;
};
