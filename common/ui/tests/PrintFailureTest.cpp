#include "ui/PrintFailure.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

using namespace kelvora;

class PrintFailureTest : public QObject {
    Q_OBJECT

private slots:
    void saysHowToPrintWhenNoPrinterIsInstalled()
    {
        const QString error = QStringLiteral("인쇄하던 도중 오류가 발생하였습니다.");
        QCOMPARE(PrintFailure::text(true), error);
        const QString help = PrintFailure::text(false);
        QVERIFY(help.startsWith(error + QStringLiteral("\n\n")));
        QVERIFY(help.contains(QStringLiteral("설치된 프린터가 없습니다")));
        QVERIFY(help.contains(QStringLiteral("PDF")));

        // A PDF file that cannot be written is not a missing printer.
        QPrinter pdf;
        pdf.setOutputFormat(QPrinter::PdfFormat);
        QCOMPARE(PrintFailure::text(pdf), error);
        // A system printer gets the help exactly when none is installed.
        QPrinter system;
        system.setOutputFormat(QPrinter::NativeFormat);
        if (system.outputFormat() == QPrinter::NativeFormat)
            QCOMPARE(PrintFailure::text(system), PrintFailure::text(!QPrinterInfo::availablePrinterNames().isEmpty()));
    }
};

QTEST_MAIN(PrintFailureTest)
#include "PrintFailureTest.moc"
