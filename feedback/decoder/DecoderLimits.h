#pragma once

#include <QString>

// Built with AddressSanitizer or ThreadSanitizer: their runtimes map terabytes of shadow memory before main(),
// which every system bound on memory counts, so that the decoder leaves its memory to the runtime's own bound.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUELLAN_SANITIZER_RUNTIME 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUELLAN_SANITIZER_RUNTIME 1
#endif
#endif
#ifndef QUELLAN_SANITIZER_RUNTIME
#define QUELLAN_SANITIZER_RUNTIME 0
#endif

// The bounds the system holds the picture decoder (QuellanPictureDecoder) to, set by the decoder itself once it
// has read the picture, before it decodes a byte of it. Whatever a picture makes the decoders and the
// libraries under them do, the kernel refuses memory past the bound, stops the computing, and refuses every
// system call but the few a decode needs: a decoder taken over by a hostile picture (a code-execution fault
// in a C decoder) can only answer or end. It ends with the feedback program. The form adds its own bound on
// the time (PictureDecoderProcess).
class DecoderLimits
{
public:
    // The memory the decode may take (RLIMIT_AS): all the address space the decoder maps beyond what it has
    // mapped before it decodes the picture (its code, Qt's and the system's libraries, the thread it decodes on).
    // Every kind of mapping counts, the C library's arenas and shared ones too, so that this bounds what the
    // decode can hold resident. The largest photo a phone takes at full resolution within 1 MiB, an 8160 x 6120
    // progressive JPEG, needs some 150 MB of libjpeg's coefficients (libjpeg's own bound,
    // PictureThumbnail::MaxDecoderBytes, is 160 MiB) and previews with 100 MiB to spare; with what the decoder
    // holds before (some 30 MB resident), it never holds more than about 300 MB. Beyond this, malloc
    // and new fail: a preview needs no more, and a machine with the feedback program open can spare it.
    static constexpr qint64 MaxDecodeBytes = qint64(256) * 1024 * 1024;
    // The heap and private mappings (RLIMIT_DATA) are held to the same: a second bound, in memory the decoder
    // can fill, that does not depend on what it mapped at start. It is no bound on the sum by itself: the
    // kernel checks the C library's main heap against it apart from the other mappings, which may add as
    // much again.
    static constexpr qint64 MaxDataBytes = MaxDecodeBytes;
    // In a sanitizer build, where the system cannot bound the memory (above), the decoder ends itself once it
    // holds more than this resident, the runtime's shadow, red zones and quarantine included, which take a
    // good deal more than the plain build holds for the same picture. It reads what it holds every
    // ResidentCheckMs.
    static constexpr qint64 MaxSanitizerResidentBytes = qint64(1024) * 1024 * 1024;
    static constexpr int ResidentCheckMs = 50;
    // Computing time (RLIMIT_CPU): the form waits 5 s at most for any picture and kills the decoder then; this
    // holds even when the form cannot (stopped, or its kill lost). At the soft bound the kernel ends the
    // process (SIGXCPU), at the hard one a second later for certain (SIGKILL).
    static constexpr int MaxCpuSeconds = 5;

    // Sets every other bound on this process, or says in `why` which could not be set: the decoder then
    // decodes nothing. Call it once the decoder has read the picture and made everything that opens a file or
    // starts a thread (the image plugins, the thread it decodes on): from then on the system refuses both,
    // and ends the decoder for trying (the allow-list below).
    //
    // The allow-list, taken last, holds for every thread of the decoder; any other call ends it (SIGSYS),
    // which the form reads as "not a picture":
    // - read and write on standard input, output and error (the answer, libraries' warnings);
    // - memory: mapping, unmapping, resizing and protecting it, never executable; the heap's end; advice;
    // - waiting and waking between its threads (futex), yielding, sleeping, the clocks;
    // - signal masks and the return from a handler, its own process and thread numbers, and the end.
    // So no file or descriptor is opened, no socket made, no process or thread started, no file removed,
    // renamed or cut short, no program run and no bound changed. In a sanitizer build the list is the same,
    // and the thread that watches the memory (above) may read its one file, opened before.
    static bool apply(QString &why);
};
