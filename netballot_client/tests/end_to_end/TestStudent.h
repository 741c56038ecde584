/*
 * Drives a real client window the way a student would, finding its controls by object name and
 * clicking them. A test calls connectTo with the host's port, waits on status or on the window's
 * current panel, and calls vote once the voting panel is up.
 */
#pragma once

#include "netballot_client/ClientWindow.h"
#include "netballot_client/ConnectPanel.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/RecordingPageOpener.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kelvora::test {

// One student's PC: the real client window.
class Student {
public:
    Student() : window(dialogs, pages, QUrl(QStringLiteral("http://site.invalid/kelvora2/netballot_client")))
    {
        window.show();
    }

    // Ends the run through qFatal when no control has this name and type, so callers use the
    // result without a null check.
    template <typename T = QWidget> T* child(const QString& name)
    {
        auto* found = window.findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    void connectTo(quint16 port)
    {
        child<QLineEdit>(QStringLiteral("addressBox"))->setText(QStringLiteral("127.0.0.1"));
        child<QLineEdit>(QStringLiteral("portBox"))->setText(QString::number(port));
        child<QPushButton>(QStringLiteral("connectButton"))->click();
    }
    QString status() { return child<QLabel>(QStringLiteral("statusBox"))->text(); }

    // Answers every item with the given answers (1-based), as a student clicks.
    void vote(const std::vector<int>& answers)
    {
        // One pass per item: {3, 2} clicks answerRadio3, nextButton, answerRadio2, nextButton.
        for (const int answer : answers) {
            QTest::mouseClick(child<QRadioButton>(QStringLiteral("answerRadio%1").arg(answer)), Qt::LeftButton);
            child<QPushButton>(QStringLiteral("nextButton"))->click();
        }
    }

    // Members are built in this order and destroyed in reverse, so dialogs and pages exist before
    // the window that is given them and outlive it.
    ScriptedDialogs dialogs;
    RecordingPageOpener pages;
    ClientWindow window;
};

} // namespace kelvora::test
