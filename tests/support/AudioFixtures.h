#pragma once

#include <QString>

// Small audio files for the tests that read audio properties: a PCM WAV written here, and FLAC,
// WavPack and MP3 made from it with Debian's command-line encoders.
enum class EncodeResult { Done, ToolMissing, Failed };

// A PCM WAV of 8, 16 or 24 bits with a quiet repeating ramp; false when it cannot be written.
bool WriteWavFile(const QString& i_path, int i_sampleRate, int i_bitsPerSample, int i_channels,
                  int i_seconds);

// The descriptor and header of a Monkey's Audio file (format version 3990) followed by i_padding
// zero bytes instead of frames: enough for a reader of stream properties, not for a decoder.
bool WriteApeHeaderFile(const QString& i_path, int i_sampleRate, int i_bitsPerSample, int i_channels,
                        int i_seconds, int i_padding);

// Encodes i_wav into i_target with "flac", "wavpack" or "lame" (lame at a constant 128 kbit/s).
// On Failed, o_error says why.
EncodeResult EncodeAudioFile(const QString& i_tool, const QString& i_wav, const QString& i_target,
                             QString* o_error = nullptr);
