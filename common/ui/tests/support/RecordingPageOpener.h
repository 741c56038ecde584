#pragma once

#include "ui/PageOpener.h"

#include <QList>

// Records every page instead of opening a browser.
class RecordingPageOpener : public kelvora::PageOpener {
public:
    void open(const QUrl& url) override { pages.append(url); }

    QList<QUrl> pages;
};
