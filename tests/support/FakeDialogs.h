#pragma once

#include "Dialogs.h"

#include <QDialog>
#include <QStringList>

#include <deque>

// A scripted stand-in for the program's dialogs: answers come from queues filled by the
// test (an empty queue means Cancel), and every message shown is recorded.
class FakeDialogs : public vsc::Dialogs
{
public:
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    QStringList openDialogs;    // names of the file dialogs shown, in order
    QStringList saveDialogs;
    QList<vsc::FileDialogOptions> fileOptions;
    QStringList errors;
    QStringList messages;
    std::deque<bool> replaceAnswers;   // an empty queue means "Отмена"
    std::deque<bool> offerAnswers;     // whether a message's second button is pressed; empty: "OK"
    QStringList offeredActions;        // the second buttons of the messages shown with one
    QStringList openedFolders;
    QStringList replaceQuestions;      // the paths asked about, in order
    QList<QDialog *> modals;
    std::function<void(QDialog *)> onModal;   // runs while the dialog counts as shown

    std::optional<QString> openFile(QWidget *, const QString &name,
                                    const vsc::FileDialogOptions &options) override
    {
        openDialogs << name;
        fileOptions << options;
        return take(openAnswers);
    }
    std::optional<QString> saveFile(QWidget *, const QString &name,
                                    const vsc::FileDialogOptions &options) override
    {
        saveDialogs << name;
        fileOptions << options;
        return take(saveAnswers);
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override
    {
        return take(colorAnswers);
    }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void showMessage(QWidget *, const QString &text) override { messages << text; }
    bool showMessageOffering(QWidget *, const QString &text, const QString &action) override
    {
        messages << text;
        offeredActions << action;
        if (offerAnswers.empty())
            return false;
        const bool answer = offerAnswers.front();
        offerAnswers.pop_front();
        return answer;
    }
    void openFolder(const QString &path) override { openedFolders << path; }
    bool askToReplace(QWidget *, const QString &path) override
    {
        replaceQuestions << path;
        if (replaceAnswers.empty())
            return false;
        const bool answer = replaceAnswers.front();
        replaceAnswers.pop_front();
        return answer;
    }
    void execModal(QDialog *dialog) override
    {
        modals << dialog;
        if (onModal)
            onModal(dialog);
    }

private:
    template<typename T>
    static std::optional<T> take(std::deque<std::optional<T>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        std::optional<T> answer = queue.front();
        queue.pop_front();
        return answer;
    }
};
