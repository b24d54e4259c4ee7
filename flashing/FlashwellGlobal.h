/*
 * Exports the marked classes where FLASHWELL_LIBRARY is defined and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(FLASHWELL_LIBRARY)
#define FLASHWELL_EXPORT Q_DECL_EXPORT
#else
#define FLASHWELL_EXPORT Q_DECL_IMPORT
#endif
