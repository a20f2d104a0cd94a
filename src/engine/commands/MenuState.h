#pragma once

#include <QHash>
#include <QString>

namespace scv {

// The visible and enabled state of the main window's menu items, by object
// name, as the tournament rules leave it. An item never named here is visible
// and enabled; the main window applies every entry after each change. The
// session owns one MenuState; tests read it directly.
class MenuState
{
public:
    void setVisible(const QString &item, bool visible) { m_visible.insert(item, visible); }
    void setEnabled(const QString &item, bool enabled) { m_enabled.insert(item, enabled); }
    void hide(const QString &item) { setVisible(item, false); }
    void show(const QString &item) { setVisible(item, true); }
    void disable(const QString &item) { setEnabled(item, false); }
    void enable(const QString &item) { setEnabled(item, true); }
    // A menu-caption number (0 keeps the designed caption).
    void setCaption(const QString &item, int captionNumber) { m_captions.insert(item, captionNumber); }

    bool isVisible(const QString &item) const { return m_visible.value(item, true); }
    bool isEnabled(const QString &item) const { return m_enabled.value(item, true); }
    int caption(const QString &item) const { return m_captions.value(item, 0); }

    // Every item visible and enabled again, designed captions.
    void clear()
    {
        m_visible.clear();
        m_enabled.clear();
        m_captions.clear();
    }

    const QHash<QString, bool> &visibility() const { return m_visible; }
    const QHash<QString, bool> &enabling() const { return m_enabled; }
    const QHash<QString, int> &captions() const { return m_captions; }

private:
    QHash<QString, bool> m_visible;
    QHash<QString, bool> m_enabled;
    QHash<QString, int> m_captions;
};

} // namespace scv
