#pragma once

#include "core/StageScreenSetting.h"

#include <QGroupBox>

class QComboBox;
class QLabel;

namespace kelvora {

// "발표 화면" in the runners' screen settings: "자동" or one of the connected screens by
// name and size, with the keys of a presenter remote listed under it. The list follows
// screens as they are connected and removed; a chosen screen that is not connected now
// stays listed and chosen, so a save keeps it for the day it is connected again.
class StageScreenPicker : public QGroupBox {
    Q_OBJECT

public:
    explicit StageScreenPicker(QWidget* parent = nullptr);

    // The file save() writes and load() reads; nothing is read or written while it is empty.
    void setSettingsFile(const QString& path) { settingsFile_ = path; }
    const QString& settingsFile() const { return settingsFile_; }
    void load();
    void save() const;

    void setSetting(const StageScreenSetting& setting);
    StageScreenSetting setting() const;
    QComboBox* list() const { return list_; }
    // A window with a help text of its own lists the keys there.
    void setKeysShown(bool shown);
    // The list alone, for a form row captioned "발표 화면" by its owner.
    void setCompact();

private:
    void refill();

    QString settingsFile_;
    QComboBox* list_;
    QLabel* keys_;
};

} // namespace kelvora
