#include "ui/ApplicationSetup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace kelvora {

void setUpApplication(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    const QStringList korean {QStringLiteral("NanumGothic"), QStringLiteral("Nanum Gothic"),
                              QStringLiteral("NanumBarunGothic"), QStringLiteral("Noto Sans CJK KR")};
    QFont::insertSubstitutions(QStringLiteral("돋움"), korean);
    QFont::insertSubstitutions(QStringLiteral("Dotum"), korean);
    QFont font(QStringLiteral("돋움"), 9);
    QApplication::setFont(font);

    application.setStyleSheet(QStringLiteral("QPushButton { padding: 2px 8px; }"
                                             "QGroupBox { font-weight: bold; }"));
}

} // namespace kelvora
