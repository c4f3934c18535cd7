/*
 * Holds ShowArts in one process-wide atomic; relaxed order suffices for the single byte but orders
 * no other data.
 */
#include "engine/transfer/tree/transfer_settings.h"

#include <atomic>

namespace ej {

namespace {
std::atomic<std::uint8_t> showArts{0};
}

std::uint8_t ShowArtsSetting() { return showArts.load(std::memory_order_relaxed); }
void SetShowArtsSetting(std::uint8_t value) { showArts.store(value, std::memory_order_relaxed); }

}  // namespace ej
