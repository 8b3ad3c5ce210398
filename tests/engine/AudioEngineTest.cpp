/*
 * Tests the sound code from the outside: which engine callers get, what the recording engine logs,
 * how samples are resampled for pitch, and how the SDL engine plays fixture files. Tests that
 * install a recorder go through AudioEngine::getInstance() and end with setInstance(nullptr),
 * because the installed engine is shared by the whole process. One helper, checkMusicAndVolumes,
 * is run on both engines so that they can't drift apart. The SdlAudio tests create their own
 * engine and ask SDL_mixer directly for its channel counts, since ids alone don't show what is
 * playing.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/Resample.h"
#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

using eng::AudioEngine;
using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

namespace {

const std::string kAudio = std::string(QUARVO_FIXTURES) + "/audio/";

TEST(AudioEngineInstance, DefaultsToRecordingAndCanBeReplaced)
{
    // Null removes whatever an earlier test installed; the next getInstance() then has to supply a
    // recording engine by itself.
    AudioEngine::setInstance(nullptr);
    ASSERT_TRUE(dynamic_cast<eng::RecordingAudioEngine*>(AudioEngine::getInstance()));
    eng::RecordingAudioEngine* rec = eng::RecordingAudioEngine::install();
    EXPECT_EQ(AudioEngine::getInstance(), rec);
    AudioEngine::setInstance(nullptr);
}

// Under a silence nothing reaches the installed engine, and after it all does again.
TEST(AudioEngineInstance, ASilenceKeepsEverythingFromTheInstalledEngine)
{
    eng::RecordingAudioEngine* rec = eng::RecordingAudioEngine::install();
    {
        // Silences nest: "b.mp3" is played after the inner one has ended and must still go
        // unrecorded, so ending one silence can't lift the others.
        AudioEngine::Silence outer;
        {
            AudioEngine::Silence inner;
            AudioEngine::getInstance()->playEffect("a.mp3");
        }
        AudioEngine::getInstance()->playBackgroundMusic("b.mp3", true);
        // A silence works by making getInstance() hand out something other than the installed
        // engine.
        EXPECT_NE(AudioEngine::getInstance(), rec);
    }
    EXPECT_TRUE(rec->events().empty());
    AudioEngine::getInstance()->playEffect("c.mp3");
    ASSERT_EQ(rec->events().size(), 1u);
    EXPECT_EQ(rec->events()[0].file, "c.mp3");
    AudioEngine::setInstance(nullptr);
}

TEST(RecordingAudioEngine, RecordsCallsWithTheirTick)
{
    eng::RecordingAudioEngine* rec = eng::RecordingAudioEngine::install();
    uint64_t tick = 7;
    // The clock reads the local tick by reference, so changing tick from 7 to 9 changes the stamp
    // of later events. The recorder has to be uninstalled before this function returns, or a later
    // call would read a dead variable.
    rec->setClock([&] { return tick; });
    AudioEngine* audio = AudioEngine::getInstance();

    audio->preloadEffect("Sound/Effect/gem_1.mp3");
    // Passes the file alone, so that the checks below pin the defaults: no loop, pitch 1, pan 0,
    // gain 1.
    unsigned first = audio->playEffect("Sound/Effect/gem_1.mp3");
    tick = 9;
    unsigned second = audio->playEffect("Sound/Effect/rock_1.mp3", true, 1.5f, -0.5f, 0.25f);
    audio->stopEffect(first);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    std::vector<AudioEvent> plays = rec->eventsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "Sound/Effect/gem_1.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.f);
    EXPECT_EQ(plays[0].pan, 0.f);
    EXPECT_EQ(plays[0].gain, 1.f);
    EXPECT_EQ(plays[0].tick, 7u);
    EXPECT_EQ(plays[0].id, first);
    EXPECT_EQ(plays[1].file, "Sound/Effect/rock_1.mp3");
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].pitch, 1.5f);
    EXPECT_EQ(plays[1].pan, -0.5f);
    EXPECT_EQ(plays[1].gain, 0.25f);
    EXPECT_EQ(plays[1].tick, 9u);

    // Four calls give four events in call order: the preload at 0, the plays at 1 and 2, the stop
    // at 3. The stop carries the id that playEffect returned.
    ASSERT_EQ(rec->events().size(), 4u);
    EXPECT_EQ(rec->events()[0].kind, Kind::PreloadEffect);
    EXPECT_EQ(rec->events()[3].kind, Kind::StopEffect);
    EXPECT_EQ(rec->events()[3].id, first);
    rec->clearEvents();
    EXPECT_TRUE(rec->events().empty());
    AudioEngine::setInstance(nullptr);
}

// Music state and volumes follow the same rules in both engines.
void checkMusicAndVolumes(AudioEngine& audio, const std::string& music)
{
    // Needs an engine that has played no music yet.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(music, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Once stopped, music can't be brought back by a pause and resume; only a new play starts it.
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Volumes are clamped to 0..1, so 1.5 reads back as 1 and -0.2 as 0. NAN must become 0: it
    // compares false with everything, so a plain range check could let it through. The last pair
    // leaves both volumes at 1, which the recorder's test relies on.
    const std::pair<float, float> volumes[] = {{0.5f, 0.5f}, {1.5f, 1.f}, {-0.2f, 0.f}, {NAN, 0.f}, {1.f, 1.f}};
    for (auto [in, out] : volumes) {
        audio.setEffectsVolume(in);
        EXPECT_EQ(audio.getEffectsVolume(), out) << in;
        audio.setBackgroundMusicVolume(in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), out) << in;
    }
}

TEST(RecordingAudioEngine, MusicStateAndVolumes)
{
    eng::RecordingAudioEngine rec;
    rec.setClock([] { return uint64_t(0); });
    checkMusicAndVolumes(rec, "Sound/BackgroundMusic/bgm_main.mp3");
    EXPECT_EQ(rec.getBackgroundMusic(), "Sound/BackgroundMusic/bgm_main.mp3");
    std::vector<AudioEvent> plays = rec.eventsOf(Kind::PlayMusic);
    // The helper also pauses and resumes, but only its single playBackgroundMusic call counts as a
    // play.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(rec.eventsOf(Kind::EffectsVolume).back().volume, 1.f);
}

// Output frame i is read at input position i * pitch, and the length is the frame count divided by
// the pitch, rounded down: 6 frames at pitch 2 give 3.
TEST(Resample, PitchChangesLengthAndInterpolates)
{
    const int16_t mono[] = {0, 100, 200, 300, 400, 500};
    EXPECT_EQ(eng::resampleForPitch(mono, 6, 1, 2.0), (std::vector<int16_t>{0, 200, 400}));
    EXPECT_EQ(eng::resampleForPitch(mono, 6, 1, 1.0), (std::vector<int16_t>{0, 100, 200, 300, 400, 500}));
    // Positions 0, 0.5, 1 and 1.5 give 0, 50, 100 and 100: past the last frame there is nothing to
    // blend with, so its value is held.
    EXPECT_EQ(eng::resampleForPitch(mono, 2, 1, 0.5), (std::vector<int16_t>{0, 50, 100, 100}));
    // Stereo frames keep their channels apart.
    const int16_t stereo[] = {0, -1000, 100, -2000};
    EXPECT_EQ(eng::resampleForPitch(stereo, 2, 2, 0.5), (std::vector<int16_t>{0, -1000, 50, -1500, 100, -2000, 100, -2000}));
    // Two frames at pitch 4 make half a frame, which rounds down to none.
    EXPECT_EQ(eng::resampleForPitch(stereo, 2, 2, 4.0), (std::vector<int16_t>{}));
    // Full-scale samples stay in range.
    const int16_t loud[] = {32767, -32768, 32767};
    for (int16_t v : eng::resampleForPitch(loud, 3, 1, 0.3)) EXPECT_TRUE(v >= -32768 && v <= 32767);
    EXPECT_TRUE(eng::resampleForPitch(mono, 0, 1, 1.0).empty());
}

// The SDL engine on the dummy audio driver (SDL_AUDIODRIVER=dummy).
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio_ = eng::createSdlAudioEngine();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use audio_
        // without checking it for null.
        ASSERT_TRUE(audio_) << "no audio device";
    }
    std::unique_ptr<AudioEngine> audio_;
};

TEST_F(SdlAudio, PlaysWavAndMp3Effects)
{
    // The engine reports its faults on stderr, so an empty capture shows that all files loaded and
    // played cleanly.
    testing::internal::CaptureStderr();
    audio_->preloadEffect(kAudio + "blip.wav");
    unsigned a = audio_->playEffect(kAudio + "blip.wav");
    unsigned b = audio_->playEffect(kAudio + "tone.mp3", true);
    unsigned c = audio_->playEffect(kAudio + "tone.mp3", false, 1.5f, 0.8f, 0.5f);
    unsigned d = audio_->playEffect(kAudio + "blip.wav", false, 0.5f, -1.f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (unsigned id : {a, b, c, d}) EXPECT_NE(id, 0u);
    EXPECT_EQ(std::set<unsigned>({a, b, c, d}).size(), 4u);
    // Effect b is still looping this file when it is unloaded, so unloading has to cope with a
    // sound in use.
    audio_->unloadEffect(kAudio + "tone.mp3");
    EXPECT_NE(audio_->playEffect(kAudio + "tone.mp3"), 0u);  // loads again
}

TEST_F(SdlAudio, StopPauseAndResumeActOnTheMixersChannels)
{
    // Looping effects play until stopped, so the mixer's counts are exact;
    // it counts a paused channel as playing.
    audio_->playEffect(kAudio + "blip.wav", true);
    const unsigned tone = audio_->playEffect(kAudio + "tone.mp3", true);
    // Channel -1 asks the mixer about all channels together.
    ASSERT_EQ(Mix_Playing(-1), 2);
    audio_->stopEffect(tone);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The stopped sound's channel plays another now, which its id leaves alone.
    audio_->playEffect(kAudio + "tone.mp3", true);
    audio_->stopEffect(tone);
    // If the old id still stood for its channel, the second stop would have silenced the new sound
    // and left 1.
    EXPECT_EQ(Mix_Playing(-1), 2);

    // The mixer marks a paused channel with the clock's time, which reads 0
    // in the first millisecond after SDL starts again.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    audio_->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio_->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, MoreEffectsThanFirstChannelsAllPlay)
{
    // SDL_mixer starts with 8 channels, and looping effects never free theirs, so the engine must
    // allocate more to reach 40. A play that found no channel would show as id 0.
    for (int i = 0; i < 40; ++i) EXPECT_NE(audio_->playEffect(kAudio + "blip.wav", true), 0u) << i;
    audio_->stopAllEffects();
}

TEST_F(SdlAudio, MusicStateAndVolumes)
{
    checkMusicAndVolumes(*audio_, kAudio + "tone.mp3");
}

TEST_F(SdlAudio, BadFilesAreReportedOnceAndPlayNothing)
{
    struct Case {
        std::string file;
        const char* fault;
    };
    const Case cases[] = {
        {kAudio + "missing.mp3", "can't read the sound file"},
        {kAudio + "broken.mp3", "can't decode"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        audio_->preloadEffect(c.file);
        // Zero is the id of a sound that didn't start; no real sound gets it.
        EXPECT_EQ(audio_->playEffect(c.file), 0u);
        EXPECT_EQ(audio_->playEffect(c.file, false, 2.f), 0u);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.file + ": " + c.fault), std::string::npos) << log;
        // One preload and two plays, one of them at another pitch, may log a single line between
        // them.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

        // Music and effects share the record of reported files, so a file that failed as an effect
        // fails silently as music.
        testing::internal::CaptureStderr();
        audio_->playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "") << "already reported: " << log;
    }
    // This file hasn't been tried before, which shows that the music path makes reports of its
    // own.
    testing::internal::CaptureStderr();
    audio_->playBackgroundMusic(kAudio + "broken.wav", false);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("broken.wav: can't read the sound file"), std::string::npos) << log;
}

} // namespace
