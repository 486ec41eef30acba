#pragma once

/* Two collections compared as sets that count repeats: the same elements,
 * each as often, in any order. A failure names each element missing from
 * what was got and each extra one, at the caller's line. */

#include "kx-test-where.h"

#include <glib.h>

#include <functional>
#include <iterator>
#include <span>

namespace kx::test {

/* The elements of array, which must exist and hold elements of T's size. */
template <typename T>
std::span<const T>
array_elements (const GArray *array)
{
  g_assert_nonnull (array);
  g_assert_cmpuint (g_array_get_element_size (const_cast<GArray *> (array)), ==, sizeof (T));
  return { reinterpret_cast<const T *> (array->data), array->len };
}

/* What assert_same_set does, on indices: same (i, j) tells whether got
 * element i is expected element j; describe (from_got, i) is a new text
 * naming element i of got (from_got) or of expected. A failure message
 * starts with "what: " when what is given. */
void assert_same_set_of_indices (gsize n_got, gsize n_expected,
                                 const std::function<bool (gsize, gsize)> &same,
                                 const std::function<char *(bool, gsize)> &describe,
                                 Where where, const char *what = nullptr);

/* Fails unless got holds the elements of expected, each as often, in any
 * order. Both are contiguous (C arrays, spans, initializer lists, vectors);
 * their elements may differ in type. describe (element) is a new text
 * naming an element of either; same (got_element, expected_element) tells
 * whether they are equal, == by default. */
template <typename Got, typename Expected, typename Describe, typename Same = std::equal_to<>>
void
assert_same_set (const Got &got, const Expected &expected, Describe describe, Same same = Same (),
                 Where where = Where::current ())
{
  const auto *got_data = std::data (got);
  const auto *expected_data = std::data (expected);
  assert_same_set_of_indices (
    std::size (got), std::size (expected),
    [&] (gsize i, gsize j) -> bool { return same (got_data[i], expected_data[j]); },
    [&] (bool from_got, gsize i) -> char * { return from_got ? describe (got_data[i]) : describe (expected_data[i]); },
    where);
}

} // namespace kx::test
