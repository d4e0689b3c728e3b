#pragma once
// The hidden-object scene's buttons and sound: three press buttons (send an operation by name,
// load a scene, open a web link), the sound toggle remembered in the settings, and the music
// object that lives on across scene loads. The buttons and the toggle react to presses on
// their own press areas (see PressAreas.h).
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "games/common/PressAreas.h"
#include "shell/SettingsKeys.h"

namespace zintaro::find {

// What the three buttons share: the click effect (a jump to 110 % that shrinks back at one
// unit of scale per second) and the click sound on another object's sound player.
class PressButton : public common::Pressable {
public:
    engine::Sound soundClick = "tap";
    engine::Ref<engine::GameObject> soundSource; // whose sound player plays soundClick
    bool clickEffect = true;

protected:
    // The effect and the sound, for the button on component; then the caller's wait and deed.
    void clickStarted(engine::Component& component);
};

// Sends functionName to functionTarget, functionDelay seconds after the press.
class FunctionButton : public engine::Behaviour<FunctionButton>, public PressButton {
public:
    engine::Ref<engine::GameObject> functionTarget;
    std::string functionName;
    float functionDelay = 0;
    void onPress() override;

private:
    engine::Routine pressed();
};

// Loads levelName, delay seconds after the press.
class LoadLevelButton : public engine::Behaviour<LoadLevelButton>, public PressButton {
public:
    std::string levelName;
    float delay = 0.5f;
    void onPress() override;

private:
    engine::Routine pressed();
};

// Opens urlName with the platform, delay seconds after the press. The game scenes carry none:
// a link out of a game is for the parents' area, behind its hold gate.
class OpenUrlButton : public engine::Behaviour<OpenUrlButton>, public PressButton {
public:
    std::string urlName = "https://zintaro.example/games";
    float delay = 0.5f;
    void onPress() override;

private:
    engine::Routine pressed();
};

// The sound on/off toggle. Its state is a volume: defaultVolume (on) or 0 (off), stored under
// playerPref and applied to the sound player of soundObject and of every object tagged
// musicTag (the music), so a silenced game is silent, music included.
class SoundToggle : public engine::Behaviour<SoundToggle>, public common::Pressable {
public:
    std::string soundObjectTag = "GameController";
    engine::Ref<engine::GameObject> soundObject; // looked up by soundObjectTag when not set
    std::string musicTag = "Music";
    std::string playerPref = settingsKeys::kSoundVolume;
    float defaultVolume = 1.0f;
    float currentState = 1.0f; // the volume in force

    void awake() override;
    void onPress() override { toggleSound(); }
    void toggleSound();
    // Starts the sound object's player from the beginning.
    void startSound();
    bool isOn() const { return currentState == defaultVolume; }

private:
    void setSound();
    void findSoundObject();
};

// The music: the first such object is kept across scene loads; a copy that a later scene
// brings removes itself before it makes a sound.
class GlobalMusic : public engine::Behaviour<GlobalMusic> {
public:
    std::string musicTag = "Music";
    void awake() override;
    void start() override;

private:
    bool copy_ = false;
};

} // namespace zintaro::find
