// The windows of a tournament day in the Japanese interface of a Japanese
// system, at the main window's size on a 1280x860 screen: each shows the
// Japanese texts the catalogue holds for it (no caption left in English),
// whole (no caption, heading or value cut or elided), in the Japanese form
// fonts at a readable size; the status panel's values stand in one column.
//
// With SCV_SCREENSHOTS naming a folder each window is saved there as a
// picture (japanese-<window>.png) to look at.

#include "TournamentDay.h"
#include "platform/FontSupport.h"
#include "session/ProgramSettings.h"
#include "support/ScreenFit.h"
#include "windows/common/Prompter.h"
#include "windows/common/TabStopDelegate.h"

#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <algorithm>

using namespace scv;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

namespace {

// The same locale goes to the font probe and to the Day, so the test is skipped or run for the
// very system it then simulates.
const QLocale JapaneseLocale(QLocale::Japanese, QLocale::Japan);

// A caption as compared: without its access key, blanks collapsed, without a
// trailing colon.
QString plain(const QString &text)
{
    // The order matters: blanks are collapsed first, so the text ends in its last visible
    // character, and the colons come off after that. "  Name  :" becomes "Name :", then "Name ",
    // and the last trim leaves "Name".
    QString t = withoutAccessKey(text).simplified();
    while (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

// One character from U+3000 up is enough, so a caption that mixes Latin words with kana or kanji
// counts as Japanese. Kana, the common kanji and the full-width forms all lie above that bound;
// accented Latin letters lie below it.
bool hasJapanese(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x3000)
            return true;
    }
    return false;
}

// What a Japanese window looks at: the English texts of the catalogue that
// have Japanese wording, and the two Japanese form fonts.
struct JapaneseCheck
{
    // Builds the lookup table once from the whole catalogue, messages first and menu captions
    // after them, so the window checks need only a hash lookup for each text.
    explicit JapaneseCheck(const MessageCatalogue &c, const ProgramContext &context)
        : fixedFont(context.japaneseFixedFont), proportionalFont(context.japaneseProportionalFont)
    {
        const auto add = [this](const QString &english, const QString &japanese, const QString &what) {
            const QString key = plain(english);
            int letters = 0;
            for (QChar ch : key)
                letters += ch.isLetter() && ch.unicode() < 128 ? 1 : 0;
            // Texts such as "%" or "A" are left out, because they may rightly stand in a Japanese
            // window: a key needs two ASCII letters, and a Japanese wording that differs and
            // really holds Japanese. Where several entries share one English text, the last one
            // added is the one named in a report.
            if (letters >= 2 && plain(japanese) != key && hasJapanese(japanese))
                englishWithJapanese.insert(key.toLower(), what);
        };
        // Catalogue numbers start at 1 and the upper bound is included, here and for the menu
        // captions.
        for (int n = 1; n <= MessageCatalogue::MessageCount; ++n)
            add(c.message(n, MessageCatalogue::English), c.message(n, MessageCatalogue::Japanese),
                u"message %1"_s.arg(n));
        for (int n = 1; n <= MessageCatalogue::MenuCaptionCount; ++n)
            add(c.menuCaption(n, MessageCatalogue::English), c.menuCaption(n, MessageCatalogue::Japanese),
                u"menu caption %1"_s.arg(n));
    }
    // A text shown in the window: not English where the catalogue has Japanese.
    void shown(const QString &where, const QString &text)
    {
        // The window's name is cut out of the place: "frmInq title" and "frmInq.List1 heading"
        // both give "frmInq". Callers must therefore begin the place with the window's object
        // name, followed by a blank or a dot, or showsMessages will not find the text.
        seen[where.section(u' ', 0, 0).section(u'.', 0, 0)] << plain(text);
        // The lookup ignores case but compares the whole text, so an English word within a longer
        // caption is not reported.
        const QString key = plain(text).toLower();
        if (englishWithJapanese.contains(key))
            problems << u"%1 shows '%2' in English (%3 has Japanese)"_s.arg(where, text,
                                                                            englishWithJapanese.value(key));
    }
    // A control's text needs width pixels of room and has room.
    void fits(const QString &where, const QString &text, int width, int room)
    {
        // A text exactly as wide as its room still fits.
        if (width > room)
            problems << u"%1 '%2' is cut: needs %3, has %4"_s.arg(where, text).arg(width).arg(room);
    }
    // Japanese text stands in a Japanese form font of a readable size.
    void font(const QString &where, const QString &text, const QFont &f)
    {
        // Numbers and Latin text may stand in any font, so only texts with Japanese in them are
        // held to the form fonts.
        if (!hasJapanese(text))
            return;
        // QFont::family() gives the family that was asked for, not the one the system may have put
        // in its place.
        if (f.family() != fixedFont && f.family() != proportionalFont)
            problems << u"%1 '%2' in font %3"_s.arg(where, text, f.family());
        // A font sized in pixels reports a point size of -1, so the first condition keeps it from
        // being reported as too small.
        if (f.pointSizeF() > 0 && f.pointSizeF() < 8)
            problems << u"%1 '%2' in a %3-point font"_s.arg(where, text).arg(f.pointSizeF());
    }

