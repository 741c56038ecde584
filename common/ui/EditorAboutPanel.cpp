/*
 * Builds a fixed-size frame that lies over its parent as a child widget and stays hidden until
 * showCentred() places it. The close button only hides it, so one panel serves every showing, and
 * its labels and button are freed with it.
 */
#include "ui/EditorAboutPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

QLabel* centredLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

EditorAboutPanel::EditorAboutPanel(const QString& kind, const QString& versionLine, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setFixedSize(Width, Height);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    // Without its own background, a child widget lets the parent's content show through.
    setAutoFillBackground(true);

    auto* name = centredLabel(QStringLiteral("Kelvora 편집기"), this);
    QFont big = name->font();
    // From the 9-point font that ApplicationSetup sets, this gives 16 points, and the kind line
    // gets 11.
    big.setPointSize(big.pointSize() + 7);
    big.setBold(true);
    name->setFont(big);
    auto* kindLabel = centredLabel(kind, this);
    QFont bold = kindLabel->font();
    bold.setPointSize(bold.pointSize() + 2);
    bold.setBold(true);
    kindLabel->setFont(bold);
    auto* version = centredLabel(versionLine, this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    auto* note = centredLabel(QStringLiteral("이 프로그램은 Kelvora 2 패키지에 포함된 프로그램입니다."), this);
    note->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(name);
    layout->addWidget(kindLabel);
    layout->addSpacing(6);
    layout->addWidget(version);
    layout->addWidget(note);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignHCenter);

    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void EditorAboutPanel::showCentred()
{
    // Recomputed at each showing, since the window may have been resized; in an 800 by 600 window
    // the panel lands at (230, 200).
    if (const QWidget* owner = parentWidget())
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    show();
    // Siblings created after the panel would otherwise cover it.
    raise();
}

} // namespace kelvora
