/*
 * Fills a drop-down with the automatic choice and the connected screens, and carries the chosen
 * one to and from a settings file. Each item keeps a screen's name, width and height as its data,
 * so the current item is the state: setting() rebuilds the choice from it and setSetting() looks
 * an item up by it. A screen that comes or goes rebuilds the list through refill(), which puts the
 * earlier choice back at the end.
 */
#include "ui/StageScreenPicker.h"

#include "ui/PresenterKeyMap.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kelvora {

namespace {

QString screenText(const QString& name, int width, int height)
{
    return QStringLiteral("%1 (%2x%3)").arg(name).arg(width).arg(height);
}

QVariantList screenData(const StageScreenSetting& setting)
{
    return {QString::fromStdString(setting.name), setting.width, setting.height};
}

} // namespace

StageScreenPicker::StageScreenPicker(QWidget* parent)
    : QGroupBox(QStringLiteral("발표 화면"), parent)
    , list_(new QComboBox)
    , keys_(new QLabel(PresenterKeyMap::helpLine()))
{
    list_->setObjectName(QStringLiteral("stageScreenList"));
    keys_->setObjectName(QStringLiteral("presenterKeys"));
    keys_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(keys_);
    refill();
    connect(qApp, &QGuiApplication::screenAdded, this, &StageScreenPicker::refill);
    // Queued: the screen is still listed while it goes.
    connect(qApp, &QGuiApplication::screenRemoved, this, &StageScreenPicker::refill, Qt::QueuedConnection);
}

void StageScreenPicker::refill()
{
    // Read before clear(): the choice lives only in the current item's data. On the first call,
    // from the constructor, the list is still empty and this is the default setting, which selects
    // "자동".
    const StageScreenSetting chosen = setting();
    list_->clear();
    list_->addItem(QStringLiteral("자동"), screenData({}));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size();
        const auto described = StageScreenSetting::chosen(screen->name().toStdString(), size.width(), size.height());
        // A screen whose name the file cannot hold can still be used through "자동".
        if (!described.isAutomatic())
            list_->addItem(screenText(screen->name(), size.width(), size.height()), screenData(described));
    }
    setSetting(chosen);
}

void StageScreenPicker::setSetting(const StageScreenSetting& setting)
{
    // The match takes name and size together: a screen stored as 1920x1080 and now running at
    // 1280x720 is not found, and is added below as one that is not connected. Its item carries the
    // stored values, so setting() still returns them.
    int index = list_->findData(screenData(setting));
    if (index < 0) {
        list_->addItem(screenText(QString::fromStdString(setting.name), setting.width, setting.height) +
                           QStringLiteral(" - 연결 안 됨"),
                       screenData(setting));
        index = list_->count() - 1;
    }
    list_->setCurrentIndex(index);
}

StageScreenSetting StageScreenPicker::setting() const
{
    const QVariantList data = list_->currentData().toList();
    if (data.size() != 3)
        return {};
    return StageScreenSetting::chosen(data[0].toString().toStdString(), data[1].toInt(), data[2].toInt());
}

void StageScreenPicker::setKeysShown(bool shown)
{
    keys_->setVisible(shown);
}

void StageScreenPicker::setCompact()
{
    setKeysShown(false);
    setTitle(QString());
    setFlat(true);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void StageScreenPicker::load()
{
    if (!settingsFile_.isEmpty())
        setSetting(StageScreenSetting::load(QFile::encodeName(settingsFile_).toStdString()));
}

void StageScreenPicker::save() const
{
    if (!settingsFile_.isEmpty())
        setting().save(QFile::encodeName(settingsFile_).toStdString());
}

} // namespace kelvora
