#pragma once

// The identification marker every Connect request carries: five ASCII characters the controller's
// bootloader checks before it answers. It is a constant of the bootloader, not of a firmware file.
// This is the one place that holds it; the flashing library and the simulated bootloader both use it.
constexpr char BootloaderConnectMarker[] = "QLBTL";
constexpr int BootloaderConnectMarkerSize = 5;
static_assert(sizeof(BootloaderConnectMarker) == BootloaderConnectMarkerSize + 1, "the marker has five characters");
