#include "ui/PresentationDisplay.h"
#include "ui/QtDialogs.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace kelvora;

namespace {

// A stage with one button near its bottom right corner and a text box, as a runner's
// window has its controls all over its design area.
struct Stage {
    QWidget* widget = new QWidget;
    QPushButton* button = new QPushButton(QStringLiteral("종료"), widget);
    QLineEdit* box = new QLineEdit(widget);

    explicit Stage(const QSize& design)
    {
        button->setGeometry(design.width() - 80, design.height() - 40, 70, 30);
        box->setGeometry(20, 20, 120, 24);
    }
};

// A stage that reads keys itself, as a runner reads the number keys.
class KeyStage : public QWidget {
public:
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

// The regions the viewport repaints.
class PaintRecorder : public QObject {
public:
    QList<QRegion> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Where a point of the stage shows on the display's viewport.
QPoint onScreen(PresentationDisplay& display, QWidget* control)
{
    const QPointF stagePoint = control->mapTo(display.stage(), control->rect().center());
    return display.mapFromScene(stagePoint);
}

} // namespace

class PresentationDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void windowModeClientAreaIsTheDesignSize_data()
    {
        QTest::addColumn<QSize>("design");
        // The test's screen is 1366x768: these designs fit it, frame and all.
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("seat change 800x598") << QSize(800, 598);
        QTest::newRow("1024x700") << QSize(1024, 700);
    }

