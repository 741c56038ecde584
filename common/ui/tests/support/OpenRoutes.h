#pragma once

#include "ui/ScriptedDialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace kelvora::test {

// What a window showed after a file was opened: every message box (caption, icon, text)
// and the few controls a test reads (the path shown, whether the start is enabled, ...).
struct OpenOutcome {
    QStringList messages;
    QStringList state;
    bool operator==(const OpenOutcome&) const = default;
};

inline QStringList messageBoxes(const ScriptedDialogs& dialogs)
{
    QStringList boxes;
    for (const ScriptedDialogs::Shown& shown : dialogs.shown())
        if (shown.kind == ScriptedDialogs::Kind::Message)
            boxes << shown.caption + QLatin1Char('|') + QString::number(static_cast<int>(shown.icon)) +
                    QLatin1Char('|') + shown.text;
    return boxes;
}

// A path a program may be started with, and whether the program opens it.
struct OpenCase {
    const char* name;
    QString path;
    bool opens;
};

// The ready sample of the repository, a path that does not exist and a folder.
inline QList<OpenCase> openCases(const char* sampleName, const QTemporaryDir& scratch)
{
    return {
        {"sample", QDir::cleanPath(QStringLiteral(KELVORA_TEST_DATA "/../samples/") + QLatin1String(sampleName)), true},
        {"missing", scratch.filePath(QStringLiteral("없는 파일.kvx")), false},
        {"folder", scratch.path(), false}};
}

inline QString describe(const OpenCase& openCase, const OpenOutcome& byButton, const OpenOutcome& byPath)
{
    return QStringLiteral("%1: button %2 %3, path %4 %5")
        .arg(QLatin1String(openCase.name), byButton.messages.join(QLatin1Char('/')),
             byButton.state.join(QLatin1Char('/')), byPath.messages.join(QLatin1Char('/')),
             byPath.state.join(QLatin1Char('/')));
}

// Opens a file by the program's own open button (byButton) or as a start argument.
using OpenBy = std::function<OpenOutcome(const QString& path, bool byButton)>;

// Opens every case both ways. Empty when both agree and a case that opens shows its path
// without a message while one that does not shows a message and an empty start; with
// startFollowsOpen, the start is enabled exactly when the file opened. Otherwise what differed.
inline QString openRouteMismatch(const char* sampleName, const OpenBy& open, bool startFollowsOpen = false)
{
    QTemporaryDir scratch;
    for (const OpenCase& openCase : openCases(sampleName, scratch)) {
        const OpenOutcome byButton = open(openCase.path, true);
        const OpenOutcome byPath = open(openCase.path, false);
        const bool startAgrees = !startFollowsOpen ||
            (byPath.state.last() == QStringLiteral("start")) == openCase.opens;
        const bool agree = byPath == byButton && (byPath.state.first() == openCase.path) == openCase.opens &&
            byPath.messages.isEmpty() == openCase.opens && startAgrees;
        if (!agree)
            return describe(openCase, byButton, byPath);
    }
    return {};
}

// Opens `path` by the window's open button, its dialog answering with the path, or as the
// start file.
template <typename Window> void openBy(Window& window, ScriptedDialogs& dialogs, const QString& path, bool byButton)
{
    window.show();
    if (byButton) {
        dialogs.queuePath(path);
        window.template findChild<QPushButton*>(QStringLiteral("openFileButton"))->click();
    } else {
        window.openPath(path);
    }
}

// A start window opening `path`: the messages, the path its path box shows and whether its
// start button (named `startButton`) is enabled.
template <typename Window>
OpenOutcome openInStartWindow(Window& window, ScriptedDialogs& dialogs, const QString& path, bool byButton,
                              const char* startButton)
{
    openBy(window, dialogs, path, byButton);
    const bool startEnabled = window.template findChild<QPushButton*>(QLatin1String(startButton))->isEnabled();
    return {messageBoxes(dialogs),
            {window.template findChild<QLineEdit*>(QStringLiteral("filePathBox"))->text(),
             startEnabled ? "start" : "no start"}};
}

// An editor window opening `path` by its open button or as its start file: the messages,
// the path of the document it then shows, and whether that document is changed.
template <typename EditorWindow>
OpenOutcome openInEditor(EditorWindow& window, ScriptedDialogs& dialogs, const QString& path, bool byButton)
{
    window.show();
    if (byButton) {
        dialogs.queuePath(path);
        window.documentController().openDocument();
    } else {
        window.openPath(path);
    }
    return {messageBoxes(dialogs),
            {window.documentController().filePath(), window.documentController().isModified() ? "modified" : "saved"}};
}

} // namespace kelvora::test
