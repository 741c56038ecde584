#pragma once

#include <QUrl>

namespace kelvora {

// Opens a page of the maker's web site in the default browser.
class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

} // namespace kelvora
