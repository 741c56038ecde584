#pragma once

#include "ui/Dialogs.h"

#include "core/MediaChoice.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kelvora {

// The media choice controls of every editor and start window: the built-in items, "무작위
// 선택" and "사용자 지정" with its path box and "찾아보기". While "사용자 지정" is checked
// the path box covers the item list and "무작위 선택" is disabled.
class MediaChoiceGroup : public QWidget {
    Q_OBJECT

public:
    MediaChoiceGroup(MediaChoice::Kind kind, Dialogs& dialogs, QWidget* parent = nullptr);

    MediaChoice::Kind kind() const { return kind_; }
    // Shows a choice; emits nothing.
    void setChoice(const MediaChoice& choice);
    MediaChoice choice() const;
    // The caption of the hint shown when a chosen path cannot be stored.
    void setMessageCaption(const QString& caption) { caption_ = caption; }

    // The open dialog of "찾아보기" for a kind: its filter and default extension.
    static Dialogs::FileRequest fileRequest(MediaChoice::Kind kind);

    QComboBox* itemList() const { return items_; }
    QCheckBox* randomBox() const { return random_; }
    QCheckBox* customBox() const { return custom_; }
    QLineEdit* pathBox() const { return path_; }
    QPushButton* browseButton() const { return browse_; }

signals:
    // The teacher changed any of the four values.
    void changed();
    // "찾아보기" put a file into the path box (the editors' dirty flag follows this).
    void fileChosen();

private:
    void showCustom(bool custom);
    void browse();

    MediaChoice::Kind kind_;
    Dialogs& dialogs_;
    QString caption_;
    // The index set last, kept when the list cannot show it.
    int storedIndex_ = 0;
    QStackedWidget* first_;
    QComboBox* items_;
    QLineEdit* path_;
    QPushButton* browse_;
    QCheckBox* random_;
    QCheckBox* custom_;
};

} // namespace kelvora
