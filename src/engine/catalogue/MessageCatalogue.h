#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <utility>

namespace scv {

// The numbered message texts (1..1760) and menu captions (1..130) in both
// languages (1 English, 2 Japanese). Owned by the program-wide context; the
// texts are compiled into the program and rebuilt by applyLanguage() and
// loadMenuCaptions(). Texts keep their \r and \r\n line breaks and their
// leading and trailing blanks; a number without a text gives the empty text.
class MessageCatalogue
{
public:
    enum Language { English = 1, Japanese = 2 };

    static constexpr int MessageCount = 1760;
    static constexpr int MenuCaptionCount = 130;

    // The values of the open tournament that messages 373, 994 and 1630 carry.
    // Without an open tournament: empty label, round 0, table offset 0.
    struct LiveValues
    {
        QString numberingSystemLabel; // message 373, for example "PIN"
        int currentRound = 0;         // message 994
        int tableOffset = 0;          // message 1630 shows tableOffset + 1
    };
    using LiveValuesProvider = std::function<LiveValues()>;

    // Loads both tables as start-up does before the settings are read:
    // English, without Japanese fonts (the Japanese column emptied).
    MessageCatalogue();

    // The text of message number in the current language; empty when the
    // number has no text or lies outside 1..MessageCount.
    QString message(int number) const;
    // The text of message number in the given language column (1 or 2).
    QString message(int number, int language) const;
    // The caption of menu caption number in the current language; empty
    // outside 1..MenuCaptionCount.
    QString menuCaption(int number) const;
    QString menuCaption(int number, int language) const;

    int language() const { return m_language; }
    // Selects the column read by message() and menuCaption(); any value but 2
    // selects English. Call applyLanguage() afterwards to rebuild the tables.
    void setLanguage(int language) { m_language = language == Japanese ? Japanese : English; }

    // True while the interface runs with Japanese fonts; read by
    // loadMessageTable() for messages 521 and 1007.
    bool japaneseFonts() const { return m_japaneseFonts; }
    void setJapaneseFonts(bool japaneseFonts) { m_japaneseFonts = japaneseFonts; }

    // Fills both language columns of the message table: the English texts,
    // the Japanese wording held, then the English copy into every empty
    // Japanese cell. Loading twice gives the same table as loading once.
    void loadMessageTable();
    // loadMessageTable(), then in English empties the whole Japanese column.
    void applyLanguage();
    // Fills both columns of the menu-caption table; every empty Japanese
    // caption receives the English one, whatever the language.
    void loadMenuCaptions();

    // Sets where messages 373, 994 and 1630 take their value each time they
    // are fetched; the session sets it when it is created. An empty provider
    // gives the values of no open tournament.
    void setLiveValuesProvider(LiveValuesProvider provider) { m_liveValues = std::move(provider); }

private:
    static int column(int language) { return language == Japanese ? 1 : 0; }
    QString withLiveValue(int number, const QString &text) const;

    int m_language = English;
    bool m_japaneseFonts = false;
    // Index 0 of each column is unused so that the number is the index.
    std::array<QList<QString>, 2> m_messages;
    std::array<QList<QString>, 2> m_menuCaptions;
    LiveValuesProvider m_liveValues;
};

} // namespace scv
