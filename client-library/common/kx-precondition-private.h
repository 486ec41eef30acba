#pragma once

#include <glib.h>

/* Precondition checks that name the function bare. Under g++ G_STRFUNC is the
 * whole signature, so g_return_val_if_fail() would print the wrong text.
 *
 * The message quotes the condition as written, the way the preprocessor
 * spells it ("KX_IS_MODEM (self)", each run of blanks reduced to one):
 * callers and tests match on it. Write the condition itself at the call, not
 * through a macro of ours, or the message names that macro. The _TEXT forms are for the
 * few checks whose documented message is not the code's own condition. */

#define KX_RETURN_IF_FAIL(cond) KX_RETURN_IF_FAIL_TEXT (cond, #cond)

#define KX_RETURN_VAL_IF_FAIL(cond, val) KX_RETURN_VAL_IF_FAIL_TEXT (cond, #cond, val)

#define KX_RETURN_IF_FAIL_TEXT(cond, text)                             \
  do {                                                                 \
    if (G_LIKELY (cond)) {                                             \
    } else {                                                           \
      g_return_if_fail_warning (G_LOG_DOMAIN, __func__, (text));       \
      return;                                                          \
    }                                                                  \
  } while (0)

#define KX_RETURN_VAL_IF_FAIL_TEXT(cond, text, val)                    \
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
