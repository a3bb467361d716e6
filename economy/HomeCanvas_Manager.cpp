/*
 * Keeps a gallery of photo slots whose state lives in three places: flags and prices in
 * PlayerPrefs, PNG files in the data folder, and the homeItems copy in memory. Awake loads the
 * flags and the count, then RefreshItems puts photos on the buttons and picks the free slot that
 * IncrementImageCount fills. The sell panel works on the button remembered in home_Button, and
 * selling or keeping leads on to the final interface once the first sell panel was opened. When a
 * slot is given up, its flag is saved as free before its file is touched.
 */
#include "economy/HomeCanvas_Manager.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/math/saturating.h"
#include "platform/particles/particle_system.h"
#include "platform/render/kept_pictures.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/file_io.h"
#include "platform/storage/image_limits.h"

plat::InstanceSlot<HomeCanvas_Manager> HomeCanvas_Manager::instance;

// Slot 3 gives "shared3_img.png" inside the data folder. Without a data folder the result is
// empty, which callers test before touching a file.
std::string HomeCanvas_Manager::PhotoPath(int index) {
    const std::string folder = plat::DataFolder();
    return folder.empty() ? std::string() : folder + "/shared" + std::to_string(index) + "_img.png";
}

void HomeCanvas_Manager::Awake() {
    instance.Claim(this);
    current.Claim(this);
    slots.Claim(this);
    currentImagesCount = PlayerPrefs::GetIntInRange(imageCountSaveId, 0, 0, maxImagesCount);
    imageDimention =
        PlayerPrefs::GetIntInRange(savedDimentionID, imageDimentionRef, 1, plat::kMaxImageSide);
    plat::LogInfo("image dimention " + std::to_string(imageDimention));
    // The list is also a visited field, so it may already hold entries; appending to those would
    // shift every slot's flag.
    homeItems.clear();
    // One flag per button, in the same order, so an index into homeItems also fits buttons. A slot
    // with no stored flag counts as free.
    for (size_t i = 0; i < buttons.size(); ++i)
        homeItems.push_back(PlayerPrefs::GetIntInRange(SlotKey(blockSaveId, int(i)), 0, 0, 1) == 1);
}

// Returns null on failure and puts the reason in problem, worded to follow "Gallery photo of slot
// N" in the log line of FreeBrokenSlot.
plat::SpritePtr HomeCanvas_Manager::LoadPhoto(int index, std::string& problem) const {
    const std::string path = PhotoPath(index);
    if (path.empty()) {
        problem = "cannot be looked for: there is no data folder";
        return nullptr;
    }
    if (!plat::FileExists(path)) {
        problem = "is missing: " + path;
        return nullptr;
    }
    // The decoded picture makes its own texture, of the picture's size; a picture larger than a
    // texture can be is refused (and logged) by the decoder. A photo read for an earlier home
    // screen is kept while its file stays the same: the gallery is not decoded at every level.
    plat::TexturePtr texture = plat::KeptPngPicture(path);
    if (!texture) {
        problem = "cannot be read: " + path;
        return nullptr;
    }
    // The sprite is a square cut from the texture's origin, so its side must fit both dimensions.
    // With imageDimention 800, a 1024 by 600 picture is shown as 600 by 600, while a 1024 by 1024
    // one shows only an 800 by 800 part.
    int side = imageDimention;
    if (texture->width() < side || texture->height() < side) {
        side = std::min(texture->width(), texture->height());
        plat::LogWarning("Gallery photo of slot " + std::to_string(index) + " is smaller than " +
                         std::to_string(imageDimention) + " pixels; showing " +
                         std::to_string(side));
    }
    return plat::Sprite::Create(texture, plat::RectF{0, 0, float(side), float(side)},
                                plat::Vec2(0.5f));
}

int HomeCanvas_Manager::StoredPrice(int index) const {
    // A negative price would take coins at a sale.
    return PlayerPrefs::GetIntInRange(SlotKey(priceSaveId, index), 0, 0, INT_MAX);
}

