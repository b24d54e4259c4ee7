// The compiled-in pictures and style sheet of the main program; the resource compiler adds the data.
