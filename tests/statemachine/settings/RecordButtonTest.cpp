// Recording a user sound from a file-backed microphone into a robot slot: the states, the sound
// that reaches the simulated robot and decodes back, an early stop, a refused permission, a
// lost link during the transfer, and the trimming of quiet ends.
#include <cmath>
#include <fstream>

#include "engine/audio/FileMicrophone.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/SoundFile.h"
#include "engine/storage/Storage.h"
#include "statemachine/settings/PanelHost.h"
#include "statemachine/elements/RecordButton.h"
#include "ui/widgets/SoundFace.h"

namespace {

using namespace settingstest;
using ButtonState = RecordButton::State;

// Half a second of silence, `loudSeconds` of a tone, then silence again, at 8000 Hz.
std::string WriteVoice(double loudSeconds) {
  // At 8000 samples a second the leading zeros last 0.5 s and the 8000 trailing ones a full
  // second, so a tone of 1.0 s runs from 0.5 s to 1.5 s of a 2.5 s file.
  engine::SoundData sound{.channels = 1, .frequency = 8000};
  const int quiet = 4000, loud = static_cast<int>(loudSeconds * 8000);
  sound.samples.assign(quiet, 0.0f);
  for (int i = 0; i < loud; ++i) sound.samples.push_back(0.5f * static_cast<float>(std::sin(i * 2 * M_PI * 440 / 8000)));
  sound.samples.insert(sound.samples.end(), 8000, 0.0f);
  const std::string path = engine::Storage::DataFile("voice.wav");
  const auto bytes = engine::SoundFile::EncodeWav(sound);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // reader gets the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Shared steps for the panel tests. UseMicrophone has to come before the recording starts, and
// OpenSlot before PressRecord, which goes through the panel_ that OpenSlot sets.
class RecordButtonTest : public PanelHostTest {
protected:
  void TearDown() override {
    // The backend is set through a static call, so it is taken out here to keep one test's voice
    // file out of the next test.
    engine::Microphone::SetBackend(nullptr);
    PanelHostTest::TearDown();
  }
  engine::FileMicrophone* UseMicrophone(double loudSeconds) {
    auto mic = engine::FileMicrophone::FromFile(WriteVoice(loudSeconds));
    // Taken before the move, which leaves mic empty. The backend owns the microphone from then on,
    // so the pointer is for use only until TearDown replaces it.
    engine::FileMicrophone* raw = mic.get();
    engine::Microphone::SetBackend(std::move(mic));
    return raw;
  }
  RecordButton* OpenSlot(int slot) {
    panel_ = Open(Side::Action, "usersound", slot);
    return panel_->gameObject()->GetComponent<RecordButton>();
  }
  void PressRecord() { Tap(panel_->View("record")->button); }
  FieldPanel* panel_ = nullptr;
};

}  // namespace

TEST(SoundFaceTest, DotsLightInTurnAndTheMouthFollowsTheLoudness) {
  struct Row {
    float t;
    int lit;  // of three dots
  };
  // Each dot has half a second: 3.7 s falls in step 7, and 7 modulo 3 lights dot 1, while 1.5 s is
  // step 3 and starts again at dot 0.
  for (const Row r : {Row{0, 0}, Row{0.49f, 0}, Row{0.5f, 1}, Row{1.2f, 2}, Row{1.5f, 0}, Row{3.7f, 1}})
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SoundFace::DotLit(i, 3, r.t), i == r.lit) << r.t << " dot " << i;
  EXPECT_FALSE(SoundFace::DotLit(0, 0, 1));
  EXPECT_FLOAT_EQ(SoundFace::MouthScale(0), 0.2f);
  EXPECT_FLOAT_EQ(SoundFace::MouthScale(0.4f), 1.0f);
}

TEST(RecordTrim, QuietEndsGoAndStereoIsMixedFirst) {
  // Only the ends are cut: 0.01 and 0.04 go as quiet, while the 0.0 between the loud samples
  // stays.
  EXPECT_EQ(RecordButton::Trimmed({0.01f, 0.2f, 0.0f, 0.3f, 0.04f}, 1), (std::vector<float>{0.2f, 0.0f, 0.3f}));
  EXPECT_TRUE(RecordButton::Trimmed({0.0f, 0.9f, 0.0f}, 1).empty()) << "one loud sample alone";
  EXPECT_TRUE(RecordButton::Trimmed({}, 1).empty());
  // The interleaved pairs average to 0.1, 0.0 and 0.2. As 0.1 survives at the start, the limit for
  // quiet lies between 0.04 and 0.1.
  EXPECT_EQ(RecordButton::Trimmed({0.2f, 0.0f, 0.0f, 0.0f, 0.1f, 0.3f}, 2), (std::vector<float>{0.1f, 0.0f, 0.2f}));
}