// Must run before IncrementImageCount, which takes its slot from currentNextIndex.
void HomeCanvas_Manager::RefreshItems() {
    for (size_t i = 0; i < homeItems.size() && i < buttons.size(); ++i) {
        if (!homeItems[i] || !buttons[i]) continue;
        std::string problem;
        plat::SpritePtr photo = LoadPhoto(int(i), problem);
        if (!photo) {
            FreeBrokenSlot(int(i), problem);
            continue;
        }
        buttons[i]->SetData(photo, StoredPrice(int(i)));
    }
    // Searched after the loop so that slots freed there count as well. With slots 0 and 1 taken
    // and photo 0 broken, the next index is 0, not 2; a full gallery gives -1.
    auto empty = std::find(homeItems.begin(), homeItems.end(), false);
    currentNextIndex = empty == homeItems.end() ? -1 : int(empty - homeItems.begin());
}

void HomeCanvas_Manager::FreeBrokenSlot(int index, const std::string& problem) {
    // One line for the one fault: what is wrong with the photo and what the gallery did.
    plat::LogError("Gallery photo of slot " + std::to_string(index) + " " + problem + "; the slot is free again");
    homeItems[size_t(index)] = false;
    PlayerPrefs::SetInt(SlotKey(blockSaveId, index), 0);
    // Count and flags are stored under separate keys and can disagree, so the count is held at
    // zero or above.
    currentImagesCount = std::max(0, currentImagesCount - 1);
    PlayerPrefs::SetInt(imageCountSaveId, currentImagesCount);
    // Only once nothing on disk refers to it is the file moved out of the slot's name.
    const bool saved = PlayerPrefs::Store().Save();
    const std::string path = PhotoPath(index);
    if (saved && !path.empty() && plat::FileExists(path)) {
        std::error_code ec;
        // The new name is one PhotoPath never builds, so the slot can take a new photo while the
        // damaged one is kept. The error code overload reports failure through ec instead of
        // throwing.
        std::filesystem::rename(path, path + ".damaged", ec);
        if (ec)
            plat::LogError("Gallery photo of slot " + std::to_string(index) +
                           " could not be set aside: " + ec.message());
    }
}

void HomeCanvas_Manager::ActivateItems() {
    if (holder) holder->SetActive(true);
}

void HomeCanvas_Manager::DeactivateItem() {
    if (holder) holder->SetActive(false);
}

// Fills the slot found by the last RefreshItems and leaves currentNextIndex where it is, so a
// refresh is needed between two calls. An index of -1, a full gallery, changes nothing.
void HomeCanvas_Manager::IncrementImageCount() {
    const int index = currentNextIndex;
    if (index < 0 || index >= int(homeItems.size())) {
        plat::LogError("The gallery has no empty slot to fill");
        return;
    }
    homeItems[size_t(index)] = true;
    PlayerPrefs::SetInt(SlotKey(blockSaveId, index), 1);
    currentImagesCount = std::min(maxImagesCount, currentImagesCount + 1);
    PlayerPrefs::SetInt(imageCountSaveId, currentImagesCount);
    // Freeing a slot leaves its old price stored, so a new item must overwrite it here.
    PlayerPrefs::SetInt(SlotKey(priceSaveId, index), plat::Random::Range(40, 99));
    PlayerPrefs::Save();
}

// Frees the slot in memory and in the settings first, and deletes the photo last.
void HomeCanvas_Manager::DecrementImageCount(int id) {
    if (id >= 0 && id < int(homeItems.size())) homeItems[size_t(id)] = false;
    PlayerPrefs::SetInt(SlotKey(blockSaveId, id), 0);
    currentImagesCount = std::max(0, currentImagesCount - 1);
    PlayerPrefs::SetInt(imageCountSaveId, currentImagesCount);
    // The photo goes only once the stored state on disk no longer refers to it (a save that is
    // still on its way, or failed, leaves a file that names the slot): a kill from here on leaves
    // no slot that points at a missing file.
    const bool saved = PlayerPrefs::Store().Save();
    if (saved && id >= 0 && id < int(homeItems.size()) && !PhotoPath(id).empty()) plat::RemoveFile(PhotoPath(id));
}

// Lowers the count alone; flags, prices and photos stay as they are, unlike in the overload that
// takes a slot.
void HomeCanvas_Manager::DecrementImageCount() {
    currentImagesCount = std::max(0, currentImagesCount - 1);
    PlayerPrefs::SetInt(imageCountSaveId, currentImagesCount);
    PlayerPrefs::Save();
}

void HomeCanvas_Manager::ShowFirstSellPanel() {
    // From here on, both selling and keeping end in ShowFinalUI; nothing in this class clears the
    // flag again.
    firstTimeOpened = true;
    // Loads photo and price into the buttons first, because the panel takes both from the button
    // it is given.
    RefreshItems();
    if (!buttons.empty() && buttons[0]) ShowSellPanel(buttons[0].get());
}

