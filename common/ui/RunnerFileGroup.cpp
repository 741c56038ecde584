/*
 * Builds the file box of a start window and turns its two button clicks into signals; opening a
 * file or starting the editor is left to whoever connects to them. The path text set here is only
 * a placeholder, and it changes only through pathBox().
 */
#include "ui/RunnerFileGroup.h"

#include "ui/GuiTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

RunnerFileGroup::RunnerFileGroup(const QString& title, const QString& editorCaption, const QString& hint,
                                 QWidget* parent)
    : QGroupBox(title, parent)
    , pathBox_(new QLineEdit(QStringLiteral("(열어주세요)"), this))
{
    pathBox_->setObjectName(QStringLiteral("filePathBox"));
    pathBox_->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("찾아보기"), this);
    browse->setObjectName(QStringLiteral("openFileButton"));
    auto* editor = new QPushButton(editorCaption, this);
    editor->setObjectName(QStringLiteral("editorButton"));
    auto* fileRow = new QHBoxLayout;
    // The stretch of 1 gives the path field the spare width, so the browse button keeps its own.
    fileRow->addWidget(pathBox_, 1);
    fileRow->addWidget(browse);
    auto* hintLabel = gui::plainLabel(hint, this);
    hintLabel->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(hintLabel);
    layout->addWidget(editor, 0, Qt::AlignRight);
    connect(browse, &QPushButton::clicked, this, &RunnerFileGroup::openRequested);
    connect(editor, &QPushButton::clicked, this, &RunnerFileGroup::editorRequested);
}

} // namespace kelvora
