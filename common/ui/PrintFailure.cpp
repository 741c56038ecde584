/*
 * Builds the print error text, adding the help only when a system printer was the target and none
 * is installed.
 */
#include "ui/PrintFailure.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kelvora::PrintFailure {

QString text(bool printerInstalled)
{
    const QString error = QString::fromUtf8(Error);
    return printerInstalled ? error : error + QStringLiteral("\n\n") + QString::fromUtf8(NoPrinterHelp);
}

QString text(const QPrinter& printer)
{
    const bool toSystemPrinter = printer.outputFormat() == QPrinter::NativeFormat;
    // PDF output passes true without asking for the printer list.
    return text(!toSystemPrinter || !QPrinterInfo::availablePrinterNames().isEmpty());
}

} // namespace kelvora::PrintFailure
