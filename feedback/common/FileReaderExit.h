#pragma once

// How QuellanFileReader ends, its exit status: read whole, or why not. Besides these, the refusals of
// RegularFile::open (RegularFile::Refusal, 10 and up), where the file could not be opened or read.
namespace FileReaderExit {

// Every byte of the file written, exactly as many as it had when it was added.
constexpr int Read = 0;
// Wrong arguments, or the feedback program has ended: nothing read.
constexpr int NoAnswer = 2;
// No longer the file of the size and time it had when it was added.
constexpr int Changed = 3;

} // namespace FileReaderExit
