#pragma once

#include "ports/Printer.h"

#include <QList>
#include <QStringList>

namespace scv {

// A printer that keeps every printout it is given (pages of lines), A4,
// portrait; its print dialog is always confirmed.
class FakePrinter : public Printer
{
public:
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("fake"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return true; }
    bool showPageSetupDialog() override { return true; }
    Status printPages(const QList<QStringList> &pages) override
    {
        printouts.append(pages);
        return Status::success();
    }

    QList<QList<QStringList>> printouts;

private:
    Font m_font;
};

} // namespace scv