TEST_P(RecordButtonTest, AnEarlyStopSendsTheTrimmedSoundWhichDecodesBack) {
  Connect();
  UseMicrophone(1.0);
  RecordButton* button = OpenSlot(2);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->state(), ButtonState::Empty);
  SoundFace* face = panel_->View("face")->root->GetComponent<SoundFace>();
  ASSERT_NE(face, nullptr);
  PressRecord();
  EXPECT_EQ(button->state(), ButtonState::Recording);
  Seconds(1.0);  // inside the tone
  EXPECT_TRUE(face->listening());
  EXPECT_FALSE(face->smile->activeSelf());
  EXPECT_TRUE(face->waves[0]->activeSelf());
  EXPECT_GT(face->mouth->localScale().x, 0.5f) << "the mouth opens with the tone";
  // Two of the five seconds give a progress of 0.4. The tone ended at 1.5 s, so the stop below
  // leaves half a second of silence at either end to trim.
  Seconds(1.0);
  EXPECT_NEAR(button->progress(), 0.4f, 0.05f);
  Screenshot("settings-usersound-recording");
  PressRecord();  // stop before the five seconds
  EXPECT_EQ(button->state(), ButtonState::Transferring);
  EXPECT_FALSE(face->listening());
  EXPECT_TRUE(face->smile->activeSelf());
  EXPECT_TRUE(face->transferring());
  EXPECT_TRUE(face->dots[0]->gameObject()->activeSelf());
  PressRecord();
  EXPECT_EQ(button->state(), ButtonState::Transferring) << "a press never claims the transfer done";
  ASSERT_TRUE(RunUntil([&] { return button->state() == ButtonState::Full; }, 10));
  const auto files = robot()->StoredFiles();
  ASSERT_EQ(files.count("2.ogg"), 1u) << "slot 2 travels as 2.ogg";
  const auto sound = engine::SoundFile::ReadOgg(files.at("2.ogg"));
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->frequency, 8000);
  EXPECT_EQ(sound->channels, 1);
  EXPECT_NEAR(static_cast<double>(sound->samples.size()) / 8000, 1.0, 0.05) << "the tone without its quiet ends";
  Frames(4);
  EXPECT_FALSE(Sent(0x64).empty()) << "the robot is asked for its slots after a stored sound";
  EXPECT_EQ(panel_->View("status")->value->text(), "Stored on the robot");
  Screenshot("settings-usersound-stored");

  EXPECT_FALSE(face->dots[0]->gameObject()->activeSelf()) << "the dots go with the transfer";

  Tap(panel_->View("play")->button);
  Frames(2);
  EXPECT_TRUE(face->waves[1]->activeSelf());
  Seconds(2.6);
  EXPECT_FALSE(face->waves[1]->activeSelf()) << "the waves of a played sound last 2.5 s";
  ASSERT_EQ(Sent(0x65).size(), 1u);
  EXPECT_EQ(Sent(0x65)[0].body, (std::vector<std::uint8_t>{2}));
  Close();
}

TEST_P(RecordButtonTest, FiveSecondsEndTheRecordingByThemselves) {
  Connect();
  // The tone runs from 0.5 s to 6.5 s, past the five-second limit, so the recording ends inside it
  // and keeps 5 - 0.5 = 4.5 s.
  UseMicrophone(6.0);
  RecordButton* button = OpenSlot(0);
  PressRecord();
  Seconds(5.1);
  EXPECT_NE(button->state(), ButtonState::Recording);
  ASSERT_TRUE(RunUntil([&] { return button->state() == ButtonState::Full; }, 10));
  const auto sound = engine::SoundFile::ReadOgg(robot()->StoredFiles().at("0.ogg"));
  ASSERT_TRUE(sound.has_value());
  EXPECT_NEAR(static_cast<double>(sound->samples.size()) / 8000, 4.5, 0.1) << "five seconds less the half second of silence";
  Close();
}

TEST_P(RecordButtonTest, ARefusedPermissionLeavesTheSlotEmpty) {
  Connect();
  UseMicrophone(1.0)->SetPermission(false);
  RecordButton* button = OpenSlot(1);
  PressRecord();
  Frames(2);
  EXPECT_EQ(button->state(), ButtonState::Empty);
  EXPECT_FALSE(engine::Microphone::IsRecording(""));
  EXPECT_TRUE(Sent(0x47).empty()) << "nothing is sent";
  Close();
}

TEST_P(RecordButtonTest, ALinkLostDuringTheTransferIsNoStoredSound) {
  Connect();
  UseMicrophone(3.0);
  RecordButton* button = OpenSlot(3);
  PressRecord();
  // At 3.5 s the whole three-second tone has been heard, so there is sound to send when the press
  // starts the transfer.
  Seconds(3.5);
  PressRecord();
  ASSERT_EQ(button->state(), ButtonState::Transferring);
  robot()->DropLink(-1);
  // Waits for any state other than Transferring, so a wrong change to Full fails the next check
  // instead of running into the timeout.
  ASSERT_TRUE(RunUntil([&] { return button->state() != ButtonState::Transferring; }, 10));
  EXPECT_EQ(button->state(), ButtonState::Empty);
  EXPECT_EQ(panel_->View("status")->value->text(), "Nothing recorded here yet");
  Close();
}

TEST_P(RecordButtonTest, ClosingWhileRecordingStopsTheMicrophoneAndSendsNothing) {
  Connect();
  UseMicrophone(1.0);
  OpenSlot(4);
  PressRecord();
  Seconds(1.0);
  EXPECT_TRUE(engine::Microphone::IsRecording(""));
  Close();
  // Together with the second before closing this passes the five-second limit, so a recording left
  // running would have ended and tried to send its half second of tone.
  Seconds(5.0);
  EXPECT_FALSE(engine::Microphone::IsRecording(""));
  EXPECT_TRUE(Sent(0x47).empty());
}

// Each TEST_P above runs once per layout style, tablet and phone, while the plain TESTs run once.
// The style names serve as test names unchanged because neither holds a '-'.
INSTANTIATE_TEST_SUITE_P(Styles, RecordButtonTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
