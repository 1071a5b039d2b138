/*
 * Opens Ogg Vorbis files and turns them into interleaved 16-bit samples. Probing, streaming and
 * whole-file decoding all go through OpenFile, which rejects unusable files and fills in the
 * format. DecodeOgg is a single non-looping Read over a temporary stream. Once a stream's
 * `failed_` flag is set it stays set, and later reads return nothing.
 */
#include "engine/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace wg {

struct OggFile {
    OggVorbis_File vf{};
    bool open = false;
    // ov_clear also closes the file; it is due only after ov_fopen has succeeded.
    ~OggFile() {
        if (open) ov_clear(&vf);
    }
};

namespace {

std::string OpenError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not Ogg Vorbis";
        case OV_EVERSION:
            return "an unsupported Vorbis version";
        case OV_EBADHEADER:
            return "a damaged Vorbis header";
        case OV_EREAD:
            return "cannot be read";
        default:
            return "not a readable Ogg file";
    }
}

// `error` must point to a string, since a failure writes through it. `format` is filled only on
// success.
std::unique_ptr<OggFile> OpenFile(const std::filesystem::path& file, PcmData& format,
                                  std::string* error) {
    auto opened = std::make_unique<OggFile>();
    if (const int code = ov_fopen(file.c_str(), &opened->vf); code != 0) {
        *error = OpenError(code);
        return nullptr;
    }
    // Set before the checks below, so that their early returns still close the file through the
    // destructor.
    opened->open = true;
    const vorbis_info* info = ov_info(&opened->vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&opened->vf, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        *error = "only mono and stereo Vorbis is supported";
        return nullptr;
    }
    if (frames <= 0) {
        *error = "holds no samples";
        return nullptr;
    }
    format.channels = info->channels;
    format.sampleRate = static_cast<int>(info->rate);
    format.frames = static_cast<std::size_t>(frames);
    return opened;
}

}  // namespace

OggStream::OggStream(std::unique_ptr<OggFile> file, PcmData format)
    : file_(std::move(file)), format_(std::move(format)) {}

// Defined here because OggFile is complete only in this file, and unique_ptr needs the full type
// to delete it.
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::Open(const std::filesystem::path& file, std::string* error) {
    PcmData format;
    auto opened = OpenFile(file, format, error);
    if (!opened) return nullptr;
    return std::unique_ptr<OggStream>(new OggStream(std::move(opened), std::move(format)));
}

void OggStream::Rewind() {
    // A failed seek ends the stream for good, which also stops the loop in Read.
    if (!failed_ && ov_pcm_seek(&file_->vf, 0) != 0) failed_ = true;
}

std::size_t OggStream::Read(std::span<std::int16_t> out, bool loop) {
    const std::size_t channels = static_cast<std::size_t>(format_.channels);
    // Rounds down to whole frames: room for 7 stereo samples asks for 6.
    const std::size_t wanted = out.size() - out.size() % channels;
    std::size_t filled = 0;
    bool wrappedWithoutProgress = false;
    while (filled < wanted && !failed_) {
        int section = 0;
        char* into = reinterpret_cast<char*>(out.data() + filled);
        const int bytes = static_cast<int>((wanted - filled) * sizeof(std::int16_t));
        // Asks for little-endian, 2-byte, signed samples. ov_read returns bytes, and often fewer
        // than requested, so the loop goes on until `wanted` is reached.
        const long got = ov_read(&file_->vf, into, bytes, 0, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (got < 0) {
            Log::Warning("Ogg stream damaged; it ends here");
            failed_ = true;
            break;
        }
        if (got == 0) {
            // A file that yields nothing even from its start would spin forever.
            if (!loop || wrappedWithoutProgress) break;
            wrappedWithoutProgress = true;
            Rewind();
            continue;
        }
        // A chained file can change format between sections. Samples with another channel count
        // would break the interleaving, so they are dropped before being counted.
        if (const vorbis_info* info = ov_info(&file_->vf, section);
            !info || static_cast<std::size_t>(info->channels) != channels) {
            Log::Warning("Ogg stream changes its channel count; it ends here");
            failed_ = true;
            break;
        }
        // Real samples arrived, so the next end of file may wrap again. A clip shorter than `out`
        // can wrap many times in one call.
        wrappedWithoutProgress = false;
        filled += static_cast<std::size_t>(got) / sizeof(std::int16_t);
    }
    return filled - filled % channels;
}

std::optional<PcmData> ProbeOgg(const std::filesystem::path& file, std::string* error) {
    PcmData format;
    if (!OpenFile(file, format, error)) return std::nullopt;
    return format;
}

std::optional<PcmData> DecodeOgg(const std::filesystem::path& file, std::string* error) {
    auto stream = OggStream::Open(file, error);
    if (!stream) return std::nullopt;
    PcmData pcm = stream->Format();
    // The frame count found on opening sizes the buffer: 1000 stereo frames make room for 2000
    // samples.
    pcm.samples.resize(pcm.frames * static_cast<std::size_t>(pcm.channels));
    const std::size_t got = stream->Read(pcm.samples, false);
    if (got == 0) {
        *error = "damaged: no samples decode";
        return std::nullopt;
    }
    // A stream cut short keeps what decoded; the length follows the samples.
    pcm.samples.resize(got);
    pcm.frames = got / static_cast<std::size_t>(pcm.channels);
    return pcm;
}

}  // namespace wg
