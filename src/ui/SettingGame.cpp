/*
 * Lets the player change the two volumes and the joystick option. init() copies the saved settings
 * into fields, buildRows() shows them, and the listeners write changes back to the fields. Volume
 * changes are passed to the audio engine at once by applyVolumes(), but the settings are stored
 * when onClick() handles the back button, which saves all three and returns to the menu. Slider
 * positions start at LOWEST_POSITION, so viewFromValue() and positionForVolume() convert between
 * them and volumes up to 100.
 */
#include "src/ui/SettingGame.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/widgets/Button.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/framework/Animator.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/PopupLook.h"

namespace {

constexpr float ROW_X = 30.f;
// Keeps the captions, sliders and check row above the strips, which addPicture() adds without
// giving an order.
constexpr int ROW_Z = 10;
constexpr uint8_t STRIP_OPACITY = 120;
constexpr float STRIP_SHIFT = 10.f;
constexpr float SLIDER_SHIFT = -70.f;
constexpr float CAPTION_SIZE = 30.f;
constexpr float CHECK_LABEL_SIZE = 32.f;
// 100/84 as the nearest 32-bit float.
constexpr float VOLUME_PER_STEP = 1.1904762f;

// A picture centred on `centre` in `panel`, below the rows.
eng::RefPtr<eng::ImageView> addPicture(eng::Node* panel, const char* file, const eng::Vec2& centre)
{
    eng::RefPtr<eng::ImageView> picture = eng::ImageView::create(file);
    if (!picture) return nullptr;
    picture->setPosition(centre);
    panel->addChild(picture.get());
    return picture;
}

} // namespace

eng::RefPtr<SettingGame> SettingGame::create()
{
    eng::RefPtr<SettingGame> layer(new SettingGame());
    return layer->init() ? layer : nullptr;
}

int SettingGame::viewFromValue(int value)
{
    // Takes steps above the lowest position and drops the fraction: 10 steps give 11 (from 11.9),
    // 42 give 50 and 84 give 100.
    return int(float(value) * VOLUME_PER_STEP);
}

// Searches upwards because the fraction dropped by viewFromValue() can't be recovered. Volume 50
// is found at step 42; volume 12 falls between two steps (10 gives 11, 11 gives 13), so it gets
// step 11.
int SettingGame::positionForVolume(int volume)
{
    // A volume no position shows exactly gets the first position above it.
    for (int position = LOWEST_POSITION; position <= 100; ++position)
        if (viewFromValue(position - LOWEST_POSITION) >= volume) return position;
    // Reached for a volume above what the last position gives.
    return 100;
}

bool SettingGame::init()
{
    if (!LayerDisplay::init()) return false;
    setLayerId(LAYER_SETTING);
    setLayerIndex(GUI_LAYER);
    addChild(widgetWindow.get());

    DataManager* data = DataManager::getInstance();
    // Read before buildRows(), which sets the sliders and the check box from these fields.
    soundValue = data->getSettingInt("sound");
    musicValue = data->getSettingInt("music");
    followFinger = data->getSettingBool("control");

    eng::RefPtr<eng::ImageView> panel = eng::ImageView::create("GUI/StartGame/SettingGame/bg.png");
    if (!panel) return false;
    setBackground(panel.get());
    panel->setPosition(FrontEnd::visibleCentre());
    keepTo(Keep::CENTRE, panel.get());
    widgetWindow->addChild(panel.get());
    if (!buildRows(panel.get())) return false;

    backButton = eng::ImageView::create(FrontEnd::BACK_BUTTON);
    if (!backButton) return false;
    backButton->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    FrontEnd::placeByCorner(backButton.get(), FrontEnd::visibleTopLeft() + FrontEnd::CORNER_OFFSET);
    // Remembered so that onEnterTransition() can start each jump from the same place.
    backHome = backButton->getPosition();
    keepTo(Keep::TOP, backButton.get());
    backButton->setTouchEnabled(true);
    backButton->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    widgetWindow->addChild(backButton.get());
    widgetWindow->setFocusNavigation(true);
    // Going back by key takes the button's path, so it saves the settings too.
    widgetWindow->setBackListener([this] { onClick(backButton.get()); });

    // The saved volumes take effect as soon as the layer is made, even if it is never shown.
    applyVolumes();
    return true;
}

