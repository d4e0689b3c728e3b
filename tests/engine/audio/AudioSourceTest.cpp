/*
 * Checks how an AudioSource turns its settings into calls on the audio output, which the engine
 * records here instead of sounding. A clip that does not loop arrives as a one-shot, a looping one
 * as the single music track, and the last source to start the music owns it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound from the engine above, so the order of these members matters.
    RecordingAudio& heard = *engine.recordedAudio();
    AudioSource* source = GameObject::create("Controller")->addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheSourceVolumeTimesTheirOwn) {
    source->playOneShot("tap");
    source->volume = 0.5f;
    source->playOneShot("wrong", 0.5f);
    source->clip = "correct";
    source->play(); // not looping: one more one-shot
    // Volumes multiply: 0.5 of the source times 0.5 of the shot gives 0.25, while play() adds no
    // factor of its own.
    EXPECT_EQ(heard.oneShots(), (std::vector<PlayedSound>{{"tap", 1.0f}, {"wrong", 0.25f}, {"correct", 0.5f}}));
    EXPECT_TRUE(heard.currentMusic().empty());
}

TEST_F(AudioSourceTest, ALoopingClipIsTheMusicAndOnlyItsOwnerStopsIt) {
    source->clip = "music";
    source->loop = true;
    source->volume = 0.6f;
    source->play();
    EXPECT_EQ(heard.currentMusic(), "music");
    EXPECT_FLOAT_EQ(heard.musicVolume(), 0.6f);
    source->setVolume(0.3f);
    EXPECT_FLOAT_EQ(heard.musicVolume(), 0.3f);

    // A second player takes the music over; the first one can no longer stop it.
    auto* other = GameObject::create("Menu")->addComponent<AudioSource>();
    other->clip = "music";
    other->loop = true;
    other->play();
    // Both sources use the same clip, so ownership cannot be told from the clip's name.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    source->gameObject().setActive(false);
    EXPECT_EQ(heard.currentMusic(), "music");
    GameObject::destroy(&other->gameObject());
    engine.frame();
    EXPECT_TRUE(heard.currentMusic().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheFirstFrame) {
    auto* music = GameObject::create("Music")->addComponent<AudioSource>();
    music->clip = "music";
    music->loop = true;
    music->playOnAwake = true;
    // Setting the flag alone starts nothing; the frame does.
    EXPECT_EQ(heard.musicStarts(), 0);
    engine.frame();
    EXPECT_EQ(heard.musicStarts(), 1);
    EXPECT_EQ(heard.currentMusic(), "music");
}

} // namespace
