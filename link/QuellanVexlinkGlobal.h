/*
 * Marks declarations as exported while the library is built, as imported elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(QUELLANVEXLINK_LIBRARY)
#define VEXLINK_EXPORT Q_DECL_EXPORT
#else
#define VEXLINK_EXPORT Q_DECL_IMPORT
#endif
