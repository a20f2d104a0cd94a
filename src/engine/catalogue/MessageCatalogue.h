#pragma once

#include <QString>

namespace scv {

// The numbered message and menu-caption texts in both languages
// (1 English, 2 Japanese). Owned by the ProgramContext; the texts are compiled
// into the program.
class MessageCatalogue
{
public:
    enum Language { English = 1, Japanese = 2 };

    MessageCatalogue();

    // The text of message number in the current language; empty when the
    // number has no text.
    QString message(int number) const;
    // The caption of menu caption number in the current language.
    QString menuCaption(int number) const;

    int language() const { return m_language; }
    void setLanguage(int language) { m_language = language == Japanese ? Japanese : English; }

private:
    int m_language = English;
};

} // namespace scv