    // The window shows the Japanese wording of each of these messages
    // (within a caption, heading or value).
    void showsMessages(const QString &window, const MessageCatalogue &c, std::initializer_list<int> numbers)
    {
        // Works only on what shown() has gathered, so each window must have been looked at first;
        // a window never looked at has no texts and gives a problem for each number. The wording
        // is tested for Japanese before the search, because an empty wording would be found in any
        // text.
        for (int n : numbers) {
            const QString japanese = plain(c.message(n, MessageCatalogue::Japanese));
            const QStringList &texts = seen.value(window);
            if (!hasJapanese(japanese))
                problems << u"message %1 has no Japanese wording: '%2'"_s.arg(n).arg(japanese);
            else if (std::none_of(texts.begin(), texts.end(), [&](const QString &t) { return t.contains(japanese); }))
                problems << u"%1 does not show message %2 '%3'"_s.arg(window).arg(n).arg(japanese);
        }
    }

    // Checks the title if the window sits in an MDI frame, then each visible control by its kind,
    // and adds what it finds to problems instead of stopping. It may be called again for the same
    // window after its contents change; the texts then add up in seen.
    void look(QWidget *window);
    void lookAtGrid(const QString &where, QTableView *grid);

    // From the English text, as plain() gives it and in lower case, to the entry it came from,
    // such as "message 14".
    QHash<QString, QString> englishWithJapanese;
    QString fixedFont;
    QString proportionalFont;
    // Gathered over the whole day and judged once at the end, so one run reports the faults of all
    // windows.
    QStringList problems;
    QHash<QString, QStringList> seen; // the texts each window showed
};

// Lines are drawn below each other, so the widest one decides the room needed, not their sum:
// lines of 40 and 65 pixels need 65. An empty text needs 0.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void JapaneseCheck::look(QWidget *window)
{
    const QString name = window->objectName();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        const QString title = window->windowTitle();
        shown(name + u" title"_s, title);
        QStyleOptionTitleBar option;
        // The room for the title is asked of the style, through an option filled in by hand. The
        // window flags tell the style which title bar buttons take room away from the label, and
        // the rectangle is cut down to the height of the title bar because initFrom() sets it to
        // the whole frame.
        option.initFrom(frame);
        option.text = title;
        option.titleBarFlags = frame->windowFlags();
        option.subControls = QStyle::SC_All;
        option.rect =
            QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
        const QRect label =
            frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame);
        fits(name + u" title"_s, title, QFontMetrics(frame->font()).horizontalAdvance(title), label.width());
    }
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // isVisibleTo() asks whether the control would show if the window did, so controls hidden
        // on purpose are passed over whatever the state of the window's parents. Names starting
        // with "qt_" belong to Qt's own inner widgets.
        if (!control->isVisibleTo(window) || control->objectName().startsWith(u"qt_"_s))
            continue;
        const QString where = name + u'.' + control->objectName();
        const QFontMetrics metrics(control->font());
        if (auto *label = qobject_cast<QLabel *>(control)) {
            const QString text = label->text();
            // Rich text is skipped, since measuring it as plain text would count its tags as well.
            // The extra test catches labels that leave the format to Qt.
            if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;
            shown(where, text);
            font(where, text, label->font());
            // A wrapping label may break its text into more lines, so its width proves nothing.
            // Otherwise the margin goes off both sides: contents of 100 pixels with a margin of 2
            // leave 96.
            if (!label->wordWrap())
                fits(where, text, widestLine(metrics, text), label->contentsRect().width() - 2 * label->margin());
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            const QString text = button->text();
            if (text.isEmpty())
                continue;
            shown(where, text);
            font(where, text, button->font());
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            // Buttons that are neither check nor option boxes are measured as push buttons. For
            // the other two the contents rectangle leaves out the box or circle beside the text.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            int room = 0;
            if (qobject_cast<QCheckBox *>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(button))
                contents = QStyle::SE_RadioButtonContents;
            room = button->style()->subElementRect(contents, &option, button).width();
            // The access key mark is taken out before measuring, because the ampersand is not
            // drawn as a character.
            fits(where, text, widestLine(metrics, withoutAccessKey(text)), room);
        } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
            if (box->title().isEmpty())
                continue;
            shown(where, box->title());
            font(where, box->title(), box->font());
            // A group box's minimum size hint already includes its title and the style's frame, so
            // it is compared with the full width of the box.
            fits(where, box->title(), box->minimumSizeHint().width(), box->width());
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            // Password fields do not draw the text they hold, so only normal ones are measured.
            // The contents are not passed to shown(): they are entered values, not captions of the
            // catalogue.
            if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
                continue;
            font(where, edit->text(), edit->font());
            fits(where, edit->text(), metrics.horizontalAdvance(edit->text()), edit->contentsRect().width() - 4);
        } else if (auto *grid = qobject_cast<QTableView *>(control)) {
            lookAtGrid(where, grid);
        }
    }
}

