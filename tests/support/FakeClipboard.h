#pragma once

#include "platform/Clipboard.h"

#include <QString>

namespace scv {

// A clipboard held in memory: what was placed last, and how often text was placed.
class FakeClipboard : public Clipboard
{
public:
    explicit FakeClipboard(QString text = {}) : m_text(std::move(text)) {}
    void clear() override { m_text.clear(); }
    bool setText(const QString &text) override
    {
        m_text = text;
        ++m_puts;
        return true;
    }
    QString text() const override { return m_text; }
    int puts() const { return m_puts; }

private:
    QString m_text;
    int m_puts = 0;
};

} // namespace scv
