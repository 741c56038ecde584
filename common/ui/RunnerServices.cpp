/*
 * Derives the default random seed from the clock, so calls within one second share it.
 */
#include "ui/RunnerServices.h"

#include <QDateTime>

namespace kelvora {

std::uint32_t RunnerServices::clockSeed()
{
    return static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
}

} // namespace kelvora
