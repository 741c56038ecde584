/*
 * Implements PageOpener through the desktop's URL handler and keeps no state.
 */
#pragma once

#include "ui/PageOpener.h"

namespace kelvora {

class DesktopPageOpener : public PageOpener {
public:
    void open(const QUrl& url) override;
};

} // namespace kelvora
