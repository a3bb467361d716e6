/*
 * Keeps one slot per reward type and routes a paid reward to whoever holds the slot. A claim fills
 * the slot, and a payment looks its payer up through the owner reference, so a payer whose object
 * has gone is not called.
 */
#include "screens/HudPartners.h"

#include <array>
#include <cstddef>

plat::InstanceSlot<RewardedAdRequests> RewardedAdRequests::current;
plat::InstanceSlot<DailyRewardsOpener> DailyRewardsOpener::current;

namespace {

struct PayerSlot {
    plat::Ref<plat::Object> owner;
    RewardedAdPayer* payer = nullptr;
};

constexpr std::size_t kRewardKinds = static_cast<std::size_t>(RewardTypes::selectOption) + 1;

std::array<PayerSlot, kRewardKinds>& PayerSlots() {
    static std::array<PayerSlot, kRewardKinds> slots;
    return slots;
}

PayerSlot* SlotOf(RewardTypes reward) {
    auto index = static_cast<std::size_t>(reward);
    return index < kRewardKinds ? &PayerSlots()[index] : nullptr;
}

}  // namespace

bool RewardedAdPayer::ClaimFor(RewardTypes reward, plat::Object* owner, RewardedAdPayer* payer) {
    PayerSlot* slot = SlotOf(reward);
    if (!slot || !owner || !payer) return false;
    // A slot whose owner has gone counts as free, so a new scene's part can take over although the
    // old one never released it.
    if (!slot->owner.get()) *slot = {plat::Ref<plat::Object>(owner), payer};
    return slot->payer == payer && slot->owner.get() == owner;
}

void RewardedAdPayer::Release(RewardTypes reward, const RewardedAdPayer* self) {
    PayerSlot* slot = SlotOf(reward);
    // Only the holder empties the slot: a late release by an old part leaves its successor's claim
    // in place.
    if (slot && slot->payer == self) *slot = {};
}

RewardedAdPayer* RewardedAdPayer::For(RewardTypes reward) {
    PayerSlot* slot = SlotOf(reward);
    if (!slot || !slot->owner.get()) return nullptr;
    return slot->payer;
}

bool RewardedAdPayer::Pay(RewardTypes reward) {
    RewardedAdPayer* payer = For(reward);
    if (!payer) return false;
    payer->OnRewardedAdPaid(reward);
    return true;
}
