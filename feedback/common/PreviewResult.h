#pragma once

#include <QImage>

// What becomes of a chosen picture: its preview, or why there is none.
struct PreviewResult
{
    enum class Refusal {
        None,        // previewed
        NotAPicture, // no picture of the four formats that can be shown
        TooLarge,    // too large to be shown
    };

    // The picture at the largest size within the box that keeps its proportions (a small one is enlarged to
    // it); null when refused.
    QImage image;
    Refusal refusal = Refusal::NotAPicture;
};