    void windowModeClientAreaIsTheDesignSize()
    {
        QFETCH(QSize, design);
        Stage stage(design);
        PresentationDisplay display(stage.widget);
        display.enter(design, true);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QCOMPARE(display.size(), design);
        QCOMPARE(display.viewport()->size(), design);
        QCOMPARE(display.minimumSize(), design);
        QCOMPARE(display.maximumSize(), design);
        QCOMPARE(display.scale(), 1.0);
        QVERIFY(!(display.windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(!(display.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(display.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(stage.widget->size(), design);
        // The stage's top-left pixel is the client area's.
        QCOMPARE(display.mapFromScene(QPointF(0, 0)), QPoint(0, 0));

        QSignalSpy clicked(stage.button, &QPushButton::clicked);
        QTest::mouseClick(display.viewport(), Qt::LeftButton, {}, onScreen(display, stage.button));
        QCOMPARE(clicked.count(), 1);
    }

    void fullScreenCoversTheScreenAndScalesTheStage_data()
    {
        QTest::addColumn<QSize>("design");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }

    void fullScreenCoversTheScreenAndScalesTheStage()
    {
        QFETCH(QSize, design);
        Stage stage(design);
        PresentationDisplay display(stage.widget);
        display.enter(design, false);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        const QRect screen = display.screen()->geometry();
        QCOMPARE(display.geometry(), screen);
        QVERIFY(display.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(display.backgroundBrush().color(), QColor(Qt::black));
        const double expected = std::min(double(screen.width()) / design.width(),
                                         double(screen.height()) / design.height());
        QCOMPARE(display.scale(), expected);
        QCOMPARE(display.transform().m22(), expected);
        // The stage is centred: equal black bands on both sides of the shorter fit.
        const QPoint topLeft = display.mapFromScene(QPointF(0, 0));
        const QPoint bottomRight = display.mapFromScene(QPointF(design.width(), design.height()));
        QVERIFY(qAbs(topLeft.x() - (screen.width() - bottomRight.x())) <= 1);
        QVERIFY(qAbs(topLeft.y() - (screen.height() - bottomRight.y())) <= 1);

        QSignalSpy clicked(stage.button, &QPushButton::clicked);
        QTest::mouseClick(display.viewport(), Qt::LeftButton, {}, onScreen(display, stage.button));
        QCOMPARE(clicked.count(), 1);
    }

    // A change on a scaled stage repaints its own part of the screen, not the whole screen,
    // and what the screen then shows is what a full repaint would show.
    void aChangeRepaintsOnlyItsPartOfTheScreen()
    {
        const QSize design(640, 480);
        Stage stage(design);
        auto* label = new QLabel(QStringLiteral("가나다"), stage.widget);
        label->setGeometry(300, 200, 120, 40);
        QFont large = label->font();
        large.setPixelSize(24);
        label->setFont(large);
        PresentationDisplay display(stage.widget);
        display.enter(design, false);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QVERIFY(display.scale() > 1.0);
        // Every paint already asked for happens now, so what is recorded comes from the change.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }

        PaintRecorder recorder;
        display.viewport()->installEventFilter(&recorder);
        label->setText(QStringLiteral("라마바"));
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), 5000);
        QRegion painted;
        for (const QRegion& region : recorder.painted)
            painted += region;
        const QRect onScreenLabel =
            display.mapFromScene(QRectF(label->geometry())).boundingRect().intersected(display.viewport()->rect());
        QVERIFY(painted.contains(onScreenLabel.adjusted(1, 1, -1, -1)));
        long long area = 0;
        for (const QRect& rect : painted)
            area += static_cast<long long>(rect.width()) * rect.height();
        const QSize screen = display.viewport()->size();
        QVERIFY2(area * 20 < static_cast<long long>(screen.width()) * screen.height(),
                 qPrintable(QStringLiteral("%1 pixels repainted").arg(area)));

        const QImage shown =
            display.screen()->grabWindow(display.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage repainted = display.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), repainted.size());
        QVERIFY(shown == repainted);
    }

    void keysReachTheStage()
    {
        const QSize design(1024, 768);
        Stage stage(design);
        PresentationDisplay display(stage.widget);
        display.enter(design, false);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        display.activateWindow();
        QTest::mouseClick(display.viewport(), Qt::LeftButton, {}, onScreen(display, stage.box));
        QTest::keyClicks(QApplication::focusWidget(), "123");
        QCOMPARE(stage.box->text(), QString("123"));
    }

    void windowPlaceFitsTheAvailableArea_data()
    {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("place");
        const QMargins titleBar(1, 30, 1, 1);
        QTest::newRow("fits a laptop") << QSize(800, 600) << QRect(0, 0, 1366, 740) << titleBar
                                       << QRect(283, 85, 800, 600);
        QTest::newRow("1024x768 under a panel")
            << QSize(1024, 768) << QRect(0, 0, 1024, 740) << titleBar << QRect(39, 30, 945, 709);
        QTest::newRow("1024x768 on a bare 1024x768 screen")
            << QSize(1024, 768) << QRect(0, 0, 1024, 768) << QMargins() << QRect(0, 0, 1024, 768);
        QTest::newRow("panel on top") << QSize(1024, 768) << QRect(0, 28, 1366, 740) << titleBar
                                      << QRect(210, 58, 945, 709);
        QTest::newRow("narrow screen") << QSize(800, 600) << QRect(0, 0, 640, 900) << QMargins()
                                       << QRect(0, 210, 640, 480);
    }

    // Window mode keeps the design size where it fits and otherwise scales down evenly
    // until the framed window fits; either way it is centred in the available area.
    void windowPlaceFitsTheAvailableArea()
    {
        QFETCH(QSize, design);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, place);
        const QRect got = PresentationDisplay::windowPlace(design, available, frame);
        QCOMPARE(got, place);
        QVERIFY(available.contains(got.marginsAdded(frame)));
    }

    // On the 1366x768 screen a 1024x768 stage in window mode, whose frame would run off the
    // screen's bottom, is scaled down evenly until the framed window fits, and centred.
    void windowModeOnASmallScreenScalesTheStage()
    {
        const QSize design(1024, 768);
        Stage stage(design);
        PresentationDisplay display(stage.widget);
        display.enter(design, true);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        const QRect screen = display.screen()->availableGeometry();
        QCOMPARE(screen.height(), 768);
        const QRect frame = display.frameGeometry();
        QVERIFY(screen.contains(frame));
        QVERIFY(display.height() < 768);
        QCOMPARE(frame.height(), screen.height());
        // The stage fills the window, which keeps the design's shape to the pixel.
        QCOMPARE(display.scale(), std::min(display.width() / 1024.0, display.height() / 768.0));
        QVERIFY(qAbs(display.width() - 1024 * display.height() / 768.0) < 1.0);
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QCOMPARE(stage.widget->size(), design);
        // A click still lands on the stage's button.
        QSignalSpy clicked(stage.button, &QPushButton::clicked);
        QTest::mouseClick(display.viewport(), Qt::LeftButton, {}, onScreen(display, stage.button));
        QCOMPARE(clicked.size(), 1);
    }

    void stageHoldsTheKeyboardOnceShown()
    {
        auto* stage = new KeyStage;
        PresentationDisplay display(stage);
        display.enter(QSize(800, 600), true);
        QVERIFY(QTest::qWaitForWindowActive(&display));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, "37");
        QCOMPARE(stage->typed, QString("37"));
    }

    // A question asked from a control of the stage is a modal window of its own: the stage
    // behind it takes no clicks until it is answered.
    void messageOverTheStageIsAModalWindow()
    {
        const QSize design(800, 600);
        Stage stage(design);
        PresentationDisplay display(stage.widget);
        display.enter(design, true);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QSignalSpy clicked(stage.button, &QPushButton::clicked);

        QMessageBox* shown = nullptr;
        bool modal = false;
        bool window = false;
        QTimer::singleShot(0, this, [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget))
                    shown = box;
            if (!shown)
                return;
            modal = QApplication::activeModalWidget() == shown;
            window = shown->isWindow() && !shown->graphicsProxyWidget() && shown->windowHandle();
            // Through the window system, as a real click comes, so modality applies.
            const QPoint behind = display.viewport()->mapTo(&display, onScreen(display, stage.button));
            QTest::mouseClick(display.windowHandle(), Qt::LeftButton, {}, behind);
            shown->done(QMessageBox::No);
        });
        QtDialogs dialogs;
        const auto answer = dialogs.message(stage.button, QStringLiteral("투표하기"), QStringLiteral("끝낼까요?"),
                                            Dialogs::Icon::Question, Dialogs::Buttons::YesNo);
        QVERIFY(shown);
        QVERIFY(window);
        QVERIFY(modal);
        QCOMPARE(answer, Dialogs::Answer::No);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void switchingModesTakesTheNewSize()
    {
        Stage stage(QSize(1024, 768));
        PresentationDisplay display(stage.widget);
        display.enter(QSize(1024, 768), false);
        display.enter(QSize(800, 600), true);
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QCOMPARE(display.viewport()->size(), QSize(800, 600));
        QCOMPARE(display.scale(), 1.0);
        QVERIFY(display.windowMode());
    }

    void closingIsReported()
    {
        Stage stage(QSize(800, 600));
        PresentationDisplay display(stage.widget);
        display.enter(QSize(800, 600), true);
        QSignalSpy closed(&display, &PresentationDisplay::closed);
        display.close();
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(PresentationDisplayTest)
#include "PresentationDisplayTest.moc"
