/*
 * Writes a day's prize as plain decimal digits, and does nothing without a label.
 */
#include "economy/DailyReward_Day.h"

#include <string>

#include "platform/ui/text.h"

void DailyReward_Day::SetRewardCountValue(int value) {
    if (prizetext) prizetext->SetText(std::to_string(value));
}