void HomeCanvas_Manager::ShowSellPanel(Home_Button* button) {
    // Remembered before the panel is checked, since OnSellItemPressed sells this button. A null
    // button clears the earlier choice.
    home_Button = button;
    SellKeepPanelView* panel = sellKeepPanel.get();
    if (!panel || !button) return;
    panel->SetData(button->GetImageSprite(), button->valuePrice, plat::Ref<Home_Button>(button));
    panel->gameObject().SetActive(true);
}

void HomeCanvas_Manager::ShowFinalUI() {
    LevelManager* level = LevelManager::instance.get();
    LevelEndScreen* end = level ? level->screenShareEndPanel.get() : nullptr;
    // A dynamic_cast of null gives null, so a missing level, a missing end screen and one of
    // another type all reach the same warning.
    if (auto* screen = dynamic_cast<FinalInterfaceScreen*>(end))
        screen->ShowFinalUI();
    else
        plat::LogWarning("No end screen to show the final interface");
}

void HomeCanvas_Manager::OnSellItemPressed() {
    // The sale comes before the final interface; with no button remembered, only the interface
    // step remains.
    if (Home_Button* button = home_Button.get()) button->SellItem();
    if (firstTimeOpened) ShowFinalUI();
}

void HomeCanvas_Manager::OnKeepItemButtonPressed() {
    if (firstTimeOpened) ShowFinalUI();
}

void HomeCanvas_Manager::DoubleItemPrice(int index) {
    if (index < 0 || index >= int(buttons.size())) return;
    // Stored prices may reach INT_MAX, so plain doubling could overflow: 1500000000 times 2 stays
    // at 2147483647. A slot without a stored price stays at 0.
    const int doubled = plat::SaturatingMul(2, StoredPrice(index));
    PlayerPrefs::SetInt(SlotKey(priceSaveId, index), doubled);
    PlayerPrefs::Save();
    // The stored price doubles even for an empty slot; only a button that has an item is redrawn,
    // with the picture it already shows.
    if (Home_Button* button = buttons[size_t(index)].get(); button && button->hasItem)
        button->SetData(button->GetImageSprite(), doubled);
}

void HomeCanvas_Manager::PlayCoinParticles(plat::Vec3 position) {
    if (plat::ParticleSystem* effect = coinParticles.get()) {
        effect->transform().SetPosition(position);
        effect->Play();
    }
}

void HomeCanvas_Manager::PlayParticlePlusOne(plat::Vec3 position) {
    if (pluscoinsParticles.empty()) return;
    // Takes the effects in turn, so quick calls do not restart the one just played when there are
    // several. With three effects, index 2 is followed by (2 + 1) % 3 = 0. The empty check above
    // keeps the remainder from dividing by zero, and an unset entry still uses up its turn.
    lastPlayedParticles = (lastPlayedParticles + 1) % int(pluscoinsParticles.size());
    if (plat::ParticleSystem* effect = pluscoinsParticles[size_t(lastPlayedParticles)].get()) {
        effect->transform().SetPosition(position);
        effect->Play();
    }
}

// Only the stored value changes; imageDimention keeps its old value until Awake reads the setting
// again.
void HomeCanvas_Manager::SaveDimention(int value) {
    PlayerPrefs::SetInt(savedDimentionID, value);
    PlayerPrefs::Save();
}

// The values listed for homeItems, imageDimention and currentImagesCount are replaced in Awake by
// the stored settings.
void HomeCanvas_Manager::Fields(plat::FieldVisitor& f) {
    f("holder", holder)("sellKeepPanel", sellKeepPanel)("buttons", buttons)(
        "imageDimentionRef", imageDimentionRef)("imageDimention", imageDimention)(
        "maxImagesCount", maxImagesCount)("coinParticles", coinParticles)(
        "pluscoinsParticles", pluscoinsParticles)("lastPlayedParticles", lastPlayedParticles)(
        "currentImagesCount", currentImagesCount)("imageCountSaveId", imageCountSaveId)(
        "homeItems", homeItems)("savedDimentionID", savedDimentionID)("blockSaveId", blockSaveId)(
        "priceSaveId", priceSaveId)("currentNextIndex", currentNextIndex)("home_Button",
                                                                           home_Button)(
        "firstTimeOpened", firstTimeOpened);
}
