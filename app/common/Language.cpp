/*
 * Holds the interface language, English until start-up stores the configured value.
 */
#include "Language.h"

quint8 g_language = Language::English;
