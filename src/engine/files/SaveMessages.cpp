/*
 * Builds the texts that tell a user what became of a save, a new tournament, a backup or an
 * opening that failed or went through only in part, in Japanese or English as the flag japanese
 * says. Many take a Failure and give its detail first, then what was not done, then what the files
 * now hold; filesAfterRefusal() chooses that last part for several of them. Lines are parted by a
 * carriage return. Nothing here looks at the files, so each text is only as true as the flags and
 * the Failure the caller passes.
 */
#include "files/SaveMessages.h"

namespace scv::SaveMessages {

using namespace Qt::StringLiterals;

namespace {

// An empty first part adds no blank line. An empty second part is not checked and would leave a
// break at the end, which is why callers with an optional second part test it first.
QString joined(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : first + QLatin1Char('\r') + second;
}

} // namespace

// The wording also serves as a marker: filesAfterRefusal() searches a failure's detail for exactly
// these texts to avoid saying them twice. Code that tells of an unfinished save should take the
// text from here, or it will not be recognised.
QString unfinished(bool japanese)
{
    if (japanese)
        return u"ファイルをすべて保存することも、元に戻すこともできませんでした。トーナメントを次に開くときに"
               u"ファイルがそろえられます。続ける前にトーナメントを閉じて、もう一度開いてください。"_s;
    return u"Not every file could be saved, nor put back as it was. The tournament's files are made whole when "
           u"it is opened again: close the tournament and open it again before going on."_s;
}

namespace {

// What the files hold after a refusal, said after its reason: empty when the
// reason already says it (a save left unfinished, told where it failed).
QString filesAfterRefusal(const Failure &failure, bool japanese, bool partStands)
{
    // Comes before partStands because neither of the texts below holds when the files are neither
    // all saved nor all put back. Both languages are searched, so a detail worded in the other one
    // is recognised too.
    if (failure.unfinishedSave) {
        // The session tells it once, where the save failed.
        if (failure.detail.contains(unfinished(false)) || failure.detail.contains(unfinished(true)))
            return {};
        return unfinished(japanese);
    }
    // With an earlier part of the action already on disk, the text below, that nothing has been
    // changed, would be untrue.
    if (partStands)
        return japanese ? u"最後の変更は保存されていません。それより前に保存された内容はそのままです。"_s
                        : u"The last change has not been saved; what was saved before it stands."_s;
    return japanese ? u"何も変更されていません。"_s : u"Nothing has been changed."_s;
}

// The reason, then what was not done and what the files hold, on one line.
QString notDone(const Failure &failure, const QString &what, const QString &files, bool japanese)
{
    // Kept apart so that the English text does not end in the space that parts the two sentences;
    // Japanese sentences follow each other without one.
    if (files.isEmpty())
        return joined(failure.detail, what);
    return joined(failure.detail, what + (japanese ? QString() : u" "_s) + files);
}

} // namespace

// For an action of which nothing was saved. When filesAfterRefusal() returns nothing, the detail
// already tells the state of the files and is returned alone.
QString notSaved(const Failure &failure, bool japanese)
{
    const QString files = filesAfterRefusal(failure, japanese, false);
    return files.isEmpty() ? failure.detail : joined(failure.detail, files);
}

// The same as notSaved(), for an action whose earlier part has been saved and stays so.
QString notSavedAfterPart(const Failure &failure, bool japanese)
{
    const QString files = filesAfterRefusal(failure, japanese, true);
    return files.isEmpty() ? failure.detail : joined(failure.detail, files);
}

// With the detail "Disk full." and partStands false, the English text is "Disk full.", a break,
// then "The round has not been paired. Nothing has been changed."
QString roundNotPaired(const Failure &failure, bool japanese, bool partStands)
{
    return notDone(failure,
                   japanese ? u"ラウンドの組み合わせは行われていません。"_s : u"The round has not been paired."_s,
                   filesAfterRefusal(failure, japanese, partStands), japanese);
}

QString tournamentNotCreated(const Failure &failure, bool japanese)
{
    // Some files may exist after an unfinished save, so the text below, that none has been
    // written, is kept for the other failures. Neither case uses filesAfterRefusal(), whose
    // sentences speak of a tournament that was there before.
    if (failure.unfinishedSave)
        return notDone(failure,
                       japanese ? u"トーナメントの作成は完了していません。"_s
                                : u"The tournament has not been created completely."_s,
                       japanese ? u"ファイルはトーナメントを開くときにそろえられます。"_s
                                : u"Its files are made whole when it is opened."_s,
                       japanese);
    return notDone(
        failure, japanese ? u"トーナメントは作成されていません。"_s : u"The tournament has not been created."_s,
        japanese ? u"ファイルは一つも書き込まれていません。"_s : u"None of its files has been written."_s, japanese);
}

// When the save is unfinished, the empty text passed for the files makes notDone() stop after
// saying that the file was not made, with no claim about the pre-registrations.
QString preRegistrationsNotMade(const Failure &failure, bool japanese)
{
    // A save left unfinished says itself what the next opening does.
    return notDone(failure, japanese ? u"ファイルは作成されていません。"_s : u"The file was not made."_s,
                   failure.unfinishedSave ? QString()
                   : japanese ? u"そのトーナメントの事前登録は変更されていません。"_s
                              : u"The pre-registrations of that tournament have not been changed."_s,
                   japanese);
}

// Lists the lines themselves under the message, one to a row, so that what the log lacks can still
// be read. An empty detail is simply left out, which openedDespite() relies on.
QString logNotWritten(const Failure &failure, const QStringList &lines, bool japanese)
{
    QString said;
    if (japanese)
        said = u"トーナメントのログに書き込めませんでした。次の行はログにありません："_s;
    else
        said = lines.size() == 1 ? u"The tournament's log could not be written; this line is not in it:"_s
                                 : u"The tournament's log could not be written; these lines are not in it:"_s;
    return joined(joined(failure.detail, said), lines.join(QLatin1Char('\r')));
}

// asSaved tells which way the next opening settles the save: forwards, with the change in the
// files, or back to the state before it. The caller must know which; there is no wording here for
// an ending not known.
QString unfinishedEnding(bool asSaved, bool japanese)
{
    if (japanese)
        return asSaved ? u"次に開くとき、ファイルはこの変更を含んだ状態になります。"_s
                       : u"次に開くとき、ファイルはこの変更の前の状態に戻ります。"_s;
    return asSaved ? u"When it is opened again, its files will hold this change."_s
                   : u"When it is opened again, its files will be as they were before this change."_s;
}

// Takes no Failure, since the reason is the earlier save and not a write that failed just now.
QString refusedWhileUnfinished(bool japanese)
{
    if (japanese)
        return u"前の保存が完了していないため、保存できません。トーナメントを閉じて、もう一度開いてください。"_s;
    return u"An earlier save of the tournament was not finished, so nothing more can be saved: close the "
           u"tournament and open it again."_s;
}

QString workGoesUnsaved(bool japanese)
{
    // Said of whatever the window holds, whether or not the unfinished save
    // was the window's own: true either way.
    if (japanese)
        return u"この画面の内容は今は保存できません。トーナメントの保存が完了していないため、トーナメントを"
               u"もう一度開くまで何も保存できません。この画面は内容を保存せずに閉じます。トーナメントのファイルは"
               u"次に開くときにそろえられます。"_s;
    return u"What this window holds cannot be saved now: a save of the tournament was left unfinished, and nothing "
           u"more can be saved until the tournament is opened again. The window closes without saving it; the "
           u"tournament's files are made whole when it is opened again."_s;
}

// arg() works on the fixed text before the detail is joined to it, so a percent sign in the detail
// is not taken for a place to fill in.
QString dataFolderNotRemembered(const Failure &failure, const QString &folder, bool japanese)
{
    if (japanese)
        return joined(
            failure.detail,
            u"データフォルダー %1 を次回の起動のために記録できませんでした（qpndir ファイルに書き込めません"
            u"でした）。次回の起動はこのフォルダーでは始まりません。トーナメントはこのまま開きます。"_s.arg(folder));
    return joined(failure.detail, u"The data folder %1 could not be remembered for the next start of the program "
                                  u"(its file qpndir was not written), so the program will not start in it next "
                                  u"time. The tournament opens all the same."_s.arg(folder));
}

// Says that the backup folder is unchanged, so it fits only a refusal made before anything is
// written there.
QString backupRefusedWhileUnfinished(bool japanese)
{
    if (japanese)
        return u"前の保存が完了していないため、トーナメントのファイルをバックアップできません。トーナメントを閉じて、"
               u"もう一度開いてからバックアップしてください。バックアップ先のフォルダーは変更されていません。"_s;
    return u"An earlier save of the tournament was not finished, so its files cannot be backed up: close the "
           u"tournament and open it again, then back it up. The backup folder has not been changed."_s;
}

// Both texts say that the tournament's own files are unchanged. Only the second says so of the
// backup folder, because a backup left unfinished may already have written part of it.
QString backupNotMade(const Failure &failure, bool japanese)
{
    if (failure.unfinishedSave)
        return joined(failure.detail,
                      japanese ? u"バックアップは完了していません。トーナメントのファイルは変更されていません。"_s
                               : u"The backup was not finished. The tournament's files have not been changed."_s);
    return joined(failure.detail,
                  japanese ? u"バックアップは作成されていません。トーナメントのファイルもバックアップ先のフォルダーも"
                             u"変更されていません。"_s
                           : u"No backup was made. Neither the tournament's files nor the backup folder have been "
                             u"changed."_s);
}

// Here detail comes second: the sentence ends in a colon and introduces it, so detail has to name
// the file.
QString backupRecordLeft(const QString &detail, bool japanese)
{
    if (japanese)
        return joined(
            u"次のファイルをバックアップ先のフォルダーから削除できませんでした。バックアップを使う前に削除してください："_s,
            detail);
    return joined(u"This file could not be removed from the backup folder; delete it before the backup is used:"_s,
                  detail);
}

QString namedFileNotSaved(const QString &path, const Failure &failure, bool japanese)
{
    if (japanese)
        return joined(u"ファイルを保存できませんでした："_s + path, failure.detail);
    return joined(u"The file could not be saved: "_s + path, failure.detail);
}

// keptInRound is the round whose entered results stay in its journal, or 0 when there are none.
// With 3 and workLost false, the text promises the results of round 3 and speaks of no loss; with
// workLost true it adds that anything else is lost. At 0, workLost is not looked at and the loss
// is always stated, so a caller with nothing to lose should not ask through this text.
QString closeAnyway(const Failure &failure, int keptInRound, bool workLost, bool japanese)
{
    if (japanese) {
        QString text = joined(u"トーナメントを保存できませんでした："_s, failure.detail) + u"\rそれでも閉じますか？"_s;
        if (keptInRound > 0) {
            text += u"ラウンド %1 で入力された結果はそのラウンドの結果ジャーナルに残り、トーナメントを次に開くときに"
                    u"入力されます。"_s.arg(keptInRound);
            if (workLost)
                text += u"それ以外の保存されなかった内容は失われます。"_s;
            return text;
        }
        return text + u"保存されなかった内容は失われます。"_s;
    }
    QString text = joined(u"The tournament could not be saved:"_s, failure.detail) + u"\rClose it anyway? "_s;
    if (keptInRound > 0) {
        // arg() applies to this new piece only and not to text, which already holds the failure's
        // detail and could contain a percent sign of its own.
        text += u"The results entered in round %1 stay in its journal and are entered when the tournament is "
                u"opened again."_s.arg(keptInRound);
        if (workLost)
            text += u" Anything else not saved is lost."_s;
        return text;
    }
    return text + u"What was not saved is lost."_s;
}

// The closing advice points back to what is "named above", so detail must name the file or folder
// that stands in the way.
QString cannotFinish(const QString &detail, bool japanese)
{
    if (japanese)
        return joined(u"中断されたこのトーナメントの保存を完了できません："_s, detail) +
               u"\rファイルはそのままです。ディスクの空きを作るか、妨げになっているもの（上記）を取り除いてから、"
               u"もう一度トーナメントを開いてください。"_s;
    return joined(u"A save of this tournament that was cut short cannot be finished:"_s, detail) +
           u"\rThe files are left as they are. Make room on the disk, or move away what stands in the way (named "
           u"above), then open the tournament again."_s;
}

// Ends in a question, so it needs a window that takes yes or no. asideName must be the name the
// record is really kept under, as the user is told to find it there.
QString damagedRecord(const QString &detail, const QString &asideName, bool japanese)
{
    if (japanese)
        return joined(u"中断された保存の記録を使えません："_s, detail) +
               u"\rトーナメントのファイルは一部だけ保存されている可能性があります。今のファイルのままトーナメントを"
               u"開きますか？記録は %1 として残されます。"_s.arg(asideName);
    return joined(u"The record of a save that was cut short cannot be used:"_s, detail) +
           u"\rThe tournament's files may be partly saved. Open the tournament with its files as they are now? The "
           u"record is kept as %1."_s.arg(asideName);
}

// For a tournament that was to be written to without being open. It asks nothing and sends the
// user to open that tournament, where the choice is offered.
QString damagedRecordOfTarget(const QString &detail, bool japanese)
{
    if (japanese)
        return joined(u"何も書き込まれていません。このトーナメントの保存が途中で中断され、その記録を使えません："_s,
                      detail) +
               u"\rトーナメントのファイルは一部だけ保存されている可能性があります。先にそのトーナメントを開いてください"
               u"。"
               u"開くときに、どうするかを選べます。"_s;
    return joined(u"Nothing has been written. A save of that tournament was cut short, and its record cannot be "
                  u"used:"_s,
                  detail) +
           u"\rIts files may be partly saved. Open that tournament first: its opening asks what to do."_s;
}

// Puts together three parts: which table or match, why the save failed and what the files hold,
// then how to enter the result again. The last part depends on by, because what stays in the boxes
// differs: the table number after a click on a name or on Draw, the scores otherwise. Table 4 of
// an individual event begins "The result of table 4 could not be saved and has not been entered:".
QString resultNotEntered(int table, bool team, const Failure &failure, bool japanese, bool partStands,
                         ResultEnteredBy by)
{
    const QString what = partStands ? notSavedAfterPart(failure, japanese) : notSaved(failure, japanese);
    if (japanese) {
        const QString where = (team ? u"マッチ %1"_s : u"テーブル %1"_s).arg(table);
        const QString again = by == ResultEnteredBy::WinnersName
                                  ? u"\rテーブル番号は入力欄に残っています。ファイルに書き込めるようになったら、"
                                    u"もう一度勝者の名前をクリックしてください。"_s
                              : by == ResultEnteredBy::Draw
                                  ? u"\rテーブル番号は入力欄に残っています。ファイルに書き込めるようになったら、"
                                    u"もう一度「引き分け」をクリックしてください。"_s
                                  : u"\rスコアは入力欄に残っています。ファイルに書き込めるようになったら、"
                                    u"もう一度 Enter を押してください。"_s;
        return joined(where + u" の結果は保存できなかったため、入力されていません："_s, what) + again;
    }
    const QString where = (team ? u"match %1"_s : u"table %1"_s).arg(table);
    // The last branch takes every remaining value of by, so a new way of entering results would
    // get the advice about scores and Enter unless it is given its own branch here and in the
    // Japanese text.
    const QString again =
        by == ResultEnteredBy::WinnersName
            ? u"\rThe table stays in its box: click the winner's name again once the files can be written."_s
        : by == ResultEnteredBy::Draw
            ? u"\rThe table stays in its box: click Draw again once the files can be written."_s
            : u"\rThe scores stay in the boxes: press Enter again once the files can be written."_s;
    return joined(u"The result of "_s + where + u" could not be saved and has not been entered:"_s, what) + again;
}

// For a result that reached some files and not others. What the user must do depends on how the
// next opening settles the save, so that is worked out first and the wording follows from it.
QString resultSavedInPart(int table, bool team, const Failure &failure, bool japanese)
{
    const QString what = notSaved(failure, japanese);
    enum class Ending { Unknown, AsSaved, AsBefore };
    Ending ending = Ending::Unknown;
    // An ending is promised only when the save is unfinished and the failure says which way it
    // goes; otherwise it stays Unknown and the text leaves it open. Guessing would be costly: the
    // user might enter a result twice, or not at all.
    if (failure.unfinishedSave && failure.endsAsSaved.has_value())
        ending = failure.endsAsSaved.value_or(false) ? Ending::AsSaved : Ending::AsBefore;
    if (japanese) {
        const QString where = (team ? u"マッチ %1"_s : u"テーブル %1"_s).arg(table);
        if (ending == Ending::Unknown)
            return joined(where + u" の結果は、すべてのファイルには保存できませんでした："_s, what);
        if (ending == Ending::AsSaved)
            return joined(where + u" の結果は一部のファイルにしか保存できませんでしたが、トーナメントを次に開くときに"
                                  u"入力されます："_s,
                          what);
        return joined(where + u" の結果は保存できなかったため、入力されていません："_s, what) +
               u"\rトーナメントをもう一度開いてから、結果を入力し直してください。"_s;
    }
    const QString where = (team ? u"match %1"_s : u"table %1"_s).arg(table);
    if (ending == Ending::Unknown)
        return joined(u"The result of "_s + where + u" could not be saved to every file:"_s, what);
    // The result arrives by itself at the next opening, so this text must not ask for it to be
    // entered again.
    if (ending == Ending::AsSaved)
        return joined(u"The result of "_s + where +
                          u" could not be saved to every file yet; it is entered when the tournament is opened "
                          u"again:"_s,
                      what);
    // Only AsBefore is left here: the next opening takes the result back out, so it has to be
    // entered anew, and only after that opening.
    return joined(u"The result of "_s + where + u" could not be saved and has not been entered:"_s, what) +
           u"\rEnter it again once the tournament is opened again."_s;
}

// Unlike resultNotEntered(), the result itself counts as entered, since the round's journal holds
// it; only the round's files are behind. The user therefore has nothing to enter again.
QString roundNotSavedResultKept(int table, bool team, const Failure &failure, bool japanese)
{
    if (japanese) {
        const QString where = (team ? u"マッチ %1"_s : u"テーブル %1"_s).arg(table);
        const QString head = where + u" の結果は入力され、このラウンドの結果ジャーナルに保存されていますが、"
                                     u"ラウンドのファイルを保存できませんでした："_s;
        if (failure.unfinishedSave)
            return joined(head, notSaved(failure, true));
        return joined(head, failure.detail) +
               u"\rラウンドのファイルは、このウィンドウを次に閉じるとき、または次に開くときに保存されます。"_s;
    }
    const QString where = (team ? u"match %1"_s : u"table %1"_s).arg(table);
    const QString head = u"The result of "_s + where +
                         u" is entered and kept in the round's journal, but the round's files could not be saved:"_s;
    // With a save left unfinished, the promise below, that the files are saved when the window is
    // left or next opened, cannot be given; notSaved() tells the user to open the tournament again
    // instead.
    if (failure.unfinishedSave)
        return joined(head, notSaved(failure, false));
    return joined(head, failure.detail) +
           u"\rThey are saved when this window is left again, or when it is next opened."_s;
}

// Gathers what went wrong in an opening that went ahead all the same, in the order lock,
// write-back, log. With none of the three failures set, the text returned is empty.
QString openedDespite(const std::optional<Failure> &lock, const std::optional<Failure> &writeBack,
                      const QStringList &notWrittenBack, const std::optional<Failure> &log,
                      const QStringList &linesNotLogged, bool japanese)
{
    QString text;
    QString reason;
    // Gives a reason once for consecutive failures that share it: if the lock and the write-back
    // both fail with "Disk full.", that line stands once with both sentences under it. Only the
    // last reason is remembered, so A, B, A writes A twice.
    const auto add = [&](const Failure &failure, const QString &said) {
        if (text.isEmpty() || failure.detail != reason) {
            reason = failure.detail;
            text = joined(text, reason);
        }
        text = joined(text, said);
    };
    if (lock)
        add(*lock, japanese ? u"トーナメントのロックファイルを書き込めませんでした。ほかのプログラムが同時にこの"
                              u"トーナメントを開くことは防げません。"_s
                            : u"The tournament's lock file could not be written: nothing keeps another copy of the "
                              u"program from opening this tournament at the same time."_s);
    if (writeBack) {
        const QString files = notWrittenBack.join(QStringLiteral(", "));
        // A write-back that could not be put back either (its reason says
        // so) has not left the files as they were.
        if (writeBack->unfinishedSave)
            add(*writeBack, japanese
                                ? u"トーナメントを開くときに書き戻すファイル（%1）を書き込めませんでした。"_s.arg(files)
                                : u"The files that opening writes back (%1) could not be written."_s.arg(files));
        else
            add(*writeBack,
                japanese
                    ? u"トーナメントを開くときに書き戻すファイル（%1）を書き込めませんでした。ファイルは元のままです。"_s
                          .arg(files)
                    : u"The files that opening writes back (%1) could not be written; they are as they were."_s.arg(
                          files));
    }
    // add() has already put the reason of log into the text, so logNotWritten() gets an empty
    // Failure; passing *log would say it a second time.
    if (log)
        add(*log, logNotWritten(Failure{}, linesNotLogged, japanese));
    return text;
}

// Asks nothing, unlike damagedRecord(): a value out of range stops the opening, and detail is all
// the user has to find the file by.
QString valueOutOfRange(const QString &detail, bool japanese)
{
    // The file concerned follows after a blank line.
    if (japanese)
        return u"トーナメントのファイルに範囲外の値があるため、トーナメントを開けません。\r\r"_s + detail;
    return u"The tournament cannot be opened: one of its files holds a value out of its range.\r\r"_s + detail;
}

} // namespace scv::SaveMessages
