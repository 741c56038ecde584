/*
 * Checks how a program's argument list is turned into the file to open, with a table of arguments
 * and expected paths.
 */
#include "ui/StartFile.h"

#include <QDir>
#include <QTest>

using namespace kelvora;

class StartFileTest : public QObject {
    Q_OBJECT

private slots:
    // With no argument after the program name, or an empty one, the result is an empty string. A
    // relative name is joined to the current folder and cleaned of "." and "..".
    void theOnlyArgumentBecomesAnAbsolutePath()
    {
        const QString program = QStringLiteral("/usr/lib/kelvora/ballot_edit");
        const QString here = QDir::currentPath();
        struct Case {
            QStringList arguments;
            QString expected;
        };
        const QList<Case> cases {
            {{program}, QString()},
            {{program, QString()}, QString()},
            {{program, QStringLiteral("/home/t/반장 선거.kve")}, QStringLiteral("/home/t/반장 선거.kve")},
            {{program, QStringLiteral("vote.kve")}, here + QStringLiteral("/vote.kve")},
            {{program, QStringLiteral("../a/./vote.kve")}, QDir::cleanPath(here + QStringLiteral("/../a/vote.kve"))},
            // Some file managers hand over an address instead of a path.
            {{program, QStringLiteral("file:///home/t/%EB%B0%98%EC%9E%A5%20%EC%84%A0%EA%B1%B0.kve")},
             QStringLiteral("/home/t/반장 선거.kve")},
            // A '#' or '?' in a plain name is part of the name.
            {{program, QStringLiteral("/home/t/3-1#2.kve")}, QStringLiteral("/home/t/3-1#2.kve")},
        };
        for (const Case& c : cases)
            QCOMPARE(StartFile::path(c.arguments), c.expected);
    }
};

QTEST_MAIN(StartFileTest)
#include "StartFileTest.moc"