// Checks wording only, not widths or fonts. The cells are read from the model, so rows scrolled
// out of sight are covered too, while hidden columns are left out.
void JapaneseCheck::lookAtGrid(const QString &where, QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    if (model == nullptr)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        if (grid->horizontalHeader()->isVisible())
            shown(where + u" heading"_s, model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->data(model->index(r, c)).toString();
            if (!text.trimmed().isEmpty())
                shown(where, text);
        }
    }
}

} // namespace

// Walks through one tournament day in a single test, because each window needs the state left by
// the steps before it: players before pairing, pairing before results, results before standings
// and playoff. Each stop adds to one JapaneseCheck, which is judged at the end.
class JapaneseWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowShowsItsJapaneseTextsWhole()
    {
        if (!FontSupport::probeJapaneseFonts(JapaneseLocale).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(11, JapaneseLocale);
        // The organiser's settings file of an earlier run: without it the
        // program starts in English even on a Japanese system.
        QFile settings(ProgramSettings::settingsFile(day.folders.programFolder()));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("2\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
        // Closing writes the buffered text to disk, which must happen before the program starts
        // and reads its settings.
        settings.close();
        SCV_DO(day.start());
        QCOMPARE(day.program->context().language, 2);
        const MessageCatalogue &catalogue = day.main().catalogue();
        // Made after the start, since the catalogue and the form fonts come from the running
        // program.
        JapaneseCheck check(catalogue, day.program->context());
        // The picture shows the whole main window and is saved before the checks, so it exists
        // even when they find problems. A second look at the same window replaces the first
        // picture. A failing QVERIFY2 leaves only this lambda, not the test.
        const auto look = [&day, &check](const char *name) {
            QWidget *w = day.shown(name);
            QVERIFY2(w != nullptr, name);
            const QString folder = qEnvironmentVariable("SCV_SCREENSHOTS");
            if (!folder.isEmpty())
                day.main().grab().save(QDir(folder).filePath(u"japanese-%1.png"_s.arg(QLatin1String(name))));
            check.look(w);
            for (const QString &cut : cutTexts(*w))
                check.problems << u"%1: %2"_s.arg(QLatin1String(name), cut);
        };

        SCV_DO(look("hovedmenu"));
        day.trigger("mnu_cnt");
        SCV_DO(look("frmCreateA"));
        QTest::keyClick(day.shown("frmCreateA"), Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmCreateA") == nullptr);
        day.trigger("mnu_klokke");
        SCV_DO(look("Klokke"));
        day.shown("Klokke")->parentWidget()->close();
        SCV_STEP_DONE(day, "list, creation and clock");

        SCV_DO(day.create(u"春季トーナメント"_s, 1));
        SCV_DO(look("cstaff"));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        SCV_DO(look("Status"));

        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const QStringList family = {u"田中"_s, u"佐藤"_s, u"鈴木"_s, u"高橋"_s,
                                    u"伊藤"_s, u"渡辺"_s, u"山本"_s, u"中村"_s};
        // The eight players get members 70 to 77 and share one given name, so only the family name
        // tells them apart.
        for (int i = 0; i < family.size(); ++i)
            day.enroll(*players, member(70 + i), family.at(i), u"太郎"_s);
        SCV_STEP_DONE(day, "enroll");
        QCOMPARE(day.data().playerCount(), 8);
        // A name the Shift-JIS files cannot hold is refused in Japanese.
        day.prompter.expect(0);
        // Shift-JIS has no accented Latin letters such as "é". The refusal must name the text at
        // fault, and the player count below must still be 8.
        day.enroll(*players, member(90), u"José"_s, u"Díaz"_s);
        QCOMPARE(day.prompter.shown().constLast().text,
                 u"「José」は保存できません。トーナメントファイルに書き込めない文字が含まれています。"
                 u"別の文字で入力してください。"_s);
        SCV_STEP_DONE(day, "unencodable name");
        QCOMPARE(day.data().playerCount(), 8);
        // The boxes are emptied so that nothing of the refused name is measured in the look that
        // follows.
        players->findChild<QLineEdit *>(u"Text2"_s)->clear();
        players->findChild<QLineEdit *>(u"Text10"_s)->clear();
        players->findChild<QLineEdit *>(u"Text3"_s)->clear();
        SCV_DO(look("frmSpillere"));
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "players window");
        // The second look at the panel, now that players are enrolled; the first saw it just after
        // the tournament was created.
        SCV_DO(look("Status"));

        // The values of the status panel stand in one column.
        {
            auto *lines = day.shown("Status")->findChild<QListWidget *>(u"List1"_s);
            auto *columns = dynamic_cast<TabStopDelegate *>(lines->itemDelegate());
            QVERIFY(columns != nullptr);
            // Collects where the last tabbed part of each line begins, in pixels. Lines starting
            // at 120, 120 and 120 leave one entry; 120 and 126 leave two and fail. A list without
            // any tabbed line leaves none and fails as well. The start positions come from the
            // delegate, so the list must use a TabStopDelegate.
            QSet<int> valueStarts;
            for (int i = 0; i < lines->count(); ++i) {
                const QString text = lines->item(i)->text();
                if (text.contains(u'\t'))
                    valueStarts << columns->partStarts(text, QFontMetrics(lines->font())).constLast();
            }
            QCOMPARE(valueStarts.size(), 1);
        }

        day.trigger("the_draw");
        SCV_DO(look("frmRunde"));
        day.prompter.expect(825);
        QTest::mouseClick(day.shown("frmRunde")->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        SCV_STEP_DONE(day, "pairing");
        SCV_DO(look("frmM1"));
        day.trigger("vis_program2");
        SCV_DO(look("frmWR"));
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        SCV_DO(look("frmM2"));
        day.trigger("kamp_res");
        SCV_DO(look("frmResult"));
        QTest::keyClick(day.shown("frmResult"), Qt::Key_Escape);
        // The function ignores the table number, so each table it is asked about gets the same
        // outcome.
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        day.trigger("mnu_stilling");
        SCV_DO(look("frmStilling"));
        day.trigger("mnu_search");
        SCV_DO(look("search"));
        // A player's facts: the values in one column after the longest Japanese label.
        {
            QWidget *search = day.shown("search");
            auto *names = search->findChild<QListWidget *>(u"List1"_s);
            QVERIFY(names->count() > 0);
            Day::doubleClick(names, 0);
            auto *facts = search->findChild<QListWidget *>(u"List2"_s);
            QVERIFY(facts->count() > 0);
            // look() does not read the items of list widgets, so the wording and the column of the
            // facts are checked here by themselves.
            QVERIFY2(hasJapanese(facts->item(0)->text()), qPrintable(facts->item(0)->text()));
            for (const QString &fault : valuesOutOfColumn(*facts))
                check.problems << u"search: %1"_s.arg(fault);
            SCV_DO(look("search"));
        }
        day.trigger("foresp");
        SCV_DO(look("frmInq"));
        SCV_STEP_DONE(day, "round 1");

        day.trigger("mnu_judge");
        SCV_DO(look("frmJudge2"));
        day.trigger("mnu_warn");
        SCV_DO(look("frmWarn"));
        SCV_STEP_DONE(day, "judges and penalties");

        day.trigger("playoff");
        SCV_DO(look("frmPlayoff"));
        QTest::mouseClick(day.shown("frmPlayoff")->findChild<QPushButton *>(u"Command6"_s), Qt::LeftButton);
        // The same window is looked at before and after the click, so both states are covered.
        SCV_DO(look("frmPlayoff"));
        QTest::mouseClick(day.shown("frmPlayoff")->findChild<QPushButton *>(u"Command4"_s), Qt::LeftButton);
        SCV_STEP_DONE(day, "playoff pairing");
        SCV_DO(look("frmPlayoff2"));
        SCV_STEP_DONE(day, "playoff");

        // The windows that stayed English although the catalogue holds their Japanese texts.
        check.showsMessages(u"hovedmenu"_s, catalogue, {458});
        // These calls read the texts gathered above, so they must stay after the last look and
        // before the problems are counted.
        check.showsMessages(u"frmCreateA"_s, catalogue, {200, 201});
        check.showsMessages(u"Klokke"_s, catalogue, {1635, 1636});
        check.showsMessages(u"Status"_s, catalogue, {699});
        check.showsMessages(u"frmStilling"_s, catalogue, {495, 719});
        check.showsMessages(u"frmInq"_s, catalogue, {632});
        check.showsMessages(u"frmPlayoff"_s, catalogue, {586, 666, 215});
        check.showsMessages(u"frmPlayoff2"_s, catalogue, {721, 1216});
        // Each problem is printed first, since the failure message has room for only the count and
        // the first one. value(0) gives an empty text when the list is empty.
        for (const QString &problem : check.problems)
            qWarning().noquote() << problem;
        QVERIFY2(check.problems.isEmpty(),
                 qPrintable(u"%1 problems, the first: %2"_s.arg(check.problems.size()).arg(check.problems.value(0))));
    }
};

SCV_WINDOW_TEST_MAIN(JapaneseWindowsTest)
#include "JapaneseWindowsTest.moc"
