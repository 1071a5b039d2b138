#pragma once
// The OpenAL extensions the backend asks for at run time: the low-pass filter (EFX) and the
// loopback device. OpenAL Soft ships their headers; the browser's OpenAL has neither header
// nor extension (alcIsExtensionPresent says no), so there the few names used are declared here
// with OpenAL Soft's values and the paths that need them are never taken.
#include <AL/al.h>
#include <AL/alc.h>

#if __has_include(<AL/alext.h>) && __has_include(<AL/efx.h>)
#include <AL/alext.h>
#include <AL/efx.h>
#else
#define AL_FILTER_TYPE 0x8001
#define AL_FILTER_LOWPASS 0x0001
#define AL_LOWPASS_GAIN 0x0001
#define AL_LOWPASS_GAINHF 0x0002
#define AL_DIRECT_FILTER 0x20005
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALGENFILTERS)(ALsizei, ALuint*);
typedef void (*LPALDELETEFILTERS)(ALsizei, const ALuint*);
typedef void (*LPALFILTERI)(ALuint, ALenum, ALint);
typedef void (*LPALFILTERF)(ALuint, ALenum, ALfloat);
#endif
