#pragma once

#include "groupdraw/GroupRun.h"

#include "core/DateSource.h"
#include "ui/Dialogs.h"

#include <QObject>
#include <QPrinter>

#include <optional>

class QWidget;

namespace kelvora {

// What the stage's completion offers and what the pick round keeps: "저장하기" (the grouping
// as the newest round of the file's history), "인쇄" (an A4 list), "CSV로 내보내기",
// "그림으로 저장" (a PNG of what the stage shows), and the pick round written into the file
// after every pick. Each reports through the dialogs, over the window given.
class GroupResultActions : public QObject {
    Q_OBJECT

public:
    GroupResultActions(Dialogs& dialogs, const DateSource& dates, QWidget* dialogParent, QObject* parent = nullptr);

    // The window the messages and dialogs stand over: the stage while it shows.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    QPrinter& printer() { return printer_; }

    // A new run begins: its first save adds its round.
    void beginRun() { saved_.reset(); }

    // "저장 성공!" once the file is on disk, else why not. A run from another file asks
    // where to save a new group file. Saving the same run again writes the same file
    // again, never a second round.
    bool save(const GroupRun& run);
    bool print(const GroupRun& run);
    bool exportCsv(const GroupRun& run);
    // The widget's picture as a PNG file.
    bool savePicture(QWidget* widget);
    // Writes the run's pick round into its group file at once; a run from another file
    // keeps its round for this lesson only.
    bool keepPickRound(const GroupRun& run);

signals:
    // The file now holds `document`: the start window takes it as the file it opened.
    void fileWritten(const QString& path, const kelvora::GroupDrawDocument& document);

private:
    bool write(const QString& path, const GroupDrawDocument& document);
    bool writeBytes(const QString& path, const std::string& bytes);
    QString askSavePath(const char* filter, const char* extension);
    void showMessage(const QString& text, Dialogs::Icon icon);

    struct Saved {
        std::vector<std::vector<int>> groups;
        QString path;
        GroupDrawDocument document;
    };

    Dialogs& dialogs_;
    const DateSource& dates_;
    QWidget* dialogParent_;
    QPrinter printer_;
    QString exportPath_;
    std::optional<Saved> saved_;
};

} // namespace kelvora
