#pragma once

#include "files/TextCodec.h"
#include "session/LocalSettings.h"

#include <QString>

namespace scv {

// The program-wide values: folders, language, code page and the constants
// every subsystem reads. One instance, owned by the application and passed by
// reference; there is no global state.
struct ProgramContext
{
    QString programFolder;            // settings and data-folder files live here
    QString dataFolder;               // the tournaments' data folder
    int language = 1;                 // 1 English, 2 Japanese
    bool japaneseSystem = false;      // the system counts as Japanese
    bool japaneseFonts = false;       // windows take the Japanese fonts (interface in Japanese)
    QString japaneseFixedFont;        // family standing for Courier designs while Japanese is in use
    QString japaneseProportionalFont; // family for every other control then
    LocalSettings localSettings;      // the organiser's defaults from the settings file
    TextCodec codec;                  // code page of every tournament file
    QString versionText = QStringLiteral("ZRL Scorvane 2.0.1c"); // the program title
    QString versionId = QStringLiteral("ZRLS 2.0.1c");           // first line of the electronic report

    static constexpr int PlayerCapacity = 998;
    static constexpr int ByeOpponent = 999;
};

} // namespace scv
