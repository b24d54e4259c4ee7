#pragma once

#include <QImage>

// What becomes of a chosen picture: its preview, or why there is none. The picture decoder answers the first
// three (PreviewReply carries them); the form alone tells the others, from how the decoder ended.
struct PreviewResult
{
    enum class Refusal {
        None,        // previewed
        NotAPicture, // no picture of the four formats that can be shown, or a decoder that failed
        TooLarge,    // too large to be shown: by what its header claims, by the memory its decode was refused,
                     // or not decided in time
        Unreadable,  // its file cannot be read, or has not been read in time
        NoDecoder,   // the program's picture decoder is missing or cannot be started
    };

    // The picture at the largest size within the box that keeps its proportions (a small one is enlarged to
    // it); null when refused.
    QImage image;
    Refusal refusal = Refusal::NotAPicture;
};
