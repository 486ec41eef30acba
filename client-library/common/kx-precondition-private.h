#pragma once

#include <glib.h>

/* Precondition checks that name the function bare. Under g++ G_STRFUNC is the
 * whole signature, so g_return_val_if_fail() would print the wrong text; the
 * condition text is passed as written ("KX_IS_MODEM (self)", with its blank)
 * because callers and tests match on it. */

#define KX_RETURN_IF_FAIL(cond, text)                                  \
  do {                                                                 \
    if (G_LIKELY (cond)) {                                             \
    } else {                                                           \
      g_return_if_fail_warning (G_LOG_DOMAIN, __func__, (text));       \
      return;                                                          \
    }                                                                  \
  } while (0)

#define KX_RETURN_VAL_IF_FAIL(cond, text, val)                         \
  do {                                                                 \
    if (G_LIKELY (cond)) {                                             \
    } else {                                                           \
      g_return_if_fail_warning (G_LOG_DOMAIN, __func__, (text));       \
      return (val);                                                    \
    }                                                                  \
  } while (0)

/* For a precondition whose failure only warns and lets the caller go on. */
#define KX_WARN_PRECONDITION(text) \
  g_return_if_fail_warning (G_LOG_DOMAIN, __func__, (text))
