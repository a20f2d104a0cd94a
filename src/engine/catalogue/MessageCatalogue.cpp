/*
 * Fills and serves two numbered text tables, each with an English and a Japanese column. Loading
 * writes the sources in a fixed order, later ones replacing earlier ones, and then copies English
 * into Japanese cells that are still empty. Fetching picks a column, checks the number and, for
 * three messages, puts in a value asked from the provider at that moment. The stored texts
 * therefore keep their %1 marks and never go stale when the tournament changes.
 */
#include "catalogue/MessageCatalogue.h"

#include "catalogue/MessageTextData.h"

namespace scv {

namespace {

// These numbers tie the templates in LiveTexts to the branches of withLiveValue(); a further live
// message needs an entry in both places.
constexpr int NumberingSystemMessage = 373;
constexpr int NewRoundMessage = 994;
constexpr int StartTableMessage = 1630;

// The texts that carry a value of the open tournament; %1 marks where the
// value goes each time the text is fetched (in every language).
constexpr MessageText LiveTexts[] = {
    {NumberingSystemMessage, u"Players sorted by %1 "},
    {NewRoundMessage,
     u"A new round has been paired\rPlease pair or bye the late player immediately for round %1 from Ordered Pairing"},
    {StartTableMessage,
     u"The Dynamic Start Table index file was not found.\rYou must use start table number %1 for "
     u"the\rrest of the tournament and it will not be safe to correct\rresults from previous rounds."},
};

QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// Stores one text; a number outside the table is skipped, so a bad entry never
// stops a load.
void store(QList<QString> &column, int number, const QString &text)
{
    // Index 0 is refused too, so the unused slot stays empty.
    if (number >= 1 && number < column.size())
        column[number] = text;
}

} // namespace

MessageCatalogue::MessageCatalogue()
{
    // The columns must have their full size before loading, because store() drops every number
    // beyond the current size.
    for (auto &column : m_messages)
        column.resize(MessageCount + 1);
    for (auto &column : m_menuCaptions)
        column.resize(MenuCaptionCount + 1);
    applyLanguage();
    loadMenuCaptions();
}

QString MessageCatalogue::message(int number) const
{
    return message(number, m_language);
}

QString MessageCatalogue::message(int number, int language) const
{
    const QList<QString> &texts = m_messages[column(language)];
    if (number < 1 || number >= texts.size())
        return {};
    return withLiveValue(number, texts[number]);
}

QString MessageCatalogue::menuCaption(int number) const
{
    return menuCaption(number, m_language);
}

QString MessageCatalogue::menuCaption(int number, int language) const
{
    const QList<QString> &captions = m_menuCaptions[column(language)];
    if (number < 1 || number >= captions.size())
        return {};
    return captions[number];
}

QString MessageCatalogue::withLiveValue(int number, const QString &text) const
{
    // An empty text returns before the provider is called, as happens for the emptied Japanese
    // column in English.
    if (text.isEmpty() ||
        (number != NumberingSystemMessage && number != NewRoundMessage && number != StartTableMessage))
        return text;
    const LiveValues values = m_liveValues ? m_liveValues() : LiveValues{};
    if (number == NumberingSystemMessage)
        return text.arg(values.numberingSystemLabel);
    if (number == NewRoundMessage)
        return text.arg(values.currentRound);
    // The offset counts tables before the first one, so 0 shows table 1 and 100 shows table 101.
    return text.arg(values.tableOffset + 1);
}

void MessageCatalogue::loadMessageTable()
{
    QList<QString> &english = m_messages[0];
    QList<QString> &japanese = m_messages[1];
    for (const MessageText &entry : quotedEnglishMessageTexts())
        store(english, entry.number, toQString(entry.text));
    for (const auto &[number, text] : englishHelpTexts(m_japaneseFonts))
        store(english, number, text);
    // Stored after the other English texts, so these templates win over any entry with the same
    // number.
    for (const MessageText &entry : LiveTexts)
        store(english, entry.number, toQString(entry.text));
    for (const MessageText &entry : japaneseMessageTexts())
        store(japanese, entry.number, toQString(entry.text));
    for (const MessageText &entry : japaneseLayoutTexts(m_japaneseFonts))
        store(japanese, entry.number, toQString(entry.text));

    // A message without Japanese wording shows its English text in a Japanese
    // interface; a number without any text stays empty in both columns.
    for (int number = 1; number <= MessageCount; ++number) {
        if (japanese[number].isEmpty())
            japanese[number] = english[number];
    }
}

void MessageCatalogue::applyLanguage()
{
    loadMessageTable();
    // Must follow the load, which has just filled this column with English copies. Only the texts
    // are cleared, not the list, so the column keeps its size and later loads can store into it.
    if (m_language != Japanese) {
        for (QString &text : m_messages[1])
            text.clear();
    }
}

void MessageCatalogue::loadMenuCaptions()
{
    QList<QString> &english = m_menuCaptions[0];
    QList<QString> &japanese = m_menuCaptions[1];
    for (const MenuCaptionText &entry : menuCaptionTexts()) {
        store(english, entry.number, toQString(entry.text));
        store(japanese, entry.number, toQString(entry.japanese));
    }
    // The Print menu's "by Country Code" shares the View menu's texts.
    constexpr int CountryCodeView = 20;
    constexpr int CountryCodePrint = 47;
    // Done before the fallback below: if caption 20 has no Japanese text, 47 is left empty as well
    // and both then receive the English one. Any text the table held for 47 is replaced.
    english[CountryCodePrint] = english[CountryCodeView];
    japanese[CountryCodePrint] = japanese[CountryCodeView];

    for (int number = 1; number <= MenuCaptionCount; ++number) {
        if (japanese[number].isEmpty())
            japanese[number] = english[number];
    }
}

} // namespace scv
