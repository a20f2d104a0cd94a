#pragma once

#include <QWidget>

namespace scv {

// The splash window (object name "frmSplash"): product name and version,
// centred on the screen, outside the main window. A key press or a click
// closes it early; start-up closes it once the main window is shown.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SplashWindow(const QString &version, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setFrameGeometry();
};

} // namespace scv
