#pragma once

/* GArrays in table tests: built from a braced list, and compared with one,
 * element by element (any plain type: bands, modes, combinations). A
 * mismatch is reported at the caller's line. */

#include <glib.h>

#include "kx-test-where.h"

#include <cstring>
#include <initializer_list>

namespace kx::test {

/* A new GArray holding the items. */
template <typename T>
GArray *
array_of (std::initializer_list<T> items)
{
  GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (T), (guint) items.size ());
  g_array_append_vals (array, items.begin (), (guint) items.size ());
  return array;
}

/* Fails unless array exists and holds exactly the expected items in order. */
template <typename T>
void
assert_array_is (const GArray *array, std::initializer_list<T> expected,
                 Where where = Where::current ())
{
  g_autofree char *message = NULL;
  if (!array)
    message = g_strdup_printf ("no array, expected %u elements", (guint) expected.size ());
  else if (g_array_get_element_size (const_cast<GArray *> (array)) != sizeof (T))
    message = g_strdup_printf ("elements of %u bytes, expected %u", g_array_get_element_size (const_cast<GArray *> (array)),
                               (guint) sizeof (T));
  else if (array->len != expected.size ())
    message = g_strdup_printf ("%u elements, expected %u", array->len, (guint) expected.size ());
  else {
    guint i = 0;
    for (const T &item : expected) {
      if (memcmp (array->data + i * sizeof (T), &item, sizeof (T)) != 0) {
        message = g_strdup_printf ("element %u differs", i);
        break;
      }
      i++;
    }
  }
  if (message)
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), message);
}

} // namespace kx::test
