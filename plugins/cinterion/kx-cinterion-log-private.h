#pragma once

/* The Cinterion modules log through the helper library's sink under their
 * module name. */

#include "kx-log.h"

#define KX_CINTERION_LOG_MODULE "cinterion"

#define kx_cinterion_warn(obj, ...) \
  _kx_log ((obj), KX_CINTERION_LOG_MODULE, G_STRLOC, __func__, KX_LOG_LEVEL_WARN, __VA_ARGS__)
#define kx_cinterion_dbg(obj, ...) \
  _kx_log ((obj), KX_CINTERION_LOG_MODULE, G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)
