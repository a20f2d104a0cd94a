#pragma once

#include <QString>

namespace scv {

// The system clipboard: clear and set plain text.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    // False when the text could not be placed.
    virtual bool setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

// The clipboard of the running application (QGuiApplication::clipboard()).
class SystemClipboard : public Clipboard
{
public:
    void clear() override;
    bool setText(const QString &text) override;
    QString text() const override;
};

} // namespace scv
