#pragma once

/* Null assertions that report as GLib's do in C: "'expr' should be NULL",
 * "'expr' should not be NULL". Compiled as C++, g_assert_null and
 * g_assert_nonnull say "nullptr" instead, and the self-checks' reports
 * must read the same whatever compiled them. */

#include <glib.h>

#define KX_TEST_ASSERT_NULL(expr) \
  G_STMT_START { \
    if G_LIKELY ((expr) == NULL) ; else \
      g_assertion_message (G_LOG_DOMAIN, __FILE__, __LINE__, __func__, "'" #expr "' should be NULL"); \
  } G_STMT_END

#define KX_TEST_ASSERT_NONNULL(expr) \
  G_STMT_START { \
    if G_LIKELY ((expr) != NULL) ; else \
      g_assertion_message (G_LOG_DOMAIN, __FILE__, __LINE__, __func__, "'" #expr "' should not be NULL"); \
  } G_STMT_END
