/*
 * Checks where the duty draw runner keeps its settings: in the user's config folder when the start
 * folder is absent, and in the start folder when it can be written. A test ticks the options in
 * one Runner through real mouse clicks, destroys it, compares the bytes of the settings file, and
 * then opens a second Runner that has to show the same ticks. Since init() points XDG_CONFIG_HOME
 * into a fresh temporary folder first, a Runner may only be built after it.
 */
#include "dutydraw/DutyStartWindow.h"

#include "core/DateSource.h"
#include "core/FileIo.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/RecordingModuleStarter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kelvora;

namespace {

// One duty draw runner whose start folder is `startFolder`.
class Runner {
public:
    explicit Runner(const QString& startFolder)
        : dates(CivilDate {2026, 12, 15})
        , services {{dialogs, modules, dates, RecordingPlayer::factory(sounds, 1000), startFolder, startFolder}, {}}
        , window(services)
    {
        // button() accepts visible buttons only, so the window has to be shown before anything can
        // be clicked.
        window.show();
    }

    QPushButton* button(const QString& caption)
    {
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == caption && candidate->isVisible())
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }
    QCheckBox* box(const QString& caption)
    {
        // Unlike button(), this does not ask for visibility, so bothOptionsSet() can read the
        // boxes without first clicking "설정".
        for (QCheckBox* candidate : window.findChildren<QCheckBox*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no box %s", qPrintable(caption));
    }
    // "설정", both options on, "확인".
    void setBothOptions()
    {
        // The clicks toggle the boxes, so both must be off beforehand; a second call on the same
        // window would switch them off again.
        QTest::mouseClick(button(QStringLiteral("설정")), Qt::LeftButton);
        QTest::mouseClick(box(QStringLiteral("배경음/효과음 사용 안함")), Qt::LeftButton);
        QTest::mouseClick(box(QStringLiteral("창모드로 실행")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("확인")), Qt::LeftButton);
    }
    bool bothOptionsSet()
    {
        return box(QStringLiteral("배경음/효과음 사용 안함"))->isChecked() &&
            box(QStringLiteral("창모드로 실행"))->isChecked();
    }

    // Members are built in this order and destroyed in reverse: services refers to the four above
    // it, and window is built from services, so neither may move up.
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    RecordingModuleStarter modules;
    QStringList sounds;
    DutyRunnerServices services;
    DutyStartWindow window;
};

QByteArray bytesOf(const QString& path)
{
    return QByteArray::fromStdString(readFileBytes(QFile::encodeName(path).toStdString()).value_or("<none>"));
}

} // namespace

class TeacherSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so no settings file is carried over from one
    // test to the next.
    void init()
    {
        scratch_ = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch_->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch_->filePath(QStringLiteral("config"))));
    }

    // An installed suite: the start folder belongs to the system (here it cannot be written
    // because it is not there at all), so the teacher's folder keeps the settings.
    void anUnwritableStartFolderKeepsSettingsInTheTeachersFolder()
    {
        const QString startFolder = scratch_->filePath(QStringLiteral("installed/kelvora"));
        const QString own = scratch_->filePath(QStringLiteral("config/kelvora/setup_dang.vtd"));
        {
            // The inner block destroys the first runner before the second starts, so the second
            // can know the options only from what was stored.
            Runner first(startFolder);
            // Shows that the options start off; otherwise the final check would pass even if
            // nothing had been saved.
            QVERIFY(!first.bothOptionsSet());
            first.setBothOptions();
        }
        QCOMPARE(bytesOf(own), QByteArray("11"));
        // Saving must not create the missing start folder on its way to the other one.
        QVERIFY(!QFileInfo::exists(startFolder));
        Runner second(startFolder);
        QVERIFY(second.bothOptionsSet());
    }

    // The portable folder: settings stay beside the programs and no other folder appears.
    void aWritableStartFolderKeepsItsSettingsAsBefore()
    {
        const QString startFolder = scratch_->filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(startFolder));
        {
            Runner first(startFolder);
            first.setBothOptions();
        }
        QCOMPARE(bytesOf(startFolder + QStringLiteral("/setup_dang.vtd")), QByteArray("11"));
        QVERIFY(!QFileInfo::exists(scratch_->filePath(QStringLiteral("config/kelvora"))));
        Runner second(startFolder);
        QVERIFY(second.bothOptionsSet());
    }

private:
    std::unique_ptr<QTemporaryDir> scratch_;
};

// The test class is declared in a .cpp file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TeacherSettingsTest)
#include "TeacherSettingsTest.moc"
