#include "engine/platform/AlsaLog.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"

// What ALSA says about a device it cannot open reaches the game's log at debug level, where it
// is dropped unless asked for, instead of standard error.
TEST(AlsaLog, ReportsGoToTheLogAtDebugLevel) {
    wg::harness::LogCapture capture;
    wg::Log::SetMinimumLevel(wg::LogLevel::Debug);
    wg::RouteAlsaErrorsToLog();
    snd_pcm_t* pcm = nullptr;
    EXPECT_LT(snd_pcm_open(&pcm, "no_such_device_here", SND_PCM_STREAM_PLAYBACK, 0), 0);
    wg::Log::SetMinimumLevel(wg::LogLevel::Info);
    EXPECT_GE(capture.Count(wg::LogLevel::Debug, "ALSA"), 1u);
    EXPECT_EQ(capture.Count(wg::LogLevel::Error), 0u);
    snd_lib_error_set_handler(nullptr);
}
