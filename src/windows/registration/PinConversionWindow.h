#pragma once

#include "windows/common/FormBase.h"

class QLineEdit;

namespace scv {

class MessageCatalogue;

// The PIN conversion window "frmOldPin": an old membership number of 4 to 7
// digits typed into Text1 shows as the complete eight-digit number in Text2.
// It needs no tournament and changes nothing.
class PinConversionWindow : public FormBase
{
    Q_OBJECT

public:
    explicit PinConversionWindow(const MessageCatalogue &catalogue, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void convert(const QString &text);

    QLineEdit *m_oldNumber = nullptr; // Text1
    QLineEdit *m_newNumber = nullptr; // Text2
};

} // namespace scv
