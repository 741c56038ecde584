/*
 * Puts a line of text over an animated image and ties the animation to visibility: showEvent()
 * starts the movie and hideEvent() stops it, so callers just show or hide the panel.
 */
#include "ui/LoadingPanel.h"

#include "ui/BuiltInMedia.h"
#include "ui/GuiTools.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace kelvora {

LoadingPanel::LoadingPanel(const QString& text, const QString& baseFolder, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("loadingPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* animation = new QLabel(this);
    animation->setAlignment(Qt::AlignCenter);
    // The movie is a child of the label that shows it, so it is deleted with the panel.
    movie_ = new QMovie(BuiltInMedia::locate(baseFolder, QStringLiteral("image/loading.gif")), QByteArray(), animation);
    animation->setMovie(movie_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gui::plainLabel(text, this), 0, Qt::AlignCenter);
    layout->addWidget(animation, 1);
    // Without an explicit hide() a child panel would appear together with its parent window.
    hide();
}

void LoadingPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    movie_->start();
}

void LoadingPanel::hideEvent(QHideEvent* event)
{
    movie_->stop();
    QFrame::hideEvent(event);
}

} // namespace kelvora
