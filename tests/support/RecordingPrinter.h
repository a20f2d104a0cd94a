#pragma once

#include "ports/Printer.h"

#include <QList>
#include <QStringList>

namespace scv {

// A printer that keeps the pages it is given, for tests that read a printout.
class RecordingPrinter : public Printer
{
public:
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("recording"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return true; }
    bool showPageSetupDialog() override { return true; }
    Status printPages(const QList<QStringList> &pages) override
    {
        printed.append(pages);
        return Status::success();
    }

    // Every printout so far, each as its pages of lines.
    QList<QList<QStringList>> printed;

private:
    Font m_font;
};

} // namespace scv
