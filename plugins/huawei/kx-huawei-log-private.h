#pragma once

/* The Huawei parsers log through the helper library's sink under their
 * module name, with the calling function's own name. */

#include "kx-log.h"

#define kx_huawei_dbg(obj, ...) \
  _kx_log ((obj), "huawei", G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)
#define kx_huawei_warn(obj, ...) \
  _kx_log ((obj), "huawei", G_STRLOC, __func__, KX_LOG_LEVEL_WARN, __VA_ARGS__)
