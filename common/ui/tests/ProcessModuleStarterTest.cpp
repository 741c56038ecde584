/*
 * Starts programs by path as separate processes, or has them refused, using real files in a
 * temporary folder. Each test gets a fresh folder from init(), and writeProgram() puts a shell
 * script there whose one trace is a marker file in its current directory. The refusal rows check
 * that no marker appears, the start test reads what the marker holds, and the last test compares
 * the failure message alone.
 */
#include "ui/ProcessModuleStarter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kelvora::ModuleStarter;
using kelvora::ProcessModuleStarter;

class ProcessModuleStarterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void refusesWhatCannotRun_data();
    void refusesWhatCannotRun();
    void startsAProgramInTheWorkingDirectoryWithoutArguments();
    void failureTextNamesTheProgram();

private:
    // A shell script that writes the number of its arguments to "started.txt" in the
    // current directory.
    QString writeProgram(const QString& name, QFile::Permissions permissions) const;

    std::unique_ptr<QTemporaryDir> dir_;
};

void ProcessModuleStarterTest::init()
{
    // QtTest calls init() before each test function and each data row; replacing the pointer
    // deletes the previous folder, so no script or marker carries over.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString ProcessModuleStarterTest::writeProgram(const QString& name, QFile::Permissions permissions) const
{
    const QString path = dir_->filePath(name);
    QFile file(path);
    // QVERIFY returns without a value, which a function returning QString cannot do, so a failed
    // open ends the run instead.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("#!/bin/sh\necho \"$#\" > started.txt\n");
    file.close();
    file.setPermissions(permissions);
    return path;
}

void ProcessModuleStarterTest::refusesWhatCannotRun_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("file without execute permission") << "plain";
    QTest::newRow("folder") << "folder";
}

void ProcessModuleStarterTest::refusesWhatCannotRun()
{
    QFETCH(QString, what);
    // The "missing" row keeps this path and creates nothing there.
    QString path = dir_->filePath(QStringLiteral("ballot_edit"));
    if (what == QStringLiteral("plain"))
        path = writeProgram(QStringLiteral("ballot_edit"), QFile::ReadOwner | QFile::WriteOwner);
    else if (what == QStringLiteral("folder"))
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("ballot_edit")));

    ProcessModuleStarter starter;
    QVERIFY(!starter.start(path, dir_->path()));
    // A process started by mistake needs time to write its marker; checking at once could pass
    // wrongly.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("started.txt"))));
}

void ProcessModuleStarterTest::startsAProgramInTheWorkingDirectoryWithoutArguments()
{
    const QString program = writeProgram(QStringLiteral("ballot_edit"),
                                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString workingDirectory = dir_->filePath(QStringLiteral("start folder"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("start folder")));

    ProcessModuleStarter starter;
    QVERIFY(starter.start(program, workingDirectory));
    const QString marker = QDir(workingDirectory).filePath(QStringLiteral("started.txt"));
    // The shell creates the file before echo fills it, so existence alone could lead to reading it
    // empty.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 5000);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("0\n"));
}

void ProcessModuleStarterTest::failureTextNamesTheProgram()
{
    QCOMPARE(ModuleStarter::failureText(QStringLiteral("/opt/kelvora/ballot_edit")),
             QStringLiteral(
                 "프로그램을 실행할 수 없습니다: ballot_edit\n프로그램 파일이 없거나 실행할 수 없는 파일입니다."));
}

QTEST_MAIN(ProcessModuleStarterTest)
#include "ProcessModuleStarterTest.moc"
