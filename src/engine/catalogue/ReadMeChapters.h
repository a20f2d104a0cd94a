#pragma once

#include <QString>

namespace scv {

// The built-in user manual: twenty fixed English chapters, the same in every
// interface language. Plain text: the chapter's title line, an empty line,
// then paragraphs separated by empty lines; every line ends in CR LF.
class ReadMeChapters
{
public:
    static constexpr int FirstChapter = 1;
    static constexpr int LastChapter = 20;

    // The text of chapter 1..20; any other number gives chapter 1.
    // versionNumber ("2.0.1") is named in the introduction.
    static QString text(int chapter, const QString &versionNumber);
    // The chapter that ReadMe menu item rme(index) opens; a separator or an
    // index outside 0..28 gives chapter 1.
    static int chapterOfMenuItem(int index);
};

} // namespace scv
