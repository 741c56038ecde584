#pragma once

#include <QString>

class QPrinter;

namespace kelvora {

// What a teacher reads when a print could not be made: the error, and where no printer is
// installed at all, how to choose one or print into a PDF file instead.
namespace PrintFailure {

inline constexpr const char* Error = "인쇄하던 도중 오류가 발생하였습니다.";
inline constexpr const char* NoPrinterHelp = "설치된 프린터가 없습니다. 프린터를 설치한 뒤 \"인쇄설정\"에서 고르거나, "
                                             "\"인쇄설정\"에서 PDF 파일로 인쇄를 고르세요.";

QString text(bool printerInstalled);
// For a printer that failed: a system printer with none installed gets the help.
QString text(const QPrinter& printer);

} // namespace PrintFailure

} // namespace kelvora
