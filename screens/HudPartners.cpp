#include "screens/HudPartners.h"

plat::InstanceSlot<CameraRigSwipes> CameraRigSwipes::current;
plat::InstanceSlot<RewardedAdRequests> RewardedAdRequests::current;
plat::InstanceSlot<DailyRewardsOpener> DailyRewardsOpener::current;
