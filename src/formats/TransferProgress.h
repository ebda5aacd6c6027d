// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QtGlobal>

// Where long file processing reports its progress: the transfer window
// implements it; percentages run from 0 to 100.
class ITransferProgress
{
public:
    virtual ~ITransferProgress() = default;
    virtual void BeginTask(const QString &text) = 0;
    virtual void SetTaskProgress(quint8 percent) = 0;
    virtual void SetTotalProgress(quint8 percent) = 0;
};

// Progress that goes nowhere (the companion tool, benchmarks).
class NoTransferProgress final : public ITransferProgress
{
public:
    void BeginTask(const QString &) override {}
    void SetTaskProgress(quint8) override {}
    void SetTotalProgress(quint8) override {}
};