bool SettingGame::buildRows(eng::ImageView* panel)
{
    const eng::Size size = panel->getContentSize();
    // Y grows upwards, so the first row is the top one: a panel 400 high has its rows at 300, 200
    // and 100.
    const float rowY[] = {size.height * 0.75f, size.height * 0.5f, size.height * 0.25f};
    for (float y : rowY) {
        eng::RefPtr<eng::ImageView> strip =
            addPicture(panel, "GUI/StartGame/SettingGame/bg_option.png", {size.width * 0.5f + STRIP_SHIFT, y});
        if (!strip) return false;
        strip->setOpacity(STRIP_OPACITY);
    }

    const char* captions[] = {"Sound", "Music"};
    for (int row = 0; row < 2; ++row) {
        // A caption only: it has no click action.
        eng::RefPtr<eng::Button> caption = eng::Button::create("GUI/StartGame/SettingGame/setting_btn.png");
        if (!caption || !caption->setTitle(captions[row], PopupLook::FONT, CAPTION_SIZE)) return false;
        caption->setTitleColor(eng::Color3B{PopupLook::TEXT_COLOR.r, PopupLook::TEXT_COLOR.g, PopupLook::TEXT_COLOR.b});
        // Lines up the left edges at ROW_X: a caption 100 wide is centred at 80 and starts at 30.
        caption->setPosition(ROW_X + caption->getContentSize().width / 2, rowY[row]);
        panel->addChild(caption.get(), ROW_Z);
    }
    const eng::Vec2 soundStrip(size.width * 0.5f + STRIP_SHIFT, rowY[0]);
    const eng::Vec2 musicStrip(size.width * 0.5f + STRIP_SHIFT, rowY[1]);
    soundSlider = addSlider(panel, soundStrip, soundValue);
    musicSlider = addSlider(panel, musicStrip, musicValue);
    if (!soundSlider || !musicSlider) return false;

    checkBox = eng::CheckBox::create("GUI/StartGame/SettingGame/img_check_box.png",
                                     "GUI/StartGame/SettingGame/img_check.png");
    checkLabel = eng::TextLabel::create("Joystick follows finger", PopupLook::FONT, CHECK_LABEL_SIZE);
    if (!checkBox || !checkLabel) return false;
    const eng::Size box = checkBox->getContentSize();
    // The corner lies half the box's height below the row's middle, which centres a box of any
    // height on the row.
    const eng::Vec2 boxCorner(ROW_X, rowY[2] - box.height / 2);
    FrontEnd::placeByCorner(checkBox.get(), boxCorner);
    checkBox->setSelected(followFinger);
    // Added after setSelected(), so showing the saved choice can't flip followFinger.
    checkBox->setCheckListener([this](eng::CheckBox*, bool) { onCheck(); });
    panel->addChild(checkBox.get(), ROW_Z);
    checkLabel->setTextColor(PopupLook::TEXT_COLOR);
    FrontEnd::placeByCorner(checkLabel.get(), boxCorner + eng::Vec2(box.width + 10.f, 15.f));
    checkLabel->setTouchEnabled(true);
    checkLabel->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    panel->addChild(checkLabel.get(), ROW_Z);
    return true;
}

eng::RefPtr<eng::Slider> SettingGame::addSlider(eng::Node* panel, const eng::Vec2& stripCentre, int volume)
{
    eng::RefPtr<eng::Slider> slider =
        eng::Slider::create("GUI/StartGame/SettingGame/slide_bar.png", "GUI/StartGame/SettingGame/slide_btn.png");
    if (!slider) return nullptr;
    slider->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    slider->setPosition(stripCentre + eng::Vec2(SLIDER_SHIFT, 0.f));
    // Volume 0 at the bar's left end.
    slider->setLowest(LOWEST_POSITION);
    slider->setValue(positionForVolume(volume));
    // Added after the starting value is set, so building the slider can't change the volume. A
    // saved 12, shown at the step for 13, stays 12 until the player moves the slider.
    slider->setValueListener([this](eng::Slider* sender, int) { onValueChanged(sender); });
    panel->addChild(slider.get(), ROW_Z);
    return slider;
}

void SettingGame::applyVolumes() const
{
    GameSingleton* game = GameSingleton::getInstance();
    game->soundVolume = soundValue;
    game->musicVolume = musicValue;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // The engine is given a fraction: a volume of 50 becomes 0.5.
    audio->setBackgroundMusicVolume(float(game->musicVolume) * 0.01f);
    audio->setEffectsVolume(float(game->soundVolume) * 0.01f);
}

void SettingGame::onValueChanged(eng::Slider* slider)
{
    const int volume = viewFromValue(slider->getValue() - LOWEST_POSITION);
    (slider == soundSlider.get() ? soundValue : musicValue) = volume;
    applyVolumes();
}

void SettingGame::onCheck()
{
    // Flips the field without reading the box, so the two agree as long as this runs exactly once
    // for each change of the box.
    followFinger = !followFinger;
}

void SettingGame::onClick(eng::Widget* sender)
{
    if (sender == checkLabel.get()) {
        // followFinger isn't written here; onCheck() is where it changes.
        checkBox->setSelected(!followFinger);
        return;
    }
    if (sender != backButton.get()) return;
    DataManager* data = DataManager::getInstance();
    data->setSettingBool("control", followFinger);
    data->setSettingInt("sound", soundValue);
    data->setSettingInt("music", musicValue);
    data->saveGameSetting();
    FrontEnd::hide(LAYER_SETTING);
    FrontEnd::show(LAYER_MENU);
    applyVolumes();
    FrontEnd::playEffect(FrontEnd::BUTTON_SOUND);
}

void SettingGame::onEnterTransition()
{
    FrontEnd::setInput(false);
    // A jump left unfinished by an earlier showing would go on moving the button. Its callback is
    // dropped with it, and the new sequence brings its own to turn input on again.
    backButton->stopAllActions();
    backButton->setPosition(backHome);
    backButton->runAction(eng::Sequence::create(Animator::jumpIn(backButton.get(), 0.f),
                                                eng::CallFunc::create([] { FrontEnd::setInput(true); }))
                              .get());
    widgetWindow->setFocusedWidget(soundSlider.get());
}

void SettingGame::onExitTransition()
{
    // Goes at once, with no animation to wait for.
    removeFromParent();
}
